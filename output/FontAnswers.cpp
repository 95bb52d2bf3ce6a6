/*
 * Keeps font choices as lines of text and tells whether they can still be used. FormatFontAnswers
 * writes a heading, the circumstances, then a line for each witness path and each answer;
 * ParseFontAnswers reads that form back and refuses the whole text at the first line it cannot
 * take. StillHold compares the circumstances and looks at the witness paths again through StateOf.
 * Field and FromField undo each other and keep spaces and line ends out of the fields.
 */
#include "FontAnswers.h"

#include <sys/stat.h>

#include <charconv>
#include <limits>

namespace quorvel {

namespace {

// Must match exactly when read, so a change to the fields below needs another heading; otherwise
// text in the old form would be read by the new rules.
constexpr std::string_view Heading = "quorvel font answers 3";

// A field: printable bytes as they are, others and '%' as %XX; the empty text as "-" and
// the text "-" escaped. Paths and names read as themselves and cost little to read.
std::string Field(std::string_view Bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    if (Bytes.empty()) return "-";
    if (Bytes == "-") return "%2D";
    std::string Out;
    Out.reserve(Bytes.size());
    for (const char C : Bytes) {
        // As a plain char, a byte from 0x80 up can be negative and would index outside Digits.
        const auto Byte = static_cast<unsigned char>(C);
        // A space becomes %20 and a line end %0A, which is what lets Fields split at spaces.
        if (Byte > 0x20 && Byte < 0x7F && Byte != '%') {
            Out += C;
        } else {
            Out += '%';
            Out += Digits[Byte >> 4];
            Out += Digits[Byte & 0xF];
        }
    }
    return Out;
}

int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

std::optional<std::string> FromField(std::string_view Text) {
    if (Text == "-") return std::string();
    // An empty value is written "-", so an empty field is a fault: two spaces in a row, or one at
    // the line's end.
    if (Text.empty()) return std::nullopt;
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const auto Byte = static_cast<unsigned char>(Text[I]);
        if (Byte <= 0x20 || Byte >= 0x7F) return std::nullopt;
        if (Text[I] != '%') {
            Out += Text[I];
            continue;
        }
        // Two digits must follow: at I = 0, "%2" has size 2 and is refused, while "%2D" has size 3
        // and passes.
        if (I + 2 >= Text.size()) return std::nullopt;
        const int High = HexDigit(Text[I + 1]), Low = HexDigit(Text[I + 2]);
        if (High < 0 || Low < 0) return std::nullopt;
        Out += static_cast<char>(High << 4 | Low);
        I += 2;
    }
    return Out;
}

// The whole text has to be the number: from_chars stops at the first foreign character, so "12x"
// leaves End short. A leading space or plus sign, or a value out of Number's range, is refused
// too.
template <typename Number>
std::optional<Number> NumberOf(std::string_view Text) {
    Number Value{};
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size()) return std::nullopt;
    return Value;
}

std::vector<std::string_view> Fields(std::string_view Line) {
    std::vector<std::string_view> Out;
    std::size_t Start = 0;
    while (true) {
        const std::size_t Space = Line.find(' ', Start);
        // For the last field Space is npos and the count far too large; substr cuts it to what is
        // left. At least one field comes out even of an empty line, so F[0] can be read.
        Out.push_back(Line.substr(Start, Space - Start));
        if (Space == std::string_view::npos) return Out;
        Start = Space + 1;
    }
}

std::optional<PathState> ParsePath(const std::vector<std::string_view>& F) {
    PathState State;
    if (F.size() < 2) return std::nullopt;
    const auto Path = FromField(F[1]);
    if (!Path || Path->empty()) return std::nullopt;
    State.Path = *Path;
    // Three fields mean a path that was not there, six one that was: the word, the path and four
    // numbers.
    if (F.size() == 3 && F[2] == "absent") return State;
    if (F.size() != 6) return std::nullopt;
    const auto Inode = NumberOf<std::uint64_t>(F[2]);
    const auto Size = NumberOf<std::uint64_t>(F[3]);
    const auto Modified = NumberOf<std::int64_t>(F[4]);
    const auto Changed = NumberOf<std::int64_t>(F[5]);
    if (!Inode || !Size || !Modified || !Changed) return std::nullopt;
    State.Present = true;
    State.Inode = *Inode;
    State.Size = *Size;
    State.ModifiedNs = *Modified;
    State.ChangedNs = *Changed;
    return State;
}

// The word and eight values, in the order FormatFontAnswers writes them. Flags must be 0 or 1 and
// HintStyle 0 to 3, while Shear may be any int; Key may be empty, File may not. Each optional is
// tested before its value is read, so the order within the condition matters.
std::optional<std::pair<std::string, FontChoice>> ParseAnswer(const std::vector<std::string_view>& F) {
    if (F.size() != 9) return std::nullopt;
    const auto Key = FromField(F[1]);
    const auto File = FromField(F[2]);
    const auto Index = NumberOf<int>(F[3]);
    const auto Embolden = NumberOf<int>(F[4]);
    const auto Shear = NumberOf<int>(F[5]);
    const auto Hinting = NumberOf<int>(F[6]);
    const auto HintStyle = NumberOf<int>(F[7]);
    const auto StandIn = NumberOf<int>(F[8]);
    if (!Key || !File || File->empty() || !Index || *Index < 0 || !Embolden || *Embolden > 1 || *Embolden < 0 ||
        !Shear || !Hinting || *Hinting < 0 || *Hinting > 1 || !HintStyle || *HintStyle < 0 || *HintStyle > 3 ||
        !StandIn || *StandIn < 0 || *StandIn > 1)
        return std::nullopt;
    return std::pair{*Key, FontChoice{*File, *Index, *Embolden == 1, *Shear, *Hinting == 1, *HintStyle, *StandIn == 1}};
}

}  // namespace

PathState StateOf(const std::string& Path) {
    PathState State;
    State.Path = Path;
    struct stat Info {};
    // Any failure of stat counts as absent. Symbolic links are followed, so the state is that of
    // the file they lead to.
    if (::stat(Path.c_str(), &Info) != 0) return State;
    constexpr std::int64_t Billion = 1'000'000'000;
    State.Present = true;
    State.Inode = Info.st_ino;
    State.Size = static_cast<std::uint64_t>(Info.st_size);
    State.ModifiedNs = static_cast<std::int64_t>(Info.st_mtim.tv_sec) * Billion + Info.st_mtim.tv_nsec;
    // The change time moves even when a file is altered and its modification time then set back.
    State.ChangedNs = static_cast<std::int64_t>(Info.st_ctim.tv_sec) * Billion + Info.st_ctim.tv_nsec;
    return State;
}

std::string FormatFontAnswers(const FontAnswers& Answers) {
    std::string Out(Heading);
    Out += "\ncircumstances " + Field(Answers.Circumstances) + '\n';
    for (const PathState& State : Answers.Witnesses) {
        Out += "path " + Field(State.Path);
        if (!State.Present) Out += " absent\n";
        else
            Out += ' ' + std::to_string(State.Inode) + ' ' + std::to_string(State.Size) + ' ' +
                   std::to_string(State.ModifiedNs) + ' ' + std::to_string(State.ChangedNs) + '\n';
    }
    for (const auto& [Key, Choice] : Answers.Answers)
        Out += "answer " + Field(Key) + ' ' + Field(Choice.File) + ' ' + std::to_string(Choice.Index) + ' ' +
               (Choice.Embolden ? "1 " : "0 ") + std::to_string(Choice.Shear) + ' ' + (Choice.Hinting ? "1 " : "0 ") +
               std::to_string(Choice.HintStyle) + (Choice.StandIn ? " 1" : " 0") + '\n';
    return Out;
}

std::optional<FontAnswers> ParseFontAnswers(std::string_view Text) {
    FontAnswers Answers;
    bool HasCircumstances = false;
    std::size_t Start = 0, Number = 0;
    while (Start < Text.size()) {
        const std::size_t End = Text.find('\n', Start);
        if (End == std::string_view::npos) return std::nullopt;  // a file cut short
        const std::string_view Line = Text.substr(Start, End - Start);
        Start = End + 1;
        if (Number++ == 0) {
            if (Line != Heading) return std::nullopt;
            continue;
        }
        const auto F = Fields(Line);
        // A second circumstances line fails this test and falls through to the refusal at the end.
        if (F[0] == "circumstances" && F.size() == 2 && !HasCircumstances) {
            const auto Value = FromField(F[1]);
            if (!Value) return std::nullopt;
            Answers.Circumstances = *Value;
            HasCircumstances = true;
        } else if (F[0] == "path") {
            auto State = ParsePath(F);
            if (!State) return std::nullopt;
            Answers.Witnesses.push_back(std::move(*State));
        } else if (F[0] == "answer") {
            auto Answer = ParseAnswer(F);
            if (!Answer) return std::nullopt;
            Answers.Answers.push_back(std::move(*Answer));
        } else {
            return std::nullopt;
        }
    }
    // Also refuses an empty text, for which the loop never runs.
    if (!HasCircumstances) return std::nullopt;
    return Answers;
}

bool StillHold(const FontAnswers& Answers, std::string_view Circumstances) {
    // Compared before the paths, as it needs no file access. Without witnesses it decides alone.
    if (Answers.Circumstances != Circumstances) return false;
    // Paths recorded as absent are looked up again as well, and the first difference ends the
    // search.
    for (const PathState& Then : Answers.Witnesses)
        if (!(StateOf(Then.Path) == Then)) return false;
    return true;
}

}  // namespace quorvel
