#include "PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <string_view>

#include "PackedRows.h"
#include "PictureError.h"

namespace quorvel {

namespace {

void PutBigEndian32(std::string& Out, std::uint32_t Value) {
    for (int Shift = 24; Shift >= 0; Shift -= 8) Out += static_cast<char>(Value >> Shift & 0xFF);
}

void PutChunk(std::string& Out, std::string_view Type, std::string_view Data) {
    PutBigEndian32(Out, static_cast<std::uint32_t>(Data.size()));
    const std::size_t Start = Out.size();
    Out += Type;
    Out += Data;
    const auto* Bytes = reinterpret_cast<const Bytef*>(Out.data() + Start);
    PutBigEndian32(Out, static_cast<std::uint32_t>(crc32(0, Bytes, static_cast<uInt>(Out.size() - Start))));
}

// One deflate stream per thread, reset for each picture rather than set up anew: its
// window and tables are most of the cost of a small picture. The window is the smallest
// that holds the whole picture and the hash table as large: resetting the stream clears
// the table, 64 KB at zlib's default, and a bar picture of a few kilobytes gains nothing
// from it (the same files, measured on EAN-13, Code 39 and a turned Code 128).
class Deflater {
public:
    explicit Deflater(int WindowBits) : WindowBits_(WindowBits) {
        // zlib's default level: on bar pictures as small as its best, in less time.
        if (deflateInit2(&Stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, WindowBits, std::clamp(WindowBits - 7, 1, 8),
                         Z_DEFAULT_STRATEGY) != Z_OK)
            throw PictureError("cannot start zlib");
    }
    ~Deflater() { deflateEnd(&Stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    int WindowBits() const { return WindowBits_; }

    // The zlib stream of In, appended to Out; fed in pieces that fit zlib's 32-bit counts.
    void Compress(std::string_view In, std::string& Out) {
        deflateReset(&Stream_);
        constexpr std::size_t Piece = 1u << 30;
        std::size_t Taken = 0;
        int Result = Z_OK;
        do {
            const std::size_t Now = std::min(Piece, In.size() - Taken);
            Stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(In.data() + Taken));
            Stream_.avail_in = static_cast<uInt>(Now);
            Taken += Now;
            const int Flush = Taken == In.size() ? Z_FINISH : Z_NO_FLUSH;
            do {
                const std::size_t Start = Out.size();
                const std::size_t Room = std::max<std::size_t>(deflateBound(&Stream_, Stream_.avail_in), 64);
                Out.resize(Start + Room);
                Stream_.next_out = reinterpret_cast<Bytef*>(Out.data() + Start);
                Stream_.avail_out = static_cast<uInt>(Room);
                Result = deflate(&Stream_, Flush);
                Out.resize(Out.size() - Stream_.avail_out);
                if (Result == Z_STREAM_ERROR) throw PictureError("zlib failed");
            } while (Stream_.avail_out == 0 || (Flush == Z_FINISH && Result != Z_STREAM_END));
        } while (Taken < In.size());
    }

private:
    int WindowBits_;
    z_stream Stream_{};
};

int WindowBitsFor(std::size_t Bytes) {
    int Bits = 9;  // zlib's least
    while (Bits < 15 && (std::size_t{1} << Bits) < Bytes + 262) ++Bits;  // 262: zlib's look-ahead
    return Bits;
}

}  // namespace

std::string EncodePng(const IndexedImage& Image, const std::optional<Resolution>& Density) {
    if (Image.Width <= 0 || Image.Height <= 0) throw PictureError("a picture needs at least one pixel");
    const int Depth = PaletteDepth(Image.Palette.size());
    const std::size_t RowBytes = PackedRowBytes(Image.Width, Depth);

    // Each row is a filter byte (0, none: what suits palette pictures) and its pixels.
    thread_local std::string Raw;
    Raw.assign((RowBytes + 1) * static_cast<std::size_t>(Image.Height), '\0');
    for (int Y = 0; Y < Image.Height; ++Y) {
        char* Row = Raw.data() + (RowBytes + 1) * static_cast<std::size_t>(Y) + 1;
        // Across the bars most rows repeat the one above.
        if (Y > 0 && std::equal(Image.Row(Y), Image.Row(Y) + Image.Width, Image.Row(Y - 1)))
            std::copy_n(Row - (RowBytes + 1), RowBytes, Row);
        else
            PackRow(Image.Row(Y), Image.Width, Depth, Row);
    }

    std::string Png = "\x89PNG\r\n\x1A\n";
    std::string Header;
    PutBigEndian32(Header, static_cast<std::uint32_t>(Image.Width));
    PutBigEndian32(Header, static_cast<std::uint32_t>(Image.Height));
    Header += static_cast<char>(Depth);
    Header += std::string_view("\x03\0\0\0", 4);  // palette colour; deflate; filters; no interlace
    PutChunk(Png, "IHDR", Header);
    std::string Palette;
    for (const TColor Color : Image.Palette) {
        Palette += static_cast<char>(Color & 0xFF);
        Palette += static_cast<char>(Color >> 8 & 0xFF);
        Palette += static_cast<char>(Color >> 16 & 0xFF);
    }
    PutChunk(Png, "PLTE", Palette);
    if (Density) {
        std::string Physical;
        PutBigEndian32(Physical, static_cast<std::uint32_t>(Density->PixelsPerMetreX));
        PutBigEndian32(Physical, static_cast<std::uint32_t>(Density->PixelsPerMetreY));
        Physical += '\1';  // the unit is the metre
        PutChunk(Png, "pHYs", Physical);
    }
    thread_local std::optional<Deflater> Compressor;
    if (const int Bits = WindowBitsFor(Raw.size()); !Compressor || Compressor->WindowBits() != Bits)
        Compressor.emplace(Bits);
    thread_local std::string Compressed;
    Compressed.clear();
    Compressor->Compress(Raw, Compressed);
    PutChunk(Png, "IDAT", Compressed);
    PutChunk(Png, "IEND", {});
    return Png;
}

}  // namespace quorvel
