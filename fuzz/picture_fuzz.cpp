// Fuzzes a picture from its settings to its file, as quorvel-cli makes one but in memory:
// the sizes resolved (ResolveSizes), the data checked (PrepareSymbol), the label drawn on
// the recording canvas (DrawLabel), the picture framed with its margin, then painted and
// written by each of the four writers. Settings at their extremes: huge, zero and negative
// sizes and margins, every unit, odd resolutions, any angle (NaN and infinite too), text
// sizes at their bounds. Only the refusals the libraries promise may leave them
// (RefusedData, LabelError, EngineError, PictureError); each file must be whole.
//
// Input: a 64-byte head of settings in host byte order, zero-filled when short, then the
// data bytes.
//    0  bar type, modulo the catalogue's size    1  check mode, modulo 3
//    2  text show, modulo 4                      3  text position, modulo 6
//    4  flags: 1 literal, 2 bytes, 4 dpi given, 8 retail layout, 16 plain layout,
//       32 quiet-zone marks, 64 bearer asked, 128 --gs1-nocheck
//    5  unit of XDim (modulo 7; 6: none)         6  unit of the height (modulo 7; 6: none)
//    7  unit of the font size (modulo 7; 6: pixels)
//    8  modul (int32)            12  height (int32)          16  font pixels (int32)
//   20  dpi (int32)              24  margin (int32)          28  quiet zone modules (int32, <0: standard)
//   32  XDim value (double)      40  height value (double)   48  font value (double)
//   56  angle (double)
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "BmpFile.h"
#include "Catalogue.h"
#include "Drawing.h"
#include "EngineError.h"
#include "Label.h"
#include "Layout.h"
#include "PdfFile.h"
#include "PictureError.h"
#include "PngFile.h"
#include "Prepare.h"
#include "RasterCanvas.h"
#include "SvgFile.h"

namespace {

using fuzz::Field;
using fuzz::Broken;

using namespace quorvel;

constexpr std::size_t HeadSize = 64;
// Pictures painted at most, so that the fuzzer's memory stays within its limit; larger
// ones still go through the vector writers.
constexpr long long MostPixels = 1LL << 22;

std::uint32_t BigEndian(std::string_view Bytes, std::size_t At) {
    std::uint32_t Value = 0;
    for (std::size_t I = At; I < At + 4; ++I) Value = Value << 8 | static_cast<unsigned char>(Bytes[I]);
    return Value;
}

std::uint32_t LittleEndian(std::string_view Bytes, std::size_t At) {
    std::uint32_t Value = 0;
    for (std::size_t I = At + 4; I-- > At;) Value = Value << 8 | static_cast<unsigned char>(Bytes[I]);
    return Value;
}

std::optional<label::PaperSize> SizeOf(unsigned char Unit, double Value) {
    if (Unit % 7 == 6) return std::nullopt;
    return label::PaperSize{Value, static_cast<label::SizeUnit>(Unit % 7)};
}

void CheckFiles(const Drawing& Recorded, const label::LabelSpec& Spec, long long Margin) {
    const PictureFrame Frame = PictureFrameOf(Recorded, Margin);
    if (Frame.Width < 1 || Frame.Height < 1) Broken("a picture is at least one pixel each way");
    if (Frame.Width > INT_MAX || Frame.Height > INT_MAX || Frame.OffsetX > INT_MAX || Frame.OffsetY > INT_MAX) return;
    const int Width = static_cast<int>(Frame.Width), Height = static_cast<int>(Frame.Height);
    const TPoint Offset{static_cast<int>(Frame.OffsetX), static_cast<int>(Frame.OffsetY)};
    if (Frame.Width * Frame.Height <= MostPixels) {
        const IndexedImage Image = PaintDrawing(Recorded, Offset, Width, Height, clWhite);
        const std::string Png = EncodePng(Image, Resolution::FromDpi(Spec.Dpi, Spec.Dpi));
        if (Png.size() < 45 || Png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0 || !Png.ends_with(std::string("IEND\xAE\x42\x60\x82", 8)))
            Broken("a PNG file is whole");
        if (BigEndian(Png, 16) != static_cast<std::uint32_t>(Width) || BigEndian(Png, 20) != static_cast<std::uint32_t>(Height))
            Broken("a PNG file is the picture's size");
        const std::string Bmp = EncodeBmp(Image);
        if (Bmp.size() < 54 || Bmp.compare(0, 2, "BM") != 0 || LittleEndian(Bmp, 2) != Bmp.size())
            Broken("a BMP file is whole and says its size");
        if (LittleEndian(Bmp, 18) != static_cast<std::uint32_t>(Width)) Broken("a BMP file is the picture's width");
    }
    const std::string Svg = SvgOfDrawing(Recorded, Offset, Width, Height, clWhite, Spec.DpiGiven ? Spec.Dpi : 0);
    if (Svg.find("<svg") == std::string::npos || !Svg.ends_with("</svg>\n")) Broken("an SVG file is whole");
    const std::string Pdf = PdfOfDrawing(Recorded, Offset, Width, Height, clWhite, Spec.Dpi);
    if (!Pdf.starts_with("%PDF-") || !Pdf.ends_with("%%EOF\n")) Broken("a PDF file is whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Bytes, std::size_t Size) {
    unsigned char Head[HeadSize] = {};
    std::memcpy(Head, Bytes, std::min(Size, HeadSize));
    const std::string Data(reinterpret_cast<const char*>(Bytes) + std::min(Size, HeadSize), Size - std::min(Size, HeadSize));
    const unsigned char Flags = Head[4];

    label::LabelSpec Spec;
    Spec.BarType = static_cast<TBarType>(Head[0] % BarTypeCount);
    Spec.Check = static_cast<CheckMode>(Head[1] % 3);
    Spec.CheckSum = Spec.Check == CheckMode::Modulo10 ? csModulo10 : csNone;
    Spec.TextShow = static_cast<TTextShow>(Head[2] % 4);
    Spec.TextPosition = static_cast<TTextPosition>(Head[3] % 6);
    Spec.Literal = (Flags & 1) != 0;
    Spec.DataIsBytes = (Flags & 2) != 0;
    Spec.DpiGiven = (Flags & 4) != 0;
    Spec.Layout = (Flags & 8) != 0 ? label::TextLayout::Retail : (Flags & 16) != 0 ? label::TextLayout::Plain : label::TextLayout::Auto;
    Spec.QuietZoneMarks = (Flags & 32) != 0;
    if ((Flags & 64) != 0) Spec.Bearer = BearerStyle::Frame;
    Spec.Gs1NoCheck = (Flags & 128) != 0;
    // The bounds quorvel-cli's options keep: sizes of at least 1, margins of at least 0,
    // text of at most MaxFontPixels; within them anything.
    Spec.Dpi = std::max(1, Field<std::int32_t>(Head, 20));
    Spec.XDim = SizeOf(Head[5], Field<double>(Head, 32));
    if (!Spec.XDim) {
        Spec.Modul = std::max(1, Field<std::int32_t>(Head, 8));
        Spec.ModulGiven = true;
    }
    Spec.HeightAsked = SizeOf(Head[6], Field<double>(Head, 40));
    Spec.Height = std::max(1, Field<std::int32_t>(Head, 12));
    Spec.HeightGiven = true;
    Spec.FontSizeGiven = true;
    Spec.FontAsked = SizeOf(Head[7], Field<double>(Head, 48));
    Spec.FontSize = std::clamp(Field<std::int32_t>(Head, 16), 1, label::MaxFontPixels);
    const long long Margin = std::max(0, Field<std::int32_t>(Head, 24));
    if (const auto Quiet = Field<std::int32_t>(Head, 28); Quiet >= 0) Spec.QuietZoneModules = Quiet;
    Spec.Angle = Field<double>(Head, 56);
    for (const auto* Size : {&Spec.XDim, &Spec.HeightAsked, &Spec.FontAsked})
        if (*Size && !((*Size)->Value > 0 && (*Size)->Value < 1e300)) return 0;  // the options refuse these

    try {
        label::ResolveSizes(Spec);
        const label::PreparedSymbol Prepared = label::PrepareSymbol(Spec, Data);
        Drawing Recorded;
        RecordingCanvas Recorder(Recorded);
        label::DrawLabel(Recorder, Prepared, Spec);
        CheckFiles(Recorded, Spec, Margin);
    } catch (const label::RefusedData&) {
    } catch (const label::LabelError&) {
    } catch (const EngineError&) {
    } catch (const PictureError&) {
    }
    return 0;
}
