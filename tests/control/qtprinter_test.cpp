// The printer adapter, printing to a PDF file that poppler's pdftoppm turns back into
// pixels for an independent decoder.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include "Decode.h"
#include "HBarCode.h"
#include "QtPrinter.h"

namespace quorvel {
namespace {

// A PDF printer whose page origin is the paper's corner, at Dpi pixels per inch.
void SetUpPdf(QPrinter& Device, const QString& File, int Dpi) {
    Device.setOutputFormat(QPrinter::PdfFormat);
    Device.setOutputFileName(File);
    Device.setResolution(Dpi);
    Device.setFullPage(true);
}

// The top-left 4 x 2.5 inches of a PDF's first page as grey pixels, without smoothing,
// at Dpi pixels per inch.
QImage Rasterize(const QString& Pdf, int Dpi) {
    const QString Stem = Pdf + "-page";
    QProcess Poppler;
    Poppler.start("pdftoppm", {"-r", QString::number(Dpi), "-W", QString::number(4 * Dpi), "-H",
                               QString::number(5 * Dpi / 2), "-gray", "-aa", "no", "-aaVector", "no",
                               "-singlefile", Pdf, Stem});
    if (!Poppler.waitForFinished(60000) || Poppler.exitCode() != 0) return {};
    return QImage(Stem + ".pgm").convertToFormat(QImage::Format_Grayscale8);
}

TEST(QtPrinter, PrintsAtItsPlaceInPrinterPixelsAndReadsBack) {
    struct Case { int Dpi; std::uint8_t Units; double Modul, Left, Top, Height; };
    // 20 mm = 236 pixels and 30 mm = 354 at 300 dpi; 0.8 in = 480 and 1.2 in = 720 at 600 dpi.
    for (const Case& C : {Case{300, 0, 0.5, 20, 30, 15}, Case{600, 1, 0.02, 0.8, 1.2, 0.6}}) {
        QTemporaryDir Folder;
        ASSERT_TRUE(Folder.isValid());
        const QString File = Folder.filePath("page.pdf");
        QPrinter Device(QPrinter::HighResolution);
        SetUpPdf(Device, File, C.Dpi);
        {
            QtPrinter Adapter(Device);
            EXPECT_EQ(Adapter.PixelsPerInchX(), C.Dpi);
            EXPECT_EQ(Adapter.PixelsPerInchY(), C.Dpi);
            TFontSpec Font;  // 9 points: 37.5 -> 38 pixels at 300 dpi
            PrintBarcode(Adapter, C.Units, bcCode39, "HELLO", C.Modul, 2.5, csNone, C.Left, C.Top,
                         C.Height, Font, tsBarCode, tpBottomCenter, clBlack, clWhite, clWhite, 0);
        }  // the destructor ends the job
        const QImage Page = Rasterize(File, C.Dpi);
        ASSERT_FALSE(Page.isNull()) << "pdftoppm could not read " << File.toStdString();

        const int Left = RoundToInt(C.Units == 0 ? C.Left / 25.4 * C.Dpi : C.Left * C.Dpi);
        const int Top = RoundToInt(C.Units == 0 ? C.Top / 25.4 * C.Dpi : C.Top * C.Dpi);
        // The first dark pixel of a row across the bars is the symbol's left edge.
        const uchar* Row = Page.constScanLine(Top + 5);
        int FirstDark = 0;
        while (FirstDark < Page.width() && Row[FirstDark] > 127) ++FirstDark;
        EXPECT_EQ(FirstDark, Left) << C.Dpi << " dpi";
        const uchar* TopRow = Page.constScanLine(Top);
        EXPECT_LT(TopRow[Left], 128) << "the bars' first row at " << C.Dpi << " dpi";
        const uchar* Above = Page.constScanLine(Top - 1);
        EXPECT_EQ(std::count_if(Above, Above + Page.width(), [](uchar V) { return V < 128; }), 0)
            << "nothing above the symbol's top at " << C.Dpi << " dpi";

        const test::Decoded Read =
            test::DecodeLuminance(Page.constBits(), Page.width(), Page.height(), Page.bytesPerLine());
        ASSERT_TRUE(Read.Found) << Read.Error;
        EXPECT_EQ(Read.Text, "HELLO");
    }
}

TEST(QtPrinter, RefusedPrintJobIsAnError) {
    QPrinter Device;
    SetUpPdf(Device, "/nonexistent-folder/page.pdf", 300);
    QtPrinter Adapter(Device);
    EXPECT_FALSE(Adapter.Begin());
    EXPECT_THROW(Adapter.PageCanvas(), std::runtime_error);
}

}  // namespace
}  // namespace quorvel
