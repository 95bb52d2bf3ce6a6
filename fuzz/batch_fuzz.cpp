// Fuzzes what quorvel-cli --batch does with the bytes of its file before the engine sees
// them: SplitBatchLines, then for every line the file name part that {data} makes
// (FileNameSafe) and the JSON text of --dump (SanitizeUtf8, JsonString); and the reader
// that takes a file a window at a time (BatchReader), which must find the same lines, with
// those beyond its bound refused at their length, whatever the windows' sizes.
// Input: the batch file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "BatchLines.h"
#include "Json.h"
#include "OutputName.h"
#include "Utf8.h"

namespace {

using namespace quorvel::cli;

[[noreturn]] void Broken(const char* Promise, std::string_view Line) {
    std::fprintf(stderr, "broken promise: %s (line \"%.*s\")\n", Promise, static_cast<int>(Line.size()),
                 Line.data());
    std::abort();
}

bool IsValidUtf8(std::string_view Text) {
    for (std::size_t I = 0; I < Text.size();) {
        const std::size_t Length = Utf8SequenceLength(Text, I);
        if (Length == 0) return false;
        I += Length;
    }
    return true;
}

void CheckFileNamePart(std::string_view Line) {
    const std::string Name = FileNameSafe(Line);
    if (Name.empty() || Name.size() > 200) Broken("a name part has 1 to 200 bytes", Line);
    if (!IsValidUtf8(Name)) Broken("a name part is UTF-8", Line);
    for (const char C : Name) {
        const auto Byte = static_cast<unsigned char>(C);
        if (C == '/' || Byte < 0x20 || Byte == 0x7F) Broken("a name part has no separator or control", Line);
    }
    if (Name.front() == '.' || Name.back() == '.' || Name.front() == '-' ||
        Name.find("..") != std::string::npos)
        Broken("a name part is no dot name, hidden file or option", Line);
}

int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

// The text of a JSON string literal as a JSON reader sees it (RFC 8259, section 7).
void CheckJsonString(std::string_view Line) {
    const std::string Text = SanitizeUtf8(Line);
    if (!IsValidUtf8(Text)) Broken("sanitized text is UTF-8", Line);
    const std::string Literal = JsonString(Text);
    if (Literal.size() < 2 || Literal.front() != '"' || Literal.back() != '"') Broken("a literal is quoted", Line);
    std::string Read;
    std::uint32_t High = 0;  // a high surrogate waiting for its low half
    for (std::size_t I = 1; I + 1 < Literal.size(); ++I) {
        const char C = Literal[I];
        if (static_cast<unsigned char>(C) < 0x20 || C == '"') Broken("a literal escapes quotes and controls", Line);
        if (C != '\\') {
            if (High) Broken("a surrogate pair is whole", Line);
            Read += C;
            continue;
        }
        if (++I + 1 >= Literal.size()) Broken("an escape is whole", Line);
        const char E = Literal[I];
        const std::string_view Simple = "\"\\/bfnrt";
        const std::string_view Meant = "\"\\/\b\f\n\r\t";
        if (const auto At = Simple.find(E); At != std::string_view::npos && E != 'u') {
            if (High) Broken("a surrogate pair is whole", Line);
            Read += Meant[At];
            continue;
        }
        if (E != 'u' || I + 5 >= Literal.size()) Broken("an escape is one JSON knows", Line);
        std::uint32_t Code = 0;
        for (int K = 1; K <= 4; ++K) {
            const int Digit = HexDigit(Literal[I + K]);
            if (Digit < 0) Broken("a \\u escape has four hexadecimal digits", Line);
            Code = Code * 16 + static_cast<std::uint32_t>(Digit);
        }
        I += 4;
        if (Code >= 0xD800 && Code < 0xDC00) {
            if (High) Broken("a surrogate pair is whole", Line);
            High = Code;
            continue;
        }
        if (Code >= 0xDC00 && Code < 0xE000) {
            if (!High) Broken("a surrogate pair is whole", Line);
            Code = 0x10000 + ((High - 0xD800) << 10) + (Code - 0xDC00);
            High = 0;
        } else if (High) {
            Broken("a surrogate pair is whole", Line);
        }
        quorvel::AppendUtf8(Read, static_cast<char32_t>(Code));
    }
    if (High) Broken("a surrogate pair is whole", Line);
    if (Read != Text) Broken("a literal reads back as its text", Line);
}

// The lines BatchReader finds in File, read from a file in windows of at most Lines lines.
void CheckReader(std::string_view File, const BatchLines& Split) {
    const int Memory = ::memfd_create("batch", MFD_CLOEXEC);
    if (Memory < 0 || ::write(Memory, File.data(), File.size()) != static_cast<ssize_t>(File.size()) ||
        ::lseek(Memory, 0, SEEK_SET) != 0)
        Broken("the input can be put in a file", File);
    // A bound and window sizes taken from the input, so that every split is tried.
    const std::size_t MaxLine = File.empty() ? 1 : 1 + static_cast<unsigned char>(File[0]) % 40;
    const std::size_t Lines = File.size() < 2 ? 1 : 1 + static_cast<unsigned char>(File[1]) % 5;
    BatchReader Reader(Memory, MaxLine);
    std::vector<BatchLine> Read;
    std::vector<std::string> Kept;
    std::size_t Empty = 0;
    BatchLines Window;
    for (std::string Storage; Reader.Next(Window, Storage, Lines, 16);) {
        if (Window.Lines.size() > Lines) Broken("a window holds at most its lines", File);
        Empty += Window.EmptyLines;
        for (const BatchLine& Line : Window.Lines) {
            Read.push_back(Line);
            Kept.emplace_back(Line.Data);
        }
    }
    ::close(Memory);
    if (Reader.Error() != 0) Broken("a file is read to its end", File);
    if (Empty != Split.EmptyLines || Read.size() != Split.Lines.size()) Broken("the reader counts the lines the split does", File);
    for (std::size_t I = 0; I < Read.size(); ++I) {
        const BatchLine& Expected = Split.Lines[I];
        if (Read[I].Number != Expected.Number) Broken("the reader numbers lines as the split does", Expected.Data);
        const bool TooLong = Expected.Data.size() > MaxLine;
        if (TooLong ? Read[I].RefusedLength != Expected.Data.size() || !Kept[I].empty()
                    : Read[I].RefusedLength != 0 || Kept[I] != Expected.Data)
            Broken("the reader keeps a line within its bound and refuses a longer one at its length", Expected.Data);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Bytes, std::size_t Size) {
    const std::string_view File(reinterpret_cast<const char*>(Bytes), Size);
    const BatchLines Split = SplitBatchLines(File);

    // Where each line starts: the file's start, less a byte-order mark, and after each LF.
    std::string_view Body = File;
    if (Body.starts_with("\xEF\xBB\xBF")) Body.remove_prefix(3);
    std::vector<std::size_t> Starts;
    for (std::size_t I = 0; I < Body.size(); ++I)
        if (I == 0 || Body[I - 1] == '\n') Starts.push_back(I);
    if (Split.Lines.size() + Split.EmptyLines != Starts.size()) Broken("every line is counted", File);

    std::size_t Previous = 0;
    for (const BatchLine& Line : Split.Lines) {
        if (Line.Number <= Previous || Line.Number > Starts.size()) Broken("lines are numbered in order", Line.Data);
        Previous = Line.Number;
        if (Line.Data.empty()) Broken("an empty line makes no symbol", Line.Data);
        if (Line.Data.data() != Body.data() + Starts[Line.Number - 1]) Broken("a line starts where its number says", Line.Data);
        const std::string_view After = Body.substr(Starts[Line.Number - 1] + Line.Data.size());
        if (!(After.empty() || After.starts_with("\n") || After.starts_with("\r\n")))
            Broken("a line runs to its line end, less the CR of a CRLF", Line.Data);
        CheckFileNamePart(Line.Data);
        CheckJsonString(Line.Data);
    }
    CheckReader(File, Split);
    return 0;
}
