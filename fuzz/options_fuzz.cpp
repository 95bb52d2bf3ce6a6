// quorvel-cli's command line and the data validation: arguments split at zero bytes, parsed
// as the program parses them; then the data, when there is some, validated and described
// in both languages and, for a retail number that passes, completed; and prepared as the
// program prepares it, add-on after a plus included. A usage error, refused data and the
// engine's refusal are the answers to bad input; anything else escaping is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Options.h"
#include "Prepare.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Bytes, std::size_t Size) {
    std::vector<std::string> Arguments(1);
    for (std::size_t I = 0; I < Size; ++I) {
        if (Bytes[I] == 0) Arguments.emplace_back();
        else Arguments.back() += static_cast<char>(Bytes[I]);
    }
    cli::CliOptions Options;
    try {
        Options = cli::ParseArguments(Arguments);
    } catch (const cli::UsageError&) {
        return 0;
    }
    if (!Options.Data) return 0;
    const auto Found = ValidateData(Options.BarType, *Options.Data, Options.Check);
    for (const Finding& Each : Found) {
        (void)DescribeFinding(Options.BarType, Each, Language::English);
        (void)DescribeFinding(Options.BarType, Each, Language::Chinese);
    }
    if (Found.empty() && Options.Check != CheckMode::None && HasRetailCheckDigit(Options.BarType)) {
        const RetailNumber Number = CompleteRetail(Options.BarType, *Options.Data, Options.Check);
        // A completed number encodes without a word from the engine.
        std::string Text = Number.Data;
        double Ratio = 2;
        (void)EncodeBarcode(Number.Type, Number.Data, 1, Ratio, csNone, Text);
    }
    try {
        const label::PreparedSymbol Prepared = label::PrepareSymbol(Options, *Options.Data);
        // An add-on carries exactly the digits after the plus.
        if (Prepared.AddOn && !Options.Data->ends_with("+" + Prepared.AddOn->Text)) __builtin_trap();
    } catch (const label::RefusedData& Refused) {
        (void)cli::ErrorMessage(Refused, Language::Chinese);
    } catch (const EngineError& Refused) {
        (void)cli::ErrorMessage(Refused, Language::English);
    }
    return 0;
}
