// The whole-file writer's rules for what it finds at a path, and the replacements that a
// batch renames together: nothing half written, nothing special replaced, nothing left.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "WholeFile.h"

namespace quorvel {
namespace {

// Turns a Qt path into the bytes of the local 8-bit encoding, the form in which the POSIX calls
// and the writer take it.
std::string Local(const QString& Path) { return Path.toLocal8Bit().toStdString(); }

// A file that cannot be opened reads as "(none)", so that a missing file is told from an empty
// one, which reads as "".
std::string Read(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string("(none)");
}

// Every entry of the folder, hidden ones too.
QStringList Entries(const QString& Folder) {
    // On Unix, QDir::System is what makes the listing include pipes and links whose target is
    // missing. Sorting by name lets two listings be compared directly, and leaving out "." and
    // ".." lets their sizes be counted.
    return QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

struct RuleCase {
    const char* Situation;
    // A plain function pointer, so the lambdas of the cases can capture nothing and get the folder
    // as their argument.
    void (*Make)(const QString& Folder);  // what lies at "x" beforehand
    WriteRules Rules;
    FileRefusal Refused;  // None: written
    // GoogleTest finds this by argument-dependent lookup and names a failing case by its situation
    // instead of dumping its bytes.
    friend void PrintTo(const RuleCase& Case, std::ostream* Out) { *Out << Case.Situation; }
};

class WholeFileRules : public ::testing::TestWithParam<RuleCase> {};

// Sets up one situation, writes to "x" under the case's rules and compares the folder before and
// after. A refusal must leave the very same object at "x", while a success must leave the new
// bytes readable there.
TEST_P(WholeFileRules, RefuseOrWriteAndLeaveNothingElse) {
    const RuleCase& Case = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    Case.Make(Folder.path());
    // Listed after Make, so that a link's target or a pipe beside "x" counts as part of the folder
    // and must still be there at the end.
    const QStringList Before = Entries(Folder.path());
    // Stays all zero when nothing lies at "x", since lstat then fails; the values are compared
    // only for refusals, where something does. lstat describes a link itself, not what it points
    // to.
    struct stat Was {};
    ::lstat(Local(Folder.filePath("x")).c_str(), &Was);

    const auto Failure = WriteWholeFile(Local(Folder.filePath("x")), "new bytes", Case.Rules);
    if (Case.Refused == FileRefusal::None) {
        EXPECT_FALSE(Failure.has_value()) << (Failure ? Failure->Error : 0);
        EXPECT_EQ(Read(Folder.filePath("x")), "new bytes");
    } else {
        // Stops the test here when there is no failure, because the next line dereferences the
        // optional.
        ASSERT_TRUE(Failure.has_value());
        EXPECT_EQ(Failure->Refused, Case.Refused);
        // If "x" had vanished, lstat would leave this zeroed and the comparisons with Was would
        // fail.
        struct stat Is {};
        ::lstat(Local(Folder.filePath("x")).c_str(), &Is);
        // st_mode holds the file type as well as the permissions, so a link or pipe turned into a
        // regular file shows up here.
        EXPECT_EQ(Is.st_mode, Was.st_mode) << "the same kind of file";
        // A file renamed over "x" would bring its own inode number, even with the same mode.
        EXPECT_EQ(Is.st_ino, Was.st_ino) << "the same file";
    }
    QStringList After = Entries(Folder.path());
    // Only a newly created "x" may be an extra entry: with nothing there at first, Before is empty
    // and After is {"x"}, which becomes empty too.
    if (!Before.contains("x")) After.removeAll("x");
    EXPECT_EQ(After, Before) << "no temporary left";
}

// Under these rules a link is refused as Link even if its target is missing. The case of a link to
// a pipe therefore turns FollowLinks on, to get past that refusal to the one for the pipe.
constexpr WriteRules Careful{.FollowLinks = false, .IntoStreams = false};

INSTANTIATE_TEST_SUITE_P(
    Situations, WholeFileRules,
    ::testing::Values(
        RuleCase{"nothing there", [](const QString&) {}, Careful, FileRefusal::None},
        RuleCase{"a regular file", [](const QString& F) { QFile File(F + "/x"); (void)File.open(QIODevice::WriteOnly); File.write("old"); },
                 Careful, FileRefusal::None},
        RuleCase{"a link to a file, followed",
                 [](const QString& F) {
                     // Opening for writing creates the empty target. The link's text is relative,
                     // so it is resolved from the link's own folder and not from the working
                     // directory.
                     QFile File(F + "/target");
                     (void)File.open(QIODevice::WriteOnly);
                     ::symlink("target", Local(F + "/x").c_str());
                 },
                 WriteRules{}, FileRefusal::None},
        RuleCase{"a link to a file, not followed",
                 [](const QString& F) {
                     QFile File(F + "/target");
                     (void)File.open(QIODevice::WriteOnly);
                     ::symlink("target", Local(F + "/x").c_str());
                 },
                 Careful, FileRefusal::Link},
        RuleCase{"a link to nothing, not followed", [](const QString& F) { ::symlink("missing", Local(F + "/x").c_str()); },
                 Careful, FileRefusal::Link},
        RuleCase{"a pipe, where streams are refused", [](const QString& F) { ::mkfifo(Local(F + "/x").c_str(), 0644); }, Careful,
                 FileRefusal::NotAFile},
        RuleCase{"a link to a pipe, where streams are refused",
                 [](const QString& F) {
                     ::mkfifo(Local(F + "/pipe").c_str(), 0644);
                     ::symlink("pipe", Local(F + "/x").c_str());
                 },
                 WriteRules{.FollowLinks = true, .IntoStreams = false}, FileRefusal::NotAFile}));

// A batch's replacements wait in temporaries while the old files stay whole, then are
// renamed together; abandoned ones leave the old files and no temporary.
TEST(WholeFileRenames, WaitThenCommitOrAbandon) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    for (const char* Name : {"a", "b"}) {
        QFile File(Folder.filePath(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("old");
    }
    std::vector<PendingRename> Pending;
    for (const char* Name : {"a", "b"}) {
        WholeFileWriter Writer(Local(Folder.filePath(Name)));
        Writer.Append(std::string("new ") + Name);
        // Given a list, Commit adds the rename to it instead of carrying it out, so success here
        // does not yet mean that the file has changed.
        EXPECT_FALSE(Writer.Commit(&Pending).has_value());
    }
    ASSERT_EQ(Pending.size(), 2u);
    EXPECT_EQ(Read(Folder.filePath("a")), "old");
    // The listing includes hidden entries, so the temporaries are counted whether or not their
    // names begin with a dot: 2 + 2 = 4.
    EXPECT_EQ(Entries(Folder.path()).size(), 4) << "two temporaries beside the two files";
    for (const PendingRename& Rename : Pending) EXPECT_EQ(QFileInfo(QString::fromStdString(Rename.Temporary)).fileName().size(), 17);

    // The last entry is the one for "b", as the loop went through "a" first. It is copied before
    // pop_back destroys it, and each rename ends up in just one list: "a" to commit, "b" to
    // abandon.
    std::vector<PendingRename> Dropped{Pending.back()};
    Pending.pop_back();
    AbandonRenames(Dropped);
    const auto Failures = CommitRenames(Pending);
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_FALSE(Failures[0].has_value());
    EXPECT_EQ(Read(Folder.filePath("a")), "new a");
    EXPECT_EQ(Read(Folder.filePath("b")), "old");
    // Both temporaries are gone, that of "a" by becoming the file and that of "b" by being
    // removed.
    EXPECT_EQ(Entries(Folder.path()), (QStringList{"a", "b"}));
}

// Many replacements renamed on several threads: each failure stays at its own place (a
// temporary removed behind the writer's back), every other file is replaced.
TEST(WholeFileRenames, RenamedOnThreadsReportEachAtItsPlace) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    constexpr int Count = 300, Lost = 217;
    std::vector<PendingRename> Pending;
    for (int K = 0; K < Count; ++K) {
        const QString Name = Folder.filePath(QString::number(K));
        QFile File(Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("old");
        // Flushes "old" to the disk before the replacement is prepared; otherwise it could wait in
        // QFile's buffer until the end of the iteration.
        File.close();
        EXPECT_FALSE(WriteWholeFile(Local(Name), "new " + std::to_string(K), Careful, &Pending).has_value());
    }
    // Each name existed already, so each write waits, and entry K belongs to file K. The checks
    // below rely on that order.
    ASSERT_EQ(Pending.size(), std::size_t{Count});
    // Takes away the source of rename 217, which then fails with ENOENT and leaves its old file as
    // it was.
    ASSERT_EQ(::unlink(Pending[Lost].Temporary.c_str()), 0);
    const auto Failures = CommitRenames(Pending, 4);
    ASSERT_EQ(Failures.size(), std::size_t{Count});
    for (int K = 0; K < Count; ++K) {
        const QString Name = Folder.filePath(QString::number(K));
        if (K == Lost) {
            ASSERT_TRUE(Failures[K].has_value());
            EXPECT_EQ(Failures[K]->Error, ENOENT);
            EXPECT_EQ(Read(Name), "old");
        } else {
            EXPECT_FALSE(Failures[K].has_value()) << K;
            EXPECT_EQ(Read(Name), "new " + std::to_string(K)) << K;
        }
    }
    // 299 temporaries became files and the test itself removed the other, which leaves the 300
    // names.
    EXPECT_EQ(Entries(Folder.path()).size(), Count) << "no temporary left";
}

// Whole bytes as a batch writes them: a new name is linked in at once, a file that is
// there already gets a replacement that waits like the writer's, and a missing folder is
// the system's error.
TEST(WholeFileRenames, WholeBytesWaitOnlyWhereTheyReplace) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    {
        // The inner block destroys the QFile, and so closes and flushes it, before anything is
        // written to the folder.
        QFile File(Folder.filePath("old"));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("old");
    }
    std::vector<PendingRename> Pending;
    EXPECT_FALSE(WriteWholeFile(Local(Folder.filePath("new")), "new", Careful, &Pending).has_value());
    EXPECT_TRUE(Pending.empty());
    EXPECT_EQ(Read(Folder.filePath("new")), "new");
    EXPECT_FALSE(WriteWholeFile(Local(Folder.filePath("old")), "replaced", Careful, &Pending).has_value());
    ASSERT_EQ(Pending.size(), 1u);
    EXPECT_EQ(Read(Folder.filePath("old")), "old");
    const auto Failures = CommitRenames(Pending);
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_FALSE(Failures[0].has_value());
    EXPECT_EQ(Read(Folder.filePath("old")), "replaced");
    EXPECT_EQ(Entries(Folder.path()), (QStringList{"new", "old"}));

    // Nothing creates "no folder", so the failure carries the system's errno value.
    const auto Missing = WriteWholeFile(Local(Folder.filePath("no folder/x")), "x", Careful, &Pending);
    ASSERT_TRUE(Missing.has_value());
    EXPECT_EQ(Missing->Error, ENOENT);
}

}  // namespace
}  // namespace quorvel
