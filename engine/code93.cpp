// Code 93 and Code 93 full ASCII: not built yet; every type of the family says so instead of drawing a wrong symbol.
#include "BarDef.h"

namespace quorvel {

namespace {
[[noreturn]] void NotYet(TBarType BarType) { throw EngineError(BarTypeName(BarType) + ": not available yet"); }
}  // namespace

std::string EncodeCode93(const std::string&) { NotYet(bcCode93); }
std::string EncodeCode93Extended(const std::string&) { NotYet(bcCode93Extended); }

}  // namespace quorvel
