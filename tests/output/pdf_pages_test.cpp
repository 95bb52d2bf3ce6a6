// PDF documents of many pages: pages of their size on paper, drawings placed on them by
// whole dots, read back by poppler (pdfinfo for the pages, pdftoppm for what is on them).
#include <gtest/gtest.h>

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Drawing.h"
#include "Page.h"
#include "PdfFile.h"
#include "IndexedImage.h"
#include "PictureError.h"
#include "RasterCanvas.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

constexpr TColor Yellow = 0x00EEFF, Red = 0x0000FF, Blue = 0xFF0000;

Drawing BoxOf(TColor Color, int Width, int Height) {
    Drawing Recorded;
    RecordingCanvas Recorder(Recorded);
    Recorder.FillRect({0, 0, Width, Height}, Color);
    return Recorded;
}

// A placement and where its drawing's one box must land, in the page's dots.
struct Placed {
    const Drawing* Recorded;
    TPoint At;
    int Width, Height;
    TColor Color;
};

struct PageCase {
    double WidthMm, HeightMm;
    int Dpi;
    TColor Background;
    std::vector<Placed> Drawings;
};

class PdfPages : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed (scripts/install-deps.sh installs them)";
        ASSERT_TRUE(Folder.isValid());
    }
    std::string Write(const std::string& Pdf) {
        const std::string Path = Folder.filePath("document.pdf").toStdString();
        std::ofstream(Path, std::ios::binary) << Pdf;
        return Path;
    }
    QImage Render(const std::string& Path, int Number, int Dpi) {
        const std::string Stem = Folder.filePath("page").toStdString();
        const std::string N = std::to_string(Number);
        const auto Run = test::RunProgram(QStandardPaths::findExecutable("pdftoppm").toStdString(),
                                          {"-r", std::to_string(Dpi), "-f", N, "-l", N, "-singlefile", "-aa", "no",
                                           "-aaVector", "no", Path, Stem});
        if (Run.Status != 0) return {};
        return QImage(QString::fromStdString(Stem + ".ppm")).convertToFormat(QImage::Format_RGB32);
    }
    QTemporaryDir Folder;
};

// The smallest rectangle of pixels of Color within Window of Image.
QRect BoundsWithin(const QImage& Image, QRect Window, TColor Color) {
    const QRgb Wanted = qRgb(Color & 0xFF, Color >> 8 & 0xFF, Color >> 16 & 0xFF);
    QRect Bounds;
    Window &= Image.rect();
    for (int Y = Window.top(); Y <= Window.bottom(); ++Y)
        for (int X = Window.left(); X <= Window.right(); ++X)
            if ((Image.pixel(X, Y) & 0xFFFFFF) == (Wanted & 0xFFFFFF)) Bounds |= QRect(X, Y, 1, 1);
    return Bounds;
}

// Three pages of three sizes and resolutions: a sheet of twelve labels (one drawing placed
// twelve times), a landscape page with two drawings, a small coloured page with one.
TEST_F(PdfPages, PagesHoldTheirSizesAndTheirDrawingsWherePlaced) {
    const Drawing Label = BoxOf(clBlack, 120, 60), Mark = BoxOf(Red, 31, 17), Stripe = BoxOf(Blue, 200, 9);
    std::vector<PageCase> Cases(3);
    Cases[0] = {210, 297, 100, clWhite, {}};  // A4
    for (int Row = 0; Row < 4; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            Cases[0].Drawings.push_back({&Label, {40 + 250 * Column, 60 + 280 * Row}, 120, 60, clBlack});
    Cases[1] = {210, 148, 72, clWhite, {{&Mark, {333, 211}, 31, 17, Red}, {&Stripe, {5, 400}, 200, 9, Blue}}};
    Cases[2] = {100, 50, 300, Yellow, {{&Label, {500, 300}, 120, 60, clBlack}}};

    Document Pages;
    for (const PageCase& Case : Cases) {
        Page Next = Page::OfMillimetres(Case.WidthMm, Case.HeightMm, Case.Dpi, Case.Background);
        for (const Placed& P : Case.Drawings) Next.Place(*P.Recorded, P.At);
        Pages.Pages.push_back(std::move(Next));
    }
    const std::string Path = Write(PdfOfDocument(Pages));

    const auto Info = test::RunProgram(QStandardPaths::findExecutable("pdfinfo").toStdString(),
                                       {"-f", "1", "-l", "3", Path});
    ASSERT_EQ(Info.Status, 0) << Info.Err;
    EXPECT_NE(Info.Out.find("Pages:           3\n"), std::string::npos) << Info.Out;
    std::smatch Found;
    std::string Rest = Info.Out;
    for (std::size_t K = 0; K < Cases.size(); ++K) {
        ASSERT_TRUE(std::regex_search(Rest, Found, std::regex(R"(Page +(\d+) size: +([\d.]+) x ([\d.]+) pts)")))
            << Info.Out;
        EXPECT_EQ(Found[1].str(), std::to_string(K + 1));
        EXPECT_NEAR(std::stod(Found[2].str()), Cases[K].WidthMm / 25.4 * 72, 0.01) << "page " << K + 1;
        EXPECT_NEAR(std::stod(Found[3].str()), Cases[K].HeightMm / 25.4 * 72, 0.01) << "page " << K + 1;
        Rest = Found.suffix();
    }

    for (std::size_t K = 0; K < Cases.size(); ++K) {
        const PageCase& Case = Cases[K];
        const QImage Picture = Render(Path, static_cast<int>(K + 1), Case.Dpi);
        ASSERT_FALSE(Picture.isNull()) << "page " << K + 1;
        EXPECT_NEAR(Picture.width(), Case.WidthMm / 25.4 * Case.Dpi, 1) << "page " << K + 1;
        EXPECT_NEAR(Picture.height(), Case.HeightMm / 25.4 * Case.Dpi, 1) << "page " << K + 1;
        const QRgb Background = qRgb(Case.Background & 0xFF, Case.Background >> 8 & 0xFF, Case.Background >> 16 & 0xFF);
        EXPECT_EQ(Picture.pixel(2, 2) & 0xFFFFFF, Background & 0xFFFFFF) << "page " << K + 1;
        for (const Placed& P : Case.Drawings) {
            const QRect Where(P.At.x, P.At.y, P.Width, P.Height);
            const QRect Box = BoundsWithin(Picture, Where.adjusted(-20, -20, 20, 20), P.Color);
            SCOPED_TRACE("page " + std::to_string(K + 1) + ", drawing at " + std::to_string(P.At.x) + ", " +
                         std::to_string(P.At.y));
            ASSERT_FALSE(Box.isNull());
            EXPECT_LE(std::abs(Box.left() - Where.left()), 1);
            EXPECT_LE(std::abs(Box.top() - Where.top()), 1);
            EXPECT_LE(std::abs(Box.right() - Where.right()), 1);
            EXPECT_LE(std::abs(Box.bottom() - Where.bottom()), 1);
        }
    }
}

// A line of text drawn in one face, in a PDF and in a raster picture.
struct TextCase {
    const char* Family;
    bool Bold;
    const char* FontType;  // what pdffonts calls the embedded font; empty: drawn as outlines
    friend void PrintTo(const TextCase& Case, std::ostream* Out) { *Out << Case.Family << (Case.Bold ? " bold" : ""); }
};

class PdfText : public PdfPages, public ::testing::WithParamInterface<TextCase> {};

// A face keyed by glyph number is in the file as a subset that pdffonts lists as embedded
// with its characters, and pdftotext gives the text back; a synthetic bold is outlines.
// Either way the glyphs land where the raster picture has them, within a pixel.
TEST_P(PdfText, EmbeddedAsASubsetAndDrawnWhereThePictureHasIt) {
    const TextCase& Case = GetParam();
    constexpr int Dpi = 300, Width = 900, Height = 150;
    const std::string Digits = "4006381333931";
    TFontSpec Font;
    Font.Name = Case.Family;
    Font.PixelSize = 60;
    Font.Bold = Case.Bold;
    Font.Color = Red;
    Drawing Recorded;
    RecordingCanvas Recorder(Recorded);
    IndexedImage Image(Width, Height, clWhite);
    RasterCanvas Surface(Image);
    for (Canvas* Target : std::initializer_list<Canvas*>{&Recorder, &Surface}) {
        Target->SetFont(Font);
        Target->TextOut(20, 30, Digits);
    }
    const std::string Path = Write(PdfOfDrawing(Recorded, {0, 0}, Width, Height, clWhite, Dpi));

    const auto Fonts = test::RunProgram(QStandardPaths::findExecutable("pdffonts").toStdString(), {Path});
    ASSERT_EQ(Fonts.Status, 0) << Fonts.Err;
    const auto Text = test::RunProgram(QStandardPaths::findExecutable("pdftotext").toStdString(), {Path, "-"});
    ASSERT_EQ(Text.Status, 0) << Text.Err;
    if (*Case.FontType) {
        // Name, type, encoding, then embedded, subset and ToUnicode.
        EXPECT_TRUE(std::regex_search(Fonts.Out, std::regex(std::string(R"(\n[A-Z]{6}\+\S+ +)") + Case.FontType + " +Identity-H +yes yes yes ")))
            << Fonts.Out;
        EXPECT_NE(Text.Out.find(Digits), std::string::npos) << Text.Out;
    } else {
        EXPECT_EQ(std::count(Fonts.Out.begin(), Fonts.Out.end(), '\n'), 2) << "only the heading:\n" << Fonts.Out;
        EXPECT_EQ(Text.Out.find_first_of("0123456789"), std::string::npos) << Text.Out;
    }

    QRect Drawn;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            if (Image.Palette[Image.Row(Y)[X]] == Red) Drawn |= QRect(X, Y, 1, 1);
    const QImage Page = Render(Path, 1, Dpi);
    ASSERT_FALSE(Page.isNull());
    const QRect Read = BoundsWithin(Page, Page.rect(), Red);
    ASSERT_FALSE(Drawn.isNull());
    ASSERT_FALSE(Read.isNull());
    EXPECT_LE(std::abs(Read.left() - Drawn.left()), 1) << "picture " << Drawn.left() << ", PDF " << Read.left();
    EXPECT_LE(std::abs(Read.top() - Drawn.top()), 1) << "picture " << Drawn.top() << ", PDF " << Read.top();
    EXPECT_LE(std::abs(Read.right() - Drawn.right()), 1) << "picture " << Drawn.right() << ", PDF " << Read.right();
    EXPECT_LE(std::abs(Read.bottom() - Drawn.bottom()), 1) << "picture " << Drawn.bottom() << ", PDF " << Read.bottom();
}

INSTANTIATE_TEST_SUITE_P(Faces, PdfText,
                         ::testing::Values(TextCase{"OCR B", false, "CID Type 0C"},  // CFF outlines (fonts-ocr-b)
                                           TextCase{"Liberation Mono", false, "CID TrueType"},
                                           TextCase{"OCR B", true, ""}));  // no bold face: made bolder

// The writer hands out each page as soon as it is made, and the pieces are the file that
// the whole document gives.
TEST(PdfWriter, HandsOutEachPageAsItIsMade) {
    const Drawing Label = BoxOf(clBlack, 30, 10);
    Document Pages;
    for (const int Dpi : {96, 200, 600}) {
        Pages.Pages.push_back(Page::OfMillimetres(50, 25, Dpi));
        Pages.Pages.back().Place(Label, {Dpi / 10, Dpi / 20});
    }
    std::string Streamed;
    PdfWriter Writer(Pages.Pages.size(), [&](std::string_view Bytes) { Streamed += Bytes; });
    const auto PagesSoFar = [&] {
        std::size_t Count = 0;
        for (std::size_t At = 0; (At = Streamed.find("/Type /Page ", At)) != std::string::npos; ++At) ++Count;
        return Count;
    };
    for (std::size_t K = 0; K < Pages.Pages.size(); ++K) {
        Writer.AddPage(Pages.Pages[K]);
        EXPECT_EQ(PagesSoFar(), K + 1);
        EXPECT_EQ(Streamed.find("%%EOF"), std::string::npos);
    }
    Writer.Finish();
    EXPECT_EQ(Streamed, PdfOfDocument(Pages));
}

// A writer given more pages, or fewer, than it was started for says so in both languages.
TEST(PdfWriter, TakesExactlyThePagesItWasStartedFor) {
    const Page Blank = Page::OfMillimetres(20, 20, 96);
    PdfWriter Short(2, [](std::string_view) {});
    Short.AddPage(Blank);
    try {
        Short.Finish();
        ADD_FAILURE() << "a document short of a page was finished";
    } catch (const PictureError& Error) {
        EXPECT_EQ(Error.Id(), PictureMessageId::PdfPageCount);
        EXPECT_STREQ(Error.what(), "a PDF started for 2 pages was given 1");
        EXPECT_EQ(Error.Text(Language::Chinese), "为 2 页开始的 PDF 得到了 1 页");
    }
    PdfWriter Full(1, [](std::string_view) {});
    Full.AddPage(Blank);
    EXPECT_THROW(Full.AddPage(Blank), PictureError);
}

}  // namespace
}  // namespace quorvel
