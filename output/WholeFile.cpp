#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

std::optional<FileWriteFailure> WriteWholeFile(const std::string& Path, std::string_view Bytes) {
    // Written by hand: Qt's save file commits a file whose last buffered write failed
    // (disk full, a size limit) as if it were whole.
    std::string Target = Path;
    struct stat Existing {};
    const bool Replaces = ::stat(Path.c_str(), &Existing) == 0;
    if (Replaces) {
        if ((Existing.st_mode & S_IWUSR) == 0 || ::access(Path.c_str(), W_OK) != 0)
            return FileWriteFailure{0, true};
        if (char* Real = ::realpath(Path.c_str(), nullptr)) {
            Target = Real;
            std::free(Real);
        }
    }
    std::string Temporary = Target + ".XXXXXX";
    const int File = ::mkostemp(Temporary.data(), O_CLOEXEC);
    if (File < 0) return FileWriteFailure{errno};
    const auto Abandon = [&](int Error, bool Open) {
        if (Open) ::close(File);
        ::unlink(Temporary.c_str());
        return FileWriteFailure{Error};
    };
    mode_t Mode = Existing.st_mode & 07777;
    if (!Replaces) {
        Mode = ::umask(0);
        ::umask(Mode);
        Mode = 0666 & ~Mode;
    }
    if (::fchmod(File, Mode) != 0) return Abandon(errno, true);
    if (const int Error = WriteAll(File, Bytes)) return Abandon(Error, true);
    if (::fsync(File) != 0) return Abandon(errno, true);
    if (::close(File) != 0) return Abandon(errno, false);
    if (::rename(Temporary.c_str(), Target.c_str()) != 0) return Abandon(errno, false);
    return std::nullopt;
}

}  // namespace quorvel
