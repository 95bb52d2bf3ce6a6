// Fuzzes the CSV reader of --csv: any bytes either read as records or stop with a CsvError
// naming a line within the file; a record read back after being written in RFC 4180 form
// gives the same fields; a reader bound to a few bytes a field reads the same records, each
// field past the bound empty and named with its full length, and stops where the other does.
// Input: the CSV file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "Csv.h"

namespace {

using fuzz::Broken;

using namespace quorvel::label;

std::string Quoted(const std::vector<std::string>& Fields) {
    std::string Out;
    for (std::size_t I = 0; I < Fields.size(); ++I) {
        if (I) Out += ',';
        Out += '"';
        for (const char C : Fields[I]) Out += C == '"' ? std::string("\"\"") : std::string(1, C);
        Out += '"';
    }
    return Out + "\r\n";
}

// The bounded reader's record beside the unbounded one's.
void CompareBounded(const CsvRecord& Full, const CsvRecord& Bounded, std::size_t Most) {
    if (Bounded.Line != Full.Line || Bounded.Fields.size() != Full.Fields.size()) Broken("a bound keeps records and their lines");
    std::size_t Long = 0;
    for (std::size_t I = 0; I < Full.Fields.size(); ++I) {
        if (Full.Fields[I].size() <= Most) {
            if (Bounded.Fields[I] != Full.Fields[I]) Broken("a field within the bound is kept");
            continue;
        }
        if (!Bounded.Fields[I].empty()) Broken("a field past the bound is not held");
        if (Long == Bounded.LongFields.size() || Bounded.LongFields[Long].Column != I ||
            Bounded.LongFields[Long].Length != Full.Fields[I].size())
            Broken("a field past the bound is named with its length, in order");
        ++Long;
    }
    if (Long != Bounded.LongFields.size()) Broken("only fields past the bound are named");
    if (!Full.LongFields.empty()) Broken("an unbounded reader names no field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    constexpr std::size_t Most = 8;
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const std::size_t Lines = static_cast<std::size_t>(std::count(Bytes.begin(), Bytes.end(), '\n')) + 1;
    CsvReader Reader(Bytes), BoundReader(Bytes, Most);
    CsvRecord Record, Again, Bounded;
    std::size_t Last = 0;
    try {
        while (Reader.Next(Record)) {
            if (Record.Line < 1 || Record.Line > Lines || Record.Line < Last) Broken("records start on lines of the file, in order");
            Last = Record.Line;
            if (Record.Fields.empty()) Broken("a record has a field");
            const std::string Written = Quoted(Record.Fields);
            CsvReader Back(Written);
            if (!Back.Next(Again) || Again.Fields != Record.Fields) Broken("a record written quoted reads back the same");
            bool Read = false;
            try {
                Read = BoundReader.Next(Bounded);
            } catch (const CsvError&) {
                Broken("a bound refuses no record that reads without it");
            }
            if (!Read) Broken("a bound keeps every record");
            CompareBounded(Record, Bounded, Most);
        }
    } catch (const CsvError& Error) {
        if (Error.Line() < 1 || Error.Line() > Lines) Broken("a fault names a line of the file");
        try {
            while (BoundReader.Next(Bounded)) {
            }
            Broken("a bound stops where the unbounded reader stops");
        } catch (const CsvError& Same) {
            if (Same.Line() != Error.Line()) Broken("a bound stops on the same line");
        }
        return 0;
    }
    if (BoundReader.Next(Bounded)) Broken("a bound adds no record");
    return 0;
}
