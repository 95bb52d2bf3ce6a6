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

/// Writes all of Bytes to the open file, going on after interruptions: 0, or the error
/// number (ENOSPC when the system takes nothing and says no more).
int WriteAll(int File, std::string_view Bytes);

}  // namespace quorvel
