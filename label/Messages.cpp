#include "Messages.h"

#include <array>
#include <string_view>
#include <vector>

#include "EngineError.h"
#include "Label.h"

namespace quorvel::label {

namespace {

constexpr std::array<MessageWording<LabelMessage>, 24> LabelMessages{{
    {LabelMessage::SizeNeedsDpi, "{0} in {1} needs --dpi, the printer's dots per inch",
     "{0} 以 {1} 为单位时需要 --dpi（打印机每英寸的点数）"},
    {LabelMessage::SizeTooLarge, "{0} is too large", "{0} 过大"},
    {LabelMessage::ModulOrXDim, "give --modul or --xdim, not both", "--modul 和 --xdim 只能给出一个"},
    {LabelMessage::DrawnAsOneDot, "{0} is drawn as 1 dot at {1} dpi, {2} ({4} {3})", "{0}按 {1} dpi 画作 1 点，{2}（{4} {3}）"},
    {LabelMessage::DrawnAsDots, "{0} is drawn as {1} dots at {2} dpi, {3} ({5} {4})",
     "{0}按 {2} dpi 画作 {1} 点，{3}（{5} {4}）"},
    /*  5 */ {LabelMessage::TheModule, "the module", "模块"},
    {LabelMessage::TheBarReduction, "the bar width reduction", "条宽缩减"},
    {LabelMessage::ReductionUnderHalfDot, "the bar width reduction is less than half a dot at {0} dpi: bars are drawn at full width",
     "条宽缩减在 {0} dpi 下不足半点：条按全宽画出"},
    {LabelMessage::ReductionLeavesNothing,
     "--bar-reduce of {0} dots leaves nothing of bars {1} dots wide: at least one dot must stay",
     "{0} 点的 --bar-reduce 会使 {1} 点宽的条消失：至少要留下一点"},
    {LabelMessage::RetailLayoutTypes, "--text-layout retail is for EAN-8, EAN-13, UPC-A, UPC-E and the add-ons",
     "--text-layout retail 只用于 EAN-8、EAN-13、UPC-A、UPC-E 和附加码"},
    /* 10 */ {LabelMessage::MarksNeedRetail, "--quiet-zone-marks go with the retail text layout",
              "--quiet-zone-marks 只用于 retail 文字布局"},
    {LabelMessage::BearerNeedsPlain, "--bearer goes with --text-layout plain: the retail text stands where the bearer would",
     "--bearer 需要 --text-layout plain：retail 文字正好位于保护条的位置"},
    {LabelMessage::OnlyLatin1, "only Latin-1 characters, or bytes with --data-hex", "只能是 Latin-1 字符，或用 --data-hex 给出字节"},
    {LabelMessage::NoByteAbove127, "no byte above 127 has a pattern; --literal leaves it out",
     "127 以上的字节没有条码字符；--literal 会略去它"},
    {LabelMessage::CodabarCharacters, "digits, - $ : / . + and A-D", "数字、- $ : / . + 和 A-D"},
    /* 15 */ {LabelMessage::UpperCaseOr, "upper case, or {0}", "改用大写，或 {0}"},
    {LabelMessage::AddOnTypes, "add-ons go with EAN-13, UPC-A and UPC-E", "附加码只用于 EAN-13、UPC-A 和 UPC-E"},
    {LabelMessage::PutZeroInFront, "put a 0 in front", "在前面加 0"},
    {LabelMessage::RetailDigits, "the message digits get their check digit; the whole number has it verified",
     "只给出数据位时自动加校验位；给出完整号码时核对校验位"},
    {LabelMessage::LeaveCheckDigitOut, "or leave the check digit out to have it added", "或省去校验位，由程序计算"},
    /* 20 */ {LabelMessage::DoesNotApply, "{0} does not apply to {1}", "{0} 不适用于 {1}"},
    {LabelMessage::NoBarHeight, "--height does not apply to {0}: a 2-D symbol is as high as its rows of modules",
     "--height 不适用于 {0}：二维码的高度由模块行数决定"},
    {LabelMessage::Asked, "asked", "要求"},
    {LabelMessage::Nominal, "nominal", "标准"},
}};
static_assert(RowsSitAtTheirIdentifiers(LabelMessages, LabelMessage::Nominal), "a row at each identifier's index, one for each");

}  // namespace

Words Worded(std::string_view English, std::string_view Chinese, std::initializer_list<Words> Figures) {
    std::vector<std::string> InEnglish, InChinese;
    for (const Words& Figure : Figures) {
        InEnglish.push_back(Figure.English);
        InChinese.push_back(Figure.Chinese);
    }
    return {FillInFigures(English, InEnglish), FillInFigures(Chinese, InChinese)};
}

Words Say(LabelMessage Id, std::initializer_list<Words> Figures) {
    const MessageWording<LabelMessage>& Row = LabelMessages.at(static_cast<std::size_t>(Id));
    return Worded(Row.English, Row.Chinese, Figures);
}

}  // namespace quorvel::label
