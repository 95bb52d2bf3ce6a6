// quorvel-cli's PNG and BMP pictures of symbols painted straight into packed rows are the
// files of the byte-per-pixel picture, over the kinds of drawing that the symbols and
// options make; those that the packed rows cannot hold take the byte-per-pixel path.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "BmpFile.h"
#include "ImageOutput.h"
#include "Layout.h"
#include "Options.h"
#include "PngFile.h"
#include "Prepare.h"
#include "RasterCanvas.h"

namespace quorvel::cli {
namespace {

struct SymbolCase {
    std::vector<std::string> Arguments;  // besides -o
    bool Packed;                         // two colours, nothing turned: the packed path
    friend void PrintTo(const SymbolCase& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

class PackedSymbolPicture : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(PackedSymbolPicture, IsTheBytePerPixelPicturesFile) {
    const SymbolCase& Case = GetParam();
    std::vector<std::string> Arguments = Case.Arguments;
    Arguments.insert(Arguments.end(), {"-o", "symbol.png"});
    CliOptions Options = ParseArguments(Arguments);
    ASSERT_TRUE(Options.Data);

    Drawing Recorded;
    RecordingCanvas Recorder(Recorded);
    label::DrawLabel(Recorder, label::PrepareSymbol(Options, *Options.Data), Options);
    const PictureFrame Frame = PictureFrameOf(Recorded, Options.Margin);
    ASSERT_LT(Frame.Width * Frame.Height, INT_MAX);
    const int Width = static_cast<int>(Frame.Width), Height = static_cast<int>(Frame.Height);
    const TPoint Offset{static_cast<int>(Frame.OffsetX), static_cast<int>(Frame.OffsetY)};
    const IndexedImage General = PaintDrawing(Recorded, Offset, Width, Height, Options.Background);
    const Resolution Density = Resolution::FromDpi(Options.Dpi, Options.Dpi);
    const std::string Png = Options.DpiGiven ? EncodePng(General, Density) : EncodePng(General);
    const std::string Bmp = EncodeBmp(General, Options.DpiGiven ? Density : Resolution{});

    BitImage Packed;
    EXPECT_EQ(PaintDrawingBits(Recorded, Offset, Width, Height, Options.Background, Packed), Case.Packed);
    if (Case.Packed) {
        EXPECT_EQ(Options.DpiGiven ? EncodePng(Packed, Density) : EncodePng(Packed), Png);
        EXPECT_EQ(EncodeBmp(Packed, Options.DpiGiven ? Density : Resolution{}), Bmp);
    }
    // The program's own files, whichever path they took.
    EXPECT_EQ(PictureMaker(Options).Make(*Options.Data), Png);
    Options.Format = ImageFormat::Bmp;
    EXPECT_EQ(PictureMaker(Options).Make(*Options.Data), Bmp);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, PackedSymbolPicture,
    ::testing::Values(
        // Retail symbols: guard bars below the others, digits between and beside them.
        SymbolCase{{"-t", "bcCodeEAN13", "-d", "400638133393"}, true},
        SymbolCase{{"-t", "bcCodeEAN13", "--modul", "3", "--height", "61", "-d", "978020137962"}, true},
        SymbolCase{{"-t", "bcCodeUPC_A", "--modul", "1", "-d", "03600029145"}, true},
        SymbolCase{{"-t", "bcCodeUPC_E0", "-d", "0425261"}, true},
        SymbolCase{{"-t", "bcCodeEAN8", "--margin", "0", "-d", "9638507"}, true},
        SymbolCase{{"-t", "bcCodeUPC_Supp5", "--text", "tsBoth", "-d", "52495"}, true},
        // Short bars among tall ones; a frame and bars of bearers.
        SymbolCase{{"-t", "bcCodePostNet", "-d", "555551237"}, true},
        SymbolCase{{"-t", "bcCodeITF14", "-d", "1540014128876"}, true},
        SymbolCase{{"-t", "bcCode_2_5_interleaved", "--bearer", "bars", "--bearer-thickness", "5", "-d", "1234567890"},
                   true},
        // Odd widths that end inside a byte, margins of every size, no text.
        SymbolCase{{"-t", "bcCode39", "--modul", "1", "--margin", "3", "-d", "QUORVEL"}, true},
        SymbolCase{{"-t", "bcCode128B", "--text", "tsNone", "--margin", "0", "-d", "Odd width"}, true},
        SymbolCase{{"-t", "bcCodeCodabar", "--ratio", "2.5", "--margin", "17", "-d", "A40156B"}, true},
        // Matrix symbols: modules of whole pixels.
        SymbolCase{{"-t", "bcQrCode", "-d", "https://example.com/quorvel"}, true},
        SymbolCase{{"-t", "bcMicroQr", "--modul", "3", "-d", "01234567"}, true},
        SymbolCase{{"-t", "bcDataMatrix", "--margin", "1", "-d", "Quorvel 2-D"}, true},
        // A resolution in the file and modules on whole dots.
        SymbolCase{{"-t", "bcCodeEAN13", "--dpi", "300", "--xdim", "0.33mm", "-d", "400638133393"}, true},
        // Two colours that are not black and white, the background among them.
        SymbolCase{{"-t", "bcCodeEAN13", "--bar-color", "000080", "--font-color", "000080", "--background", "FFFFEE",
                    "--space-color", "FFFFEE", "--text-color", "FFFFEE", "-d", "400638133393"},
                   true},
        // Text in the spaces' colour on a box of the bars'.
        SymbolCase{{"-t", "bcCodeUPC_A", "--font-color", "FFFFFF", "--text-color", "000000", "-d", "03600029145"},
                   true},
        // A quarter turn with no text keeps its rectangles.
        SymbolCase{{"-t", "bcCode128", "--angle", "90", "--text", "tsNone", "-d", "Turned"}, true},
        // What the packed rows cannot hold: a third colour, turned text, slanted modules.
        SymbolCase{{"-t", "bcCodeEAN13", "--bar-color", "FF0000", "-d", "400638133393"}, false},
        SymbolCase{{"-t", "bcCodeEAN13", "--background", "00FF00", "--space-color", "FFFF00", "-d", "400638133393"},
                   false},
        SymbolCase{{"-t", "bcCode39", "--angle", "90", "-d", "HELLO"}, false},
        SymbolCase{{"-t", "bcCode39", "--angle", "30", "--text", "tsNone", "-d", "HELLO"}, false},
        SymbolCase{{"-t", "bcQrCode", "--angle", "15", "-d", "Quorvel"}, false}));

}  // namespace
}  // namespace quorvel::cli
