// The answers fontconfig gave for font requests, kept in a small file between runs.
//
// Reading the system's font configuration costs fontconfig about 30 million instructions
// (its 47 XML files here): more than the whole of a run that draws one symbol. An answer
// is taken from the file only while everything fontconfig read to give it is as it was:
// its version and the environment it reads, every configuration file and the folders
// holding them, the places a user's configuration may appear, every font folder and the
// chosen files (inode, size, change times). Anything else makes fontconfig answer anew.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// The font file fontconfig chose for a request, and how to draw with it.
struct FontChoice {
    std::string File;
    int Index = 0;          // the face within the file
    bool Embolden = false;  // no bold face: the outlines are made bolder
    int Shear = 0;          // a synthetic slant, 16.16 (0: none)
    bool Hinting = true;
    int HintStyle = 1;      // 0 none, 1 slight, 2 medium, 3 full
    // No font of the family asked for is installed, nor one the configuration puts in its
    // place by name: the file is fontconfig's stand-in for any family.
    bool StandIn = false;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

/// What a path was: absent, or its inode, size and times of change.
struct PathState {
    std::string Path;
    bool Present = false;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;
    friend bool operator==(const PathState&, const PathState&) = default;
};

/// The state of Path now (symbolic links followed).
PathState StateOf(const std::string& Path);

struct FontAnswers {
    std::string Circumstances;        // fontconfig's version and the environment it reads
    std::vector<PathState> Witnesses;  // what the answers were given from
    std::vector<std::pair<std::string, FontChoice>> Answers;  // request key, choice
    friend bool operator==(const FontAnswers&, const FontAnswers&) = default;
};

/// The text of the answers file.
std::string FormatFontAnswers(const FontAnswers& Answers);

/// The answers of a file's text; nothing when any line is not as FormatFontAnswers writes.
std::optional<FontAnswers> ParseFontAnswers(std::string_view Text);

/// True when Answers were given in these Circumstances and every witness is as it was.
bool StillHold(const FontAnswers& Answers, std::string_view Circumstances);

}  // namespace quorvel
