// Fuzzes the GS1 element string parser with outside input and the encoders behind it:
// ParseGs1 (brackets and their escapes, the content checks, the AIs that must and must not
// come together, with and without one symbol of several), EncodeGs1_128 and the shortest
// Code 128 of the raw bytes. Only an
// EngineError may leave them; whatever else goes wrong (a crash, a sanitizer report, a
// broken promise checked below) stops the fuzzer.
//
// Input: one byte of options (bit 0: no content checks, bit 1: one symbol of several, its
// associations unchecked), then the data bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "Code128Auto.h"
#include "Gs1.h"

namespace {

using fuzz::Broken;

using namespace quorvel;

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
    std::string Expected, Text, Typed;
    bool OpeningBracketInData = false;
    for (std::size_t I = 0; I < Message.Elements.size(); ++I) {
        const Gs1Element& E = Message.Elements[I];
        if (E.Ai.size() < 2 || E.Ai.size() > 4 || E.Value.empty()) Broken("an element has an AI and data");
        if (E.Value.find('\\') != std::string::npos) Broken("no character set holds a backslash");
        Expected += E.Ai + E.Value;
        if (!E.PredefinedLength && I + 1 < Message.Elements.size()) Expected += '\x1D';
        Text += "(" + E.Ai + ")" + E.Value;
        Typed += "(" + E.Ai + ")";
        for (char C : E.Value) Typed += C == '(' ? std::string("\\(") : std::string(1, C);
        OpeningBracketInData |= E.Value.find('(') != std::string::npos;
    }
    if (Message.ElementString != Expected) Broken("the element string is the elements with their separators");
    if (Message.Text != Text) Broken("the text is the elements in round brackets");
    // The elements typed in round brackets, '(' escaped in their data, read back as the
    // same elements; so does the text, where no data holds a '('.
    if (ParseGs1(Typed, Options).Elements != Message.Elements) Broken("the escaped round-bracket form parses to the same elements");
    if (!OpeningBracketInData && ParseGs1(Message.Text, Options).Elements != Message.Elements)
        Broken("the text parses to the same elements");
    // Whatever parses encodes, unless the content checks are on and it is longer than
    // GS1-128's 48 data characters: start, FNC1, at least one character per two element
    // string characters, check.
    const bool TooLong = !Options.NoContentChecks && Message.ElementString.size() > 48;
    std::string Shown, Pattern;
    try {
        Pattern = EncodeGs1_128(Input, Options, Shown);
    } catch (const EngineError& Error) {
        if (!TooLong || Error.Id() != MessageId::Gs1SymbolTooLong) Broken("GS1-128 refuses parsed data only for its length");
        return;
    }
    if (TooLong) Broken("GS1-128 refuses more than 48 data characters");
    if (Shown != Message.Text) Broken("the symbol shows the bracketed text");
    if (!IsCode128Pattern(Pattern, (Pattern.size() - 7) / 6) || (Pattern.size() - 7) / 6 < 3 + (Message.ElementString.size() + 1) / 2)
        Broken("a GS1-128 pattern of whole symbol characters");
}

// One symbol of several relaxes only the associations, and they are the last content check
// but the symbol's length: what the whole data passes, a part passes too; data refused for
// a missing AI passes as a part, unless it is too long for one symbol.
void CheckPartial(std::string_view Input) {
    const Gs1Options Partial{.Partial = true};
    try {
        const Gs1Message Whole = ParseGs1(Input);
        if (ParseGs1(Input, Partial).Elements != Whole.Elements) Broken("a part parses as the whole does");
    } catch (const EngineError& Error) {
        if (Error.Id() != MessageId::Gs1Requires && Error.Id() != MessageId::Gs1RequiresOneOf) return;
        try {
            ParseGs1(Input, Partial);
        } catch (const EngineError& AsPart) {
            if (AsPart.Id() != MessageId::Gs1SymbolTooLong) Broken("only the associations stood in the way");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Bytes, std::size_t Size) {
    if (Size == 0) return 0;
    const Gs1Options Options{.NoContentChecks = (Bytes[0] & 1) != 0, .Partial = (Bytes[0] & 2) != 0};
    const std::string_view Input(reinterpret_cast<const char*>(Bytes) + 1, Size - 1);
    CheckParsed(Input, Options);
    CheckPartial(Input);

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
