// quorvel-cli --dump and --list-types, run as a program.
#include <gtest/gtest.h>

#include <algorithm>

#include "HBarCode.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

// Runs the command-line tool as a child process and judges it only by exit status, standard output
// and standard error. Dump tests pass the captured JSON line to a small text lookup that returns
// values in their raw JSON spelling, so expected strings carry their own quotes, brackets and
// escapes. A parameterized suite covers exit statuses and messages, and the last tests look for
// names in the type list and the help. The tests share no state, so they can run in any order.
test::ProgramResult Cli(const std::vector<std::string>& Arguments) {
    return test::RunProgram(QUORVEL_CLI, Arguments);
}

// The value of a top-level field in a one-line JSON object written by the tool.
std::string Field(const std::string& Json, const std::string& Name) {
    const std::string Key = "\"" + Name + "\": ";
    const auto Begin = Json.find(Key);
    // Real string values come back with their quotes, so this marker can't be mistaken for one,
    // and a comparison against an absent key fails readably.
    if (Begin == std::string::npos) return "(missing)";
    auto Pos = Begin + Key.size();
    auto End = Pos;
    if (Json[Pos] == '"') {
        // A backslash also skips the character after it, so the escaped quote in "a\"b" doesn't
        // end the value.
        for (End = Pos + 1; Json[End] != '"'; ++End)
            if (Json[End] == '\\') ++End;
        return Json.substr(Pos, End - Pos + 1);
    }
    // An array must run to its bracket: stopping at a comma would cut "[2, 4]" down to "[2". The
    // extra 1 below keeps the "]", while a number stops before its delimiter.
    End = Json.find_first_of(Json[Pos] == '[' ? "]" : ",}", Pos);
    return Json.substr(Pos, End - Pos + (Json[Pos] == '['));
}

TEST(CliDump, WritesOneJsonLineWithEveryField) {
    const auto Result = Cli({"--dump", "-t", "bcCode39", "--checksum", "csModulo10", "-d", "CODE39"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Err, "");
    ASSERT_EQ(std::count(Result.Out.begin(), Result.Out.end(), '\n'), 1);
    EXPECT_EQ(Field(Result.Out, "type"), "\"bcCode39\"");
    EXPECT_EQ(Field(Result.Out, "data"), "\"CODE39\"");
    EXPECT_EQ(Field(Result.Out, "data_hex"), "\"434f44453339\"");
    EXPECT_EQ(Field(Result.Out, "text"), "\"CODE39\"");
    // Start, six data characters, check and stop make 9 characters of 9 elements plus a gap. The
    // last has no gap: 9 * 10 - 1 = 89, and 2 for the quotes.
    EXPECT_EQ(Field(Result.Out, "pattern").size(), 89u + 2);
    // The check character follows start and six data characters: 7 * 10, plus 1 for the opening
    // quote. Code 39 values 12 + 24 + 13 + 14 + 3 + 9 = 75, and 75 mod 43 = 32, which is 'W', even
    // though csModulo10 was asked for.
    EXPECT_EQ(Field(Result.Out, "pattern").substr(71, 10), "616050505" "0");  // check 'W'
    EXPECT_EQ(Field(Result.Out, "classes"), "[2, 4, 6, 8]");  // the default module: 2 pixels
    EXPECT_EQ(Field(Result.Out, "ratio"), "2");
    // At ratio 2 a character is 6 narrow + 3 wide + gap = 13 modules. Dropping the final gap
    // leaves 116 modules, or 232 pixels.
    EXPECT_EQ(Field(Result.Out, "width"), std::to_string(2 * (13 * 9 - 1)));
}

TEST(CliDump, ReportsTheClampedRatioAndItsClasses) {
    const auto Result = Cli({"--dump", "-t", "bcCode39", "--ratio", "3.5", "-d", "A"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Field(Result.Out, "ratio"), "3");
    // The classes are the module times 1, R, 1.5 R and 2 R: with module 2 and R = 3 that is 2, 6,
    // 9, 12.
    EXPECT_EQ(Field(Result.Out, "classes"), "[2, 6, 9, 12]");
    const auto Free = Cli({"--dump", "-t", "bcCode39", "--ratio", "2.25", "--modul", "3", "A"});
    EXPECT_EQ(Field(Free.Out, "ratio"), "2.25");
    // Each class is rounded from its exact product: 10.125 -> 10 and 13.5 -> 14.
    EXPECT_EQ(Field(Free.Out, "classes"), "[3, 7, 10, 14]");  // 6.75 -> 7
}

TEST(CliDump, KeepsBytesExactInHexAndReplacesInvalidUtf8InText) {
    // "\xB2\xE2" is not UTF-8 (a GBK character): U+FFFD twice in data, exact in data_hex.
    const auto Result = Cli({"--dump", "--literal", "-t", "bcCode39Extended", "--data-hex", "b2e241"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    // The literal is split before "A" because a hex escape would otherwise take the A as another
    // digit.
    EXPECT_EQ(Field(Result.Out, "data"), "\"\xEF\xBF\xBD\xEF\xBF\xBD" "A\"");
    EXPECT_EQ(Field(Result.Out, "data_hex"), "\"b2e241\"");
    const auto Quote = Cli({"--dump", "--literal", "--data", "a\"\\\x01"});
    EXPECT_EQ(Field(Quote.Out, "data"), "\"a\\\"\\\\\\u0001\"");
    const auto Utf8 = Cli({"--dump", "--literal", "-d", "中A"});
    EXPECT_EQ(Field(Utf8.Out, "text"), "\"中A\"");
}

struct StatusCase {
    std::vector<std::string> Arguments;
    int Status;
    std::string Err;  // the whole of stderr, or its start for usage errors
    // GoogleTest finds this by argument-dependent lookup and shows the command line for a failing
    // case instead of raw bytes.
    friend void PrintTo(const StatusCase& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

class CliStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(CliStatus, ExitsWithTheStatusAndMessage) {
    const StatusCase& Case = GetParam();
    const auto Result = Cli(Case.Arguments);
    EXPECT_EQ(Result.Status, Case.Status) << Result.Err;
    if (Case.Status == 2) {
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(Result.Err.rfind(Case.Err, 0), 0u) << Result.Err;
        EXPECT_EQ(std::count(Result.Err.begin(), Result.Err.end(), '\n'), 1) << "one-line hint";
        EXPECT_NE(Result.Err.find("--help"), std::string::npos);
        EXPECT_EQ(Result.Out, "");
    } else {
        // Compared whole, so the status 0 cases also prove that nothing was written to stderr.
        EXPECT_EQ(Result.Err, Case.Err);
    }
}

// Status 2 is for a malformed command line, 1 for well-formed options whose data or value is
// refused: "nan" passes as a number and fails later with 1, while "2,5" is already a usage error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliStatus,
    ::testing::Values(
        StatusCase{{"--dump", "-t", "bcCodeEAN13", "-d", "12 34"}, 1,
                   "quorvel-cli: '12 34': EAN-13 takes digits only: a blank at position 3\n"},
        StatusCase{{"--dump", "--literal", "-t", "bcCodeEAN13", "-d", "12 34"}, 1,
                   "quorvel-cli: '12 34': the data must be digits\n"},
        StatusCase{{"--dump", "-t", "bcCodeMSI", "--ratio", "nan", "1"}, 1,
                   "quorvel-cli: the wide-to-narrow ratio is not a valid number\n"},
        StatusCase{{"--dump", "-t", "bcCode39", "A"}, 0, ""},
        StatusCase{{"--dump", "-t", "code39", "A"}, 0, ""},
        StatusCase{{"--dump", "-t", "bcNothing", "A"}, 2, "quorvel-cli: unknown barcode type"},
        StatusCase{{"--dump", "--modul", "x", "A"}, 2, "quorvel-cli: --modul needs a whole number"},
        StatusCase{{"--dump", "--modul", "0", "A"}, 2, "quorvel-cli: --modul must be at least 1"},
        StatusCase{{"--dump", "--ratio", "2,5", "A"}, 2, "quorvel-cli: --ratio needs a number"},
        StatusCase{{"--dump", "--checksum", "yes", "A"}, 2, "quorvel-cli: --checksum is"},
        StatusCase{{"--dump", "--data-hex", "4g", "A"}, 2, "quorvel-cli: --data-hex needs"},
        StatusCase{{"--dump", "A", "B"}, 2, "quorvel-cli: give the data only once"},
        StatusCase{{"--dump"}, 2, "quorvel-cli: no data given"},
        StatusCase{{"--frobnicate"}, 2, "quorvel-cli: unknown option '--frobnicate'"},
        StatusCase{{"--dump", "-t"}, 2, "quorvel-cli: -t needs a value"}));

TEST(CliDump, DataMayStartWithADashAfterTheEndOfOptions) {
    // Without "--", the leading dash would make "-A-" look like an option.
    const auto Result = Cli({"--dump", "--", "-A-"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Field(Result.Out, "data"), "\"-A-\"");
}

TEST(CliListTypes, ListsAllTypesWithDisplayNames) {
    const auto Result = Cli({"--list-types"});
    ASSERT_EQ(Result.Status, 0);
    // One line per type with no heading, so the count must match exactly.
    EXPECT_EQ(std::count(Result.Out.begin(), Result.Out.end(), '\n'), BarTypeCount);
    EXPECT_NE(Result.Out.find("bcCodeCodabar"), std::string::npos);
    // This spelling doesn't occur in "bcCodeCodabar", so finding it shows that the display name is
    // printed too.
    EXPECT_NE(Result.Out.find("Codebar"), std::string::npos);
    EXPECT_NE(Result.Out.find("bcCode_2_5_interleaved  Code25 interleaved"), std::string::npos);
}

TEST(CliHelp, DocumentsEveryOption) {
    const auto Result = Cli({"--help"});
    ASSERT_EQ(Result.Status, 0);
    for (const char* Option : {"--dump", "--list-types", "--type", "--checksum", "--modul",
                               "--ratio", "--data", "--data-hex", "--help"})
        EXPECT_NE(Result.Out.find(Option), std::string::npos) << Option;
}

}  // namespace
}  // namespace quorvel
