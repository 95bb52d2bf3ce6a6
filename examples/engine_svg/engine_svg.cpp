// Makes an EAN-13 and a GS1-128 symbol with the installed Quorvel engine and writes each
// as an SVG file.
//
//   engine_svg [FOLDER]   writes FOLDER/ean13.svg and FOLDER/gs1-128.svg (FOLDER: .)
#include <quorvel/Catalogue.h>
#include <quorvel/DataError.h>
#include <quorvel/Drawing.h>
#include <quorvel/SvgFile.h>
#include <quorvel/Symbol.h>
#include <quorvel/Validate.h>

#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace quorvel;

// A symbol as SVG: drawn once on a recording canvas, then written as a picture just
// large enough for its bars and text, with the symbology's quiet zones left and right
// and a margin above and below.
std::string SvgOf(const Symbol& Encoded, const DrawOptions& Options) {
    Drawing Recorded;
    RecordingCanvas Recorder(Recorded);
    Draw(Recorder, Encoded, Options);

    const QuietZone Quiet = InfoOf(Encoded.Type).Quiet;
    const int Module = Encoded.Widths[0];
    const int Left = Quiet.Left * Module, Right = Quiet.Right * Module, Margin = 4 * Module;
    const PixelBox& Box = Recorded.Box;
    const int Width = static_cast<int>(Box.Right - Box.Left + 1) + Left + Right;
    const int Height = static_cast<int>(Box.Bottom - Box.Top + 1) + 2 * Margin;
    const TPoint Offset{static_cast<int>(Left - Box.Left), static_cast<int>(Margin - Box.Top)};
    return SvgOfDrawing(Recorded, Offset, Width, Height, clWhite);
}

bool Write(const std::string& Path, const std::string& Bytes) {
    std::ofstream File(Path, std::ios::binary);
    File << Bytes;
    File.close();
    if (!File) std::cerr << "engine_svg: cannot write " << Path << '\n';
    return static_cast<bool>(File);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string Folder = argc > 1 ? argv[1] : ".";
    DrawOptions Options;
    Options.BarHeight = 80;
    Options.Font.Name = "DejaVu Sans Mono";
    Options.Font.PixelSize = 16;

    try {
        // EAN-13: the twelve digits of the number are checked, and the check digit added.
        const std::string Digits = "400638133393";
        for (const Finding& Found : ValidateData(bcCodeEAN13, Digits, CheckMode::Auto)) {
            std::cerr << "engine_svg: " << DescribeFinding(bcCodeEAN13, Found, Language::English) << '\n';
            return 1;
        }
        const RetailNumber Number = CompleteRetail(bcCodeEAN13, Digits, CheckMode::Auto);
        const Symbol Ean = Encode({.Type = Number.Type, .Data = Number.Data, .Modul = 2});

        // GS1-128: element strings with their AIs in brackets; every element is checked
        // (the GTIN's check digit, the date) and FNC1 placed where the data needs it.
        const Symbol Gs1 = Encode({.Type = bcCodeGS1_128, .Data = "(01)09501101530003(17)250101(10)AB-12", .Modul = 2});

        if (!Write(Folder + "/ean13.svg", SvgOf(Ean, Options)) || !Write(Folder + "/gs1-128.svg", SvgOf(Gs1, Options)))
            return 1;
        std::cout << InfoOf(Ean.Type).Title << ' ' << Number.Number << " -> " << Folder << "/ean13.svg\n"
                  << InfoOf(Gs1.Type).Title << ' ' << Gs1.Text << " -> " << Folder << "/gs1-128.svg\n";
    } catch (const EngineError& Error) {
        // Engine errors carry a stable identifier: the reason in the user's language.
        std::cerr << "engine_svg: " << Error.Subject() << ": " << ReasonOf(Error, Language::English) << '\n';
        return 1;
    }
    return 0;
}
