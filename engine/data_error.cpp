// Reasons with figures: one row per identifier that has them, the English reason and the
// Chinese words put after the window's reason, "{0}" and "{1}" standing for the figures.
#include "DataError.h"

#include <array>
#include <cstdio>

namespace quorvel {

namespace {

// One row of the table below. English replaces the general reason, while Chinese is only a suffix,
// because the window already shows its own reason in front of it.
struct FiguredReason {
    MessageId Id;
    std::string_view English;  // the whole reason
    std::string_view Chinese;  // what follows the table's reason in the window
};

// The size must equal the number of rows: a row too many does not compile, and a row too few
// leaves an empty one at the end that a lookup could match. Placeholders go by number, so the two
// languages may order them differently, as MatrixCannotEncode does.
constexpr std::array<FiguredReason, 19> FiguredReasons{{
    {MessageId::WrongCheckDigit, "check digit is {0}, expected {1}", "：是 {0}，应为 {1}"},
    {MessageId::RetailLength, "wrong number of digits, {0} or {1} expected", "：应为 {0} 或 {1} 位"},
    {MessageId::Gs1TooShort, "too short, at least {0} characters", "：至少 {0} 个字符"},
    {MessageId::Gs1TooLong, "too long, at most {0} characters", "：最多 {0} 个字符"},
    {MessageId::Gs1BadCharacter, "'{0}' is not in {1}", "：'{0}' 不在 {1} 中"},
    /* 5 */ {MessageId::Gs1NotListed, "must be one of {0}", "：应为 {0} 之一"},
    {MessageId::Gs1Coordinate, "out of range, at most {0}", "：最大为 {0}"},
    {MessageId::Gs1Excluded, "cannot be used with ({0})", "：不能与 ({0}) 同时使用"},
    {MessageId::MatrixTooLong, "too long: the largest {0} holds {1} bytes or {2} digits",
     "：最大的 {0} 只能容纳 {1} 个字节或 {2} 位数字"},
    /* 10 */ {MessageId::MatrixSizeTooSmall, "too long for {0}, which holds {1} bytes or {2} digits",
     "：{0} 只能容纳 {1} 个字节或 {2} 位数字"},
    {MessageId::MatrixCannotEncode, "{0} cannot encode {1} at byte {2}", "：{0} 不能编码第 {2} 个字节的 {1}"},
    {MessageId::MatrixBadOption, "{0} has no {1} ({2})", "：{0} 没有 {1}（{2}）"},
    // An AI's associations: "(01)+(21)" is (01) with (21), the dictionary's notation.
    {MessageId::Gs1Requires, "needs {0}", "：需要 {0}"},
    {MessageId::Gs1RequiresOneOf, "needs one of {0}", "：需要 {0} 之一"},
    {MessageId::Gs1SignatureSerial, "needs its serial part beside a digital signature ({0})",
     "：与数字签名 ({0}) 同时使用时需要序列号部分"},
    {MessageId::Gs1Coupon, "not a valid coupon code at character {0}", "：第 {0} 个字符处"},
    {MessageId::Gs1DigitalLinkQualifier, "not a qualifier of ({0}) in this place: {1}, each optional, in this order",
     "：应为 ({0}) 的限定符 {1}（均可省略，按此顺序）"},
    {MessageId::Gs1DigitalLinkInQuery, "the key ({0}) or its qualifier: it belongs in the path, not the query",
     "：主键 ({0}) 或其限定符应放在路径中"},
    {MessageId::Gs1DigitalLinkShortName, "a short name that GS1 Digital Link no longer uses: write its AI, /{0}/",
     "：请改写为其应用标识符 /{0}/"},
}};

// Scans in table order, so the first row with an identifier wins. Null means that the identifier
// has no figures, and callers fall back to the plain reason.
const FiguredReason* FiguredReasonOf(MessageId Id) {
    for (const FiguredReason& Row : FiguredReasons)
        if (Row.Id == Id) return &Row;
    return nullptr;
}

// Format with "{N}" replaced by Figures[N]; a figure that is missing stays empty.
std::string Fill(std::string_view Format, const std::vector<std::string>& Figures) {
    std::string Out;
    for (std::size_t I = 0; I < Format.size(); ++I) {
        // The length test comes first, so that a brace near the end is never read past. Only one
        // digit is recognised: "{10}" would be copied as it stands.
        if (Format[I] == '{' && I + 2 < Format.size() && Format[I + 2] == '}' && Format[I + 1] >= '0' &&
            Format[I + 1] <= '9') {
            const auto N = static_cast<std::size_t>(Format[I + 1] - '0');
            // The figure's own text is not scanned again, so a figure that contains "{1}" appears
            // literally.
            if (N < Figures.size()) Out += Figures[N];
            I += 2;
        } else {
            Out += Format[I];
        }
    }
    return Out;
}

std::string ChineseSuffix(MessageId Id, const std::vector<std::string>& Figures) {
    const FiguredReason* Row = FiguredReasonOf(Id);
    // Without figures the suffix is left out, rather than shown with gaps.
    return Row && !Figures.empty() ? Fill(Row->Chinese, Figures) : std::string();
}

}  // namespace

// The base is built before the members, so the suffix is made while Figures is still intact.
// Figures_ has to be declared ahead of ChineseFigures_, or its copy would be taken after the move.
DataError::DataError(MessageId Id, std::string_view Subject, std::vector<std::string> Figures)
    : EngineError(Id, Subject, ChineseSuffix(Id, Figures)), Figures_(Figures), ChineseFigures_(std::move(Figures)) {}

DataError::DataError(MessageId Id, std::string_view Subject, std::vector<std::string> Figures,
                     std::vector<std::string> ChineseFigures)
    : EngineError(Id, Subject, ChineseSuffix(Id, ChineseFigures)), Figures_(std::move(Figures)),
      ChineseFigures_(std::move(ChineseFigures)) {}

// With the figures "3" and "7", WrongCheckDigit gives "check digit is 3, expected 7" in English;
// in Chinese the table's reason comes first and the filled suffix follows.
std::string DataError::Reason(Language In) const {
    const FiguredReason* Row = FiguredReasonOf(Id());
    if (!Row || Figures_.empty()) return std::string(ReasonText(Id(), In));
    if (In == Language::English) return Fill(Row->English, Figures_);
    return std::string(ReasonText(Id(), In)) + Fill(Row->Chinese, ChineseFigures_);
}

std::string ReasonOf(const EngineError& Error, Language In) {
    // The pointer form of the cast yields null for a plain EngineError instead of throwing.
    if (const auto* Figured = dynamic_cast<const DataError*>(&Error)) return Figured->Reason(In);
    return std::string(ReasonText(Error.Id(), In));
}

std::string ByteFigure(char Byte) {
    // Where char is signed, a byte such as 0xE9 would be negative, fail the range test wrongly
    // typed and print as more than two digits.
    const auto B = static_cast<unsigned char>(Byte);
    if (B >= 0x20 && B < 0x7F) return std::string(1, Byte);
    // Backslash, x, two digits and the terminating null: 0x0A becomes \x0A.
    char Hex[5];
    std::snprintf(Hex, sizeof Hex, "\\x%02X", B);
    return Hex;
}

}  // namespace quorvel
