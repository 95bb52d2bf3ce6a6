// ITF-14 (GS1 General Specifications): a GTIN-14 as Interleaved 2 of 5, its last
// digit the modulo-10 check digit. Thirteen digits get it added, fourteen have it
// verified. The bearer bars around the symbol are the drawing's part (the catalogue row
// gives their default); the pattern is that of the 14 digits.
#include "BarDef.h"
#include "DataError.h"
#include "Gs1.h"

namespace quorvel {

namespace {

constexpr std::size_t Itf14Digits = 14;

}  // namespace

std::string EncodeItf14(const std::string& Data, std::string& Text) {
    // Only digits reach here: the catalogue row makes the front refuse anything else.
    if (Data.size() != Itf14Digits - 1 && Data.size() != Itf14Digits)
        throw DataError(MessageId::RetailLength, Data, {"13", "14"});
    std::string Number = Data.substr(0, Itf14Digits - 1);
    const char Check = Modulo10CheckDigit(Number);
    if (Data.size() == Itf14Digits && Data.back() != Check)
        throw DataError(MessageId::WrongCheckDigit, Data, {std::string(1, Data.back()), std::string(1, Check)});
    Number += Check;
    Text = Number;
    return EncodeCode25Interleaved(Number);
}

// The catalogue's uniform entry.
namespace encoders {

std::string Itf14(TBarType, const std::string& Data, TCheckSum, std::string& Text, const SymbologyOptions&) { return EncodeItf14(Data, Text); }

}  // namespace encoders

}  // namespace quorvel
