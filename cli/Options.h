// The command line of quorvel-cli, parsed into plain settings.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HBarCode.h"
#include "PaperSize.h"
#include "Validate.h"

namespace quorvel::cli {

/// A message in both languages of the command line.
struct Words {
    std::string English, Chinese;
    const std::string& In(Language Which) const { return Which == Language::Chinese ? Chinese : English; }
};

/// An error of the command line's own, in both languages; what() is the English text.
class CliError : public std::runtime_error {
public:
    CliError(const std::string& English, std::string Chinese) : std::runtime_error(English), Chinese_(std::move(Chinese)) {}
    std::string Text(Language In) const { return In == Language::Chinese ? Chinese_ : what(); }

private:
    std::string Chinese_;
};

/// A command line that cannot be understood (exit status 2).
class UsageError : public CliError {
public:
    using CliError::CliError;
};

/// The kinds of picture that -o writes, chosen by the file's extension.
enum class ImageFormat { Bmp, Png, Svg, Pdf };

/// How the human-readable text stands: Auto is Retail for EAN-8, EAN-13, UPC-A, UPC-E and
/// the add-ons, Plain for the others.
enum class TextLayout { Auto, Plain, Retail };

struct CliOptions {
    bool Help = false;
    bool ListTypes = false;
    bool Dump = false;
    bool Version = false;
    TBarType BarType = bcCode39;
    // Auto adds or verifies the retail check digits and asks no optional check character.
    CheckMode Check = CheckMode::Auto;
    TCheckSum CheckSum = csNone;  // what the engine is given: csModulo10 for Check Modulo10
    // The data goes to the engine as it is, unvalidated: the window's symbols exactly.
    bool Literal = false;
    int Modul = 1;
    double Ratio = 2.0;
    std::optional<std::string> Data;  // the bytes to encode
    bool DataIsBytes = false;         // given in hex: bytes as they are, not UTF-8 text
    bool Gs1NoCheck = false;          // GS1-128: syntax checked, content not

    // Batch: one symbol per line of a file ("-": standard input), on Jobs threads.
    std::optional<std::string> Batch;
    int Jobs = 0;  // 0: one per processor
    bool Quiet = false;

    // Drawing: where to, and every setting of DrawBarcode.
    std::optional<std::string> Output;  // a file, or "-" for PNG on standard output
    ImageFormat Format = ImageFormat::Png;
    int Height = 50;
    double Angle = 0;
    TTextShow TextShow = tsBarCode;
    TTextPosition TextPosition = tpBottomCenter;
    std::string FontName = "Courier New";
    int FontSize = 12;  // pixels
    TColor FontColor = clBlack;
    TColor BarColor = clBlack;
    TColor SpaceColor = clWhite;
    TColor TextColor = clWhite;
    TColor Background = clWhite;
    int Margin = 10;
    int Dpi = 600;  // resolution of a PDF page

    // Labels on paper. Sizes are kept as written and resolved to dots once the whole
    // command line is read: Modul from XDim, Height, FontSize and BarReduceDots.
    bool DpiGiven = false;                 // the resolution is recorded in the files
    std::optional<PaperSize> XDim;         // the asked module (mm or mils)
    std::optional<PaperSize> HeightAsked;  // in mm, inches, modules or dots
    std::optional<PaperSize> FontAsked;    // in points or pixels
    bool FontSizeGiven = false;            // else the retail text follows the module
    std::optional<PaperSize> BarReduce;    // in mm or dots
    std::optional<int> QuietZoneModules;   // on each side; empty: the symbology's standard
    bool QuietZonesGiven = false;
    TextLayout Layout = TextLayout::Auto;
    bool QuietZoneMarks = false;
    std::optional<BearerStyle> Bearer;     // empty: the symbology's default
    std::optional<int> BearerModules;      // empty: the symbology's default
    int AddOnGapModules = 9;               // between an EAN/UPC symbol and its add-on
    int BarReduceDots = 0;  // every bar this much narrower, every space this much wider
    // What was drawn instead of what was asked, for standard error.
    std::vector<Words> Notices;
};

CliOptions ParseArguments(const std::vector<std::string>& Arguments);

/// TBarType by any of its names (see ForEachName), letter case, '-', '_' and blanks aside.
std::optional<TBarType> BarTypeFromName(const std::string& Name);

/// The known name nearest to Name when it is a near miss (a letter or two off), else empty.
std::string NearestName(const std::string& Name, const std::vector<std::string>& Known);

/// The identifier of a TBarType ("bcCode39").
std::string BarTypeIdentifier(TBarType BarType);

/// The format of an output path by its extension (any letter case); "-" is PNG.
std::optional<ImageFormat> ImageFormatOf(const std::string& Path);

/// A colour given as RRGGBB (a leading '#' allowed) as $00BBGGRR.
std::optional<TColor> ColorFromHex(const std::string& Text);

std::string HelpText();

/// The program's name and version, "quorvel-cli 0.1.0".
std::string VersionText();

}  // namespace quorvel::cli
