/*
 * Builds the JSON text of one symbol by appending to a single string. The symbol is prepared
 * first, so an engine error leaves before any text exists. The fields every symbol has come next,
 * then groups that depend on what was prepared: check digit, add-on, matrix and findings. The
 * sizes on paper come last and depend on the options instead.
 */
#include "Dump.h"

#include "HBarCode.h"
#include "Json.h"
#include "Layout.h"
#include "Prepare.h"

namespace quorvel::cli {

std::string DumpJson(const CliOptions& Options, const std::string& Data) {
    const label::PreparedSymbol Prepared = label::PrepareSymbol(Options, Data);
    // Both references point into Prepared, which therefore has to live until the text is complete.
    const Symbol& Encoded = Prepared.Encoded;
    const Geometry& Dots = Prepared.Dots;

    std::string Json = "{\"type\": " + JsonString(BarTypeIdentifier(Encoded.Type));
    Json += ", \"data\": " + JsonString(SanitizeUtf8(Data));
    // The hex form stands beside the text form because bytes that are not valid UTF-8 cannot be
    // shown as they are in JSON text.
    Json += ", \"data_hex\": " + JsonString(HexBytes(Data));
    Json += ", \"text\": " + JsonString(SanitizeUtf8(Encoded.Text));
    Json += ", \"text_hex\": " + JsonString(HexBytes(Encoded.Text));
    Json += ", \"pattern\": " + JsonString(PatternOf(Encoded));
    Json += ", \"classes\": [";
    // The separator goes before each value but the first, so 1, 2, 3 has no trailing comma and an
    // empty list gives [].
    for (std::size_t I = 0; I < Dots.ClassDots.size(); ++I) Json += (I ? ", " : "") + std::to_string(Dots.ClassDots[I]);
    Json += "], \"ratio\": " + JsonNumber(Encoded.Ratio);
    Json += ", \"width\": " + std::to_string(WidthDotsOf(Encoded, Dots));
    // Added only where they say something, so that a symbol without them dumps as before.
    if (Prepared.Retail) {
        Json += ", \"check_digit\": " + JsonString(std::string(1, Prepared.Retail->CheckDigit));
        Json += std::string(", \"check_digit_was\": ") + (Prepared.Retail->Computed ? "\"computed\"" : "\"verified\"");
    }
    if (Prepared.AddOn) {
        Json += ", \"addon\": " + JsonString(Prepared.AddOn->Text);
        Json += ", \"addon_pattern\": " + JsonString(PatternOf(*Prepared.AddOn));
        // The add-on is measured with the same dot sizes as the main symbol.
        Json += ", \"addon_width\": " + std::to_string(WidthDotsOf(*Prepared.AddOn, Dots));
    }
    // A matrix without rows marks a symbol that has none, and the whole group is left out.
    if (const ModuleMatrix& M = Encoded.Matrix; M.Rows > 0) {
        const MatrixFacts& Facts = Encoded.Facts;
        Json += ", \"size\": " + JsonString(Facts.Size);
        if (!Facts.Level.empty()) Json += ", \"level\": " + JsonString(Facts.Level);
        // Zero is a mask like the others; a negative value means there is none to report.
        if (Facts.Mask >= 0) Json += ", \"mask\": " + std::to_string(Facts.Mask);
        Json += ", \"codewords\": [";
        for (std::size_t I = 0; I < Facts.Codewords.size(); ++I) Json += (I ? ", " : "") + std::to_string(Facts.Codewords[I]);
        Json += "], \"rows\": [";
        // One buffer serves all rows: each pass overwrites every column, so nothing of the row
        // before remains. Modules 1, 0, 1 become "101".
        std::string Row(static_cast<std::size_t>(M.Columns), '0');
        for (int R = 0; R < M.Rows; ++R) {
            for (int C = 0; C < M.Columns; ++C) Row[static_cast<std::size_t>(C)] = M.At(R, C) ? '1' : '0';
            Json += (R ? ", " : "") + JsonString(Row);
        }
        Json += "]";
    }
    if (!Prepared.Findings.empty()) {
        Json += ", \"findings\": [";
        for (std::size_t I = 0; I < Prepared.Findings.size(); ++I)
            Json += (I ? ", " : "") + JsonString(SanitizeUtf8(DescribeFinding(Options.BarType, Prepared.Findings[I], Language::English)));
        Json += "]";
    }
    // Any one of these options brings the whole group, but dpi itself is added only when it was
    // given.
    if (Options.DpiGiven || Options.XDim || Options.QuietZonesGiven || Options.BarReduce || Options.Bearer ||
        Options.BearerModules) {
        // The sizes on paper, in dots, as the picture draws them.
        const label::PaperLayout Layout = label::PaperLayoutOf(Options, Encoded.Type);
        Json += ", \"module_dots\": " + std::to_string(Dots.ModuleDots());
        Json += ", \"quiet_zone\": [" + std::to_string(Layout.QuietLeft) + ", " + std::to_string(Layout.QuietRight) + "]";
        Json += ", \"bar_height_dots\": " + std::to_string(Layout.BarHeight);
        Json += ", \"bar_reduce_dots\": " + std::to_string(Dots.BarReduceDots);
        Json += std::string(", \"bearer\": ") +
                (Layout.Bearer == BearerStyle::Frame ? "\"frame\"" : Layout.Bearer == BearerStyle::Bars ? "\"bars\"" : "\"none\"");
        Json += ", \"bearer_dots\": " + std::to_string(Layout.BearerDots);
        if (Options.DpiGiven) Json += ", \"dpi\": " + std::to_string(Options.Dpi);
    }
    return Json + "}";
}

}  // namespace quorvel::cli
