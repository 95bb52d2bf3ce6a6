// Data validation over the catalogue: what an encoder would drop, replace or change, or
// refuse, found before encoding; and the retail numbers (EAN/UPC) completed with their
// check digit or verified.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"
#include "EngineError.h"

namespace quorvel {

/// One thing wrong with the data.
struct Finding {
    MessageId Id = MessageId::Other;
    std::size_t Position = 0;  // 1-based place of the byte at fault; 0 for the data as a whole
    unsigned char Byte = 0;    // the byte at Position
    char Given = 0;            // WrongCheckDigit: the check digit entered
    char Expected = 0;         // WrongCheckDigit: the right one
    std::vector<std::size_t> Lengths;  // RetailLength: the lengths the symbology takes, {12, 13}
    CheckMode Check = CheckMode::Auto;  // RetailLength: the check asked
    friend bool operator==(const Finding&, const Finding&) = default;
};

/// Everything wrong with Data as Type in Mode, in the order of the data.
std::vector<Finding> ValidateData(TBarType Type, std::string_view Data, CheckMode Mode);

/// A finding in words, without the data: "Code 39 cannot encode 'a' (0x61) at position 1",
/// "check digit is 2, expected 1". Control bytes are written escaped (\x00).
std::string DescribeFinding(TBarType Type, const Finding& Found, Language In);

/// Bytes as text a terminal shows safely: control bytes, DEL and a backslash escaped
/// (\x00, \\); everything else as it is.
std::string EscapedBytes(std::string_view Bytes);

/// Data ready for the encoder after validation of a retail number: the whole number, its
/// check digit and whether it was computed (else it was verified).
struct RetailNumber {
    TBarType Type;        // UPC-E: the number system digit picks E0 or E1
    std::string Data;     // what the encoder takes with csNone
    std::string Number;   // the whole number, the text under the bars
    char CheckDigit = 0;
    bool Computed = false;
};

/// Whether Type offers the check Mode: None and Auto always, and Own (the window's
/// csModulo10, which asks nothing of a type without an optional check); the named checks
/// where the catalogue offers them.
bool OffersCheck(TBarType Type, CheckMode Mode);

/// The check that Mode asks of Type: Own becomes the type's own optional check (None for
/// a type without one); every other mode stays as it is.
CheckMode ResolvedCheck(TBarType Type, CheckMode Mode);

/// The digits an Interleaved 2 of 5 symbol holds for Data: its modulo-10 check digit
/// appended when asked, and a 0 in front of an odd count.
std::string InterleavedDigits(std::string_view Data, bool CheckDigit);

/// True for EAN-8, EAN-13, UPC-A and UPC-E: the symbologies with a retail check digit.
bool HasRetailCheckDigit(TBarType Type);

/// The retail number of Digits (valid for Type and Mode, see ValidateData); Mode is
/// Modulo10 or Auto.
RetailNumber CompleteRetail(TBarType Type, std::string_view Digits, CheckMode Mode);

}  // namespace quorvel
