// Writing a file whole or not at all, for every program that saves pictures.
//
// What is at the path decides what happens to it:
// - nothing: the file is written unnamed in the folder and given its name once whole, so
//   that no one, not even after the program is killed, sees a part of it;
// - a regular file: the new one is written into a temporary file beside it (".quorvel-"
//   and eight letters, so that one left by a killed program is recognisable) with the old
//   one's owner and mode where the system allows, then renamed over it;
// - a pipe or character device (a reader, /dev/null, a terminal): written into as it is,
//   never removed or replaced, where the rules allow it, else refused;
// - any other kind of file (block device, socket): refused, left as it is;
// - a symbolic link: followed to what it names where the rules allow it, else refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// Why a file was not written, besides an error of the system.
enum class FileRefusal : std::uint8_t {
    None,
    ReadOnly,  // an existing file that its owner made read-only (kept also for root)
    Link,      // a symbolic link where the rules follow none
    NotAFile,  // a kind of file that is neither replaced nor written into
};

/// Why a file was not written: the system's error number, or a refusal.
struct FileWriteFailure {
    int Error = 0;
    FileRefusal Refused = FileRefusal::None;
};

/// What a write may do with what it finds at the path.
struct WriteRules {
    bool FollowLinks = true;  // a symbolic link: write what it names; else refuse it
    bool IntoStreams = true;  // a pipe or character device: write into it; else refuse it
};

/// A replacement written and closed, waiting to be renamed over its target once the
/// data of many has reached the disk with one sync (see CommitRenames).
struct PendingRename {
    std::string Temporary, Target;
    std::uint64_t Device = 0;  // the file system both lie on
};

/// Writes Bytes to Path as the rules at the head of this file say. An existing file is
/// flushed to the disk before it is replaced, or with Deferred closed unflushed and its
/// rename added there, as WholeFileWriter::Commit does. Empty on success.
std::optional<FileWriteFailure> WriteWholeFile(const std::string& Path, std::string_view Bytes,
                                               WriteRules Rules = {},
                                               std::vector<PendingRename>* Deferred = nullptr);

/// A file written a piece at a time and made whole or not at all. Dropped without
/// Commit, or after a failed write, it leaves nothing behind and an existing file as it
/// was. For files too large to be held in memory first, and for batches that replace
/// many files with one sync.
class WholeFileWriter {
public:
    explicit WholeFileWriter(std::string Path, WriteRules Rules = {});
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    /// Empty when the file was opened.
    std::optional<FileWriteFailure> Opened() const { return Failure_; }
    /// Appends Bytes; after a failure it writes nothing more, and Commit reports it.
    void Append(std::string_view Bytes);
    /// Makes the file whole at Path. Empty on success. With Deferred, a file that
    /// replaces another is closed unflushed and its rename added there instead, for
    /// CommitRenames.
    std::optional<FileWriteFailure> Commit(std::vector<PendingRename>* Deferred = nullptr);

private:
    enum class Kind : std::uint8_t { Unnamed, New, Replacing, Stream };
    void Open(WriteRules Rules);
    void Abandon(int Error);

    std::string Path_, Temporary_;
    Kind Kind_ = Kind::New;
    std::uint64_t Device_ = 0;
    int File_ = -1;
    std::optional<FileWriteFailure> Failure_;
};

/// Brings the data of every pending replacement to the disk (one sync per file system)
/// and renames each over its target, on up to Threads threads: the failure of each, in
/// order (empty for success). A temporary that cannot be renamed is removed.
std::vector<std::optional<FileWriteFailure>> CommitRenames(const std::vector<PendingRename>& Pending, int Threads = 1);

/// Removes the temporaries of pending replacements, leaving their targets as they were.
void AbandonRenames(const std::vector<PendingRename>& Pending);

/// Writes all of Bytes to the open file, going on after interruptions: 0, or the error
/// number (ENOSPC when the system takes nothing and says no more).
int WriteAll(int File, std::string_view Bytes);

}  // namespace quorvel
