/*
 * Encodes a picture as BMP, writes it to disk and keeps the last used folder in the user's
 * settings. SavePictureFile has the complete bytes in memory before WriteWholeFile is called, and
 * turns a refusal or system error into a std::runtime_error naming the path.
 */
#include "PictureFile.h"

#include <cstring>
#include <stdexcept>
#include <string_view>

#include <QByteArray>
#include <QFile>
#include <QSettings>

#include "BmpFile.h"
#include "WholeFile.h"

namespace quorvel {

namespace {

const QString PictureFolderKey = QStringLiteral("SavePicture/Folder");

// The user's settings of the program (~/.config/quorvel/quorvel.conf), whatever names the
// running program was given.
class TUserSettings : public QSettings {
public:
    TUserSettings() : QSettings(QSettings::UserScope, QStringLiteral("quorvel"), QStringLiteral("quorvel")) {}
};

[[noreturn]] void SaveFailed(const QString& Path, const QString& Reason) {
    throw std::runtime_error(QStringLiteral("无法保存图片文件 \"%1\"：%2").arg(Path, Reason).toStdString());
}

[[noreturn]] void SaveFailed(const QString& Path, int Error) {
    SaveFailed(Path, QString::fromLocal8Bit(std::strerror(Error)));
}

}  // namespace

QString PictureFileName(const QString& Chosen) {
    // "a.BMP" stays as it is, while "a.png" becomes "a.png.bmp".
    if (Chosen.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) return Chosen;
    return Chosen + QStringLiteral(".bmp");
}

QByteArray PictureFileBytes(const QImage& Picture) {
    // The cast below relies on this format's 32 bits per pixel. Pixels is built from a pointer
    // into Rgb's buffer, so Rgb has to live until EncodeBmp returns.
    const QImage Rgb = Picture.convertToFormat(QImage::Format_RGB32);
    const RgbPixels Pixels{reinterpret_cast<const std::uint32_t*>(Rgb.constBits()), Rgb.width(), Rgb.height(),
                           Rgb.bytesPerLine()};
    const std::string Bmp = EncodeBmp(Pixels, {Rgb.dotsPerMeterX(), Rgb.dotsPerMeterY()});
    return QByteArray(Bmp.data(), static_cast<qsizetype>(Bmp.size()));
}

void SavePictureFile(const QImage& Picture, const QString& Path) {
    if (Picture.isNull()) SaveFailed(Path, QStringLiteral("图片无法编码为 BMP"));
    const QByteArray Bytes = PictureFileBytes(Picture);
    const auto Failure = WriteWholeFile(QFile::encodeName(Path).toStdString(),
                                        std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
    // Refusals are sorted out before the last case, which alone reads Error as a system error
    // number for strerror. An empty Failure means the file was written.
    if (Failure && Failure->Refused == FileRefusal::ReadOnly) SaveFailed(Path, QStringLiteral("文件是只读的"));
    if (Failure && Failure->Refused != FileRefusal::None) SaveFailed(Path, QStringLiteral("不是可以替换的普通文件"));
    if (Failure) SaveFailed(Path, Failure->Error);
}

QString LastPictureFolder() {
    TUserSettings Settings;
    // A key not yet stored gives an invalid QVariant, whose string is empty.
    return Settings.value(PictureFolderKey).toString();
}

void RememberPictureFolder(const QString& Folder) {
    TUserSettings Settings;
    Settings.setValue(PictureFolderKey, Folder);
}

}  // namespace quorvel
