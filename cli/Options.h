// The command line of quorvel-cli, parsed into plain settings.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HBarCode.h"
#include "Label.h"
#include "Sheet.h"
#include "Validate.h"

namespace quorvel::cli {

using label::PaperSize;
using label::SizeUnit;
using label::TextLayout;
using label::Words;

/// An error of the command line's own, in both languages; what() is the English text.
class CliError : public std::runtime_error {
public:
    explicit CliError(const Words& Text) : std::runtime_error(Text.English), Chinese_(Text.Chinese) {}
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

/// The command line: a label spec (what and how to draw) and what to do with it.
struct CliOptions : label::LabelSpec {
    bool Help = false;
    bool ListTypes = false;
    bool Dump = false;
    bool Version = false;
    std::optional<std::string> Data;  // the bytes to encode

    // Batch: one symbol per line of a file ("-": standard input), on Jobs threads.
    std::optional<std::string> Batch;
    int Jobs = 0;  // 0: one per processor
    bool Quiet = false;

    // Sheets of labels: the template's name or an inline sheet, and where the labels'
    // data comes from (--batch, --csv, --seq or -d), how many of each and where to start.
    std::optional<std::string> Sheet;
    std::optional<std::string> ListSheets;  // the word to look for; "" lists all
    std::string TemplateFolder;             // the template database's folder
    std::optional<std::string> Csv;
    std::optional<std::string> DataColumn, CopiesColumn;
    std::vector<std::string> TextColumns;
    std::optional<std::string> Sequence;
    std::string SequenceFormat = "{n}";
    int Copies = 1;
    std::optional<std::string> StartAt;     // ROW,COLUMN or a label number
    label::SheetStyle Style;
    bool SkipBad = false;
    std::optional<std::string> PrintQueue;  // "" for the default printer

    // Where to: a file, or "-" for PNG on standard output.
    std::optional<std::string> Output;
    ImageFormat Format = ImageFormat::Png;
    TColor Background = clWhite;
    int Margin = 10;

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

/// The language of the user's locale: Chinese when LC_ALL, else LC_MESSAGES, else LANG
/// names zh_*, English otherwise.
Language MessageLanguage();

/// The message of an error for standard error, without the program's name: the command
/// line's own errors in In, the rest as the label library words them.
std::string ErrorMessage(const std::exception& Error, Language In);

std::string HelpText();

/// The program's name and version, "quorvel-cli 0.1.1".
std::string VersionText();

}  // namespace quorvel::cli
