// UTF-8 texts as characters: what the text surfaces draw, the SVG file holds and the
// template files' character references stand for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// The characters of Bytes; each byte that does not start a valid sequence (overlong,
/// a surrogate, beyond U+10FFFF, cut short) becomes U+FFFD. Zero bytes are characters.
std::vector<char32_t> DecodeUtf8(std::string_view Bytes);

/// Character as UTF-8, appended to Out.
void AppendUtf8(std::string& Out, char32_t Character);

}  // namespace quorvel
