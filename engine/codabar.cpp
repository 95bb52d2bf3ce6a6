// Codabar: not built yet; every type of the family says so instead of drawing a wrong symbol.
#include "BarDef.h"

namespace quorvel {

namespace {
[[noreturn]] void NotYet(TBarType BarType) { throw EngineError(BarTypeName(BarType) + ": not available yet"); }
}  // namespace

std::string EncodeCodabar(const std::string&) { NotYet(bcCodeCodabar); }

}  // namespace quorvel
