// The symbology catalogue: one row per symbology with everything the program asks about
// it. The enumeration's count, the pick lists, the command-line names and the dispatch
// all read these rows; a new symbology is one row (appended, so that the values of the
// others stay) and its encoder.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "MatrixOptions.h"
#include "Retail.h"

namespace quorvel {

enum TBarType : std::uint8_t {
    bcCode_2_5_interleaved,
    bcCode_2_5_industrial,
    bcCode_2_5_matrix,
    bcCode39,
    bcCode39Extended,
    bcCode128A,
    bcCode128B,
    bcCode128C,
    bcCode93,
    bcCode93Extended,
    bcCodeMSI,
    bcCodePostNet,
    bcCodeCodabar,
    bcCodeEAN8,
    bcCodeEAN13,
    bcCodeUPC_A,
    bcCodeUPC_E0,
    bcCodeUPC_E1,
    bcCodeUPC_Supp2,
    bcCodeUPC_Supp5,
    bcCodeEAN128A,
    bcCodeEAN128B,
    bcCodeEAN128C,
    bcCode128,      // Code 128 over sets A, B and C, the shortest symbol for the data
    bcCodeGS1_128,  // GS1-128: AIs in brackets, checked, FNC1 placed
    bcCodeITF14,    // ITF-14: a GTIN-14 in Interleaved 2 of 5 with bearer bars
    bcQrCode,         // QR Code
    bcMicroQr,        // Micro QR
    bcDataMatrix,     // Data Matrix ECC 200
    bcGs1DataMatrix,  // Data Matrix with FNC1 first: GS1 element strings or a Digital Link URI
    bcGs1Qr,          // QR Code with FNC1 first: GS1 element strings or a Digital Link URI
};

enum TCheckSum : std::uint8_t { csNone, csModulo10 };

/// Which wide-to-narrow ratios a symbology accepts: the wide element of a narrow/wide
/// symbology stays 2-3 times the narrow one, matrix 2 of 5 at least 2.25 times;
/// symbologies built of modules take any ratio (their wide classes are not used).
enum class RatioGroup : std::uint8_t { Matrix, NarrowWide, Free };

/// How check digits are meant: none asked for; for the retail symbologies, added to the
/// message digits or verified in the whole number (Auto); the symbology's own optional
/// check character, as the window's csModulo10 asks it (Own); or one check by its name.
enum class CheckMode : std::uint8_t { None, Modulo10, Auto, Own, Modulo43, Modulo1010, Modulo11, Modulo1110 };

/// The optional check characters a symbology offers on request, beside those every symbol
/// has, and the one that the window's csModulo10 asks for (None: csModulo10 changes nothing).
struct CheckOnRequest {
    CheckMode Own = CheckMode::None;
    std::uint8_t Offered = 0;  // a bit for each CheckMode offered

    static constexpr std::uint8_t Bit(CheckMode Mode) { return static_cast<std::uint8_t>(1U << static_cast<unsigned>(Mode)); }
    constexpr bool Offers(CheckMode Mode) const { return (Offered & Bit(Mode)) != 0; }
};

namespace checks {
inline constexpr CheckOnRequest None{};
// A digit appended to the data, weights 3, 1 from the right (the GS1 modulo-10 digit).
inline constexpr CheckOnRequest Modulo10Digit{CheckMode::Modulo10, CheckOnRequest::Bit(CheckMode::Modulo10)};
// Code 39: one character, the sum of the values modulo 43 (ISO/IEC 16388, annex).
inline constexpr CheckOnRequest Modulo43{CheckMode::Modulo43, CheckOnRequest::Bit(CheckMode::Modulo43)};
// MSI: modulo 10 (Luhn), twice, modulo 11 (weights 2-7), or modulo 11 then 10.
inline constexpr CheckOnRequest Msi{CheckMode::Modulo10,
                                    static_cast<std::uint8_t>(CheckOnRequest::Bit(CheckMode::Modulo10) |
                                                              CheckOnRequest::Bit(CheckMode::Modulo1010) |
                                                              CheckOnRequest::Bit(CheckMode::Modulo11) |
                                                              CheckOnRequest::Bit(CheckMode::Modulo1110))};
}  // namespace checks

/// A set of byte values, made at compile time.
struct ByteSet {
    std::array<std::uint64_t, 4> Bits{};

    constexpr bool Has(unsigned char Byte) const { return (Bits[Byte / 64] >> (Byte % 64)) & 1U; }
    constexpr ByteSet& Add(unsigned char Byte) {
        Bits[Byte / 64] |= std::uint64_t{1} << (Byte % 64);
        return *this;
    }
    constexpr ByteSet& AddRange(unsigned char First, unsigned char Last) {
        for (int Byte = First; Byte <= Last; ++Byte) Add(static_cast<unsigned char>(Byte));
        return *this;
    }
    constexpr ByteSet& AddEach(std::string_view Bytes) {
        for (char C : Bytes) Add(static_cast<unsigned char>(C));
        return *this;
    }
    constexpr int Count() const {
        int N = 0;
        for (int Byte = 0; Byte < 256; ++Byte) N += Has(static_cast<unsigned char>(Byte));
        return N;
    }
};

/// The data bytes a symbology encodes as themselves.
namespace charsets {
inline constexpr ByteSet Digits = ByteSet{}.AddRange('0', '9');
inline constexpr ByteSet Code39 = ByteSet{}.AddRange('0', '9').AddRange('A', 'Z').AddEach(" -.$/+%");
inline constexpr ByteSet Ascii = ByteSet{}.AddRange(0, 127);
inline constexpr ByteSet Code128A = ByteSet{}.AddRange(0, 95);
inline constexpr ByteSet Code128B = ByteSet{}.AddRange(32, 127);
inline constexpr ByteSet Codabar = ByteSet{}.AddRange('0', '9').AddEach("-$:/.+ABCD");
inline constexpr ByteSet AllBytes = ByteSet{}.AddRange(0, 255);
// GS1 element strings typed with their AIs in brackets: CSET 82 (with base 64's padding
// '='), CSET 39's '#', the square brackets and the backslash of "\(", a round bracket in
// round-bracket data (GS1 General Specifications, 7.11).
inline constexpr ByteSet Gs1Input = ByteSet{}
                                        .AddEach("!\"%&'()*+,-./:;<=>?_")
                                        .AddRange('0', '9')
                                        .AddRange('A', 'Z')
                                        .AddRange('a', 'z')
                                        .AddEach("#[]\\");
static_assert(Gs1Input.Count() == 82 + 4);
// GS1 data for 2-D symbols: element strings, or GS1 Digital Link URIs, which add the rest
// of a URI's characters (RFC 3986, 2.2 and 2.3).
inline constexpr ByteSet Gs1OrUri = ByteSet{Gs1Input}.AddEach("~@$");
}  // namespace charsets

/// The standard's quiet zone on either side, in modules.
struct QuietZone {
    std::uint8_t Left = 0;
    std::uint8_t Right = 0;
};

/// Bearer bars: a frame round the bars and their quiet zones, or bars above and below.
enum class BearerStyle : std::uint8_t { None, Frame, Bars };

/// Bearer bars and their thickness in modules, drawn by the output (not in the pattern).
struct Bearers {
    BearerStyle Style = BearerStyle::None;
    std::uint8_t Thickness = 0;
    friend bool operator==(const Bearers&, const Bearers&) = default;
};

/// ITF-14's bearer bars are at least twice the narrow bar (GS1 General Specifications,
/// the ITF-14 symbol's bearer bars).
inline constexpr std::uint8_t MinBearerThickness = 2;

/// GS1 data's checks: the syntax (known AI, length, character set) always, the content
/// (check digits, dates, code lists, exclusive pairs, the AIs that must come together, the
/// symbol's 48 characters) unless turned off.
struct Gs1Options {
    bool NoContentChecks = false;
    // The symbol is one of several on an item: the AIs that an AI must come with may stand
    // in another, so their absence here is no error (the dictionary judges req= over all
    // the carriers of an item).
    bool Partial = false;
    friend bool operator==(const Gs1Options&, const Gs1Options&) = default;
};

/// Bearer bars of a symbol that has them (ITF-14): drawn round or above and below the
/// bars, not part of the pattern.
struct BearerOptions {
    Bearers Bars;
    friend bool operator==(const BearerOptions&, const BearerOptions&) = default;
};

/// Code 128 A and B, EAN-128 A and B: the window writes set A's control characters (NUL-US)
/// and set B's DEL as spaces; the standard's sets give them their own values.
struct Code128SetOptions {
    bool StandardSets = false;
    friend bool operator==(const Code128SetOptions&, const Code128SetOptions&) = default;
};

/// MSI's check digits (MSI modified Plessey); the window always adds one modulo-10 digit.
struct MsiOptions {
    CheckMode Check = CheckMode::Modulo10;  // None, Modulo10, Modulo1010, Modulo11 or Modulo1110
    friend bool operator==(const MsiOptions&, const MsiOptions&) = default;
};

/// Codabar: the window starts every symbol with A and stops it with B; data that begins
/// and ends with A-D may bring its own start and stop instead.
struct CodabarOptions {
    bool StartStopInData = false;
    friend bool operator==(const CodabarOptions&, const CodabarOptions&) = default;
};

/// GS1 QR: QR Code's choices (its data is GS1's) and the GS1 checks.
struct Gs1QrOptions {
    QrLevel Level = QrLevel::M;
    int Version = 0;
    int Mask = -1;
    Gs1Options Gs1;
    friend bool operator==(const Gs1QrOptions&, const Gs1QrOptions&) = default;
};

/// GS1 DataMatrix: Data Matrix's size and the GS1 checks.
struct Gs1DataMatrixOptions {
    DataMatrixShape Shape = DataMatrixShape::Square;
    int Rows = 0, Columns = 0;
    Gs1Options Gs1;
    friend bool operator==(const Gs1DataMatrixOptions&, const Gs1DataMatrixOptions&) = default;
};

/// The options of one family of symbologies; monostate is every family's defaults. A
/// family with options of its own adds its struct here and names it in its rows.
using SymbologyOptions = std::variant<std::monostate, Gs1Options, BearerOptions, QrOptions, MicroQrOptions,
                                      DataMatrixOptions, Gs1QrOptions, Gs1DataMatrixOptions, Code128SetOptions,
                                      MsiOptions, CodabarOptions>;

/// Which of SymbologyOptions' structs a row takes.
enum class OptionsKind : std::uint8_t {
    Unset, None, Gs1, Bearers, Qr, MicroQr, DataMatrix, Gs1Qr, Gs1DataMatrix, Code128Sets, Msi, Codabar
};

/// The SymbologyOptions alternative of an OptionsKind.
constexpr std::size_t OptionsIndex(OptionsKind Kind) {
    switch (Kind) {
    case OptionsKind::Gs1: return 1;
    case OptionsKind::Bearers: return 2;
    case OptionsKind::Qr: return 3;
    case OptionsKind::MicroQr: return 4;
    case OptionsKind::DataMatrix: return 5;
    case OptionsKind::Gs1Qr: return 6;
    case OptionsKind::Gs1DataMatrix: return 7;
    case OptionsKind::Code128Sets: return 8;
    case OptionsKind::Msi: return 9;
    case OptionsKind::Codabar: return 10;
    default: return 0;
    }
}
static_assert(std::is_same_v<std::variant_alternative_t<OptionsIndex(OptionsKind::Gs1DataMatrix), SymbologyOptions>,
                             Gs1DataMatrixOptions> &&
              std::is_same_v<std::variant_alternative_t<OptionsIndex(OptionsKind::Qr), SymbologyOptions>, QrOptions> &&
              std::is_same_v<std::variant_alternative_t<OptionsIndex(OptionsKind::Codabar), SymbologyOptions>, CodabarOptions>);

/// Encodes Data (Text is the data on entry and may be replaced by the text to show) with
/// the family's options (monostate: its defaults).
using EncodeFunction = std::string (*)(TBarType Type, const std::string& Data, TCheckSum CheckSum, std::string& Text,
                                       const SymbologyOptions& Options);

/// The symbologies' encoders, one per family or type.
namespace encoders {
#define QUORVEL_ENCODER(Name) \
    std::string Name(TBarType, const std::string& Data, TCheckSum, std::string& Text, const SymbologyOptions&)
QUORVEL_ENCODER(Code25Interleaved);
QUORVEL_ENCODER(Code25Industrial);
QUORVEL_ENCODER(Code25Matrix);
QUORVEL_ENCODER(Code39);
QUORVEL_ENCODER(Code39Extended);
QUORVEL_ENCODER(Code128);
QUORVEL_ENCODER(Code93);
QUORVEL_ENCODER(Code93Extended);
QUORVEL_ENCODER(MSI);
QUORVEL_ENCODER(PostNet);
QUORVEL_ENCODER(Codabar);
QUORVEL_ENCODER(EAN8);
QUORVEL_ENCODER(EAN13);
QUORVEL_ENCODER(UPCA);
QUORVEL_ENCODER(UPCE0);
QUORVEL_ENCODER(UPCE1);
QUORVEL_ENCODER(UPCSupp2);
QUORVEL_ENCODER(UPCSupp5);
QUORVEL_ENCODER(Code128Auto);
QUORVEL_ENCODER(Gs1_128);
QUORVEL_ENCODER(Itf14);
#undef QUORVEL_ENCODER
}  // namespace encoders

struct Symbol;

/// Encodes Data as a 2-D symbol with the family's options (monostate: its defaults):
/// fills Out's matrix, its text and what was chosen (see Symbol).
using MatrixEncodeFunction = void (*)(const std::string& Data, const SymbologyOptions& Options, Symbol& Out);

/// The 2-D symbologies' encoders, one per type.
namespace encoders {
#define QUORVEL_MATRIX_ENCODER(Name) void Name(const std::string& Data, const SymbologyOptions&, Symbol& Out)
QUORVEL_MATRIX_ENCODER(QrCode);
QUORVEL_MATRIX_ENCODER(MicroQr);
QUORVEL_MATRIX_ENCODER(DataMatrix);
QUORVEL_MATRIX_ENCODER(Gs1DataMatrix);
QUORVEL_MATRIX_ENCODER(Gs1Qr);
#undef QUORVEL_MATRIX_ENCODER
}  // namespace encoders

/// Rows of bars and spaces, or a matrix of modules.
enum class Dimension : std::uint8_t { Unset, Linear, Matrix };

/// How the window offers a symbology: its first types take their data as typed and word
/// every refusal as the numeric-data message, as the window always has; the types after
/// them have their data checked and completed as labels do, and say why; some types are
/// for the programs only.
enum class Listing : std::uint8_t { Unset, WindowAsTyped, WindowChecked, ProgramsOnly };

/// What to suggest when data is refused, in terms of this program's types.
struct WayOut {
    std::string_view TypeForOtherBytes;  // a type that takes bytes this one refuses ("code39ext")
    bool UpperCase;                      // its lower-case letters have upper-case patterns
    std::string_view TypeForNonDigits;   // a type that takes what this one's digits refuse
    bool Latin1Text;                     // text is written in Latin-1, converted from UTF-8
    bool NamesCharset;                   // a refusal lists its few characters
};

/// A symbology's sizes at its nominal module (X-dimension): the module a picture with a size
/// on paper gets unless one is asked, and the bar height and text size that follow the
/// module, on paper and in pixels alike.
struct NominalSizes {
    double XMm;            // the nominal module, in mm
    double HeightModules;  // the bar height, in modules (0: a matrix, as high as its rows)
    double LeastHeightMm;  // no bars lower than this on paper, whatever the module (0: none)
    double TextModules;    // the human-readable text's font size (its em), in modules (0:
                           // not tied to the module, see label::FontOf)
};

/// One row of the catalogue.
struct SymbologyInfo {
    TBarType Type;
    std::string_view Identifier;   // the enumerator's name, "bcCode39"
    std::string_view DisplayName;  // shown with the text, "Code39"
    std::string_view Title;        // named in messages, "Code 39"
    std::string_view Names;        // further names people use for it, blank-separated
    bool NumericOnly;              // the front refuses anything but digits
    RatioGroup Ratios;
    EncodeFunction Encode;          // 1-D: the pattern; nullptr for a matrix
    MatrixEncodeFunction EncodeMatrix;  // 2-D: the modules; nullptr for bars
    std::string_view BuiltInCheck;  // the check characters every symbol has ("" for none)
    CheckOnRequest OnRequest;
    ByteSet Charset;                // data bytes encoded as themselves
    QuietZone Quiet;
    Bearers DefaultBearers;         // bearer bars drawn unless asked otherwise
    Dimension Shape;
    const RetailShape* Retail;      // the retail text layout, add-on and lengths; NoRetail
    NominalSizes Nominal;           // the module on paper, bar height and text that follow it
    bool DigitPairs;                // digits in pairs (code set C): an even count after any check digit
    OptionsKind Options;
    Listing ListedIn;
    WayOut Hints;
};

namespace nominal {
// EAN/UPC at 100 % magnification (GS1 General Specifications): X = 0.33 mm, bars 22.85 mm
// high (EAN-8 18.23 mm); the add-ons as the symbols they stand beside. The digits' em is
// 10 modules: six OCR-B digits keep inside a half's 42 modules.
inline constexpr double RetailTextModules = 10;
inline constexpr NominalSizes Ean13{0.33, 22.85 / 0.33, 0, RetailTextModules};
inline constexpr NominalSizes Ean8{0.33, 18.23 / 0.33, 0, RetailTextModules};
inline constexpr NominalSizes AddOn = Ean13;
// GS1-128 on logistic labels (GS1 General Specifications, its table of symbol sizes
// for logistics): X 0.495 mm, bars 31.75 mm high at every module of the table's range. Text
// of 9 modules gives digits of about 3 mm at 0.495 mm, the least GS1's logistic label
// guideline asks.
inline constexpr NominalSizes Gs1_128{0.495, 31.75 / 0.495, 31.75, 9};
// ITF-14 at 100 % (GS1 General Specifications, the table for general distribution):
// X 1.016 mm, bars 31.75 mm high at every module.
inline constexpr NominalSizes Itf14{1.016, 31.75 / 1.016, 31.75, 9};
// Code 39, Code 93, Code 128, Codabar, MSI and the 2 of 5 family: 10 mil (0.254 mm), the
// module every scanner reads; bars 50 modules (12.7 mm), the height drawn before sizes
// followed the module.
inline constexpr NominalSizes Plain{0.254, 50, 0, 8};
// POSTNET (USPS): 22 bars an inch, which at the wide-to-narrow ratio 2 is a module of
// 1/66 inch; tall bars 0.125 inch high.
inline constexpr NominalSizes PostNet{25.4 / 66, 0.125 * 66, 0, 8};
// 2-D symbols: 0.5 mm, inside GS1's ranges for 2-D symbols at the point of sale (QR Code
// 0.396-0.990 mm, Data Matrix 0.254-0.990 mm); as high as their rows. Their text, often
// longer than the symbol is wide, is not tied to the module: text of 8 modules beside a
// Data Matrix with its quiet zone of one module keeps zxing-cpp from finding it at a slant.
inline constexpr NominalSizes Matrix{0.5, 0, 0, 0};
}  // namespace nominal

// Quiet zones in modules from the symbology standards; POSTNET's clear area is a length
// (1/8 inch), not modules, so it has none here.
inline constexpr std::array Catalogue{
    SymbologyInfo{bcCode_2_5_interleaved, "bcCode_2_5_interleaved", "Code25 interleaved", "Interleaved 2 of 5", "i25 itf interleaved2of5",
                  true, RatioGroup::NarrowWide, encoders::Code25Interleaved, nullptr, "", checks::Modulo10Digit,
                  charsets::Digits, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCode_2_5_industrial, "bcCode_2_5_industrial", "Code25 industrial", "Industrial 2 of 5", "industrial2of5",
                  true, RatioGroup::NarrowWide, encoders::Code25Industrial, nullptr, "", checks::None,
                  charsets::Digits, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCode_2_5_matrix, "bcCode_2_5_matrix", "Code25 matrix", "Matrix 2 of 5", "matrix2of5",
                  true, RatioGroup::Matrix, encoders::Code25Matrix, nullptr, "", checks::None,
                  charsets::Digits, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCode39, "bcCode39", "Code39", "Code 39", "code39",
                  false, RatioGroup::NarrowWide, encoders::Code39, nullptr, "", checks::Modulo43,
                  charsets::Code39, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"code39ext", true, "", false, false}},
    SymbologyInfo{bcCode39Extended, "bcCode39Extended", "Code39 Extended", "Code 39 Extended", "code39ext code39extended",
                  false, RatioGroup::NarrowWide, encoders::Code39Extended, nullptr, "", checks::Modulo43,
                  charsets::Ascii, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCode128A, "bcCode128A", "Code128A", "Code 128 A", "code128a",
                  false, RatioGroup::Free, encoders::Code128, nullptr, "modulo 103", checks::None,
                  charsets::Code128A, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::Code128Sets, Listing::WindowAsTyped,
                  WayOut{"code128", false, "", false, false}},
    SymbologyInfo{bcCode128B, "bcCode128B", "Code128B", "Code 128 B", "code128b",
                  false, RatioGroup::Free, encoders::Code128, nullptr, "modulo 103", checks::None,
                  charsets::Code128B, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::Code128Sets, Listing::WindowAsTyped,
                  WayOut{"code128", false, "", false, false}},
    SymbologyInfo{bcCode128C, "bcCode128C", "Code128C", "Code 128 C", "code128c",
                  false, RatioGroup::Free, encoders::Code128, nullptr, "modulo 103", checks::None,
                  charsets::Digits, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, true, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "code128b", false, false}},
    SymbologyInfo{bcCode93, "bcCode93", "Code93", "Code 93", "code93",
                  false, RatioGroup::Free, encoders::Code93, nullptr, "modulo 47 (C and K)", checks::None,
                  charsets::Code39, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"code93ext", true, "", false, false}},
    SymbologyInfo{bcCode93Extended, "bcCode93Extended", "Code93 Extended", "Code 93 Extended", "code93ext code93extended",
                  false, RatioGroup::Free, encoders::Code93Extended, nullptr, "modulo 47 (C and K)", checks::None,
                  charsets::Ascii, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodeMSI, "bcCodeMSI", "MSI", "MSI", "msi msiplessey",
                  true, RatioGroup::Free, encoders::MSI, nullptr, "modulo 10", checks::Msi,
                  charsets::Digits, {12, 12}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::Msi, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodePostNet, "bcCodePostNet", "PostNet", "POSTNET", "postnet",
                  true, RatioGroup::Free, encoders::PostNet, nullptr, "", checks::None,
                  charsets::Digits, {0, 0}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::PostNet, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodeCodabar, "bcCodeCodabar", "Codebar", "Codabar", "codabar",
                  false, RatioGroup::NarrowWide, encoders::Codabar, nullptr, "", checks::None,
                  charsets::Codabar, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::Codabar, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, true}},
    SymbologyInfo{bcCodeEAN8, "bcCodeEAN8", "EAN8", "EAN-8", "ean8",
                  true, RatioGroup::NarrowWide, encoders::EAN8, nullptr, "", checks::Modulo10Digit,
                  charsets::Digits, {7, 7}, {},
                  Dimension::Linear, &retail::Ean8, nominal::Ean8, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodeEAN13, "bcCodeEAN13", "EAN13", "EAN-13", "ean13",
                  true, RatioGroup::NarrowWide, encoders::EAN13, nullptr, "", checks::Modulo10Digit,
                  charsets::Digits, {11, 7}, {},
                  Dimension::Linear, &retail::Ean13, nominal::Ean13, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodeUPC_A, "bcCodeUPC_A", "UPC_A", "UPC-A", "upca",
                  true, RatioGroup::NarrowWide, encoders::UPCA, nullptr, "", checks::Modulo10Digit,
                  charsets::Digits, {9, 9}, {},
                  Dimension::Linear, &retail::UpcA, nominal::Ean13, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodeUPC_E0, "bcCodeUPC_E0", "UPC_E0", "UPC-E", "upce upce0",
                  true, RatioGroup::NarrowWide, encoders::UPCE0, nullptr, "", checks::Modulo10Digit,
                  charsets::Digits, {9, 7}, {},
                  Dimension::Linear, &retail::UpcE0, nominal::Ean13, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodeUPC_E1, "bcCodeUPC_E1", "UPC_E1", "UPC-E", "upce1",
                  true, RatioGroup::NarrowWide, encoders::UPCE1, nullptr, "", checks::Modulo10Digit,
                  charsets::Digits, {9, 7}, {},
                  Dimension::Linear, &retail::UpcE1, nominal::Ean13, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodeUPC_Supp2, "bcCodeUPC_Supp2", "UPC Supp2", "2-digit add-on", "upcsupp2 ean2 addon2",
                  true, RatioGroup::NarrowWide, encoders::UPCSupp2, nullptr, "parity", checks::Modulo10Digit,
                  charsets::Digits, {7, 5}, {},
                  Dimension::Linear, &retail::AddOn2, nominal::AddOn, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodeUPC_Supp5, "bcCodeUPC_Supp5", "UPC Supp5", "5-digit add-on", "upcsupp5 ean5 addon5",
                  true, RatioGroup::NarrowWide, encoders::UPCSupp5, nullptr, "parity", checks::Modulo10Digit,
                  charsets::Digits, {7, 5}, {},
                  Dimension::Linear, &retail::AddOn5, nominal::AddOn, false, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcCodeEAN128A, "bcCodeEAN128A", "EAN128A", "EAN-128 A", "ean128a",
                  false, RatioGroup::Free, encoders::Code128, nullptr, "modulo 103", checks::Modulo10Digit,
                  charsets::Code128A, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::Code128Sets, Listing::WindowAsTyped,
                  WayOut{"ean128b", false, "", false, false}},
    SymbologyInfo{bcCodeEAN128B, "bcCodeEAN128B", "EAN128B", "EAN-128 B", "ean128b",
                  false, RatioGroup::Free, encoders::Code128, nullptr, "modulo 103", checks::Modulo10Digit,
                  charsets::Code128B, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::Code128Sets, Listing::WindowAsTyped,
                  WayOut{"ean128a", false, "", false, false}},
    SymbologyInfo{bcCodeEAN128C, "bcCodeEAN128C", "EAN128C", "EAN-128 C", "ean128c",
                  false, RatioGroup::Free, encoders::Code128, nullptr, "modulo 103", checks::Modulo10Digit,
                  charsets::Digits, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, true, OptionsKind::None, Listing::WindowAsTyped,
                  WayOut{"", false, "ean128b", false, false}},
    // Every byte: 128-255 through FNC4, read as ISO 8859-1.
    SymbologyInfo{bcCode128, "bcCode128", "Code128", "Code 128", "code128",
                  false, RatioGroup::Free, encoders::Code128Auto, nullptr, "modulo 103", checks::None,
                  charsets::AllBytes, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Plain, false, OptionsKind::None, Listing::WindowChecked,
                  WayOut{"", false, "", true, false}},
    // The check digits are those of the AIs, verified, never added on request.
    SymbologyInfo{bcCodeGS1_128, "bcCodeGS1_128", "GS1-128", "GS1-128", "gs1-128 ean128 ucc128 uccean128",
                  false, RatioGroup::Free, encoders::Gs1_128, nullptr, "modulo 103", checks::None,
                  charsets::Gs1Input, {10, 10}, {},
                  Dimension::Linear, &retail::NoRetail, nominal::Gs1_128, false, OptionsKind::Gs1, Listing::WindowChecked,
                  WayOut{"", false, "", false, false}},
    // Wide bars 2.25 to 3 narrow ones (GS1 General Specifications, ITF-14), the range of
    // the matrix group; bearer bars 5 modules, the 4.8 mm the General Specifications
    // recommend at the nominal module of 1.016 mm (at least 2).
    SymbologyInfo{bcCodeITF14, "bcCodeITF14", "ITF-14", "ITF-14", "itf14",
                  true, RatioGroup::Matrix, encoders::Itf14, nullptr, "modulo 10", checks::None,
                  charsets::Digits, {10, 10}, {BearerStyle::Frame, 5},
                  Dimension::Linear, &retail::NoRetail, nominal::Itf14, false, OptionsKind::Bearers, Listing::WindowChecked,
                  WayOut{"", false, "", false, false}},
    // Quiet zones on all four sides: QR Code 4 modules, Micro QR 2 (ISO/IEC 18004, 6.3.8),
    // Data Matrix 1 (ISO/IEC 16022, 5.1.3). Every byte: text is stored as Latin-1 or
    // UTF-8 under ECI 26, bytes as given.
    SymbologyInfo{bcQrCode, "bcQrCode", "QR Code", "QR Code", "qr qrcode",
                  false, RatioGroup::Free, nullptr, encoders::QrCode, "Reed-Solomon", checks::None,
                  charsets::AllBytes, {4, 4}, {},
                  Dimension::Matrix, &retail::NoRetail, nominal::Matrix, false, OptionsKind::Qr, Listing::WindowChecked,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcMicroQr, "bcMicroQr", "Micro QR", "Micro QR", "microqr",
                  false, RatioGroup::Free, nullptr, encoders::MicroQr, "Reed-Solomon", checks::None,
                  charsets::AllBytes, {2, 2}, {},
                  Dimension::Matrix, &retail::NoRetail, nominal::Matrix, false, OptionsKind::MicroQr, Listing::WindowChecked,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcDataMatrix, "bcDataMatrix", "Data Matrix", "Data Matrix", "datamatrix dm",
                  false, RatioGroup::Free, nullptr, encoders::DataMatrix, "Reed-Solomon", checks::None,
                  charsets::AllBytes, {1, 1}, {},
                  Dimension::Matrix, &retail::NoRetail, nominal::Matrix, false, OptionsKind::DataMatrix, Listing::WindowChecked,
                  WayOut{"", false, "", false, false}},
    // GS1 element strings in brackets (FNC1 first, GS after the elements without a
    // predefined length), or a GS1 Digital Link URI, checked and stored as plain text.
    SymbologyInfo{bcGs1DataMatrix, "bcGs1DataMatrix", "GS1 DataMatrix", "GS1 DataMatrix", "gs1-datamatrix gs1dm",
                  false, RatioGroup::Free, nullptr, encoders::Gs1DataMatrix, "Reed-Solomon", checks::None,
                  charsets::Gs1OrUri, {1, 1}, {},
                  Dimension::Matrix, &retail::NoRetail, nominal::Matrix, false, OptionsKind::Gs1DataMatrix, Listing::WindowChecked,
                  WayOut{"", false, "", false, false}},
    SymbologyInfo{bcGs1Qr, "bcGs1Qr", "GS1 QR", "GS1 QR Code", "gs1-qr gs1qrcode",
                  false, RatioGroup::Free, nullptr, encoders::Gs1Qr, "Reed-Solomon", checks::None,
                  charsets::Gs1OrUri, {4, 4}, {},
                  Dimension::Matrix, &retail::NoRetail, nominal::Matrix, false, OptionsKind::Gs1Qr, Listing::WindowChecked,
                  WayOut{"", false, "", false, false}},
};

/// The number of symbologies: the catalogue's rows.
inline constexpr int BarTypeCount = static_cast<int>(Catalogue.size());

/// Whether two names are the same as the command line compares them: letter case,
/// '-', '_' and blanks aside.
constexpr bool SameName(std::string_view A, std::string_view B) {
    const auto Skip = [](char C) { return C == '-' || C == '_' || C == ' '; };
    const auto Lower = [](char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; };
    std::size_t I = 0, J = 0;
    for (;;) {
        while (I < A.size() && Skip(A[I])) ++I;
        while (J < B.size() && Skip(B[J])) ++J;
        if (I == A.size() || J == B.size()) return I == A.size() && J == B.size();
        if (Lower(A[I++]) != Lower(B[J++])) return false;
    }
}

/// Calls Visit(Name) for every name of Row: the identifier, the identifier without "bc"
/// and "bcCode", the display name and the further names.
template <class Visitor>
constexpr void ForEachName(const SymbologyInfo& Row, Visitor&& Visit) {
    Visit(Row.Identifier);
    Visit(Row.Identifier.substr(2));
    if (Row.Identifier.starts_with("bcCode")) Visit(Row.Identifier.substr(6));
    Visit(Row.DisplayName);
    std::string_view Rest = Row.Names;
    while (!Rest.empty()) {
        const std::size_t Blank = Rest.find(' ');
        Visit(Rest.substr(0, Blank));
        Rest = Blank == std::string_view::npos ? std::string_view{} : Rest.substr(Blank + 1);
    }
}

namespace detail {
constexpr bool RowsSitAtTheirValues() {
    for (std::size_t I = 0; I < Catalogue.size(); ++I)
        if (static_cast<std::size_t>(Catalogue[I].Type) != I) return false;
    return true;
}
// A name as SameName compares it: lower case, without '-', '_' and blanks.
struct ComparedName {
    std::array<char, 48> Chars{};
    std::size_t Size = 0;
    std::size_t Row = 0;
    constexpr std::string_view View() const { return {Chars.data(), Size}; }
};
constexpr bool Normalize(std::string_view Name, std::size_t Row, ComparedName& Out) {
    Out.Row = Row;
    for (char C : Name) {
        if (C == '-' || C == '_' || C == ' ') continue;
        if (Out.Size == Out.Chars.size()) return false;
        Out.Chars[Out.Size++] = (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
    }
    return true;
}
// No name of one symbology may be a name of another, compared as the command line does:
// every name compared once, sorted, so that equal names of two rows stand side by side
// (comparing all pairs of rows takes more steps than clang allows at compile time).
constexpr bool NamesAreUnambiguous() {
    std::array<ComparedName, Catalogue.size() * 16> Names{};
    std::size_t Count = 0;
    bool Fits = true;
    for (std::size_t I = 0; I < Catalogue.size(); ++I)
        ForEachName(Catalogue[I], [&](std::string_view Name) {
            if (Count == Names.size() || !Normalize(Name, I, Names[Count])) Fits = false;
            else ++Count;
        });
    if (!Fits) return false;
    std::sort(Names.begin(), Names.begin() + static_cast<std::ptrdiff_t>(Count),
              [](const ComparedName& A, const ComparedName& B) { return A.View() < B.View(); });
    for (std::size_t I = 1; I < Count; ++I)
        if (Names[I].View() == Names[I - 1].View() && Names[I].Row != Names[I - 1].Row) return false;
    return true;
}
static_assert(SameName("GS1-128", "gs1_128") && !SameName("code128", "code128a"));
constexpr bool RowsAreComplete() {
    return std::ranges::all_of(Catalogue, [](const SymbologyInfo& Row) {
        // One encoder, of the row's dimension; a bar height for bars only.
        const bool Matrix = Row.Shape == Dimension::Matrix;
        return Row.Identifier.starts_with("bc") && !Row.DisplayName.empty() && !Row.Title.empty() &&
               (Row.Encode != nullptr) != Matrix && (Row.EncodeMatrix != nullptr) == Matrix &&
               Row.Charset.Count() > 0 && (!Row.NumericOnly || Row.Charset.Count() == 10) &&
               Row.Shape != Dimension::Unset && Row.Retail != nullptr && (Row.Nominal.HeightModules > 0) != Matrix &&
               Row.Nominal.XMm > 0 && (Row.Nominal.TextModules > 0 || Matrix) &&
               Row.Options != OptionsKind::Unset && Row.ListedIn != Listing::Unset;
    });
}
// A name the catalogue knows, found at compile time.
constexpr bool IsKnownName(std::string_view Name) {
    return std::ranges::any_of(Catalogue, [&](const SymbologyInfo& Row) {
        bool Found = false;
        ForEachName(Row, [&](std::string_view Each) { Found = Found || SameName(Each, Name); });
        return Found;
    });
}
constexpr bool HintsNameTypes() {
    return std::ranges::all_of(Catalogue, [](const SymbologyInfo& Row) {
        return (Row.Hints.TypeForOtherBytes.empty() || IsKnownName(Row.Hints.TypeForOtherBytes)) &&
               (Row.Hints.TypeForNonDigits.empty() || IsKnownName(Row.Hints.TypeForNonDigits));
    });
}
}  // namespace detail
static_assert(detail::RowsSitAtTheirValues(), "a catalogue row sits at its symbology's value");
static_assert(detail::NamesAreUnambiguous(), "every name picks one symbology");
static_assert(detail::RowsAreComplete(),
              "every row has its names, encoder, character set, shape, retail layout, height, options and listing");
static_assert(detail::HintsNameTypes(), "a way out names a type the command line knows");
static_assert(std::ranges::all_of(Catalogue, [](const SymbologyInfo& Row) {
                  return (Row.Options == OptionsKind::Bearers) == (Row.DefaultBearers.Style != BearerStyle::None);
              }), "the rows with bearer bars take the bearer options");
static_assert(std::ranges::all_of(Catalogue, [](const SymbologyInfo& Row) {
                  return (Row.DefaultBearers.Style == BearerStyle::None) == (Row.DefaultBearers.Thickness == 0) &&
                         (Row.DefaultBearers.Style == BearerStyle::None || Row.DefaultBearers.Thickness >= MinBearerThickness);
              }), "bearer bars have a thickness, at least the standard's minimum");

static_assert(std::ranges::all_of(Catalogue, [](const SymbologyInfo& Row) {
                  return Row.Shape != Dimension::Matrix || (Row.Quiet.Left == Row.Quiet.Right && Row.Quiet.Left > 0);
              }), "a matrix has one quiet zone on all four sides");

/// Whether the window gives Type's data to the engine as typed (see Listing).
constexpr bool IsClassicType(TBarType Type) {
    return Type < Catalogue.size() && Catalogue[Type].ListedIn == Listing::WindowAsTyped;
}
static_assert(std::ranges::is_partitioned(Catalogue,
                                          [](const SymbologyInfo& Row) { return Row.ListedIn == Listing::WindowAsTyped; }),
              "the types the window takes as typed come first, so that their values stay");

/// The catalogue row of a symbology.
const SymbologyInfo& InfoOf(TBarType Type);

/// The symbology with Name as one of its names (see ForEachName), compared as
/// SameName does; nullptr when none has it.
const SymbologyInfo* FindSymbology(std::string_view Name);

}  // namespace quorvel
