// The picture files' messages: one row per identifier, in English and in Chinese, "{0}"
// and "{1}" standing for the figures the message names.
#include <array>
#include <string_view>

#include "PictureError.h"
#include "TextPool.h"

namespace quorvel {

namespace {

// A row's place in the array is its identifier's number, since the lookup below goes by index
// alone: NoFont is 5 and its wording has to be row 5. A new identifier goes at the end of the
// enumeration and needs its row here, the array's count raised and the assertion below given the
// new last identifier.
constexpr std::array<MessageWording<PictureMessageId>, 11> PictureMessagesRows() {
    return {{
        {PictureMessageId::NoPixels, "a picture needs at least one pixel", "图片至少需要一个像素"},
        {PictureMessageId::TooLargeForBmp, "the picture is too large for a BMP file", "图片过大，BMP 文件容纳不下"},
        {PictureMessageId::TooManyColours, "the picture would need more than 256 colours", "图片将需要超过 256 种颜色"},
        {PictureMessageId::PdfResolution, "a PDF page needs a resolution of at least 1 pixel per inch",
         "PDF 页面的分辨率至少需要每英寸 1 像素"},
        {PictureMessageId::FontConfiguration, "cannot read the system's font configuration", "无法读取系统的字体配置"},
        /*  5 */ {PictureMessageId::NoFont, "no font found for '{0}'", "找不到 '{0}' 的字体"},
        {PictureMessageId::FontFile, "cannot read the font file '{0}'", "无法读取字体文件 '{0}'"},
        {PictureMessageId::FreeTypeStart, "cannot start FreeType", "无法启动 FreeType"},
        {PictureMessageId::CompressorMemory, "cannot start the compressor: out of memory", "无法启动压缩器：内存不足"},
        {PictureMessageId::CannotCompress, "cannot compress the picture", "无法压缩图片"},
        /* 10 */ {PictureMessageId::PdfPageCount, "a PDF started for {0} pages was given {1}",
                  "为 {0} 页开始的 PDF 得到了 {1} 页"},
    }};
}
static_assert(RowsSitAtTheirIdentifiers(PictureMessagesRows(), PictureMessageId::PdfPageCount), "a row at each identifier's index, one for each");
// Packed: no pointer for the loader to write at every start (TextPool.h).
constexpr const auto& PictureMessages = PackedTable<PictureMessagesRows>;

}  // namespace

std::string PictureMessageText(PictureMessageId Id, Language In, const std::vector<std::string>& Figures) {
    // The identifier is the index, with no search by the row's own Id field.
    const MessageWording<PictureMessageId> Row = PictureMessages.At(static_cast<std::size_t>(Id));
    // English serves every language other than Chinese.
    return FillInFigures(In == Language::Chinese ? Row.Chinese : Row.English, Figures);
}

// The base class is initialised before the members, so the English text is built while Figures
// still holds its strings; only then are they moved into Figures_, from which Text can fill in the
// wording of another language later.
PictureError::PictureError(PictureMessageId Id, std::vector<std::string> Figures)
    : std::runtime_error(PictureMessageText(Id, Language::English, Figures)), Id_(Id), Figures_(std::move(Figures)) {}

}  // namespace quorvel
