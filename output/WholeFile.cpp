#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

namespace quorvel {

namespace {

// Renames a thread of CommitRenames takes at least: starting one costs as much as a few.
constexpr std::size_t RenamesPerThread = 64;

std::string FolderOf(const std::string& Path) {
    const std::size_t Slash = Path.find_last_of('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

// A temporary file beside Target: short enough for any name beside it to fit NAME_MAX,
// and recognisable when a killed program leaves it behind. Created with Mode (the umask
// applies), never through a link.
int CreateTemporary(const std::string& Target, mode_t Mode, std::string& Temporary) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 Random{std::random_device{}()};
    const std::string Folder = FolderOf(Target);
    for (int Try = 0; Try < 100; ++Try) {
        Temporary = (Folder == "/" ? "" : Folder) + "/.quorvel-";
        for (int I = 0; I < 8; ++I) Temporary += Letters[Random() % (sizeof Letters - 1)];
        const int File = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
        if (File >= 0 || errno != EEXIST) return File;
    }
    return -1;
}

// Gives the unnamed file its name: by its descriptor where the kernel allows that (its
// opener since Linux 6.10, else the privilege to read any folder), else through /proc.
// The descriptor saves the walk through /proc, a tenth of a batch's processor time; a
// kernel that refuses it once refuses it for the whole run.
int LinkUnnamed(int File, const std::string& Path) {
    static std::atomic<bool> ThroughProc{false};
    int Refused = 0;
    if (!ThroughProc.load(std::memory_order_relaxed)) {
        if (::linkat(File, "", AT_FDCWD, Path.c_str(), AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM) return errno;
        Refused = errno;
    }
    const std::string Self = "/proc/self/fd/" + std::to_string(File);
    if (::linkat(AT_FDCWD, Self.c_str(), AT_FDCWD, Path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        ThroughProc.store(true, std::memory_order_relaxed);
        return 0;
    }
    // Without /proc the descriptor's own answer stands.
    if (errno == ENOENT && Refused != 0 && ::access("/proc/self/fd", F_OK) != 0) return Refused;
    return errno;
}

// Nothing at Path, the usual case in a batch: an unnamed file written and linked in
// without looking at the path first (a look costs a twelfth of a batch's processor
// time). Whatever lies there makes the link fail and leaves it as it was; so does any
// other trouble, and the caller then writes by what it finds. -1: not written; 0:
// written; else the error of closing the file, which is then removed again.
int WriteIfNothingThere(const std::string& Path, std::string_view Bytes) {
    const int File = ::open(FolderOf(Path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (File < 0) return -1;
    const bool Linked = WriteAll(File, Bytes) == 0 && LinkUnnamed(File, Path) == 0;
    if (::close(File) != 0 && Linked) {
        const int Error = errno;
        ::unlink(Path.c_str());
        return Error;
    }
    return Linked ? 0 : -1;
}

}  // namespace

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

WholeFileWriter::WholeFileWriter(std::string Path, WriteRules Rules) : Path_(std::move(Path)) { Open(Rules); }

void WholeFileWriter::Open(WriteRules Rules) {
    // Written by hand: Qt's save file commits a file whose last buffered write failed
    // (disk full, a size limit) as if it were whole, and replaces pipes and devices.
    const auto Fail = [this](int Error, FileRefusal Refused = FileRefusal::None) { Failure_ = FileWriteFailure{Error, Refused}; };
    struct stat Found {};
    if (::lstat(Path_.c_str(), &Found) != 0) {
        if (errno != ENOENT) return Fail(errno);
        Kind_ = Kind::Unnamed;
        File_ = ::open(FolderOf(Path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (File_ >= 0) return;
        // File systems without unnamed files get a named temporary.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Fail(errno);
        Kind_ = Kind::New;
        File_ = CreateTemporary(Path_, 0666, Temporary_);
        if (File_ < 0) Fail(errno);
        return;
    }
    if (S_ISLNK(Found.st_mode)) {
        if (!Rules.FollowLinks) return Fail(0, FileRefusal::Link);
        if (::stat(Path_.c_str(), &Found) != 0) {
            if (errno != ENOENT) return Fail(errno);
            // A link to nothing is replaced by the new file.
            Kind_ = Kind::New;
            File_ = CreateTemporary(Path_, 0666, Temporary_);
            if (File_ < 0) Fail(errno);
            return;
        }
        // The file the link names is written; the link keeps pointing at it.
        char* Real = ::realpath(Path_.c_str(), nullptr);
        if (!Real) return Fail(errno);
        Path_ = Real;
        std::free(Real);
    }
    if (S_ISDIR(Found.st_mode)) return Fail(EISDIR);
    if (S_ISFIFO(Found.st_mode) || S_ISCHR(Found.st_mode)) {
        if (!Rules.IntoStreams) return Fail(0, FileRefusal::NotAFile);
        Kind_ = Kind::Stream;
        File_ = ::open(Path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (File_ < 0) Fail(errno);
        return;
    }
    if (!S_ISREG(Found.st_mode)) return Fail(0, FileRefusal::NotAFile);
    if ((Found.st_mode & S_IWUSR) == 0 || ::access(Path_.c_str(), W_OK) != 0) return Fail(0, FileRefusal::ReadOnly);
    Kind_ = Kind::Replacing;
    Device_ = Found.st_dev;
    File_ = CreateTemporary(Path_, 0600, Temporary_);
    if (File_ < 0) return Fail(errno);
    // The replaced file's owner (root may give it; others keep theirs), then its mode,
    // which a change of owner could clear.
    if (::fchown(File_, Found.st_uid, Found.st_gid) != 0 && errno != EPERM) return Abandon(errno);
    if (::fchmod(File_, Found.st_mode & 07777) != 0) Abandon(errno);
}

WholeFileWriter::~WholeFileWriter() {
    if (File_ >= 0) Abandon(0);
}

void WholeFileWriter::Abandon(int Error) {
    if (File_ >= 0) ::close(File_);
    File_ = -1;
    if (!Temporary_.empty()) ::unlink(Temporary_.c_str());
    if (!Failure_) Failure_ = FileWriteFailure{Error};
}

void WholeFileWriter::Append(std::string_view Bytes) {
    if (File_ < 0) return;
    if (const int Error = WriteAll(File_, Bytes)) Abandon(Error);
}

std::optional<FileWriteFailure> WholeFileWriter::Commit(std::vector<PendingRename>* Deferred) {
    if (File_ < 0) return Failure_;
    if (Kind_ == Kind::Unnamed) {
        const int Error = LinkUnnamed(File_, Path_);
        if (Error != 0) {
            Abandon(Error);
            return Failure_;
        }
    }
    if (Kind_ == Kind::Replacing && !Deferred && ::fsync(File_) != 0) {
        Abandon(errno);
        return Failure_;
    }
    const int File = File_;
    File_ = -1;
    if (::close(File) != 0) {
        const int Error = errno;
        // A file already named is whole as far as the system told; a stream is written.
        if (Kind_ == Kind::Unnamed) ::unlink(Path_.c_str());
        if (!Temporary_.empty()) ::unlink(Temporary_.c_str());
        Failure_ = FileWriteFailure{Error};
        return Failure_;
    }
    if (Kind_ == Kind::Unnamed || Kind_ == Kind::Stream) return std::nullopt;
    if (Kind_ == Kind::Replacing && Deferred) {
        Deferred->push_back({std::move(Temporary_), Path_, Device_});
        Temporary_.clear();
        return std::nullopt;
    }
    if (::rename(Temporary_.c_str(), Path_.c_str()) != 0) {
        const int Error = errno;
        ::unlink(Temporary_.c_str());
        Failure_ = FileWriteFailure{Error};
        return Failure_;
    }
    Temporary_.clear();
    return std::nullopt;
}

std::vector<std::optional<FileWriteFailure>> CommitRenames(const std::vector<PendingRename>& Pending, int Threads) {
    // One sync for each file system: a flush of each file costs a flush of the disk's
    // cache each (4-7 ms here, 52 s for 10,000 pictures), also when all are written first.
    std::map<std::uint64_t, int> Synced;  // device: 0, or the error of its sync
    for (const PendingRename& Rename : Pending) {
        if (Synced.contains(Rename.Device)) continue;
        const int File = ::open(Rename.Temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        int Error = File < 0 ? errno : 0;
        if (File >= 0 && ::syncfs(File) != 0) Error = errno;
        if (File >= 0) ::close(File);
        Synced[Rename.Device] = Error;
    }
    const auto& SyncOf = Synced;  // read from several threads
    std::vector<std::optional<FileWriteFailure>> Failures(Pending.size());
    const auto RenameFrom = [&](std::size_t First, std::size_t Step) {
        for (std::size_t K = First; K < Pending.size(); K += Step) {
            const PendingRename& Rename = Pending[K];
            int Error = SyncOf.at(Rename.Device);
            if (Error == 0 && ::rename(Rename.Temporary.c_str(), Rename.Target.c_str()) != 0) Error = errno;
            if (Error != 0) {
                ::unlink(Rename.Temporary.c_str());
                Failures[K] = FileWriteFailure{Error};
            }
        }
    };
    // A rename over a file frees the file it replaces, most of its cost, outside the
    // folder's lock: threads side by side take a third of one's time for 10,000 (ext4).
    const std::size_t Step = std::clamp<std::size_t>(Pending.size() / RenamesPerThread, 1, std::max(Threads, 1));
    std::vector<std::thread> Helpers;
    for (std::size_t First = 1; First < Step; ++First) {
        try {
            Helpers.emplace_back(RenameFrom, First, Step);
        } catch (const std::system_error&) {
            break;  // no more threads: this one renames what the missing ones would have
        }
    }
    RenameFrom(0, Step);
    for (std::thread& Helper : Helpers) Helper.join();
    for (std::size_t First = Helpers.size() + 1; First < Step; ++First) RenameFrom(First, Step);
    return Failures;
}

void AbandonRenames(const std::vector<PendingRename>& Pending) {
    for (const PendingRename& Rename : Pending) ::unlink(Rename.Temporary.c_str());
}

std::optional<FileWriteFailure> WriteWholeFile(const std::string& Path, std::string_view Bytes, WriteRules Rules,
                                               std::vector<PendingRename>* Deferred) {
    if (const int Outcome = WriteIfNothingThere(Path, Bytes); Outcome >= 0)
        return Outcome == 0 ? std::nullopt : std::optional<FileWriteFailure>(FileWriteFailure{Outcome});
    WholeFileWriter Writer(Path, Rules);
    Writer.Append(Bytes);
    return Writer.Commit(Deferred);
}

}  // namespace quorvel
