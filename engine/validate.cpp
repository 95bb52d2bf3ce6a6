// Data validation: the catalogue's character sets and the retail numbering rules, checked
// before encoding, so that a program can refuse data its symbol would misstate.
#include "Validate.h"

#include <array>
#include <cstdio>

#include "BarDef.h"

namespace quorvel {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

const RetailShape& RetailOf(TBarType Type) { return *InfoOf(Type).Retail; }

// UPC-E: six digits standing for a UPC-A number, the number system told by the type.
bool IsUPCE(TBarType Type) { return RetailOf(Type).NumberSystem != 0; }

char NumberSystemOf(TBarType Type) { return RetailOf(Type).NumberSystem; }

// The zero-suppressed type of a number system digit ('0' or '1').
TBarType ZeroSuppressedType(char NumberSystem) {
    for (const SymbologyInfo& Row : Catalogue)
        if (Row.Retail->NumberSystem == NumberSystem) return Row.Type;
    throw EngineError(MessageId::Internal);
}

// The lengths of a retail symbology's data: the message (the check digit is added) and
// the whole number (its check digit is verified). UPC-E also takes its number system digit
// in front of the six: 7 digits are that digit and the six, 8 the whole number.
struct RetailLengths {
    std::size_t Message;
    std::size_t Whole;
};

RetailLengths RetailLengthsOf(TBarType Type) { return {RetailOf(Type).MessageDigits, RetailOf(Type).WholeDigits}; }

// The digits whose modulo-10 check digit a retail number carries: UPC-E's is that of
// the UPC-A number its six digits stand for.
char RetailCheckDigit(TBarType Type, char NumberSystem, std::string_view Message) {
    if (!IsUPCE(Type)) return Modulo10CheckDigit(Message);
    return Modulo10CheckDigit(ExpandUPCE(NumberSystem, Message.substr(Message.size() - 6)));
}

// Which lengths Mode lets a retail symbology take, and in words.
bool RetailLengthFits(TBarType Type, std::size_t Length, CheckMode Mode) {
    const RetailLengths L = RetailLengthsOf(Type);
    if (IsUPCE(Type)) {
        switch (Mode) {
        case CheckMode::None: return Length == 7;  // the six and the check digit, as the encoder takes them
        case CheckMode::Modulo10: return Length == 6 || Length == 7;
        default: return Length >= 6 && Length <= 8;
        }
    }
    switch (Mode) {
    case CheckMode::None: return Length == L.Whole;
    case CheckMode::Modulo10: return Length == L.Message;
    default: return Length == L.Message || Length == L.Whole;
    }
}

std::vector<std::size_t> RetailLengthsTaken(TBarType Type, CheckMode Mode) {
    const RetailLengths L = RetailLengthsOf(Type);
    if (IsUPCE(Type)) {
        switch (Mode) {
        case CheckMode::None: return {7};
        case CheckMode::Modulo10: return {6, 7};
        default: return {6, 7, 8};
        }
    }
    switch (Mode) {
    case CheckMode::None: return {L.Whole};
    case CheckMode::Modulo10: return {L.Message};
    default: return {L.Message, L.Whole};
    }
}

// The data of a whole retail number as (number system, message digits, check digit).
struct WholeParts {
    char NumberSystem;
    std::string_view Message;
    char Check;
};

WholeParts SplitWhole(TBarType Type, std::string_view Digits, CheckMode Mode) {
    if (!IsUPCE(Type)) return {'0', Digits.substr(0, Digits.size() - 1), Digits.back()};
    if (Mode == CheckMode::None) return {NumberSystemOf(Type), Digits.substr(0, 6), Digits[6]};
    return {Digits[0], Digits.substr(1, 6), Digits[7]};
}

bool IsWholeNumber(TBarType Type, std::size_t Length, CheckMode Mode) {
    if (IsUPCE(Type)) return Mode == CheckMode::None ? Length == 7 : Length == 8;
    return Mode != CheckMode::Modulo10 && Length == RetailLengthsOf(Type).Whole;
}

void AddRetailFindings(TBarType Type, std::string_view Data, CheckMode Mode, std::vector<Finding>& Found) {
    if (!RetailLengthFits(Type, Data.size(), Mode)) {
        Found.push_back({MessageId::RetailLength, 0, 0, 0, 0, RetailLengthsTaken(Type, Mode), Mode});
        return;
    }
    // UPC-E's number system digit is 0 or 1: there are no other UPC-E symbols. The type of
    // number system 1 takes no 0: the type of number system 0 (upce) takes both.
    if (IsUPCE(Type) && Mode != CheckMode::None && Data.size() >= 7) {
        const auto System = static_cast<unsigned char>(Data[0]);
        if (System != '0' && System != '1') {
            Found.push_back({MessageId::UpcENumberSystem, 1, System, 0, 0, {}});
            return;
        }
        if (NumberSystemOf(Type) == '1' && System == '0') {
            Found.push_back({MessageId::UpcE1NumberSystem, 1, System, 0, 0, {}});
            return;
        }
    }
    if (!IsWholeNumber(Type, Data.size(), Mode)) return;
    const WholeParts Parts = SplitWhole(Type, Data, Mode);
    const char Expected = RetailCheckDigit(Type, Parts.NumberSystem, Parts.Message);
    if (Parts.Check != Expected) Found.push_back({MessageId::WrongCheckDigit, Data.size(), 0, Parts.Check, Expected, {}});
}

std::string Hex(unsigned char Byte) {
    char Out[5];
    std::snprintf(Out, sizeof Out, "0x%02X", Byte);
    return Out;
}

}  // namespace

bool HasRetailCheckDigit(TBarType Type) { return RetailOf(Type).HasCheckDigit(); }

bool OffersCheck(TBarType Type, CheckMode Mode) {
    return Mode == CheckMode::None || Mode == CheckMode::Auto || Mode == CheckMode::Own || InfoOf(Type).OnRequest.Offers(Mode);
}

CheckMode ResolvedCheck(TBarType Type, CheckMode Mode) { return Mode == CheckMode::Own ? InfoOf(Type).OnRequest.Own : Mode; }

std::string InterleavedDigits(std::string_view Data, bool CheckDigit) {
    std::string Digits(Data);
    if (CheckDigit) Digits += Modulo10CheckDigit(Data);
    if (Digits.size() % 2 == 1) Digits.insert(Digits.begin(), '0');
    return Digits;
}

namespace {

// Codabar's A-D stand only at both ends, as its start and stop: the place of the first
// that stands elsewhere, or of a start without a stop (1-based), else 0.
std::size_t MisplacedStartStop(std::string_view Data) {
    const bool First = IsCodabarStartStop(Data.front());
    const bool Last = Data.size() >= 2 && IsCodabarStartStop(Data.back());
    for (std::size_t I = 1; I + 1 < Data.size(); ++I)
        if (IsCodabarStartStop(Data[I])) return I + 1;
    if (First && !Last) return 1;
    if (Last && !First) return Data.size();
    return 0;
}

}  // namespace

std::vector<Finding> ValidateData(TBarType Type, std::string_view Data, CheckMode Asked) {
    const SymbologyInfo& Info = InfoOf(Type);
    const CheckMode Mode = ResolvedCheck(Type, Asked);
    std::vector<Finding> Found;
    if (Data.empty()) {
        Found.push_back({MessageId::EmptyData, 0, 0, 0, 0, {}});
        return Found;
    }
    const bool DigitsOnly = Info.NumericOnly || Info.DigitPairs;
    for (std::size_t I = 0; I < Data.size(); ++I) {
        const auto Byte = static_cast<unsigned char>(Data[I]);
        if (DigitsOnly && !IsDigit(Data[I]))
            Found.push_back({Byte == ' ' ? MessageId::BlankInDigits : MessageId::NotADigit, I + 1, Byte, 0, 0, {}});
        else if (!DigitsOnly && !Info.Charset.Has(Byte))
            Found.push_back({MessageId::ByteNotInCharset, I + 1, Byte, 0, 0, {}});
    }
    if (!Found.empty()) return Found;

    // A modulo-10 digit is computed over digits: letters have no place in its sum.
    const bool Modulo10Asked = Mode == CheckMode::Modulo10 && Info.OnRequest.Offers(CheckMode::Modulo10);
    if (Modulo10Asked && !DigitsOnly)
        for (std::size_t I = 0; I < Data.size(); ++I)
            if (!IsDigit(Data[I])) {
                Found.push_back({MessageId::CheckNeedsDigits, I + 1, static_cast<unsigned char>(Data[I]), 0, 0, {}});
                return Found;
            }
    if (Type == bcCodeCodabar)
        if (const std::size_t At = MisplacedStartStop(Data); At > 0)
            Found.push_back({MessageId::CodabarStartStop, At, static_cast<unsigned char>(Data[At - 1]), 0, 0, {}});

    if (HasRetailCheckDigit(Type)) {
        AddRetailFindings(Type, Data, Mode, Found);
    } else if (Info.Retail->Retail) {
        // An add-on: its digits, no check digit of its own.
        const std::size_t Length = Info.Retail->MessageDigits;
        if (Data.size() != Length) Found.push_back({MessageId::RetailLength, 0, 0, 0, 0, {Length}, Mode});
    } else if (Info.DigitPairs) {
        // A check digit asked for is appended before the pairs are made.
        if ((Data.size() + (Modulo10Asked ? 1 : 0)) % 2 == 1)
            Found.push_back({Modulo10Asked ? MessageId::OddLengthWithCheck : MessageId::OddLengthSetC, 0, 0, 0, 0, {}});
    }
    return Found;
}

std::string EscapedBytes(std::string_view Bytes) {
    std::string Out;
    Out.reserve(Bytes.size());
    for (char C : Bytes) {
        const auto Byte = static_cast<unsigned char>(C);
        if (Byte < 0x20 || Byte == 0x7F) {
            char Code[5];
            std::snprintf(Code, sizeof Code, "\\x%02x", Byte);
            Out += Code;
        } else if (C == '\\') {
            Out += "\\\\";
        } else {
            Out += C;
        }
    }
    return Out;
}

std::string DescribeFinding(TBarType Type, const Finding& Found, Language In) {
    const std::string_view Wording = FindingWording(Found.Id, In);
    if (Wording.empty()) return std::string(ReasonText(Found.Id, In));
    const std::string Byte = EscapedBytes(std::string(1, static_cast<char>(Found.Byte)));
    // A byte beyond ASCII is half of a UTF-8 character: its value says more than the byte.
    std::vector<std::string> Lengths;
    for (const std::size_t Length : Found.Lengths) Lengths.push_back(std::to_string(Length));
    const std::array<std::string, 6> Figures{
        std::string(InfoOf(Type).Title),
        Found.Byte >= 0x80 ? Hex(Found.Byte) : "'" + Byte + "'",
        std::to_string(Found.Position),
        AlternativesText(Lengths, In),
        std::string(1, Found.Given),
        std::string(1, Found.Expected),
    };
    return FillInFigures(Wording, Figures);
}

RetailNumber CompleteRetail(TBarType Type, std::string_view Digits, CheckMode Mode) {
    RetailNumber Result{Type, {}, {}, 0, false};
    std::string NumberSystem;
    std::string Message;
    if (IsUPCE(Type)) {
        // Seven digits are the number system and the six (Modulo10 and Auto alike) unless
        // Modulo10 was asked of six digits and a check digit is already there.
        const bool WithSystem = Digits.size() >= 7;
        NumberSystem = WithSystem ? std::string(1, Digits[0]) : std::string(1, NumberSystemOf(Type));
        Message = std::string(Digits.substr(WithSystem ? 1 : 0, 6));
        Result.Type = ZeroSuppressedType(NumberSystem[0]);
    } else {
        Message = std::string(Digits.substr(0, RetailLengthsOf(Type).Message));
    }
    Result.CheckDigit = RetailCheckDigit(Type, NumberSystem.empty() ? '0' : NumberSystem[0], Message);
    Result.Computed = !IsWholeNumber(Type, Digits.size(), Mode);
    Result.Number = NumberSystem + Message + Result.CheckDigit;
    // The UPC-E encoder takes the six and the check digit; its number system is its type.
    Result.Data = IsUPCE(Type) ? Message + Result.CheckDigit : Result.Number;
    return Result;
}

}  // namespace quorvel
