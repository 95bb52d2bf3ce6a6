#include "Prepare.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "DataError.h"
#include "Gs1.h"
#include "Messages.h"

namespace quorvel::label {

namespace {

bool AllDigits(std::string_view Data) {
    return !Data.empty() && Data.find_first_not_of("0123456789") == std::string_view::npos;
}

// Data as messages show it: digits as they are, anything else in quotes, control bytes
// escaped so that nothing is cut short or read by the terminal.
std::string ShownData(std::string_view Data) {
    if (AllDigits(Data)) return std::string(Data);
    // Appended rather than added up: GCC 12 warns (-Wrestrict) of an overlap that
    // "'" + Text + "'" cannot have.
    std::string Quoted = "'";
    Quoted += EscapedBytes(Data);
    Quoted += '\'';
    return Quoted;
}

bool IsLower(unsigned char Byte) { return Byte >= 'a' && Byte <= 'z'; }

// The way out of a finding, as options of the command line, from the type's hints.
std::string WayOutOf(TBarType Type, const Finding& Found, Language In) {
    const unsigned char Byte = Found.Byte;
    const SymbologyInfo& Row = InfoOf(Type);
    const quorvel::WayOut& Hints = Row.Hints;
    const auto Said = [In](LabelMessage Id, std::initializer_list<Words> Figures = {}) { return Say(Id, Figures).In(In); };
    const auto OtherType = [](std::string_view Name) { return "-t " + std::string(Name); };
    switch (Found.Id) {
    case MessageId::ByteNotInCharset:
        if (Hints.Latin1Text) return Said(LabelMessage::OnlyLatin1);
        if (Byte >= 0x80) return Said(LabelMessage::NoByteAbove127);
        if (Hints.NamesCharset) return Said(LabelMessage::CodabarCharacters);
        if (Hints.TypeForOtherBytes.empty()) return {};
        if (Hints.UpperCase && IsLower(Byte)) return Said(LabelMessage::UpperCaseOr, {OtherType(Hints.TypeForOtherBytes)});
        return OtherType(Hints.TypeForOtherBytes);
    case MessageId::NotADigit:
        if (!Hints.TypeForNonDigits.empty()) return OtherType(Hints.TypeForNonDigits);
        if (Byte == '+' && Row.Retail->HasCheckDigit() && !Row.Retail->TakesAddOn) return Said(LabelMessage::AddOnTypes);
        return {};
    case MessageId::OddLengthSetC:
    case MessageId::OddLengthWithCheck: return Said(LabelMessage::PutZeroInFront);
    case MessageId::RetailLength:
        if (!HasRetailCheckDigit(Type)) return {};
        return Said(Found.Check == CheckMode::None ? LabelMessage::WholeNumberWithNone : LabelMessage::RetailDigits);
    case MessageId::UpcENumberSystem: return Said(LabelMessage::OtherNumberSystems);
    case MessageId::UpcE1NumberSystem: return Said(LabelMessage::NumberSystemZero);
    case MessageId::CheckNeedsDigits: return Said(LabelMessage::ChecksumOnDigits);
    case MessageId::CodabarStartStop: return Said(LabelMessage::StartStopAtEnds);
    case MessageId::WrongCheckDigit: return Said(LabelMessage::LeaveCheckDigitOut);
    default: return {};
    }
}

// UTF-8 text as Latin-1 bytes; the first character without a Latin-1 form (or a byte
// that is not UTF-8) refuses the data.
std::string Latin1Of(TBarType Type, const std::string& Text) {
    std::string Latin1;
    Latin1.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size();) {
        const auto Lead = static_cast<unsigned char>(Text[I]);
        if (Lead < 0x80) {
            Latin1 += Text[I++];
            continue;
        }
        // Two-byte forms C2 80 - C3 BF are U+0080 - U+00FF; everything else is beyond.
        const bool Fits = (Lead == 0xC2 || Lead == 0xC3) && I + 1 < Text.size() &&
                          (static_cast<unsigned char>(Text[I + 1]) & 0xC0) == 0x80;
        if (!Fits) throw RefusedData(Type, Text, {MessageId::ByteNotInCharset, I + 1, Lead, 0, 0, {}});
        Latin1 += static_cast<char>(((Lead & 0x03) << 6) | (static_cast<unsigned char>(Text[I + 1]) & 0x3F));
        I += 2;
    }
    return Latin1;
}

// The type of an add-on of Digits' length: the row with the retail shape of an add-on
// of that many digits.
TBarType AddOnType(std::size_t Digits) {
    for (const SymbologyInfo& Row : Catalogue)
        if (Row.Retail->Retail && !Row.Retail->HasCheckDigit() && Row.Retail->MessageDigits == Digits) return Row.Type;
    return TBarType{};
}

// The add-on of data whose add-on digits begin at byte From (0-based): validated with
// positions in the whole data, encoded as the symbology of its length.
Symbol EncodeAddOn(const LabelSpec& Spec, const std::string& Data, std::size_t From) {
    const std::string Digits = Data.substr(From);
    // Refused below when it is of neither length, as a 5-digit add-on's finding.
    const TBarType Type = AddOnType(Digits.size() == 2 ? 2 : 5);
    if (const auto Findings = ValidateData(Type, Digits, CheckMode::None); !Findings.empty()) {
        Finding First = Findings.front();
        if (First.Id == MessageId::RetailLength || First.Id == MessageId::EmptyData)
            First = {MessageId::AddOnLength, 0, 0, 0, 0, {}};
        if (First.Position > 0) First.Position += From;
        throw RefusedData(Type, Data, First);
    }
    return Encode({Type, Digits, Spec.Ratio, csNone, {}});
}

// The engine's csModulo10 adds Code 39's modulo-43 character and the modulo-10 digit of
// the EAN-128 types and the add-ons; MSI's digits travel in its options, and those of
// Interleaved 2 of 5 are put in the data before it is encoded.
TCheckSum EngineCheckSum(TBarType Type, CheckMode Check) {
    const bool OwnDigit = Type != bcCodeMSI && Type != bcCode_2_5_interleaved;
    return Check == CheckMode::Modulo43 || (Check == CheckMode::Modulo10 && OwnDigit) ? csModulo10 : csNone;
}

Symbol EncodeMain(const LabelSpec& Spec, const std::string& Data) {
    const SymbologyInfo& Row = InfoOf(Spec.BarType);
    const SymbologyOptions Options = SymbologyOptionsOf(Spec);
    const CheckMode Check = ResolvedCheck(Spec.BarType, Spec.Check);
    if (Row.Hints.Latin1Text && !Spec.DataIsBytes) {
        // Decoders read the bytes above 127 as Latin-1: text comes as UTF-8 and is written
        // in Latin-1, or refused where it has no Latin-1 form.
        Symbol Encoded = Encode({Spec.BarType, Latin1Of(Spec.BarType, Data), Spec.Ratio, csNone, Options});
        Encoded.Text = Data;
        return Encoded;
    }
    if (Spec.BarType == bcCode_2_5_interleaved) {
        // The text shows the digits in the symbol: the check digit and a 0 put in front.
        const std::string Digits = InterleavedDigits(Data, Check == CheckMode::Modulo10);
        Symbol Encoded = Encode({Spec.BarType, Digits, Spec.Ratio, csNone, Options});
        Encoded.Text = Digits;
        return Encoded;
    }
    return Encode({Spec.BarType, Data, Spec.Ratio, EngineCheckSum(Spec.BarType, Check), Options});
}

// The names of the checks that --checksum takes by name, in the order they are listed.
constexpr std::array<std::pair<CheckMode, std::string_view>, 5> CheckNames{{
    {CheckMode::Modulo10, "mod10"},
    {CheckMode::Modulo1010, "mod1010"},
    {CheckMode::Modulo11, "mod11"},
    {CheckMode::Modulo1110, "mod1110"},
    {CheckMode::Modulo43, "mod43"},
}};

}  // namespace

std::string_view CheckName(CheckMode Mode) {
    for (const auto& [Each, Name] : CheckNames)
        if (Each == Mode) return Name;
    return Mode == CheckMode::None ? "none" : Mode == CheckMode::Own ? "csModulo10" : "auto";
}

void RefuseCheckNotOffered(TBarType Type, CheckMode Check) {
    if (OffersCheck(Type, Check)) return;
    std::vector<std::string> Taken{"auto", "none"};
    for (const auto& [Each, Name] : CheckNames)
        if (OffersCheck(Type, Each)) Taken.emplace_back(Name);
    const std::string Title(InfoOf(Type).Title);
    throw LabelError(Say(LabelMessage::CheckNotOffered, {Title, std::string(CheckName(Check)),
                                                         {AlternativesText(Taken, Language::English),
                                                          AlternativesText(Taken, Language::Chinese)}}));
}

namespace {

// POSTNET carries a ZIP code (5 digits), ZIP+4 (9) or a delivery point (11), each with its
// correction digit (USPS Publication 25); other lengths are drawn, but no reader expects them.
bool PostNetLengthUnread(const LabelSpec& Spec, std::string_view Data) {
    constexpr std::array<std::size_t, 6> PostNetLengths{5, 6, 9, 10, 11, 12};
    return !Spec.Literal && Spec.BarType == bcCodePostNet && std::ranges::find(PostNetLengths, Data.size()) == PostNetLengths.end();
}

}  // namespace

std::vector<Words> DataNotices(const LabelSpec& Spec, std::string_view Data) {
    std::vector<Words> Notices;
    if (PostNetLengthUnread(Spec, Data)) Notices.push_back(Say(LabelMessage::PostNetLength, {std::to_string(Data.size())}));
    return Notices;
}

void ListNotices::Add(std::size_t Line, std::string_view Data) {
    if (!PostNetLengthUnread(Spec_, Data)) return;
    if (PostNetLines_.size() < LinesNamed) PostNetLines_.push_back(Line);
    ++PostNetCount_;
}

std::vector<Words> ListNotices::Notices() const {
    std::vector<Words> Notices;
    if (PostNetCount_ == 1) Notices.push_back(Say(LabelMessage::PostNetLengthLine, {std::to_string(PostNetLines_.front())}));
    if (PostNetCount_ > 1) {
        std::string Named;
        for (const std::size_t Line : PostNetLines_) Named += (Named.empty() ? "" : ", ") + std::to_string(Line);
        if (PostNetCount_ > PostNetLines_.size()) Named += ", …";
        Notices.push_back(Say(LabelMessage::PostNetLengthLines, {std::to_string(PostNetCount_), Named}));
    }
    return Notices;
}

RefusedData::RefusedData(TBarType Type, std::string Data, Finding Found)
    : std::runtime_error(DescribeFinding(Type, Found, Language::English)), Type_(Type), Data_(std::move(Data)),
      Found_(std::move(Found)) {}

PreparedSymbol PrepareSymbol(const LabelSpec& Spec, const std::string& Whole) {
    PreparedSymbol Prepared;
    const bool TakesAddOn = InfoOf(Spec.BarType).Retail->TakesAddOn;
    const std::size_t Plus = TakesAddOn && !Spec.Literal ? Whole.find('+') : std::string::npos;
    const std::string Data = Whole.substr(0, Plus);
    if (Spec.Literal) {
        // Found as the engine takes the data: a check digit only when csModulo10 asks.
        Prepared.Findings =
            ValidateData(Spec.BarType, Data, Spec.CheckSum == csModulo10 ? CheckMode::Modulo10 : CheckMode::None);
        Prepared.Encoded = Encode({Spec.BarType, Data, Spec.Ratio, Spec.CheckSum, {}});
    } else {
        RefuseCheckNotOffered(Spec.BarType, Spec.Check);
        const CheckMode Check = ResolvedCheck(Spec.BarType, Spec.Check);
        if (const auto Found = ValidateData(Spec.BarType, Data, Check); !Found.empty())
            throw RefusedData(Spec.BarType, Whole, Found.front());
        if (Plus != std::string::npos) Prepared.AddOn = EncodeAddOn(Spec, Whole, Plus + 1);
        if (HasRetailCheckDigit(Spec.BarType) && Check != CheckMode::None) {
            // The number is completed here and given whole: the engine's own check digit
            // would pad or cut the data first.
            Prepared.Retail = CompleteRetail(Spec.BarType, Data, Check);
            Prepared.Encoded = Encode({Prepared.Retail->Type, Prepared.Retail->Data, Spec.Ratio, csNone, {}});
            Prepared.Encoded.Text = Prepared.Retail->Number;
        } else {
            Prepared.Encoded = EncodeMain(Spec, Data);
            if (Check == CheckMode::None && HasRetailCheckDigit(Spec.BarType))
                Prepared.Retail = RetailNumber{Spec.BarType, Data, Data, Data.back(), false};
        }
    }
    Prepared.Dots = GeometryOf(Prepared.Encoded, Spec.Modul, Spec.BarReduceDots);
    return Prepared;
}

std::string ErrorMessage(const std::exception& Error, Language In) {
    if (const auto* Refused = dynamic_cast<const RefusedData*>(&Error)) {
        std::string Message = ShownData(Refused->Data()) + ": " + DescribeFinding(Refused->Type(), Refused->Found(), In);
        if (const std::string Out = WayOutOf(Refused->Type(), Refused->Found(), In); !Out.empty())
            Message += " (" + Out + ")";
        return Message;
    }
    if (const auto* Engine = dynamic_cast<const EngineError*>(&Error)) {
        if (Engine->Id() == MessageId::Other) return EscapedBytes(Engine->Text());
        const std::string Reason = ReasonOf(*Engine, In);
        return Engine->HasSubject() ? ShownData(Engine->Subject()) + ": " + Reason : Reason;
    }
    if (const auto* Own = dynamic_cast<const LabelError*>(&Error)) return Own->Text(In);
    return Error.what();
}

}  // namespace quorvel::label
