// Cutting a font down to a label's glyphs for a PDF: the TrueType cut written here against
// HarfBuzz's subsetter on the same font, and HarfBuzz's cut of OCR-B (CFF outlines), which
// has no other. The counter "bytes" is the size of the cut font program (for OCR-B its CFF
// table, as the PDF holds it). The one-time load of HarfBuzz's library is measured by
// running quorvel-cli (README, Pictures).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "CffSubset.h"
#include "Deflate.h"
#include "Fonts.h"
#include "TrueTypeSubset.h"

namespace {

// A font program's size in the PDF, compressed as the writer compresses its streams.
double Deflated(std::string_view Program) {
    std::string Stream;
    quorvel::AppendZlibStream(Program, Stream);
    return static_cast<double>(Stream.size());
}

struct Sample {
    std::string File;
    std::set<unsigned> Glyphs;
};

// A sheet label's glyphs: the digits of an EAN-13 and a line of price text.
Sample SampleOf(const char* Family) {
    quorvel::TextFont& Font = quorvel::FontOf(quorvel::FontRequest{Family, 24});
    Sample Made;
    for (const quorvel::PlacedGlyph& Glyph : Font.Layout("4006381333931 Crème brûlée 3.50 EUR")) Made.Glyphs.insert(Glyph.Glyph);
    std::ifstream In(Font.ChoiceOf(0).File, std::ios::binary);
    Made.File.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    return Made;
}

// Cut makes the font program that the PDF would hold from Font.
template <typename CutFunction>
void MeasureCut(benchmark::State& State, const Sample& Font, CutFunction Cut) {
    std::string Program;
    for (auto _ : State) {
        Program = Cut(Font);
        benchmark::DoNotOptimize(Program.data());
    }
    State.counters["bytes"] = static_cast<double>(Program.size());
    State.counters["deflated"] = Deflated(Program);
    State.counters["font"] = static_cast<double>(Font.File.size());
}

void OursTrueType(benchmark::State& State) {
    MeasureCut(State, SampleOf("Liberation Mono"),
               [](const Sample& Font) { return quorvel::TrueTypeSubset(Font.File, 0, Font.Glyphs).value_or(""); });
}
BENCHMARK(OursTrueType)->Unit(benchmark::kMicrosecond);

void HarfBuzzTrueType(benchmark::State& State) {
    MeasureCut(State, SampleOf("Liberation Mono"),
               [](const Sample& Font) { return quorvel::HarfBuzzSubset(Font.File, 0, Font.Glyphs).value_or(""); });
}
BENCHMARK(HarfBuzzTrueType)->Unit(benchmark::kMicrosecond);

void HarfBuzzCff(benchmark::State& State) {
    MeasureCut(State, SampleOf("OCR B"), [](const Sample& Font) {
        const auto Cut = quorvel::CffSubset(Font.File, 0, Font.Glyphs);
        const auto Table = Cut ? quorvel::FontTable(*Cut, 0, "CFF ") : std::nullopt;
        return Table ? std::string(*Table) : std::string();
    });
}
BENCHMARK(HarfBuzzCff)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
