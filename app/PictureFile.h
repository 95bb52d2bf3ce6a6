// Saving the redraw picture as a BMP file without ever damaging an existing file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quorvel {

/// Picture as the bytes of a BMP file, written by the output library that also writes
/// quorvel-cli's files: a palette at the fewest bits per pixel when the picture has at
/// most 256 colours, and the picture's own resolution in its header.
QByteArray PictureFileBytes(const QImage& Picture);

/// Chosen with ".bmp" appended, unless it already ends in ".bmp" in any letter case.
QString PictureFileName(const QString& Chosen);

/// Writes Picture as a BMP file at Path: into a temporary file in the same folder, then
/// renamed over Path, so that a failure (no room, a size limit, no permission) leaves an
/// existing file as it was and no partial file behind. A read-only file is not replaced,
/// also not by a user whom the system lets write anything. A failure is an error naming
/// Path and the reason.
void SavePictureFile(const QImage& Picture, const QString& Path);

/// The folder the user last saved a picture in, kept in the user's settings between runs;
/// empty before the first save.
QString LastPictureFolder();
void RememberPictureFolder(const QString& Folder);

}  // namespace quorvel
