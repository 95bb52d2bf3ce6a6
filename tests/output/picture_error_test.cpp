// The picture files' errors: an identifier, its figures, the English text that scripts
// compare and the Chinese one, from one table; and the failures that raise them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BmpFile.h"
#include "PdfFile.h"
#include "PictureError.h"
#include "PngFile.h"
#include "RasterCanvas.h"

namespace quorvel {
namespace {

// Checks PictureError from two sides. The first suite builds errors directly from an identifier
// and its figures, and compares their texts in both languages with the expected ones. The second
// runs calls that must fail and compares only the identifier of what they throw, so a text is
// spelled out in one table and the failures are tied to it through PictureMessageId.
struct MessageCase {
    PictureMessageId Id;
    // Put into the text in order: {"3", "2"} gives "started for 3 pages was given 2". A figure
    // that itself contains {0} must come out unchanged.
    std::vector<std::string> Figures;
    std::string English, Chinese;
    friend void PrintTo(const MessageCase& Case, std::ostream* Out) { *Out << Case.English; }
};

class PictureErrorText : public ::testing::TestWithParam<MessageCase> {};

TEST_P(PictureErrorText, IsEnglishInWhatAndChineseOnRequest) {
    const MessageCase& Case = GetParam();
    const PictureError Error(Case.Id, Case.Figures);
    EXPECT_EQ(Error.Id(), Case.Id);
    EXPECT_STREQ(Error.what(), Case.English.c_str());  // a C string: up to a zero byte
    // This comparison goes by length, so in the font file case it covers the part after the zero
    // byte, b.ttf', which the C string comparison above does not reach.
    EXPECT_EQ(Error.Text(Language::English), Case.English);
    EXPECT_EQ(Error.Text(Language::Chinese), Case.Chinese);
}

// The English texts are those the picture files have always thrown (quorvel-cli prints
// them and scripts compare them); a family and a file are figures given whole.
INSTANTIATE_TEST_SUITE_P(
    Messages, PictureErrorText,
    ::testing::Values(
        MessageCase{PictureMessageId::NoPixels, {}, "a picture needs at least one pixel", "图片至少需要一个像素"},
        MessageCase{PictureMessageId::TooLargeForBmp, {}, "the picture is too large for a BMP file",
                    "图片过大，BMP 文件容纳不下"},
        MessageCase{PictureMessageId::TooManyColours, {}, "the picture would need more than 256 colours",
                    "图片将需要超过 256 种颜色"},
        MessageCase{PictureMessageId::PdfResolution, {}, "a PDF page needs a resolution of at least 1 pixel per inch",
                    "PDF 页面的分辨率至少需要每英寸 1 像素"},
        MessageCase{PictureMessageId::FontConfiguration, {}, "cannot read the system's font configuration",
                    "无法读取系统的字体配置"},
        MessageCase{PictureMessageId::NoFont, {"Noto {0} Sans"}, "no font found for 'Noto {0} Sans'",
                    "找不到 'Noto {0} Sans' 的字体"},
        MessageCase{PictureMessageId::FontFile, {std::string("/fonts/a") + '\0' + "b.ttf"},
                    std::string("cannot read the font file '/fonts/a") + '\0' + "b.ttf'",
                    std::string("无法读取字体文件 '/fonts/a") + '\0' + "b.ttf'"},
        MessageCase{PictureMessageId::FreeTypeStart, {}, "cannot start FreeType", "无法启动 FreeType"},
        MessageCase{PictureMessageId::CompressorMemory, {}, "cannot start the compressor: out of memory",
                    "无法启动压缩器：内存不足"},
        MessageCase{PictureMessageId::CannotCompress, {}, "cannot compress the picture", "无法压缩图片"},
        MessageCase{PictureMessageId::PdfPageCount, {"3", "2"}, "a PDF started for 3 pages was given 2",
                    "为 3 页开始的 PDF 得到了 2 页"}));

struct FailureCase {
    const char* Note;
    // Held as a function so that the failing call runs inside the test body, where the exception
    // can be caught, and not while the table of cases is being built.
    std::function<void()> Make;
    PictureMessageId Id;
    friend void PrintTo(const FailureCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class PictureFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PictureFailure, CarriesItsIdentifier) {
    try {
        GetParam().Make();
        // Reached only when Make returns normally. An exception of another type passes the handler
        // below, and GoogleTest reports it as a failure of the test.
        ADD_FAILURE() << "no error";
    } catch (const PictureError& Error) {
        EXPECT_EQ(Error.Id(), GetParam().Id) << Error.what();
    }
}

// The two cases without pixels have one side of zero each, width for PNG and height for BMP, so
// either side alone must be enough to raise NoPixels.
INSTANTIATE_TEST_SUITE_P(
    Failures, PictureFailure,
    ::testing::Values(
        FailureCase{"a PNG of no pixels", [] { EncodePng(IndexedImage(0, 4, clWhite)); }, PictureMessageId::NoPixels},
        FailureCase{"a BMP of no pixels", [] { EncodeBmp(IndexedImage(3, 0, clWhite)); }, PictureMessageId::NoPixels},
        FailureCase{"a 257th colour",
                    [] {
                        // White, the background, already takes one palette entry. The loop paints
                        // one pixel in each of the colours 1 to 256: the first 255 fill the
                        // palette to 256 entries, and C = 256 asks for the 257th. A width of 300
                        // keeps all these pixels, the last at X = 256, inside the picture.
                        IndexedImage Image(300, 1, clWhite);
                        RasterCanvas Surface(Image);
                        for (int C = 1; C <= 256; ++C) Surface.FillRect({C, 0, C + 1, 1}, static_cast<TColor>(C));
                    },
                    PictureMessageId::TooManyColours},
        FailureCase{"a PDF at 0 dpi", [] { PdfOfDrawing(Drawing{}, {}, 10, 10, clWhite, 0); },
                    PictureMessageId::PdfResolution}));

}  // namespace
}  // namespace quorvel
