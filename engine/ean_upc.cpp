// EAN and UPC family: not built yet; every type of the family says so instead of drawing a wrong symbol.
#include "BarDef.h"

namespace quorvel {

namespace {
[[noreturn]] void NotYet(TBarType BarType) { throw EngineError(BarTypeName(BarType) + ": not available yet"); }
}  // namespace

std::string EncodeEAN8(const std::string&, TCheckSum) { NotYet(bcCodeEAN8); }
std::string EncodeEAN13(const std::string&, TCheckSum) { NotYet(bcCodeEAN13); }
std::string EncodeUPCA(const std::string&, TCheckSum, std::string&) { NotYet(bcCodeUPC_A); }
std::string EncodeUPCE0(const std::string&, TCheckSum, std::string&) { NotYet(bcCodeUPC_E0); }
std::string EncodeUPCE1(const std::string&, TCheckSum, std::string&) { NotYet(bcCodeUPC_E1); }
std::string EncodeUPCSupp2(const std::string&, TCheckSum, std::string&) { NotYet(bcCodeUPC_Supp2); }
std::string EncodeUPCSupp5(const std::string&, TCheckSum, std::string&) { NotYet(bcCodeUPC_Supp5); }

}  // namespace quorvel
