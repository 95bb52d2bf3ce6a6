// Pictures drawn by quorvel-cli, read back by the independent decoder.
#pragma once

#include <string>
#include <vector>

#include "Decode.h"

namespace quorvel::test {

/// Runs quorvel-cli with Arguments plus "-o -" and decodes the PNG it writes to standard
/// output; a failed run or a missing picture comes back as not found, with the reason.
Decoded DecodeCliPicture(std::vector<std::string> Arguments, const DecodeOptions& Options = {});

}  // namespace quorvel::test
