// The engine's one error type. A message has a stable identifier, so that a program can
// say it in its user's language, the subject it is about (data bytes exactly as given,
// zero bytes included), and the window's own wording of the whole message.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

/// What went wrong, independent of language. New identifiers are appended.
enum class MessageId : std::uint8_t {
    Other,           // a message without an identifier: Text() says it all
    NotNumeric,      // the data holds something other than digits
    UnknownType,     // no such symbology
    Internal,        // a pattern character outside the alphabet
    RatioNotNumber,  // the wide-to-narrow ratio is not a finite number
    OutOfRange,      // a size that does not fit the pixel coordinates
    InvalidLength,   // EAN/UPC data of a length the symbology cannot take
    Code93Data,      // a byte Code 93 cannot encode
    CodabarData,     // a byte Codabar cannot encode
    NotAnInteger,    // a character that should be a digit (the conversion failure)
    // Findings of the validation: data the encoder would take but change or drop.
    EmptyData,         // nothing to encode
    ByteNotInCharset,  // a byte the symbology cannot carry as itself
    BlankInDigits,     // a blank in digits-only data
    NotADigit,         // a byte other than a digit or blank in digits-only data
    RetailLength,      // EAN/UPC data of a length that is neither the message nor the number
    WrongCheckDigit,   // an entered check digit that is not the right one
    OddLengthSetC,     // code set C data of odd length: a zero would be put in front
    // GS1 element strings: the subject is the element, "(17)250231".
    Gs1MissingBracket,   // an AI without its brackets, or data that does not start with one
    Gs1UnknownAi,        // an AI the GS1 Barcode Syntax Dictionary does not know
    Gs1TooShort,         // data shorter than the AI takes
    Gs1TooLong,          // data longer than the AI takes
    Gs1BadCharacter,     // a character outside the component's set (digits, CSET 82, 39, 64)
    Gs1Fnc1Misplaced,    // a separator (GS) typed in the data: the brackets place FNC1
    Gs1BracketInData,    // the closing bracket of the input's style inside the data
    Gs1Date,             // not a valid date
    Gs1Time,             // not a valid time
    Gs1AllZeros,         // zero where the dictionary asks for non-zero
    Gs1NotZero,          // anything but "0" where the dictionary asks for zero
    Gs1NotListed,        // a value outside the few the AI allows
    Gs1Country,          // not an ISO 3166 country code
    Gs1Currency,         // not an ISO 4217 currency code
    Gs1PieceOfTotal,     // a piece number of zero or above the total
    Gs1Coordinate,       // a latitude or longitude out of range
    Gs1Iban,             // not a valid IBAN
    Gs1PercentEncoding,  // a '%' not followed by two hexadecimal digits
    Gs1NeedsNonDigit,    // only digits where the dictionary asks for another character
    Gs1ZeroPrefix,       // a leading zero where the dictionary forbids it
    Gs1Sequence,         // not a valid position in a sequence ("1/3")
    Gs1Excluded,         // an AI beside one it excludes
    Gs1Duplicate,        // an AI given twice with different data
    Gs1SymbolTooLong,    // more data characters than one GS1-128 symbol carries
    AddOnLength,         // an EAN/UPC add-on of other than 2 or 5 digits
    OptionsOfOtherFamily,  // a symbol spec with options that its symbology does not take
    // 2-D symbols: the subject is the data, or the option at fault.
    MatrixTooLong,       // more data than the largest symbol of the kind holds
    MatrixSizeTooSmall,  // more data than the fixed version or size holds
    MatrixCannotEncode,  // a character the symbol or its mode cannot take (not UTF-8, no ECI)
    MatrixBadOption,     // a version, size, mask or level that the symbology does not have
    Gs1Requires,           // an AI without the AIs it must come with (one way to have them)
    Gs1RequiresOneOf,      // an AI without any of the AIs or groups it must come with
    Gs1SignatureSerial,    // a key beside a digital signature without its serial part
    Gs1CompanyPrefix,      // data that does not begin with a GS1 Company Prefix
    Gs1Base64Padding,      // base 64 padding '=' other than at the end of a whole length
    Gs1Coupon,             // a coupon code that does not follow its format
    MatrixHasNoPattern,  // a 2-D type asked for a pattern of bars
    // GS1 Digital Link URIs: the subject is the part at fault.
    Gs1DigitalLinkUri,        // not an http:// or https:// URI with a host
    Gs1DigitalLinkNoKey,      // no primary key AI in the path
    Gs1DigitalLinkNoValue,    // an AI in the path or the query without its value
    Gs1DigitalLinkQualifier,  // a path AI that is no qualifier of the key in its place
    Gs1DigitalLinkInQuery,    // the key or a qualifier of it given in the query
    // Findings of the validation, continued.
    OddLengthWithCheck,     // code set C data whose check digit would make the count odd
    UpcENumberSystem,       // a UPC-E number system digit other than 0 or 1
    UpcE1NumberSystem,      // number system 0 given to the UPC-E type of number system 1
    CheckNeedsDigits,       // a modulo-10 check digit asked of data that is not all digits
    CodabarStartStop,       // A-D other than as the start and stop at both ends
    Gs1DigitalLinkShortName,  // a key or qualifier by a short name such as /gtin/ ({0} its AI)
};

enum class Language : std::uint8_t { Chinese, English };

/// A message's wording with its figures put in: "{0}" to "{9}" stand for Figures[0] to
/// [9]; a figure not given stays empty. Every layer's message table words its messages so.
std::string FillInFigures(std::string_view Format, std::span<const std::string> Figures);

/// One row of a layer's message table: its identifier and its wording in both languages.
template <class Identifier>
struct MessageWording {
    Identifier Id;
    std::string_view English;
    std::string_view Chinese;
};

/// Whether every row of a message table sits at its identifier's index and the last
/// identifier has its row, so that a look-up is an index.
template <class Identifier, std::size_t Count>
constexpr bool RowsSitAtTheirIdentifiers(const std::array<MessageWording<Identifier>, Count>& Rows, Identifier Last) {
    for (std::size_t I = 0; I < Count; ++I)
        if (static_cast<std::size_t>(Rows[I].Id) != I) return false;
    return static_cast<std::size_t>(Last) + 1 == Count;
}

/// A validation finding's wording in Language: "{0}" the symbology's title, "{1}" the byte
/// at fault as shown, "{2}" its position, "{3}" the lengths taken, "{4}" the check digit
/// given and "{5}" the one expected. Empty for an identifier that is no finding.
std::string_view FindingWording(MessageId Id, Language In);

/// Choices in words: "12 or 13", "6, 7 or 8"; "12 或 13", "6、7 或 8".
std::string AlternativesText(std::span<const std::string> Choices, Language In);

/// The reason of a message in Language, without its subject: "条码必须是数字！" or
/// "the data must be digits". Empty for MessageId::Other.
std::string_view ReasonText(MessageId Id, Language In);

/// Every failure of the engine. what() is the window's message; a C string stops at the
/// first zero byte, so Text() is the whole of it and Subject() the data it is about.
class EngineError : public std::runtime_error {
public:
    /// A message without an identifier.
    explicit EngineError(const std::string& Text)
        : std::runtime_error(Text), Text_(Text) {}
    /// A message about Subject, worded "Subject : reason" as the window shows it, with
    /// Suffix after the reason.
    EngineError(MessageId Id, std::string_view Subject, std::string_view Suffix = {});
    /// A message without a subject: the reason alone.
    explicit EngineError(MessageId Id);

    MessageId Id() const noexcept { return Id_; }
    const std::string& Subject() const noexcept { return Subject_; }
    const std::string& Text() const noexcept { return Text_; }
    bool HasSubject() const noexcept { return HasSubject_; }

private:
    EngineError(MessageId Id, std::string Text, std::string_view Subject, bool HasSubject);

    MessageId Id_ = MessageId::Other;
    std::string Subject_;
    std::string Text_;
    bool HasSubject_ = false;
};

}  // namespace quorvel
