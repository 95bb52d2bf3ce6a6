// Measuring the human-readable texts of a batch without laying each one out: the
// renderer measures the text of every symbol, and a layout by Qt costs more than the
// rest of the symbol.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "Canvas.h"

namespace quorvel::cli {

/// What TextMeasure learnt of its surface's current font: its cell height, and once a
/// text of digits and blanks came, the advances of '0'-'9' and ' ' in 64ths of a pixel as
/// Qt adds them up and whether every text tried measured as their sum rounded half up.
/// (Outside the class: clang cannot default-construct a nested class with member
/// initializers inside std::optional while the enclosing class is incomplete.)
struct FontMeasures {
    TFontSpec Font;
    int Height = 0;
    bool Tried = false;
    bool Additive = false;
    std::array<int, 11> Advance64{};
};

/// A canvas that measures text like Surface, which it forwards everything else to.
/// Texts of digits and blanks in a font whose advances Surface has shown to add up
/// exactly are measured from those advances; any other text is measured on Surface.
/// The height is measured once per font: Surface's text height must be its font's cell
/// whatever the text, as the Qt surface's is.
class TextMeasure : public Canvas {
public:
    explicit TextMeasure(Canvas& Surface) : Surface_(Surface) {}

    TPen Pen() const override { return Surface_.Pen(); }
    void SetPen(const TPen& Pen) override { Surface_.SetPen(Pen); }
    TBrush Brush() const override { return Surface_.Brush(); }
    void SetBrush(const TBrush& Brush) override { Surface_.SetBrush(Brush); }
    TFontSpec Font() const override { return Surface_.Font(); }
    void SetFont(const TFontSpec& Font) override;
    void Polygon(std::span<const TPoint> Points) override { Surface_.Polygon(Points); }
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;
    void TextOut(int X, int Y, const std::string& Text) override { Surface_.TextOut(X, Y, Text); }

    /// The longest text measured from the advances: as far as the font was tried.
    static constexpr std::size_t LongestSummed = 66;

private:
    FontMeasures& MeasuresOfFont();
    void TryAdvances(FontMeasures& Measures);
    static int SumOf(const FontMeasures& Measures, const std::string& Text);

    Canvas& Surface_;
    std::optional<FontMeasures> Measures_;
};

}  // namespace quorvel::cli
