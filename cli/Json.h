// Small JSON writing helpers for the command-line tool's dumps.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::cli {

/// Length of the valid UTF-8 sequence that starts at Bytes[I], or 0 when the bytes there
/// are not one (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view Bytes, std::size_t I);

/// Bytes as UTF-8 text: every invalid sequence becomes U+FFFD.
std::string SanitizeUtf8(std::string_view Bytes);

/// A JSON string literal (quotes included) of valid UTF-8 text.
std::string JsonString(std::string_view Utf8);

/// Lower-case hexadecimal of every byte.
std::string HexBytes(std::string_view Bytes);

/// The shortest decimal form that reads back as the same double.
std::string JsonNumber(double Value);

}  // namespace quorvel::cli
