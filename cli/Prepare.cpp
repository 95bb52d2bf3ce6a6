#include "Prepare.h"

#include <cstdlib>
#include <string_view>

#include "DataError.h"
#include "Gs1.h"

namespace quorvel::cli {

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

// The way out of a finding, as options of this program.
std::string WayOut(TBarType Type, const Finding& Found, Language In) {
    const bool English = In == Language::English;
    const unsigned char Byte = Found.Byte;
    switch (Found.Id) {
    case MessageId::ByteNotInCharset:
        if (Type == bcCode128)
            return English ? "only Latin-1 characters, or bytes with --data-hex" : "只能是 Latin-1 字符，或用 --data-hex 给出字节";
        if (Byte >= 0x80) return English ? "no byte above 127 has a pattern; --literal leaves it out" : "127 以上的字节没有条码字符；--literal 会略去它";
        switch (Type) {
        case bcCode39: return IsLower(Byte) ? (English ? "upper case, or -t code39ext" : "改用大写，或 -t code39ext") : "-t code39ext";
        case bcCode93: return IsLower(Byte) ? (English ? "upper case, or -t code93ext" : "改用大写，或 -t code93ext") : "-t code93ext";
        case bcCode128A:
        case bcCodeEAN128A: return "-t code128b";
        case bcCode128B:
        case bcCodeEAN128B: return "-t code128a";
        case bcCodeCodabar: return English ? "digits, - $ : / . + and A-D" : "数字、- $ : / . + 和 A-D";
        default: return {};
        }
    case MessageId::NotADigit:
        if (Type == bcCode128C || Type == bcCodeEAN128C) return "-t code128b";
        if (Byte == '+' && HasRetailCheckDigit(Type) && !TakesAddOn(Type))
            return English ? "add-ons go with EAN-13, UPC-A and UPC-E" : "附加码只用于 EAN-13、UPC-A 和 UPC-E";
        return {};
    case MessageId::OddLengthSetC: return English ? "put a 0 in front" : "在前面加 0";
    case MessageId::RetailLength:
        if (!HasRetailCheckDigit(Type)) return {};
        return English ? "the message digits get their check digit; the whole number has it verified"
                       : "只给出数据位时自动加校验位；给出完整号码时核对校验位";
    case MessageId::WrongCheckDigit:
        return English ? "or leave the check digit out to have it added" : "或省去校验位，由程序计算";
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

// The add-on of data whose add-on digits begin at byte From (0-based): validated with
// positions in the whole data, encoded as the symbology of its length.
Symbol EncodeAddOn(const CliOptions& Options, const std::string& Data, std::size_t From) {
    const std::string Digits = Data.substr(From);
    const TBarType Type = Digits.size() == 2 ? bcCodeUPC_Supp2 : bcCodeUPC_Supp5;
    if (const auto Findings = ValidateData(Type, Digits, CheckMode::None); !Findings.empty()) {
        Finding First = Findings.front();
        if (First.Id == MessageId::RetailLength || First.Id == MessageId::EmptyData)
            First = {MessageId::AddOnLength, 0, 0, 0, 0, {}};
        if (First.Position > 0) First.Position += From;
        throw RefusedData(Type, Data, First);
    }
    return Encode({Type, Digits, Options.Modul, Options.Ratio, csNone});
}

}  // namespace

bool TakesAddOn(TBarType Type) {
    return Type == bcCodeEAN13 || Type == bcCodeUPC_A || Type == bcCodeUPC_E0 || Type == bcCodeUPC_E1;
}

RefusedData::RefusedData(TBarType Type, std::string Data, Finding Found)
    : std::runtime_error(DescribeFinding(Type, Found, Language::English)), Type_(Type), Data_(std::move(Data)),
      Found_(std::move(Found)) {}

PreparedSymbol PrepareSymbol(const CliOptions& Options, const std::string& Whole) {
    PreparedSymbol Prepared;
    const std::size_t Plus = TakesAddOn(Options.BarType) && !Options.Literal ? Whole.find('+') : std::string::npos;
    const std::string Data = Whole.substr(0, Plus);
    if (Options.Literal) {
        // Found as the engine takes the data: a check digit only when csModulo10 asks.
        Prepared.Findings = ValidateData(Options.BarType, Data,
                                         Options.CheckSum == csModulo10 ? CheckMode::Modulo10 : CheckMode::None);
        Prepared.Encoded = Encode({Options.BarType, Data, Options.Modul, Options.Ratio, Options.CheckSum});
        return Prepared;
    }
    if (const auto Found = ValidateData(Options.BarType, Data, Options.Check); !Found.empty())
        throw RefusedData(Options.BarType, Whole, Found.front());
    if (Plus != std::string::npos) Prepared.AddOn = EncodeAddOn(Options, Whole, Plus + 1);
    if (Options.BarType == bcCodeGS1_128) {
        Prepared.Encoded = EncodeGs1_128({Options.BarType, Data, Options.Modul, Options.Ratio, csNone},
                                         Gs1Options{Options.Gs1NoCheck});
        return Prepared;
    }
    if (Options.BarType == bcCode128 && !Options.DataIsBytes) {
        // Decoders read Code 128's bytes above 127 as Latin-1: text comes as UTF-8 and is
        // written in Latin-1, or refused where it has no Latin-1 form.
        Prepared.Encoded = Encode({Options.BarType, Latin1Of(Options.BarType, Data), Options.Modul, Options.Ratio, csNone});
        Prepared.Encoded.Text = Data;
        return Prepared;
    }
    if (HasRetailCheckDigit(Options.BarType) && Options.Check != CheckMode::None) {
        // The number is completed here and given whole: the engine's own check digit
        // would pad or cut the data first.
        Prepared.Retail = CompleteRetail(Options.BarType, Data, Options.Check);
        Prepared.Encoded = Encode({Prepared.Retail->Type, Prepared.Retail->Data, Options.Modul, Options.Ratio, csNone});
        Prepared.Encoded.Text = Prepared.Retail->Number;
        return Prepared;
    }
    Prepared.Encoded = Encode({Options.BarType, Data, Options.Modul, Options.Ratio, Options.CheckSum});
    if (Options.Check == CheckMode::None && HasRetailCheckDigit(Options.BarType))
        Prepared.Retail = RetailNumber{Options.BarType, Data, Data, Data.back(), false};
    return Prepared;
}

Language MessageLanguage() {
    for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* Value = std::getenv(Name);
        if (Value && *Value) return std::string_view(Value).starts_with("zh") ? Language::Chinese : Language::English;
    }
    return Language::English;
}

std::string ErrorMessage(const std::exception& Error, Language In) {
    if (const auto* Refused = dynamic_cast<const RefusedData*>(&Error)) {
        std::string Message = ShownData(Refused->Data()) + ": " + DescribeFinding(Refused->Type(), Refused->Found(), In);
        if (const std::string Out = WayOut(Refused->Type(), Refused->Found(), In); !Out.empty())
            Message += " (" + Out + ")";
        return Message;
    }
    if (const auto* Engine = dynamic_cast<const EngineError*>(&Error)) {
        if (Engine->Id() == MessageId::Other) return EscapedBytes(Engine->Text());
        const std::string Reason = ReasonOf(*Engine, In);
        return Engine->HasSubject() ? ShownData(Engine->Subject()) + ": " + Reason : Reason;
    }
    if (const auto* Own = dynamic_cast<const CliError*>(&Error)) return Own->Text(In);
    return Error.what();
}

}  // namespace quorvel::cli
