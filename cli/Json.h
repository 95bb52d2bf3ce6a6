// Small JSON writing helpers for the command-line tool's dumps.
#pragma once

#include <string>
#include <string_view>

namespace quorvel::cli {

/// Bytes as UTF-8 text: every invalid sequence becomes U+FFFD.
std::string SanitizeUtf8(std::string_view Bytes);

/// A JSON string literal (quotes included) of valid UTF-8 text.
std::string JsonString(std::string_view Utf8);

/// Lower-case hexadecimal of every byte.
std::string HexBytes(std::string_view Bytes);

/// The shortest decimal form that reads back as the same double.
std::string JsonNumber(double Value);

}  // namespace quorvel::cli
