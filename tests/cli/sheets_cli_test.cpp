// quorvel-cli --sheet run as a program: input that makes no sheet is refused with its
// reason in both languages and leaves no PDF, and a sheet printed through a CUPS queue of
// the test's own comes out with its pages.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "RunProgram.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

bool HaveDatabase() { return std::ifstream("/usr/share/libglabels-3.0/templates/paper-sizes.xml").good(); }

void WriteText(const fs::path& Path, const std::string& Bytes) { std::ofstream(Path, std::ios::binary) << Bytes; }

std::string ReadText(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> FilesIn(const fs::path& Folder) {
    std::map<std::string, std::string> Files;
    for (const auto& Entry : fs::directory_iterator(Folder))
        if (Entry.is_regular_file()) Files[Entry.path().filename().string()] = ReadText(Entry.path());
    return Files;
}

// Runs quorvel-cli with LC_ALL set to Locale.
test::ProgramResult CliIn(const char* Locale, const std::vector<std::string>& Arguments, const std::string& Input = {}) {
    const char* Kept = std::getenv("LC_ALL");
    const std::string Restore = Kept ? Kept : "";
    ::setenv("LC_ALL", Locale, 1);
    test::ProgramResult Result = test::RunProgram(QUORVEL_CLI, Arguments, Input);
    if (Kept) ::setenv("LC_ALL", Restore.c_str(), 1);
    else ::unsetenv("LC_ALL");
    return Result;
}

// The files a case reads, beside the PDF it would write.
constexpr const char* Papers = "<Glabels-paper-sizes>\n<Paper-size id=\"A4\" name=\"A4\" width=\"210mm\" height=\"297mm\"/>\n</Glabels-paper-sizes>\n";
constexpr const char* BadTemplates =
    "<Glabels-templates>\n"
    "<Template brand=\"Test\" part=\"1\" size=\"A4\" _description=\"fine\">\n"
    "  <Label-rectangle id=\"0\" width=\"70mm\" height=\"37mm\"><Layout nx=\"3\" ny=\"8\" x0=\"0\" y0=\"0\" dx=\"70mm\" dy=\"37mm\"/></Label-rectangle>\n"
    "</Template>\n"
    "<Template brand=\"Test\" part=\"2\" size=\"A4\" _description=\"broken\">\n"
    "  <Label-rectangle id=\"0\" width=\"70 mm wide\" height=\"37mm\">\n"
    "    <Layout nx=\"3\" ny=\"8\" x0=\"0\" y0=\"0\" dx=\"70mm\" dy=\"37mm\"/>\n"
    "  </Label-rectangle>\n"
    "</Template>\n"
    "</Glabels-templates>\n";

struct BadSheetCase {
    const char* Note;
    std::vector<std::string> Arguments;  // "{dir}" stands for the case's folder
    std::string Csv;                     // written as {dir}/list.csv
    std::string English, Chinese;        // in the message, after "quorvel-cli: "
    friend void PrintTo(const BadSheetCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class BadSheetInput : public testing::TestWithParam<BadSheetCase> {};

// Exit status 1 with the reason, and the PDF that was there before kept byte for byte (a
// fresh name gets no file at all): the PDF is written whole or not at all.
TEST_P(BadSheetInput, RefusedWithItsReasonAndNoPdfWritten) {
    if (!HaveDatabase()) GTEST_SKIP() << "glabels-data is not installed";
    const BadSheetCase& Case = GetParam();
    QTemporaryDir Made;
    ASSERT_TRUE(Made.isValid());
    const fs::path Folder = Made.path().toStdString();
    fs::create_directory(Folder / "templates");
    WriteText(Folder / "templates" / "paper-sizes.xml", Papers);
    WriteText(Folder / "templates" / "test-templates.xml", BadTemplates);
    WriteText(Folder / "list.csv", Case.Csv);
    const std::string Kept = "%PDF-1.4 the user's own sheets\n";
    WriteText(Folder / "kept.pdf", Kept);
    const std::map<std::string, std::string> Before = FilesIn(Folder);

    for (const auto& [Locale, Expected] : {std::pair{"C.UTF-8", Case.English}, {"zh_CN.UTF-8", Case.Chinese}})
        for (const char* Output : {"kept.pdf", "new.pdf"}) {
            std::vector<std::string> Arguments;
            for (std::string Argument : Case.Arguments) {
                if (const auto At = Argument.find("{dir}"); At != std::string::npos) Argument.replace(At, 5, Folder.string());
                Arguments.push_back(Argument);
            }
            Arguments.insert(Arguments.end(), {"-o", (Folder / Output).string()});
            const test::ProgramResult Run = CliIn(Locale, Arguments);
            EXPECT_EQ(Run.Status, 1) << Locale << " " << Output << ": " << Run.Err;
            // The lines that failed come first, each by its number; the refusal last.
            const std::size_t LastLine = Run.Err.rfind('\n', Run.Err.size() - 2);
            EXPECT_TRUE(Run.Err.substr(LastLine == std::string::npos ? 0 : LastLine + 1).starts_with("quorvel-cli: ")) << Run.Err;
            EXPECT_NE(Run.Err.find(Expected), std::string::npos) << Locale << ": " << Run.Err;
            EXPECT_EQ(FilesIn(Folder), Before) << Locale << " " << Output << ": a file was written or changed";
        }
}

const std::string Sheet = "Avery 5160";
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSheetInput,
    testing::Values(
        BadSheetCase{"an unknown sheet names the nearest ones",
                     {"-t", "code128", "--sheet", "avery 516O", "-d", "A1"}, "",
                     "unknown sheet 'avery 516O' (nearest: Avery 5160", "未知的标签纸 'avery 516O'（最接近的：Avery 5160"},
        BadSheetCase{"a template that does not parse names its file and line",
                     {"-t", "code128", "--templates", "{dir}/templates", "--sheet", "Test 2", "-d", "A1"}, "",
                     "test-templates.xml:6: width=\"70 mm wide\" is not a length", "test-templates.xml:6: 模板文件无法解析"},
        BadSheetCase{"a missing CSV column names the columns there are",
                     {"-t", "code128", "--sheet", Sheet, "--csv", "{dir}/list.csv", "--text-column", "qty"}, "sku,name\nA1,first\n",
                     "list.csv: line 1: no column 'qty' (the columns: sku, name)", "list.csv：第 1 行：没有 'qty' 列（现有的列：sku, name）"},
        BadSheetCase{"an unbalanced quote names the line it opens on",
                     {"-t", "code128", "--sheet", Sheet, "--csv", "{dir}/list.csv"}, "sku,name\nA1,first\nA2,\"second\nA3,third\n",
                     "list.csv: line 3: a quote opened here is never closed", "list.csv：第 3 行：此处的引号没有闭合"},
        BadSheetCase{"a header field past the most a field may hold names its line and field",
                     {"-t", "code128", "--sheet", Sheet, "--csv", "{dir}/list.csv"}, "sku," + std::string(7090, 'h') + "\nA1,x\n",
                     "list.csv: line 1: field 2 holds 7090 bytes, more than a field may (at most 7089)",
                     "list.csv：第 1 行：第 2 个字段有 7090 字节，超出字段的上限（至多 7089）"},
        BadSheetCase{"a CSV of its header alone is an empty list",
                     {"-t", "code128", "--sheet", Sheet, "--csv", "{dir}/list.csv"}, "sku,name\n",
                     "list.csv: no labels to make (the list is empty)", "list.csv：没有要做的标签（列表是空的）"},
        BadSheetCase{"a list whose every line fails makes no sheet",
                     {"-t", "ean13", "--sheet", Sheet, "--csv", "{dir}/list.csv"}, "sku\nABC\n12\n",
                     "no labels to make (every line failed)", "没有要做的标签（每一行都失败了）"}));

// POSTNET's bars stand far lower than 15 % of its width at their nominal height, and fit a
// label as they are; lengths no reader expects are told once for the list, as the sheet's
// other notices, after the lines' faults.
TEST(SheetNotices, PostNetFitsAndItsLengthsAreToldOnce) {
    QTemporaryDir Made;
    ASSERT_TRUE(Made.isValid());
    const std::string Pdf = (fs::path(Made.path().toStdString()) / "sheet.pdf").string();
    const test::ProgramResult Run = CliIn("C.UTF-8", {"-t", "postnet", "--sheet", "A4:70x37:3x8@0,0", "--batch", "-", "-o", Pdf},
                                          "1234\n12345\nA1\n12\n123456789\n");
    EXPECT_EQ(Run.Status, 1);
    EXPECT_EQ(Run.Err, "<stdin>:3: 'A1': POSTNET takes digits only, not 'A' at position 1\n"
                       "quorvel-cli: POSTNET is read as 5, 9 or 11 digits (ZIP, ZIP+4, delivery point) and its correction digit: "
                       "2 lines are drawn as given (lines 1, 4)\n"
                       "quorvel-cli: <stdin>: 5 labels on 1 page of A4:70x37:3x8@0,0 in " + Pdf + ", 1 line failed\n");
    EXPECT_TRUE(fs::exists(Pdf));
}

std::string TextOfPdf(const fs::path& Pdf) {
    const test::ProgramResult Text = test::RunProgram("/usr/bin/pdftotext", {Pdf.string(), "-"});
    return Text.Status == 0 ? Text.Out : "(pdftotext failed: " + Text.Err + ")";
}

std::string WithoutBlanks(std::string Text) {
    std::erase_if(Text, [](char C) { return C == ' ' || C == '\n' || C == '\f'; });
    return Text;
}

// The labels' lines of text are text in the PDF: pdftotext gives each back, accented
// letters and the ellipsis of a cut line too, and the symbols' digits under them in their
// default face, OCR-B (CFF outlines); both fonts (the lines' a TrueType one) are in the
// file as subsets.
TEST(SheetText, LinesOfTextAreTextThatCanBeCopied) {
    if (!HaveDatabase()) GTEST_SKIP() << "glabels-data is not installed";
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    QTemporaryDir Made;
    ASSERT_TRUE(Made.isValid());
    const fs::path Folder = Made.path().toStdString();
    WriteText(Folder / "list.csv",
              "ean,name,price\n"
              "400638133393,Crème brûlée,3.50 EUR\n"
              "590123412345,Łódź – Ærøskøbing,12.00 EUR\n"
              "978020137962,\"Sugar, fine\",0.99 EUR\n"
              "501234567890,A name far too long to stand on one line of a label this narrow,1.00 EUR\n");
    const test::ProgramResult Run =
        test::RunProgram(QUORVEL_CLI, {"-t", "ean13", "--sheet", "Avery 5160", "--csv", (Folder / "list.csv").string(), "--text-column",
                                       "name,price", "-o", (Folder / "sheet.pdf").string()});
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const std::string Text = TextOfPdf(Folder / "sheet.pdf");
    for (const char* Line : {"Crème brûlée", "3.50 EUR", "Łódź – Ærøskøbing", "12.00 EUR", "Sugar, fine", "0.99 EUR", "A name far too", "…"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << " is not in the text:\n" << Text;
    // The symbols' human-readable digits, grouped as EAN-13 prints them.
    for (const char* Digits : {"4006381333931", "5901234123457", "9780201379624"})
        EXPECT_NE(WithoutBlanks(Text).find(Digits), std::string::npos) << Digits << " is not in the text:\n" << Text;
    // pdffonts: name, type, encoding, then embedded, subset and ToUnicode.
    const test::ProgramResult Fonts = test::RunProgram("/usr/bin/pdffonts", {(Folder / "sheet.pdf").string()});
    ASSERT_EQ(Fonts.Status, 0) << Fonts.Err;
    EXPECT_TRUE(std::regex_search(Fonts.Out, std::regex(R"([A-Z]{6}\+OCRB-Regular +CID Type 0C +Identity-H +yes yes yes )"))) << Fonts.Out;
    EXPECT_TRUE(std::regex_search(Fonts.Out, std::regex(R"([A-Z]{6}\+\S+ +CID TrueType +Identity-H +yes yes yes )"))) << Fonts.Out;
}

// A private CUPS scheduler with a cups-pdf queue (tests/app/cups-queue.sh): skipped where
// none can run here.
class PrintQueue : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveDatabase()) GTEST_SKIP() << "glabels-data is not installed";
        ASSERT_TRUE(Folder_.isValid());
        Script_ = std::string(QUORVEL_CLI_TEST_DATA) + "/../app/cups-queue.sh";
        Queue_ = "quorvel-sheets-" + std::to_string(::getpid());
        const test::ProgramResult Started = test::RunProgram("/bin/bash", {Script_, "start", Dir(), Queue_});
        if (Started.Status == 77) GTEST_SKIP() << Started.Out;
        ASSERT_EQ(Started.Status, 0) << Started.Out << Started.Err;
        Started_ = true;
        std::istringstream Lines(Started.Out);
        for (std::string Line; std::getline(Lines, Line);) {
            const auto Equals = Line.find('=');
            if (Equals == std::string::npos) continue;
            const std::string Name = Line.substr(0, Equals), Value = Line.substr(Equals + 1);
            if (Name == "CUPS_SERVER") ::setenv("CUPS_SERVER", Value.c_str(), 1);
            if (Name == "OUT") Out_ = Value;
        }
        ::setenv("QUORVEL_PRINT_WAIT", "60", 1);
    }
    void TearDown() override {
        if (Started_) test::RunProgram("/bin/bash", {Script_, "stop", Dir(), Queue_});
        ::unsetenv("CUPS_SERVER");
        ::unsetenv("QUORVEL_PRINT_WAIT");
    }
    // The folder itself: the script opens it to the filters, which run as another user.
    std::string Dir() const { return Folder_.path().toStdString(); }

    QTemporaryDir Folder_;
    std::string Script_, Queue_, Out_;
    bool Started_ = false;
};

int PdfPages(const fs::path& Pdf) {
    const test::ProgramResult Info = test::RunProgram("/usr/bin/pdfinfo", {Pdf.string()});
    const auto At = Info.Out.find("Pages:");
    return At == std::string::npos ? -1 : std::atoi(Info.Out.c_str() + At + 6);
}

// 70 labels on Avery 5160 are three sheets: the job is reported printed, and the queue's
// PDF has three pages. A queue that refuses jobs is reported with the scheduler's reason
// and the status 1.
TEST_F(PrintQueue, SheetsPrintedAndTheirPagesCounted) {
    const test::ProgramResult Run =
        test::RunProgram(QUORVEL_CLI, {"-t", "code128", "--sheet", "Avery 5160", "--seq", "1..70", "--seq-format", "P{n:03}", "--print", Queue_});
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_NE(Run.Err.find(": 70 labels on 3 pages of Avery 5160, 0 lines failed"), std::string::npos) << Run.Err;
    EXPECT_NE(Run.Err.find(" on " + Queue_ + ": printed"), std::string::npos) << Run.Err;
    std::vector<fs::path> Printed;
    for (const auto& Entry : fs::recursive_directory_iterator(Out_))
        if (Entry.path().extension() == ".pdf") Printed.push_back(Entry.path());
    ASSERT_EQ(Printed.size(), 1U) << "what cups-pdf wrote in " << Out_;
    EXPECT_EQ(PdfPages(Printed.front()), 3);

    test::RunProgram("/usr/sbin/cupsreject", {"-r", "out of labels", Queue_});
    const test::ProgramResult Refused =
        test::RunProgram(QUORVEL_CLI, {"-t", "code128", "--sheet", "Avery 5160", "-d", "X1", "--print", Queue_});
    EXPECT_EQ(Refused.Status, 1) << Refused.Err;
    EXPECT_NE(Refused.Err.find("refused on " + Queue_ + ": "), std::string::npos) << Refused.Err;
    EXPECT_NE(Refused.Err.find("out of labels"), std::string::npos) << Refused.Err;
}

// A job the scheduler stopped is not printed: one on a queue whose filter fails (a driver
// that runs /bin/false; the scheduler keeps the job to try again later), and one on a
// queue stopped by hand, with the reason it was given. Each is reported with the
// scheduler's reason and the status 1, in either language.
TEST_F(PrintQueue, JobsTheSchedulerStoppedAreNotPrinted) {
    const std::string Broken = Queue_ + "-broken";
    const fs::path Ppd = fs::path(Dir()) / "broken.ppd";
    WriteText(Ppd, ReadText("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd") + "*cupsFilter: \"application/pdf 0 /bin/false\"\n");
    const test::ProgramResult Added =
        test::RunProgram("/usr/sbin/lpadmin", {"-p", Broken, "-E", "-v", "cups-pdf:/" + Broken, "-P", Ppd.string()});
    ASSERT_EQ(Added.Status, 0) << Added.Err;
    const test::ProgramResult Disabled = test::RunProgram("/usr/sbin/cupsdisable", {"-r", "out of labels", Queue_});
    ASSERT_EQ(Disabled.Status, 0) << Disabled.Err;
    struct StoppedCase {
        std::string Queue;
        const char* Locale;
        std::string Expected;
    };
    for (const StoppedCase& Case : {StoppedCase{Broken, "C.UTF-8", " on " + Broken + ": not printed, stopped: Filter failed"},
                                    StoppedCase{Queue_, "zh_CN.UTF-8", "（" + Queue_ + "）：未打印，已停止：out of labels"}}) {
        const test::ProgramResult Run = CliIn(Case.Locale, {"-t", "code128", "--sheet", "Avery 5160", "-d", "X1", "--print", Case.Queue});
        EXPECT_EQ(Run.Status, 1) << Run.Err;
        EXPECT_NE(Run.Err.find(Case.Expected), std::string::npos) << Run.Err;
    }
    std::size_t Printed = 0;
    for (const auto& Entry : fs::recursive_directory_iterator(Out_)) Printed += Entry.path().extension() == ".pdf";
    EXPECT_EQ(Printed, 0U) << "cups-pdf wrote a PDF into " << Out_;
}

}  // namespace
}  // namespace quorvel
