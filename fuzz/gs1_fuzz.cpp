// Fuzzes the GS1 element string parser with outside input and the encoders behind it:
// ParseGs1, EncodeGs1_128 and the shortest Code 128 of the raw bytes. Only an
// EngineError may leave them; whatever else goes wrong (a crash, a sanitizer report, a
// broken promise checked below) stops the fuzzer.
//
// Input: one byte of options (bit 0: no content checks), then the data bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Code128Auto.h"
#include "Gs1.h"

namespace {

using namespace quorvel;

[[noreturn]] void Broken(const char* Promise) {
    std::fprintf(stderr, "broken promise: %s\n", Promise);
    std::abort();
}

bool IsPatternChar(char C) { return (C >= '0' && C <= '3') || (C >= '5' && C <= '8'); }

// 6 elements a symbol character (start, data, check), 7 for the stop.
bool IsCode128Pattern(const std::string& Pattern, std::size_t Characters) {
    return Pattern.size() == 6 * Characters + 7 && std::ranges::all_of(Pattern, IsPatternChar);
}

void CheckParsed(std::string_view Input, const Gs1Options& Options) {
    Gs1Message Message;
    try {
        Message = ParseGs1(Input, Options);
    } catch (const EngineError& Error) {
        if (Error.Text().empty()) Broken("an error says something");
        return;
    }
    if (Message.Elements.empty()) Broken("parsed data has an element");
    // The element string: each AI and its data, GS only after an element without a
    // predefined length that is not the last.
    std::string Expected, Text;
    bool RoundBracketInData = false;
    for (std::size_t I = 0; I < Message.Elements.size(); ++I) {
        const Gs1Element& E = Message.Elements[I];
        if (E.Ai.size() < 2 || E.Ai.size() > 4 || E.Value.empty()) Broken("an element has an AI and data");
        Expected += E.Ai + E.Value;
        if (!E.PredefinedLength && I + 1 < Message.Elements.size()) Expected += '\x1D';
        Text += "(" + E.Ai + ")" + E.Value;
        RoundBracketInData |= E.Value.find_first_of("()") != std::string::npos;
    }
    if (Message.ElementString != Expected) Broken("the element string is the elements with their separators");
    if (Message.Text != Text) Broken("the text is the elements in round brackets");
    // The text reads back as the same elements, unless data holds round brackets (which
    // only square-bracket input can carry).
    if (!RoundBracketInData && ParseGs1(Message.Text, Options).Elements != Message.Elements)
        Broken("the text parses to the same elements");
    // Whatever parses encodes: start, FNC1, at least one character per two element
    // string characters, check.
    std::string Shown;
    const std::string Pattern = EncodeGs1_128(Input, Options, Shown);
    if (Shown != Message.Text) Broken("the symbol shows the bracketed text");
    if (!IsCode128Pattern(Pattern, (Pattern.size() - 7) / 6) || (Pattern.size() - 7) / 6 < 3 + (Message.ElementString.size() + 1) / 2)
        Broken("a GS1-128 pattern of whole symbol characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Bytes, std::size_t Size) {
    if (Size == 0) return 0;
    const Gs1Options Options{.NoContentChecks = (Bytes[0] & 1) != 0};
    const std::string_view Input(reinterpret_cast<const char*>(Bytes) + 1, Size - 1);
    CheckParsed(Input, Options);

    // The same bytes as plain Code 128: every byte encodes, in no more characters than one
    // FNC4 SHIFT and the byte each, and no fewer than a digit pair each.
    const std::vector<int> Values = Code128ShortestValues(Input);
    if (Values.size() > 1 + 3 * Input.size() || Values.size() < 1 + (Input.size() + 1) / 2)
        Broken("the shortest Code 128 stays within its bounds");
    std::string Text;
    const std::string Pattern = EncodeCode128Auto(std::string(Input), Text);
    if (Text != Input || !IsCode128Pattern(Pattern, Values.size() + 1)) Broken("a Code 128 pattern of the data");
    return 0;
}
