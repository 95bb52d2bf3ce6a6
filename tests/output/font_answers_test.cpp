// The remembered answers of fontconfig: the file reads back as written, anything not
// written that way is refused, and an answer stops holding when anything it rests on
// changes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "FontAnswers.h"

namespace quorvel {
namespace {

// Sends a set of remembered answers through FormatFontAnswers and ParseFontAnswers and compares
// the result, then alters the formatted text to see the parser refuse it. Sample supplies the set
// for both of these tests. The last test takes its witnesses from real paths with StateOf, changes
// the files behind them and asks StillHold after each change.
FontAnswers Sample() {
    FontAnswers Answers;
    Answers.Circumstances = "fontconfig 21401\nHOME=/home/a b\nLANG unset\n";
    // The two longest figures differ by 1 and lie far above 2^53, so a reading by way of double
    // would make them equal and fail the comparison.
    Answers.Witnesses = {{"/etc/fonts", true, 627, 4096, 1750775815000000000, 1750775815000000001},
                         {"/home/a b/.fonts\n\xFF", false, 0, 0, 0, 0}};
    // The literal is split after \x1F because a hexadecimal escape would swallow the digits 12 as
    // well. The length 9 keeps the key that starts with a zero byte from ending up empty. A key of
    // "-" and an empty key must come back as two different keys.
    Answers.Answers = {{"Courier New\x1F" "12", {"/usr/share/fonts/LiberationMono-Regular.ttf", 0, false, 0, true, 1}},
                       {std::string("\0odd 100%", 9), {"/f.ttc", 3, true, 13107, false, 3, true}},
                       {"-", {"/-", 0, false, -13107, true, 0}},
                       {"", {"/a", 0, false, 0, true, 2}}};
    return Answers;
}

TEST(FontAnswers, ReadBackAsWritten) {
    const FontAnswers Written = Sample();
    const auto Read = ParseFontAnswers(FormatFontAnswers(Written));
    ASSERT_TRUE(Read.has_value());
    EXPECT_EQ(*Read, Written);
}

// A file that was not written whole or not by this version is not trusted in any part.
TEST(FontAnswers, RefusesAnythingElse) {
    const std::string Good = FormatFontAnswers(Sample());
    const std::string Answer = Good.substr(Good.find("answer "));
    const std::string Head = "quorvel font answers 3\ncircumstances a\n";
    // The answer cases vary one accepted shape, "answer a /a 0 0 0 1 1 0": a key, a file and six
    // numbers parted by single blanks.
    const std::vector<std::pair<const char*, std::string>> Cases{
        {"empty", ""},
        {"another version", "quorvel font answers 2\ncircumstances a\n"},
        {"no circumstances", "quorvel font answers 3\n"},
        {"cut short", Good.substr(0, Good.size() - 1)},
        {"unknown line", Good + "colour red\n"},
        {"circumstances twice", Good + "circumstances a\n"},
        {"escape of one digit", "quorvel font answers 3\ncircumstances a%4\n"},
        {"escape not hexadecimal", "quorvel font answers 3\ncircumstances %G1\n"},
        {"a control byte", "quorvel font answers 3\ncircumstances a\tb\n"},
        {"path without state", Head + "path /a\n"},
        {"path with a bad number", Head + "path /a 1 2 x 4\n"},
        {"negative face", Head + "answer a /a -1 0 0 1 1 0\n"},
        {"hint style 4", Head + "answer a /a 0 0 0 1 4 0\n"},
        {"stand-in 2", Head + "answer a /a 0 0 0 1 1 2\n"},
        {"no file", Head + "answer a - 0 0 0 1 1 0\n"},
        {"a field short", Head + "answer a /a 0 0 0 1 1\n"},
        {"two blanks", Head + "answer a  /a 0 0 0 1 1 0\n"},
    };
    for (const auto& [Name, Text] : Cases) EXPECT_FALSE(ParseFontAnswers(Text).has_value()) << Name;
    // Shows that Head itself is accepted, so the cases built on it are refused for the line they
    // add.
    EXPECT_TRUE(ParseFontAnswers(Head + Answer).has_value());
}

TEST(FontAnswers, HoldOnlyWhileEverythingIsAsItWas) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::string Config = Folder.filePath("fonts.conf").toStdString();
    const std::string Later = Folder.filePath("later.conf").toStdString();
    std::ofstream(Config) << "<fontconfig/>";
    FontAnswers Answers;
    Answers.Circumstances = "fontconfig 21401\n";
    // StateOf is also asked about a path that does not exist yet; that recorded absence is what a
    // file appearing later contradicts.
    Answers.Witnesses = {StateOf(Config), StateOf(Later), StateOf(Folder.path().toStdString())};
    ASSERT_TRUE(Answers.Witnesses[0].Present);
    ASSERT_FALSE(Answers.Witnesses[1].Present);
    EXPECT_TRUE(StillHold(Answers, "fontconfig 21401\n"));
    EXPECT_FALSE(StillHold(Answers, "fontconfig 21500\n"));

    std::ofstream(Config, std::ios::app) << "\n";  // a configuration edited
    EXPECT_FALSE(StillHold(Answers, "fontconfig 21401\n"));
    // Only the edited file's witness is taken anew: appending to a file leaves its folder's entry
    // list alone, so the other two still match.
    Answers.Witnesses[0] = StateOf(Config);
    EXPECT_TRUE(StillHold(Answers, "fontconfig 21401\n"));

    std::ofstream(Later) << "<fontconfig/>";  // a file appears where there was none
    EXPECT_FALSE(StillHold(Answers, "fontconfig 21401\n"));
}

}  // namespace
}  // namespace quorvel
