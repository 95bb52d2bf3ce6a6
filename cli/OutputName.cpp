#include "OutputName.h"

#include <cstdint>

#include "Json.h"

namespace quorvel::cli {

namespace {

// Room left in a 255-byte file name for the template's own text around {data}.
constexpr std::size_t MaxDataBytes = 200;

// Letters, digits and the few marks that no shell expands and no file system reserves.
bool IsPlainNameByte(char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
           C == '-' || C == '_' || C == '.' || C == '+' || C == ',' || C == '=' || C == '@';
}

// A UTF-8 sequence other than the C1 controls (U+0080-U+009F, encoded C2 80-C2 9F).
bool IsPrintableSequence(std::string_view Sequence) {
    return !(Sequence.size() == 2 && static_cast<std::uint8_t>(Sequence[0]) == 0xC2 &&
             static_cast<std::uint8_t>(Sequence[1]) < 0xA0);
}

}  // namespace

bool HasLinePlaceholder(std::string_view Template) {
    return Template.find("{n}") != std::string_view::npos ||
           Template.find("{data}") != std::string_view::npos;
}

std::string FileNameSafe(std::string_view Data) {
    std::string Name;
    for (std::size_t I = 0; I < Data.size();) {
        const std::size_t Length = Utf8SequenceLength(Data, I);
        const std::string_view Character = Data.substr(I, Length == 0 ? 1 : Length);
        const bool Keep = Length == 1 ? IsPlainNameByte(Character[0])
                                      : Length > 1 && IsPrintableSequence(Character);
        const std::string_view Out = Keep ? Character : "_";
        if (Name.size() + Out.size() > MaxDataBytes) break;
        Name += Out;
        I += Character.size();
    }
    if (Name.empty()) return "_";
    // A dot at either end or next to another dot could make "." or "..", a hidden file,
    // or a name that some file systems trim; a leading '-' reads as an option.
    const std::string Kept = Name;
    for (std::size_t I = 0; I < Kept.size(); ++I) {
        if (Kept[I] != '.') continue;
        const bool Edge = I == 0 || I + 1 == Kept.size();
        if (Edge || Kept[I - 1] == '.' || Kept[I + 1] == '.') Name[I] = '_';
    }
    if (Name[0] == '-') Name[0] = '_';
    return Name;
}

std::string ExpandOutputName(std::string_view Template, std::size_t Number, std::size_t Width,
                             std::string_view Data) {
    std::string Digits = std::to_string(Number);
    if (Digits.size() < Width) Digits.insert(0, Width - Digits.size(), '0');
    std::string Safe;  // made on first use only
    std::string Name;
    for (std::size_t I = 0; I < Template.size();) {
        const std::string_view Rest = Template.substr(I);
        if (Rest.starts_with("{n}")) {
            Name += Digits;
            I += 3;
        } else if (Rest.starts_with("{data}")) {
            if (Safe.empty()) Safe = FileNameSafe(Data);
            Name += Safe;
            I += 6;
        } else {
            Name += Template[I++];
        }
    }
    return Name;
}

std::size_t DecimalWidth(std::size_t Number) {
    std::size_t Width = 1;
    while (Number >= 10) Number /= 10, ++Width;
    return Width;
}

}  // namespace quorvel::cli
