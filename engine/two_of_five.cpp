// Two-of-five family, MSI and POSTNET: not built yet; every type of the family says so instead of drawing a wrong symbol.
#include "BarDef.h"

namespace quorvel {

namespace {
[[noreturn]] void NotYet(TBarType BarType) { throw EngineError(BarTypeName(BarType) + ": not available yet"); }
}  // namespace

std::string EncodeCode25Interleaved(const std::string&) { NotYet(bcCode_2_5_interleaved); }
std::string EncodeCode25Industrial(const std::string&) { NotYet(bcCode_2_5_industrial); }
std::string EncodeCode25Matrix(const std::string&) { NotYet(bcCode_2_5_matrix); }
std::string EncodeMSI(const std::string&) { NotYet(bcCodeMSI); }
std::string EncodePostNet(const std::string&) { NotYet(bcCodePostNet); }

}  // namespace quorvel
