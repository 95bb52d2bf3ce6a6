#include "PictureBox.h"

#include <stdexcept>

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace quorvel {

TPictureBox::TPictureBox(QWidget* Parent) : QWidget(Parent) {}

QImage& TPictureBox::Picture() {
    if (Picture_.isNull()) {
        Picture_ = QImage(size(), QImage::Format_RGB32);
        Picture_.fill(Qt::white);
    }
    return Picture_;
}

void TPictureBox::LoadFromFile(const QString& Path) {
    // Every edit redraws over the background: decode the file again only when it changed.
    const QFileInfo Info(Path);
    const FileStamp Stamp{Info.absoluteFilePath(), Info.size(), Info.lastModified()};
    if (Info.isFile() && !Loaded_.isNull() && Stamp == LoadedStamp_) {
        Picture_ = Loaded_;
        update();
        return;
    }
    QImageReader Reader(Path);
    QImage Loaded = Reader.read();
    if (Loaded.isNull())
        throw std::runtime_error(
            QStringLiteral("无法读取图片文件 \"%1\"：%2").arg(Path, Reader.errorString()).toStdString());
    // Drawing needs a surface of the screen's kind, whatever depth the file has.
    Picture_ = Loaded.convertToFormat(QImage::Format_RGB32);
    Loaded_ = Picture_;
    LoadedStamp_ = Stamp;
    update();
}

void TPictureBox::paintEvent(QPaintEvent*) {
    if (Picture_.isNull()) return;
    QPainter Painter(this);
    Painter.drawImage(0, 0, Picture_);
}

}  // namespace quorvel
