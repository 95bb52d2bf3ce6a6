// Output file names of a batch: the -o template with {n} and {data} filled in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::cli {

/// True when Template holds {n} or {data}, so that every line gets a name of its own.
bool HasLinePlaceholder(std::string_view Template);

/// Data made safe as a part of one file name: it never holds a path separator, never
/// starts or ends with '.', and holds no control character, no invalid UTF-8 and none
/// of the characters that shells or file systems give a meaning. Each byte that is not
/// kept becomes '_'. Long data is cut (at a character boundary) to leave room in a name.
std::string FileNameSafe(std::string_view Data);

/// Template with every {n} replaced by Number, zero-padded to Width digits, and every
/// {data} by FileNameSafe(Data). Other text, braces included, stays as written.
std::string ExpandOutputName(std::string_view Template, std::size_t Number, std::size_t Width,
                             std::string_view Data);

/// The number of decimal digits of Number (1 for 0).
std::size_t DecimalWidth(std::size_t Number);

}  // namespace quorvel::cli
