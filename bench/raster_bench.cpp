// The picture steps of `quorvel-cli --batch` for EAN-13 at module 2 (the README's batch):
// the drawings recorded once, then each painted and written per iteration, through the
// byte-per-pixel picture and through packed rows. Deflate is most of a PNG's time either way.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "BmpFile.h"
#include "Drawing.h"
#include "Layout.h"
#include "Options.h"
#include "PngFile.h"
#include "Prepare.h"
#include "RasterCanvas.h"

namespace {

using namespace quorvel;

struct Recorded {
    Drawing Calls;
    PictureFrame Frame;
};

// 64 symbols of random digits, as the batch's lines are.
const std::vector<Recorded>& Drawings() {
    static const std::vector<Recorded> All = [] {
        const cli::CliOptions Options = cli::ParseArguments({"-t", "bcCodeEAN13", "--checksum", "csModulo10", "--modul",
                                                              "2", "--height", "100", "-d", "0", "-o", "x.png"});
        std::mt19937 Random(7);
        std::vector<Recorded> Made(64);
        for (Recorded& One : Made) {
            std::string Data;
            for (int I = 0; I < 12; ++I) Data += static_cast<char>('0' + Random() % 10);
            RecordingCanvas Recorder(One.Calls);
            label::DrawLabel(Recorder, label::PrepareSymbol(Options, Data), Options);
            One.Frame = PictureFrameOf(One.Calls, Options.Margin);
        }
        return Made;
    }();
    return All;
}

template <bool Packed, bool Png>
void BM_Picture(benchmark::State& State) {
    const std::vector<Recorded>& All = Drawings();
    BitImage Bits;
    std::size_t Next = 0;
    for (auto _ : State) {
        const Recorded& One = All[Next++ % All.size()];
        const int W = static_cast<int>(One.Frame.Width), H = static_cast<int>(One.Frame.Height);
        const TPoint Offset{static_cast<int>(One.Frame.OffsetX), static_cast<int>(One.Frame.OffsetY)};
        std::string File;
        if constexpr (Packed) {
            if (!PaintDrawingBits(One.Calls, Offset, W, H, clWhite, Bits)) State.SkipWithError("not two colours");
            File = Png ? EncodePng(Bits) : EncodeBmp(Bits);
        } else {
            const IndexedImage Image = PaintDrawing(One.Calls, Offset, W, H, clWhite);
            File = Png ? EncodePng(Image) : EncodeBmp(Image);
        }
        benchmark::DoNotOptimize(File);
    }
}

BENCHMARK(BM_Picture<false, true>)->Name("PNG/byte_per_pixel");
BENCHMARK(BM_Picture<true, true>)->Name("PNG/packed");
BENCHMARK(BM_Picture<false, false>)->Name("BMP/byte_per_pixel");
BENCHMARK(BM_Picture<true, false>)->Name("BMP/packed");

}  // namespace

BENCHMARK_MAIN();
