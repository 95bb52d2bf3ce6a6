#include "Deflate.h"

#include <libdeflate.h>

#include <memory>

#include "PictureError.h"

namespace quorvel {

namespace {

// libdeflate's default: the higher levels take two to four times as long on bar
// pictures for less than 2 % smaller files.
constexpr int Level = 6;

struct FreeCompressor {
    void operator()(libdeflate_compressor* Compressor) const { libdeflate_free_compressor(Compressor); }
};

libdeflate_compressor& ThreadCompressor() {
    thread_local std::unique_ptr<libdeflate_compressor, FreeCompressor> Compressor(libdeflate_alloc_compressor(Level));
    if (!Compressor) throw PictureError(PictureMessageId::CompressorMemory);
    return *Compressor;
}

}  // namespace

void AppendZlibStream(std::string_view In, std::string& Out) {
    libdeflate_compressor& Compressor = ThreadCompressor();
    const std::size_t Start = Out.size();
    Out.resize(Start + libdeflate_zlib_compress_bound(&Compressor, In.size()));
    const std::size_t Size =
        libdeflate_zlib_compress(&Compressor, In.data(), In.size(), Out.data() + Start, Out.size() - Start);
    if (Size == 0) throw PictureError(PictureMessageId::CannotCompress);  // the bound is always room enough
    Out.resize(Start + Size);
}

std::uint32_t Crc32(std::string_view Bytes) {
    return libdeflate_crc32(0, Bytes.data(), Bytes.size());
}

}  // namespace quorvel
