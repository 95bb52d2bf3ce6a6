// Makes two labels to the standard with the installed Quorvel libraries and writes each as
// an SVG file: an EAN-13 at its nominal X-dimension for a 300-dpi printer, and a GS1-128.
//
//   engine_svg [FOLDER]   writes FOLDER/ean13.svg and FOLDER/gs1-128.svg (FOLDER: .)
#include <quorvel/Drawing.h>
#include <quorvel/Label.h>
#include <quorvel/Layout.h>
#include <quorvel/Prepare.h>
#include <quorvel/SvgFile.h>

#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace quorvel;

// A label as SVG: the data checked and completed, the symbol drawn once with its quiet
// zones and text on a recording canvas, then written just as large as what was drawn.
std::string LabelSvg(label::LabelSpec Spec, const std::string& Data) {
    for (const label::Words& Notice : label::ResolveSizes(Spec)) std::cerr << "engine_svg: " << Notice.English << '\n';
    const label::PreparedSymbol Prepared = label::PrepareSymbol(Spec, Data);
    Drawing Recorded;
    RecordingCanvas Recorder(Recorded, Spec.Dpi);
    label::DrawLabel(Recorder, Prepared, Spec);
    const PixelBox& Box = Recorded.Box;
    const TPoint Offset{static_cast<int>(-Box.Left), static_cast<int>(-Box.Top)};
    return SvgOfDrawing(Recorded, Offset, static_cast<int>(Box.Right - Box.Left + 1),
                        static_cast<int>(Box.Bottom - Box.Top + 1), clWhite, Spec.Dpi);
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
    try {
        // EAN-13 at 0.33 mm on a 300-dpi printer: the module on whole dots, the standard's
        // bar height, quiet zones and digits; the check digit of the twelve is added.
        label::LabelSpec Ean;
        Ean.BarType = bcCodeEAN13;
        Ean.Dpi = 300;
        Ean.DpiGiven = true;
        Ean.XDim = label::PaperSize{0.33, label::SizeUnit::Millimetres};
        Ean.FontName = "DejaVu Sans Mono";

        // GS1-128: element strings with their AIs in brackets, every element checked (the
        // GTIN's check digit, the date) and FNC1 placed where the data needs it.
        label::LabelSpec Gs1 = Ean;
        Gs1.BarType = bcCodeGS1_128;
        Gs1.XDim = label::PaperSize{0.5, label::SizeUnit::Millimetres};

        if (!Write(Folder + "/ean13.svg", LabelSvg(Ean, "400638133393")) ||
            !Write(Folder + "/gs1-128.svg", LabelSvg(Gs1, "(01)09501101530003(17)250101(10)AB-12")))
            return 1;
        std::cout << "EAN-13 -> " << Folder << "/ean13.svg\nGS1-128 -> " << Folder << "/gs1-128.svg\n";
    } catch (const std::exception& Error) {
        // Refused data, engine and label errors carry their reason in the user's language.
        std::cerr << "engine_svg: " << label::ErrorMessage(Error, Language::English) << '\n';
        return 1;
    }
    return 0;
}
