#include "Options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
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
        } else {
            throw UsageError("unknown option '" + Argument + "'");
        }
    }
    if (!Options.Help && !Options.ListTypes) {
        if (!Options.Data) throw UsageError("no data given");
        if (!Options.Dump) throw UsageError("nothing to do: give --dump");
    }
    return Options;
}

std::string HelpText() {
    return R"(Usage: quorvel-cli --dump [OPTIONS] (-d DATA | --data-hex HEX | DATA)
       quorvel-cli --list-types
Encodes DATA as a one-dimensional barcode.

Output:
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

Data:
  -d, --data DATA      the data (bytes as given on the command line)
  --data-hex HEX       the data as hexadecimal byte pairs, e.g. 41422a
  DATA                 the data as the one positional argument ("--" ends options)

  -h, --help           show this help

Exit status: 0 on success, 1 when the data cannot be encoded (the reason on
stderr), 2 when the command line is wrong.
)";
}

}  // namespace quorvel::cli
