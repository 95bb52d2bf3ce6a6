// The Qt surface, read back pixel by pixel from a QImage.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HBarCode.h"
#include "QtCanvas.h"

namespace quorvel {
namespace {

constexpr TColor Grey = 0x808080;       // background: never painted by the symbol
constexpr TColor DarkRed = 0x000080;    // bars
constexpr TColor Yellow = 0x00FFFF;     // spaces
constexpr TColor Cyan = 0xFFFF00;       // text box
constexpr TColor Blue = 0xFF0000;       // characters

// An image filled with a background, a painter on it and the canvas under test.
struct Surface {
    QImage Image;
    QPainter Painter;
    std::optional<QtCanvas> Canvas;

    Surface(int Width, int Height, TColor Background = Grey, int Dpi = 96)
        : Image(Width, Height, QImage::Format_RGB32) {
        Image.fill(ToQColor(Background));
        const int DotsPerMeter = static_cast<int>(Dpi / 0.0254 + 0.5);
        Image.setDotsPerMeterX(DotsPerMeter);
        Image.setDotsPerMeterY(DotsPerMeter);
        Painter.begin(&Image);
        Canvas.emplace(Painter);
    }
    // Ends painting and reads one pixel as a colour reference.
    TColor At(int X, int Y) {
        if (Painter.isActive()) Painter.end();
        return FromQColor(Image.pixelColor(X, Y));
    }
};

struct ColorCase {
    TColor Ref;
    std::array<int, 3> Rgb;
};

TEST(QtCanvasColors, ColourReferencesKeepRedInTheLowByte) {
    for (const ColorCase& Case : {ColorCase{0x000000, {0, 0, 0}}, ColorCase{0xFFFFFF, {255, 255, 255}},
                                  ColorCase{0x0000FF, {255, 0, 0}}, ColorCase{0x00FF00, {0, 255, 0}},
                                  ColorCase{0xFF0000, {0, 0, 255}}, ColorCase{0x123456, {0x56, 0x34, 0x12}}}) {
        const QColor Color = ToQColor(Case.Ref);
        EXPECT_EQ((std::array{Color.red(), Color.green(), Color.blue()}), Case.Rgb) << std::hex << Case.Ref;
        EXPECT_EQ(Color.alpha(), 255);
        EXPECT_EQ(FromQColor(Color), Case.Ref);
    }
}

TEST(QtCanvasFonts, FontDescriptionSurvivesTheQFont) {
    TFontSpec Points;
    Points.Name = "Liberation Serif";
    Points.Size = 14;
    Points.Bold = Points.Italic = Points.Underline = Points.StrikeOut = true;
    Points.Color = Cyan;
    EXPECT_EQ(FontSpecFromQFont(ToQFont(Points), Cyan), Points);

    TFontSpec Pixels;
    Pixels.PixelSize = 20;
    const TFontSpec Back = FontSpecFromQFont(ToQFont(Pixels), clBlack);
    EXPECT_EQ(Back.PixelSize, 20);
    EXPECT_EQ(Back.Name, Pixels.Name);
    EXPECT_FALSE(Back.Bold || Back.Italic || Back.Underline || Back.StrikeOut);
}

// Point sizes follow the device's resolution: the text is as tall as a pixel-sized font
// of Size * Dpi / 72 pixels, rounded half to even.
TEST(QtCanvasFonts, PointSizesBecomePixelsAtTheDeviceResolution) {
    struct Case { int Dpi, Points, Pixels; };
    for (const Case& C : {Case{96, 9, 12}, Case{192, 9, 24}, Case{120, 10, 17}, Case{600, 9, 75}}) {
        Surface S(4, 4, Grey, C.Dpi);
        TFontSpec Font;
        Font.Size = C.Points;
        S.Canvas->SetFont(Font);
        const int Height = S.Canvas->TextHeight("Hg");
        const int Width = S.Canvas->TextWidth("HELLO");
        Font.PixelSize = C.Pixels;
        S.Canvas->SetFont(Font);
        EXPECT_EQ(Height, S.Canvas->TextHeight("Hg")) << C.Dpi << " dpi, " << C.Points << " pt";
        EXPECT_EQ(Width, S.Canvas->TextWidth("HELLO")) << C.Dpi << " dpi, " << C.Points << " pt";
    }
}

// One bar element as the renderer hands it over: corners (x, top), (x, bottom),
// (x + w - 1, bottom), (x + w - 1, top), possibly turned (listed in another order).
struct PolygonCase {
    const char* Note;
    std::vector<TPoint> Corners;
    int Left, Top, Right, Bottom;  // the pixels it must cover, inclusive
    friend void PrintTo(const PolygonCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class QtCanvasPolygon : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(QtCanvasPolygon, CoversExactlyTheCornerColumnsAndRows) {
    const PolygonCase& Case = GetParam();
    Surface S(40, 60);
    S.Canvas->SetPen({DarkRed, 1});
    S.Canvas->SetBrush({DarkRed, TBrushStyle::Solid});
    S.Canvas->Polygon(Case.Corners);
    for (int Y = 0; Y < 60; ++Y)
        for (int X = 0; X < 40; ++X) {
            const bool Inside = X >= Case.Left && X <= Case.Right && Y >= Case.Top && Y <= Case.Bottom;
            ASSERT_EQ(S.At(X, Y), Inside ? DarkRed : Grey) << "pixel " << X << ", " << Y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Elements, QtCanvasPolygon,
    ::testing::Values(
        PolygonCase{"one pixel wide (a degenerate polygon)", {{5, 2}, {5, 50}, {5, 50}, {5, 2}}, 5, 2, 5, 50},
        PolygonCase{"three pixels wide", {{5, 2}, {5, 50}, {7, 50}, {7, 2}}, 5, 2, 7, 50},
        PolygonCase{"half-height bar, rows 30 to 50", {{10, 30}, {10, 50}, {12, 50}, {12, 30}}, 10, 30, 12, 50},
        PolygonCase{"one row", {{0, 0}, {0, 0}, {3, 0}, {3, 0}}, 0, 0, 3, 0},
        PolygonCase{"turned by 90 degrees", {{4, 40}, {20, 40}, {20, 38}, {4, 38}}, 4, 38, 20, 40},
        PolygonCase{"turned by 180 degrees", {{30, 55}, {30, 5}, {28, 5}, {28, 55}}, 28, 5, 30, 55},
        PolygonCase{"the image's last column", {{39, 0}, {39, 59}, {39, 59}, {39, 0}}, 39, 0, 39, 59}));

// Elements at and beyond the picture's edges, with thin and wide pens, on a plain and a
// moved painter: exactly what Qt paints for the same polygon, so that elements wholly off
// the picture may be left out and no element that reaches in is.
TEST(QtCanvasPolygon, PaintsWhatQtPaintsAtAndBeyondEveryEdge) {
    constexpr int W = 30, H = 20;
    for (const int PenWidth : {1, 4})
        for (const int Shift : {0, -7})
            for (int Left = -12; Left <= W + 4; Left += 2)
                for (int Top = -10; Top <= H + 4; Top += 3) {
                    SCOPED_TRACE("pen " + std::to_string(PenWidth) + ", shift " + std::to_string(Shift) + ", at " +
                                 std::to_string(Left) + ", " + std::to_string(Top));
                    const std::vector<TPoint> Corners{{Left, Top}, {Left, Top + 5}, {Left + 6, Top + 5}, {Left + 6, Top}};
                    Surface Ours(W, H);
                    Ours.Painter.translate(Shift, 0);
                    Ours.Canvas->SetPen({DarkRed, PenWidth});
                    Ours.Canvas->SetBrush({Yellow, TBrushStyle::Solid});
                    Ours.Canvas->Polygon(Corners);
                    Ours.Painter.end();

                    QImage Qts(W, H, QImage::Format_RGB32);
                    Qts.fill(ToQColor(Grey));
                    QPainter Painter(&Qts);
                    Painter.translate(Shift, 0);
                    QPen Pen(ToQColor(DarkRed));
                    Pen.setWidth(PenWidth);
                    Painter.setPen(Pen);
                    Painter.setBrush(ToQColor(Yellow));
                    QPolygon Polygon;
                    for (const TPoint& P : Corners) Polygon << QPoint(P.x, P.y);
                    Painter.drawPolygon(Polygon);
                    Painter.end();
                    ASSERT_EQ(Ours.Image, Qts);
                }
}

// FillRect paints exactly the pixels of its area that lie on the picture, at and beyond
// every edge and on a moved painter, and leaves the pen and brush as they were. On the
// picture those are the pixels of the polygon it stands for (the base canvas's fallback,
// through QtCanvas::Polygon), but for a single pixel, whose polygon's corners are one
// point and which Qt leaves unpainted; off the picture Qt's aliased outline, clipped at
// the top edge, may leave out a pixel.
TEST(QtCanvasFillRect, PaintsItsAreaAndThePixelsOfItsFallbackPolygon) {
    constexpr int W = 30, H = 20;
    for (const int Shift : {0, -7})
        for (int Left = -12; Left <= W + 4; Left += 3)
            for (int Top = -10; Top <= H + 4; Top += 4)
                for (const auto& [Width, Height] : {std::pair{1, 1}, {1, 7}, {6, 9}, {40, 2}, {0, 5}}) {
                    SCOPED_TRACE("shift " + std::to_string(Shift) + ", " + std::to_string(Width) + " x " +
                                 std::to_string(Height) + " at " + std::to_string(Left) + ", " + std::to_string(Top));
                    const TRect Area{Left, Top, Left + Width, Top + Height};
                    Surface Filled(W, H), Fallback(W, H);
                    for (Surface* S : {&Filled, &Fallback}) {
                        S->Painter.translate(Shift, 0);
                        S->Canvas->SetPen({Blue, 3});
                        S->Canvas->SetBrush({Cyan, TBrushStyle::Clear});
                    }
                    Filled.Canvas->FillRect(Area, DarkRed);
                    Fallback.Canvas->Canvas::FillRect(Area, DarkRed);
                    EXPECT_EQ(Filled.Canvas->Pen(), (TPen{Blue, 3}));
                    EXPECT_EQ(Filled.Canvas->Brush(), (TBrush{Cyan, TBrushStyle::Clear}));
                    Filled.Painter.end();
                    Fallback.Painter.end();
                    for (int Y = 0; Y < H; ++Y)
                        for (int X = 0; X < W; ++X) {
                            const bool Inside = X - Shift >= Area.Left && X - Shift < Area.Right && Y >= Area.Top &&
                                                Y < Area.Bottom;
                            ASSERT_EQ(Filled.At(X, Y), Inside ? DarkRed : Grey) << "pixel " << X << ", " << Y;
                        }
                    const bool OnePixel = Width == 1 && Height == 1;
                    if (!OnePixel && Area.Left + Shift >= 0 && Area.Top >= 0 && Area.Right + Shift <= W &&
                        Area.Bottom <= H) {
                        ASSERT_EQ(Filled.Image, Fallback.Image);
                    }
                }
}

// Where TextOut's box lies for each turn of the font, W x H being the text's extent:
// its top-left corner stays at the point and the box turns counter-clockwise about it.
struct TextCase {
    int Escapement;
    TBrushStyle Style;
    friend void PrintTo(const TextCase& Case, std::ostream* Out) {
        *Out << Case.Escapement / 10 << " degrees, brush "
             << (Case.Style == TBrushStyle::Clear ? "clear" : "solid");
    }
};

class QtCanvasText : public ::testing::TestWithParam<TextCase> {};

TEST_P(QtCanvasText, FillsItsBoxAndDrawsTheCharactersInside) {
    const TextCase& Case = GetParam();
    constexpr int X = 60, Y = 60;
    Surface S(120, 120);
    TFontSpec Font;
    Font.PixelSize = 16;
    Font.Color = Blue;
    Font.Escapement = Case.Escapement;
    S.Canvas->SetFont(Font);
    S.Canvas->SetBrush({Cyan, Case.Style});
    const std::string Text = "HgX";
    const int W = S.Canvas->TextWidth(Text), H = S.Canvas->TextHeight(Text);
    ASSERT_GT(W, 10);
    ASSERT_GT(H, 10);
    S.Canvas->TextOut(X, Y, Text);

    int Left = X, Top = Y, Right = X + W - 1, Bottom = Y + H - 1;  // no turn
    if (Case.Escapement == 900) Left = X, Right = X + H - 1, Top = Y - W, Bottom = Y - 1;
    if (Case.Escapement == 1800) Left = X - W, Right = X - 1, Top = Y - H, Bottom = Y - 1;
    if (Case.Escapement == 2700) Left = X - H, Right = X - 1, Top = Y, Bottom = Y + W - 1;
    int Characters = 0, Box = 0;
    for (int Py = 0; Py < 120; ++Py)
        for (int Px = 0; Px < 120; ++Px) {
            const TColor Pixel = S.At(Px, Py);
            const bool Inside = Px >= Left && Px <= Right && Py >= Top && Py <= Bottom;
            if (!Inside) {
                ASSERT_EQ(Pixel, Grey) << "outside the box at " << Px << ", " << Py;
                continue;
            }
            Characters += Pixel == Blue;
            Box += Pixel == Cyan;
            ASSERT_TRUE(Pixel == Blue || Pixel == Cyan || (Case.Style == TBrushStyle::Clear && Pixel == Grey))
                << "inside the box at " << Px << ", " << Py << ": " << std::hex << Pixel;
        }
    EXPECT_GT(Characters, 20);
    if (Case.Style == TBrushStyle::Clear) {
        EXPECT_EQ(Box, 0);
    } else {
        EXPECT_EQ(Box + Characters, W * H) << "the whole box is filled";
        EXPECT_EQ(S.At(Left, Top), Cyan);
        EXPECT_EQ(S.At(Right, Bottom), Cyan);
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, QtCanvasText,
                         ::testing::Values(TextCase{0, TBrushStyle::Solid}, TextCase{900, TBrushStyle::Solid},
                                           TextCase{1800, TBrushStyle::Solid},
                                           TextCase{2700, TBrushStyle::Solid}, TextCase{0, TBrushStyle::Clear}));

TEST(QtCanvasText, EmptyTextPaintsNothing) {
    Surface S(20, 20);
    S.Canvas->SetBrush({Cyan, TBrushStyle::Solid});
    S.Canvas->TextOut(5, 5, "");
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 20; ++X) ASSERT_EQ(S.At(X, Y), Grey) << X << ", " << Y;
}

// A Code 39 symbol drawn by the renderer through the Qt surface, read back along the
// bars: every element is as wide as its width class and painted in its own colour.
struct WidthCase {
    int Modul;
    double Ratio;
    double Angle;
    friend void PrintTo(const WidthCase& Case, std::ostream* Out) {
        *Out << "modul " << Case.Modul << ", ratio " << Case.Ratio << ", angle " << Case.Angle;
    }
};

class QtCanvasCode39 : public ::testing::TestWithParam<WidthCase> {};

TEST_P(QtCanvasCode39, ElementsHaveTheirClassWidthsAndColours) {
    const WidthCase& Case = GetParam();
    const std::string Data = "A1-Z";
    double Ratio = Case.Ratio;
    std::string Text = Data;
    const std::string Pattern = EncodeBarcode(bcCode39, Data, Case.Modul, Ratio, csNone, Text);
    std::vector<std::pair<int, TColor>> Expected;  // run length and colour per element
    for (char C : Pattern) {
        int Width = 0;
        TElementKind Kind{};
        ElementWidth(C, Width, Kind);
        Expected.emplace_back(Width, Kind == ekSpace ? Yellow : DarkRed);
    }
    const int W = BarcodeWidth(bcCode39, Data, Case.Modul, Case.Ratio, csNone);
    constexpr int X = 5, Y = 7, H = 20;
    const bool Upright = Case.Angle == 90;
    Surface S(Upright ? H + 12 : W + 10, Upright ? W + 14 : H + 12);
    DrawBarcode(*S.Canvas, bcCode39, Data, Case.Modul, Case.Ratio, csNone, X, Y, H, TFontSpec{},
                tsNone, tpBottomCenter, DarkRed, Yellow, Cyan, Case.Angle);

    // Every row across the bars (every column at 90 degrees) holds the same runs.
    for (int Across = 0; Across <= H; ++Across) {
        std::vector<std::pair<int, TColor>> Runs;
        for (int Along = 0; Along < W; ++Along) {
            // At 90 degrees the symbol reads from the bottom up, its top edge on the left:
            // frame (x, y) lands on (X + y, Y + W - x).
            const TColor Pixel = Upright ? S.At(X + Across, Y + W - Along) : S.At(X + Along, Y + Across);
            if (!Runs.empty() && Runs.back().second == Pixel) ++Runs.back().first;
            else Runs.emplace_back(1, Pixel);
        }
        // Neighbouring elements never share a colour in Code 39, so runs are elements.
        ASSERT_EQ(Runs, Expected) << "line " << Across << " across the bars";
    }
    // Nothing beyond the W x (H + 1) box.
    const int BoxRight = X + (Upright ? H : W - 1), BoxTop = Y + (Upright ? 1 : 0),
              BoxBottom = Y + (Upright ? W : H);
    for (int Py = 0; Py < S.Image.height(); ++Py) {
        for (int Px = 0; Px < S.Image.width(); ++Px) {
            if (Px < X || Px > BoxRight || Py < BoxTop || Py > BoxBottom) {
                ASSERT_EQ(S.At(Px, Py), Grey) << Px << ", " << Py;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, QtCanvasCode39,
                         ::testing::Values(WidthCase{1, 2.0, 0}, WidthCase{1, 3.0, 0}, WidthCase{3, 2.0, 0},
                                           WidthCase{3, 3.0, 0}, WidthCase{2, 2.5, 0}, WidthCase{3, 3.0, 90}));

// The symbol's text through the renderer: its box, at the bottom centre of the bars,
// holds only the text colour and the characters' colour.
TEST(QtCanvasCode39Text, TextBoxIsFilledWithTheTextColour) {
    constexpr int X = 10, Y = 10, H = 40;
    const std::string Data = "CODE39";
    const int W = BarcodeWidth(bcCode39, Data, 2, 2.0, csNone);
    Surface S(W + 20, H + 20);
    TFontSpec Font;
    Font.PixelSize = 14;
    Font.Color = Blue;
    S.Canvas->SetFont(Font);
    const int TextW = S.Canvas->TextWidth(Data), TextH = S.Canvas->TextHeight(Data);
    DrawBarcode(*S.Canvas, bcCode39, Data, 2, 2.0, csNone, X, Y, H, Font, tsBarCode, tpBottomCenter,
                DarkRed, Yellow, Cyan, 0);
    // Centred, and one row down so that its last row is the bars' last row.
    const int Left = X + (W - TextW) / 2, Top = Y + H - TextH + 1;
    int Characters = 0;
    for (int Py = Top; Py < Top + TextH; ++Py)
        for (int Px = Left; Px < Left + TextW; ++Px) {
            const TColor Pixel = S.At(Px, Py);
            ASSERT_TRUE(Pixel == Cyan || Pixel == Blue) << Px << ", " << Py << ": " << std::hex << Pixel;
            Characters += Pixel == Blue;
        }
    EXPECT_GT(Characters, 30);
    for (int Py = Top; Py < Top + TextH; ++Py) {
        EXPECT_NE(S.At(Left - 1, Py), Cyan) << "left of the box, row " << Py;
        EXPECT_NE(S.At(Left + TextW, Py), Cyan) << "right of the box, row " << Py;
    }
    for (int Px = Left; Px < Left + TextW; ++Px) EXPECT_NE(S.At(Px, Top - 1), Cyan) << "above, column " << Px;
}

}  // namespace
}  // namespace quorvel
