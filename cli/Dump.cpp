#include "Dump.h"

#include "HBarCode.h"
#include "Json.h"

namespace quorvel::cli {

std::string DumpJson(const CliOptions& Options, const std::string& Data) {
    double Ratio = Options.Ratio;
    std::string Text = Data;
    const std::string Pattern = EncodeBarcode(Options.BarType, Data, Options.Modul, Ratio, Options.CheckSum, Text);
    const auto Classes = ClassWidths;  // of this encoding, before the width re-encodes
    const int Width = BarcodeWidth(Options.BarType, Data, Options.Modul, Ratio, Options.CheckSum);

    std::string Json = "{\"type\": " + JsonString(BarTypeIdentifier(Options.BarType));
    Json += ", \"data\": " + JsonString(SanitizeUtf8(Data));
    Json += ", \"data_hex\": " + JsonString(HexBytes(Data));
    Json += ", \"text\": " + JsonString(SanitizeUtf8(Text));
    Json += ", \"text_hex\": " + JsonString(HexBytes(Text));
    Json += ", \"pattern\": " + JsonString(Pattern);
    Json += ", \"classes\": [";
    for (std::size_t I = 0; I < Classes.size(); ++I) Json += (I ? ", " : "") + std::to_string(Classes[I]);
    Json += "], \"ratio\": " + JsonNumber(Ratio);
    Json += ", \"width\": " + std::to_string(Width) + "}";
    return Json;
}

}  // namespace quorvel::cli
