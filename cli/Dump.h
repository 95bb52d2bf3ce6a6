// The --dump form of a symbol: one JSON object on one line.
#pragma once

#include <string>

#include "Options.h"

namespace quorvel::cli {

/// Data's symbol with the settings of Options as one line of JSON (no line end): type,
/// data, data_hex, text, text_hex, pattern, classes, ratio and width. Engine errors
/// pass through as EngineError.
std::string DumpJson(const CliOptions& Options, const std::string& Data);

}  // namespace quorvel::cli
