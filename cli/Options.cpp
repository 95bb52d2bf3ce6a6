/*
 * Turns the command line into a CliOptions, or into a UsageError that says what to mend.
 * OptionRows describes the options, with a small function in the row that parses a value and
 * stores it; ParseArguments finds the row, picks out the value and calls that function. Once the
 * arguments are read, it settles the sizes and checks which options go together, since this
 * depends on more than one of them. HelpText prints the same rows, so a new row is parsed and
 * listed alike. Types, values and long options that are nearly right lead to a suggestion through
 * NearestName.
 */
#include "Options.h"
#include "Messages.h"
#include "Names.h"
#include "Prepare.h"

#include <cstdlib>

#include "OutputName.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace quorvel::cli {

using label::ParsePaperSize;
using label::UnitBit;
using label::UnitSet;
using label::UnitSuffix;

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for the negative values a
// plain char can have, which UTF-8 bytes in a path or value would give.
std::string Lower(std::string_view Text) {
    std::string Out(Text);
    std::ranges::transform(Out, Out.begin(), [](unsigned char C) { return std::tolower(C); });
    return Out;
}

// Two messages as one.
Words Join(const Words& First, const Words& Then) { return {First.English + Then.English, First.Chinese + Then.Chinese}; }

// A message and, where a known name is near what was typed, the suggestion.
Words WithNearest(const Words& Message, const std::string& Near) {
    return Near.empty() ? Message : Join(Message, Say(CliMessage::DidYouMean, {Near}));
}

// The whole of Text must be the number: std::from_chars stops at the first character it cannot
// use, so for "12px" End stands at the p and the text is refused. Leading blanks and a plus are
// refused too, and a number too large for an int gets the same message. A minus is accepted, so
// the range is left to ParseAtLeast and ParseWithin.
int ParseInt(const std::string& Option, const std::string& Text) {
    int Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size() || Text.empty())
        throw UsageError(Say(CliMessage::NeedsWholeNumber, {Option, Text}));
    return Value;
}

// Works as ParseInt does, for decimal numbers. std::from_chars does not look at the locale, so
// "2.5" is read the same everywhere and "2,5" is refused at the comma. No range is checked:
// --angle may be negative.
double ParseReal(const std::string& Option, const std::string& Text) {
    double Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size() || Text.empty())
        throw UsageError(Say(CliMessage::NeedsNumber, {Option, Text}));
    return Value;
}

int ParseAtLeast(const std::string& Option, const std::string& Text, int Least) {
    const int Value = ParseInt(Option, Text);
    if (Value < Least) throw UsageError(Say(CliMessage::AtLeast, {Option, std::to_string(Least)}));
    return Value;
}

// Both ends belong to the range: --addon-gap takes 7 and 12, while 13 gets "must be at most 12".
// The lower end is checked first, in ParseAtLeast.
int ParseWithin(const std::string& Option, const std::string& Text, int Least, int Most) {
    const int Value = ParseAtLeast(Option, Text, Least);
    if (Value > Most) throw UsageError(Say(CliMessage::AtMost, {Option, std::to_string(Most)}));
    return Value;
}

// Digits alone, so no sign, point or blank. This lets a caller answer "-3" with its own message
// before ParseAtLeast is called. The length is not limited; a number too large for an int is still
// refused by ParseInt.
bool IsWholeNumber(std::string_view Text) {
    return !Text.empty() && Text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number without a unit: the pixels that the drawing options have always taken.
bool HasNoUnit(std::string_view Text) {
    // The last character decides: "10" has no unit, "0.9in" has one. An empty text counts as
    // having none, so that back() is not called on it.
    return Text.empty() || !std::isalpha(static_cast<unsigned char>(Text.back()));
}

// A size in one of Units, its unit written.
template <class... Units>
PaperSize ParseSize(const std::string& Option, const std::string& Text, SizeUnit First, Units... Others) {
    const UnitSet Allowed = (UnitBit(First) | ... | UnitBit(Others));
    // A bare number does not get to ParsePaperSize: --height and --font-size take it as pixels
    // before they call here, and for an option without a pixel form, such as --xdim, it ends in
    // the error below.
    if (!HasNoUnit(Text))
        if (const auto Size = ParsePaperSize(Text, Allowed, First)) return *Size;
    std::string Written;
    for (const SizeUnit Unit : {First, Others...}) Written += std::string(Written.empty() ? "" : ", ") + "N" + std::string(UnitSuffix(Unit));
    throw UsageError(Say(CliMessage::NeedsSize, {Option, Written, Text}));
}

TColor ParseColor(const std::string& Option, const std::string& Text) {
    const auto Color = ColorFromHex(Text);
    if (!Color) throw UsageError(Say(CliMessage::NeedsColour, {Option, Text}));
    return *Color;
}

UsageError HexError(const std::string& Text) {
    return UsageError(Say(CliMessage::NeedsHex, {Text}));
}

// Text is read two digits at a time, the first being the high half of the byte: "41422a" gives
// 4*16+1 = 65, 66 and 2*16+10 = 42, the bytes "AB*". Both letter cases are taken; an empty text
// gives empty data.
std::string ParseHex(const std::string& Text) {
    const auto Nibble = [&](char C) {
        if (C >= '0' && C <= '9') return C - '0';
        if (C >= 'a' && C <= 'f') return C - 'a' + 10;
        if (C >= 'A' && C <= 'F') return C - 'A' + 10;
        throw HexError(Text);
    };
    // An odd length must be refused before the loop, which reads Text[I + 1] for each I.
    if (Text.size() % 2 != 0)
        throw HexError(Text);
    std::string Bytes;
    for (std::size_t I = 0; I < Text.size(); I += 2)
        Bytes += static_cast<char>(Nibble(Text[I]) * 16 + Nibble(Text[I + 1]));
    return Bytes;
}

}  // namespace

// An unknown name gives an empty result and no error, so ParseArguments can also use this as a
// test while it looks at the value of --type.
std::optional<TBarType> BarTypeFromName(const std::string& Name) {
    if (const SymbologyInfo* Row = FindSymbology(Name)) return Row->Type;
    return std::nullopt;
}

// Finds the known name nearest to Name, or gives an empty string when none is near enough to
// suggest. The names are compared in their normal form, but the entry is returned as it stands in
// Known, ready to be shown.
std::string NearestName(const std::string& Name, const std::vector<std::string>& Known) {
    const std::string Wanted = label::NormalName(Name);
    std::string Best;
    // BestDistance starts as the largest distance still accepted and is lowered as nearer names
    // are found, so one test serves both purposes. A wanted name of 4 characters may be 1 away,
    // one of 5 may be 2 away.
    std::size_t BestDistance = Wanted.size() <= 4 ? 1 : 2;  // short names: one slip only
    std::size_t BestEdits = 0;
    // Of names equally near, the one fewest letters away: "code" is nearer code39 than
    // code25interleaved, though it starts both.
    for (const std::string& Each : Known) {
        const std::string Normal = label::NormalName(Each);
        const std::size_t D = label::NameDistance(Wanted, Normal);
        const std::size_t Edits = label::EditDistance(Wanted, Normal);
        // The first name within the limit is taken because Best is empty; BestEdits is still 0
        // then, and no count could be below it. After that a name must be nearer, or as near with
        // fewer edits. When both are equal the earlier name stays, so the order of Known decides.
        if (D <= BestDistance && (Best.empty() || D < BestDistance || Edits < BestEdits)) {
            Best = Each;
            BestDistance = D;
            BestEdits = Edits;
        }
    }
    return Best;
}

std::string BarTypeIdentifier(TBarType BarType) {
    return std::string(InfoOf(BarType).Identifier);
}

// "-" stands for standard output, which has no extension and gets PNG. Otherwise the extension
// decides, in any letter case, and an empty result means that no format fits.
std::optional<ImageFormat> ImageFormatOf(const std::string& Path) {
    if (Path == "-") return ImageFormat::Png;
    const auto Dot = Path.rfind('.');
    const auto Slash = Path.rfind('/');
    // A dot before the last slash belongs to a folder's name: "out.png/code" has no extension,
    // though rfind finds a dot in it. The test on Slash keeps npos, the largest value, from
    // passing as a later slash.
    if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return std::nullopt;
    const std::string Extension = Lower(std::string_view(Path).substr(Dot));
    if (Extension == ".bmp") return ImageFormat::Bmp;
    if (Extension == ".png") return ImageFormat::Png;
    if (Extension == ".svg") return ImageFormat::Svg;
    if (Extension == ".pdf") return ImageFormat::Pdf;
    return std::nullopt;
}

// Takes six hexadecimal digits, with or without a # in front; anything else, the three-digit short
// form included, gives an empty result.
std::optional<TColor> ColorFromHex(const std::string& Text) {
    const std::string_view Digits =
        std::string_view(Text).substr(!Text.empty() && Text[0] == '#' ? 1 : 0);
    if (Digits.size() != 6 || !std::ranges::all_of(Digits, [](unsigned char C) { return std::isxdigit(C); }))
        return std::nullopt;
    std::uint32_t Rgb = 0;
    // The result needs no check: six digits already known to be hexadecimal fill 24 bits at most.
    // The return then swaps the outer bytes: "112233" is read as 0x112233 and returned as
    // 0x332211.
    std::from_chars(Digits.data(), Digits.data() + Digits.size(), Rgb, 16);
    // RRGGBB as written on the web; a colour reference keeps red in its low byte.
    return static_cast<TColor>((Rgb >> 16 & 0xFF) | (Rgb & 0xFF00) | (Rgb & 0xFF) << 16);
}

namespace {

// An enumeration's names on the command line: the identifier ("tpBottomCenter"), the
// identifier without its two-letter prefix ("bottom-center" compares equal to it) and
// further names.
struct ValueName {
    std::string_view Identifier;
    std::string_view Also;  // blank-separated, may be empty
    // Kept as an int so that one row type serves several enumerations; the caller of ChooseValue
    // casts it back to the enumeration whose table it passed.
    int Value;
};

constexpr std::array<ValueName, 4> TextShowValues{{
    {"tsNone", "", tsNone}, {"tsBarCode", "data", tsBarCode}, {"tsBarType", "type", tsBarType}, {"tsBoth", "", tsBoth},
}};
constexpr std::array<ValueName, 6> TextPositionValues{{
    {"tpTopLeft", "", tpTopLeft}, {"tpTopRight", "", tpTopRight}, {"tpTopCenter", "top", tpTopCenter},
    {"tpBottomLeft", "", tpBottomLeft}, {"tpBottomRight", "", tpBottomRight},
    {"tpBottomCenter", "bottom", tpBottomCenter},
}};
constexpr std::array<ValueName, 4> LevelValues{{
    {"L", "", static_cast<int>(QrLevel::L)}, {"M", "", static_cast<int>(QrLevel::M)},
    {"Q", "", static_cast<int>(QrLevel::Q)}, {"H", "", static_cast<int>(QrLevel::H)},
}};
// --dm-size's automatic sizes: the shapes the smallest size is picked from.
constexpr std::array<std::pair<std::string_view, DataMatrixShape>, 4> MatrixShapes{{
    {"auto", DataMatrixShape::Square}, {"rect", DataMatrixShape::Rectangle},
    {"rectangle", DataMatrixShape::Rectangle}, {"any", DataMatrixShape::Any},
}};
// csModulo10 stands for the check that belongs to the symbology itself (CheckMode::Own), modulo 43
// for Code 39, whereas mod10 asks for modulo 10 by name.
constexpr std::array<ValueName, 8> CheckValues{{
    {"csNone", "", static_cast<int>(CheckMode::None)},
    {"csModulo10", "", static_cast<int>(CheckMode::Own)},
    {"auto", "", static_cast<int>(CheckMode::Auto)},
    {"mod10", "modulo10", static_cast<int>(CheckMode::Modulo10)},
    {"mod1010", "modulo1010", static_cast<int>(CheckMode::Modulo1010)},
    {"mod11", "modulo11", static_cast<int>(CheckMode::Modulo11)},
    {"mod1110", "modulo1110", static_cast<int>(CheckMode::Modulo1110)},
    {"mod43", "modulo43", static_cast<int>(CheckMode::Modulo43)},
}};

// Visits the names a row can be chosen by. The views point into the tables' string literals, so
// they stay valid after the call.
template <class Visitor>
void ForEachValueName(const ValueName& Row, Visitor&& Visit) {
    Visit(Row.Identifier);
    // A lower-case first letter and a capital in third place mark a two-letter prefix: "tsNone" is
    // also visited as "None", whereas "mod10" and "auto" have no capital there and are left whole.
    // The size test comes first, because "L" has no third character.
    if (Row.Identifier.size() > 2 && std::islower(static_cast<unsigned char>(Row.Identifier[0])) &&
        std::isupper(static_cast<unsigned char>(Row.Identifier[2])))
        Visit(Row.Identifier.substr(2));
    std::string_view Rest = Row.Also;
    while (!Rest.empty()) {
        const std::size_t Blank = Rest.find(' ');
        Visit(Rest.substr(0, Blank));
        Rest = Blank == std::string_view::npos ? std::string_view{} : Rest.substr(Blank + 1);
    }
}

// Tries the rows in order and returns the value of the first with a matching name, so "both" for
// --text gives tsBoth. Names are gathered in Known on the way; by the time the error is made, all
// rows have been visited and the list for the suggestion is complete.
template <std::size_t N>
int ChooseValue(const std::string& Option, const std::string& Text, const std::array<ValueName, N>& Rows) {
    std::vector<std::string> Known;
    for (const ValueName& Row : Rows) {
        bool Found = false;
        ForEachValueName(Row, [&](std::string_view Name) {
            // |= keeps an earlier match, since the visitor is called again for the row's remaining
            // names and cannot stop the walk.
            Found |= SameName(Name, Text);
            Known.push_back(Lower(Name));  // suggested as people type them
        });
        if (Found) return Row.Value;
    }
    std::string Values;
    for (std::size_t I = 0; I < N; ++I) Values += std::string(I ? ", " : "") + std::string(Rows[I].Identifier);
    const std::string Near = NearestName(Text, Known);
    throw UsageError(WithNearest(Say(CliMessage::OneOf, {Option, Values, Text}), Near));
}

std::vector<std::string> AllTypeNames() {
    std::vector<std::string> Names;
    for (const SymbologyInfo& Row : Catalogue)
        ForEachName(Row, [&](std::string_view Name) { Names.push_back(Lower(Name)); });
    return Names;
}

// The name a type is suggested by: the first of the names people use, else its identifier
// ("code128", not the bare "128" that its identifier leaves without bcCode).
std::string SuggestedName(const SymbologyInfo& Row) {
    const std::string_view Names = Row.Names;
    return std::string(Names.empty() ? Row.Identifier : Names.substr(0, Names.find(' ')));
}

UsageError UnknownType(const std::string& Name, const std::string& Near) {
    return UsageError(Near.empty() ? Join(Say(CliMessage::UnknownType, {Name}), Say(CliMessage::SeeListTypes))
                                   : WithNearest(Say(CliMessage::UnknownType, {Name}), Near));
}

// On failure two lookups follow: NearestName finds the closest spelling among the names of all
// types, and FindSymbology leads from it to the row whose usual name is suggested. The result of
// FindSymbology is used without a test because Near is then one of the catalogue's own names.
TBarType ParseType(const std::string& Name) {
    if (const auto Type = BarTypeFromName(Name)) return *Type;
    const std::string Near = NearestName(Name, AllTypeNames());
    throw UnknownType(Name, Near.empty() ? Near : SuggestedName(*FindSymbology(Near)));
}

ImageFormat ParseOutput(const std::string& Path) {
    const auto Format = ImageFormatOf(Path);
    if (!Format)
        throw UsageError(Say(CliMessage::OutputName, {Path}));
    return *Format;
}

// Reads one word, or several joined by -, at most one of them for each direction and in either
// order. "top-left" gives the words "top" and "left", so Down and Across both become Start;
// "right" alone sets Across to End and leaves Down centred.
void ParseAlign(label::SheetStyle& Style, const std::string& Option, const std::string& Value) {
    using label::Align;
    // These note that a direction is settled. A second word for it then matches neither of the
    // first two branches, so "left-right" falls through to the error.
    bool Across = false, Down = false;
    // Centre is set first because the word center changes nothing below, and a single word leaves
    // the other direction as it is.
    Style.Across = Style.Down = Align::Centre;
    // <= lets the loop look at the empty word that an empty value or a - at the end leaves; Start
    // then ends at size() + 1.
    for (std::size_t Start = 0; Start <= Value.size();) {
        std::size_t End = Value.find('-', Start);
        if (End == std::string::npos) End = Value.size();
        const std::string Word = Value.substr(Start, End - Start);
        if (!Across && (SameName(Word, "left") || SameName(Word, "right"))) {
            Style.Across = SameName(Word, "left") ? Align::Start : Align::End;
            Across = true;
        } else if (!Down && (SameName(Word, "top") || SameName(Word, "bottom"))) {
            Style.Down = SameName(Word, "top") ? Align::Start : Align::End;
            Down = true;
        } else if (!SameName(Word, "center") && !SameName(Word, "centre")) {
            throw UsageError(Say(CliMessage::AlignValue, {Option, Value}));
        }
        Start = End + 1;
    }
}

// HelpText prints the options section by section from its own list of titles; a value added here
// needs a title there, or its options stay out of the help.
enum class Section { Output, Symbol, Drawing, Paper, Data, Batch, Sheets, Other };

// One option: its names, the name of its value (empty for a flag), where --help lists it
// and what it says there (lines joined by '\n'), and what it sets.
struct OptionRow {
    std::string_view Long;
    char Short;
    // Its first character also steers the parser: an empty name means that no value is taken, a
    // leading [ that the value may be left out, anything else that one is needed.
    std::string_view ValueName;
    Section Part;
    std::string_view Help;
    // Option is the long name, also when the short one was typed, so that errors name it. The
    // pointer is null for "--", which ParseArguments handles itself.
    void (*Apply)(CliOptions& Options, const std::string& Value, const std::string& Option);
};

using O = CliOptions;
using V = const std::string&;

// Rows of a section are listed in the help in this order. Repeats are found by a row's address, so
// the table must stay in one place while arguments are read. The array size must equal the number
// of rows: a larger one would compile and add blank rows, which HelpText would print under Output,
// the section with value 0.
const std::array<OptionRow, 59> OptionRows{{
    {"--output", 'o', "FILE", Section::Output,
     "draw the symbol into FILE, a picture chosen by its extension:\n.bmp, .png, .svg or .pdf; - writes PNG to standard output.\n"
     "The picture is just large enough for the turned symbol and its\ntext, plus the margin on every side",
     [](O& Options, V Value, V) {
         // Parsed before Output is set, so that a stored path comes with its format.
         Options.Format = ParseOutput(Value);
         Options.Output = Value;
     }},
    {"--dump", 0, "", Section::Output,
     "print the symbol as one JSON object on one line: type, data,\ndata_hex, text (the human-readable text), text_hex, pattern,\n"
     "classes (the four element widths in pixels), ratio (after the\nsymbology's clamp), width (in pixels), the check digit\n"
     "computed or verified, the findings that --literal let through,\n"
     "and an add-on's addon (its digits), addon_pattern and addon_width;\n"
     "with --dpi, --xdim, --quiet-zones, --bar-reduce or --bearer also\nmodule_dots, quiet_zone (modules), bar_height_dots,\n"
     "bar_reduce_dots, bearer, bearer_dots and dpi. A 2-D symbol adds\nsize, level, mask, codewords and rows (the modules, 1 dark)",
     [](O& Options, V, V) { Options.Dump = true; }},
    {"--list-types", 0, "", Section::Output, "list the barcode types with their display names",
     [](O& Options, V, V) { Options.ListTypes = true; }},
    {"--type", 't', "TYPE", Section::Symbol,
     "barcode type (default code39): an identifier like bcCodeEAN13,\nwith or without bc or bcCode, a display name or a name below;\n"
     "letter case, -, _ and blanks do not matter",
     [](O& Options, V Value, V) { Options.BarType = ParseType(Value); }},
    {"--checksum", 0, "CS", Section::Symbol,
     "auto (default): EAN-8, EAN-13, UPC-A and UPC-E get their check digit\nadded to the message digits or verified in the whole number, MSI\n"
     "its modulo-10 digit; none (csNone): no check character asked;\nthe checks by name, where the symbology has them: mod10 (EAN/UPC,\n"
     "EAN-128, Interleaved 2 of 5, MSI), mod1010, mod11, mod1110 (MSI),\nmod43 (Code 39); csModulo10: the symbology's own (Code 39 mod43,\n"
     "the others mod10), as the window asks it",
     [](O& Options, V Value, V Option) {
         Options.Check = static_cast<CheckMode>(ChooseValue(Option, Value, CheckValues));
         // CheckSum holds the same choice in the two values csNone and csModulo10: auto becomes
         // csNone, and a check asked by name, mod43 too, becomes csModulo10. Check keeps the full
         // choice.
         Options.CheckSum = Options.Check == CheckMode::None || Options.Check == CheckMode::Auto ? csNone : csModulo10;
     }},
    {"--literal", 0, "", Section::Symbol,
     "give the data and --checksum to the engine as they are, without\nvalidation: what the Quorvel window draws for them",
     [](O& Options, V, V) { Options.Literal = true; }},
    {"--gs1-nocheck", 0, "", Section::Symbol,
     "GS1-128, GS1 DataMatrix, GS1 QR: check the AIs' syntax (known\nAI, length, characters) but not their content (check digits,\n"
     "dates, codes); a Digital Link URI's form is checked all the same",
     [](O& Options, V, V) { Options.Gs1NoCheck = true; }},
    {"--gs1-partial", 0, "", Section::Symbol,
     "GS1-128: the symbol is one of several on an item, so the AIs that\nan AI must come with (the dictionary's req=) may stand in another\n"
     "symbol: their absence here is no error",
     [](O& Options, V, V) { Options.Gs1Partial = true; }},
    {"--ecc", 0, "LEVEL", Section::Symbol,
     "QR Code, Micro QR, GS1 QR: error correction level L, M, Q or H\n(about 7, 15, 25, 30 % restored; default M, Micro QR L)",
     [](O& Options, V Value, V Option) { Options.Level = static_cast<QrLevel>(ChooseValue(Option, Value, LevelValues)); }},
    {"--qr-version", 0, "N", Section::Symbol,
     "QR Code and GS1 QR: version 1-40 (21x21 to 177x177 modules);\nMicro QR: 1-4 or M1-M4. Default: the smallest that holds the data",
     [](O& Options, V Value, V Option) {
         // An M sets the upper limit and is then cut off, since ParseAtLeast reads a plain number:
         // "M3" gives 3 of at most 4, "12" gives 12 of at most 40. A lone "M" leaves an empty
         // text, which ParseInt refuses. SymbolVersion does not record whether the M was there.
         const bool Micro = !Value.empty() && (Value[0] == 'M' || Value[0] == 'm');
         Options.SymbolVersion = ParseAtLeast(Option, Micro ? Value.substr(1) : Value, 1);
         if (Options.SymbolVersion > (Micro ? 4 : 40))
             throw UsageError(Say(CliMessage::AtMost, {Option, Micro ? "M4" : "40"}));
     }},
    {"--mask", 0, "N", Section::Symbol,
     "QR Code and GS1 QR: mask 0-7, Micro QR 0-3 (default: the one the\nstandard's penalty rules choose)",
     [](O& Options, V Value, V Option) { Options.Mask = ParseWithin(Option, Value, 0, 7); }},
    {"--dm-size", 0, "SIZE", Section::Symbol,
     "Data Matrix and GS1 DataMatrix: a fixed size, 24x24 (10x10 to\n144x144) or 8x18 to 16x48 rectangles; or the smallest that holds\n"
     "the data: auto (default) a square, rect a rectangle, any either",
     [](O& Options, V Value, V Option) {
         // 0 rows and columns mean that no fixed size is asked and that MatrixShape decides.
         Options.MatrixRows = Options.MatrixColumns = 0;
         Options.MatrixShape = DataMatrixShape::Square;
         if (const auto Shape = std::ranges::find_if(MatrixShapes, [&](const auto& Named) { return SameName(Value, Named.first); });
             Shape != MatrixShapes.end()) {
             Options.MatrixShape = Shape->second;
             return;
         }
         // The first x divides the value: "8x18" gives 8 rows and 18 columns. "24" has none, so
         // its columns are read from an empty text and refused; "8x18x2" fails on "18x2".
         const std::size_t By = Lower(Value).find('x');
         const auto Part = [&](const std::string& Text) {
             // Checked here so that the error names the forms of --dm-size; ParseInt would say
             // just that a whole number is needed. Whether such a symbol size exists is not
             // decided here.
             if (!IsWholeNumber(Text))
                 throw UsageError(Say(CliMessage::MatrixSizeValue, {Option, Value}));
             return ParseAtLeast(Option, Text, 1);
         };
         Options.MatrixRows = Part(By == std::string::npos ? Value : Value.substr(0, By));
         Options.MatrixColumns = Part(By == std::string::npos ? std::string() : Value.substr(By + 1));
     }},
    {"--modul", 0, "N", Section::Symbol,
     "narrow element width in pixels, at least 1 (default 2; with --dpi\nor in a PDF the symbology's nominal X-dimension, see --xdim)",
     [](O& Options, V Value, V Option) { Options.Modul = ParseAtLeast(Option, Value, 1); }},
    {"--ratio", 0, "R", Section::Symbol,
     "wide-to-narrow ratio (default 2.0); narrow/wide symbologies\nclamp it to 2.0-3.0, 2 of 5 matrix to 2.25-3.0",
     [](O& Options, V Value, V Option) { Options.Ratio = ParseReal(Option, Value); }},
    {"--height", 0, "SIZE", Section::Drawing,
     "bar height: pixels, at least 1, or 22.85mm, 0.9in (with --dpi) or\n60x (modules); default: the symbology's in modules (EAN-13,\n"
     "UPC-A, UPC-E 69.24, EAN-8 55.24, GS1-128 64.14, ITF-14 31.25,\nothers 50), GS1-128 and ITF-14 on paper at least 31.75 mm;\n"
     "2-D symbols have none",
     [](O& Options, V Value, V Option) {
         // A bare number is a height in pixels and goes to Height. One with a unit waits in
         // HeightAsked, since --dpi and --xdim may still follow on the command line.
         if (HasNoUnit(Value)) Options.Height = ParseAtLeast(Option, Value, 1);
         else Options.HeightAsked = ParseSize(Option, Value, SizeUnit::Millimetres, SizeUnit::Inches, SizeUnit::Modules);
     }},
    {"--angle", 0, "DEG", Section::Drawing, "turn the symbol counter-clockwise by DEG degrees (default 0)",
     [](O& Options, V Value, V Option) { Options.Angle = ParseReal(Option, Value); }},
    {"--text", 0, "SHOW", Section::Drawing,
     "human-readable text: tsNone (none), tsBarCode (default; data),\ntsBarType (type: the type's name) or tsBoth (both)",
     [](O& Options, V Value, V Option) {
         Options.TextShow = static_cast<TTextShow>(ChooseValue(Option, Value, TextShowValues));
     }},
    {"--text-position", 0, "POS", Section::Drawing,
     "tpTopLeft, tpTopRight, tpTopCenter, tpBottomLeft, tpBottomRight\nor tpBottomCenter (default); also top-left ... bottom-center",
     [](O& Options, V Value, V Option) {
         Options.TextPosition = static_cast<TTextPosition>(ChooseValue(Option, Value, TextPositionValues));
     }},
    {"--font", 0, "FAMILY", Section::Drawing,
     "font of the text (default: OCR-B for the EAN/UPC digits, else\n\"Courier New\")",
     [](O& Options, V Value, V) { Options.FontName = Value; }},
    {"--font-size", 0, "SIZE", Section::Drawing,
     "font height in pixels, or in points at --dpi, e.g. 8pt (default:\nEAN/UPC 10 modules, GS1-128 and ITF-14 9, other bars 8; 2-D\n"
     "symbols 12, on paper 8pt)",
     [](O& Options, V Value, V Option) {
         // Noted for both forms, so that a size equal to the default still counts as given.
         Options.FontSizeGiven = true;
         if (HasNoUnit(Value)) Options.FontSize = ParseWithin(Option, Value, 1, label::MaxFontPixels);
         else Options.FontAsked = ParseSize(Option, Value, SizeUnit::Points);
     }},
    {"--font-color", 0, "RRGGBB", Section::Drawing, "colour of the text's characters (default 000000)",
     [](O& Options, V Value, V Option) { Options.FontColor = ParseColor(Option, Value); }},
    {"--bar-color", 0, "RRGGBB", Section::Drawing, "colour of the bars (default 000000)",
     [](O& Options, V Value, V Option) { Options.BarColor = ParseColor(Option, Value); }},
    {"--space-color", 0, "RRGGBB", Section::Drawing, "colour of the spaces between bars (default FFFFFF)",
     [](O& Options, V Value, V Option) { Options.SpaceColor = ParseColor(Option, Value); }},
    {"--text-color", 0, "RRGGBB", Section::Drawing, "colour of the box behind the text (default FFFFFF)",
     [](O& Options, V Value, V Option) { Options.TextColor = ParseColor(Option, Value); }},
    {"--background", 0, "RRGGBB", Section::Drawing, "colour of the rest of the picture (default FFFFFF)",
     [](O& Options, V Value, V Option) { Options.Background = ParseColor(Option, Value); }},
    {"--margin", 0, "PX", Section::Drawing, "room around the symbol on every side (default 10)",
     [](O& Options, V Value, V Option) { Options.Margin = ParseAtLeast(Option, Value, 0); }},
    {"--dpi", 0, "N", Section::Paper,
     "the printer's dots per inch: recorded in BMP and PNG files, the\nsize in mm of SVG and PDF pictures (a PDF page is 600 without\n"
     "it), and the resolution of sizes in mm, inches, mils and points.\nWithout --modul or --xdim the module is the symbology's nominal\n"
     "X-dimension (see --xdim)",
     [](O& Options, V Value, V Option) {
         Options.Dpi = ParseAtLeast(Option, Value, 1);
         Options.DpiGiven = true;
     }},
    {"--xdim", 0, "SIZE", Section::Paper,
     "the module (X-dimension) on paper, 0.33mm, 13mil or 0.013in, with\n--dpi: drawn on the nearest whole number of dots (at least 1); a\n"
     "module that is more than 5 % off is said on standard error.\nDefault with --dpi and in a PDF: EAN/UPC 0.33 mm, GS1-128\n"
     "0.495 mm, ITF-14 1.016 mm, POSTNET 0.385 mm, 2-D symbols 0.5 mm,\nothers 0.254 mm (10 mil)",
     [](O& Options, V Value, V Option) {
         Options.XDim = ParseSize(Option, Value, SizeUnit::Millimetres, SizeUnit::Mils, SizeUnit::Inches);
     }},
    {"--quiet-zones", 0, "QZ", Section::Paper,
     "standard (default): the symbology's quiet zones in the space\ncolour, e.g. EAN-13 11 and 7 modules, Code 128 10 and 10;\n"
     "none; or N modules on each side. They come inside --margin",
     [](O& Options, V Value, V Option) {
         // An empty QuietZoneModules stands for the symbology's own zones and 0 for none, so
         // "none" and "0" store the same. QuietZonesGiven tells a standard that was asked for from
         // the standard by default.
         Options.QuietZonesGiven = true;
         if (SameName(Value, "standard")) Options.QuietZoneModules.reset();
         else if (SameName(Value, "none")) Options.QuietZoneModules = 0;
         else if (IsWholeNumber(Value)) Options.QuietZoneModules = ParseAtLeast(Option, Value, 0);
         else throw UsageError(Say(CliMessage::QuietZoneValue, {Option, Value}));
     }},
    {"--text-layout", 0, "LAYOUT", Section::Paper,
     "retail (default for EAN-8, EAN-13, UPC-A, UPC-E and the add-ons):\nguard bars 5 modules longer, the digits in their groups under\n"
     "the bars, the first (and UPC's last) outside; plain: the text\nin one box (--text, --text-position) as the window draws it",
     [](O& Options, V Value, V Option) {
         if (SameName(Value, "retail")) Options.Layout = TextLayout::Retail;
         else if (SameName(Value, "plain")) Options.Layout = TextLayout::Plain;
         else throw UsageError(Say(CliMessage::LayoutValue, {Option, Value}));
     }},
    {"--quiet-zone-marks", 0, "", Section::Paper,
     "with the retail text: the > (and EAN-8's <) that keep the quiet\nzones free",
     [](O& Options, V, V) { Options.QuietZoneMarks = true; }},
    {"--bearer", 0, "STYLE", Section::Paper,
     "bearer bars: frame (round the bars and quiet zones; ITF-14's\ndefault), bars (above and below) or none (the others' default)",
     [](O& Options, V Value, V Option) {
         if (SameName(Value, "frame")) Options.Bearer = BearerStyle::Frame;
         else if (SameName(Value, "bars")) Options.Bearer = BearerStyle::Bars;
         else if (SameName(Value, "none")) Options.Bearer = BearerStyle::None;
         else throw UsageError(Say(CliMessage::BearerValue, {Option, Value}));
     }},
    {"--bearer-thickness", 0, "N", Section::Paper,
     "bearer bars N modules thick, at least 2 (default: ITF-14's 5)",
     [](O& Options, V Value, V Option) { Options.BearerModules = ParseAtLeast(Option, Value, MinBearerThickness); }},
    {"--addon-gap", 0, "N", Section::Paper,
     "EAN-13, UPC-A and UPC-E take a 2- or 5-digit add-on written after\na plus, -d 9780201379624+51995: drawn N modules to the right of\n"
     "the symbol, 7 to 12 (default 9), its digits above it and a\nquiet zone of 5 modules after it",
     [](O& Options, V Value, V Option) { Options.AddOnGapModules = ParseWithin(Option, Value, 7, 12); }},
    {"--bar-reduce", 0, "SIZE", Section::Paper,
     "every bar narrower and every space wider by SIZE, for ink\nspread: 0.02mm (with --dpi) or 1d (dots); at least one dot\n"
     "of the narrowest bar must stay",
     [](O& Options, V Value, V Option) { Options.BarReduce = ParseSize(Option, Value, SizeUnit::Millimetres, SizeUnit::Dots); }},
    {"--data", 'd', "DATA", Section::Data, "the data (bytes as given on the command line)",
     [](O& Options, V Value, V) { Options.Data = Value; }},
    {"--data-hex", 0, "HEX", Section::Data, "the data as hexadecimal byte pairs, e.g. 41422a",
     [](O& Options, V Value, V) {
         Options.Data = ParseHex(Value);
         // Tells these bytes from data typed as text. --data and --data-hex fill the same Data,
         // which is how ParseArguments finds out that data came twice.
         Options.DataIsBytes = true;
     }},
    {"--batch", 0, "LINES", Section::Batch,
     "one symbol per line of the file LINES (- for standard input),\nevery other option applying to all. Lines end in LF or CRLF; a\n"
     "UTF-8 byte-order mark at the start is ignored; empty lines are\nskipped but keep their numbers. A line that fails is reported as\n"
     "LINES:NUMBER: message and the batch goes on. --dump prints one\nJSON line per symbol, in input order. With --batch, -o takes a\n"
     "name holding {n} (the line number, zero-padded to the width of\nthe last one) and/or {data} (the line's data with path\n"
     "separators, a leading -, dots at the ends or in pairs, control\ncharacters, invalid UTF-8 and characters that shells treat\n"
     "specially replaced by _, cut to 200 bytes). Two lines may not\nshare a name",
     [](O& Options, V Value, V) { Options.Batch = Value; }},
    {"--jobs", 'j', "N", Section::Batch,
     "encode and write on N threads (default: one per processor); the\nfiles and the JSON lines are the same for any N",
     [](O& Options, V Value, V Option) { Options.Jobs = ParseAtLeast(Option, Value, 1); }},
    {"--quiet", 'q', "", Section::Batch,
     "no progress bar and no summary (errors are still reported). The\nprogress bar shows on a terminal for more than 1000 lines",
     [](O& Options, V, V) { Options.Quiet = true; }},
    {"--sheet", 0, "SHEET", Section::Sheets,
     "lay the labels out on sheets and write them as one PDF (-o\nFILE.pdf) or print them (--print): SHEET is a template's brand\n"
     "and part, \"Avery 5160\", \"herma 4226\" (any case; --list-sheets), or\nan inline sheet PAGE:LABEL:COLUMNSxROWS@X0,Y0[+STEPX,STEPY]\n"
     "[:round=R][:margin=M], e.g. A4:70x37:3x8@0,0 or\n8.5inx11in:2inx1in:4x10@0.25in,0.5in+2in,1in; PAGE a paper name\n"
     "or WIDTHxHEIGHT, LABEL WIDTHxHEIGHT or circle=DIAMETER, lengths\nin mm (bare), cm, in or pt. The data comes from --batch, --csv,\n"
     "--seq or -d; the module is --xdim (default: the nominal), made\nsmaller to fit down to 0.264 mm for EAN/UPC and 0.19 mm for the\nothers",
     [](O& Options, V Value, V) { Options.Sheet = Value; }},
    {"--list-sheets", 0, "[WORD]", Section::Sheets,
     "list the sheet templates (brand, part, page, label size, labels\nper sheet, description), those holding WORD when given",
     [](O& Options, V Value, V) { Options.ListSheets = Value; }},
    {"--templates", 0, "DIR", Section::Sheets,
     "read the sheet templates from DIR (default\n/usr/share/libglabels-3.0/templates, Debian's glabels-data)",
     [](O& Options, V Value, V) { Options.TemplateFolder = Value; }},
    {"--csv", 0, "FILE", Section::Sheets,
     "one label per record of the CSV file FILE (- for standard input):\nRFC 4180, a header row naming the columns, quoted fields with\n"
     "commas and line breaks, a UTF-8 byte-order mark ignored",
     [](O& Options, V Value, V) { Options.Csv = Value; }},
    {"--data-column", 0, "COLUMN", Section::Sheets, "the CSV column of the symbol's data, by name or number\n(default: the first)",
     [](O& Options, V Value, V) { Options.DataColumn = Value; }},
    {"--text-column", 0, "COLUMNS", Section::Sheets,
     "CSV columns printed as lines of text under the symbol, by name\nor number, separated by commas (price,name)",
     [](O& Options, V Value, V) {
         // The loop leaves by break after the last name: "price,name" gives "price" up to the
         // comma at 5, then "name" from 6, where no comma is found. Empty names between commas are
         // kept as empty entries.
         for (std::size_t Start = 0;;) {
             const std::size_t Comma = Value.find(',', Start);
             Options.TextColumns.push_back(Value.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start));
             if (Comma == std::string::npos) break;
             Start = Comma + 1;
         }
     }},
    {"--copies-column", 0, "COLUMN", Section::Sheets, "the CSV column of how many labels each record gets",
     [](O& Options, V Value, V) { Options.CopiesColumn = Value; }},
    {"--seq", 0, "FROM..TO[/STEP]", Section::Sheets, "one label per number of the run, written by --seq-format",
     [](O& Options, V Value, V) { Options.Sequence = Value; }},
    {"--seq-format", 0, "TEXT", Section::Sheets,
     "the data of each number: {n} the number, {n:05} zero-padded to\n5 digits, {n:5} padded with blanks (default {n})",
     [](O& Options, V Value, V) { Options.SequenceFormat = Value; }},
    {"--copies", 0, "N", Section::Sheets, "N labels of each data (default 1)",
     [](O& Options, V Value, V Option) { Options.Copies = ParseAtLeast(Option, Value, 1); }},
    {"--start-at", 0, "ROW,COLUMN", Section::Sheets,
     "the first label's place on the first sheet, to use the rest of a\npartly used sheet: ROW,COLUMN from 1,1 or a label number N",
     [](O& Options, V Value, V) { Options.StartAt = Value; }},
    {"--align", 0, "WHERE", Section::Sheets,
     "the symbol and its text within a rectangular label: center\n(default), left, right, top, bottom, or both as top-left",
     [](O& Options, V Value, V Option) { ParseAlign(Options.Style, Option, Value); }},
    {"--text-size", 0, "PT", Section::Sheets, "the size of the lines of text in points (default 8)",
     [](O& Options, V Value, V Option) {
         // Points are the one unit allowed, so the unit of the parsed size can be dropped and the
         // number kept.
         Options.Style.TextPoints = ParseSize(Option, Value, SizeUnit::Points).Value;
     }},
    {"--outline", 0, "", Section::Sheets, "draw every label's edge, for a test print on plain paper",
     [](O& Options, V, V) { Options.Style.Outline = true; }},
    {"--skip-bad", 0, "", Section::Sheets,
     "leave out the labels whose data cannot be encoded (else their\nplace stays empty); either way the exit status is 1",
     [](O& Options, V, V) { Options.SkipBad = true; }},
    {"--print", 0, "[QUEUE]", Section::Sheets,
     "print the sheets on QUEUE (default: the default printer) through\nCUPS and say what became of the job",
     [](O& Options, V Value, V) { Options.PrintQueue = Value; }},
    {"--help", 'h', "", Section::Other, "show this help", [](O& Options, V, V) { Options.Help = true; }},
    {"--version", 0, "", Section::Other, "show the version", [](O& Options, V, V) { Options.Version = true; }},
    {"--", 0, "", Section::Other, "end of the options: what follows is the data", nullptr},
}};

// Names must match exactly: an abbreviated option gives null, and UnknownOption then suggests the
// full name if it is near enough.
const OptionRow* FindLong(std::string_view Name) {
    for (const OptionRow& Row : OptionRows)
        if (Row.Long == Name) return &Row;
    return nullptr;
}

// Rows without a short name hold 0, so Letter must not be 0. ParseArguments passes the second
// character of an argument that is longer than "-".
const OptionRow* FindShort(char Letter) {
    for (const OptionRow& Row : OptionRows)
        if (Row.Short == Letter) return &Row;
    return nullptr;
}

UsageError UnknownOption(const std::string& Argument) {
    std::vector<std::string> Known;
    for (const OptionRow& Row : OptionRows) Known.emplace_back(Row.Long);
    // The name is compared without its value, which would add to the distance; the message still
    // shows the argument in full. For "--hieght=50" the name compared is "--hieght".
    const std::string Name = Argument.substr(0, Argument.find('='));
    std::string Near = NearestName(Name, Known);
    // No long name is suggested for an argument with a single dash, such as -x.
    if (!Name.starts_with("--")) Near.clear();
    return UsageError(WithNearest(Say(CliMessage::UnknownOption, {Argument}), Near));
}

}  // namespace

// Works in two passes. The loop reads the arguments from left to right and lets the rows store
// their values; the checks after it need the complete set, so the order of the options does not
// matter to them. The first error ends the work with a UsageError, and the half-filled Options is
// dropped.
CliOptions ParseArguments(const std::vector<std::string>& Arguments) {
    CliOptions Options;
    bool OnlyPositional = false;
    // The rows met so far, by address; used to refuse repeats and, after the loop, by WasGiven.
    std::vector<const OptionRow*> Given;
    // The data may come as -d, --data-hex or the positional argument, once in all.
    const OptionRow* DataRow = FindLong("--data");
    const auto Apply = [&](const OptionRow& Row, const std::string& Value) {
        const bool IsData = Row.Long == "--data" || Row.Long == "--data-hex";
        // Data is looked at here instead of Given, because -d, --data-hex and the positional
        // argument are different ways to fill it. Even empty data counts once it is set.
        if (IsData && Options.Data) throw UsageError(Say(CliMessage::DataOnce));
        if (!IsData && std::ranges::find(Given, &Row) != Given.end())
            throw UsageError(Say(CliMessage::GivenTwice, {std::string(Row.Long)}));
        Given.push_back(&Row);
        Row.Apply(Options, Value, std::string(Row.Long));
    };
    for (std::size_t I = 0; I < Arguments.size(); ++I) {
        const std::string& Argument = Arguments[I];
        const auto NextValue = [&](const OptionRow& Row) -> const std::string& {
            if (I + 1 >= Arguments.size()) throw UsageError(Say(CliMessage::NeedsValue, {Argument}));
            const std::string& Value = Arguments[++I];
            // A type's name typed with a blank and no quotes ("-t code 128") reaches us in
            // two arguments: the two together name the type meant.
            if (Row.Long == "--type" && !BarTypeFromName(Value) && I + 1 < Arguments.size())
                if (const SymbologyInfo* Meant = FindSymbology(Value + Arguments[I + 1]))
                    throw UnknownType(Value, SuggestedName(*Meant));
            return Value;
        };
        // Whatever does not look like an option is data: an empty argument, a lone "-", text
        // without a dash in front and, after "--", everything.
        if (OnlyPositional || Argument.empty() || Argument[0] != '-' || Argument == "-") {
            Apply(*DataRow, Argument);
        } else if (Argument == "--") {
            OnlyPositional = true;
        } else if (Argument.starts_with("--")) {
            // --name, --name VALUE or --name=VALUE
            const std::size_t Equals = Argument.find('=');
            const OptionRow* Row = FindLong(std::string_view(Argument).substr(0, Equals));
            // The test on Apply catches "--=x", whose name leads to the row "--" with its null
            // function.
            if (!Row || !Row->Apply) throw UnknownOption(Argument);
            if (Row->ValueName.starts_with('[')) {
                // An optional value: after '=', or the next argument unless it is an option.
                const bool Next = Equals == std::string::npos && I + 1 < Arguments.size() && !Arguments[I + 1].starts_with('-');
                // There are three cases: "--print=Q" gives Q, "--print Q" takes the next argument,
                // and "--print -o a.pdf" gives an empty text, which still sets PrintQueue. Data
                // written straight after such an option is therefore taken as its value.
                Apply(*Row, Equals != std::string::npos ? Argument.substr(Equals + 1) : Next ? Arguments[++I] : std::string());
            } else if (Row->ValueName.empty()) {
                if (Equals != std::string::npos)
                    throw UsageError(Say(CliMessage::TakesNoValue, {std::string(Row->Long)}));
                Apply(*Row, {});
            } else {
                // The cut is at the first =, so a value may hold more of them: "--data=a=b" gives
                // "a=b". "--font=" gives an empty value and does not take the next argument.
                Apply(*Row, Equals != std::string::npos ? Argument.substr(Equals + 1) : NextValue(*Row));
            }
        } else {
            // -x, -x VALUE or -xVALUE; flags do not bundle
            const OptionRow* Row = FindShort(Argument[1]);
            if (!Row) throw UnknownOption(Argument);
            if (Row->ValueName.empty()) {
                // "-qh" is refused whole and not read as -q and -h.
                if (Argument.size() > 2) throw UnknownOption(Argument);
                Apply(*Row, {});
            } else {
                Apply(*Row, Argument.size() > 2 ? Argument.substr(2) : NextValue(*Row));
            }
        }
    }
    // These four options print something and need neither data nor output, so a line such as
    // "--help" passes without the checks.
    if (!Options.Help && !Options.ListTypes && !Options.Version && !Options.ListSheets) {
        // A name missing from OptionRows makes FindLong return null, which is never in Given, so a
        // misspelt name in the lists below would quietly count as not given.
        const auto WasGiven = [&](std::string_view Name) { return std::ranges::find(Given, FindLong(Name)) != Given.end(); };
        try {
            // These flags, with DpiGiven and SizedOnPaper, are set before ResolveSizes gets
            // Options, because an option's value alone does not show whether it was given.
            Options.ModulGiven = WasGiven("--modul");
            Options.HeightGiven = WasGiven("--height");
            // Labels on a sheet and PDF pages are sized on paper: the symbology's nominal
            // module unless one is asked.
            if (Options.Sheet) Options.DpiGiven = true;
            Options.SizedOnPaper = Options.Output && Options.Format == ImageFormat::Pdf;
            Options.Notices = label::ResolveSizes(Options);
            // Left out with --literal, which hands the check asked for to the engine without
            // validation.
            if (!Options.Literal) label::RefuseCheckNotOffered(Options.BarType, Options.Check);
        } catch (const label::LabelError& Error) {
            // Settings that make no label are a command line to mend.
            throw UsageError(Words{Error.what(), Error.Text(Language::Chinese)});
        }
        const int Sources = (Options.Batch ? 1 : 0) + (Options.Data ? 1 : 0) + (Options.Csv ? 1 : 0) + (Options.Sequence ? 1 : 0);
        // Data together with --batch has a message of its own and must be asked about before the
        // general case, which would cover it too.
        if (Options.Batch && Options.Data) throw UsageError(Say(CliMessage::DataOrBatch));
        if (Sources > 1) throw UsageError(Say(CliMessage::OneDataSource));
        if (Sources == 0) throw UsageError(Say(CliMessage::NoData));
        // --csv and --seq are in this list, so past it a run without --sheet has its data from
        // --batch or from Data.
        if (!Options.Sheet) {
            for (const char* Name : {"--csv", "--seq", "--data-column", "--text-column", "--copies-column", "--seq-format", "--copies",
                                     "--start-at", "--align", "--text-size", "--outline", "--skip-bad", "--print", "--templates"})
                if (WasGiven(Name))
                    throw UsageError(Say(CliMessage::GoesWith, {Name, "--sheet"}));
        } else {
            if (Options.Dump) throw UsageError(Say(CliMessage::DumpAndSheet));
            // PrintQueue is tested for being set, not for its text: "--print" without a queue
            // leaves it empty but set.
            if (!Options.Output && !Options.PrintQueue)
                throw UsageError(Say(CliMessage::SheetNeedsOutput));
            // "-o -" fails here as well, since ImageFormatOf gives PNG for it.
            if (Options.Output && Options.Format != ImageFormat::Pdf)
                throw UsageError(Say(CliMessage::SheetWritesPdf));
            if (!Options.Csv)
                for (const char* Name : {"--data-column", "--text-column", "--copies-column"})
                    if (WasGiven(Name)) throw UsageError(Say(CliMessage::GoesWith, {Name, "--csv"}));
            if (WasGiven("--seq-format") && !Options.Sequence)
                throw UsageError(Say(CliMessage::GoesWith, {"--seq-format", "--seq"}));
            // A sheet is done here: the checks below would ask --batch for {n} or {data} in the
            // name, although all its labels go into one PDF.
            return Options;
        }
        if (!Options.Dump && !Options.Output)
            throw UsageError(Say(CliMessage::NothingToDo));
        // An Output that was not given compares unequal to "-", so --dump alone passes.
        if (Options.Dump && Options.Output == "-")
            throw UsageError(Say(CliMessage::DumpAndStandardOutput));
        if (Options.Batch && Options.Output == "-")
            throw UsageError(Say(CliMessage::BatchNotToStandardOutput));
        // Output is tested first because --batch with --dump needs no file name.
        if (Options.Batch && Options.Output && !HasLinePlaceholder(*Options.Output))
            throw UsageError(Say(CliMessage::BatchNeedsLineInName));
    }
    return Options;
}

// The first variable that is set and not empty decides, and the later ones are not looked at:
// LC_ALL=C with LANG=zh_CN.UTF-8 gives English. A value starting with "zh" gives Chinese, whatever
// region or encoding follows.
Language MessageLanguage() {
    for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* Value = std::getenv(Name);
        if (Value && *Value) return std::string_view(Value).starts_with("zh") ? Language::Chinese : Language::English;
    }
    return Language::English;
}

// The tool's own errors carry their text in both languages; the rest goes to the label namespace's
// function of the same name. The cast looks at the object's real type, so callers must pass the
// exception they caught by reference, not a copy made as std::exception.
std::string ErrorMessage(const std::exception& Error, Language In) {
    if (const auto* Own = dynamic_cast<const CliError*>(&Error)) return Own->Text(In);
    return label::ErrorMessage(Error, In);
}

// Built afresh from OptionRows and Catalogue: usage, then the options by section, the types and
// the exit status. The sections come in the order of Titles; within one, rows keep the table's
// order.
std::string HelpText() {
    std::string Help = R"(Usage: quorvel-cli -o FILE [OPTIONS] (-d DATA | --data-hex HEX | DATA)
       quorvel-cli --dump [OPTIONS] (-d DATA | --data-hex HEX | DATA)
       quorvel-cli --batch LINES (-o NAME | --dump) [OPTIONS]
       quorvel-cli --sheet SHEET (--csv FILE | --batch LINES | --seq RUN | -d DATA) (-o FILE.pdf | --print [QUEUE])
       quorvel-cli --list-types | --list-sheets [WORD] | --help | --version
Encodes DATA as a one-dimensional barcode or a 2-D symbol and draws it or dumps it. Data
a symbol cannot carry as given is refused with the reason (--literal draws it anyway).
Options take their value as --name VALUE or --name=VALUE, -x VALUE or -xVALUE; each
option may be given once.
)";
    constexpr std::array<std::pair<Section, std::string_view>, 8> Titles{{
        {Section::Output, "Output"}, {Section::Symbol, "Symbol"}, {Section::Drawing, "Drawing (with -o)"},
        {Section::Paper, "Labels on paper (with -o)"},
        {Section::Data, "Data"}, {Section::Batch, "Batch"}, {Section::Sheets, "Sheets of labels"}, {Section::Other, "Other"},
    }};
    constexpr std::size_t HelpColumn = 23;
    for (const auto& [Part, Title] : Titles) {
        Help += '\n';
        Help += Title;
        Help += ":\n";
        for (const OptionRow& Row : OptionRows) {
            if (Row.Part != Part) continue;
            // The four blanks are as wide as "-o, ", so that long names line up with or without a
            // short one.
            std::string Names = Row.Short ? std::string("-") + Row.Short + ", " : "    ";
            Names += Row.Long;
            if (!Row.ValueName.empty()) {
                Names += ' ';
                Names += Row.ValueName;
            }
            std::string Line = "  " + Names;
            // The help starts in its column, or on the next line where the names reach it.
            if (Line.size() + 1 < HelpColumn) {
                // "  -o, --output FILE" has 19 characters and gets 4 blanks. A line of up to 21
                // fits, which leaves at least 2 blanks; --text-position with its POS comes to 25
                // and goes to the branch below.
                Line.append(HelpColumn - Line.size(), ' ');
            } else {
                Line += '\n';
                Line.append(HelpColumn, ' ');
            }
            std::string_view Rest = Row.Help;
            for (;;) {
                const std::size_t End = Rest.find('\n');
                Line += Rest.substr(0, End);
                Line += '\n';
                if (End == std::string_view::npos) break;
                Rest = Rest.substr(End + 1);
                // Further lines of the text are indented to the same column. The break above comes
                // first, so no indent is left after the last line.
                Line += std::string(HelpColumn, ' ');
            }
            Help += Line;
        }
    }
    Help += "\nTypes (-t): the identifier, then the names also taken\n";
    for (const SymbologyInfo& Row : Catalogue) {
        std::string Line = "  " + std::string(Row.Identifier);
        // The names start after 27 characters: "  bcCodeEAN13" has 13 and gets 14 blanks. An
        // identifier too long for the column gets one blank, and its names follow on the same
        // line, unlike the options above.
        Line += Line.size() + 1 < 27 ? std::string(27 - Line.size(), ' ') : " ";
        std::vector<std::string> Names;
        // The identifier already stands at the start of the line, and a name that ForEachName
        // visits twice is listed once.
        ForEachName(Row, [&](std::string_view Name) {
            if (Name != Row.Identifier && std::ranges::find(Names, std::string(Name)) == Names.end())
                Names.emplace_back(Name);
        });
        for (std::size_t I = 0; I < Names.size(); ++I) Line += (I ? ", " : "") + Names[I];
        Help += Line + "\n";
    }
    Help += R"(
Exit status: 0 on success, 1 when the data cannot be encoded as given or the output
cannot be written (the reason on stderr; no partial file is left) or, in a batch, when
any line failed or the lines cannot be read, 2 when the command line is wrong.
Messages are in English, in Chinese when the locale (LC_ALL, LC_MESSAGES, LANG) is zh_*.
)";
    return Help;
}

// The two literals are joined while compiling, so QUORVEL_VERSION must be defined as a quoted
// string.
std::string VersionText() { return "quorvel-cli " QUORVEL_VERSION; }

}  // namespace quorvel::cli
