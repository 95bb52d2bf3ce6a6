// Fonts of one file at several sizes share the thread's face of that file: each must
// measure and draw at its own size whatever the others did last.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Fonts.h"

namespace quorvel {
namespace {

struct GlyphMeasure {
    int Width;
    int Left, Top, InkWidth, InkHeight;
    std::vector<std::uint8_t> Ink;
    bool operator==(const GlyphMeasure&) const = default;
};

GlyphMeasure MeasureOf(TextFont& Font, char Character) {
    const std::string Text(1, Character);
    const int Width = Font.TextWidth(Text);
    const GlyphInk& Ink = Font.Upright(Font.Layout(Text).at(0));
    return {Width, Ink.Left, Ink.Top, Ink.Width, Ink.Height, Ink.Ink};
}

constexpr std::string_view Characters = "4006381333 9>X";  // an EAN-13's text and a few more

// In a thread of its own, whose library has opened no other font: the font alone.
std::vector<GlyphMeasure> Alone(const FontRequest& Request) {
    std::vector<GlyphMeasure> Measures;
    std::thread([&] {
        TextFont& Font = FontOf(Request);
        for (char C : Characters) Measures.push_back(MeasureOf(Font, C));
    }).join();
    return Measures;
}

TEST(SharedFace, EachSizeMeasuresAndDrawsAsIfAlone) {
    // An EAN-13's digits and its smaller first digit (label/Layout.cpp: three quarters).
    const FontRequest Large{"OCR B", 20}, Small{"OCR B", 15};
    const auto LargeAlone = Alone(Large), SmallAlone = Alone(Small);
    ASSERT_NE(LargeAlone, SmallAlone);  // the sizes differ, or the test shows nothing

    std::vector<GlyphMeasure> LargeShared, SmallShared;
    TextFont& L = FontOf(Large);
    TextFont& S = FontOf(Small);
    EXPECT_GT(L.Height(), S.Height());
    // Each glyph asked of one size just after the other's: the face's last size is the other's.
    for (char C : Characters) {
        LargeShared.push_back(MeasureOf(L, C));
        SmallShared.push_back(MeasureOf(S, C));
    }
    EXPECT_EQ(LargeShared, LargeAlone);
    EXPECT_EQ(SmallShared, SmallAlone);
}

}  // namespace
}  // namespace quorvel
