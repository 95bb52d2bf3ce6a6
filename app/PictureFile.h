// Saving the redraw picture as a BMP file without ever damaging an existing file.
#pragma once

#include <QImage>
#include <QString>

namespace quorvel {

/// Chosen with ".bmp" appended, unless it already ends in ".bmp" in any letter case.
QString PictureFileName(const QString& Chosen);

/// Writes Picture as a BMP file at Path: into a temporary file in the same folder, then
/// renamed over Path, so that a failure leaves an existing file as it was. A failure is
/// an error naming Path.
void SavePictureFile(const QImage& Picture, const QString& Path);

}  // namespace quorvel
