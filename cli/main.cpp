// quorvel-cli: the barcode engine from the command line.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Json.h"
#include "Options.h"

namespace quorvel::cli {

namespace {

std::string DumpJson(const CliOptions& Options) {
    const std::string& Data = *Options.Data;
    double Ratio = Options.Ratio;
    std::string Text = Data;
    const std::string Pattern =
        EncodeBarcode(Options.BarType, Data, Options.Modul, Ratio, Options.CheckSum, Text);
    const auto Classes = ClassWidths;  // of this encoding, before the width re-encodes
    const int Width = BarcodeWidth(Options.BarType, Data, Options.Modul, Ratio, Options.CheckSum);

    std::string Json = "{\"type\": " + JsonString(BarTypeIdentifier(Options.BarType));
    Json += ", \"data\": " + JsonString(SanitizeUtf8(Data));
    Json += ", \"data_hex\": " + JsonString(HexBytes(Data));
    Json += ", \"text\": " + JsonString(SanitizeUtf8(Text));
    Json += ", \"text_hex\": " + JsonString(HexBytes(Text));
    Json += ", \"pattern\": " + JsonString(Pattern);
    Json += ", \"classes\": [";
    for (std::size_t I = 0; I < Classes.size(); ++I)
        Json += (I ? ", " : "") + std::to_string(Classes[I]);
    Json += "], \"ratio\": " + JsonNumber(Ratio);
    Json += ", \"width\": " + std::to_string(Width) + "}";
    return Json;
}

std::string TypeList() {
    std::string List;
    for (int I = 0; I < BarTypeCount; ++I) {
        const auto BarType = static_cast<TBarType>(I);
        std::string Id = BarTypeIdentifier(BarType);
        Id.resize(24, ' ');
        List += Id + BarTypeName(BarType) + "\n";
    }
    return List;
}

int Run(const std::vector<std::string>& Arguments) {
    CliOptions Options;
    try {
        Options = ParseArguments(Arguments);
    } catch (const UsageError& Error) {
        std::cerr << "quorvel-cli: " << Error.what() << " (try 'quorvel-cli --help')\n";
        return 2;
    }
    if (Options.Help) {
        std::cout << HelpText();
        return 0;
    }
    if (Options.ListTypes) {
        std::cout << TypeList();
        return 0;
    }
    try {
        std::cout << DumpJson(Options) << '\n';
    } catch (const EngineError& Error) {
        std::cerr << Error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

}  // namespace quorvel::cli

int main(int argc, char** argv) {
    return quorvel::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
}
