#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace quorvel {

int WriteAll(int File, std::string_view Bytes) {
    std::size_t Written = 0;
    while (Written < Bytes.size()) {
        const ssize_t Count = ::write(File, Bytes.data() + Written, Bytes.size() - Written);
        if (Count < 0 && errno == EINTR) continue;
        if (Count <= 0) return Count < 0 ? errno : ENOSPC;
        Written += static_cast<std::size_t>(Count);
    }
    return 0;
}

WholeFileWriter::WholeFileWriter(std::string Path) : Path_(std::move(Path)), Target_(Path_) {
    // Written by hand: Qt's save file commits a file whose last buffered write failed
    // (disk full, a size limit) as if it were whole.
    struct stat Existing {};
    const bool Replaces = ::stat(Path_.c_str(), &Existing) == 0;
    if (Replaces) {
        if ((Existing.st_mode & S_IWUSR) == 0 || ::access(Path_.c_str(), W_OK) != 0) {
            Failure_ = FileWriteFailure{0, true};
            return;
        }
        if (char* Real = ::realpath(Path_.c_str(), nullptr)) {
            Target_ = Real;
            std::free(Real);
        }
    }
    Temporary_ = Target_ + ".XXXXXX";
    File_ = ::mkostemp(Temporary_.data(), O_CLOEXEC);
    if (File_ < 0) {
        Failure_ = FileWriteFailure{errno};
        return;
    }
    mode_t Mode = Existing.st_mode & 07777;
    if (!Replaces) {
        Mode = ::umask(0);
        ::umask(Mode);
        Mode = 0666 & ~Mode;
    }
    if (::fchmod(File_, Mode) != 0) Abandon(errno);
}

WholeFileWriter::~WholeFileWriter() {
    if (File_ >= 0) Abandon(0);
}

void WholeFileWriter::Abandon(int Error) {
    if (File_ >= 0) ::close(File_);
    File_ = -1;
    ::unlink(Temporary_.c_str());
    if (!Failure_) Failure_ = FileWriteFailure{Error};
}

void WholeFileWriter::Append(std::string_view Bytes) {
    if (File_ < 0) return;
    if (const int Error = WriteAll(File_, Bytes)) Abandon(Error);
}

std::optional<FileWriteFailure> WholeFileWriter::Commit() {
    if (File_ < 0) return Failure_;
    if (::fsync(File_) != 0) {
        Abandon(errno);
        return Failure_;
    }
    const int File = File_;
    File_ = -1;
    if (::close(File) != 0 || ::rename(Temporary_.c_str(), Target_.c_str()) != 0) {
        const int Error = errno;
        ::unlink(Temporary_.c_str());
        Failure_ = FileWriteFailure{Error};
        return Failure_;
    }
    return std::nullopt;
}

std::optional<FileWriteFailure> WriteWholeFile(const std::string& Path, std::string_view Bytes) {
    WholeFileWriter Writer(Path);
    Writer.Append(Bytes);
    return Writer.Commit();
}

}  // namespace quorvel
