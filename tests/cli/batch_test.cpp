// quorvel-cli --batch: lines in, one symbol per line out, run as a program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "RunProgram.h"

// Runs the quorvel-cli program in batch mode as a child process and checks its exit status, its
// output, its messages and the files it leaves. Most tests call Cli, then reduce what comes back:
// DumpedData takes the hex data out of the JSON lines, and FilesUnder with NamesIn turns an output
// folder into something comparable. Tests that write files make their own temporary folder, so
// they share no state on disk. The progress bar needs a real terminal on standard error, so that
// test goes through TerminalErrorOf, which spawns the program itself on a pseudo-terminal.
extern char** environ;

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Input matters to the runs that pass "-" as the batch file; the others name a lines file on disk
// and leave it empty.
test::ProgramResult Cli(const std::vector<std::string>& Arguments, const std::string& Input = {}) {
    return test::RunProgram(QUORVEL_CLI, Arguments, Input);
}

// The loop variable is unsigned so that bytes from 0x80 up give an index from 0 to 15: 0xEF
// becomes "ef", where a negative char would index before the table. The digits are lower case
// because the result is compared as text with the data_hex fields.
std::string Hex(const std::string& Bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Out;
    for (unsigned char C : Bytes) Out += std::string{Digits[C >> 4], Digits[C & 0xF]};
    return Out;
}

// Splits at LF only, so a CR stays in its line. A final newline starts no further line: "a\nb\n"
// gives two entries and empty text gives none, which lets tests use the size as a count of printed
// lines.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Out;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);) Out.push_back(Line);
    return Out;
}

// The data_hex field of each JSON line that --dump printed.
std::vector<std::string> DumpedData(const std::string& Out) {
    std::vector<std::string> Data;
    for (const std::string& Line : Lines(Out)) {
        const std::string Key = "\"data_hex\": \"";
        const auto At = Line.find(Key);
        // A line without the field still adds an entry, so the lists keep their positions and the
        // comparison shows which line lacked it. Otherwise the value runs to the next quote, which
        // hex digits cannot contain: in {"data_hex": "4142"} the key is found at 1 and is 13 long,
        // so the value starts at 14, the quote is at 18 and the length is 18 - 1 - 13 = 4.
        Data.push_back(At == std::string::npos ? "(no data_hex)"
                                               : Line.substr(At + Key.size(), Line.find('"', At + Key.size()) - At - Key.size()));
    }
    return Data;
}

// Every file under Folder, by path relative to it, with its bytes.
std::map<std::string, std::string> FilesUnder(const fs::path& Folder) {
    std::map<std::string, std::string> Files;
    for (const auto& Entry : fs::recursive_directory_iterator(Folder)) {
        // Folders are passed over, so an empty one leaves no trace in the result.
        if (!Entry.is_regular_file()) continue;
        std::ifstream File(Entry.path(), std::ios::binary);
        // Keys are relative so that the trees of two different output folders can be compared with
        // ==; the map's ordering makes the order of the directory walk irrelevant.
        Files[fs::relative(Entry.path(), Folder).string()] =
            std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
    }
    return Files;
}

std::set<std::string> NamesIn(const std::map<std::string, std::string>& Files) {
    std::set<std::string> Names;
    for (const auto& [Name, Bytes] : Files) Names.insert(Name);
    return Names;
}

// Replaces what the file held. The stream is a temporary, closed at the end of the statement, so
// the bytes are in the file before a program started afterwards reads it.
void WriteText(const fs::path& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary) << Bytes;
}

struct InputCase {
    const char* Note;
    std::string Input;
    std::vector<std::string> Data;  // the lines that became symbols, in order
    std::string Summary;            // what follows "quorvel-cli: <stdin>: "
    // GoogleTest finds this by argument-dependent lookup and prints the note for a failing case
    // instead of the struct's raw bytes.
    friend void PrintTo(const InputCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class BatchInput : public ::testing::TestWithParam<InputCase> {};

// Standard input, dumped: which bytes of the input make the lines.
TEST_P(BatchInput, SplitsIntoTheLinesThatMakeSymbols) {
    const InputCase& Case = GetParam();
    const auto Result = Cli({"--batch", "-", "--dump", "--literal", "-t", "bcCode39Extended", "--jobs", "1"}, Case.Input);
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    std::vector<std::string> Expected;
    // The expected data is put into hex as well, so carriage returns, byte-order marks and blanks
    // are compared byte for byte and stay readable in a failure.
    for (const std::string& Data : Case.Data) Expected.push_back(Hex(Data));
    EXPECT_EQ(DumpedData(Result.Out), Expected);
    EXPECT_EQ(Result.Err, "quorvel-cli: <stdin>: " + Case.Summary + "\n");
}

// Only a newline ends a line, and one CR directly before it goes with it; a CR elsewhere, even as
// the last byte of the input, is data. In "\nAB\n\n\r\nCD\n\n" the empty lines are the 1st, 3rd,
// 4th and 6th, hence 4 skipped. A mark alone counts as no line at all, not as an empty one. The
// literals are split after \xBF because a hex escape would otherwise take the letters A and B that
// follow as more digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchInput,
    ::testing::Values(
        InputCase{"LF", "AB\nCD\n", {"AB", "CD"}, "2 symbols dumped, 0 lines failed"},
        InputCase{"CRLF", "AB\r\nCD\r\n", {"AB", "CD"}, "2 symbols dumped, 0 lines failed"},
        InputCase{"byte-order mark", "\xEF\xBB\xBF" "AB\nCD\n", {"AB", "CD"}, "2 symbols dumped, 0 lines failed"},
        InputCase{"last line without a newline", "AB\r\nCD", {"AB", "CD"}, "2 symbols dumped, 0 lines failed"},
        InputCase{"empty lines, LF and CRLF", "\nAB\n\n\r\nCD\n\n", {"AB", "CD"},
                  "2 symbols dumped, 0 lines failed, 4 empty lines skipped"},
        InputCase{"a CR not before LF is data", "A\rB\nCD\r", {"A\rB", "CD\r"}, "2 symbols dumped, 0 lines failed"},
        InputCase{"blanks are data", " \n\tA \n", {" ", "\tA "}, "2 symbols dumped, 0 lines failed"},
        InputCase{"a mark after the start is data", "A\n\xEF\xBB\xBF" "B\n", {"A", "\xEF\xBB\xBF" "B"},
                  "2 symbols dumped, 0 lines failed"},
        InputCase{"only a mark", "\xEF\xBB\xBF", {}, "0 symbols dumped, 0 lines failed"},
        InputCase{"nothing", "", {}, "0 symbols dumped, 0 lines failed"}));

// A bad line in the middle is reported with its file and line number, empty lines
// counted, and the lines after it are still made.
TEST(Batch, ReportsABadLineAndGoesOn) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const fs::path Root = Folder.path().toStdString();
    WriteText(Root / "data.txt", "400638133393\n\n12A4\r\n400638133394\n");
    fs::create_directory(Root / "out");
    // This string hides the function Lines for the rest of the test; DumpedData is outside the
    // scope and still calls the function.
    const std::string Lines = (Root / "data.txt").string();
    const auto Result = Cli({"-t", "bcCodeEAN13", "--batch", Lines, "--dump", "-o", (Root / "out/{n}.png").string()});
    EXPECT_EQ(Result.Status, 1);
    // The bad line ends in CRLF, yet the CR is not part of the quoted data. Positions count from
    // 1, so the A of 12A4 is at 3. With both --dump and -o given, the summary says "written"
    // rather than "dumped".
    EXPECT_EQ(Result.Err, Lines + ":3: '12A4': EAN-13 takes digits only, not 'A' at position 3\n" + "quorvel-cli: " + Lines +
                              ": 2 symbols written, 1 line failed, 1 empty line skipped\n");
    EXPECT_EQ(DumpedData(Result.Out), (std::vector<std::string>{Hex("400638133393"), Hex("400638133394")}));
    EXPECT_EQ(NamesIn(FilesUnder(Root / "out")), (std::set<std::string>{"1.png", "4.png"}));
}

struct NameCase {
    const char* Note;
    std::string Data;
    std::string Name;  // the file's name in the output folder
    friend void PrintTo(const NameCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

// Lines whose data would reach outside the folder, or carry characters that shells and
// file systems treat specially, still name one file inside it.
TEST(Batch, DataNamesStayInTheOutputFolder) {
    // Each name must be unique in this table, because the expected names go into a set and two
    // lines with one output name are refused. Each replaced character gives one underscore: the
    // six characters of "../../" become six. A dot survives only between other characters, not at
    // either end or beside another dot. The C1 control is two bytes but one character and gives
    // one underscore, while the two invalid bytes give one each.
    const std::vector<NameCase> Cases{
        {"parent folders", "../../evil", "______evil.svg"},
        {"absolute path", "/etc/passwd", "_etc_passwd.svg"},
        {"dot dot alone", "..", "__.svg"},
        {"hidden file", ".profile", "_profile.svg"},
        {"an inner dot stays", "a.b", "a.b.svg"},
        {"dots in pairs go", "a..b", "a__b.svg"},
        {"a trailing dot goes", "ab.", "ab_.svg"},
        {"option-like", "-rf *", "_rf__.svg"},
        {"shell syntax", "$(ls)`x`;|&<>", "__ls__x______.svg"},
        {"quotes and globs", "'\"?[a]{b}~#%!", "____a__b_____.svg"},
        {"backslash and colon", "C:\\x", "C__x.svg"},
        {"control characters", std::string("x\x01y\x7F", 4), "x_y_.svg"},
        {"C1 control", "a\xC2\x85z", "a_z.svg"},
        {"invalid UTF-8", "a\xFF\xC3z", "a__z.svg"},
        {"UTF-8 letters stay", "Grüße-中文", "Grüße-中文.svg"},
        {"long data is cut", std::string(300, 'x'), std::string(200, 'x') + ".svg"},
    };
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const fs::path Root = Folder.path().toStdString();
    // The output folder lies two levels down so that "../../evil", if it were followed, would land
    // in Root, where the count at the end of the test would still find it.
    fs::create_directories(Root / "a/out");
    std::string Input;
    std::set<std::string> Expected;
    for (const NameCase& Case : Cases) {
        Input += Case.Data + "\n";
        Expected.insert(Case.Name);
    }
    // The lines come through standard input, so the folder tree holds nothing but what the program
    // wrote and the file count can be compared with the number of cases.
    const auto Result = Cli({"--batch", "-", "--literal", "--text", "tsNone", "-o", (Root / "a/out/{data}.svg").string()}, Input);
    EXPECT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(NamesIn(FilesUnder(Root / "a/out")), Expected);
    std::set<std::string> Everything = NamesIn(FilesUnder(Root));
    EXPECT_EQ(Everything.size(), Cases.size()) << "a file outside a/out";
}

// {n} is padded to the width of the last line's number, empty lines included; names that
// two lines would share are refused to the later line, whatever else it holds.
TEST(Batch, NumbersAreZeroPaddedAndNamesAreNotShared) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const fs::path Root = Folder.path().toStdString();
    std::string Input = "\n\n\n\n\n\n\n\nA/B\nA_B\n\n";  // lines 9 and 10 would both be A_B
    const auto Result =
        Cli({"--batch", "-", "--literal", "--text", "tsNone", "-o", (Root / "{n}-{data}.bmp").string(), "--jobs", "2"},
            Input);
    EXPECT_EQ(Result.Status, 0) << Result.Err;
    const auto Expected = std::set<std::string>{"09-A_B.bmp", "10-A_B.bmp"};
    EXPECT_EQ(NamesIn(FilesUnder(Root)), Expected);

    const auto Clash = Cli({"--batch", "-", "--text", "tsNone", "-o", (Root / "{data}.bmp").string()}, Input);
    EXPECT_EQ(Clash.Status, 1);
    EXPECT_EQ(Lines(Clash.Err).at(0), "<stdin>:10: '" + (Root / "A_B.bmp").string() + "' is the output of line 9 already");
}

// Any number of threads writes the same files, the same JSON lines in input order and
// the same messages in input order.
TEST(Batch, JobsGiveIdenticalOutput) {
    std::string Input;
    for (int I = 0; I < 60; ++I) {
        // The LL suffixes matter: the value does not fit in 32 bits. All 60 numbers stay 12 digits
        // long, and the line endings alternate between LF and CRLF.
        Input += std::to_string(400638133393LL + 7919LL * I) + (I % 2 ? "\r\n" : "\n");
        // Bad lines are added after I = 5, 22, 39 and 56, and empty ones after 0, 13, 26, 39 and
        // 52. They come on top of the 60 good lines, so each run makes 60 symbols and still exits
        // with 1.
        if (I % 17 == 5) Input += "12x4\n";  // a bad line now and then
        if (I % 13 == 0) Input += "\n";
    }
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const fs::path Root = Folder.path().toStdString();
    WriteText(Root / "lines.txt", Input);
    for (const char* Extension : {"png", "bmp", "svg"}) {
        std::map<std::string, std::map<std::string, std::string>> Files;
        std::map<std::string, test::ProgramResult> Runs;
        for (const char* Jobs : {"1", "4"}) {
            // Each job count gets its own folder, such as png1 and png4. The equal Out and Err
            // required below therefore also mean that neither text mentions the output folder.
            const fs::path Out = Root / (std::string(Extension) + Jobs);
            fs::create_directory(Out);
            Runs[Jobs] = Cli({"-t", "bcCodeEAN13", "--checksum", "csModulo10", "--modul", "2", "--batch",
                              (Root / "lines.txt").string(), "--dump", "--jobs", Jobs, "-o",
                              (Out / (std::string("{n}_{data}.") + Extension)).string()});
            Files[Jobs] = FilesUnder(Out);
        }
        EXPECT_EQ(Runs["1"].Status, 1) << Extension;
        EXPECT_EQ(Runs["4"].Status, 1) << Extension;
        EXPECT_EQ(Runs["1"].Out, Runs["4"].Out) << Extension;
        EXPECT_EQ(Lines(Runs["1"].Out).size(), 60u) << Extension;
        EXPECT_EQ(Runs["1"].Err, Runs["4"].Err) << Extension;
        EXPECT_EQ(Files["1"].size(), 60u) << Extension;
        // Compared inside EXPECT_TRUE so that a difference does not print the bytes of 60 image
        // files.
        EXPECT_TRUE(Files["1"] == Files["4"]) << Extension << ": the files differ";
        // Again on four threads over the files of one: every one replaced, no temporary left.
        const fs::path Over = Root / (std::string(Extension) + "1");
        // The bytes of the first run are already in memory, so its folder can be overwritten here;
        // the later comparison uses the map from the four-thread run. Comparing whole maps catches
        // a file that still says "earlier" as well as one with an extra name.
        for (const auto& [Name, Bytes] : Files["1"]) WriteText(Over / Name, "earlier");
        const auto Replacing = Cli({"-t", "bcCodeEAN13", "--checksum", "csModulo10", "--modul", "2", "--batch",
                                    (Root / "lines.txt").string(), "--jobs", "4", "-o",
                                    (Over / (std::string("{n}_{data}.") + Extension)).string()});
        EXPECT_EQ(Replacing.Status, 1) << Extension;
        EXPECT_TRUE(FilesUnder(Over) == Files["4"]) << Extension << ": not every file was replaced";
    }
}

struct StatusCase {
    const char* Note;
    std::vector<std::string> Arguments;  // "@" is the lines file, "%" the output folder
    std::string Input;                   // the lines file's bytes
    int Status;
    std::string Err;  // all of stderr with "@" and "%" filled in; for status 2 its start
    friend void PrintTo(const StatusCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class BatchStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(BatchStatus, ExitsWithTheStatusAndSummary) {
    const StatusCase& Case = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::string LinesFile = Folder.filePath("in.txt").toStdString();
    const std::string Out = Folder.filePath("out").toStdString();
    WriteText(LinesFile, Case.Input);
    fs::create_directory(Out);
    // Fills in the paths, which are known only once the temporary folder exists: "%/{n}.png"
    // becomes the output folder followed by "/{n}.png". Each search starts again from the
    // beginning of the text, so the paths put in must contain neither mark.
    const auto Fill = [&](std::string Text) {
        for (std::size_t At; (At = Text.find('@')) != std::string::npos;) Text.replace(At, 1, LinesFile);
        for (std::size_t At; (At = Text.find('%')) != std::string::npos;) Text.replace(At, 1, Out);
        return Text;
    };
    std::vector<std::string> Arguments;
    for (const std::string& Argument : Case.Arguments) Arguments.push_back(Fill(Argument));
    const auto Result = Cli(Arguments);
    EXPECT_EQ(Result.Status, Case.Status) << Result.Err;
    // rfind with position 0 matches only at the start, so this is a prefix test: after a usage
    // error the text that follows the message is left open. For the other statuses stderr must
    // match in full.
    if (Case.Status == 2) EXPECT_EQ(Result.Err.rfind(Fill(Case.Err), 0), 0u) << Result.Err;
    else EXPECT_EQ(Result.Err, Fill(Case.Err));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchStatus,
    ::testing::Values(
        StatusCase{"all made", {"--batch", "@", "-o", "%/{n}.png"}, "A\nB\nC\n", 0,
                   "quorvel-cli: @: 3 symbols written, 0 lines failed\n"},
        StatusCase{"one symbol", {"--batch", "@", "-o", "%/{n}.png"}, "A", 0,
                   "quorvel-cli: @: 1 symbol written, 0 lines failed\n"},
        StatusCase{"failed lines",
                   {"-t", "bcCodeEAN8", "--batch", "@", "-o", "%/{n}.png"},
                   "1234567\nx\n7654321\ny\n",
                   1,
                   "@:2: 'x': EAN-8 takes digits only, not 'x' at position 1\n"
                   "@:4: 'y': EAN-8 takes digits only, not 'y' at position 1\n"
                   "quorvel-cli: @: 2 symbols written, 2 lines failed\n"},
        StatusCase{"quiet keeps the errors only",
                   {"-q", "-t", "bcCodeEAN8", "--batch", "@", "--dump"}, "1234567\nx\n", 1,
                   "@:2: 'x': EAN-8 takes digits only, not 'x' at position 1\n"},
        StatusCase{"quiet and clean", {"--quiet", "--batch", "@", "-o", "%/{n}.svg"}, "A\n", 0, ""},
        // POSTNET lengths no reader expects are told once, after the lines' faults, naming
        // the lines drawn (the failed one is not), on any number of threads.
        StatusCase{"POSTNET lengths told once for the run",
                   {"-t", "postnet", "--batch", "@", "--dump", "--jobs", "2"},
                   "1234\n12345\n\n123\nA1\n123456789\n12345678901\n",
                   1,
                   "@:5: 'A1': POSTNET takes digits only, not 'A' at position 1\n"
                   "quorvel-cli: POSTNET is read as 5, 9 or 11 digits (ZIP, ZIP+4, delivery point) and its correction digit: "
                   "2 lines are drawn as given (lines 1, 4)\n"
                   "quorvel-cli: @: 5 symbols dumped, 1 line failed, 1 empty line skipped\n"},
        StatusCase{"POSTNET notice kept when quiet", {"-q", "-t", "postnet", "--batch", "@", "-o", "%/{n}.png"}, "12345\n1234\n", 0,
                   "quorvel-cli: POSTNET is read as 5, 9 or 11 digits (ZIP, ZIP+4, delivery point) and its correction digit: "
                   "line 2 is drawn as given\n"},
        StatusCase{"POSTNET from --literal as given, without a word", {"--literal", "-t", "postnet", "--batch", "@", "--dump"},
                   "1234\n", 0, "quorvel-cli: @: 1 symbol dumped, 0 lines failed\n"},
        StatusCase{"output folder missing", {"--batch", "@", "-o", "%/none/{n}.png"}, "A\n\nB\n", 1,
                   "@:1: cannot write '%/none/1.png': No such file or directory\n"
                   "@:3: cannot write '%/none/3.png': No such file or directory\n"
                   "quorvel-cli: @: 0 symbols written, 2 lines failed, 1 empty line skipped\n"},
        StatusCase{"lines file missing", {"--batch", "%/none.txt", "--dump"}, "", 1,
                   "quorvel-cli: cannot read '%/none.txt': No such file or directory\n"},
        StatusCase{"lines file is a folder", {"--batch", "%", "--dump"}, "", 1,
                   "quorvel-cli: cannot read '%': Is a directory\n"},
        StatusCase{"data and batch", {"--batch", "@", "--dump", "-d", "A"}, "A\n", 2,
                   "quorvel-cli: give the data or --batch, not both"},
        StatusCase{"one name for all", {"--batch", "@", "-o", "%/x.png"}, "A\n", 2,
                   "quorvel-cli: --batch writes one file per line: -o needs {n} or {data}"},
        StatusCase{"standard output", {"--batch", "@", "-o", "-"}, "A\n", 2,
                   "quorvel-cli: --batch writes one file per line: -o needs a name with {n} or {data}, not -"},
        StatusCase{"nothing to do", {"--batch", "@"}, "A\n", 2, "quorvel-cli: nothing to do"},
        StatusCase{"no threads", {"--batch", "@", "--dump", "--jobs", "0"}, "A\n", 2,
                   "quorvel-cli: --jobs must be at least 1"}));

// Runs the tool with standard error on a terminal (a pseudo-terminal's other end read
// here) and standard output discarded; what reached the terminal.
std::string TerminalErrorOf(const std::vector<std::string>& Arguments, const std::string& Input) {
    int Master = -1, Slave = -1;
    // Failures in this helper come back as text in parentheses, which contains no bar or summary
    // and is not empty, so the caller's checks fail and show the reason.
    if (openpty(&Master, &Slave, nullptr, nullptr, nullptr) != 0) return "(no pty)";
    int In[2];
    if (pipe(In) != 0) return "(no pipe)";
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // The child carries these actions out in the order they are added, so the descriptors are
    // duplicated onto 0 and 2 before the spare ends are closed.
    posix_spawn_file_actions_adddup2(&Actions, In[0], 0);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, Slave, 2);
    posix_spawn_file_actions_addclose(&Actions, Master);
    // If the child kept the write end of its own input pipe, it would never see the end of its
    // standard input and would wait forever.
    posix_spawn_file_actions_addclose(&Actions, In[1]);
    // By convention the first entry is the program itself, and posix_spawn needs the null pointer
    // at the end. The entries in between point into Arguments, which outlives the call.
    std::vector<char*> Argv{const_cast<char*>(QUORVEL_CLI)};
    for (const std::string& Argument : Arguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    pid_t Pid = 0;
    const int Spawned = posix_spawn(&Pid, QUORVEL_CLI, &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    // The parent has to let go of its copy: while any process holds this end open, the read loop
    // below would not end after the tool exits.
    close(Slave);
    close(In[0]);
    if (Spawned != 0) return "(cannot start)";
    // The lines are few enough for the pipe's buffer.
    if (write(In[1], Input.data(), Input.size()) != static_cast<ssize_t>(Input.size())) return "(short write)";
    // Closing the write end is what tells the tool that its input is complete, so it has to happen
    // before the loop waits for output.
    close(In[1]);
    std::string Seen;
    char Buffer[4096];
    // The terminal is drained while the tool is still running, since its buffer is limited and a
    // full one would block the tool. Waiting for the exit first could therefore hang.
    for (ssize_t N; (N = read(Master, Buffer, sizeof Buffer)) > 0;) Seen.append(Buffer, static_cast<std::size_t>(N));
    close(Master);  // read fails with EIO once the tool has exited
    // Collects the finished child so that no zombie remains; its exit status is not used.
    waitpid(Pid, nullptr, 0);
    return Seen;
}

// A batch of more than 1000 lines shows a progress bar on a terminal, never on a pipe,
// and --quiet keeps the terminal empty.
TEST(Batch, ShowsProgressOnATerminalOnly) {
    std::string Many, Thousand;
    // The first 1000 lines go to Thousand and the last one to Many, which the next statement puts
    // together, giving inputs of exactly 1000 and 1001 lines, one on each side of the limit.
    for (int I = 0; I < 1001; ++I) (I < 1000 ? Thousand : Many) += "A\n";
    Many = Thousand + Many;
    const std::vector<std::string> Dump{"--batch", "-", "--dump"};

    const std::string Bar = TerminalErrorOf(Dump, Many);
    // The bar starts with a carriage return, which redraws it in place. A terminal turns "\n" into
    // "\r\n" by default, so these checks look for pieces of the text instead of comparing it
    // whole.
    EXPECT_NE(Bar.find("\r1001/1001 ["), std::string::npos) << Bar;
    EXPECT_NE(Bar.find("100% "), std::string::npos) << Bar;
    EXPECT_NE(Bar.find("/s "), std::string::npos) << Bar;
    EXPECT_NE(Bar.find("0/1001"), std::string::npos) << "drawn from the start: " << Bar;
    EXPECT_NE(Bar.find("quorvel-cli: <stdin>: 1001 symbols dumped, 0 lines failed"), std::string::npos) << Bar;

    const std::string Quiet = TerminalErrorOf({"--batch", "-", "--dump", "--quiet"}, Many);
    // --quiet drops the closing summary as well as the bar, so not one byte may arrive.
    EXPECT_EQ(Quiet, "");
    const std::string Short = TerminalErrorOf(Dump, Thousand);
    // Exactly 1000 lines is still too few for a bar; only the summary appears.
    EXPECT_EQ(Short.find('\r' + std::string("1000/1000")), std::string::npos) << Short;
    EXPECT_NE(Short.find("1000 symbols dumped"), std::string::npos) << Short;

    const auto Piped = Cli(Dump, Many);
    // Equality with the summary alone proves that no part of a bar reached the pipe, although the
    // input is long enough for one.
    EXPECT_EQ(Piped.Err, "quorvel-cli: <stdin>: 1001 symbols dumped, 0 lines failed\n");
}

// The help goes to standard output with status 0. Only the presence of each name is checked, so
// the wording around it is free to change.
TEST(BatchHelp, DocumentsTheBatchOptions) {
    const auto Result = Cli({"--help"});
    ASSERT_EQ(Result.Status, 0);
    for (const char* Option : {"--batch", "{n}", "{data}", "--jobs", "--quiet"})
        EXPECT_NE(Result.Out.find(Option), std::string::npos) << Option;
}

}  // namespace
}  // namespace quorvel
