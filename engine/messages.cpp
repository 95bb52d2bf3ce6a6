// The engine's messages: one row per identifier, the window's Chinese wording and the
// English one, and how the window puts a subject in front of the reason.
#include <algorithm>
#include <array>

#include "EngineError.h"
#include "TextPool.h"

namespace quorvel {

namespace {

// Holds the engine's wordings in two tables and builds from them the texts that errors and
// findings show. An EngineError made from an identifier takes its Chinese wording through RowOf,
// and WindowText puts the subject around it when there is one; ReasonText gives the bare reason in
// either language. Findings take another path: FindingWording returns a format with numbered
// places, which FillInFigures completes, and AlternativesText words a list of choices with that
// same filler. The tables are constant, so the functions share no changing state and need no order
// of calls.
struct MessageRow {
    MessageId Id;
    std::string_view Chinese;
    std::string_view English;
};

// The conversion failure keeps the wording of the platform's integer conversion in the
// window, in both languages: "'S' is not a valid integer value".
constexpr std::array<MessageRow, 65> MessageRows() {
    // A row's place is its key, so a new identifier needs its row at the matching index and the
    // array size raised with it. Without a row, a value past the end would read as row 0, whose
    // wordings are empty.
    return {{
        {MessageId::Other, "", ""},
        {MessageId::NotNumeric, "条码必须是数字！", "the data must be digits"},
        {MessageId::UnknownType, "错误的条码类型！", "unknown barcode type"},
        {MessageId::Internal, "内部出错！", "internal error"},
        {MessageId::RatioNotNumber, "宽窄比不是有效的数字！", "the wide-to-narrow ratio is not a valid number"},
        /*  5 */ {MessageId::OutOfRange, "数值超出范围！", "a size is out of range"},
        {MessageId::InvalidLength, "条码长度无效！", "invalid length"},
        {MessageId::Code93Data, "Code_93 错误的数据！", "Code 93 cannot encode this data"},
        {MessageId::CodabarData, "Codabar 错误的数据！", "Codabar cannot encode this data"},
        {MessageId::NotAnInteger, "is not a valid integer value", "is not a valid integer value"},
        /* 10 */ {MessageId::EmptyData, "没有数据", "no data to encode"},
        {MessageId::ByteNotInCharset, "不能编码", "cannot encode"},
        {MessageId::BlankInDigits, "数字中有空格", "blank in digits"},
        {MessageId::NotADigit, "只能是数字", "digits only"},
        {MessageId::RetailLength, "位数无效", "wrong number of digits"},
        /* 15 */ {MessageId::WrongCheckDigit, "校验位错误", "wrong check digit"},
        {MessageId::OddLengthSetC, "C 字符集需要偶数个数字", "code set C takes an even number of digits"},
        {MessageId::Gs1MissingBracket, "缺少括号", "missing bracket"},
        {MessageId::Gs1UnknownAi, "未知的应用标识符", "unknown AI"},
        {MessageId::Gs1TooShort, "数据过短", "too short"},
        /* 20 */ {MessageId::Gs1TooLong, "数据过长", "too long"},
        {MessageId::Gs1BadCharacter, "字符不允许", "character not allowed"},
        {MessageId::Gs1Fnc1Misplaced, "FNC1 位置错误", "FNC1 in the wrong place"},
        {MessageId::Gs1BracketInData, "数据中有括号", "bracket in the data"},
        {MessageId::Gs1Date, "日期无效", "not a valid date"},
        /* 25 */ {MessageId::Gs1Time, "时间无效", "not a valid time"},
        {MessageId::Gs1AllZeros, "不能为零", "must not be zero"},
        {MessageId::Gs1NotZero, "必须为 0", "must be 0"},
        {MessageId::Gs1NotListed, "值不允许", "value not allowed"},
        {MessageId::Gs1Country, "不是 ISO 3166 国家代码", "not an ISO 3166 country code"},
        /* 30 */ {MessageId::Gs1Currency, "不是 ISO 4217 货币代码", "not an ISO 4217 currency code"},
        {MessageId::Gs1PieceOfTotal, "件号无效", "not a valid piece of a total"},
        {MessageId::Gs1Coordinate, "坐标超出范围", "coordinate out of range"},
        {MessageId::Gs1Iban, "IBAN 无效", "not a valid IBAN"},
        {MessageId::Gs1PercentEncoding, "百分号编码无效", "not valid percent-encoding"},
        /* 35 */ {MessageId::Gs1NeedsNonDigit, "必须含有数字以外的字符", "must hold a character other than a digit"},
        {MessageId::Gs1ZeroPrefix, "不能以 0 开头", "must not begin with 0"},
        {MessageId::Gs1Sequence, "序号无效", "not a valid position in a sequence"},
        {MessageId::Gs1Excluded, "不能同时使用", "cannot be used together"},
        {MessageId::Gs1Duplicate, "重复且数据不同", "given twice with different data"},
        /* 40 */ {MessageId::Gs1SymbolTooLong, "超过 GS1-128 的 48 个数据字符", "more than the 48 data characters of GS1-128"},
        {MessageId::AddOnLength, "附加码需要 2 或 5 位数字", "an add-on takes 2 or 5 digits"},
        {MessageId::OptionsOfOtherFamily, "该条码类型不接受这些选项", "these options belong to another symbology"},
        {MessageId::MatrixTooLong, "数据过长", "too long for the largest symbol"},
        /* 45 */ {MessageId::MatrixSizeTooSmall, "数据超出所选尺寸", "too long for the chosen size"},
        {MessageId::MatrixCannotEncode, "不能编码", "cannot be encoded"},
        {MessageId::MatrixBadOption, "选项无效", "not a valid option"},
        {MessageId::Gs1Requires, "缺少必须同时使用的应用标识符", "an AI it must come with is missing"},
        {MessageId::Gs1RequiresOneOf, "缺少必须同时使用的应用标识符", "an AI it must come with is missing"},
        {MessageId::Gs1SignatureSerial, "缺少序列号部分", "its serial part is missing"},
        /* 50 */ {MessageId::Gs1CompanyPrefix, "必须以 GS1 厂商识别代码开头（至少 4 位数字）",
         "must begin with a GS1 Company Prefix (4 digits at least)"},
        {MessageId::Gs1Base64Padding, "'=' 只能补在末尾，且总长度须为 3 的倍数",
         "'=' pads only the end, to a whole length that is a multiple of 3"},
        {MessageId::Gs1Coupon, "优惠券代码无效", "not a valid coupon code"},
        {MessageId::MatrixHasNoPattern, "二维码没有条空图案", "a 2-D symbol has no pattern of bars"},
        {MessageId::Gs1DigitalLinkUri, "不是带主机名的 http:// 或 https:// 地址", "not an http:// or https:// URI with a host"},
        /* 55 */ {MessageId::Gs1DigitalLinkNoKey, "路径中没有主键（例如 /01/ 加 GTIN）", "no primary key in the path (such as /01/ and a GTIN)"},
        {MessageId::Gs1DigitalLinkNoValue, "应用标识符缺少数据", "an AI without its value"},
        {MessageId::Gs1DigitalLinkQualifier, "此处不能是限定符", "not a qualifier of the key in this place"},
        {MessageId::Gs1DigitalLinkInQuery, "应放在路径中，不能放在查询中", "belongs in the path, not the query"},
        /* 60 */ {MessageId::OddLengthWithCheck, "加上校验位后须为偶数个数字", "an even number of digits with the check digit"},
        {MessageId::UpcENumberSystem, "UPC-E 的数制只能是 0 或 1", "UPC-E's number system is 0 or 1"},
        {MessageId::UpcE1NumberSystem, "UPC-E1 的数制是 1", "UPC-E1's number system is 1"},
        {MessageId::CheckNeedsDigits, "模 10 校验位只能由数字计算", "a modulo 10 check digit is made of digits only"},
        {MessageId::CodabarStartStop, "A-D 只能在首尾作起始符和终止符", "A-D only as the start and stop, at both ends"},
        {MessageId::Gs1DigitalLinkShortName, "是 GS1 Digital Link 已不再使用的简称", "a short name that GS1 Digital Link no longer uses"},
    }};
}
// RowOf indexes the table without comparing Id, so a swapped row would silently give another
// message's words; here it stops the build instead. A row left out at the end is caught too: the
// array fills up with zero-initialised rows, and their Id of 0 does not match their index.
static_assert([] {
    const auto Rows = MessageRows();
    for (std::size_t I = 0; I < Rows.size(); ++I)
        if (static_cast<std::size_t>(Rows[I].Id) != I) return false;
    return true;
}(), "a message row sits at its identifier's index");
// Packed: no pointer for the loader to write at every start (TextPool.h).
constexpr const auto& Messages = PackedTable<MessageRows>;

// The findings of the validation in words; the figures are named at FindingWording.
constexpr std::array<MessageWording<MessageId>, 12> FindingRows() {
    // These rows are found by Id, so their order is free and only some identifiers have one. The
    // English wording comes before the Chinese here, the reverse of MessageRows. Both wordings of
    // a row draw on the same list of figures, so a number must mean the same thing in each, though
    // its place in the sentence may differ.
    return {{
        {MessageId::EmptyData, "no data to encode", "没有数据"},
        {MessageId::ByteNotInCharset, "{0} cannot encode {1} at position {2}", "{0} 不能编码 {1}（第 {2} 位）"},
        {MessageId::BlankInDigits, "{0} takes digits only: a blank at position {2}", "{0} 只能是数字：空格（第 {2} 位）"},
        {MessageId::NotADigit, "{0} takes digits only, not {1} at position {2}", "{0} 只能是数字，不能是 {1}（第 {2} 位）"},
        {MessageId::RetailLength, "{0} takes {3} digits", "{0} 需要 {3} 位数字"},
        /*  5 */ {MessageId::WrongCheckDigit, "check digit is {4}, expected {5}", "校验位是 {4}，应为 {5}"},
        {MessageId::OddLengthSetC, "{0} takes an even number of digits", "{0} 需要偶数个数字"},
        {MessageId::OddLengthWithCheck, "{0} takes an even number of digits with its check digit: an odd number without it",
         "{0} 加上校验位后需要偶数个数字：不含校验位时应为奇数个"},
        {MessageId::UpcENumberSystem, "{0}'s number system is 0 or 1, not {1}", "{0} 的数制只能是 0 或 1，不能是 {1}"},
        {MessageId::UpcE1NumberSystem, "UPC-E1's number system is 1, not {1}", "UPC-E1 的数制是 1，不能是 {1}"},
        /* 10 */ {MessageId::CheckNeedsDigits, "a modulo 10 check digit is made of digits only, not {1} at position {2}",
                  "模 10 校验位只能由数字计算，不能有 {1}（第 {2} 位）"},
        {MessageId::CodabarStartStop, "{0} takes A-D only as its start and stop, at both ends: {1} at position {2}",
         "{0} 只能在首尾两端用 A-D 作起始符和终止符：{1}（第 {2} 位）"},
    }};
}
constexpr const auto& Findings = PackedTable<FindingRows>;

// Choices in words: all but the last two joined by the first row, those two by the second.
constexpr std::array<MessageRow, 2> Alternatives{{
    {MessageId::Other, "、", ", "},
    {MessageId::Other, "{0} 或 {1}", "{0} or {1}"},
}};

// An identifier outside the table falls back to row 0, so the caller gets empty wordings and no
// read past the end. A negative value becomes a huge index in the cast and ends there too.
MessageRow RowOf(MessageId Id) {
    const auto Index = static_cast<std::size_t>(Id);
    return Messages.At(Index < Messages.size() ? Index : 0);
}

// Takes the Chinese column whatever language the caller works in; the English wording is reached
// through ReasonText.
std::string WindowText(MessageId Id, std::string_view Subject, std::string_view Suffix) {
    std::string Text;
    // This one message reads as a sentence with the subject quoted inside it: subject S gives 'S'
    // is not a valid integer value. For the others the subject leads, followed by a colon and the
    // reason, and an empty subject still leaves the colon in front.
    if (Id == MessageId::NotAnInteger) {
        Text = "'";
        Text += Subject;
        Text += "' ";
    } else {
        Text = Subject;
        Text += " : ";
    }
    Text += RowOf(Id).Chinese;
    Text += Suffix;
    return Text;
}

}  // namespace

// Makes one pass over Format and never rescans what it inserted, so a figure that itself contains
// {0} stays as it is. With figures A, B, C and 13, "{0} takes {3} digits" becomes "A takes 13
// digits".
std::string FillInFigures(std::string_view Format, std::span<const std::string> Figures) {
    std::string Out;
    Out.reserve(Format.size());
    for (std::size_t I = 0; I < Format.size(); ++I) {
        // A place is exactly a brace, one digit and a brace, which limits figures to 0 through 9;
        // {10} or a lone brace is copied as plain text. The length test comes first so that the
        // look ahead stays inside Format.
        const bool Figure = Format[I] == '{' && I + 2 < Format.size() && Format[I + 2] == '}' && Format[I + 1] >= '0' &&
                            Format[I + 1] <= '9';
        if (!Figure) {
            Out += Format[I];
            continue;
        }
        // A place whose number has no figure disappears from the text, with no error raised.
        if (const auto N = static_cast<std::size_t>(Format[I + 1] - '0'); N < Figures.size()) Out += Figures[N];
        // Steps over the digit and the closing brace; the loop's own increment steps over the
        // opening one.
        I += 2;
    }
    return Out;
}

// Searches row by row because the position in this table says nothing about the identifier. An
// empty result means that the identifier has no finding wording.
std::string_view FindingWording(MessageId Id, Language In) {
    for (std::size_t I = 0; I < Findings.size(); ++I)
        if (const MessageWording<MessageId> Row = Findings.At(I); Row.Id == Id)
            return In == Language::Chinese ? Row.Chinese : Row.English;
    return {};
}

// No choices give an empty string and a single one comes back unchanged, so the code below can
// count on at least two.
std::string AlternativesText(std::span<const std::string> Choices, Language In) {
    if (Choices.size() < 2) return Choices.empty() ? std::string() : Choices.front();
    const auto Said = [In](const MessageRow& Row) { return In == Language::Chinese ? Row.Chinese : Row.English; };
    std::string Head;
    // Writing the bound as I + 2 avoids subtracting from an unsigned size, and with two choices
    // the loop does not run. For 13, 14 and 15 in English, Head becomes "13, ", the last pair is
    // "13, 14" and "15", and the result is "13, 14 or 15".
    for (std::size_t I = 0; I + 2 < Choices.size(); ++I) Head += Choices[I] + std::string(Said(Alternatives[0]));
    const std::array<std::string, 2> LastTwo{Head + Choices[Choices.size() - 2], Choices.back()};
    return FillInFigures(Said(Alternatives[1]), LastTwo);
}

// Gives the reason alone, without subject or suffix. For NotAnInteger that is only the tail of a
// sentence, and it is English in both languages.
std::string_view ReasonText(MessageId Id, Language In) {
    const MessageRow Row = RowOf(Id);
    return In == Language::Chinese ? Row.Chinese : Row.English;
}

// The other two constructors end here. The base class is initialised before the members, so
// runtime_error has taken its copy of Text by the time Text_ moves from it; what() and Text_
// therefore start with the same words.
EngineError::EngineError(MessageId Id, std::string Text, std::string_view Subject, bool HasSubject)
    : std::runtime_error(Text), Id_(Id), Subject_(Subject), Text_(std::move(Text)), HasSubject_(HasSubject) {}

// The suffix goes into the finished text only and is not handed on as a separate value.
EngineError::EngineError(MessageId Id, std::string_view Subject, std::string_view Suffix)
    : EngineError(Id, WindowText(Id, Subject, Suffix), Subject, true) {}

// For errors about no particular input: the text is the bare Chinese reason without a colon, and
// the false flag tells this case apart from a subject that was given but is empty.
EngineError::EngineError(MessageId Id) : EngineError(Id, std::string(RowOf(Id).Chinese), {}, false) {}

}  // namespace quorvel
