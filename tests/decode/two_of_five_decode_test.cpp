// Two-of-five family, MSI and POSTNET checked against independent programs: zxing-cpp reads
// Interleaved 2 of 5 back; for the symbologies it does not read, the module rows of
// Debian's zint generator are the reference.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "Decode.h"
#include "BarDef.h"
#include "HBarCode.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

std::string Encode(TBarType BarType, const std::string& Data, int Modul, double Ratio) {
    std::string Text = Data;
    return EncodeBarcode(BarType, Data, Modul, Ratio, csNone, Text);
}

struct InterleavedCase {
    std::string Data;
    std::string Expected;  // what the decoder reads
    friend void PrintTo(const InterleavedCase& Case, std::ostream* Out) { *Out << Case.Data; }
};

class InterleavedRoundTrip : public ::testing::TestWithParam<InterleavedCase> {};

TEST_P(InterleavedRoundTrip, DecodesToTheData) {
    const InterleavedCase& Case = GetParam();
    for (int Modul : {1, 2, 3}) {
        for (double Ratio : {2.0, 2.5, 3.0}) {
            const std::string Pattern = Encode(bcCode_2_5_interleaved, Case.Data, Modul, Ratio);
            const test::Decoded Result = test::DecodePattern(Pattern, ClassWidths);
            ASSERT_TRUE(Result.Found)
                << "modul " << Modul << " ratio " << Ratio << ": " << Result.Error;
            EXPECT_EQ(Result.Format, "ITF");
            EXPECT_EQ(Result.Text, Case.Expected) << "modul " << Modul << " ratio " << Ratio;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterleavedRoundTrip,
    ::testing::Values(InterleavedCase{"123456", "123456"}, InterleavedCase{"00000000", "00000000"},
                      InterleavedCase{"9876543210", "9876543210"},
                      InterleavedCase{"10203040506070809000", "10203040506070809000"},
                      // an odd count is led by a zero, so that no digit is lost
                      InterleavedCase{"12345", "012345"},
                      InterleavedCase{"7654321", "07654321"}));

// zint's --dump: one line per module row, hexadecimal, dark modules as 1 bits. The last
// byte is padded with zeros, so trailing light modules are dropped on both sides.
std::vector<std::string> ParseDump(const std::string& Dump) {
    std::vector<std::string> Rows;
    std::istringstream Lines(Dump);
    for (std::string Line; std::getline(Lines, Line);) {
        std::string Bits;
        for (char C : Line) {
            if (!std::isxdigit(static_cast<unsigned char>(C))) continue;
            const int Nibble = std::stoi(std::string(1, C), nullptr, 16);
            for (int Bit = 3; Bit >= 0; --Bit) Bits += (Nibble >> Bit) & 1 ? '1' : '0';
        }
        Rows.push_back(Bits.substr(0, Bits.find_last_not_of('0') + 1));
    }
    return Rows;
}

// Our symbol as module rows with the current ClassWidths. POSTNET gets two rows, as zint
// dumps it: the upper row holds only the full-height bars, the lower one every bar.
std::vector<std::string> ModuleRows(const std::string& Pattern, bool TwoRows) {
    std::string Upper, Lower;
    for (char C : Pattern) {
        int Width = 0;
        TElementKind Kind{};
        ElementWidth(C, Width, Kind);
        Upper.append(static_cast<std::size_t>(Width), Kind == ekBar ? '1' : '0');
        Lower.append(static_cast<std::size_t>(Width), Kind == ekSpace ? '0' : '1');
    }
    const auto Trim = [](const std::string& Row) {
        return Row.substr(0, Row.find_last_not_of('0') + 1);
    };
    if (TwoRows) return {Trim(Upper), Trim(Lower)};
    return {Trim(Lower)};
}

std::string FindOnPath(const std::string& Program) {
    const char* Path = std::getenv("PATH");
    std::istringstream Dirs(Path ? Path : "/usr/bin:/bin");
    for (std::string Dir; std::getline(Dirs, Dir, ':');) {
        const std::string Candidate = Dir + "/" + Program;
        if (!Dir.empty() && access(Candidate.c_str(), X_OK) == 0) return Candidate;
    }
    return {};
}

// POSTNET's correction digit takes the digit sum up to a multiple of ten. zint always
// adds it; ours is part of the data.
std::string WithPostNetCorrection(const std::string& Data) {
    int Sum = 0;
    for (char C : Data) Sum += C - '0';
    return Data + static_cast<char>('0' + (10 - Sum % 10) % 10);
}

struct OracleCase {
    const char* Name;
    TBarType BarType;
    std::vector<std::string> ZintOptions;
    double Ratio;  // the wide/narrow ratio zint draws with
    std::vector<std::string> Data;
    friend void PrintTo(const OracleCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ZintModules : public ::testing::TestWithParam<OracleCase> {};

TEST_P(ZintModules, MatchOursModuleForModule) {
    const OracleCase& Case = GetParam();
    const std::string Zint = FindOnPath("zint");
    if (Zint.empty()) GTEST_SKIP() << "zint is not installed (scripts/install-deps.sh installs it)";
    const bool PostNet = Case.BarType == bcCodePostNet;
    for (const std::string& Data : Case.Data) {
        std::vector<std::string> Arguments = Case.ZintOptions;
        Arguments.insert(Arguments.end(), {"--dump", "-d", Data});
        const test::ProgramResult Result = test::RunProgram(Zint, Arguments);
        ASSERT_EQ(Result.Status, 0) << Data << ": " << Result.Err;
        const std::string Ours =
            Encode(Case.BarType, PostNet ? WithPostNetCorrection(Data) : Data, 1, Case.Ratio);
        EXPECT_EQ(ModuleRows(Ours, PostNet), ParseDump(Result.Out)) << Data;
    }
}

// Options: Industrial 2 of 5 (-b 7) and Matrix 2 of 5 (-b 2, zint's "standard" 2 of 5)
// without check digit, Interleaved 2 of 5 (-b 3) without check digit, all with wide
// elements of 3 modules; MSI (-b 47) with one modulo-10 check digit (--vers=1) and wide
// elements of 2 modules; POSTNET (-b 40) with one-module bars and spaces, at the standard's
// 5, 9 and 11 digit lengths (ZIP, ZIP+4, delivery point).
const std::vector<std::string> TwoOfFiveData{
    "0", "7", "12", "123", "90210", "0123456789", "9876543210", "5555500000",
    "31415926535897", "27182818284590452", "00000000000000000001", "13579246801357924680"};

INSTANTIATE_TEST_SUITE_P(
    Symbologies, ZintModules,
    ::testing::Values(
        OracleCase{"Industrial 2 of 5", bcCode_2_5_industrial, {"-b", "7"}, 3.0, TwoOfFiveData},
        OracleCase{"Matrix 2 of 5", bcCode_2_5_matrix, {"-b", "2"}, 3.0, TwoOfFiveData},
        OracleCase{"Interleaved 2 of 5", bcCode_2_5_interleaved, {"-b", "3"}, 3.0, TwoOfFiveData},
        OracleCase{"MSI with a modulo-10 check",
                   bcCodeMSI,
                   {"-b", "47", "--vers=1"},
                   2.0,
                   {"0", "5", "19", "1234", "80523", "1234567", "0123456789", "9999999999",
                    "12345678901234567890", "98765432109876543210987",
                    "4000000000000000000000000000000000000000000000001",
                    "314159265358979323846264338327950288"}},
        OracleCase{"POSTNET",
                   bcCodePostNet,
                   {"-b", "40"},
                   1.0,
                   {"00000", "01234", "56789", "90210", "99999", "123456789", "987654321",
                    "000000000", "555555555", "12345678901", "98765432100", "24680135790"}}));

// MSI's check digits by name against zint's (no --vers: none, 1 modulo 10, 2 modulo 10
// twice, 3 modulo 11 with IBM's weights 2-7, 4 modulo 11 then 10), module for module:
// neither decoder reads MSI. The data holds every modulo-11 remainder, 10 among them.
TEST(ZintModules, MsiChecksByNameMatchZints) {
    const std::string Zint = FindOnPath("zint");
    if (Zint.empty()) GTEST_SKIP() << "zint is not installed (scripts/install-deps.sh installs it)";
    Encode(bcCodeMSI, "", 1, 2.0);  // the class widths: narrow 1, wide 2
    const std::vector<std::pair<CheckMode, std::string>> Checks{{CheckMode::None, ""}, {CheckMode::Modulo10, "--vers=1"},
                                                                {CheckMode::Modulo1010, "--vers=2"}, {CheckMode::Modulo11, "--vers=3"},
                                                                {CheckMode::Modulo1110, "--vers=4"}};
    std::vector<std::string> Data{"0", "6", "19", "1234", "80523", "1234567", "0123456789", "98765432109876543210987"};
    for (int Digit = 0; Digit < 10; ++Digit) Data.push_back("1" + std::to_string(Digit) + "5");
    for (const auto& [Check, Version] : Checks)
        for (const std::string& Each : Data) {
            std::vector<std::string> Arguments{"-b", "47"};
            if (!Version.empty()) Arguments.push_back(Version);
            Arguments.insert(Arguments.end(), {"--dump", "-d", Each});
            const test::ProgramResult Result = test::RunProgram(Zint, Arguments);
            ASSERT_EQ(Result.Status, 0) << Each << ": " << Result.Err;
            EXPECT_EQ(ModuleRows(EncodeMSI(Each, Check), false), ParseDump(Result.Out)) << Version << ' ' << Each;
        }
}

}  // namespace
}  // namespace quorvel
