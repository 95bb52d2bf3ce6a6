#include "Options.h"

#include "OutputName.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel::cli {

namespace {

constexpr std::array<std::string_view, BarTypeCount> BarTypeIdentifiers{
    "bcCode_2_5_interleaved", "bcCode_2_5_industrial", "bcCode_2_5_matrix", "bcCode39",
    "bcCode39Extended",       "bcCode128A",            "bcCode128B",        "bcCode128C",
    "bcCode93",               "bcCode93Extended",      "bcCodeMSI",         "bcCodePostNet",
    "bcCodeCodabar",          "bcCodeEAN8",            "bcCodeEAN13",       "bcCodeUPC_A",
    "bcCodeUPC_E0",           "bcCodeUPC_E1",          "bcCodeUPC_Supp2",   "bcCodeUPC_Supp5",
    "bcCodeEAN128A",          "bcCodeEAN128B",         "bcCodeEAN128C",
};

constexpr std::array<std::string_view, 4> TextShowNames{"tsNone", "tsBarCode", "tsBarType", "tsBoth"};
constexpr std::array<std::string_view, 6> TextPositionNames{
    "tpTopLeft", "tpTopRight", "tpTopCenter", "tpBottomLeft", "tpBottomRight", "tpBottomCenter",
};

// Index of Name in Names, compared exactly.
template <std::size_t N>
std::optional<std::size_t> IndexOfName(const std::array<std::string_view, N>& Names,
                                       const std::string& Name) {
    for (std::size_t I = 0; I < N; ++I)
        if (Names[I] == Name) return I;
    return std::nullopt;
}

template <std::size_t N>
std::string NameList(const std::array<std::string_view, N>& Names) {
    std::string List;
    for (std::size_t I = 0; I < N; ++I) List += std::string(I ? ", " : "") + std::string(Names[I]);
    return List;
}

std::string Lower(std::string_view Text) {
    std::string Out(Text);
    std::ranges::transform(Out, Out.begin(), [](unsigned char C) { return std::tolower(C); });
    return Out;
}

int ParseInt(const std::string& Option, const std::string& Text) {
    int Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size() || Text.empty())
        throw UsageError(Option + " needs a whole number, not '" + Text + "'");
    return Value;
}

double ParseReal(const std::string& Option, const std::string& Text) {
    double Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size() || Text.empty())
        throw UsageError(Option + " needs a number, not '" + Text + "'");
    return Value;
}

int ParseAtLeast(const std::string& Option, const std::string& Text, int Least) {
    const int Value = ParseInt(Option, Text);
    if (Value < Least) throw UsageError(Option + " must be at least " + std::to_string(Least));
    return Value;
}

TColor ParseColor(const std::string& Option, const std::string& Text) {
    const auto Color = ColorFromHex(Text);
    if (!Color) throw UsageError(Option + " needs a colour as RRGGBB, not '" + Text + "'");
    return *Color;
}

std::string ParseHex(const std::string& Text) {
    const auto Nibble = [&](char C) {
        if (C >= '0' && C <= '9') return C - '0';
        if (C >= 'a' && C <= 'f') return C - 'a' + 10;
        if (C >= 'A' && C <= 'F') return C - 'A' + 10;
        throw UsageError("--data-hex needs pairs of hexadecimal digits, not '" + Text + "'");
    };
    if (Text.size() % 2 != 0)
        throw UsageError("--data-hex needs pairs of hexadecimal digits, not '" + Text + "'");
    std::string Bytes;
    for (std::size_t I = 0; I < Text.size(); I += 2)
        Bytes += static_cast<char>(Nibble(Text[I]) * 16 + Nibble(Text[I + 1]));
    return Bytes;
}

}  // namespace

std::optional<TBarType> BarTypeFromName(const std::string& Name) {
    for (std::size_t I = 0; I < BarTypeIdentifiers.size(); ++I) {
        const std::string_view Id = BarTypeIdentifiers[I];
        if (Name == Id || Lower(Name) == Lower(Id) || Lower(Name) == Lower(Id.substr(2)))
            return static_cast<TBarType>(I);
    }
    return std::nullopt;
}

std::string BarTypeIdentifier(TBarType BarType) {
    return std::string(BarTypeIdentifiers.at(BarType));
}

std::optional<ImageFormat> ImageFormatOf(const std::string& Path) {
    if (Path == "-") return ImageFormat::Png;
    const auto Dot = Path.rfind('.');
    const auto Slash = Path.rfind('/');
    if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return std::nullopt;
    const std::string Extension = Lower(std::string_view(Path).substr(Dot));
    if (Extension == ".bmp") return ImageFormat::Bmp;
    if (Extension == ".png") return ImageFormat::Png;
    if (Extension == ".svg") return ImageFormat::Svg;
    if (Extension == ".pdf") return ImageFormat::Pdf;
    return std::nullopt;
}

std::optional<TColor> ColorFromHex(const std::string& Text) {
    const std::string_view Digits =
        std::string_view(Text).substr(!Text.empty() && Text[0] == '#' ? 1 : 0);
    if (Digits.size() != 6 || !std::ranges::all_of(Digits, [](unsigned char C) { return std::isxdigit(C); }))
        return std::nullopt;
    std::uint32_t Rgb = 0;
    std::from_chars(Digits.data(), Digits.data() + Digits.size(), Rgb, 16);
    // RRGGBB as written on the web; a colour reference keeps red in its low byte.
    return static_cast<TColor>((Rgb >> 16 & 0xFF) | (Rgb & 0xFF00) | (Rgb & 0xFF) << 16);
}

CliOptions ParseArguments(const std::vector<std::string>& Arguments) {
    CliOptions Options;
    bool OnlyPositional = false;
    const auto SetData = [&](std::string Bytes) {
        if (Options.Data) throw UsageError("give the data only once");
        Options.Data = std::move(Bytes);
    };
    for (std::size_t I = 0; I < Arguments.size(); ++I) {
        const std::string& Argument = Arguments[I];
        const auto Value = [&]() -> const std::string& {
            if (I + 1 >= Arguments.size()) throw UsageError(Argument + " needs a value");
            return Arguments[++I];
        };
        if (OnlyPositional || Argument.empty() || Argument[0] != '-' || Argument == "-") {
            SetData(Argument);
        } else if (Argument == "--") {
            OnlyPositional = true;
        } else if (Argument == "-h" || Argument == "--help") {
            Options.Help = true;
        } else if (Argument == "--list-types") {
            Options.ListTypes = true;
        } else if (Argument == "--dump") {
            Options.Dump = true;
        } else if (Argument == "-t" || Argument == "--type") {
            const std::string& Name = Value();
            const auto BarType = BarTypeFromName(Name);
            if (!BarType) throw UsageError("unknown barcode type '" + Name + "' (see --list-types)");
            Options.BarType = *BarType;
        } else if (Argument == "--checksum") {
            const std::string& Name = Value();
            if (Name == "csNone") Options.CheckSum = csNone;
            else if (Name == "csModulo10") Options.CheckSum = csModulo10;
            else throw UsageError("--checksum is csNone or csModulo10, not '" + Name + "'");
        } else if (Argument == "--modul") {
            Options.Modul = ParseInt(Argument, Value());
            if (Options.Modul < 1) throw UsageError("--modul must be at least 1");
        } else if (Argument == "--ratio") {
            Options.Ratio = ParseReal(Argument, Value());
        } else if (Argument == "-d" || Argument == "--data") {
            SetData(Value());
        } else if (Argument == "--data-hex") {
            SetData(ParseHex(Value()));
        } else if (Argument == "-o" || Argument == "--output") {
            const std::string& Path = Value();
            const auto Format = ImageFormatOf(Path);
            if (!Format)
                throw UsageError("-o needs a file ending in .bmp, .png, .svg or .pdf, or -, not '" +
                                 Path + "'");
            Options.Output = Path;
            Options.Format = *Format;
        } else if (Argument == "--height") {
            Options.Height = ParseAtLeast(Argument, Value(), 1);
        } else if (Argument == "--angle") {
            Options.Angle = ParseReal(Argument, Value());
        } else if (Argument == "--text") {
            const std::string& Name = Value();
            const auto Index = IndexOfName(TextShowNames, Name);
            if (!Index)
                throw UsageError("--text is one of " + NameList(TextShowNames) + ", not '" + Name + "'");
            Options.TextShow = static_cast<TTextShow>(*Index);
        } else if (Argument == "--text-position") {
            const std::string& Name = Value();
            const auto Index = IndexOfName(TextPositionNames, Name);
            if (!Index)
                throw UsageError("--text-position is one of " + NameList(TextPositionNames) +
                                 ", not '" + Name + "'");
            Options.TextPosition = static_cast<TTextPosition>(*Index);
        } else if (Argument == "--font") {
            Options.FontName = Value();
        } else if (Argument == "--font-size") {
            Options.FontSize = ParseAtLeast(Argument, Value(), 1);
        } else if (Argument == "--font-color") {
            Options.FontColor = ParseColor(Argument, Value());
        } else if (Argument == "--bar-color") {
            Options.BarColor = ParseColor(Argument, Value());
        } else if (Argument == "--space-color") {
            Options.SpaceColor = ParseColor(Argument, Value());
        } else if (Argument == "--text-color") {
            Options.TextColor = ParseColor(Argument, Value());
        } else if (Argument == "--background") {
            Options.Background = ParseColor(Argument, Value());
        } else if (Argument == "--margin") {
            Options.Margin = ParseAtLeast(Argument, Value(), 0);
        } else if (Argument == "--dpi") {
            Options.Dpi = ParseAtLeast(Argument, Value(), 1);
        } else if (Argument == "--batch") {
            Options.Batch = Value();
        } else if (Argument == "-j" || Argument == "--jobs") {
            Options.Jobs = ParseAtLeast(Argument, Value(), 1);
        } else if (Argument == "-q" || Argument == "--quiet") {
            Options.Quiet = true;
        } else {
            throw UsageError("unknown option '" + Argument + "'");
        }
    }
    if (!Options.Help && !Options.ListTypes) {
        if (Options.Batch && Options.Data) throw UsageError("give the data or --batch, not both");
        if (!Options.Batch && !Options.Data) throw UsageError("no data given");
        if (!Options.Dump && !Options.Output) throw UsageError("nothing to do: give --dump or -o FILE");
        if (Options.Dump && Options.Output == "-")
            throw UsageError("--dump and -o - would both write to standard output");
        if (Options.Batch && Options.Output == "-")
            throw UsageError("--batch writes one file per line: -o needs a name with {n} or {data}, not -");
        if (Options.Batch && Options.Output && !HasLinePlaceholder(*Options.Output))
            throw UsageError("--batch writes one file per line: -o needs {n} or {data} in its name");
    }
    return Options;
}

std::string HelpText() {
    return R"(Usage: quorvel-cli -o FILE [OPTIONS] (-d DATA | --data-hex HEX | DATA)
       quorvel-cli --dump [OPTIONS] (-d DATA | --data-hex HEX | DATA)
       quorvel-cli --batch LINES (-o NAME | --dump) [OPTIONS]
       quorvel-cli --list-types
Encodes DATA as a one-dimensional barcode and draws it or dumps its pattern.

Output:
  -o, --output FILE    draw the symbol into FILE, a picture chosen by its extension:
                       .bmp, .png, .svg or .pdf; - writes PNG to standard output.
                       The picture is just large enough for the turned symbol and its
                       text, plus the margin on every side
  --dump               print the symbol as one JSON object on one line: type, data,
                       data_hex, text (the human-readable text), text_hex, pattern,
                       classes (the four element widths in pixels), ratio (after the
                       symbology's clamp) and width (in pixels)
  --list-types         list the barcode types with their display names

Symbol:
  -t, --type TYPE      barcode type, e.g. bcCode39 (default), bcCodeEAN13; the "bc"
                       prefix and the letter case may be left out
  --checksum CS        csNone (default) or csModulo10: add the check character
  --modul N            narrow element width in pixels, at least 1 (default 1)
  --ratio R            wide-to-narrow ratio (default 2.0); narrow/wide symbologies
                       clamp it to 2.0-3.0, 2 of 5 matrix to 2.25-3.0

Drawing (with -o):
  --height PX          bar height in pixels, at least 1 (default 50)
  --angle DEG          turn the symbol counter-clockwise by DEG degrees (default 0)
  --text SHOW          human-readable text: tsNone, tsBarCode (default), tsBarType
                       (the type's name) or tsBoth
  --text-position POS  tpTopLeft, tpTopRight, tpTopCenter, tpBottomLeft,
                       tpBottomRight or tpBottomCenter (default)
  --font FAMILY        font of the text (default "Courier New")
  --font-size PX       font height in pixels (default 12)
  --font-color RRGGBB  colour of the text's characters (default 000000)
  --bar-color RRGGBB   colour of the bars (default 000000)
  --space-color RRGGBB colour of the spaces between bars (default FFFFFF)
  --text-color RRGGBB  colour of the box behind the text (default FFFFFF)
  --background RRGGBB  colour of the rest of the picture (default FFFFFF)
  --margin PX          room around the symbol on every side (default 10)
  --dpi N              pixels per inch of a PDF page (default 600)

Data:
  -d, --data DATA      the data (bytes as given on the command line)
  --data-hex HEX       the data as hexadecimal byte pairs, e.g. 41422a
  DATA                 the data as the one positional argument ("--" ends options)

Batch:
  --batch LINES        one symbol per line of the file LINES (- for standard input),
                       every other option applying to all. Lines end in LF or CRLF; a
                       UTF-8 byte-order mark at the start is ignored; empty lines are
                       skipped but keep their numbers. A line that fails is reported as
                       LINES:NUMBER: message and the batch goes on. --dump prints one
                       JSON line per symbol, in input order
  -o NAME              with --batch: a name holding {n} (the line number, zero-padded
                       to the width of the last one) and/or {data} (the line's data with
                       path separators, a leading -, dots at the ends or in pairs,
                       control characters, invalid UTF-8 and characters that shells
                       treat specially replaced by _, cut to 200 bytes). Two lines may
                       not share a name
  -j, --jobs N         encode and write on N threads (default: one per processor); the
                       files and the JSON lines are the same for any N
  -q, --quiet          no progress bar and no summary (errors are still reported). The
                       progress bar shows on a terminal for more than 1000 lines

  -h, --help           show this help

Exit status: 0 on success, 1 when the data cannot be encoded or the output cannot
be written (the reason on stderr; no partial file is left) or, in a batch, when any
line failed or the lines cannot be read, 2 when the command line is wrong.
)";
}

}  // namespace quorvel::cli
