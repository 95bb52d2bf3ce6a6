// Writing a file whole or not at all, for every program that saves pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

/// Why a file was not written: the system's error number, or an existing file that its
/// owner made read-only (kept also for root, whom the system lets write anything).
struct FileWriteFailure {
    int Error = 0;
    bool ReadOnly = false;
};

/// Writes Bytes to Path: into a temporary file in the same folder, flushed to the disk,
/// then renamed over Path, so that an existing file stays as it was until the new one is
/// whole, and a symbolic link keeps pointing at the file it names. A new file gets the
/// mode the umask gives, a replaced one keeps its own. Empty on success.
std::optional<FileWriteFailure> WriteWholeFile(const std::string& Path, std::string_view Bytes);

/// A file written a piece at a time and made whole or not at all: the pieces go to a
/// temporary file in Path's folder, which Commit flushes to the disk and renames over
/// Path. Dropped without Commit, or after a failed write, it leaves nothing behind and an
/// existing file as it was. For files too large to be held in memory first.
class WholeFileWriter {
public:
    explicit WholeFileWriter(std::string Path);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    /// Empty when the temporary file was made.
    std::optional<FileWriteFailure> Opened() const { return Failure_; }
    /// Appends Bytes; after a failure it writes nothing more, and Commit reports it.
    void Append(std::string_view Bytes);
    /// Makes the file whole at Path. Empty on success.
    std::optional<FileWriteFailure> Commit();

private:
    void Abandon(int Error);

    std::string Path_, Target_, Temporary_;
    int File_ = -1;
    std::optional<FileWriteFailure> Failure_;
};

/// Writes all of Bytes to the open file, going on after interruptions: 0, or the error
/// number (ENOSPC when the system takes nothing and says no more).
int WriteAll(int File, std::string_view Bytes);

}  // namespace quorvel
