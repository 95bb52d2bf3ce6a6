// Encoding speed of the engine alone, per symbology family, beside libzint's
// ZBarcode_Encode for the same data in the same program where the peer has the
// symbology. After the usual table it prints, per family, both processor times and how
// many times faster the engine is.
#include <benchmark/benchmark.h>

#ifdef QUORVEL_WITH_ZINT
#include <zint.h>
#endif

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Gs1.h"
#include "HBarCode.h"
#include "MatrixCodes.h"

namespace {

using namespace quorvel;

struct Family {
    const char* Name;
    TBarType BarType;
    TCheckSum CheckSum;
    std::string Data;
    int ZintSymbology;  // 0: the peer has no such symbology
    std::string ZintData;
};

// The same symbol on both sides: where the engine is asked for the check character the
// peer adds it by itself (EAN, UPC); elsewhere neither adds an optional one. The engine
// reads UPC-E as seven places, the last the check digit's (computed here), so the peer gets
// the six digits that the engine encodes; the add-ons are the peer's EAN with 2 or 5 digits;
// GS1-128 is the same element string, where the two optimisers may choose other code sets
// for its last characters: a GTIN with a date and a lot, and an SSCC alone.
const std::vector<Family> Families{
    {"Code25Interleaved", bcCode_2_5_interleaved, csNone, "1234567890", 3, "1234567890"},
    {"Code25Industrial", bcCode_2_5_industrial, csNone, "1234567890", 7, "1234567890"},
    {"Code25Matrix", bcCode_2_5_matrix, csNone, "1234567890", 2, "1234567890"},
    {"Code39", bcCode39, csNone, "HELLO-123", 8, "HELLO-123"},
    {"Code39Extended", bcCode39Extended, csNone, "Hello, world!", 9, "Hello, world!"},
    {"Code128B", bcCode128B, csNone, "Quorvel-128", 20, "Quorvel-128"},
    {"Code128C", bcCode128C, csNone, "12345678901234", 20, "12345678901234"},
    {"Code93", bcCode93, csNone, "CODE-93", 25, "CODE-93"},
    {"Code93Extended", bcCode93Extended, csNone, "Code 93", 25, "Code 93"},
    {"MSI", bcCodeMSI, csNone, "1234567", 47, "1234567"},
    {"PostNet", bcCodePostNet, csNone, "12345", 40, "12345"},
    {"Codabar", bcCodeCodabar, csNone, "A12345B", 18, "A12345B"},
    {"EAN8", bcCodeEAN8, csModulo10, "9638507", 13, "9638507"},
    {"EAN13", bcCodeEAN13, csModulo10, "400638133393", 13, "400638133393"},
    {"UPC_A", bcCodeUPC_A, csModulo10, "01234567890", 34, "01234567890"},
    {"UPC_E0", bcCodeUPC_E0, csModulo10, "123456", 37, "012345"},
    {"UPC_Supp5", bcCodeUPC_Supp5, csNone, "52495", 13, "52495"},
    {"UPC_Supp2", bcCodeUPC_Supp2, csNone, "12", 13, "12"},
    {"EAN128B", bcCodeEAN128B, csNone, "Quorvel-128", 0, ""},
    {"Code128", bcCode128, csNone, "Quorvel-12345678", 20, "Quorvel-12345678"},
    {"GS1_128", bcCodeGS1_128, csNone, "[01]09506000134352[17]251231[10]AB-123", 16,
     "[01]09506000134352[17]251231[10]AB-123"},
    {"GS1_128_SSCC", bcCodeGS1_128, csNone, "[00]106141411234567897", 16, "[00]106141411234567897"},
    {"ITF14", bcCodeITF14, csNone, "0950600013435", 89, "0950600013435"},
};

void EncodeQuorvel(benchmark::State& State, const Family& F) {
    try {
        double Ratio = 2.0;
        std::string Text = F.Data;
        EncodeBarcode(F.BarType, F.Data, 2, Ratio, F.CheckSum, Text);
    } catch (const EngineError& Error) {
        State.SkipWithError(Error.what());
        return;
    }
    for (auto _ : State) {
        double Ratio = 2.0;
        std::string Text = F.Data;
        benchmark::DoNotOptimize(EncodeBarcode(F.BarType, F.Data, 2, Ratio, F.CheckSum, Text));
    }
}

#ifdef QUORVEL_WITH_ZINT
void EncodeZint(benchmark::State& State, const Family& F) {
    zint_symbol* Symbol = ZBarcode_Create();
    const auto* Data = reinterpret_cast<const unsigned char*>(F.ZintData.data());
    const int Length = static_cast<int>(F.ZintData.size());
    for (auto _ : State) {
        ZBarcode_Clear(Symbol);
        Symbol->symbology = F.ZintSymbology;
        if (ZBarcode_Encode(Symbol, Data, Length) >= ZINT_ERROR) {
            State.SkipWithError(Symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(Symbol->width);
    }
    ZBarcode_Delete(Symbol);
}
#endif

// 2-D symbols: the engine's encoders from the data as a caller has it (GS1 in brackets, parsed
// and checked on both sides), beside the peer's symbol of the same data and level.
struct MatrixFamily {
    const char* Name;
    ModuleMatrix (*Encode)(const std::string& Data);
    std::string Data;
    int ZintSymbology;
    int ZintOption1;  // QR's level, 1-4 for L-H
    bool Gs1;
};

const std::vector<MatrixFamily> MatrixFamilies{
    {"QrUrl60M", [](const std::string& Data) { return EncodeQr(Data, {.Level = QrLevel::M}); },
     "https://example.com/products/09506000134352/batch/AB-123?ref=x", 58, 2, false},
    {"Gs1DataMatrix40", [](const std::string& Data) {
         return EncodeDataMatrix(ParseGs1(Data).ElementString, {.Input = MatrixInput::Gs1});
     },
     "[01]09506000134352[17]251231[10]AB-123[21]XYZ987654", 71, 0, true},
};

void EncodeQuorvelMatrix(benchmark::State& State, const MatrixFamily& F) {
    for (auto _ : State) benchmark::DoNotOptimize(F.Encode(F.Data).Dark.data());
}

#ifdef QUORVEL_WITH_ZINT
void EncodeZintMatrix(benchmark::State& State, const MatrixFamily& F) {
    zint_symbol* Symbol = ZBarcode_Create();
    const auto* Data = reinterpret_cast<const unsigned char*>(F.Data.data());
    const int Length = static_cast<int>(F.Data.size());
    for (auto _ : State) {
        ZBarcode_Clear(Symbol);
        Symbol->symbology = F.ZintSymbology;
        Symbol->option_1 = F.ZintOption1;
        Symbol->input_mode = F.Gs1 ? GS1_MODE : DATA_MODE;
        if (ZBarcode_Encode(Symbol, Data, Length) >= ZINT_ERROR) {
            State.SkipWithError(Symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(Symbol->width);
    }
    ZBarcode_Delete(Symbol);
}
#endif

// Keeps each benchmark's processor time per iteration (the median when repeated) for
// the table of ratios: on a shared machine it varies less than the wall time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& R : Runs) {
            if (R.error_occurred) continue;
            const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
            if (R.run_type == Run::RT_Iteration || Median)
                Nanoseconds[R.run_name.str()] = R.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                                benchmark::GetTimeUnitMultiplier(R.time_unit);
        }
        ConsoleReporter::ReportRuns(Runs);
    }
    std::map<std::string, double> Nanoseconds;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Family& F : Families) {
        benchmark::RegisterBenchmark((std::string("Quorvel/") + F.Name).c_str(), EncodeQuorvel, F);
#ifdef QUORVEL_WITH_ZINT
        if (F.ZintSymbology)
            benchmark::RegisterBenchmark((std::string("Zint/") + F.Name).c_str(), EncodeZint, F);
#endif
    }
    for (const MatrixFamily& F : MatrixFamilies) {
        benchmark::RegisterBenchmark((std::string("Quorvel/") + F.Name).c_str(), EncodeQuorvelMatrix, F);
#ifdef QUORVEL_WITH_ZINT
        benchmark::RegisterBenchmark((std::string("Zint/") + F.Name).c_str(), EncodeZintMatrix, F);
#endif
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();

    std::printf("\n%-20s %12s %12s %14s\n", "family", "quorvel ns", "zint ns", "zint/quorvel");
    std::vector<const char*> Names;
    for (const Family& F : Families) Names.push_back(F.Name);
    for (const MatrixFamily& F : MatrixFamilies) Names.push_back(F.Name);
    for (const char* Name : Names) {
        const auto Ours = Reporter.Nanoseconds.find(std::string("Quorvel/") + Name);
        const auto Peer = Reporter.Nanoseconds.find(std::string("Zint/") + Name);
        if (Ours == Reporter.Nanoseconds.end()) continue;
        if (Peer == Reporter.Nanoseconds.end())
            std::printf("%-20s %12.0f %12s %14s\n", Name, Ours->second, "-", "-");
        else
            std::printf("%-20s %12.0f %12.0f %13.1fx\n", Name, Ours->second, Peer->second, Peer->second / Ours->second);
    }
    return 0;
}
