// The redraw image: one bitmap, shown unscaled from the top-left corner and clipped to
// the widget; saving and copying use the whole bitmap. On a screen of more than one
// device pixel per pixel the drawing is shown as drawn at that ratio, not as the bitmap
// enlarged.
#pragma once

#include <functional>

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

    /// Draws on the bitmap with Draw, and once more for the screen at its device pixel
    /// ratio where that is not 1, over the bitmap as it was before (a background has no
    /// finer pixels than its own).
    void DrawOver(const std::function<void(QPainter&)>& Draw);
    /// What the screen shows: the bitmap, or the drawing at the device pixel ratio while
    /// the bitmap is the one drawn on last.
    const QImage& Shown() const;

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
    QImage Sharp_;           // the last drawing at the screen's device pixel ratio
    qint64 SharpOf_ = 0;     // the bitmap's cache key once that drawing was made on it too
    QImage Loaded_;  // the last file read, as read
    FileStamp LoadedStamp_;
};

}  // namespace quorvel
