// Fuzzes the reader of the remembered font answers ($XDG_CACHE_HOME/quorvel/font-answers),
// a file anyone with the user's rights may have written: ParseFontAnswers must refuse or
// accept without fault, and what it accepts must write back to a text that reads as the
// same answers.
// Input: the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FontAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const auto Read = quorvel::ParseFontAnswers(Text);
    if (!Read) return 0;
    const auto Again = quorvel::ParseFontAnswers(quorvel::FormatFontAnswers(*Read));
    if (!Again || !(*Again == *Read)) {
        std::fprintf(stderr, "broken promise: accepted answers do not read back as written\n");
        std::abort();
    }
    return 0;
}
