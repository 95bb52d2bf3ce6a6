// Data validation: the catalogue's character sets and the retail numbering rules, checked
// before encoding, so that a program can refuse data its symbol would misstate.
#include "Validate.h"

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
        case CheckMode::Auto: return Length >= 6 && Length <= 8;
        }
    }
    switch (Mode) {
    case CheckMode::None: return Length == L.Whole;
    case CheckMode::Modulo10: return Length == L.Message;
    case CheckMode::Auto: return Length == L.Message || Length == L.Whole;
    }
    return false;
}

std::string RetailLengthWords(TBarType Type, CheckMode Mode) {
    const RetailLengths L = RetailLengthsOf(Type);
    if (IsUPCE(Type)) {
        switch (Mode) {
        case CheckMode::None: return "7";
        case CheckMode::Modulo10: return "6 or 7";
        case CheckMode::Auto: return "6, 7 or 8";
        }
    }
    switch (Mode) {
    case CheckMode::None: return std::to_string(L.Whole);
    case CheckMode::Modulo10: return std::to_string(L.Message);
    case CheckMode::Auto: return std::to_string(L.Message) + " or " + std::to_string(L.Whole);
    }
    return {};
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
        Found.push_back({MessageId::RetailLength, 0, 0, 0, 0, RetailLengthWords(Type, Mode)});
        return;
    }
    // UPC-E's number system digit is 0 or 1: there are no other UPC-E symbols.
    if (IsUPCE(Type) && Mode != CheckMode::None && Data.size() >= 7 && Data[0] != '0' && Data[0] != '1') {
        Found.push_back({MessageId::NotADigit, 1, static_cast<unsigned char>(Data[0]), 0, 0, {}});
        return;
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

std::vector<Finding> ValidateData(TBarType Type, std::string_view Data, CheckMode Mode) {
    const SymbologyInfo& Info = InfoOf(Type);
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

    if (HasRetailCheckDigit(Type)) {
        AddRetailFindings(Type, Data, Mode, Found);
    } else if (Info.Retail->Retail) {
        // An add-on: its digits, no check digit of its own.
        const std::size_t Length = Info.Retail->MessageDigits;
        if (Data.size() != Length) Found.push_back({MessageId::RetailLength, 0, 0, 0, 0, std::to_string(Length)});
    } else if (Info.DigitPairs) {
        // A check digit asked for is appended before the pairs are made.
        const bool Checked = Info.OnRequest == CheckOnRequest::Modulo10Digit && Mode == CheckMode::Modulo10;
        if ((Data.size() + (Checked ? 1 : 0)) % 2 == 1) Found.push_back({MessageId::OddLengthSetC, 0, 0, 0, 0, {}});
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
    const std::string Title(InfoOf(Type).Title);
    const bool English = In == Language::English;
    const std::string Byte = EscapedBytes(std::string(1, static_cast<char>(Found.Byte)));
    const std::string At = English ? " at position " + std::to_string(Found.Position)
                                   : "（第 " + std::to_string(Found.Position) + " 位）";
    // A byte beyond ASCII is half of a UTF-8 character: its value says more than the byte.
    const std::string Shown = Found.Byte >= 0x80 ? Hex(Found.Byte) : "'" + Byte + "'";
    switch (Found.Id) {
    case MessageId::EmptyData: return English ? "no data to encode" : "没有数据";
    case MessageId::ByteNotInCharset:
        return English ? Title + " cannot encode " + Shown + At : Title + " 不能编码 " + Shown + At;
    case MessageId::BlankInDigits:
        return English ? Title + " takes digits only: a blank" + At : Title + " 只能是数字：空格" + At;
    case MessageId::NotADigit:
        return English ? Title + " takes digits only, not " + Shown + At : Title + " 只能是数字，不能是 " + Shown + At;
    case MessageId::RetailLength:
        return English ? Title + " takes " + Found.Lengths + " digits" : Title + " 需要 " + Found.Lengths + " 位数字";
    case MessageId::WrongCheckDigit:
        return English ? std::string("check digit is ") + Found.Given + ", expected " + Found.Expected
                       : std::string("校验位是 ") + Found.Given + "，应为 " + Found.Expected;
    case MessageId::OddLengthSetC:
        return English ? Title + " takes an even number of digits (a 0 would be put in front)"
                       : Title + " 需要偶数个数字（前面会补 0）";
    default: return std::string(ReasonText(Found.Id, In));
    }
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
