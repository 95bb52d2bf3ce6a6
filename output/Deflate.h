// zlib streams (RFC 1950) for PNG's image data and PDF's page, through libdeflate.
//
// libdeflate rather than zlib, measured on the pictures of 200 symbols a kind (this 2-core
// machine, -O2, one compressor per thread): the image data of EAN-13 at module 2,
// Code 128 turned 30 degrees, Code 39 at module 3 and ITF-14 at 300 dpi took zlib at its
// default level 39, 95, 96 and 26 us a picture (61,386, 186,870, 58,536 and 38,613
// bytes); libdeflate at its default level 19, 29, 39 and 16 us (61,181, 186,656, 58,929
// and 39,182 bytes: within 1.5 %, smaller for the first two). No zlib level or tuning
// came near that time at that size. A picture's rows are whole in memory, which is all
// that libdeflate asks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

/// Appends the zlib stream of In to Out. One compressor per thread, kept for the next.
void AppendZlibStream(std::string_view In, std::string& Out);

/// The CRC-32 of Bytes as PNG's chunks carry it.
std::uint32_t Crc32(std::string_view Bytes);

}  // namespace quorvel
