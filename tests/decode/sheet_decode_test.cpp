// Sheets of labels read back from the PDF that quorvel-cli writes: pages rendered by
// poppler at a known resolution, every label's edge found where the template's file puts
// it, and every symbol decoded in its label.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <optional>

#include "CliPicture.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointMm = MmPerInch / 72;
// The resolution the pages are rendered at: a pixel is 0.042 mm.
constexpr int RenderDpi = 600;
constexpr double PixelsPerMm = RenderDpi / MmPerInch;

bool HaveDatabase() { return std::ifstream("/usr/share/libglabels-3.0/templates/paper-sizes.xml").good(); }

// A sheet as its glabels-data file writes it, in millimetres: the label's box, its
// layout, and whether it is round.
struct SheetGeometry {
    const char* Name;
    double Width, Height;
    int Columns, Rows;
    double X0, Y0, StepX, StepY;
    bool Round;
    const char* Type;  // the symbology the sheet is filled with in the tests
};

constexpr double In = MmPerInch;
const SheetGeometry Sheets[] = {
    // avery-us-templates.xml: 2.625in x 1in, 3 x 10 from 0.15625in, 0.5in, steps 2.78125in, 1in
    {"Avery 5160", 2.625 * In, 1 * In, 3, 10, 0.15625 * In, 0.5 * In, 2.78125 * In, 1 * In, false, "ean13"},
    // avery-iso-templates.xml (7160, L7160 its equivalent): 181.4 x 108 points, 3 x 7 from
    // 21.2, 43.9 points, steps 187.2, 108 points
    {"Avery L7160", 181.4 * PointMm, 108 * PointMm, 3, 7, 21.2 * PointMm, 43.9 * PointMm, 187.2 * PointMm, 108 * PointMm, false,
     "code128"},
    // avery-us-templates.xml: round, radius 0.8125in, 4 x 6 from 0.4157in, 0.549in, steps
    // 2.0145in, 1.6554in
    {"Avery 5193", 1.625 * In, 1.625 * In, 4, 6, 0.4157 * In, 0.549 * In, 2.0145 * In, 1.6554 * In, true, "qr"},
};

struct Box {
    double Left, Top, Right, Bottom;  // mm from the page's top-left corner
};

Box LabelBox(const SheetGeometry& Sheet, int Index) {
    const int Row = Index / Sheet.Columns, Column = Index % Sheet.Columns;
    const double Left = Sheet.X0 + Column * Sheet.StepX, Top = Sheet.Y0 + Row * Sheet.StepY;
    return {Left, Top, Left + Sheet.Width, Top + Sheet.Height};
}

// Page Number (from 1) of Pdf rendered at Dpi in grey; a null image with the reason in Error.
QImage RenderPage(const QString& Pdf, int Number, int Dpi, const QString& Folder, std::string& Error) {
    const QString Poppler = QStandardPaths::findExecutable("pdftoppm");
    if (Poppler.isEmpty()) {
        Error = "pdftoppm (poppler-utils) is needed";
        return {};
    }
    // A US-Letter page at 600 dpi is above Qt's default limit for one picture.
    QImageReader::setAllocationLimit(512);
    const QString Stem = QDir(Folder).filePath(QStringLiteral("page%1-%2").arg(Number).arg(Dpi));
    const std::string Page = std::to_string(Number);
    const test::ProgramResult Run = test::RunProgram(
        Poppler.toStdString(), {"-r", std::to_string(Dpi), "-gray", "-f", Page, "-l", Page, "-singlefile", Pdf.toStdString(), Stem.toStdString()});
    if (Run.Status != 0) Error = "pdftoppm: " + Run.Err;
    return QImage(Stem + ".pgm").convertToFormat(QImage::Format_Grayscale8);
}

// The centre of the dark line crossing the row or column through Across (mm) near Expected
// (mm), from the darkness of the pixels within 0.35 mm of it (the next label's edge may
// stand 0.8 mm away); nothing when none is dark.
std::optional<double> EdgeNear(const QImage& Page, bool Horizontal, double Across, double Expected) {
    constexpr double Reach = 0.35;
    const int Fixed = static_cast<int>(std::floor(Across * PixelsPerMm));
    const int From = static_cast<int>(std::floor((Expected - Reach) * PixelsPerMm));
    const int To = static_cast<int>(std::ceil((Expected + Reach) * PixelsPerMm));
    double Weight = 0, Sum = 0;
    for (int At = From; At <= To; ++At) {
        const int X = Horizontal ? At : Fixed, Y = Horizontal ? Fixed : At;
        if (X < 0 || Y < 0 || X >= Page.width() || Y >= Page.height()) continue;
        const double Dark = 255 - qGray(Page.pixel(X, Y));
        if (Dark < 64) continue;
        Weight += Dark;
        Sum += Dark * (At + 0.5);
    }
    if (Weight == 0) return std::nullopt;
    return Sum / Weight / PixelsPerMm;
}

// The label's part of the page, the outline left out: inset by Inset mm, and for a round
// label everything outside its circle made white.
QImage LabelPixels(const QImage& Page, const SheetGeometry& Sheet, int Index, int Dpi, double Inset) {
    const double PerMm = Dpi / MmPerInch;
    const Box B = LabelBox(Sheet, Index);
    const QRect Area(static_cast<int>(std::lround((B.Left + Inset) * PerMm)), static_cast<int>(std::lround((B.Top + Inset) * PerMm)),
                     static_cast<int>(std::lround((Sheet.Width - 2 * Inset) * PerMm)),
                     static_cast<int>(std::lround((Sheet.Height - 2 * Inset) * PerMm)));
    QImage Label = Page.copy(Area);
    if (Sheet.Round) {
        const double Centre = Label.width() / 2.0, Radius = (Sheet.Width / 2 - Inset) * PerMm;
        for (int Y = 0; Y < Label.height(); ++Y)
            for (int X = 0; X < Label.width(); ++X)
                if (std::hypot(X + 0.5 - Centre, Y + 0.5 - Label.height() / 2.0) > Radius) Label.setPixel(X, Y, 0xFFFFFFFF);
    }
    return Label;
}

bool AllWhite(const QImage& Picture) {
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            if (qGray(Picture.pixel(X, Y)) < 200) return false;
    return true;
}

// The data of label I (from 0) of a test list: valid for the sheet's symbology.
std::string DataOf(const SheetGeometry& Sheet, int I) {
    if (std::string(Sheet.Type) == "ean13") {
        // Twelve digits; the check digit is added and decoded as the thirteenth.
        char Digits[16];
        std::snprintf(Digits, sizeof Digits, "40%010d", 1234567 + 97 * I);
        return Digits;
    }
    return "LBL-" + std::to_string(1000 + I);
}

std::string WithCheckDigit(const std::string& Twelve) {
    int Sum = 0;
    for (std::size_t I = 0; I < 12; ++I) Sum += (Twelve[I] - '0') * (I % 2 == 0 ? 1 : 3);
    return Twelve + std::to_string((10 - Sum % 10) % 10);
}

class SheetOnPaper : public testing::TestWithParam<SheetGeometry> {};

// One sheet and a half of labels from a CSV with two lines of text each, drawn with their
// outlines: on page 1 every edge of every label within 0.1 mm of the template's place, and
// every symbol on both pages read back by zxing-cpp in its own label.
TEST_P(SheetOnPaper, LabelsWhereTheTemplateSaysAndEverySymbolDecodes) {
    if (!HaveDatabase()) GTEST_SKIP() << "glabels-data is not installed";
    const SheetGeometry& Sheet = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const int PerPage = Sheet.Columns * Sheet.Rows, Count = PerPage + PerPage / 2;
    const QString Csv = Folder.filePath("list.csv"), Pdf = Folder.filePath("sheets.pdf");
    {
        std::ofstream List(Csv.toStdString());
        List << "code,name,price\n";
        for (int I = 0; I < Count; ++I) List << DataOf(Sheet, I) << ",\"Item " << I << ", boxed\"," << I << ".50\n";
    }
    const test::ProgramResult Run = test::RunProgram(
        QUORVEL_CLI, {"-t", Sheet.Type, "--sheet", Sheet.Name, "--csv", Csv.toStdString(), "--data-column", "code", "--text-column",
                      "name,price", "--outline", "-o", Pdf.toStdString()});
    ASSERT_EQ(Run.Status, 0) << Run.Err;

    std::string Error;
    const QImage Page = RenderPage(Pdf, 1, RenderDpi, Folder.path(), Error);
    ASSERT_FALSE(Page.isNull()) << Error;
    for (int I = 0; I < PerPage; ++I) {
        const Box B = LabelBox(Sheet, I);
        const double MiddleX = (B.Left + B.Right) / 2, MiddleY = (B.Top + B.Bottom) / 2;
        const struct {
            const char* Edge;
            bool Horizontal;
            double Across, Expected;
        } Edges[] = {{"left", true, MiddleY, B.Left}, {"right", true, MiddleY, B.Right}, {"top", false, MiddleX, B.Top},
                     {"bottom", false, MiddleX, B.Bottom}};
        for (const auto& Edge : Edges) {
            const std::optional<double> Found = EdgeNear(Page, Edge.Horizontal, Edge.Across, Edge.Expected);
            ASSERT_TRUE(Found) << Sheet.Name << " label " << I + 1 << ": no " << Edge.Edge << " edge near " << Edge.Expected << " mm";
            EXPECT_NEAR(*Found, Edge.Expected, 0.1) << Sheet.Name << " label " << I + 1 << ", " << Edge.Edge << " edge";
        }
    }

    for (int Number = 1; Number <= 2; ++Number) {
        const QImage Decoded = Number == 1 ? RenderPage(Pdf, 1, 300, Folder.path(), Error) : RenderPage(Pdf, 2, 300, Folder.path(), Error);
        ASSERT_FALSE(Decoded.isNull()) << Error;
        for (int I = 0; I < PerPage; ++I) {
            const int Item = (Number - 1) * PerPage + I;
            const QImage Label = LabelPixels(Decoded, Sheet, I, 300, 0.4);
            if (Item >= Count) {
                // Inside the round corners of the outline.
                EXPECT_TRUE(AllWhite(LabelPixels(Decoded, Sheet, I, 300, 2.5))) << Sheet.Name << " page 2, label " << I + 1 << " should be empty";
                continue;
            }
            const test::Decoded Read = test::DecodeImage(Label);
            const std::string Data = DataOf(Sheet, Item);
            EXPECT_EQ(Read.Text, std::string(Sheet.Type) == "ean13" ? WithCheckDigit(Data) : Data)
                << Sheet.Name << " page " << Number << ", label " << I + 1 << ": " << Read.Error;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetOnPaper, testing::ValuesIn(Sheets), [](const auto& Info) {
    std::string Name = Info.param.Name;
    std::erase(Name, ' ');
    return Name;
});

// A run of numbers started on a partly used sheet: the places before the start and after
// the run stay empty, the run's labels stand in order from ROW,COLUMN, and a label number
// means the same place.
TEST(SheetStart, RunFromARowAndColumnOfAPartlyUsedSheet) {
    if (!HaveDatabase()) GTEST_SKIP() << "glabels-data is not installed";
    const SheetGeometry& Sheet = Sheets[0];
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    for (const char* Start : {"2,3", "6"}) {
        const QString Pdf = Folder.filePath(QStringLiteral("run-%1.pdf").arg(Start[0] == '2' ? 1 : 2));
        const test::ProgramResult Run =
            test::RunProgram(QUORVEL_CLI, {"-t", "code128", "--sheet", Sheet.Name, "--seq", "7..15/2", "--seq-format", "SKU-{n:04}",
                                           "--start-at", Start, "-o", Pdf.toStdString()});
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        std::string Error;
        const QImage Page = RenderPage(Pdf, 1, 300, Folder.path(), Error);
        ASSERT_FALSE(Page.isNull()) << Error;
        const std::vector<std::string> Run7To15 = {"SKU-0007", "SKU-0009", "SKU-0011", "SKU-0013", "SKU-0015"};
        for (int I = 0; I < Sheet.Columns * Sheet.Rows; ++I) {
            const QImage Label = LabelPixels(Page, Sheet, I, 300, 0.4);
            // Row 2, column 3 is the sixth place: index 5.
            if (I < 5 || I >= 10) {
                EXPECT_TRUE(AllWhite(Label)) << "--start-at " << Start << ": label " << I + 1 << " should be empty";
                continue;
            }
            const test::Decoded Read = test::DecodeImage(Label);
            EXPECT_EQ(Read.Text, Run7To15[static_cast<std::size_t>(I - 5)]) << "--start-at " << Start << ": label " << I + 1 << ": " << Read.Error;
        }
    }
}

}  // namespace
}  // namespace quorvel
