// Fuzzes the engine the way every caller uses it: EncodeBarcode, then DrawBarcode on a
// canvas that checks what it is given, every setting taken from the input. Only an
// EngineError may leave the engine; whatever else goes wrong (a crash, a sanitizer
// report, a leak, a broken promise checked below) stops the fuzzer.
//
// Input: a 44-byte head of settings in host byte order, zero-filled when short, then
// the data bytes.
//    0  bar type, modulo the catalogue's size + 1 (the last names the one type past it)
//    1  check setting (low bit)      2  text show, modulo 4
//    3  text position, modulo 6      4  modul (int32)
//    8  ratio (double)              16  angle in degrees (double)
//   24  x (int32)                   28  y (int32)
//   32  bar height (int32)          36  canvas text width per byte (int32)
//   40  canvas text height (int32)
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "HBarCode.h"

namespace {

using fuzz::Field;
using fuzz::Broken;

using namespace quorvel;

constexpr std::size_t HeadSize = 44;

// A canvas that keeps its state, counts polygons and notes the texts written. Its text
// measures are whatever the input says, as a real surface's may be for an odd font:
// zero, negative or huge.
class FuzzCanvas : public Canvas {
public:
    int TextWidthPerByte = 0;
    int TextHeightAny = 0;
    std::size_t Polygons = 0;
    std::vector<std::string> Texts;

    TPen Pen() const override { return Pen_; }
    void SetPen(const TPen& Pen) override { Pen_ = Pen; }
    TBrush Brush() const override { return Brush_; }
    void SetBrush(const TBrush& Brush) override { Brush_ = Brush; }
    TFontSpec Font() const override { return Font_; }
    void SetFont(const TFontSpec& Font) override { Font_ = Font; }
    void Polygon(std::span<const TPoint> Points) override {
        if (Points.size() != 4) Broken("an element is a four-cornered polygon");
        ++Polygons;
    }
    int TextWidth(const std::string& Text) override {
        const long long Width = static_cast<long long>(TextWidthPerByte) * static_cast<long long>(Text.size());
        return static_cast<int>(std::clamp<long long>(Width, INT_MIN, INT_MAX));
    }
    int TextHeight(const std::string&) override { return TextHeightAny; }
    void TextOut(int, int, const std::string& Text) override { Texts.push_back(Text); }

private:
    TPen Pen_;
    TBrush Brush_;
    TFontSpec Font_;
};

bool IsPatternChar(char C) {
    return (C >= '0' && C <= '3') || (C >= '5' && C <= '8') || (C >= 'A' && C <= 'D');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Bytes, std::size_t Size) {
    unsigned char Head[HeadSize] = {};
    std::memcpy(Head, Bytes, std::min(Size, HeadSize));
    const std::string Data(reinterpret_cast<const char*>(Bytes) + std::min(Size, HeadSize),
                           Size - std::min(Size, HeadSize));

    const auto BarType = static_cast<TBarType>(Head[0] % (BarTypeCount + 1));
    const TCheckSum CheckSum = (Head[1] & 1) != 0 ? csModulo10 : csNone;
    const auto TextShow = static_cast<TTextShow>(Head[2] % 4);
    const auto TextPosition = static_cast<TTextPosition>(Head[3] % 6);
    const auto Modul = Field<std::int32_t>(Head, 4);
    const auto Ratio = Field<double>(Head, 8);
    const auto Angle = Field<double>(Head, 16);
    const auto X = Field<std::int32_t>(Head, 24);
    const auto Y = Field<std::int32_t>(Head, 28);
    const auto BarHeight = Field<std::int32_t>(Head, 32);

    std::string Pattern;
    std::string Text = Data;
    bool Encoded = false;
    try {
        double Clamped = Ratio;
        Pattern = EncodeBarcode(BarType, Data, Modul, Clamped, CheckSum, Text);
        Encoded = true;
        if (!std::isfinite(Clamped)) Broken("an encoding succeeds only with a finite ratio");
        for (char C : Pattern)
            if (!IsPatternChar(C)) Broken("a pattern holds only pattern characters");
    } catch (const EngineError&) {
    }

    FuzzCanvas Surface;
    Surface.TextWidthPerByte = Field<std::int32_t>(Head, 36);
    Surface.TextHeightAny = Field<std::int32_t>(Head, 40);
    const TPen Pen = Surface.Pen();
    const TBrush Brush = Surface.Brush();
    const TFontSpec Font = Surface.Font();
    TFontSpec TextFont;
    TextFont.PixelSize = 12;
    try {
        DrawBarcode(Surface, BarType, Data, Modul, Ratio, CheckSum, X, Y, BarHeight, TextFont,
                    TextShow, TextPosition, clBlack, clWhite, clWhite, Angle);
    } catch (const EngineError&) {
        return 0;
    }
    // Drawing encodes the same way, so it cannot succeed where encoding failed.
    if (!Encoded) Broken("drawing succeeds only where encoding does");
    if (Surface.Polygons != Pattern.size()) Broken("one polygon per pattern element");
    if (!(Surface.Pen() == Pen && Surface.Brush() == Brush && Surface.Font() == Font))
        Broken("the surface gets its pen, brush and font back");
    if (TextShow == tsBarCode && !Text.empty() && Surface.Texts != std::vector<std::string>{Text})
        Broken("the drawn text is the encoder's display text");
    return 0;
}
