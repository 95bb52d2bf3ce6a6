// The redraw image: one bitmap, shown unscaled from the top-left corner and clipped to
// the widget; saving and copying use the whole bitmap.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QWidget>

namespace quorvel {

class TPictureBox : public QWidget {
public:
    explicit TPictureBox(QWidget* Parent);

    /// The bitmap, at the screen's resolution; a white one of the widget's size is made
    /// when there is none yet.
    QImage& Picture();
    bool HasPicture() const { return !Picture_.isNull(); }

    /// Replaces the bitmap by the picture file Path, in its own size. A file that is
    /// missing or cannot be read, claims more pixels than a background may have, or whose
    /// pixel data stops short is an error naming Path and why; the bitmap then stays.
    void LoadFromFile(const QString& Path);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void TakeScreenResolution(QImage& Image) const;

    struct FileStamp {
        QString Path;
        qint64 Size = -1;
        QDateTime Modified;
        bool operator==(const FileStamp&) const = default;
    };
    QImage Picture_;
    QImage Loaded_;  // the last file read, as read
    FileStamp LoadedStamp_;
};

}  // namespace quorvel
