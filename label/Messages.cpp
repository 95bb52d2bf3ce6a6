/*
 * Turns a message identifier and its figures into one finished text in English and one in Chinese.
 * The rows are built at compile time, checked against the enumeration's order and kept as a packed
 * table, so a lookup is plain indexing by the identifier's value. Say fetches the row and hands
 * both wordings to Worded, which fills each with the figures of its own language. Figures are
 * Words themselves, so the result of one Say can be a figure of another, and a sentence built from
 * several messages stays in one language throughout. Nothing here changes after compilation; the
 * calls share only the constant table.
 */
#include "Messages.h"

#include <array>
#include <string_view>
#include <vector>

#include "EngineError.h"
#include "Label.h"
#include "TextPool.h"

namespace quorvel::label {

namespace {

// A function rather than a plain array because it is used twice at compile time: called for the
// order check below, and named as the template argument PackedTable builds from. The size is
// written out and has to follow the enumeration: identifiers run from 0 to 99, hence 100 rows. A
// new message needs its enumerator, a row at the same position and a larger size; one added at the
// very end also becomes the last identifier named in the check.
constexpr std::array<MessageWording<LabelMessage>, 100> LabelMessagesRows() {
    // A placeholder's number is the figure's place in the caller's list, not its place in the
    // sentence, so the two wordings may use the figures in different orders: DrawnAsDots puts {1}
    // before {2} in English and after it in Chinese. Renumbering one wording alone would swap its
    // figures. Some rows are fragments made to fit into others: UnknownSheet has no space before
    // {1} because NearestSheets and SeeListSheets bring their own leading space or full-width
    // bracket. In SeqFormatFault only {0} is a figure; {n}, {n:05} and {n:5} are the format the
    // user is told to type.
    return {{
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
        {LabelMessage::CheckNotOffered, "{0} has no {1} check: --checksum takes {2}", "{0} 没有 {1} 校验：--checksum 只能是 {2}"},
        {LabelMessage::WholeNumberWithNone,
         "--checksum none takes the whole number with its check digit; without it the check digit is added",
         "--checksum none 需要含校验位的完整号码；不用它时自动加校验位"},
        {LabelMessage::OtherNumberSystems, "other number systems: -t upca or -t ean13", "其他数制请用 -t upca 或 -t ean13"},
        /* 25 */ {LabelMessage::NumberSystemZero, "-t upce for number system 0", "数制 0 请用 -t upce"},
        {LabelMessage::ChecksumOnDigits, "or leave --checksum out", "或不用 --checksum"},
        {LabelMessage::StartStopAtEnds, "such as A12345B, or no A-D at all", "例如 A12345B，或完全不用 A-D"},
        {LabelMessage::PostNetLength,
         "POSTNET is read as 5, 9 or 11 digits (ZIP, ZIP+4, delivery point) and its correction digit: {0} digits are drawn as given",
         "POSTNET 应为 5、9 或 11 位数字（ZIP、ZIP+4、投递点）加校正位：{0} 位数字按原样画出"},
        // The template files' XML.
        {LabelMessage::XmlCommentOpen, "a comment is not closed", "注释没有闭合"},
        /* 30 */ {LabelMessage::XmlDeclarationOpen, "a declaration is not closed", "声明没有闭合"},
        {LabelMessage::XmlDoctypeOpen, "a document type is not closed", "文档类型声明没有闭合"},
        {LabelMessage::XmlClosingTagMalformed, "a closing tag is malformed", "结束标签的格式不对"},
        {LabelMessage::XmlClosesOther, "</{0}> closes {1}", "</{0}> 关闭的是 {1}"},
        {LabelMessage::XmlNothingOpen, "nothing", "空（没有打开的元素）"},
        /* 35 */ {LabelMessage::XmlSecondRoot, "a second root element", "出现第二个根元素"},
        {LabelMessage::XmlNoElementAfterLt, "'<' starts no element", "'<' 之后没有元素"},
        {LabelMessage::XmlAttributeMalformed, "an attribute of <{0}> is malformed", "<{0}> 的属性格式不对"},
        {LabelMessage::XmlAttributeNoValue, "an attribute of <{0}> has no value", "<{0}> 的属性没有值"},
        {LabelMessage::XmlValueNotQuoted, "the value of {0} is not quoted", "{0} 的值没有加引号"},
        /* 40 */ {LabelMessage::XmlValueNotClosed, "the value of {0} is not closed", "{0} 的值没有闭合"},
        {LabelMessage::XmlUnknownEntity, "the value of {0} holds an unknown entity", "{0} 的值含有未知的实体"},
        {LabelMessage::XmlGivenTwice, "{0} is given twice", "{0} 给出了两次"},
        {LabelMessage::XmlNotClosed, "<{0}> is not closed", "<{0}> 没有闭合"},
        {LabelMessage::XmlNoElement, "no element", "没有任何元素"},
        // The templates.
        /* 45 */ {LabelMessage::TemplateFault, "{0}:{1}: {2}", "{0}:{1}: 模板文件无法解析：{2}"},
        {LabelMessage::AttributeMissing, "<{0}> has no {1}", "<{0}> 缺少 {1}"},
        {LabelMessage::NotALength, "{0}=\"{1}\" is not a length", "{0}=\"{1}\" 不是长度"},
        {LabelMessage::NotALabelCount, "{0}=\"{1}\" is not a count of labels", "{0}=\"{1}\" 不是标签个数"},
        {LabelMessage::UnknownPaperSize, "unknown paper size '{0}'", "未知的纸张尺寸 '{0}'"},
        /* 50 */ {LabelMessage::UnknownLabelShape, "unknown label shape <{0}>", "未知的标签形状 <{0}>"},
        {LabelMessage::LabelOfNoSize, "a label of no size", "标签尺寸为零"},
        {LabelMessage::NoLabelShape, "{0} has no label shape", "{0} 没有标签形状"},
        {LabelMessage::NoLabelLayout, "{0} has no label layout", "{0} 没有标签布局"},
        {LabelMessage::EquivalentMissing, "{0} is made like {1}, which is not there", "{0} 与 {1} 相同，但没有该模板"},
        /* 55 */ {LabelMessage::CannotReadFile, "cannot read '{0}'", "无法读取 '{0}'"},
        {LabelMessage::NoTemplates, "no label templates in '{0}' (install glabels-data)", "'{0}' 中没有标签模板（请安装 glabels-data）"},
        {LabelMessage::UnknownSheet, "unknown sheet '{0}'{1}", "未知的标签纸 '{0}'{1}"},
        {LabelMessage::NearestSheets, " (nearest: {0})", "（最接近的：{0}）"},
        {LabelMessage::SeeListSheets, " (see --list-sheets)", "（见 --list-sheets）"},
        // Inline sheets.
        /* 60 */ {LabelMessage::InlineSheetFault, "--sheet '{0}': {1} (PAGE:WIDTHxHEIGHT:COLUMNSxROWS@X0,Y0[+STEPX,STEPY][:round=R][:margin=M])",
         "--sheet '{0}'：{1}（PAGE:宽x高:列x行@X0,Y0[+步长X,步长Y][:round=R][:margin=M]）"},
        {LabelMessage::InlineNeedsParts, "needs a page, a label and a layout", "需要纸张、标签和布局"},
        {LabelMessage::InlineNotALength, "{0} '{1}' is not a length", "{0} '{1}' 不是长度"},
        {LabelMessage::InlineNeedsTwoValues, "{0} '{1}' needs two values", "{0} '{1}' 需要两个值"},
        {LabelMessage::InlineNotACount, "'{0}' is not a count of labels", "'{0}' 不是标签个数"},
        /* 65 */ {LabelMessage::InlineUnknownPart, "'{0}' is neither round= nor margin=", "'{0}' 既不是 round= 也不是 margin="},
        {LabelMessage::InlineSizeZero, "a size of 0", "尺寸为 0"},
        {LabelMessage::InlineBeyondPage, "the labels reach {0} x {1} mm, beyond the page's {2} x {3} mm",
         "标签延伸到 {0} x {1} mm，超出了纸张的 {2} x {3} mm"},
        {LabelMessage::ThePage, "the page", "纸张"},
        {LabelMessage::ThePageWidth, "the page's width", "纸张宽度"},
        /* 70 */ {LabelMessage::ThePageHeight, "the page's height", "纸张高度"},
        {LabelMessage::TheDiameter, "the diameter", "直径"},
        {LabelMessage::TheLabel, "the label", "标签"},
        {LabelMessage::TheLabelWidth, "the label's width", "标签宽度"},
        {LabelMessage::TheLabelHeight, "the label's height", "标签高度"},
        /* 75 */ {LabelMessage::TheLayout, "the layout", "布局"},
        {LabelMessage::TheFirstPlace, "the first label's place", "第一个标签的位置"},
        {LabelMessage::TheSteps, "the steps", "步长"},
        {LabelMessage::TheStep, "the step", "步长"},
        {LabelMessage::TheCornerRadius, "the corner radius", "圆角半径"},
        /* 80 */ {LabelMessage::TheMargin, "the margin", "边距"},
        // CSV lists and runs of numbers.
        {LabelMessage::CsvLine, "line {0}: {1}", "第 {0} 行：{1}"},
        {LabelMessage::CsvQuoteNotClosed, "a quote opened here is never closed", "此处的引号没有闭合"},
        {LabelMessage::CsvTextAfterQuote, "text after a closing quote (a quote inside a field is written \"\")",
         "闭合引号后还有文字（字段中的引号写作 \"\"）"},
        {LabelMessage::CsvNoColumn, "no column '{0}' (the columns: {1})", "没有 '{0}' 列（现有的列：{1}）"},
        /* 85 */ {LabelMessage::CsvFieldTooLong, "field {0} holds {1} bytes, more than a field may (at most {2})",
                  "第 {0} 个字段有 {1} 字节，超出字段的上限（至多 {2}）"},
        {LabelMessage::SeqFault, "--seq '{0}': {1} (FROM..TO or FROM..TO/STEP)", "--seq '{0}'：{1}（FROM..TO 或 FROM..TO/STEP）"},
        {LabelMessage::SeqNoDots, "no '..'", "没有 '..'"},
        {LabelMessage::SeqNotWhole, "FROM and TO are whole numbers", "FROM 和 TO 必须是整数"},
        {LabelMessage::SeqStepNotWhole, "STEP is a whole number", "STEP 必须是整数"},
        /* 90 */ {LabelMessage::SeqStepWrongWay, "STEP must lead from FROM to TO", "STEP 必须从 FROM 走向 TO"},
        {LabelMessage::SeqTooLong, "more than 100,000,000 numbers", "超过 100,000,000 个数字"},
        {LabelMessage::SeqFormatFault, "--seq-format '{0}' needs {n}, {n:05} or {n:5} (and {{ or }} for a brace)",
                  "--seq-format '{0}' 需要 {n}、{n:05} 或 {n:5}（大括号写作 {{ 或 }}）"},
        // Labels fitted to their shape.
        {LabelMessage::ModuleDrawnSmaller, "the module is drawn as {0} (asked {1}) to fit the label", "模块画作 {0}（要求 {1}），以放入标签"},
        {LabelMessage::BarsDrawnShorter, "the bars are drawn {0} high (nominal {1}) to fit the label", "条高画作 {0}（标准 {1}），以放入标签"},
        /* 95 */ {LabelMessage::SymbolDoesNotFit, "the symbol does not fit the label even with a module of {0} and bars of 15 % of its width",
                  "即使模块为 {0}、条高为宽度的 15 %，条码也放不进标签"},
        {LabelMessage::Asked, "asked", "要求"},
        {LabelMessage::Nominal, "nominal", "标准"},
        // Lists: what a user should know of some lines.
        {LabelMessage::PostNetLengthLine,
         "POSTNET is read as 5, 9 or 11 digits (ZIP, ZIP+4, delivery point) and its correction digit: line {0} is drawn as given",
         "POSTNET 应为 5、9 或 11 位数字（ZIP、ZIP+4、投递点）加校正位：第 {0} 行按原样画出"},
        {LabelMessage::PostNetLengthLines,
         "POSTNET is read as 5, 9 or 11 digits (ZIP, ZIP+4, delivery point) and its correction digit: {0} lines are drawn as given "
         "(lines {1})",
         "POSTNET 应为 5、9 或 11 位数字（ZIP、ZIP+4、投递点）加校正位：{0} 行按原样画出（第 {1} 行）"},
    }};
}
// Say never compares a row's own identifier with the one asked for, so a row in the wrong place
// would quietly show another message's text. Checking here makes a misplaced row stop the build
// instead. The last identifier is passed so that the row count is tied to the enumeration as well:
// PostNetLengthLines has the value 99, which goes with 100 rows.
static_assert(RowsSitAtTheirIdentifiers(LabelMessagesRows(), LabelMessage::PostNetLengthLines), "a row at each identifier's index, one for each");
// Packed: no pointer for the loader to write at every start (TextPool.h).
constexpr const auto& LabelMessages = PackedTable<LabelMessagesRows>;

}  // namespace

// Takes the two wordings directly instead of an identifier, so a text that has no row in the table
// can be filled in the same way. Both wordings must number their figures alike, since one list of
// figures serves them both.
Words Worded(std::string_view English, std::string_view Chinese, std::initializer_list<Words> Figures) {
    // The two lists grow in step, so index N holds the same figure in each, once per language.
    // With no figures both stay empty, which suits wordings without placeholders such as "the
    // page".
    std::vector<std::string> InEnglish, InChinese;
    // The order of the caller's list is kept because it gives the figures their numbers: the first
    // becomes {0}, the second {1}.
    for (const Words& Figure : Figures) {
        InEnglish.push_back(Figure.English);
        InChinese.push_back(Figure.Chinese);
    }
    // English comes first, as in the other places that build a Words from two texts. Each wording
    // gets only the list of its own language; crossing them would put Chinese fragments into an
    // English sentence.
    return {FillInFigures(English, InEnglish), FillInFigures(Chinese, InChinese)};
}

Words Say(LabelMessage Id, std::initializer_list<Words> Figures) {
    // The cast is needed because a scoped enumeration does not turn into an index by itself. Id
    // must be one of the named identifiers: no range check is made here before the table is asked.
    const MessageWording<LabelMessage> Row = LabelMessages.At(static_cast<std::size_t>(Id));
    // Both languages are worded even though a reader sees one. The choice is left to whoever shows
    // the message, so an error can carry its text up from where it was thrown and be read in
    // either language there.
    return Worded(Row.English, Row.Chinese, Figures);
}

}  // namespace quorvel::label
