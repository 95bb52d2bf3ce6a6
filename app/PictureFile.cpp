#include "PictureFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <QBuffer>
#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

[[noreturn]] void SaveFailed(const QString& Path, const QString& Reason) {
    throw std::runtime_error(QStringLiteral("无法保存图片文件 \"%1\"：%2").arg(Path, Reason).toStdString());
}

[[noreturn]] void SaveFailed(const QString& Path, int Error) {
    SaveFailed(Path, QString::fromLocal8Bit(std::strerror(Error)));
}

// The file that is there stays untouched until the new one is whole. Written by hand:
// Qt's save file commits a file whose last buffered write failed (disk full, a size
// limit) as if it were whole, and reports other write failures without their reason.
void WriteWhole(const QString& Path, const QByteArray& Bytes) {
    const QByteArray Name = QFile::encodeName(Path);
    QByteArray Target = Name;
    struct stat Existing {};
    const bool Replaces = ::stat(Name.constData(), &Existing) == 0;
    if (Replaces) {
        // Made read-only by its owner: kept, also for root, whom the system lets write it.
        if ((Existing.st_mode & S_IWUSR) == 0 || ::access(Name.constData(), W_OK) != 0)
            SaveFailed(Path, QStringLiteral("文件是只读的"));
        // A symbolic link keeps pointing at the file, which is replaced.
        if (char* Real = ::realpath(Name.constData(), nullptr)) {
            Target = Real;
            std::free(Real);
        }
    }
    QByteArray Temporary = Target + ".XXXXXX";
    const int File = ::mkostemp(Temporary.data(), O_CLOEXEC);
    if (File < 0) SaveFailed(Path, errno);
    const auto Abandon = [&](int Error) {
        ::close(File);
        ::unlink(Temporary.constData());
        SaveFailed(Path, Error);
    };
    // A new file gets the mode the user's umask gives; a replaced one keeps its own.
    mode_t Mode = Existing.st_mode & 07777;
    if (!Replaces) {
        Mode = ::umask(0);
        ::umask(Mode);
        Mode = 0666 & ~Mode;
    }
    if (::fchmod(File, Mode) != 0) Abandon(errno);
    qsizetype Written = 0;
    while (Written < Bytes.size()) {
        const ssize_t Count = ::write(File, Bytes.constData() + Written, static_cast<size_t>(Bytes.size() - Written));
        if (Count < 0 && errno == EINTR) continue;
        if (Count <= 0) Abandon(Count < 0 ? errno : ENOSPC);
        Written += Count;
    }
    if (::fsync(File) != 0) Abandon(errno);
    if (::close(File) != 0) {
        const int Error = errno;
        ::unlink(Temporary.constData());
        SaveFailed(Path, Error);
    }
    if (::rename(Temporary.constData(), Target.constData()) != 0) {
        const int Error = errno;
        ::unlink(Temporary.constData());
        SaveFailed(Path, Error);
    }
}

}  // namespace

QString PictureFileName(const QString& Chosen) {
    if (Chosen.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) return Chosen;
    return Chosen + QStringLiteral(".bmp");
}

void SavePictureFile(const QImage& Picture, const QString& Path) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    if (!Picture.save(&Buffer, "BMP")) SaveFailed(Path, QStringLiteral("图片无法编码为 BMP"));
    WriteWhole(Path, Bytes);
}

}  // namespace quorvel
