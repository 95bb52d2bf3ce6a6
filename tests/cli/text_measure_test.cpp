// Text measured from a font's advances gives the surface's own widths, and a surface
// whose widths do not add up is measured text by text.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <random>
#include <string>
#include <vector>

#include "GuiApplication.h"
#include "QtCanvas.h"
#include "TextMeasure.h"

namespace quorvel::cli {
namespace {

// Texts of digits and blanks of every length the sums serve and one beyond, plus texts
// with other characters.
std::vector<std::string> SampleTexts() {
    std::mt19937 Random(20261215);
    std::vector<std::string> Texts{"", " ", "0", "  ", "12 34", "A12", "12-34", "1\xE4\xB8\x80"};
    for (std::size_t Length = 1; Length <= TextMeasure::LongestSummed + 1; ++Length) {
        std::string Text;
        for (std::size_t I = 0; I < Length; ++I) Text += "0123456789 "[Random() % 11];
        Texts.push_back(Text);
    }
    return Texts;
}

// Widths in 64ths of a pixel, rounded half up as Qt does, optionally with one kerning
// pair; counts what it was asked.
class FakeSurface : public Canvas {
public:
    explicit FakeSurface(int KernOf11) : KernOf11_(KernOf11) {}
    TPen Pen() const override { return {}; }
    void SetPen(const TPen&) override {}
    TBrush Brush() const override { return {}; }
    void SetBrush(const TBrush&) override {}
    TFontSpec Font() const override { return Font_; }
    void SetFont(const TFontSpec& Font) override { Font_ = Font; }
    void Polygon(std::span<const TPoint>) override {}
    int TextWidth(const std::string& Text) override {
        ++Widths;
        long long Sum = 0;
        for (std::size_t I = 0; I < Text.size(); ++I) {
            Sum += Text[I] == ' ' ? 250 : 461 + (Text[I] & 7);  // fractional, not all equal
            if (I > 0 && Text[I - 1] == '1' && Text[I] == '1') Sum -= KernOf11_;
        }
        return static_cast<int>((Sum + 32) >> 6);
    }
    int TextHeight(const std::string&) override { return 14; }
    void TextOut(int, int, const std::string&) override {}
    int Widths = 0;

private:
    int KernOf11_;
    TFontSpec Font_;
};

TEST(TextMeasure, SumsAdvancesOnlyWhenTheSurfaceShowedThatTheyAddUp) {
    for (const int Kern : {0, 40}) {
        SCOPED_TRACE("kerning of \"11\": " + std::to_string(Kern));
        FakeSurface Surface(Kern);
        FakeSurface Reference(Kern);
        TextMeasure Measure(Surface);
        for (const std::string& Text : SampleTexts())
            EXPECT_EQ(Measure.TextWidth(Text), Reference.TextWidth(Text)) << '"' << Text << '"';
        // Once the font is known, digit texts no longer go to an additive surface.
        const int Asked = Surface.Widths;
        Measure.TextWidth("4006381333931");
        EXPECT_EQ(Surface.Widths - Asked, Kern == 0 ? 0 : 1);
    }
}

TEST(TextMeasure, GivesTheQtSurfacesWidthsAndHeightsInEveryFontAndSize) {
    test::EnsureGuiApplication();
    QImage Image(1, 1, QImage::Format_RGB32);
    QPainter Painter(&Image);
    QtCanvas Surface(Painter);
    QtCanvas Reference(Painter);
    TextMeasure Measure(Surface);
    for (const char* Family : {"Courier New", "Arial", "DejaVu Serif", "Liberation Sans Narrow"})
        for (const int Size : {7, 12, 23}) {
            TFontSpec Font;
            Font.Name = Family;
            Font.PixelSize = Size;
            Font.Bold = Size == 23;
            Measure.SetFont(Font);
            Reference.SetFont(Font);
            for (const std::string& Text : SampleTexts()) {
                SCOPED_TRACE(std::string(Family) + " " + std::to_string(Size) + " px: \"" + Text + '"');
                EXPECT_EQ(Measure.TextWidth(Text), Reference.TextWidth(Text));
                EXPECT_EQ(Measure.TextHeight(Text), Reference.TextHeight(Text));
            }
        }
}

}  // namespace
}  // namespace quorvel::cli
