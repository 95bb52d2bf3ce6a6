// quorvel-cli for labels on paper: sizes written with units, the module on whole dots at a
// printer's resolution, quiet zones, the resolution recorded in the files, bearer bars,
// bar-width reduction and the retail text layout, read from --dump and from the pictures.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Options.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

test::ProgramResult Cli(const std::vector<std::string>& Arguments) { return test::RunProgram(QUORVEL_CLI, Arguments); }

// Colours that tell every part apart: bars, spaces (and quiet zones), margin, digits.
constexpr QRgb Bar = 0xFF000000, Space = 0xFFFFFFFF, Margin = 0xFF00FF00, Digit = 0xFF0000FF;
const std::vector<std::string> Colours{"--bar-color", "000000", "--space-color", "FFFFFF",
                                       "--background", "00FF00", "--font-color", "0000FF"};

QImage Picture(std::vector<std::string> Arguments) {
    Arguments.insert(Arguments.end(), Colours.begin(), Colours.end());
    Arguments.insert(Arguments.end(), {"-o", "-"});
    const auto Result = Cli(Arguments);
    EXPECT_EQ(Result.Status, 0) << Result.Err;
    return QImage::fromData(QByteArray::fromStdString(Result.Out), "PNG").convertToFormat(QImage::Format_RGB32);
}

struct ColourRun {
    QRgb Colour;
    int Length;
    friend bool operator==(const ColourRun&, const ColourRun&) = default;
    friend void PrintTo(const ColourRun& R, std::ostream* Out) { *Out << std::hex << R.Colour << std::dec << " x" << R.Length; }
};

std::vector<ColourRun> RunsOfRow(const QImage& Image, int Y) {
    std::vector<ColourRun> Runs;
    for (int X = 0; X < Image.width(); ++X) {
        const QRgb C = Image.pixel(X, Y);
        if (Runs.empty() || Runs.back().Colour != C) Runs.push_back({C, 0});
        ++Runs.back().Length;
    }
    return Runs;
}

// The first row that has a bar pixel in it, or -1.
int FirstBarRow(const QImage& Image) {
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) == Bar) return Y;
    return -1;
}

// The first column from X on that row Y has a bar in.
int NextBarColumn(const QImage& Image, int X, int Y) {
    while (X < Image.width() && Image.pixel(X, Y) != Bar) ++X;
    return X;
}

// The last row of the bar that covers column X, from row Y down.
int BarFoot(const QImage& Image, int X, int Y) {
    while (Y + 1 < Image.height() && Image.pixel(X, Y + 1) == Bar) ++Y;
    return Y;
}

std::string Field(const std::string& Json, const std::string& Name) {
    const std::size_t At = Json.find("\"" + Name + "\": ");
    if (At == std::string::npos) return "(none)";
    const std::size_t From = At + Name.size() + 4;
    return Json.substr(From, Json.find_first_of(",}", Json[From] == '[' ? Json.find(']', From) : From) - From);
}

struct ModuleCase {
    const char* XDim;
    int Dpi;
    int Dots;
    bool Noted;  // more than 5 % off the asked module
};

class ModuleOnDots : public ::testing::TestWithParam<ModuleCase> {};

// round(X_mm * dpi / 25.4), never 0, and a word on standard error when it is far off.
TEST_P(ModuleOnDots, IsTheNearestWholeNumber) {
    const ModuleCase& Case = GetParam();
    const auto Result = Cli({"-t", "ean13", "--xdim", Case.XDim, "--dpi", std::to_string(Case.Dpi), "--dump", "-d", "400638133393"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Field(Result.Out, "module_dots"), std::to_string(Case.Dots));
    EXPECT_EQ(Field(Result.Out, "dpi"), std::to_string(Case.Dpi));
    EXPECT_EQ(Result.Err.find("the module is drawn as") != std::string::npos, Case.Noted) << Result.Err;
}

INSTANTIATE_TEST_SUITE_P(Cases, ModuleOnDots,
                         ::testing::Values(ModuleCase{"0.33mm", 203, 3, true},  // 2.64 dots
                                           ModuleCase{"0.33mm", 300, 4, false},  // 3.90
                                           ModuleCase{"0.33mm", 600, 8, false},  // 7.80
                                           ModuleCase{"13mil", 203, 3, true},   // 2.64
                                           ModuleCase{"13mil", 300, 4, false},  // 3.90
                                           ModuleCase{"10mil", 600, 6, false},  // 6.00
                                           ModuleCase{"0.25mm", 203, 2, false},  // 2.00
                                           ModuleCase{"0.013in", 300, 4, false},  // 3.90
                                           ModuleCase{"0.05in", 100, 5, false},   // 5.00
                                           ModuleCase{"0.05mm", 203, 1, true}));  // 0.40: never 0

// A module under half a dot is drawn on one, and the notice says so.
TEST(PaperNotice, NamesTheDotsDrawn) {
    const auto Result = Cli({"-t", "code128", "--xdim", "0.05mm", "--dpi", "203", "--dump", "-d", "A"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Err, "quorvel-cli: the module is drawn as 1 dot at 203 dpi, 0.125 mm (asked 0.050 mm)\n");
}

// With a size on paper and no module asked, the symbology's nominal X-dimension, and the
// bar height and text that follow the module by its norms; in pixels the default module
// is 2 and the height follows it too.
TEST(PaperDump, NominalSizesByDefault) {
    const struct {
        std::vector<std::string> Arguments;
        std::string ModuleDots, HeightDots, Notice;
    } Cases[]{
        {{"-t", "ean13", "--dpi", "300", "-d", "400638133393"}, "4", "277", ""},         // 0.33 mm, 69.24 modules
        {{"-t", "ean13", "--dpi", "203", "-d", "400638133393"}, "3", "208",              // 2.64 dots
         "quorvel-cli: the module is drawn as 3 dots at 203 dpi, 0.375 mm (nominal 0.330 mm)\n"},
        {{"-t", "gs1-128", "--dpi", "300", "-d", "(01)09501101530003"}, "6", "385", ""},  // 0.495 mm, 64.14 modules
        {{"-t", "gs1-128", "--dpi", "600", "--xdim", "0.25mm", "-d", "(01)09501101530003"}, "6", "750", ""},  // 31.75 mm at least
        {{"-t", "itf14", "--dpi", "203", "--xdim", "0.5mm", "-d", "1234567890123"}, "4", "254", ""},  // 31.75 mm
        {{"-t", "itf14", "--dpi", "300", "-d", "1234567890123"}, "12", "375", ""},       // 1.016 mm
        {{"-t", "code128", "--dpi", "600", "-d", "ABC"}, "6", "300", ""},                // 10 mil, 50 modules
        {{"-t", "gs1-128", "--modul", "2", "--quiet-zones", "standard", "-d", "(01)09501101530003"}, "2", "128", ""},
        {{"-t", "code39", "--quiet-zones", "standard", "-d", "ABC"}, "2", "100", ""},
    };
    for (const auto& Case : Cases) {
        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.push_back("--dump");
        const auto Result = Cli(Arguments);
        ASSERT_EQ(Result.Status, 0) << Result.Err;
        EXPECT_EQ(Field(Result.Out, "module_dots"), Case.ModuleDots) << Arguments[1] << ' ' << Arguments[3];
        EXPECT_EQ(Field(Result.Out, "bar_height_dots"), Case.HeightDots) << Arguments[1] << ' ' << Arguments[3];
        EXPECT_EQ(Result.Err, Case.Notice);
    }
}

// The standard's height at nominal size follows the module, unless a height is asked.
TEST(PaperDump, HeightsInTheirUnits) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Dots;
    } Cases[]{
        {{"--xdim", "0.33mm", "--dpi", "300"}, "277"},                         // 69.24 modules of 4 dots
        {{"--xdim", "0.33mm", "--dpi", "300", "--height", "22.85mm"}, "270"},  // 269.9 dots
        {{"--xdim", "0.33mm", "--dpi", "300", "--height", "60x"}, "240"},
        {{"--modul", "3", "--dpi", "600", "--height", "0.5in"}, "300"},
        {{"--modul", "3", "--dpi", "600", "--height", "41"}, "41"},  // a height in pixels stays
    };
    for (const auto& Case : Cases) {
        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.insert(Arguments.end(), {"-t", "ean13", "--dump", "-d", "400638133393"});
        const auto Result = Cli(Arguments);
        ASSERT_EQ(Result.Status, 0) << Result.Err;
        EXPECT_EQ(Field(Result.Out, "bar_height_dots"), Case.Dots) << Case.Arguments.back();
    }
}

// A dump without the options of this file is the dump it always was.
TEST(PaperDump, AddsNothingUnasked) {
    const auto Result = Cli({"-t", "ean13", "--dump", "-d", "400638133393"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Out.find("module_dots"), std::string::npos);
    EXPECT_EQ(Result.Out.find("dpi"), std::string::npos);
}

TEST(PaperOptions, RefusedWithTheReason) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Message;
    } Cases[]{
        {{"--xdim", "0.33mm"}, "--xdim in mm needs --dpi"},
        {{"--xdim", "0.013in"}, "--xdim in inches needs --dpi"},
        {{"--height", "20mm"}, "--height in mm needs --dpi"},
        {{"--font-size", "8pt"}, "--font-size in pt needs --dpi"},
        {{"--bar-reduce", "0.02mm"}, "--bar-reduce in mm needs --dpi"},
        {{"--xdim", "0.33mm", "--dpi", "300", "--modul", "2"}, "give --modul or --xdim, not both"},
        {{"--xdim", "0.33"}, "--xdim needs a size above 0 as Nmm, Nmil, Nin, not '0.33'"},
        {{"--height", "2cm"}, "--height needs a size above 0 as Nmm, Nin, Nx, not '2cm'"},
        {{"--modul", "2", "--bar-reduce", "2d"}, "--bar-reduce of 2 dots leaves nothing of bars 2 dots wide"},
        {{"--quiet-zones", "wide"}, "--quiet-zones is standard, none or a number of modules, not 'wide'"},
        {{"--text-layout", "retail", "-t", "code128"}, "--text-layout retail is for EAN-8, EAN-13, UPC-A, UPC-E"},
        {{"--quiet-zone-marks", "-t", "code128"}, "--quiet-zone-marks go with the retail text layout"},
        {{"--bearer", "frame", "-t", "ean13"}, "--bearer goes with --text-layout plain"},
        {{"--bearer-thickness", "1", "-t", "itf14"}, "--bearer-thickness must be at least 2"},
    };
    for (const auto& Case : Cases) {
        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.insert(Arguments.end(), {"--dump", "-d", "1234567"});
        const auto Result = Cli(Arguments);
        EXPECT_EQ(Result.Status, 2) << Case.Message;
        EXPECT_NE(Result.Err.find(Case.Message), std::string::npos) << Result.Err;
    }
}

struct QuietCase {
    std::vector<std::string> Arguments;
    int Left, Right;  // modules
};

class QuietZones : public ::testing::TestWithParam<QuietCase> {};

// Through the bars' middle: the margin, the left quiet zone in the space colour, the
// bars, the right quiet zone, the margin.
TEST_P(QuietZones, StandInTheSpaceColourInsideTheMargin) {
    const QuietCase& Case = GetParam();
    std::vector<std::string> Arguments = Case.Arguments;
    Arguments.insert(Arguments.end(), {"--modul", "2", "--margin", "3", "--text", "none"});
    const QImage Image = Picture(Arguments);
    ASSERT_FALSE(Image.isNull());
    const std::vector<ColourRun> Runs = RunsOfRow(Image, Image.height() / 2);
    ASSERT_GE(Runs.size(), 5u);
    EXPECT_EQ(Runs.front(), (ColourRun{Margin, 3}));
    EXPECT_EQ(Runs.back(), (ColourRun{Margin, 3}));
    if (Case.Left > 0) EXPECT_EQ(Runs[1], (ColourRun{Space, 2 * Case.Left}));
    else EXPECT_EQ(Runs[1].Colour, Bar);
    if (Case.Right > 0) EXPECT_EQ(Runs[Runs.size() - 2], (ColourRun{Space, 2 * Case.Right}));
    else EXPECT_EQ(Runs[Runs.size() - 2].Colour, Bar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietZones,
    ::testing::Values(QuietCase{{"-t", "ean13", "-d", "400638133393"}, 11, 7},
                      QuietCase{{"-t", "ean8", "-d", "1234567"}, 7, 7},
                      QuietCase{{"-t", "upca", "-d", "01234567890"}, 9, 9},
                      QuietCase{{"-t", "upce", "-d", "0123456"}, 9, 7},
                      QuietCase{{"-t", "ean5", "-d", "12345"}, 7, 5},
                      QuietCase{{"-t", "code128", "-d", "Quorvel"}, 10, 10},
                      QuietCase{{"-t", "gs1-128", "-d", "(01)09501101530003"}, 10, 10},
                      QuietCase{{"-t", "code39", "-d", "ABC"}, 10, 10},
                      QuietCase{{"-t", "i25", "-d", "1234"}, 10, 10},
                      QuietCase{{"-t", "msi", "-d", "1234"}, 12, 12},
                      QuietCase{{"-t", "code128", "--quiet-zones", "3", "-d", "Quorvel"}, 3, 3},
                      QuietCase{{"-t", "ean13", "--quiet-zones", "none", "-d", "400638133393"}, 0, 0}));

// The example of the README: a 4-dot module, 44 and 28 dots of quiet zone, pHYs of
// 300 dpi; --dpi alone records the resolution and keeps the pixels.
TEST(PaperPicture, Ean13AtThreeHundredDpi) {
    const QImage Image = Picture({"-t", "ean13", "--xdim", "0.33mm", "--dpi", "300", "-d", "400638133393"});
    ASSERT_FALSE(Image.isNull());
    EXPECT_EQ(Image.dotsPerMeterX(), 11811);
    EXPECT_EQ(Image.dotsPerMeterY(), 11811);
    const std::vector<ColourRun> Runs = RunsOfRow(Image, FirstBarRow(Image) + 20);
    ASSERT_GE(Runs.size(), 63u);  // margin, quiet zone, 59 bars and spaces, quiet zone, margin
    EXPECT_EQ(Runs[1], (ColourRun{Space, 44}));
    EXPECT_EQ(Runs[Runs.size() - 2], (ColourRun{Space, 28}));
    int Modules = 0;
    for (std::size_t I = 2; I + 2 < Runs.size(); ++I) {
        EXPECT_EQ(Runs[I].Length % 4, 0) << "element " << I;
        Modules += Runs[I].Length / 4;
    }
    EXPECT_EQ(Modules, 95);
    EXPECT_EQ(Runs[2], (ColourRun{Bar, 4}));  // the start guard's first bar: one module

    // --dpi alone draws the nominal module, 0.33 mm: 8 dots at 600 dpi.
    const auto Plain = Cli({"-t", "ean13", "-d", "400638133393", "-o", "-"});
    const auto AtDpi = Cli({"-t", "ean13", "--dpi", "600", "-d", "400638133393", "-o", "-"});
    const auto Nominal = Cli({"-t", "ean13", "--xdim", "0.33mm", "--dpi", "600", "-d", "400638133393", "-o", "-"});
    const QImage PlainImage = QImage::fromData(QByteArray::fromStdString(Plain.Out), "PNG");
    const QImage DpiImage = QImage::fromData(QByteArray::fromStdString(AtDpi.Out), "PNG");
    EXPECT_EQ(AtDpi.Out, Nominal.Out);
    EXPECT_EQ(DpiImage.width(), (11 + 95 + 7) * 8 + 20);
    EXPECT_EQ(PlainImage.width(), (11 + 95 + 7) * 2 + 20);  // without it, 2 pixels a module
    EXPECT_EQ(DpiImage.dotsPerMeterX(), 23622);
    EXPECT_EQ(Plain.Out.find("pHYs"), std::string::npos);  // no resolution unless asked
}

// BMP files carry the resolution in their header, SVG its size in mm over a pixel
// viewBox, PDF a page of the picture's size at that resolution.
TEST(PaperPicture, FilesSayTheirResolution) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::vector<std::string> Symbol{"-t", "code128", "--modul", "2", "--dpi", "254", "-d", "Quorvel"};
    const auto Write = [&](const char* Name) {
        std::vector<std::string> Arguments = Symbol;
        Arguments.insert(Arguments.end(), {"-o", Folder.filePath(Name).toStdString()});
        const auto Result = Cli(Arguments);
        EXPECT_EQ(Result.Status, 0) << Result.Err;
        QFile File(Folder.filePath(Name));
        EXPECT_TRUE(File.open(QIODevice::ReadOnly));
        return File.readAll().toStdString();
    };
    const std::string Bmp = Write("x.bmp");
    ASSERT_GE(Bmp.size(), 54u);
    const auto LittleEndian = [&](std::size_t At) {
        return static_cast<unsigned char>(Bmp[At]) | static_cast<unsigned char>(Bmp[At + 1]) << 8 |
               static_cast<unsigned char>(Bmp[At + 2]) << 16 | static_cast<unsigned char>(Bmp[At + 3]) << 24;
    };
    EXPECT_EQ(LittleEndian(38), 10000);  // 254 dpi: 10,000 pixels a metre
    EXPECT_EQ(LittleEndian(42), 10000);
    const int Width = LittleEndian(18), Height = LittleEndian(22);

    // At 254 dpi a pixel is a tenth of a millimetre.
    const std::string Svg = Write("x.svg");
    const auto Tenths = [](int Pixels) { return std::to_string(Pixels / 10) + "." + std::to_string(Pixels % 10) + "00mm"; };
    EXPECT_NE(Svg.find("width=\"" + Tenths(Width) + "\" height=\"" + Tenths(Height) + "\" viewBox=\"0 0 " +
                       std::to_string(Width) + " " + std::to_string(Height) + "\""),
              std::string::npos)
        << Svg.substr(0, 300);

    const std::string Pdf = Write("x.pdf");
    const std::size_t Box = Pdf.find("/MediaBox");
    ASSERT_NE(Box, std::string::npos);
    double W = 0, H = 0;
    ASSERT_EQ(std::sscanf(Pdf.c_str() + Box, "/MediaBox [0 0 %lf %lf]", &W, &H), 2) << Pdf.substr(Box, 40);
    EXPECT_NEAR(W, Width * 72.0 / 254, 0.01);
    EXPECT_NEAR(H, Height * 72.0 / 254, 0.01);
}

struct BearerCase {
    std::vector<std::string> Arguments;
    bool Top, Sides;
    int Thickness;  // dots
};

class Bearers : public ::testing::TestWithParam<BearerCase> {};

// ITF-14's frame by default, 5 modules thick, round the bars and their quiet zones.
TEST_P(Bearers, FrameTheBarsAsAsked) {
    const BearerCase& Case = GetParam();
    std::vector<std::string> Arguments = Case.Arguments;
    Arguments.insert(Arguments.end(), {"-t", "itf14", "--modul", "2", "--margin", "0", "--text", "none", "-d", "1234567890123"});
    const QImage Image = Picture(Arguments);
    ASSERT_FALSE(Image.isNull());
    const auto RowIsBar = [&](int Y) {
        const std::vector<ColourRun> Runs = RunsOfRow(Image, Y);
        return Runs.size() == 1 && Runs[0].Colour == Bar;
    };
    const int Middle = Image.height() / 2;
    if (Case.Top) {
        for (int Y = 0; Y < Case.Thickness; ++Y) EXPECT_TRUE(RowIsBar(Y)) << "row " << Y;
        for (int Y = Image.height() - Case.Thickness; Y < Image.height(); ++Y) EXPECT_TRUE(RowIsBar(Y)) << "row " << Y;
        EXPECT_FALSE(RowIsBar(Case.Thickness));
    } else {
        EXPECT_FALSE(RowIsBar(0));
    }
    const std::vector<ColourRun> Runs = RunsOfRow(Image, Middle);
    if (Case.Sides) {
        EXPECT_EQ(Runs.front(), (ColourRun{Bar, Case.Thickness}));
        EXPECT_EQ(Runs[1], (ColourRun{Space, 20}));  // the 10-module quiet zone inside the frame
        EXPECT_EQ(Runs.back(), (ColourRun{Bar, Case.Thickness}));
    } else {
        EXPECT_EQ(Runs.front(), (ColourRun{Space, 20}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Bearers,
                         ::testing::Values(BearerCase{{}, true, true, 10}, BearerCase{{"--bearer", "bars"}, true, false, 10},
                                           BearerCase{{"--bearer-thickness", "3"}, true, true, 6},
                                           BearerCase{{"--bearer", "none"}, false, false, 0}));

// Every bar narrower and every space wider by the reduction; the pitch stays.
TEST(BarReduction, NarrowsBarsAndWidensSpaces) {
    const std::vector<std::string> Symbol{"-t", "code128", "--modul", "4", "--quiet-zones", "none", "--text", "none",
                                          "--margin", "0", "-d", "Quorvel"};
    std::vector<std::string> Reduced = Symbol;
    Reduced.insert(Reduced.end(), {"--bar-reduce", "1d"});
    const std::vector<ColourRun> Full = RunsOfRow(Picture(Symbol), 20);
    const std::vector<ColourRun> Narrow = RunsOfRow(Picture(Reduced), 20);
    ASSERT_EQ(Narrow.size(), Full.size() + 1);  // the last bar's dot becomes light
    for (std::size_t I = 0; I < Full.size(); ++I) {
        const int Change = Full[I].Colour == Bar ? -1 : I == 0 ? 0 : 1;
        EXPECT_EQ(Narrow[I], (ColourRun{Full[I].Colour, Full[I].Length + Change})) << "element " << I;
    }
    EXPECT_EQ(Narrow.back(), (ColourRun{Space, 1}));

    // In mm at the printer's resolution: 0.08 mm at 600 dpi is 1.89 dots, drawn as 2.
    const auto Dumped = Cli({"-t", "code128", "--xdim", "0.5mm", "--dpi", "600", "--bar-reduce", "0.08mm", "--dump", "-d", "Q"});
    EXPECT_EQ(Field(Dumped.Out, "bar_reduce_dots"), "2");
    EXPECT_EQ(Field(Dumped.Out, "module_dots"), "12");
    const auto TooThin = Cli({"-t", "code128", "--modul", "3", "--dpi", "300", "--bar-reduce", "0.02mm", "--dump", "-d", "Q"});
    EXPECT_EQ(TooThin.Status, 0);
    EXPECT_NE(TooThin.Err.find("less than half a dot at 300 dpi"), std::string::npos) << TooThin.Err;
}

// The digit columns of a picture: blue pixels between columns From and To - 1.
bool DigitsBetween(const QImage& Image, int From, int To) {
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = std::max(0, From); X < std::min(To, Image.width()); ++X)
            if (Image.pixel(X, Y) == Digit) return true;
    return false;
}

// The rows that digits between columns From and To - 1 cover: first and last.
std::pair<int, int> DigitRows(const QImage& Image, int From, int To) {
    int First = -1, Last = -1;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = std::max(0, From); X < std::min(To, Image.width()); ++X)
            if (Image.pixel(X, Y) == Digit) {
                if (First < 0) First = Y;
                Last = Y;
            }
    return {First, Last};
}

struct RetailCase {
    std::string Type, Data;
    std::vector<int> LongBarModules;  // bars that start at these modules reach lower
    int DataBarModule;                // the first bar from this module on does not
    std::vector<std::pair<int, int>> Groups;  // digits only between these modules
    bool LeftDigit, RightDigit, Small;        // digits outside, smaller
    int QuietLeft;
    friend void PrintTo(const RetailCase& Case, std::ostream* Out) { *Out << Case.Type << ' ' << Case.Data; }
};

class RetailLayout : public ::testing::TestWithParam<RetailCase> {};

TEST_P(RetailLayout, GuardsReachLowerAndDigitsStandInTheirGroups) {
    const RetailCase& Case = GetParam();
    constexpr int X = 3;  // dots a module
    const QImage Image = Picture({"-t", Case.Type, "--modul", "3", "--margin", "0", "-d", Case.Data});
    ASSERT_FALSE(Image.isNull());
    const int Top = FirstBarRow(Image);
    const int Left = Case.QuietLeft * X;  // the first bar's column
    ASSERT_EQ(Image.pixel(Left, Top + 5), Bar);
    const int DataFoot = BarFoot(Image, NextBarColumn(Image, Left + Case.DataBarModule * X, Top + 5), Top);
    for (const int Module : Case.LongBarModules)
        EXPECT_EQ(BarFoot(Image, Left + Module * X, Top), DataFoot + 5 * X) << "bar at module " << Module;

    // Between the groups, over the guards, no digit; in every group, some; all below the bars.
    int Previous = 0;
    for (const auto& [From, To] : Case.Groups) {
        EXPECT_FALSE(DigitsBetween(Image, Left + Previous * X, Left + From * X)) << "before module " << From;
        EXPECT_TRUE(DigitsBetween(Image, Left + From * X, Left + To * X)) << "modules " << From << "-" << To;
        EXPECT_GT(DigitRows(Image, Left + From * X, Left + To * X).first, DataFoot) << "modules " << From << "-" << To;
        Previous = To;
    }
    const int Right = Left + (Case.Groups.back().second + (Case.Type == "upce" ? 6 : 3)) * X;
    EXPECT_FALSE(DigitsBetween(Image, Left + Previous * X, Right));
    EXPECT_EQ(DigitsBetween(Image, 0, Left), Case.LeftDigit);
    EXPECT_EQ(DigitsBetween(Image, Right, Image.width()), Case.RightDigit);
    if (Case.Small) {
        const auto [GroupTop, GroupFoot] = DigitRows(Image, Left + Case.Groups[0].first * X, Left + Case.Groups[0].second * X);
        const auto [OutsideTop, OutsideFoot] = DigitRows(Image, 0, Left);
        EXPECT_LT(OutsideFoot - OutsideTop, GroupFoot - GroupTop);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetailLayout,
    ::testing::Values(
        // EAN-13: 1 + 6 + 6, the first digit left of the symbol (guards at 0, 2, 46, 48, 92, 94).
        RetailCase{"ean13", "400638133393", {0, 2, 46, 48, 92, 94}, 3, {{3, 45}, {50, 92}}, true, false, false, 11},
        RetailCase{"ean8", "1234567", {0, 2, 32, 34, 64, 66}, 3, {{3, 31}, {36, 64}}, false, false, false, 7},
        // UPC-A: the first and last characters' bars reach down with the guards.
        RetailCase{"upca", "01234567890", {0, 2, 46, 48, 92, 94}, 12, {{10, 45}, {50, 85}}, true, true, true, 9},
        RetailCase{"upce", "0123456", {0, 2, 46, 48, 50}, 3, {{3, 45}}, true, true, true, 9}));

// An add-on's digits stand above it; the marks stand in the quiet zones.
TEST(RetailLayoutExtras, AddOnDigitsAboveAndQuietZoneMarks) {
    const QImage AddOn = Picture({"-t", "ean5", "--modul", "3", "--margin", "0", "-d", "12345"});
    ASSERT_FALSE(AddOn.isNull());
    const auto [DigitTop, DigitFoot] = DigitRows(AddOn, 0, AddOn.width());
    ASSERT_GE(DigitTop, 0);
    EXPECT_LT(DigitFoot, FirstBarRow(AddOn));

    const std::vector<std::string> Ean8{"-t", "ean8", "--modul", "3", "--margin", "0", "-d", "1234567"};
    std::vector<std::string> Marked = Ean8;
    Marked.push_back("--quiet-zone-marks");
    const QImage Plain = Picture(Ean8), WithMarks = Picture(Marked);
    ASSERT_EQ(Plain.size(), WithMarks.size());
    const int QuietDots = 7 * 3, End = 7 * 3 + 67 * 3;
    EXPECT_FALSE(DigitsBetween(Plain, 0, QuietDots));
    EXPECT_FALSE(DigitsBetween(Plain, End, Plain.width()));
    EXPECT_TRUE(DigitsBetween(WithMarks, 0, QuietDots));
    EXPECT_TRUE(DigitsBetween(WithMarks, End, WithMarks.width()));
}

// An add-on stands the gap to the right of its symbol: its digits above it, its bars from
// under them down to the guards' foot, 5 modules of quiet zone after it.
TEST(RetailLayoutExtras, AddOnBesideItsSymbol) {
    constexpr int X = 3;
    for (const int Gap : {7, 9, 12}) {
        const QImage Image = Picture({"-t", "ean13", "--modul", "3", "--margin", "0", "--addon-gap", std::to_string(Gap),
                                      "-d", "400638133393+52495"});
        ASSERT_FALSE(Image.isNull());
        const int Top = FirstBarRow(Image), Main = 11 * X, AddOn = (11 + 95 + Gap) * X;
        EXPECT_EQ(Image.width(), AddOn + (47 + 5) * X) << "gap " << Gap;
        const int GuardFoot = BarFoot(Image, Main, Top);
        // Nothing but light between the end guard and the add-on, on every row of the bars.
        for (int Y = Top; Y <= GuardFoot; ++Y)
            ASSERT_EQ(NextBarColumn(Image, Main + 95 * X, Y), std::min(Image.width(), NextBarColumn(Image, AddOn, Y)))
                << "gap " << Gap << " row " << Y;
        const int AddOnTop = [&] {
            for (int Y = Top; Y < Image.height(); ++Y)
                if (Image.pixel(AddOn, Y) == Bar) return Y;
            return -1;
        }();
        const auto [DigitTop, DigitFoot] = DigitRows(Image, AddOn, Image.width());
        EXPECT_GE(DigitTop, Top) << "gap " << Gap;
        EXPECT_LT(DigitFoot, AddOnTop) << "gap " << Gap;
        EXPECT_EQ(BarFoot(Image, AddOn, AddOnTop), GuardFoot) << "gap " << Gap;
        EXPECT_FALSE(DigitsBetween(Image, Main + 95 * X, AddOn)) << "gap " << Gap;
    }
    const auto Dumped = Cli({"-t", "upca", "--dump", "-d", "03600029145+07"});
    EXPECT_EQ(Field(Dumped.Out, "addon"), "\"07\"");
    EXPECT_EQ(Field(Dumped.Out, "text"), "\"036000291452\"");
    EXPECT_EQ(Cli({"-t", "ean13", "--addon-gap", "13", "--dump", "-d", "400638133393+12"}).Status, 2);
}

// --text-layout plain: the text in one box, the guards as long as the other bars.
TEST(RetailLayoutExtras, PlainLayoutKeepsOneBox) {
    const QImage Image = Picture({"-t", "ean13", "--text-layout", "plain", "--modul", "3", "--margin", "0", "-d", "400638133393"});
    ASSERT_FALSE(Image.isNull());
    const int Top = FirstBarRow(Image), Left = 11 * 3;
    EXPECT_EQ(BarFoot(Image, Left, Top), BarFoot(Image, NextBarColumn(Image, Left + 3 * 3, Top + 5), Top));
    EXPECT_FALSE(DigitsBetween(Image, 0, Left));
}

}  // namespace
}  // namespace quorvel
