// quorvel-cli -o when writing fails or the settings are extreme: a clear message, the
// exit status, and nothing lost: every file that was there stays byte for byte, and no
// new file, whole or partial, is left behind.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "HBarCode.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

const std::string Cli = QUORVEL_CLI;

test::ProgramResult RunCli(const std::vector<std::string>& Arguments, const std::string& Input = {}) {
    return test::RunProgram(Cli, Arguments, Input);
}

// quorvel-cli started by the shell after Prelude, with Redirect applied to it.
test::ProgramResult RunCliInShell(const std::string& Prelude, const std::string& Redirect,
                                  const std::vector<std::string>& Arguments) {
    std::vector<std::string> ShellArguments{"-c", Prelude + " exec \"$0\" \"$@\"" + Redirect, Cli};
    ShellArguments.insert(ShellArguments.end(), Arguments.begin(), Arguments.end());
    return test::RunProgram("/bin/sh", ShellArguments);
}

// The checkout may lie where a user without privileges cannot go (a private home, a mktemp
// folder): such a user runs quorvel-cli from a copy in Open, a folder every user may enter.
// Empty when the copy cannot be made.
std::string CliEveryUserMayRun(const QTemporaryDir& Open) {
    const QString Copy = Open.filePath("quorvel-cli");
    if (!Open.isValid() || !QFile::copy(QString::fromStdString(Cli), Copy) ||
        ::chmod(QFile::encodeName(Open.path()).constData(), 0755) != 0 ||
        ::chmod(QFile::encodeName(Copy).constData(), 0755) != 0)
        return {};
    return Copy.toStdString();
}

// quorvel-cli as a user without privileges: root may write into any folder. A sanitizer
// build's leak check is left out there, its suppressions lying in the checkout.
test::ProgramResult RunCliUnprivileged(const std::vector<std::string>& Arguments) {
    if (::geteuid() != 0) return RunCli(Arguments);
    const QTemporaryDir Open(QDir::tempPath() + "/quorvel-cli-XXXXXX");
    const std::string Copy = CliEveryUserMayRun(Open);
    if (Copy.empty()) return {-1, {}, "cannot copy quorvel-cli where every user may run it"};
    const char* Sanitizer = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> Switch{"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/env",
                                    "ASAN_OPTIONS=" + std::string(Sanitizer ? Sanitizer : "") + ":detect_leaks=0",
                                    Copy};
    Switch.insert(Switch.end(), Arguments.begin(), Arguments.end());
    return test::RunProgram("/usr/bin/setpriv", Switch);
}

struct FileState {
    QByteArray Bytes;
    unsigned Mode = 0;
    friend bool operator==(const FileState&, const FileState&) = default;
};

// Every entry below Folder with its bytes (files) and permission bits.
std::map<QString, FileState> Snapshot(const QString& Folder) {
    std::map<QString, FileState> Entries;
    const QDir Root(Folder);
    const auto Filter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    std::vector<QString> Pending{Folder};
    while (!Pending.empty()) {
        const QString Current = Pending.back();
        Pending.pop_back();
        for (const QFileInfo& Entry : QDir(Current).entryInfoList(Filter)) {
            struct stat Status {};
            ::lstat(Entry.filePath().toLocal8Bit().constData(), &Status);
            FileState State{{}, static_cast<unsigned>(Status.st_mode)};
            if (Entry.isDir()) {
                Pending.push_back(Entry.filePath());
            } else {
                QFile File(Entry.filePath());
                if (File.open(QIODevice::ReadOnly)) State.Bytes = File.readAll();
            }
            Entries[Root.relativeFilePath(Entry.filePath())] = State;
        }
    }
    return Entries;
}

void WriteBytes(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly)) << Path.toStdString();
    ASSERT_EQ(File.write(Bytes), Bytes.size());
}

enum class Runner { Plain, Unprivileged, FileSizeLimit };

struct WriteFailureCase {
    const char* Situation;
    QString (*Prepare)(const QString& Folder);  // makes the situation; gives the output path
    Runner Run;
    const char* Reason;  // after "cannot write 'PATH': "; empty: any reason the system gives
    std::vector<std::string> Arguments;
    friend void PrintTo(const WriteFailureCase& Case, std::ostream* Out) { *Out << Case.Situation; }
};

class CliWriteFailure : public ::testing::TestWithParam<WriteFailureCase> {};

TEST_P(CliWriteFailure, SaysWhyAndLosesNothing) {
    const WriteFailureCase& Case = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    ASSERT_EQ(::chmod(Folder.path().toLocal8Bit().constData(), 0755), 0);  // reachable for the unprivileged
    WriteBytes(Folder.filePath("old.png"), "an earlier picture");
    const std::string Path = Case.Prepare(Folder.path()).toStdString();
    const auto Before = Snapshot(Folder.path());

    std::vector<std::string> Arguments = Case.Arguments;
    Arguments.insert(Arguments.end(), {"-o", Path});
    const test::ProgramResult Result =
        Case.Run == Runner::Plain          ? RunCli(Arguments)
        : Case.Run == Runner::Unprivileged ? RunCliUnprivileged(Arguments)
                                           : RunCliInShell("ulimit -f 1;", "", Arguments);

    EXPECT_EQ(Result.Status, 1) << Result.Err;
    const std::string Start = "quorvel-cli: cannot write '" + Path + "': ";
    ASSERT_EQ(Result.Err.rfind(Start, 0), 0u) << Result.Err;
    if (*Case.Reason) EXPECT_EQ(Result.Err.substr(Start.size()), std::string(Case.Reason) + "\n");
    else EXPECT_GT(Result.Err.size(), Start.size() + 1) << "a reason";
    EXPECT_EQ(Result.Out, "");
    EXPECT_TRUE(Snapshot(Folder.path()) == Before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P(
    Situations, CliWriteFailure,
    ::testing::Values(
        WriteFailureCase{"a folder that the user may not write into",
                         [](const QString& Folder) {
                             QDir(Folder).mkdir("locked");
                             ::chmod(QDir(Folder).filePath("locked").toLocal8Bit().constData(), 0555);
                             return QDir(Folder).filePath("locked/x.png");
                         },
                         Runner::Unprivileged, "Permission denied", {"-d", "A"}},
        WriteFailureCase{"a folder where nobody may make files",
                         [](const QString&) { return QString("/proc/quorvel-reliability.png"); },
                         Runner::Plain, "", {"-d", "A"}},
        WriteFailureCase{"a file where the path needs a folder",
                         [](const QString& Folder) {
                             WriteBytes(QDir(Folder).filePath("plain"), "a file");
                             return QDir(Folder).filePath("plain/x.png");
                         },
                         Runner::Plain, "Not a directory", {"-d", "A"}},
        WriteFailureCase{"a folder under the picture's name",
                         [](const QString& Folder) {
                             QDir(Folder).mkdir("picture.png");
                             return QDir(Folder).filePath("picture.png");
                         },
                         Runner::Plain, "Is a directory", {"-d", "A"}},
        WriteFailureCase{"a read-only picture, even for root",
                         [](const QString& Folder) {
                             const QString Path = QDir(Folder).filePath("kept.png");
                             WriteBytes(Path, "a read-only picture");
                             ::chmod(Path.toLocal8Bit().constData(), 0444);
                             return Path;
                         },
                         Runner::Plain, "the file is read-only", {"-d", "A"}},
        // The disk filling up mid-write fails the same way as this size limit: the
        // picture (over 20 kB as BMP) cannot be written beyond its first 512 bytes. The
        // limit's signal (SIGXFSZ) would kill the program: it is ignored, and the write
        // fails with its reason.
        WriteFailureCase{"a write that fails part way over an earlier picture",
                         [](const QString& Folder) {
                             const QString Path = QDir(Folder).filePath("old.bmp");
                             WriteBytes(Path, "an earlier BMP");
                             return Path;
                         },
                         Runner::FileSizeLimit, "File too large", {"--height", "400", "-d", "A"}}));

// A batch writes each picture in place, and keeps a read-only one as well.
TEST(CliBatchWriteFailure, KeepsAReadOnlyPicture) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Lines = Folder.filePath("lines");
    WriteBytes(Lines, "A\nB\n");
    const QString Kept = Folder.filePath("line_1.png");
    WriteBytes(Kept, "a read-only picture");
    ASSERT_EQ(::chmod(Kept.toLocal8Bit().constData(), 0444), 0);
    const auto Before = Snapshot(Folder.path());

    const auto Result = RunCli({"--batch", Lines.toStdString(), "-o", Folder.filePath("line_{n}.png").toStdString()});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Err, Lines.toStdString() + ":1: cannot write '" + Kept.toStdString() +
                              "': the file is read-only\nquorvel-cli: " + Lines.toStdString() +
                              ": 1 symbol written, 1 line failed\n");
    auto After = Snapshot(Folder.path());
    EXPECT_EQ(After.erase("line_2.png"), 1u) << "the other line's picture";
    EXPECT_TRUE(After == Before) << "the folder changed";
}

// The disk filling up under a batch: an earlier picture under a line's name stays whole.
TEST(CliBatchWriteFailure, KeepsAnEarlierPictureWhenAWriteFailsPartWay) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Lines = Folder.filePath("lines");
    WriteBytes(Lines, "A\n");
    WriteBytes(Folder.filePath("line_1.bmp"), "an earlier BMP");
    const auto Before = Snapshot(Folder.path());

    const auto Result = RunCliInShell("ulimit -f 1;", "",
                                      {"--batch", Lines.toStdString(), "--height", "400", "-o",
                                       Folder.filePath("line_{n}.bmp").toStdString()});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_NE(Result.Err.find("File too large"), std::string::npos) << Result.Err;
    EXPECT_TRUE(Snapshot(Folder.path()) == Before) << "the folder changed";
}

TEST(CliStandardOutput, FullDeviceIsAFailureWithItsReason) {
    const auto Result = RunCliInShell("", " >/dev/full", {"-d", "A", "-o", "-"});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Err, "quorvel-cli: cannot write to standard output: No space left on device\n");
}

// Each extreme either draws (the picture checked) or ends with its message; none takes
// the program down.
struct ExtremeCase {
    std::vector<std::string> Arguments;  // besides -d A -o -
    int Status;
    std::string Err;                      // stderr, exactly; or a part of it when it ends in "..."
    std::vector<std::string> SameAs = {}; // status 0: the picture equals the one of these
    int Width = 0;                        // status 0 without SameAs: the picture's size
    int Height = 0;
    friend void PrintTo(const ExtremeCase& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

// The size in a PNG file's header. Read by hand: common readers refuse pictures wider
// or taller than a million pixels, which the standard allows.
QSize PngSize(const std::string& Png) {
    if (Png.size() < 24 || Png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0 || Png.compare(12, 4, "IHDR") != 0)
        return {};
    const auto Number = [&](std::size_t At) {
        int Value = 0;
        for (std::size_t I = At; I < At + 4; ++I) Value = Value << 8 | static_cast<unsigned char>(Png[I]);
        return Value;
    };
    return {Number(16), Number(20)};
}

class CliExtremes : public ::testing::TestWithParam<ExtremeCase> {};

test::ProgramResult DrawA(std::vector<std::string> Arguments) {
    Arguments.insert(Arguments.end(), {"--quiet-zones", "none", "-d", "A", "-o", "-"});
    return RunCli(Arguments);
}

TEST_P(CliExtremes, DrawOrSayWhy) {
    const ExtremeCase& Case = GetParam();
    const auto Result = DrawA(Case.Arguments);
    EXPECT_EQ(Result.Status, Case.Status) << Result.Err;
    if (Case.Err.ends_with("...")) {
        EXPECT_NE(Result.Err.find(Case.Err.substr(0, Case.Err.size() - 3)), std::string::npos) << Result.Err;
    } else {
        EXPECT_EQ(Result.Err, Case.Err);
    }
    if (Case.Status != 0) {
        EXPECT_EQ(Result.Out, "");
        return;
    }
    if (!Case.SameAs.empty()) {
        const auto Expected = DrawA(Case.SameAs);
        ASSERT_EQ(Expected.Status, 0) << Expected.Err;
        EXPECT_TRUE(Result.Out == Expected.Out) << "a different picture";
        return;
    }
    EXPECT_EQ(PngSize(Result.Out), QSize(Case.Width, Case.Height));
}

// Code 39 "A" is 3 characters of 13 modules with 2 gaps, at the default module of 2
// pixels; the margin is 10 on every side and the bars cover the height plus one row.
const int Code39AWidth = BarcodeWidth(bcCode39, "A", 2, 2.0, csNone);

INSTANTIATE_TEST_SUITE_P(
    Cases, CliExtremes,
    ::testing::Values(
        ExtremeCase{{"--modul", "2147483647"}, 1, "quorvel-cli: a size is out of range\n"},
        ExtremeCase{{"--modul", "10000", "--height", "50", "--text", "tsNone"}, 0, "", {},
                    BarcodeWidth(bcCode39, "A", 10000, 2.0, csNone) + 20, 71},
        ExtremeCase{{"--height", "100000", "--text", "tsNone"}, 0, "", {}, Code39AWidth + 20, 100021},
        ExtremeCase{{"--height", "1", "--margin", "0", "--text", "tsNone"}, 0, "", {}, Code39AWidth, 2},
        ExtremeCase{{"--height", "2147483647"}, 1, "pixels, too large\n..."},
        ExtremeCase{{"--margin", "2147483647"}, 1, "pixels, too large\n..."},
        // Narrow/wide types clamp every ratio, also one that is no number, to 2-3.
        ExtremeCase{{"--ratio", "inf"}, 0, "", {"--ratio", "3"}},
        ExtremeCase{{"--ratio", "-1e308"}, 0, "", {"--ratio", "2"}},
        ExtremeCase{{"--ratio", "nan"}, 0, "", {"--ratio", "2"}},
        // Module-based types keep the ratio: it must then give widths in pixels.
        ExtremeCase{{"-t", "bcCode128B", "--ratio", "nan"}, 1, "quorvel-cli: the wide-to-narrow ratio is not a valid number\n"},
        ExtremeCase{{"-t", "bcCode128B", "--ratio", "-inf"}, 1, "quorvel-cli: the wide-to-narrow ratio is not a valid number\n"},
        ExtremeCase{{"-t", "bcCode128B", "--ratio", "1e308"}, 1, "quorvel-cli: a size is out of range\n"},
        ExtremeCase{{"--angle", "1e300"}, 1, "quorvel-cli: a size is out of range\n"},
        // Text beyond the largest FreeType draws would overflow where the layout scales it.
        ExtremeCase{{"--font-size", "715827883"}, 2, "quorvel-cli: --font-size must be at most 65535 (try 'quorvel-cli --help')\n"},
        ExtremeCase{{"--font-size", "900000pt", "--dpi", "72"}, 2, "quorvel-cli: --font-size is too large (try 'quorvel-cli --help')\n"},
        ExtremeCase{{"--font-size", "65535"}, 1, "pixels, too large\n..."}));

// No symbol holds more than 7,089 bytes (a QR Code 40-L of digits): longer data is refused
// before it is held, from an argument and from a batch line of any length, and the lines
// after it go on.
TEST(CliLargeData, DataBeyondAnySymbolIsRefused) {
    const std::string Largest(7089, 'Q');
    const auto Drawn = RunCli({"--text", "tsNone", "--quiet-zones", "none", "--modul", "1", "--height", "50", "-d", Largest, "-o", "-"});
    ASSERT_EQ(Drawn.Status, 0) << Drawn.Err;
    EXPECT_EQ(PngSize(Drawn.Out), QSize(BarcodeWidth(bcCode39, Largest, 1, 2.0, csNone) + 20, 71));

    const auto Refused = RunCli({"-d", Largest + "Q", "-o", "-"});
    EXPECT_EQ(Refused.Status, 1);
    EXPECT_EQ(Refused.Err, "quorvel-cli: 7090 bytes of data, more than any symbol holds (at most 7089)\n");
    EXPECT_EQ(Refused.Out, "");

    std::string Megabyte(1 << 20, ' ');
    for (std::size_t I = 0; I < Megabyte.size(); ++I) Megabyte[I] = static_cast<char>('A' + I % 26);
    const auto Batch = RunCli({"--batch", "-", "--dump"}, "A\n" + Megabyte + "\r\n" + Largest + "Q\nB");
    EXPECT_EQ(Batch.Status, 1);
    EXPECT_EQ(Batch.Err, "<stdin>:2: 1048576 bytes of data, more than any symbol holds (at most 7089)\n"
                         "<stdin>:3: 7090 bytes of data, more than any symbol holds (at most 7089)\n"
                         "quorvel-cli: <stdin>: 2 symbols dumped, 2 lines failed\n");
    EXPECT_EQ(Batch.Out.rfind("{\"type\": \"bcCode39\", \"data\": \"A\"", 0), 0u) << Batch.Out;
    EXPECT_NE(Batch.Out.find("\n{\"type\": \"bcCode39\", \"data\": \"B\""), std::string::npos) << Batch.Out;
}

// Sheets of labels take the same bound per line of a CSV, a batch and a run of numbers: a
// cell of 1 MiB fails its own line by number, measured and never held, and so does a text
// cell past the most a field may hold; a long cell in a column no label uses is no fault,
// and the lines around them make their labels.
TEST(CliLargeData, SheetLinesBeyondAnySymbolAreRefusedOneByOne) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::string Pdf = Folder.filePath("sheet.pdf").toStdString();
    const std::string Sheet = "A4:70x37:3x8@0,0";  // inline: no template database needed
    const std::string Megabyte(1 << 20, '7');
    const std::vector<std::string> Common{"-t", "code128", "--sheet", Sheet, "-o", Pdf};
    const auto With = [&](std::vector<std::string> Arguments) {
        Arguments.insert(Arguments.end(), Common.begin(), Common.end());
        return Arguments;
    };

    const std::string Csv = "sku,name,note\n"
                            "A1,first,x\n" +
                            Megabyte + ",second,x\n" +
                            "A3,\"" + std::string(7089, 'n') + "\"\"\",x\n" +
                            "A4,fourth," + Megabyte + "\n"
                            "A5,\"fifth\",\"x\"\r\n";
    const auto FromCsv = RunCli(With({"--csv", "-", "--text-column", "name"}), Csv);
    EXPECT_EQ(FromCsv.Status, 1);
    EXPECT_EQ(FromCsv.Err, "<stdin>:3: 1048576 bytes of data, more than any symbol holds (at most 7089)\n"
                           "<stdin>:4: field 2 holds 7090 bytes, more than a field may (at most 7089)\n"
                           "quorvel-cli: <stdin>: 5 labels on 1 page of A4:70x37:3x8@0,0 in " + Pdf + ", 2 lines failed\n");

    const auto FromBatch = RunCli(With({"--batch", "-", "--skip-bad"}), "A1\n" + Megabyte + "\r\n" + std::string(7089, 'Q') + "\n");
    EXPECT_EQ(FromBatch.Status, 1);
    // 7,089 bytes pass the bound, and fail where any line too long for its label does.
    EXPECT_EQ(FromBatch.Err, "<stdin>:2: 1048576 bytes of data, more than any symbol holds (at most 7089)\n"
                             "<stdin>:3: the symbol does not fit the label even with a module of 0.21 mm and bars of 15 % of its width\n"
                             "quorvel-cli: <stdin>: 1 label on 1 page of A4:70x37:3x8@0,0 in " + Pdf + ", 2 lines failed\n");

    const auto FromData = RunCli(With({"-d", std::string(7090, 'Q')}));
    EXPECT_EQ(FromData.Status, 1);
    EXPECT_EQ(FromData.Err, "-d:1: 7090 bytes of data, more than any symbol holds (at most 7089)\n"
                            "quorvel-cli: -d: no labels to make (every line failed)\n");
}


// ---- What is found at an output name: pipes, devices, links, long names ----

std::string Local(const QString& Path) { return Path.toLocal8Bit().toStdString(); }

// The kind of what is at Path, links not followed ('-' file, 'p' pipe, 'c' device, 'l'
// link, 's' socket, '?' nothing).
char KindAt(const QString& Path) {
    struct stat Status {};
    if (::lstat(Local(Path).c_str(), &Status) != 0) return '?';
    return S_ISREG(Status.st_mode) ? '-' : S_ISFIFO(Status.st_mode) ? 'p' : S_ISCHR(Status.st_mode) ? 'c'
         : S_ISLNK(Status.st_mode) ? 'l' : S_ISSOCK(Status.st_mode) ? 's' : 'x';
}

// A character device made in Folder like the system's null (1, 3) or full (1, 7), for
// those who may make device nodes (root, outside a restricted container); empty otherwise.
QString MakeDevice(const QString& Folder, const char* Name, unsigned Minor) {
    const QString Path = QDir(Folder).filePath(Name);
    if (::mknod(Local(Path).c_str(), S_IFCHR | 0666, makedev(1, Minor)) != 0) return {};
    // A folder mounted without devices refuses to open them: that is no test either.
    const int File = ::open(Local(Path).c_str(), O_WRONLY);
    if (File < 0) return {};
    ::close(File);
    return Path;
}

// The bytes a reader of the pipe at Path gets, read on a thread of its own while Run runs.
template <typename Action>
std::string ReadPipeWhile(const QString& Path, Action&& Run) {
    std::string Read;
    std::thread Reader([&] {
        const int File = ::open(Local(Path).c_str(), O_RDONLY);
        char Buffer[4096];
        for (ssize_t Count; File >= 0 && (Count = ::read(File, Buffer, sizeof Buffer)) > 0;)
            Read.append(Buffer, static_cast<std::size_t>(Count));
        if (File >= 0) ::close(File);
    });
    Run();
    Reader.join();
    return Read;
}

const std::string PngStart = "\x89PNG\r\n\x1A\n";

// A pipe at the output name, or at the end of a link, is written into and stays a pipe;
// so is a pipe at a batch line's name.
TEST(CliSpecialFiles, PipeIsWrittenIntoAndKept) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Pipe = Folder.filePath("line1.png"), Link = Folder.filePath("link.png");
    ASSERT_EQ(::mkfifo(Local(Pipe).c_str(), 0644), 0);
    ASSERT_EQ(::symlink("line1.png", Local(Link).c_str()), 0);
    const QString Lines = Folder.filePath("lines");
    WriteBytes(Lines, "PIPE\n");
    const auto Expected = RunCli({"-d", "PIPE", "-o", "-"});
    ASSERT_EQ(Expected.Out.rfind(PngStart, 0), 0u);
    const std::vector<std::vector<std::string>> Calls{
        {"-d", "PIPE", "-o", Local(Pipe)},
        {"-d", "PIPE", "-o", Local(Link)},
        {"--batch", Local(Lines), "-o", Local(Folder.filePath("line{n}.png"))}};
    for (const auto& Call : Calls) {
        test::ProgramResult Result;
        const std::string Read = ReadPipeWhile(Pipe, [&] { Result = RunCli(Call); });
        EXPECT_EQ(Result.Status, 0) << Call[1] << ": " << Result.Err;
        EXPECT_TRUE(Read == Expected.Out) << Call[1] << ": the reader got " << Read.size() << " bytes";
        EXPECT_EQ(KindAt(Pipe), 'p');
        EXPECT_EQ(KindAt(Link), 'l');
    }
}

// What is neither a regular file, a pipe nor a device (here a socket) is refused and kept.
TEST(CliSpecialFiles, SocketIsRefusedAndKept) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Socket = Folder.filePath("socket.png");
    const int Listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    ASSERT_LT(Local(Socket).size(), sizeof Address.sun_path);
    std::strcpy(Address.sun_path, Local(Socket).c_str());
    ASSERT_EQ(::bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
    const auto Result = RunCli({"-d", "A", "-o", Local(Socket)});
    ::close(Listener);
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Err, "quorvel-cli: cannot write '" + Local(Socket) +
                              "': it is neither a regular file nor a pipe or character device\n");
    EXPECT_EQ(KindAt(Socket), 's');
}

struct DeviceCase {
    const char* Situation;
    unsigned Minor;     // the device made: 3 like null, 7 like full
    bool ThroughLink;
    int Status;
    const char* Reason;  // after "cannot write 'PATH': "; empty: no message
    friend void PrintTo(const DeviceCase& Case, std::ostream* Out) { *Out << Case.Situation; }
};

class CliDeviceAtOutput : public ::testing::TestWithParam<DeviceCase> {};

// A device is written into, never removed or replaced by a file: what it refuses (a full
// device) is the failure's reason.
TEST_P(CliDeviceAtOutput, IsWrittenIntoAndKept) {
    const DeviceCase& Case = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Device = MakeDevice(Folder.path(), "device.png", Case.Minor);
    if (Device.isEmpty()) GTEST_SKIP() << "device nodes cannot be made or opened here (needs root)";
    const QString Link = Folder.filePath("link.png");
    ASSERT_EQ(::symlink(Local(Device).c_str(), Local(Link).c_str()), 0);
    const QString Name = Case.ThroughLink ? Link : Device;
    const auto Result = RunCli({"-d", "A", "-o", Local(Name)});
    EXPECT_EQ(Result.Status, Case.Status) << Result.Err;
    EXPECT_EQ(Result.Err, *Case.Reason ? "quorvel-cli: cannot write '" + Local(Name) + "': " + Case.Reason + "\n"
                                       : std::string());
    EXPECT_EQ(KindAt(Device), 'c');
    EXPECT_EQ(KindAt(Link), 'l');
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 2)
        << "nothing else made";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CliDeviceAtOutput,
    ::testing::Values(DeviceCase{"a device that takes everything", 3, false, 0, ""},
                      DeviceCase{"a link to a device that takes everything", 3, true, 0, ""},
                      DeviceCase{"a full device", 7, false, 1, "No space left on device"},
                      DeviceCase{"a link to a full device", 7, true, 1, "No space left on device"}));


// A batch follows no link at a line's name: one planted there would send the picture
// over another line's file or out of the folder. The line fails, the rest is written.
TEST(CliBatchLinks, LinkAtALineNameIsRefused) {
    QTemporaryDir Folder, Elsewhere;
    ASSERT_TRUE(Folder.isValid() && Elsewhere.isValid());
    const QString Outside = Elsewhere.filePath("kept.png");
    WriteBytes(Outside, "a file outside the folder");
    ASSERT_EQ(::symlink("A.png", Local(Folder.filePath("B.png")).c_str()), 0);
    ASSERT_EQ(::symlink(Local(Outside).c_str(), Local(Folder.filePath("C.png")).c_str()), 0);
    const QString Lines = Folder.filePath("lines");
    WriteBytes(Lines, "A\nB\nC\n");

    const auto Result = RunCli({"--batch", Local(Lines), "-o", Local(Folder.filePath("{data}.png"))});
    EXPECT_EQ(Result.Status, 1);
    const std::string Refused = "': it is a symbolic link, which a batch does not follow\n";
    EXPECT_EQ(Result.Err, Local(Lines) + ":2: cannot write '" + Local(Folder.filePath("B.png")) + Refused + Local(Lines) +
                              ":3: cannot write '" + Local(Folder.filePath("C.png")) + Refused + "quorvel-cli: " + Local(Lines) +
                              ": 1 symbol written, 2 lines failed\n");
    QFile Own(Folder.filePath("A.png"));
    ASSERT_TRUE(Own.open(QIODevice::ReadOnly));
    EXPECT_EQ(Own.readAll(), QByteArray::fromStdString(RunCli({"-d", "A", "-o", "-"}).Out)) << "line 1's own picture";
    for (const char* Name : {"B.png", "C.png"}) EXPECT_EQ(KindAt(Folder.filePath(Name)), 'l') << Name;
    EXPECT_EQ(QFileInfo(Folder.filePath("B.png")).symLinkTarget(), Folder.filePath("A.png"));
    QFile Kept(Outside);
    ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(Kept.readAll(), "a file outside the folder");
}

// Names of up to 255 bytes are written, and written again over themselves: the temporary
// file's name does not grow with them.
TEST(CliLongNames, LongestNamesAreWrittenAndReplaced) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    for (const int Length : {249, 255}) {
        const std::string Name = Local(Folder.filePath(QString(Length - 5, 'n') + "1.png"));
        for (const char* Data : {"FIRST", "SECOND"}) {
            const auto Result = RunCli({"-d", Data, "-o", Name});
            EXPECT_EQ(Result.Status, 0) << Length << " bytes, " << Data << ": " << Result.Err;
            QFile Written(QString::fromLocal8Bit(Name.c_str()));
            ASSERT_TRUE(Written.open(QIODevice::ReadOnly));
            EXPECT_EQ(Written.readAll(), QByteArray::fromStdString(RunCli({"-d", Data, "-o", "-"}).Out));
        }
        // The same from a batch, over the files just written.
        const QString Lines = Folder.filePath("lines");
        WriteBytes(Lines, "BATCH\n");
        const auto Batch = RunCli({"--batch", Local(Lines), "-o", Name.substr(0, Name.size() - 5) + "{n}.png"});
        EXPECT_EQ(Batch.Status, 0) << Batch.Err;
        QFile Again(QString::fromLocal8Bit(Name.c_str()));
        ASSERT_TRUE(Again.open(QIODevice::ReadOnly));
        EXPECT_EQ(Again.readAll(), QByteArray::fromStdString(RunCli({"-d", "BATCH", "-o", "-"}).Out));
    }
    const std::string TooLong = Local(Folder.filePath(QString(252, 'n') + ".png"));
    const auto Refused = RunCli({"-d", "A", "-o", TooLong});
    EXPECT_EQ(Refused.Status, 1);
    EXPECT_EQ(Refused.Err, "quorvel-cli: cannot write '" + TooLong + "': File name too long\n");
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary left";
}

// --dump whose standard output cannot be written says so and fails; a batch stops there
// and claims no symbols dumped.
TEST(CliStandardOutput, FailedDumpIsAFailure) {
    struct Case {
        const char* Redirect;
        const char* Reason;
    };
    for (const Case& Output : {Case{" >/dev/full", "No space left on device"}, Case{" >&-", "Bad file descriptor"}}) {
        const auto One = RunCliInShell("", Output.Redirect, {"--dump", "-d", "A"});
        EXPECT_EQ(One.Status, 1) << Output.Redirect;
        EXPECT_EQ(One.Err, std::string("quorvel-cli: cannot write to standard output: ") + Output.Reason + "\n");

        const auto Batch = RunCliInShell("seq 1 10000 |", Output.Redirect, {"--batch", "-", "--dump"});
        EXPECT_EQ(Batch.Status, 1) << Output.Redirect;
        EXPECT_EQ(Batch.Err.rfind(std::string("quorvel-cli: cannot write to standard output: ") + Output.Reason +
                                      "\nquorvel-cli: <stdin>: stopped after line ", 0), 0u) << Batch.Err;
        EXPECT_EQ(Batch.Err.find("dumped"), std::string::npos) << Batch.Err;
    }
}

// A file that root replaces keeps its owner and mode; a new one gets the mode the umask
// leaves, also from a batch on several threads.
TEST(CliReplacedFiles, KeepOwnerAndMode) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Lines = Folder.filePath("lines");
    WriteBytes(Lines, QByteArray("A\n").repeated(100));
    const auto Made = RunCliInShell("umask 027;", "", {"--batch", Local(Lines), "--jobs", "2", "-o", Local(Folder.filePath("l{n}.png"))});
    ASSERT_EQ(Made.Status, 0) << Made.Err;
    for (const QString& Name : {QString("l001.png"), QString("l100.png")}) {
        struct stat Status {};
        ASSERT_EQ(::stat(Local(Folder.filePath(Name)).c_str(), &Status), 0);
        EXPECT_EQ(Status.st_mode & 07777, 0640u) << Local(Name);
    }
    const QString Theirs = Folder.filePath("l001.png"), Single = Folder.filePath("single.png");
    WriteBytes(Single, "another user's picture");
    const bool Root = ::geteuid() == 0;
    for (const QString& Name : {Theirs, Single}) {
        if (Root) {
            ASSERT_EQ(::chown(Local(Name).c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(Local(Name).c_str(), 0604), 0);
    }
    const auto Again = RunCli({"--batch", Local(Lines), "--jobs", "2", "--modul", "2", "-o", Local(Folder.filePath("l{n}.png"))});
    ASSERT_EQ(Again.Status, 0) << Again.Err;
    const auto One = RunCli({"-d", "B", "-o", Local(Single)});
    ASSERT_EQ(One.Status, 0) << One.Err;
    for (const QString& Name : {Theirs, Single}) {
        struct stat Status {};
        ASSERT_EQ(::stat(Local(Name).c_str(), &Status), 0);
        EXPECT_EQ(Status.st_mode & 07777, 0604u) << Local(Name);
        if (Root) {
            EXPECT_EQ(Status.st_uid, 65534u) << Local(Name);
            EXPECT_EQ(Status.st_gid, 65534u) << Local(Name);
        }
    }
    QFile Replaced(Theirs);
    ASSERT_TRUE(Replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(Replaced.readAll(), QByteArray::fromStdString(RunCli({"--modul", "2", "-d", "A", "-o", "-"}).Out));
}

// A batch whose threads cannot start (the user's process limit) goes on with fewer, says
// so, and writes every picture.
TEST(CliThreads, ThreadThatCannotStartLeavesFewer) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    ASSERT_EQ(::chmod(Local(Folder.path()).c_str(), 0777), 0);
    const QString Lines = Folder.filePath("lines");
    WriteBytes(Lines, QByteArray("A\n").repeated(200));
    ASSERT_EQ(::chmod(Local(Lines).c_str(), 0644), 0);
    // Root is not held to the process limit: the program runs as nobody then. The limit
    // of one process is the program itself; the leak check's own thread is left out.
    std::vector<std::string> Arguments{"--batch", Local(Lines), "--jobs", "2", "-o", Local(Folder.filePath("l{n}.png"))};
    const std::string Limited = "ulimit -u 1 && ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 exec \"$0\" \"$@\"";
    std::vector<std::string> Call{"-c", Limited, Cli};
    const QTemporaryDir Open(QDir::tempPath() + "/quorvel-cli-XXXXXX");
    if (::geteuid() == 0) {
        const std::string Copy = CliEveryUserMayRun(Open);
        ASSERT_FALSE(Copy.empty()) << "cannot copy quorvel-cli where every user may run it";
        Call = {"--reuid=65534", "--regid=65534", "--clear-groups", "/bin/bash", "-c", Limited, Copy};
    }
    Call.insert(Call.end(), Arguments.begin(), Arguments.end());
    const auto Result = test::RunProgram(::geteuid() == 0 ? "/usr/bin/setpriv" : "/bin/bash", Call);
    EXPECT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Err, "quorvel-cli: 1 of 2 threads could start (Resource temporarily unavailable): going on with fewer\n"
                          "quorvel-cli: " + Local(Lines) + ": 200 symbols written, 0 lines failed\n");
    EXPECT_EQ(QDir(Folder.path()).entryList({"l*.png"}, QDir::Files | QDir::Hidden).size(), 200);
}


// The pictures in a folder: how many are whole PNG files, and the names of any other
// entries (temporaries).
struct FolderPictures {
    int Whole = 0;
    std::vector<std::string> Broken, Others;
};

FolderPictures PicturesIn(const QString& Folder, const QByteArray& Old = {}) {
    FolderPictures Found;
    for (const QFileInfo& Entry : QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!Entry.fileName().endsWith(".png")) {
            if (Entry.fileName() != "lines") Found.Others.push_back(Local(Entry.fileName()));
            continue;
        }
        QFile File(Entry.filePath());
        const QByteArray Bytes = File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
        if (!Old.isEmpty() && Bytes == Old) continue;
        if (Bytes.startsWith(QByteArray::fromStdString(PngStart)) && Bytes.endsWith(QByteArray("IEND\xAE\x42\x60\x82", 8))) ++Found.Whole;
        else Found.Broken.push_back(Local(Entry.fileName()));
    }
    return Found;
}

// quorvel-cli started on its own, its standard error into a file; Input, when given,
// comes through a pipe whose writing end is returned in InputEnd.
pid_t StartCli(const std::vector<std::string>& Arguments, const std::string& ErrFile, int* InputEnd = nullptr) {
    int Pipe[2] = {-1, -1};
    if (InputEnd && ::pipe(Pipe) != 0) return -1;
    const pid_t Pid = ::fork();
    if (Pid == 0) {
        if (InputEnd) ::dup2(Pipe[0], 0), ::close(Pipe[0]), ::close(Pipe[1]);
        const int Err = ::open(ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(Err, 2);
        std::vector<char*> Argv{const_cast<char*>(Cli.c_str())};
        for (const std::string& Argument : Arguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
        Argv.push_back(nullptr);
        ::execv(Cli.c_str(), Argv.data());
        ::_exit(127);
    }
    if (InputEnd) ::close(Pipe[0]), *InputEnd = Pipe[1];
    return Pid;
}

std::string ReadText(const std::string& Path) {
    QFile File(QString::fromStdString(Path));
    return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string();
}

// Ctrl-C in a batch: the pictures being made are finished, the summary says where the
// run stopped, no temporary is left, and the program ends as interrupted. Also while it
// waits for more lines from a stream.
TEST(CliInterrupt, EndsWithSummaryAndWholePictures) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const std::string Err = Local(Folder.filePath("err"));
    const QString Lines = Folder.filePath("lines");
    QByteArray Many;
    for (int I = 1; I <= 200000; ++I) Many += QByteArray::number(I) + "\n";
    WriteBytes(Lines, Many);
    for (const bool FromStream : {false, true}) {
        int Input = -1;
        const std::vector<std::string> Arguments{"--batch", FromStream ? "-" : Local(Lines), "-o",
                                                 Local(Folder.filePath(FromStream ? "s{data}.png" : "f{n}.png"))};
        const pid_t Pid = StartCli(Arguments, Err, FromStream ? &Input : nullptr);
        ASSERT_GT(Pid, 0);
        if (FromStream) {
            ASSERT_EQ(::write(Input, Many.constData(), 3000), 3000);  // then no more, and no end
        }
        // Interrupted once some pictures are there: a run of the file mid-way, the stream's
        // once all its lines are made, while it waits for more.
        const int Awaited = FromStream ? static_cast<int>(Many.left(3000).count('\n')) : 50;
        for (int Wait = 0; Wait < 1200 && PicturesIn(Folder.path()).Whole < Awaited; ++Wait) ::usleep(50000);
        ASSERT_EQ(::kill(Pid, SIGINT), 0);
        int Status = 0;
        ASSERT_EQ(::waitpid(Pid, &Status, 0), Pid);
        if (Input >= 0) ::close(Input);
        EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGINT) << "ended as interrupted: " << Status;
        const std::string Said = ReadText(Err);
        const FolderPictures Found = PicturesIn(Folder.path());
        const std::string Count = std::to_string(Found.Whole);
        EXPECT_EQ(Said, "quorvel-cli: " + (FromStream ? std::string("<stdin>") : Local(Lines)) + ": interrupted after line " + Count +
                            ": " + Count + " symbols written, 0 lines failed\n");
        EXPECT_TRUE(Found.Broken.empty()) << Found.Broken.front();
        EXPECT_EQ(Found.Others, std::vector<std::string>{"err"}) << "no temporary";
        if (FromStream) {
            EXPECT_EQ(Found.Whole, Many.left(3000).count('\n')) << "every line that came";
        }
        for (const QString& Name : QDir(Folder.path()).entryList({"*.png"}, QDir::Files)) QFile::remove(Folder.filePath(Name));
    }
}

// A batch killed while it replaces earlier pictures: every name holds its earlier
// picture or a whole new one, and what it left behind is named as its temporaries are.
TEST(CliInterrupt, KilledBatchLeavesWholePictures) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Lines = Folder.filePath("lines");
    QByteArray Many;
    for (int I = 1; I <= 20000; ++I) Many += QByteArray::number(I) + "\n";
    WriteBytes(Lines, Many);
    for (int I = 1; I <= 20000; ++I) WriteBytes(Folder.filePath(QString("p%1.png").arg(I, 5, 10, QChar('0'))), "an earlier picture");
    const std::string Err = Local(Folder.filePath("err"));
    const pid_t Pid = StartCli({"--batch", Local(Lines), "-o", Local(Folder.filePath("p{n}.png"))}, Err);
    ASSERT_GT(Pid, 0);
    ::usleep(300000);
    ::kill(Pid, SIGKILL);
    int Status = 0;
    ASSERT_EQ(::waitpid(Pid, &Status, 0), Pid);
    const FolderPictures Found = PicturesIn(Folder.path(), "an earlier picture");
    EXPECT_TRUE(Found.Broken.empty()) << Found.Broken.size() << " broken, such as " << Found.Broken.front();
    for (const std::string& Other : Found.Others)
        EXPECT_TRUE(Other == "err" || (Other.rfind(".quorvel-", 0) == 0 && Other.size() == 17)) << Other;
}

// A pipe or device where the font answers are remembered is neither waited on nor
// replaced: the run draws its text and leaves it as it is.
TEST(CliFontAnswers, PipeOrDeviceInTheCacheIsLeftAlone) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    ASSERT_TRUE(QDir(Folder.path()).mkpath("cache/quorvel"));
    const QString Answers = Folder.filePath("cache/quorvel/font-answers");
    const auto Expected = RunCli({"-d", "TEXT", "-o", "-"});
    for (const char* What : {"pipe", "device", "link to a pipe"}) {
        QFile::remove(Answers);
        QFile::remove(Folder.filePath("pipe"));
        char Kind = 'p';
        if (std::string(What) == "device") {
            if (MakeDevice(Folder.filePath("cache/quorvel"), "font-answers", 3).isEmpty()) continue;
            Kind = 'c';
        } else if (std::string(What) == "pipe") {
            ASSERT_EQ(::mkfifo(Local(Answers).c_str(), 0644), 0);
        } else {
            ASSERT_EQ(::mkfifo(Local(Folder.filePath("pipe")).c_str(), 0644), 0);
            ASSERT_EQ(::symlink(Local(Folder.filePath("pipe")).c_str(), Local(Answers).c_str()), 0);
            Kind = 'l';
        }
        // A program that waits on the pipe is stopped after a minute, and fails.
        const auto Result = test::RunProgram("/usr/bin/env", {"XDG_CACHE_HOME=" + Local(Folder.filePath("cache")), "timeout", "60",
                                                              Cli, "-d", "TEXT", "-o", "-"});
        EXPECT_EQ(Result.Status, 0) << What << ": " << Result.Err;
        EXPECT_TRUE(Result.Out == Expected.Out) << What;
        EXPECT_EQ(KindAt(Answers), Kind) << What;
    }
}

}  // namespace
}  // namespace quorvel
