// Encoding speed of the engine alone, one benchmark per symbology that is built.
#include <benchmark/benchmark.h>

#include "HBarCode.h"

namespace {

void Encode(benchmark::State& State, quorvel::TBarType BarType, const std::string& Data) {
    for (auto _ : State) {
        double Ratio = 2.0;
        std::string Text = Data;
        benchmark::DoNotOptimize(quorvel::EncodeBarcode(BarType, Data, 2, Ratio, quorvel::csModulo10, Text));
    }
}

BENCHMARK_CAPTURE(Encode, Code39, quorvel::bcCode39, std::string("HELLO-123"));
BENCHMARK_CAPTURE(Encode, Code39Extended, quorvel::bcCode39Extended, std::string("Hello, world!"));

}  // namespace
