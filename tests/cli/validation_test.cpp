// quorvel-cli refuses data its symbol would misstate, completes and verifies retail check
// digits, takes the names people use, and speaks the user's language.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HBarCode.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

// The program with the locale variables set as given (empty: unset), so that the
// messages' language never depends on the machine running the tests.
test::ProgramResult CliIn(const std::string& Locale, const std::vector<std::string>& Arguments) {
    // env applies its -u options first, then NAME=value pairs, then runs the first word without an
    // =, so the order of this list matters. All three variables are dropped because LC_ALL
    // outranks LC_MESSAGES, which outranks LANG: one left over from the machine could decide the
    // language instead of the one under test.
    std::vector<std::string> Env{"-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LANG"};
    // Locale is a whole assignment such as LANG=zh_CN.UTF-8. An empty one must not be pushed: env
    // would take the empty word for the command to run.
    if (!Locale.empty()) Env.push_back(Locale);
    // The program's path ends env's own arguments; what follows goes to the program, even words
    // that start with a dash.
    Env.push_back(QUORVEL_CLI);
    Env.insert(Env.end(), Arguments.begin(), Arguments.end());
    // env replaces itself with the program, so status, output and errors in the result are the
    // program's own.
    return test::RunProgram("/usr/bin/env", Env);
}

// With no locale variable set the messages are in English, which is what the tests that call this
// compare with.
test::ProgramResult Cli(const std::vector<std::string>& Arguments) { return CliIn("", Arguments); }

// Gives a field's value as it stands in the JSON, a string with its quotes: "check_digit": "1"
// yields "1" in quotes, "mask": 5 yields a bare 5. Expected values are therefore written with
// quotes for strings. An array would be cut at its first comma, so the tests look for rows,
// codewords and findings in the output directly.
std::string Field(const std::string& Json, const std::string& Name) {
    // Closing quote, colon and blank belong to the key, so that check_digit does not match
    // check_digit_was. The first match counts.
    const std::string Key = "\"" + Name + "\": ";
    const auto Begin = Json.find(Key);
    // A marker without quotes, so it cannot equal a string value; the Data Matrix dump test uses
    // it to show that a field is absent.
    if (Begin == std::string::npos) return "(missing)";
    const auto Pos = Begin + Key.size();
    // A string runs to the next quote, searched from one past the opening quote and with 1 added
    // to keep the closing one. Other values end before the comma or brace that follows.
    const auto End = Json[Pos] == '"' ? Json.find('"', Pos + 1) + 1 : Json.find_first_of(",}", Pos);
    return Json.substr(Pos, End - Pos);
}

// A command line without its output option, which the test adds, and the whole of stderr expected
// from it, final newline included.
struct RefusedCase {
    std::vector<std::string> Arguments;
    std::string Err;
    // googletest finds this through the argument's type and uses it to show the parameter, so a
    // failing case is named by its command line. As a friend defined in the struct it needs no
    // declaration elsewhere.
    friend void PrintTo(const RefusedCase& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

// Has no state of its own; it exists so that several lists of cases, Families and Matrix, can run
// through the one test body below.
class Refused : public ::testing::TestWithParam<RefusedCase> {};

// Each refusal: status 1, one line naming the data, the problem and the way out, and
// no symbol written.
TEST_P(Refused, ExitsOneWithTheReasonAndWritesNothing) {
    const RefusedCase& Case = GetParam();
    // Case is const and shared, so the option is added to a copy. Each case runs twice, once for
    // the dump and once for a picture, since both ways out have to refuse the data with the same
    // words.
    const auto Dumped = Cli([&] {
        auto Arguments = Case.Arguments;
        Arguments.push_back("--dump");
        return Arguments;
    }());
    EXPECT_EQ(Dumped.Status, 1);
    EXPECT_EQ(Dumped.Err, Case.Err);
    // Nothing on stdout: the data has to be judged before any part of the JSON is printed.
    EXPECT_EQ(Dumped.Out, "");

    // The process id keeps test programs running at the same time from seeing each other's file.
    // Cases in one process share the name, which works because none of them is expected to create
    // it.
    const std::string Picture = ::testing::TempDir() + "refused-" + std::to_string(::getpid()) + ".svg";
    auto Arguments = Case.Arguments;
    Arguments.insert(Arguments.end(), {"-o", Picture});
    const auto Drawn = Cli(Arguments);
    EXPECT_EQ(Drawn.Status, 1);
    EXPECT_EQ(Drawn.Err, Case.Err);
    EXPECT_FALSE(std::filesystem::exists(Picture));
}

// Data made of digits alone is printed bare, anything else in quotes with control bytes escaped,
// so 123 stands without quotes and the empty string as ''. Positions count from 1 over the whole
// data, add-on included: in 400638133393+1234x the plus is 13th and the x 18th. The check digit of
// 400638133393 comes from weights 1 and 3 in turn: 20 + 3 * 23 = 89, and 1 more makes 90, so a
// final 2 is refused with 1 expected.
INSTANTIATE_TEST_SUITE_P(
    Families, Refused,
    ::testing::Values(
        RefusedCase{{"-t", "bcCode39", "-d", "abc"},
                    "quorvel-cli: 'abc': Code 39 cannot encode 'a' at position 1 (upper case, or -t code39ext)\n"},
        RefusedCase{{"-t", "code39", "-d", "A#B"}, "quorvel-cli: 'A#B': Code 39 cannot encode '#' at position 2 (-t code39ext)\n"},
        RefusedCase{{"-t", "code39", "-d", ""}, "quorvel-cli: '': no data to encode\n"},
        RefusedCase{{"-t", "code128b", "-d", "M\xc3\xbcller"},
                    "quorvel-cli: 'M\xc3\xbcller': Code 128 B cannot encode 0xC3 at position 2 (no byte above 127 has a "
                    "pattern; --literal leaves it out)\n"},
        RefusedCase{{"-t", "code128a", "-d", "abc"}, "quorvel-cli: 'abc': Code 128 A cannot encode 'a' at position 1 (-t code128)\n"},
        RefusedCase{{"-t", "code128c", "-d", "1234A"}, "quorvel-cli: '1234A': Code 128 C takes digits only, not 'A' at position 5 (-t code128b)\n"},
        RefusedCase{{"-t", "code128c", "-d", "123"}, "quorvel-cli: 123: Code 128 C takes an even number of digits (put a 0 in front)\n"},
        RefusedCase{{"-t", "code93", "-d", "ab"}, "quorvel-cli: 'ab': Code 93 cannot encode 'a' at position 1 (upper case, or -t code93ext)\n"},
        RefusedCase{{"-t", "codabar", "-d", "12*"}, "quorvel-cli: '12*': Codabar cannot encode '*' at position 3 (digits, - $ : / . + and A-D)\n"},
        RefusedCase{{"-t", "i25", "-d", "12 34"}, "quorvel-cli: '12 34': Interleaved 2 of 5 takes digits only: a blank at position 3\n"},
        RefusedCase{{"-t", "ean13", "-d", "4006381333932"}, "quorvel-cli: 4006381333932: check digit is 2, expected 1 (or leave the check digit out to have it added)\n"},
        RefusedCase{{"-t", "ean13", "-d", "40063813339"},
                    "quorvel-cli: 40063813339: EAN-13 takes 12 or 13 digits (the message digits get their check digit; the whole number has it verified)\n"},
        RefusedCase{{"-t", "ean8", "-d", "96385075"}, "quorvel-cli: 96385075: check digit is 5, expected 4 (or leave the check digit out to have it added)\n"},
        RefusedCase{{"-t", "upca", "--checksum", "none", "-d", "036000291453"},
                    "quorvel-cli: 036000291453: check digit is 3, expected 2 (or leave the check digit out to have it added)\n"},
        RefusedCase{{"-t", "upce", "-d", "04252615"}, "quorvel-cli: 04252615: check digit is 5, expected 4 (or leave the check digit out to have it added)\n"},
        // Add-ons after a plus: 2 or 5 digits, and only where the symbology takes one.
        RefusedCase{{"-t", "ean13", "-d", "400638133393+123"}, "quorvel-cli: '400638133393+123': an add-on takes 2 or 5 digits\n"},
        RefusedCase{{"-t", "upca", "-d", "03600029145+"}, "quorvel-cli: '03600029145+': an add-on takes 2 or 5 digits\n"},
        RefusedCase{{"-t", "ean13", "-d", "400638133393+1234x"},
                    "quorvel-cli: '400638133393+1234x': 5-digit add-on takes digits only, not 'x' at position 18\n"},
        RefusedCase{{"-t", "ean13", "-d", "4006381333932+12"},
                    "quorvel-cli: '4006381333932+12': check digit is 2, expected 1 (or leave the check digit out to have it added)\n"},
        RefusedCase{{"-t", "ean8", "-d", "1234567+12"},
                    "quorvel-cli: '1234567+12': EAN-8 takes digits only, not '+' at position 8 (add-ons go with EAN-13, UPC-A and UPC-E)\n"},
        RefusedCase{{"-t", "ean13", "--data-hex", "00011f7f"},
                    "quorvel-cli: '\\x00\\x01\\x1f\\x7f': EAN-13 takes digits only, not '\\x00' at position 1\n"}));

// 2-D symbols: data beyond the symbol or its size, bytes a mode cannot take, GS1 data and
// Digital Link URIs that break a rule; each message names the limit or the part at fault.
INSTANTIATE_TEST_SUITE_P(
    Matrix, Refused,
    ::testing::Values(
        RefusedCase{{"-t", "qr", "--qr-version", "1", "-d", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                    "quorvel-cli: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ': too long for QR Code 1-M, which holds 14 bytes or 34 digits\n"},
        RefusedCase{{"-t", "microqr", "-d", "12345678901234567890123456789012345678901234567890"},
                    "quorvel-cli: 12345678901234567890123456789012345678901234567890: too long: the largest Micro QR at level L "
                    "holds 15 bytes or 35 digits\n"},
        RefusedCase{{"-t", "microqr", "-d", "ab\xe2\x82\xac"},
                    "quorvel-cli: 'ab\xe2\x82\xac': Micro QR cannot encode text beyond Latin-1 and Kanji mode (it has no ECI) at byte 3\n"},
        RefusedCase{{"-t", "dm", "--dm-size", "12x12", "-d", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                    "quorvel-cli: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ': too long for Data Matrix 12x12, which holds 3 bytes or 10 digits\n"},
        RefusedCase{{"-t", "gs1-datamatrix", "-d", "(01)09521234543214"},
                    "quorvel-cli: '(01)09521234543214': check digit is 4, expected 3\n"},
        RefusedCase{{"-t", "gs1-qr", "-d", "https://id.gs1.org/01/09521234543213/21/X/10/ABC"},
                    "quorvel-cli: '/10/ABC': not a qualifier of (01) in this place: /22/10/21 | /235, each optional, in this order\n"},
        RefusedCase{{"-t", "gs1-qr", "-d", "https://id.gs1.org/01/09521234543213?17=251331"},
                    "quorvel-cli: '(17)251331': not a valid date\n"}));

// The same refusals in Chinese; an option a 2-D symbol does not take is a command line to
// mend (status 2) in either language.
TEST(CliMatrix, RefusalsSpeakChineseAndOptionsOfOtherSymbolsAreUsageErrors) {
    // The path puts (10) after (21), while the order is 22, 10, 21. The message quotes the part at
    // fault instead of the whole URI, and that part is the same in both languages.
    EXPECT_EQ(CliIn("LANG=zh_CN.UTF-8", {"--dump", "-t", "gs1-qr", "-d", "https://id.gs1.org/01/09521234543213/21/X/10/ABC"}).Err,
              "quorvel-cli: '/10/ABC': 此处不能是限定符：应为 (01) 的限定符 /22/10/21 | /235（均可省略，按此顺序）\n");
    // Data that does not fit a size fixed by the user is still a fault of the data, hence status
    // 1, unlike the misplaced option that follows.
    const auto TooSmall = CliIn("LANG=zh_CN.UTF-8", {"--dump", "-t", "dm", "--dm-size", "12x12", "-d", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"});
    EXPECT_EQ(TooSmall.Status, 1);
    EXPECT_EQ(TooSmall.Err, "quorvel-cli: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ': 数据超出所选尺寸：Data Matrix 12x12 只能容纳 3 个字节或 10 位数字\n");
    // The height is refused before the data matters: x alone would make a valid QR Code. The test
    // looks for the part that names the option and the symbol.
    const auto Height = CliIn("LANG=zh_CN.UTF-8", {"--dump", "-t", "qr", "--height", "20", "-d", "x"});
    EXPECT_EQ(Height.Status, 2);
    EXPECT_NE(Height.Err.find("--height 不适用于 QR Code"), std::string::npos) << Height.Err;
    // Each option here belongs to another kind of symbol: an error level for Data Matrix, a Data
    // Matrix size for QR, a mask for a linear code. The first element spells out its type so that
    // the list's type can be deduced; the other two convert to it.
    for (const std::vector<std::string>& Misplaced :
         {std::vector<std::string>{"-t", "dm", "--ecc", "H"}, {"-t", "qr", "--dm-size", "24x24"}, {"-t", "code128", "--mask", "1"}}) {
        auto Arguments = Misplaced;
        Arguments.insert(Arguments.end(), {"--dump", "-d", "x"});
        const auto Run = Cli(Arguments);
        EXPECT_EQ(Run.Status, 2) << Run.Err;
        EXPECT_NE(Run.Err.find("does not apply to"), std::string::npos) << Run.Err;
    }
}

// --dm-size picks the smallest size among the squares (auto), the rectangles (rect) or
// both (any); a word it does not know is a usage error in either language, and data beyond
// the largest rectangle names it.
TEST(CliMatrix, DataMatrixSizeChosenAmongShapes) {
    // Size is the word as typed after --dm-size; Chosen carries JSON quotes because it is compared
    // with what Field returns.
    struct ShapeCase {
        const char* Size;
        std::string Data;
        const char* Chosen;
    };
    // In ABCDEF123456 the six letters take a codeword each and the digits one per pair, nine in
    // all. That is more than 14x14 holds (8) and fits 16x16 (12) among the squares and 8x32 (10)
    // among the rectangles. 16x16 and 8x32 both have 256 modules, and any is expected to take the
    // rectangle. RECT shows that the word's case does not matter, the 60 letters that any can
    // still end on a square.
    for (const ShapeCase& Case : {ShapeCase{"auto", "ABCDEF123456", "\"16x16\""}, ShapeCase{"rect", "ABCDEF123456", "\"8x32\""},
                                  ShapeCase{"RECT", "1", "\"8x18\""}, ShapeCase{"any", "ABCDEF123456", "\"8x32\""},
                                  ShapeCase{"any", "1", "\"10x10\""}, ShapeCase{"any", std::string(60, 'A'), "\"26x26\""}}) {
        const auto Run = Cli({"--dump", "-t", "dm", "--dm-size", Case.Size, "-d", Case.Data});
        // Stops the test at the first failed run, as there would be no JSON to read the size from.
        ASSERT_EQ(Run.Status, 0) << Case.Size << ": " << Run.Err;
        EXPECT_EQ(Field(Run.Out, "size"), Case.Chosen) << Case.Size << " " << Case.Data;
    }
    // FNC1, nine digit pairs (01, the 14 digits and 10) and the letters A and B make twelve
    // codewords, two more than 8x32 holds, so the next rectangle that fits is 12x26.
    const auto Gs1 = Cli({"--dump", "-t", "gs1-datamatrix", "--dm-size", "rect", "-d", "(01)09521234543213(10)AB"});
    ASSERT_EQ(Gs1.Status, 0) << Gs1.Err;
    EXPECT_EQ(Field(Gs1.Out, "size"), "\"12x26\"");
    // Two digits share a codeword, so 100 of them need 50, more than the largest rectangle takes.
    // No size was fixed by the user, yet the message still has to name the limit reached.
    const auto TooLong = Cli({"--dump", "-t", "dm", "--dm-size", "rect", "-d", std::string(100, '1')});
    EXPECT_EQ(TooLong.Status, 1);
    EXPECT_NE(TooLong.Err.find("rectangular Data Matrix (16x48)"), std::string::npos) << TooLong.Err;
    // An unknown word is a fault of the command line and gives status 2, where data too long for
    // the shapes gives 1. The message lists what the option takes.
    const auto Unknown = Cli({"--dump", "-t", "dm", "--dm-size", "round", "-d", "1"});
    EXPECT_EQ(Unknown.Status, 2);
    EXPECT_NE(Unknown.Err.find("--dm-size is auto, rect, any or ROWSxCOLUMNS"), std::string::npos) << Unknown.Err;
    const auto UnknownZh = CliIn("LANG=zh_CN.UTF-8", {"--dump", "-t", "dm", "--dm-size", "round", "-d", "1"});
    EXPECT_EQ(UnknownZh.Status, 2);
    EXPECT_NE(UnknownZh.Err.find("只能是 auto、rect、any 或 行x列"), std::string::npos) << UnknownZh.Err;
    // any is a word the option knows, so this refusal comes from the symbol, not from the option's
    // value.
    const auto NotDataMatrix = Cli({"--dump", "-t", "qr", "--dm-size", "any", "-d", "1"});
    EXPECT_EQ(NotDataMatrix.Status, 2);
    EXPECT_NE(NotDataMatrix.Err.find("does not apply to"), std::string::npos) << NotDataMatrix.Err;
}

// --dump of a 2-D symbol: the size, level and mask chosen, the codewords and the modules;
// a fixed version and mask are those asked for.
TEST(CliMatrix, DumpGivesTheChoicesAndTheModules) {
    // Version, level and mask are all fixed, so the values read back below show that the request
    // was kept and not replaced by a choice of the program's own.
    const auto Qr = Cli({"--dump", "-t", "qr", "--ecc", "Q", "--qr-version", "2", "--mask", "5", "-d", "QUORVEL"});
    ASSERT_EQ(Qr.Status, 0) << Qr.Err;
    EXPECT_EQ(Field(Qr.Out, "size"), "\"version 2\"");
    EXPECT_EQ(Field(Qr.Out, "level"), "\"Q\"");
    // The mask is a JSON number and so compared without quotes, unlike size and level.
    EXPECT_EQ(Field(Qr.Out, "mask"), "5");
    // 25 rows of 25 modules, the first row between two finder patterns and their separators.
    const std::size_t Rows = Qr.Out.find("\"rows\": [\"");
    // The offsets below are counted from Rows, so the test must not go on without it.
    ASSERT_NE(Rows, std::string::npos);
    // The text searched for is 10 characters long, its last one the opening quote of the first
    // row. The row therefore starts at Rows + 10 and runs up to the next quote.
    const std::string FirstRow = Qr.Out.substr(Rows + 10, Qr.Out.find('"', Rows + 10) - Rows - 10);
    EXPECT_EQ(FirstRow.size(), 25u);
    // A finder pattern's outer edge is seven dark modules and its separator one light one:
    // 11111110 on the left, mirrored on the right.
    EXPECT_TRUE(FirstRow.starts_with("11111110") && FirstRow.ends_with("01111111")) << FirstRow;
    // Counting starts at the first row's opening quote, Rows + 9. Two quotes for each of 25 rows
    // make 50, which holds as long as no other string follows the rows in the dump; a new field
    // with quotes after them would break this count.
    EXPECT_EQ(std::count(Qr.Out.begin() + static_cast<std::ptrdiff_t>(Rows + 9), Qr.Out.end(), '"'), 2 * 25);
    // The same data gets 12x26 when rect chooses, so 16x48 in the dump shows that a fixed size is
    // kept even where a smaller one would do.
    const auto Dm = Cli({"--dump", "-t", "gs1-datamatrix", "--dm-size", "16x48", "-d", "(01)09521234543213(10)AB"});
    ASSERT_EQ(Dm.Status, 0) << Dm.Err;
    EXPECT_EQ(Field(Dm.Out, "size"), "\"16x48\"");
    EXPECT_EQ(Field(Dm.Out, "text"), "\"(01)09521234543213(10)AB\"");
    // Data Matrix has no level to choose, so the field is left out altogether, not given empty.
    EXPECT_EQ(Field(Dm.Out, "level"), "(missing)");
    // 232 is FNC1 in first place (ISO/IEC 16022, 5.6); 16x48 holds 32 data and 28 check codewords.
    EXPECT_EQ(Dm.Out.substr(Dm.Out.find("\"codewords\": [") + 14, 4), "232,");
}

// Expected values are written without quotes; the test adds them before comparing with Field. Type
// can differ from the one asked for, as upce stands for UPC-E0 or UPC-E1 depending on the number.
struct RetailCase {
    std::vector<std::string> Arguments;
    std::string Type;   // the type encoded
    std::string Text;   // the whole number under the bars
    std::string Check;  // the check digit
    std::string Was;    // computed or verified
};

// Retail check digits: added to the message digits, verified in the whole number, and the
// text under the bars always the number the symbol holds.
TEST(CliRetail, CompletesOrVerifiesTheCheckDigit) {
    // UPC-E takes its check digit from the UPC-A number it shortens. 425261 gets number system 0
    // and ends in 1, so it stands for 04210000526: 3 * 13 + 7 = 46, and 4 more makes 50, giving
    // 04252614. 1234565 begins with number system 1, which turns upce into UPC-E1; it stands for
    // 12345600005: 3 * 14 + 12 = 54, so its check digit is 6.
    const std::vector<RetailCase> Cases{
        {{"-t", "bcCodeEAN13", "-d", "400638133393"}, "bcCodeEAN13", "4006381333931", "1", "computed"},
        {{"-t", "bcCodeEAN13", "--checksum", "csModulo10", "-d", "400638133393"}, "bcCodeEAN13", "4006381333931", "1", "computed"},
        {{"-t", "ean-13", "-d", "4006381333931"}, "bcCodeEAN13", "4006381333931", "1", "verified"},
        {{"-t", "ean8", "-d", "9638507"}, "bcCodeEAN8", "96385074", "4", "computed"},
        {{"-t", "upc-a", "-d", "03600029145"}, "bcCodeUPC_A", "036000291452", "2", "computed"},
        {{"-t", "bcCodeUPC_A", "--checksum", "mod10", "-d", "12345678901"}, "bcCodeUPC_A", "123456789012", "2", "computed"},
        {{"-t", "upce", "-d", "425261"}, "bcCodeUPC_E0", "04252614", "4", "computed"},
        {{"-t", "upce", "-d", "04252614"}, "bcCodeUPC_E0", "04252614", "4", "verified"},
        {{"-t", "upce", "-d", "1234565"}, "bcCodeUPC_E1", "12345656", "6", "computed"},
        {{"-t", "upce1", "-d", "12345656"}, "bcCodeUPC_E1", "12345656", "6", "verified"},
    };
    for (const RetailCase& Case : Cases) {
        auto Arguments = Case.Arguments;
        Arguments.push_back("--dump");
        const auto Result = Cli(Arguments);
        SCOPED_TRACE(Arguments[1] + " " + Arguments.back());
        // The four fields below are read from stdout, which is empty when the data is refused.
        ASSERT_EQ(Result.Status, 0) << Result.Err;
        EXPECT_EQ(Field(Result.Out, "type"), "\"" + Case.Type + "\"");
        EXPECT_EQ(Field(Result.Out, "text"), "\"" + Case.Text + "\"");
        EXPECT_EQ(Field(Result.Out, "check_digit"), "\"" + Case.Check + "\"");
        EXPECT_EQ(Field(Result.Out, "check_digit_was"), "\"" + Case.Was + "\"");
    }
    // The symbol holds the number: the same pattern as the engine gives the whole number.
    const auto Auto = Cli({"--dump", "-t", "upca", "-d", "03600029145"});
    // --literal hands over the twelve digits as typed, with nothing completed. Equal patterns mean
    // that the digit added in the first run is in the bars too and not just in the reported text.
    const auto Whole = Cli({"--dump", "--literal", "-t", "upca", "-d", "036000291452"});
    EXPECT_EQ(Field(Auto.Out, "pattern"), Field(Whole.Out, "pattern"));
}

TEST(CliNames, EveryNamePeopleUsePicksItsType) {
    // Case, hyphens, underscores and blanks make no difference, and the bcCode in front may be
    // left out in whole or in part: CodeEAN13, ean-13 and EAN13 are one type.
    const std::vector<std::pair<std::string, std::string>> Names{
        {"ean13", "bcCodeEAN13"}, {"EAN13", "bcCodeEAN13"}, {"ean-13", "bcCodeEAN13"}, {"CodeEAN13", "bcCodeEAN13"},
        {"ean8", "bcCodeEAN8"}, {"upca", "bcCodeUPC_A"}, {"UPC-A", "bcCodeUPC_A"}, {"upce", "bcCodeUPC_E0"},
        {"code39", "bcCode39"}, {"code39ext", "bcCode39Extended"}, {"Code39 Extended", "bcCode39Extended"},
        {"code93", "bcCode93"}, {"i25", "bcCode_2_5_interleaved"}, {"itf", "bcCode_2_5_interleaved"},
        {"codabar", "bcCodeCodabar"}, {"Codebar", "bcCodeCodabar"}, {"postnet", "bcCodePostNet"}, {"msi", "bcCodeMSI"},
        {"code128b", "bcCode128B"}, {"bc_code_128_b", "bcCode128B"},
        // The forced-set EAN-128 types keep their precise names.
        {"ean128a", "bcCodeEAN128A"}, {"EAN128B", "bcCodeEAN128B"}, {"bcCodeEAN128C", "bcCodeEAN128C"},
    };
    for (const auto& [Name, Identifier] : Names) {
        // The data is the same for all types although many would refuse 12, EAN-13 for one.
        // --literal lets it through, so that a failure here is about the name.
        const auto Result = Cli({"--dump", "--literal", "-t", Name, "-d", "12"});
        EXPECT_EQ(Field(Result.Out, "type"), "\"" + Identifier + "\"") << Name << ": " << Result.Err;
    }
    // EAN-128 and UCC-128 are GS1-128's old names: element strings checked and FNC1 placed.
    for (const char* Name : {"ean128", "EAN-128", "ucc128", "UCC-EAN-128", "gs1-128"}) {
        // Without --literal, since these names have to lead to the checked type: the element
        // string must pass its checks, and the text keeps the brackets around the AIs.
        const auto Result = Cli({"--dump", "-t", Name, "-d", "(01)09501101530003(10)AB"});
        EXPECT_EQ(Field(Result.Out, "type"), "\"bcCodeGS1_128\"") << Name << ": " << Result.Err;
        EXPECT_EQ(Field(Result.Out, "text"), "\"(01)09501101530003(10)AB\"") << Name;
    }
}

// Err is a prefix so that a case may leave open what follows, such as the hint to --help or, for
// cod39, which name is suggested.
struct UsageCase {
    std::vector<std::string> Arguments;
    std::string Err;  // the start of the one-line message
};

TEST(CliUsage, NearMissesGetASuggestionAndRepeatsAreRefused) {
    // A word too far from the known ones, like nothing, gets the list without a suggestion. An
    // option counts as repeated whichever form it takes: -o and --output= are one option, and the
    // message uses its long name.
    const std::vector<UsageCase> Cases{
        {{"--dump", "-t", "ean14", "1"}, "quorvel-cli: unknown barcode type 'ean14' (did you mean ean13?)"},
        {{"--dump", "-t", "cod39", "1"}, "quorvel-cli: unknown barcode type 'cod39' (did you mean "},
        {{"--dump", "--checksum", "mod12", "1"},
         "quorvel-cli: --checksum is one of csNone, csModulo10, auto, mod10, mod1010, mod11, mod1110, mod43, not 'mod12' (did you mean mod10?)"},
        {{"--dump", "--text", "nothing", "1"}, "quorvel-cli: --text is one of tsNone, tsBarCode, tsBarType, tsBoth, not 'nothing'"},
        {{"--dump", "--ouptut", "x.png", "1"}, "quorvel-cli: unknown option '--ouptut' (did you mean --output?)"},
        {{"--dump", "-t", "ean13", "-t", "upca", "1"}, "quorvel-cli: --type is given twice"},
        {{"-o", "a.png", "--output=b.png", "1"}, "quorvel-cli: --output is given twice"},
        {{"--dump=yes", "1"}, "quorvel-cli: --dump takes no value"},
    };
    for (const UsageCase& Case : Cases) {
        const auto Result = Cli(Case.Arguments);
        EXPECT_EQ(Result.Status, 2) << Case.Err;
        // rfind with position 0 can match at the very start only, so this reads as "begins with"
        // without searching the rest.
        EXPECT_EQ(Result.Err.rfind(Case.Err, 0), 0u) << Result.Err;
        // One newline in all of stderr: the message stays on one line and no second one follows
        // it.
        EXPECT_EQ(std::count(Result.Err.begin(), Result.Err.end(), '\n'), 1) << Result.Err;
    }
}

TEST(CliUsage, TakesTheUsualOptionFormsAndNames) {
    // Long options with =, a short option with its value attached, and names in other cases or
    // with hyphens, all in one command. --text=none takes the text off the picture only; the dump
    // still reports the number with its check digit.
    const auto Forms = Cli({"--type=EAN-13", "--checksum=CSMODULO10", "--text=none", "--text-position=bottom-center",
                            "-d400638133393", "--dump"});
    ASSERT_EQ(Forms.Status, 0) << Forms.Err;
    EXPECT_EQ(Field(Forms.Out, "text"), "\"4006381333931\"");

    const std::string Picture = ::testing::TempDir() + "forms-" + std::to_string(::getpid()) + ".svg";
    // Both short options carry their values without a blank, and HELLO, belonging to no option, is
    // taken as the data.
    const auto Joined = Cli({"-o" + Picture, "-tcode39", "HELLO"});
    EXPECT_EQ(Joined.Status, 0) << Joined.Err;
    EXPECT_TRUE(std::filesystem::exists(Picture));
    // Removed so that a later run under the same process id cannot pass the check above on an old
    // file.
    std::filesystem::remove(Picture);

    const auto Version = Cli({"--version"});
    EXPECT_EQ(Version.Status, 0);
    EXPECT_EQ(Version.Out.rfind("quorvel-cli ", 0), 0u) << Version.Out;

    // --help lists the names -t takes.
    const auto Help = Cli({"--help"});
    // A sample of names, enough to notice if the list of types or of options drops out of the
    // help.
    for (const char* Name : {"ean13", "upca", "code39ext", "i25", "codabar", "--literal", "--version"})
        EXPECT_NE(Help.Out.find(Name), std::string::npos) << Name;
}

TEST(CliLanguage, MessagesFollowTheLocale) {
    // One refusal serves all the locales below, so that a difference in the output can come from
    // the locale alone.
    const std::vector<std::string> Bad{"--dump", "-t", "code39", "-d", "a"};
    const std::string English = "quorvel-cli: 'a': Code 39 cannot encode 'a' at position 1 (upper case, or -t code39ext)\n";
    const std::string Chinese = "quorvel-cli: 'a': Code 39 不能编码 'a'（第 1 位） (改用大写，或 -t code39ext)\n";
    EXPECT_EQ(CliIn("", Bad).Err, English);
    EXPECT_EQ(CliIn("LANG=zh_CN.UTF-8", Bad).Err, Chinese);
    // The language part of the locale decides: zh_TW gets the same Chinese text as zh_CN.
    EXPECT_EQ(CliIn("LC_MESSAGES=zh_TW.UTF-8", Bad).Err, Chinese);
    // A language without messages of its own falls back to English.
    EXPECT_EQ(CliIn("LANG=de_DE.UTF-8", Bad).Err, English);
    // LC_ALL over LANG, as the C library takes them.
    const auto Overridden = test::RunProgram("/usr/bin/env", {"-u", "LC_MESSAGES", "LANG=zh_CN.UTF-8", "LC_ALL=C", QUORVEL_CLI,
                                                              "--dump", "-t", "code39", "-d", "a"});
    // This run calls env itself because CliIn passes a single assignment and two are needed here.
    // LANG alone would give Chinese; C in LC_ALL wins and gives English.
    EXPECT_EQ(Overridden.Err, English);
    // The engine's own messages too, without the window's source location.
    const auto Engine = CliIn("LANG=zh_CN.UTF-8", {"--dump", "--literal", "-t", "ean13", "-d", "12345678901234"});
    // Fourteen digits go past the validation because of --literal, so the refusal is the engine's:
    // it names EAN13 in the engine's spelling, not the data.
    EXPECT_EQ(Engine.Err, "quorvel-cli: 'EAN13': 条码长度无效！\n");
    // The command line's own messages: a usage error, a notice and a batch summary.
    const auto Usage = CliIn("LANG=zh_CN.UTF-8", {"--dump", "-t", "ean14", "-d", "1"});
    EXPECT_EQ(Usage.Status, 2);
    EXPECT_EQ(Usage.Err, "quorvel-cli: 未知的条码类型 'ean14'（是否要用 ean13？）（见 'quorvel-cli --help'）\n");
    EXPECT_EQ(CliIn("", {"--dump", "-t", "ean14", "-d", "1"}).Err,
              "quorvel-cli: unknown barcode type 'ean14' (did you mean ean13?) (try 'quorvel-cli --help')\n");
    // A module has to be a whole number of dots. 13 mil is 0.330 mm and a dot at 203 dpi 25.4 /
    // 203 = 0.125 mm, so 2.64 dots become 3, or 0.375 mm. The symbol is still made; the notice
    // goes to stderr, away from the dump.
    const auto Notice = CliIn("LANG=zh_CN.UTF-8", {"--dump", "-t", "ean13", "--xdim", "13mil", "--dpi", "203", "-d", "400638133393"});
    EXPECT_EQ(Notice.Err, "quorvel-cli: 模块按 203 dpi 画作 3 点，0.375 mm（要求 0.330 mm）\n");
    const std::string Lines = ::testing::TempDir() + "language-" + std::to_string(::getpid()) + ".txt";
    // The stream is a temporary, closed and flushed at the end of this statement, so the program
    // finds the whole file. Its three lines are one good number, one refused text and one blank,
    // matching the 1, 1 and 1 of the summary.
    std::ofstream(Lines) << "400638133393\nabc\n\n";
    const auto Batch = CliIn("LANG=zh_CN.UTF-8", {"--dump", "-t", "ean13", "--batch", Lines});
    // A refused line is reported with the file's name and the line's number in place of the
    // program's name, and does not keep the rest from being counted; the summary follows in the
    // program's name.
    EXPECT_EQ(Batch.Err, Lines + ":2: 'abc': EAN-13 只能是数字，不能是 'a'（第 1 位）\nquorvel-cli: " + Lines +
                             ": 输出 1 个条码，1 行失败，跳过 1 个空行\n");
    std::filesystem::remove(Lines);
}

// Unlike a refusal, a case may succeed: status 0 with text is a notice beside a drawn symbol,
// status 0 with two empty strings means that stderr stays silent.
struct MessageCase {
    std::vector<std::string> Arguments;  // --dump is added
    int Status;
    std::string English, Chinese;  // the whole of stderr
    // Shows a failing case by its command line, as in RefusedCase.
    friend void PrintTo(const MessageCase& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

// Empty, as the test needs nothing but its parameter.
class Messages : public ::testing::TestWithParam<MessageCase> {};

// Each message says what is wrong, in both languages: the number system rather than a
// digit, the lengths of the check asked, one way out, the check a symbology has.
TEST_P(Messages, SayWhatIsWrongInBothLanguages) {
    // The same command runs under both languages, and the status must not change with the
    // language. Comparing the whole of stderr also catches an extra line or a piece left
    // untranslated.
    const MessageCase& Case = GetParam();
    std::vector<std::string> Arguments{"--dump"};
    Arguments.insert(Arguments.end(), Case.Arguments.begin(), Case.Arguments.end());
    const auto English = CliIn("", Arguments);
    EXPECT_EQ(English.Status, Case.Status);
    EXPECT_EQ(English.Err, Case.English);
    const auto Chinese = CliIn("LANG=zh_CN.UTF-8", Arguments);
    EXPECT_EQ(Chinese.Status, Case.Status);
    EXPECT_EQ(Chinese.Err, Case.Chinese);
}

// Some cases turn on a count. EAN-128 C with a mod10 check refuses 12 because two digits and the
// check digit make three, and set C takes pairs. EAN-13 with --checksum none wants all 13 digits,
// while without the option 12 are enough. In hex 41094243 the second byte is a tab, shown as \x09.
INSTANTIATE_TEST_SUITE_P(
    Cases, Messages,
    ::testing::Values(
        MessageCase{{"-t", "upce", "-d", "2123456"}, 1,
                    "quorvel-cli: 2123456: UPC-E's number system is 0 or 1, not '2' (other number systems: -t upca or -t ean13)\n",
                    "quorvel-cli: 2123456: UPC-E 的数制只能是 0 或 1，不能是 '2' (其他数制请用 -t upca 或 -t ean13)\n"},
        MessageCase{{"-t", "upce1", "-d", "0123456"}, 1,
                    "quorvel-cli: 0123456: UPC-E1's number system is 1, not '0' (-t upce for number system 0)\n",
                    "quorvel-cli: 0123456: UPC-E1 的数制是 1，不能是 '0' (数制 0 请用 -t upce)\n"},
        MessageCase{{"-t", "ean13", "--checksum", "none", "-d", "400638133393"}, 1,
                    "quorvel-cli: 400638133393: EAN-13 takes 13 digits (--checksum none takes the whole number with its check "
                    "digit; without it the check digit is added)\n",
                    "quorvel-cli: 400638133393: EAN-13 需要 13 位数字 (--checksum none 需要含校验位的完整号码；不用它时自动加校验位)\n"},
        MessageCase{{"-t", "ean13", "-d", "40063813339"}, 1,
                    "quorvel-cli: 40063813339: EAN-13 takes 12 or 13 digits (the message digits get their check digit; the "
                    "whole number has it verified)\n",
                    "quorvel-cli: 40063813339: EAN-13 需要 12 或 13 位数字 (只给出数据位时自动加校验位；给出完整号码时核对校验位)\n"},
        MessageCase{{"-t", "code128c", "-d", "123"}, 1,
                    "quorvel-cli: 123: Code 128 C takes an even number of digits (put a 0 in front)\n",
                    "quorvel-cli: 123: Code 128 C 需要偶数个数字 (在前面加 0)\n"},
        MessageCase{{"-t", "ean128c", "--checksum", "mod10", "-d", "12"}, 1,
                    "quorvel-cli: 12: EAN-128 C takes an even number of digits with its check digit: an odd number without it "
                    "(put a 0 in front)\n",
                    "quorvel-cli: 12: EAN-128 C 加上校验位后需要偶数个数字：不含校验位时应为奇数个 (在前面加 0)\n"},
        MessageCase{{"-t", "ean128b", "--checksum", "mod10", "-d", "ABC"}, 1,
                    "quorvel-cli: 'ABC': a modulo 10 check digit is made of digits only, not 'A' at position 1 (or leave "
                    "--checksum out)\n",
                    "quorvel-cli: 'ABC': 模 10 校验位只能由数字计算，不能有 'A'（第 1 位） (或不用 --checksum)\n"},
        MessageCase{{"-t", "code128b", "--data-hex", "41094243"}, 1,
                    "quorvel-cli: 'A\\x09BC': Code 128 B cannot encode '\\x09' at position 2 (-t code128)\n",
                    "quorvel-cli: 'A\\x09BC': Code 128 B 不能编码 '\\x09'（第 2 位） (-t code128)\n"},
        MessageCase{{"-t", "codabar", "-d", "12A345"}, 1,
                    "quorvel-cli: '12A345': Codabar takes A-D only as its start and stop, at both ends: 'A' at position 3 "
                    "(such as A12345B, or no A-D at all)\n",
                    "quorvel-cli: '12A345': Codabar 只能在首尾两端用 A-D 作起始符和终止符：'A'（第 3 位） (例如 A12345B，或完全不用 A-D)\n"},
        // A type's name in two arguments, and one shortened: the type meant by its usual name.
        MessageCase{{"-t", "code", "128"}, 2,
                    "quorvel-cli: unknown barcode type 'code' (did you mean code128?) (try 'quorvel-cli --help')\n",
                    "quorvel-cli: 未知的条码类型 'code'（是否要用 code128？）（见 'quorvel-cli --help'）\n"},
        MessageCase{{"-t", "c128", "-d", "1"}, 2,
                    "quorvel-cli: unknown barcode type 'c128' (did you mean code128?) (try 'quorvel-cli --help')\n",
                    "quorvel-cli: 未知的条码类型 'c128'（是否要用 code128？）（见 'quorvel-cli --help'）\n"},
        MessageCase{{"-t", "ean 13", "-d", "400638133393"}, 0, "", ""},  // compared without blanks: a name as it is
        // A check the symbology does not have, with those it has.
        MessageCase{{"-t", "code128", "--checksum", "mod10", "-d", "1"}, 2,
                    "quorvel-cli: Code 128 has no mod10 check: --checksum takes auto or none (try 'quorvel-cli --help')\n",
                    "quorvel-cli: Code 128 没有 mod10 校验：--checksum 只能是 auto 或 none（见 'quorvel-cli --help'）\n"},
        MessageCase{{"-t", "msi", "--checksum", "mod43", "-d", "12"}, 2,
                    "quorvel-cli: MSI has no mod43 check: --checksum takes auto, none, mod10, mod1010, mod11 or mod1110 (try "
                    "'quorvel-cli --help')\n",
                    "quorvel-cli: MSI 没有 mod43 校验：--checksum 只能是 auto、none、mod10、mod1010、mod11 或 mod1110（见 "
                    "'quorvel-cli --help'）\n"},
        MessageCase{{"-t", "code39", "--checksum", "mod10", "-d", "A"}, 2,
                    "quorvel-cli: Code 39 has no mod10 check: --checksum takes auto, none or mod43 (try 'quorvel-cli --help')\n",
                    "quorvel-cli: Code 39 没有 mod10 校验：--checksum 只能是 auto、none 或 mod43（见 'quorvel-cli --help'）\n"},
        // Drawn all the same, with a notice: a POSTNET of a length no reader expects.
        MessageCase{{"-t", "postnet", "-d", "1234"}, 0,
                    "quorvel-cli: POSTNET is read as 5, 9 or 11 digits (ZIP, ZIP+4, delivery point) and its correction digit: "
                    "4 digits are drawn as given\n",
                    "quorvel-cli: POSTNET 应为 5、9 或 11 位数字（ZIP、ZIP+4、投递点）加校正位：4 位数字按原样画出\n"},
        MessageCase{{"-t", "postnet", "-d", "123456789"}, 0, "", ""}));

// --literal: what the engine makes of the data, as the window draws it; the dump of a
// symbol without findings is the same line as before validation existed.
TEST(CliLiteral, GivesTheEngineBehaviourAndNamesWhatItLetThrough) {
    // The letters abc have no Code 39 pattern and are left out, yet the run succeeds. Start and
    // stop have nine elements each, with one gap between them: the 19 digits of the pattern.
    const auto Literal = Cli({"--dump", "--literal", "-t", "code39", "-d", "abc"});
    ASSERT_EQ(Literal.Status, 0) << Literal.Err;
    EXPECT_EQ(Field(Literal.Out, "pattern"), "\"5150606050515060605\"");  // start, gap and stop only
    // Matches the start of the list only, leaving room for further findings on the other letters.
    EXPECT_NE(Literal.Out.find("\"findings\": [\"Code 39 cannot encode 'a' at position 1\""), std::string::npos) << Literal.Out;

    // Without --literal these twelve digits would become 4006381333931. Here they stay as typed,
    // and the missing digit is reported as a finding instead.
    const auto Padded = Cli({"--dump", "--literal", "-t", "ean13", "-d", "400638133393"});
    ASSERT_EQ(Padded.Status, 0) << Padded.Err;
    EXPECT_EQ(Field(Padded.Out, "text"), "\"400638133393\"");
    // The closing bracket is part of the match, so this must be the sole finding.
    EXPECT_NE(Padded.Out.find("\"findings\": [\"EAN-13 takes 13 digits\"]"), std::string::npos) << Padded.Out;
}

// GS1-128: each element checked and named in the message; --gs1-nocheck keeps the
// syntax checks only, --gs1-partial all but the AIs an AI must come with. Code 128 writes
// UTF-8 text in Latin-1, the bytes decoders expect.
TEST(CliBeyondTheDescribed, Gs1AndLatin1) {
    // The digits 0950110153000 give 3 * 11 + 14 = 47, so the check digit is 3 and not 4; 250231
    // would be 31 February. The two cases with --gs1-partial show what it still refuses: AIs that
    // exclude each other and a missing serial part. The bytes C5 91 are one valid UTF-8 character,
    // but one outside Latin-1.
    const std::vector<RefusedCase> Refusals{
        {{"-t", "gs1-128", "-d", "(01)09501101530004"}, "quorvel-cli: '(01)09501101530004': check digit is 4, expected 3\n"},
        {{"-t", "gs1-128", "-d", "(01)09501101530003(17)250231"}, "quorvel-cli: '(17)250231': not a valid date\n"},
        {{"-t", "gs1-128", "-d", "(17)250101(10)AB"}, "quorvel-cli: '(17)250101': needs one of (01), (02), (03), (255), (8006), (8026)\n"},
        {{"-t", "gs1-128", "--gs1-partial", "-d", "(01)09501101530003(02)09501101530003"},
         "quorvel-cli: '(02)09501101530003': cannot be used with (01)\n"},
        {{"-t", "gs1-128", "--gs1-partial", "-d", "(253)4712345000008(8030)AbC-_9A=="},
         "quorvel-cli: '(253)4712345000008': needs its serial part beside a digital signature (8030)\n"},
        {{"-t", "code128", "-d", "\xc5\x91"}, "quorvel-cli: '\xc5\x91': Code 128 cannot encode 0xC5 at position 1 (only "
                                               "Latin-1 characters, or bytes with --data-hex)\n"},
    };
    for (const RefusedCase& Case : Refusals) {
        auto Arguments = Case.Arguments;
        Arguments.push_back("--dump");
        const auto Result = Cli(Arguments);
        EXPECT_EQ(Result.Status, 1);
        EXPECT_EQ(Result.Err, Case.Err);
    }
    // The same wrong check digit as in the first refusal above now passes, and the text reports it
    // uncorrected.
    const auto Unchecked = Cli({"--dump", "-t", "gs1-128", "--gs1-nocheck", "-d", "(01)09501101530004"});
    EXPECT_EQ(Unchecked.Status, 0) << Unchecked.Err;
    EXPECT_EQ(Field(Unchecked.Out, "text"), "\"(01)09501101530004\"");
    // The length of an element is syntax and is checked even so: (01) takes 14 digits, and these
    // are 13.
    EXPECT_EQ(Cli({"--dump", "-t", "gs1-128", "--gs1-nocheck", "-d", "(01)0950110153000"}).Status, 1) << "too short";
    // The logistic label's second symbol: its batch and dates belong to the GTIN in the first.
    const auto Part = Cli({"--dump", "-t", "gs1-128", "--gs1-partial", "-d", "(17)250101(10)AB\\(1)"});
    EXPECT_EQ(Part.Status, 0) << Part.Err;
    EXPECT_EQ(Field(Part.Out, "text"), "\"(17)250101(10)AB(1)\"");
    // Being partial excuses the missing (01), not the impossible date.
    EXPECT_EQ(Cli({"--dump", "-t", "gs1-128", "--gs1-partial", "-d", "(17)250231"}).Status, 1) << "content still checked";
    EXPECT_EQ(CliIn("LANG=zh_CN.UTF-8", {"--dump", "-t", "gs1-128", "-d", "(254)A"}).Err,
              "quorvel-cli: '(254)A': 缺少必须同时使用的应用标识符：需要 (414)\n");

    // The letter after M is C3 BC in UTF-8 and FC in Latin-1, so the text should give the same
    // bars as the six bytes 4D FC 6C 6C 65 72 given in hex. The reported text stays UTF-8.
    const auto Text = Cli({"--dump", "-t", "code128", "-d", "M\xc3\xbcller"});
    const auto Bytes = Cli({"--dump", "-t", "code128", "--data-hex", "4dfc6c6c6572"});
    ASSERT_EQ(Text.Status, 0) << Text.Err;
    EXPECT_EQ(Field(Text.Out, "text"), "\"M\xc3\xbcller\"");
    EXPECT_EQ(Field(Text.Out, "pattern"), Field(Bytes.Out, "pattern"));
}

// literal_dumps.tsv: type, check setting and the --dump line of the program before data
// was validated, for a sample of every family (module 2, ratio 2.5), odd data included.
TEST(CliLiteral, DumpsWhatTheProgramDumpedBeforeValidation) {
    // The macro has to be a string literal, since the file name is joined to it by the compiler.
    std::ifstream Fixture(QUORVEL_CLI_TEST_DATA "/literal_dumps.tsv");
    ASSERT_TRUE(Fixture) << "the fixture";
    std::string Line;
    int Lines = 0;
    while (std::getline(Fixture, Line)) {
        std::istringstream Columns(Line);
        std::string Type, Check, Before;
        // The first two columns end at a tab; the third read has no such limit and takes the rest
        // of the line, so the JSON arrives whole.
        std::getline(Columns, Type, '\t');
        std::getline(Columns, Check, '\t');
        std::getline(Columns, Before);
        std::string Hex = Field(Before, "data_hex");
        // Field returns the value with its quotes, which --data-hex would not accept as digits.
        Hex = Hex.substr(1, Hex.size() - 2);
        // Giving the recorded bytes in hex passes control characters and bytes above 127 through
        // the command line unchanged. Module and ratio have to be those the fixture was made with,
        // or the dumps would differ.
        const auto Now = Cli({"--dump", "--literal", "-t", Type, "--checksum", Check, "--modul", "2", "--ratio", "2.5",
                              "--data-hex", Hex});
        ASSERT_EQ(Now.Status, 0) << Line << Now.Err;
        // The same object, findings perhaps appended.
        const std::string Kept = Before.substr(0, Before.size() - 1);
        // Kept is the old line without its closing brace, so new fields may follow at the end. A
        // field changed, renamed, moved or inserted earlier makes the comparison fail.
        EXPECT_EQ(Now.Out.substr(0, Kept.size()), Kept) << Type << " " << Hex;
        ++Lines;
    }
    // An empty fixture would skip the loop and pass without having compared anything.
    EXPECT_GT(Lines, 0);
}

}  // namespace
}  // namespace quorvel
