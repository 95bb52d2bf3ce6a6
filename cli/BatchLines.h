// Splitting a batch file into the lines that become symbols. Standard library only, so
// that a fuzz target can link it alone.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorvel::cli {

/// One line that makes a symbol: its number in the file (from 1) and its bytes, without
/// the line end. Data points into the bytes given to SplitBatchLines.
struct BatchLine {
    std::size_t Number = 0;
    std::string_view Data;
};

struct BatchLines {
    std::vector<BatchLine> Lines;  // in file order, empty lines left out
    std::size_t EmptyLines = 0;    // skipped, but counted in the line numbers
};

/// The lines of a batch file. Lines end in LF or CRLF; a UTF-8 byte-order mark at the
/// very start is not data; a last line without a line end still counts; an empty line
/// makes no symbol but keeps its number.
BatchLines SplitBatchLines(std::string_view Bytes);

}  // namespace quorvel::cli
