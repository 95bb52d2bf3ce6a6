// Fuzzes the readers of sheets: a template file (ReadTemplates, the XML under it,
// ResolveEquivalents), an inline sheet, a run of numbers and its format. Each either
// gives a value that holds its promises or throws its own error; nothing else.
// Input: a first byte choosing the reader, then its text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "Sequence.h"
#include "Templates.h"

namespace {

using fuzz::Broken;

using namespace quorvel::label;

void CheckSheet(const SheetTemplate& Sheet) {
    if (Sheet.Fault || !Sheet.EquivalentOf.empty()) return;
    if (!(Sheet.Width > 0) || !(Sheet.Height > 0) || Sheet.Grids.empty()) Broken("a usable sheet has a label and a layout");
    if (LabelPlaces(Sheet).size() != Sheet.LabelCount()) Broken("a place for every label");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0) return 0;
    const std::string_view Text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    const std::vector<PaperName> Papers{{"A4", 210, 297}, {"US-Letter", 215.9, 279.4}};
    try {
        switch (Data[0] % 4) {
        case 0: {
            std::vector<SheetTemplate> Sheets = ReadTemplates(Text, "fuzz.xml", Papers);
            ResolveEquivalents(Sheets);
            for (const SheetTemplate& Sheet : Sheets) CheckSheet(Sheet);
            break;
        }
        case 1: CheckSheet(ParseInlineSheet(Text, Papers)); break;
        case 2: {
            const NumberRun Run = ParseNumberRun(Text);
            const std::uint64_t Count = Run.Count();
            if (Count == 0) Broken("a run holds a number");
            if (Run.At(0) != Run.From) Broken("a run starts at FROM");
            const std::int64_t Last = Run.At(Count - 1);
            if (Run.Step > 0 ? (Last > Run.To || Last < Run.From) : (Last < Run.To || Last > Run.From))
                Broken("a run ends between FROM and TO");
            break;
        }
        case 3: {
            const NumberFormat Format(Text);
            for (const std::int64_t N : {std::int64_t{0}, std::int64_t{-42}, INT64_MAX, INT64_MIN}) Format.Of(N);
            break;
        }
        }
    } catch (const LabelError&) {
    }
    return 0;
}
