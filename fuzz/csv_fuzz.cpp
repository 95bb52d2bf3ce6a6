// Fuzzes the CSV reader of --csv: any bytes either read as records or stop with a CsvError
// naming a line within the file; a record read back after being written in RFC 4180 form
// gives the same fields.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const std::size_t Lines = static_cast<std::size_t>(std::count(Bytes.begin(), Bytes.end(), '\n')) + 1;
    CsvReader Reader(Bytes);
    CsvRecord Record, Again;
    std::size_t Last = 0;
    try {
        while (Reader.Next(Record)) {
            if (Record.Line < 1 || Record.Line > Lines || Record.Line < Last) Broken("records start on lines of the file, in order");
            Last = Record.Line;
            if (Record.Fields.empty()) Broken("a record has a field");
            const std::string Written = Quoted(Record.Fields);
            CsvReader Back(Written);
            if (!Back.Next(Again) || Again.Fields != Record.Fields) Broken("a record written quoted reads back the same");
        }
    } catch (const CsvError& Error) {
        if (Error.Line() < 1 || Error.Line() > Lines) Broken("a fault names a line of the file");
    }
    return 0;
}
