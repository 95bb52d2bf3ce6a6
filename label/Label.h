// A label to the standard: a symbol's data checked and completed, its sizes on paper
// resolved to whole dots, its quiet zones, text layout, bearer bars and bar-width
// reduction. A label spec goes in; a prepared symbol with its geometry in dots comes out,
// or the reason it cannot be made. No Qt, no files: the command line, the window and
// other programs all make their labels here.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"
#include "Symbol.h"
#include "Units.h"
#include "Validate.h"

namespace quorvel::label {

/// A message in both languages; a figure such as a number or an option's name may be one
/// text for both.
struct Words {
    Words() = default;
    Words(std::string Both) : English(Both), Chinese(std::move(Both)) {}
    Words(const char* Both) : Words(std::string(Both)) {}
    Words(std::string InEnglish, std::string InChinese) : English(std::move(InEnglish)), Chinese(std::move(InChinese)) {}
    const std::string& In(Language Which) const { return Which == Language::Chinese ? Chinese : English; }

    std::string English, Chinese;
};

/// A wording in both languages with its figures (each given in both languages, or one text
/// for both) put in: how the message tables of the label library and its programs word a
/// message (label/Messages.cpp).
Words Worded(std::string_view English, std::string_view Chinese, std::initializer_list<Words> Figures);

/// Settings that cannot make a label (a size that needs a resolution, a layout the type
/// does not have, bars reduced to nothing), in both languages; what() is the English text.
class LabelError : public std::runtime_error {
public:
    LabelError(const std::string& English, std::string Chinese) : std::runtime_error(English), Chinese_(std::move(Chinese)) {}
    explicit LabelError(const Words& Text) : LabelError(Text.English, Text.Chinese) {}
    std::string Text(Language In) const { return In == Language::Chinese ? Chinese_ : what(); }

private:
    std::string Chinese_;
};

/// How the human-readable text stands: Auto is Retail for the types with the retail text
/// layout, Plain for the others.
enum class TextLayout { Auto, Plain, Retail };

/// The largest text in pixels: FreeType draws no larger glyphs, and text sizes stay far
/// from the end of an int when the layout scales them.
inline constexpr int MaxFontPixels = 65535;

/// Everything a label is made of but its data. Sizes are kept as asked (mm, mils, inches,
/// points, modules or dots) until ResolveSizes turns them into dots once.
struct LabelSpec {
    TBarType BarType = bcCode39;
    // Auto adds or verifies the retail check digits and asks no optional check character.
    CheckMode Check = CheckMode::Auto;
    TCheckSum CheckSum = csNone;  // what the engine is given: csModulo10 for Check Modulo10
    // The data goes to the engine as it is, unvalidated: the window's symbols exactly.
    bool Literal = false;
    bool DataIsBytes = false;  // bytes as they are, not UTF-8 text
    double Ratio = 2.0;
    bool Gs1NoCheck = false;   // GS1 data: syntax checked, content not
    bool Gs1Partial = false;   // GS1 data: one symbol of several on an item, the AIs that an
                               // AI must come with may stand in another

    // 2-D symbols: what their options structs take; empty, 0 or -1 leaves the choice to
    // the encoder (the smallest size, the standard's mask).
    std::optional<QrLevel> Level;
    int SymbolVersion = 0;                  // QR Code 1-40, Micro QR 1-4 (M1-M4)
    int Mask = -1;
    int MatrixRows = 0, MatrixColumns = 0;  // a fixed Data Matrix size
    DataMatrixShape MatrixShape = DataMatrixShape::Square;  // the shapes an automatic size picks from

    // Sizes. Modul, Height, FontSize and BarReduceDots are dots once resolved. A module of
    // 2 dots is read by every reader; one of 1 is not (zbar misses it in UPC-A, Code 128
    // and Codabar).
    int Modul = 2;
    bool ModulGiven = false;   // Modul was set in dots: no XDim then
    int Height = 50;
    bool HeightGiven = false;  // Height or HeightAsked was set: no nominal height then
    int FontSize = 12;         // at most MaxFontPixels; with FontSizeGiven (a 2-D symbol: also unasked); else FontOf
    int Dpi = 600;
    bool DpiGiven = false;                 // the resolution is recorded in the files
    // The output has a size on paper though no resolution was asked (a PDF page): with
    // DpiGiven, the symbology's nominal module unless a module is asked.
    bool SizedOnPaper = false;
    std::optional<PaperSize> XDim;         // the module on paper (mm, mils or inches)
    std::optional<PaperSize> HeightAsked;  // in mm, inches, modules or dots
    std::optional<PaperSize> FontAsked;    // in points or pixels
    bool FontSizeGiven = false;            // else the text follows the module (FontOf)
    std::optional<PaperSize> BarReduce;    // in mm or dots
    int BarReduceDots = 0;  // every bar this much narrower, every space this much wider

    // Layout.
    std::optional<int> QuietZoneModules;   // on each side; empty: the symbology's standard
    bool QuietZonesGiven = false;
    TextLayout Layout = TextLayout::Auto;
    bool QuietZoneMarks = false;
    std::optional<BearerStyle> Bearer;     // empty: the symbology's default
    std::optional<int> BearerModules;      // empty: the symbology's default
    int AddOnGapModules = 9;               // between an EAN/UPC symbol and its add-on

    // Drawing.
    double Angle = 0;
    TTextShow TextShow = tsBarCode;
    TTextPosition TextPosition = tpBottomCenter;
    std::string FontName;  // empty: the symbology's own (FontOf)
    TColor FontColor = clBlack;
    TColor BarColor = clBlack;
    TColor SpaceColor = clWhite;
    TColor TextColor = clWhite;
};

/// The fonts a label's text gets unless one is named: the retail digits in OCR-B, the
/// font of the EAN/UPC standard (Debian's fonts-ocr-b); other text in the window's font.
inline constexpr std::string_view RetailFontFamily = "OCR B";
inline constexpr std::string_view PlainFontFamily = "Courier New";

/// Turns the spec's asked sizes into dots at its resolution: the module on whole dots
/// (at least 1; on paper, the symbology's nominal module unless one is asked), the bar
/// height (the symbology's nominal height in modules unless one is asked, on paper at
/// least its least height), the font and the bar-width reduction; checks that the layout
/// fits the type. Gives what is drawn other than asked. Impossible combinations are a
/// LabelError.
std::vector<Words> ResolveSizes(LabelSpec& Spec);

/// The text's font of a spec: the named family, else the symbology's own; the asked size,
/// else the symbology's text size in modules (see NominalSizes) of the spec's module, or
/// for a 2-D symbol FontSize pixels (on paper 8 points).
TFontSpec FontOf(const LabelSpec& Spec);

/// The options of the spec's symbology family, as its catalogue row names them. Text data
/// of a 2-D symbol is UTF-8, bytes (DataIsBytes) go in as they are.
SymbologyOptions SymbologyOptionsOf(const LabelSpec& Spec);

}  // namespace quorvel::label
