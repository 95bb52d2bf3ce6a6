#include "PictureFile.h"

#include <stdexcept>

#include <QSaveFile>

namespace quorvel {

namespace {

[[noreturn]] void SaveFailed(const QString& Path, const QString& Reason) {
    throw std::runtime_error(QStringLiteral("无法保存图片文件 \"%1\"：%2").arg(Path, Reason).toStdString());
}

}  // namespace

QString PictureFileName(const QString& Chosen) {
    if (Chosen.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) return Chosen;
    return Chosen + QStringLiteral(".bmp");
}

void SavePictureFile(const QImage& Picture, const QString& Path) {
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly)) SaveFailed(Path, File.errorString());
    if (!Picture.save(&File, "BMP")) {
        const QString Reason = File.error() != QFileDevice::NoError ? File.errorString()
                                                                    : QStringLiteral("图片无法编码为 BMP");
        File.cancelWriting();
        SaveFailed(Path, Reason);
    }
    if (!File.commit()) SaveFailed(Path, File.errorString());
}

}  // namespace quorvel
