// quorvel-cli -o: pictures of the symbol, their size and colours, and failures that
// leave no file behind.
#include <gtest/gtest.h>

#include <algorithm>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "HBarCode.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

test::ProgramResult Cli(const std::vector<std::string>& Arguments) {
    return test::RunProgram(QUORVEL_CLI, Arguments);
}

QImage PictureOf(const test::ProgramResult& Result) {
    return QImage::fromData(QByteArray::fromStdString(Result.Out)).convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb Background = 0xFF00FF00;  // green, as --background 00FF00: no symbol pixel has it

// The pixels that differ from the background, inclusive.
QRect DrawnArea(const QImage& Image) {
    QRect Area;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) != Background) Area |= QRect(X, Y, 1, 1);
    return Area;
}

struct SizeCase {
    std::vector<std::string> Arguments;  // besides the data, --background and -o -
    int Modul;
    int Height;
    int Margin;
    double Angle;
    bool Text;         // text shown: the picture's size then depends on the font
    int Tolerance;     // pixels the drawn area may fall short of the margin (turned text)
    friend void PrintTo(const SizeCase& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

class CliPictureSize : public ::testing::TestWithParam<SizeCase> {};

// The picture holds the turned symbol box and its text with exactly the margin around it.
TEST_P(CliPictureSize, IsTheDrawingPlusTheMarginOnEverySide) {
    const SizeCase& Case = GetParam();
    std::vector<std::string> Arguments = Case.Arguments;
    // The window's drawing, without the quiet zones that --quiet-zones adds.
    Arguments.insert(Arguments.end(), {"--quiet-zones", "none", "--background", "00FF00", "-o", "-", "-d", "HELLO"});
    const auto Result = Cli(Arguments);
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Err, "");
    const QImage Picture = PictureOf(Result);
    ASSERT_FALSE(Picture.isNull());

    const QRect Drawn = DrawnArea(Picture);
    const QRect Inner = QRect(0, 0, Picture.width(), Picture.height())
                            .adjusted(Case.Margin, Case.Margin, -Case.Margin, -Case.Margin);
    EXPECT_TRUE(Inner.contains(Drawn)) << "drawn beyond the margin";
    EXPECT_LE(Drawn.left() - Inner.left(), Case.Tolerance);
    EXPECT_LE(Drawn.top() - Inner.top(), Case.Tolerance);
    EXPECT_LE(Inner.right() - Drawn.right(), Case.Tolerance);
    EXPECT_LE(Inner.bottom() - Drawn.bottom(), Case.Tolerance);

    if (!Case.Text) {
        // Bars cover W columns and H + 1 rows; a right angle swaps them.
        const int W = BarcodeWidth(bcCode39, "HELLO", Case.Modul, 2.0, csNone);
        const bool Upright = Case.Angle == 90 || Case.Angle == 270;
        EXPECT_EQ(Picture.width(), (Upright ? Case.Height + 1 : W) + 2 * Case.Margin);
        EXPECT_EQ(Picture.height(), (Upright ? W : Case.Height + 1) + 2 * Case.Margin);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliPictureSize,
    ::testing::Values(
        // The default module is 2 pixels, the bars 50 modules high.
        SizeCase{{"--text", "tsNone"}, 2, 100, 10, 0, false, 0},
        SizeCase{{"--text", "tsNone", "--modul", "3", "--height", "20", "--margin", "0"}, 3, 20, 0, 0, false, 0},
        SizeCase{{"--text", "tsNone", "--angle", "90", "--margin", "4"}, 2, 100, 4, 90, false, 0},
        SizeCase{{"--text", "tsNone", "--angle", "180"}, 2, 100, 10, 180, false, 0},
        SizeCase{{"--text", "tsNone", "--angle", "270", "--modul", "1"}, 1, 50, 10, 270, false, 0},
        SizeCase{{"--text", "tsNone", "--angle", "-90"}, 2, 100, 10, 270, false, 0},
        // Text wider than the symbol sticks out on both sides; the margin follows it.
        SizeCase{{"--text", "tsBoth", "--font-size", "20"}, 1, 50, 10, 0, true, 0},
        SizeCase{{"--text", "tsBoth", "--font-size", "20", "--angle", "90"}, 1, 50, 10, 90, true, 0},
        SizeCase{{"--text", "tsBoth", "--text-position", "tpTopLeft", "--angle", "180"}, 1, 50, 10, 180, true, 0},
        SizeCase{{"--text", "tsBarCode", "--angle", "30", "--modul", "3"}, 3, 50, 10, 30, true, 1}));

TEST(CliPicture, PaintsEachPartInItsColour) {
    const auto Result = Cli({"--bar-color", "102030", "--space-color", "#FFEE00", "--text-color", "0000FF",
                             "--font-color", "FF0000", "--background", "00FF00", "--margin", "3",
                             "--modul", "2", "--quiet-zones", "none", "-o", "-", "-d", "A"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    const QImage Picture = PictureOf(Result);
    ASSERT_FALSE(Picture.isNull());
    // Code 39 starts with a narrow bar and a narrow space: two pixels each at modul 2.
    EXPECT_EQ(Picture.pixel(3, 3), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(Picture.pixel(4, 3), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(Picture.pixel(5, 3), qRgb(0xFF, 0xEE, 0x00));
    EXPECT_EQ(Picture.pixel(2, 3), Background);
    int Box = 0, Characters = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            Box += Picture.pixel(X, Y) == qRgb(0, 0, 0xFF);
            Characters += Picture.pixel(X, Y) == qRgb(0xFF, 0, 0);
        }
    EXPECT_GT(Box, 50) << "the text box";
    EXPECT_GT(Characters, 10) << "the characters";
}

// Every way of writing gives the same picture; vector files carry it as drawings.
TEST(CliPicture, FormatsFollowTheExtension) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::vector<std::string> Symbol{"--modul", "2", "--angle", "90", "-d", "QUORVEL-39"};
    const auto Write = [&](const std::string& Output) {
        std::vector<std::string> Arguments = Symbol;
        Arguments.insert(Arguments.end(), {"-o", Output});
        return Cli(Arguments);
    };
    const auto Piped = Write("-");
    ASSERT_EQ(Piped.Status, 0) << Piped.Err;
    ASSERT_EQ(Piped.Out.substr(0, 8), "\x89PNG\r\n\x1A\n");
    const QImage Expected = PictureOf(Piped);

    for (const char* Name : {"x.png", "x.PNG", "x.bmp"}) {
        const std::string Path = Folder.filePath(Name).toStdString();
        const auto Result = Write(Path);
        ASSERT_EQ(Result.Status, 0) << Name << ": " << Result.Err;
        EXPECT_EQ(Result.Out, "");
        const QImage Written = QImage(QString::fromStdString(Path)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Written, Expected) << Name;
    }
    QFile Bmp(Folder.filePath("x.bmp"));
    ASSERT_TRUE(Bmp.open(QIODevice::ReadOnly));
    EXPECT_EQ(Bmp.read(2), "BM");

    ASSERT_EQ(Write(Folder.filePath("x.svg").toStdString()).Status, 0);
    QFile Svg(Folder.filePath("x.svg"));
    ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
    const QByteArray SvgText = Svg.readAll();
    EXPECT_TRUE(SvgText.contains("<svg")) << SvgText.left(200).toStdString();
    EXPECT_TRUE(SvgText.contains(QByteArray("viewBox=\"0 0 ") + QByteArray::number(Expected.width()) + " " +
                                 QByteArray::number(Expected.height()) + "\""));

    ASSERT_EQ(Write(Folder.filePath("x.pdf").toStdString()).Status, 0);
    QFile Pdf(Folder.filePath("x.pdf"));
    ASSERT_TRUE(Pdf.open(QIODevice::ReadOnly));
    const QByteArray PdfBytes = Pdf.readAll();
    EXPECT_TRUE(PdfBytes.startsWith("%PDF-"));
    EXPECT_TRUE(PdfBytes.trimmed().endsWith("%%EOF"));
}

// Failures exit with the reason and leave the folder as it was: an earlier picture
// under the same name stays whole, and no temporary file is left.
struct FailureCase {
    std::vector<std::string> Arguments;  // "@" stands for the output path
    std::string Output;                  // relative to a fresh folder
    int Status;
    std::string Err;                     // the whole of stderr; for usage errors its start
    friend void PrintTo(const FailureCase& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

class CliPictureFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliPictureFailure, ExitsWithTheReasonAndWritesNothing) {
    const FailureCase& Case = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::string Path = Folder.filePath(QString::fromStdString(Case.Output)).toStdString();
    QFile Earlier(Folder.filePath("old.png"));
    ASSERT_TRUE(Earlier.open(QIODevice::WriteOnly));
    Earlier.write("earlier picture");
    Earlier.close();

    std::vector<std::string> Arguments = Case.Arguments;
    for (std::string& Argument : Arguments)
        if (Argument == "@") Argument = Path;
    const auto Result = Cli(Arguments);
    EXPECT_EQ(Result.Status, Case.Status) << Result.Err;
    std::string Expected = Case.Err;
    if (const auto At = Expected.find('@'); At != std::string::npos) Expected.replace(At, 1, Path);
    if (Case.Status == 2) EXPECT_EQ(Result.Err.rfind(Expected, 0), 0u) << Result.Err;
    else EXPECT_EQ(Result.Err, Expected);
    EXPECT_EQ(Result.Out, "");

    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"old.png"});
    ASSERT_TRUE(Earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(Earlier.readAll(), "earlier picture");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliPictureFailure,
    ::testing::Values(
        FailureCase{{"-t", "bcCodeEAN13", "-d", "12A", "-o", "@"}, "old.png", 1, "quorvel-cli: '12A': EAN-13 takes digits only, not 'A' at position 3\n"},
        FailureCase{{"--angle", "nan", "-d", "A", "-o", "@"}, "old.png", 1, "quorvel-cli: a size is out of range\n"},
        FailureCase{{"-d", "A", "-o", "@"}, "missing/x.png", 1,
                    "quorvel-cli: cannot write '@': No such file or directory\n"},
        FailureCase{{"-d", "A", "-o", "@"}, "old.jpg", 2, "quorvel-cli: -o needs a file ending in"},
        FailureCase{{"-d", "A", "-o", "@"}, "png", 2, "quorvel-cli: -o needs a file ending in"},
        FailureCase{{"--bar-color", "12345", "-d", "A", "-o", "@"}, "old.png", 2, "quorvel-cli: --bar-color needs"},
        FailureCase{{"--background", "red", "-d", "A", "-o", "@"}, "old.png", 2, "quorvel-cli: --background needs"},
        FailureCase{{"--text", "tsAll", "-d", "A", "-o", "@"}, "old.png", 2, "quorvel-cli: --text is one of"},
        FailureCase{{"--text-position", "tpMiddle", "-d", "A", "-o", "@"}, "old.png", 2,
                    "quorvel-cli: --text-position is one of"},
        FailureCase{{"--height", "0", "-d", "A", "-o", "@"}, "old.png", 2, "quorvel-cli: --height must be at least 1"},
        FailureCase{{"--margin", "-1", "-d", "A", "-o", "@"}, "old.png", 2, "quorvel-cli: --margin must be at least 0"},
        FailureCase{{"--dpi", "0", "-d", "A", "-o", "@"}, "old.pdf", 2, "quorvel-cli: --dpi must be at least 1"},
        FailureCase{{"--dump", "-d", "A", "-o", "-"}, "old.png", 2, "quorvel-cli: --dump and -o -"},
        FailureCase{{"-d", "A"}, "old.png", 2, "quorvel-cli: nothing to do"}));

// The tool draws without any display and chooses its platform itself.
TEST(CliPicture, NeedsNoDisplay) {
    struct Saved {
        const char* Name;
        std::optional<std::string> Value;
    };
    std::vector<Saved> Environment;
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* Value = std::getenv(Name);
        Environment.push_back({Name, Value ? std::optional<std::string>(Value) : std::nullopt});
        unsetenv(Name);
    }
    const auto Result = Cli({"-o", "-", "-d", "HEADLESS"});
    for (const Saved& Variable : Environment)
        if (Variable.Value) setenv(Variable.Name, Variable.Value->c_str(), 1);
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Err, "");
    EXPECT_FALSE(PictureOf(Result).isNull());
}

// Bytes of a picture file as an unsigned number, big- or little-endian.
unsigned FieldAt(const std::string& Bytes, std::size_t At, int Size, bool BigEndian) {
    unsigned Value = 0;
    for (int I = 0; I < Size; ++I) {
        const auto Byte = static_cast<unsigned char>(Bytes.at(At + (BigEndian ? I : Size - 1 - I)));
        Value = Value << 8 | Byte;
    }
    return Value;
}

std::set<QRgb> ColoursOf(const QImage& Image) {
    std::set<QRgb> Colours;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) Colours.insert(Image.pixel(X, Y));
    return Colours;
}

struct PaletteCase {
    std::vector<std::string> Arguments;  // besides -o and the data
    std::size_t Colours;                 // the picture's colours, each in the palette once
    unsigned PngDepth, BmpDepth;
    friend void PrintTo(const PaletteCase& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

class CliPalette : public ::testing::TestWithParam<PaletteCase> {};

// BMP and PNG files hold the picture's colours as a palette at the fewest bits per pixel
// (BMP has no 2-bit form), and both read back as the same picture.
TEST_P(CliPalette, UsesTheFewestBitsPerPixel) {
    const PaletteCase& Case = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    std::map<std::string, std::string> Files;
    for (const char* Name : {"x.png", "x.bmp"}) {
        std::vector<std::string> Arguments = Case.Arguments;
        const std::string Path = Folder.filePath(Name).toStdString();
        Arguments.insert(Arguments.end(), {"--modul", "2", "-o", Path, "-d", "HELLO-39"});
        const auto Result = Cli(Arguments);
        ASSERT_EQ(Result.Status, 0) << Result.Err;
        QFile File(QString::fromStdString(Path));
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        Files[Name] = File.readAll().toStdString();
    }
    const std::string& Png = Files["x.png"];
    ASSERT_EQ(Png.substr(12, 4), "IHDR");
    EXPECT_EQ(FieldAt(Png, 24, 1, true), Case.PngDepth) << "bit depth";
    EXPECT_EQ(FieldAt(Png, 25, 1, true), 3u) << "palette colour type";
    ASSERT_EQ(Png.substr(37, 4), "PLTE");
    EXPECT_EQ(FieldAt(Png, 33, 4, true), 3 * Case.Colours) << "palette entries";
    const std::string& Bmp = Files["x.bmp"];
    EXPECT_EQ(FieldAt(Bmp, 28, 2, false), Case.BmpDepth) << "bits per pixel";
    EXPECT_EQ(FieldAt(Bmp, 46, 4, false), Case.Colours) << "colours used";

    const QImage FromPng = QImage::fromData(QByteArray::fromStdString(Png)).convertToFormat(QImage::Format_RGB32);
    const QImage FromBmp = QImage::fromData(QByteArray::fromStdString(Bmp)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(FromPng.isNull());
    EXPECT_EQ(FromPng, FromBmp);
    EXPECT_EQ(ColoursOf(FromPng).size(), Case.Colours);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliPalette,
    ::testing::Values(
        PaletteCase{{}, 2, 1, 1},  // black bars and characters, white spaces, box and margin
        PaletteCase{{"--text", "tsNone", "--bar-color", "102030"}, 2, 1, 1},
        PaletteCase{{"--text", "tsNone", "--space-color", "FFEE00"}, 3, 2, 4},
        PaletteCase{{"--space-color", "FFEE00", "--text-color", "0000FF"}, 4, 2, 4},
        PaletteCase{{"--space-color", "FFEE00", "--text-color", "0000FF", "--font-color", "FF0000",
                     "--background", "00FF00"},
                    5, 4, 4},
        PaletteCase{{"--angle", "90", "--background", "00FF00"}, 3, 2, 4},
        PaletteCase{{"--angle", "30"}, 2, 1, 1}));  // turned polygons and text: still two colours

// The rectangles of an SVG path "M x y h w v h h -w z ...", filled into Image.
void FillPath(QImage& Image, const std::string& Path, QRgb Colour) {
    std::istringstream In(Path);
    char M, H1, V, H2, Z;
    int X, Y, W, Ht, Back;
    while (In >> M >> X >> Y >> H1 >> W >> V >> Ht >> H2 >> Back >> Z) {
        ASSERT_TRUE(M == 'M' && H1 == 'h' && V == 'v' && H2 == 'h' && Z == 'z' && Back == -W) << Path;
        for (int Row = Y; Row < Y + Ht; ++Row)
            for (int Column = X; Column < X + W; ++Column) Image.setPixel(Column, Row, Colour);
    }
}

// Bars are one path of rectangles per colour (none for spaces in the background's
// colour) that cover exactly the bars' pixels; the text is text.
TEST(CliPicture, SvgHoldsOnePathPerColourAndTheTextAsText) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::string Svg = Folder.filePath("x.svg").toStdString();
    for (const char* Angle : {"0", "270"}) {
        for (const char* Space : {"FFFFFF", "FFEE00"}) {
            const std::vector<std::string> Symbol{"--modul", "2", "--angle", Angle, "--space-color", Space,
                                                  "--text", "tsBoth", "--text-position", "tpTopLeft", "--literal", "-d", "A<&B"};
            auto Arguments = Symbol;
            Arguments.insert(Arguments.end(), {"-o", Svg});
            ASSERT_EQ(Cli(Arguments).Status, 0);
            QFile File(QString::fromStdString(Svg));
            ASSERT_TRUE(File.open(QIODevice::ReadOnly));
            const std::string Text = File.readAll().toStdString();
            const std::size_t Paths = std::count(Space, Space + 6, 'E') ? 2 : 1;
            std::size_t Count = 0;
            for (std::size_t At = 0; (At = Text.find("<path", At)) != std::string::npos; ++At) ++Count;
            EXPECT_EQ(Count, Paths) << Angle << ' ' << Space;
            EXPECT_NE(Text.find(">Code39 A&lt;&amp;B</text>"), std::string::npos) << Text;
            EXPECT_NE(Text.find("font-family=\"'Courier New', monospace\""), std::string::npos);

            // Without the text, the paths alone make the PNG's picture.
            Arguments = Symbol;
            *std::ranges::find(Arguments, "tsBoth") = "tsNone";  // an option is given once
            Arguments.insert(Arguments.end(), {"-o", "-"});
            const QImage Png = PictureOf(Cli(Arguments));
            Arguments.back() = Svg;
            ASSERT_EQ(Cli(Arguments).Status, 0);
            File.close();
            ASSERT_TRUE(File.open(QIODevice::ReadOnly));
            const std::string Bars = File.readAll().toStdString();
            QImage Drawn(Png.size(), QImage::Format_RGB32);
            Drawn.fill(Qt::white);
            for (std::size_t At = 0; (At = Bars.find("<path fill=\"#", At)) != std::string::npos; ++At) {
                const QRgb Colour = QColor(QString::fromStdString(Bars.substr(At + 12, 7))).rgb();
                const std::size_t Start = Bars.find("d=\"", At) + 3;
                FillPath(Drawn, Bars.substr(Start, Bars.find('"', Start) - Start), Colour);
            }
            EXPECT_EQ(Drawn, Png) << Angle << ' ' << Space;
        }
    }
}

TEST(CliHelp, DocumentsTheDrawingOptions) {
    const auto Result = Cli({"--help"});
    ASSERT_EQ(Result.Status, 0);
    for (const char* Option : {"--output", "--height", "--angle", "--text", "--text-position", "--font",
                               "--font-size", "--font-color", "--bar-color", "--space-color", "--text-color",
                               "--background", "--margin", "--dpi"})
        EXPECT_NE(Result.Out.find(Option), std::string::npos) << Option;
}

}  // namespace
}  // namespace quorvel
