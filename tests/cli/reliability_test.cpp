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

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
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

// quorvel-cli as a user without privileges: root may write into any folder. The checkout
// may lie where that user cannot go (a private home, a mktemp folder), so the program runs
// from a copy in a folder of its own that every user may enter; a sanitizer build's leak
// check is left out there, its suppressions lying in the checkout.
test::ProgramResult RunCliUnprivileged(const std::vector<std::string>& Arguments) {
    if (::geteuid() != 0) return RunCli(Arguments);
    const QTemporaryDir Open(QDir::tempPath() + "/quorvel-cli-XXXXXX");
    const QString Copy = Open.filePath("quorvel-cli");
    if (!Open.isValid() || !QFile::copy(QString::fromStdString(Cli), Copy) ||
        ::chmod(QFile::encodeName(Open.path()).constData(), 0755) != 0 ||
        ::chmod(QFile::encodeName(Copy).constData(), 0755) != 0)
        return {-1, {}, "cannot copy quorvel-cli where every user may run it"};
    const char* Sanitizer = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> Switch{"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/env",
                                    "ASAN_OPTIONS=" + std::string(Sanitizer ? Sanitizer : "") + ":detect_leaks=0",
                                    Copy.toStdString()};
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
                                           : RunCliInShell("trap '' XFSZ; ulimit -f 1;", "", Arguments);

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
        // picture (over 20 kB as BMP) cannot be written beyond its first 512 bytes.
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

    const auto Result = RunCliInShell("trap '' XFSZ; ulimit -f 1;", "",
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
        ExtremeCase{{"--angle", "1e300"}, 1, "quorvel-cli: a size is out of range\n"}));

// Linux passes at most 128 KiB in one argument; a larger text comes in a batch file.
TEST(CliLargeData, OneMegabyteLineThroughTheBatch) {
    std::string Data(1 << 20, ' ');
    for (std::size_t I = 0; I < Data.size(); ++I) Data[I] = static_cast<char>('A' + I % 26);
    const auto Result = RunCli({"--batch", "-", "--dump"}, Data + "\n");
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(Result.Err, "quorvel-cli: <stdin>: 1 symbol dumped, 0 lines failed\n");
    EXPECT_EQ(Result.Out.rfind("{\"type\": \"bcCode39\", \"data\": \"" + Data + "\"", 0), 0u);
    const std::string Width = "\"width\": " + std::to_string(BarcodeWidth(bcCode39, Data, 2, 2.0, csNone)) + "}\n";
    EXPECT_TRUE(Result.Out.ends_with(Width)) << Result.Out.substr(Result.Out.size() - 40);
}

TEST(CliLargeData, LargestArgumentDrawsItsWholeWidth) {
    const std::string Data((128 << 10) - 1, 'Q');
    const auto Result = RunCli({"--text", "tsNone", "--quiet-zones", "none", "--modul", "1", "--height", "50", "-d", Data, "-o", "-"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_EQ(PngSize(Result.Out), QSize(BarcodeWidth(bcCode39, Data, 1, 2.0, csNone) + 20, 71));
}

}  // namespace
}  // namespace quorvel
