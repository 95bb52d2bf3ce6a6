// Pictures drawn by quorvel-cli, read back by the independent decoder.
#pragma once

#include <QImage>
#include <QString>

#include <string>
#include <vector>

#include "Decode.h"
#include "ZbarDecode.h"

namespace quorvel::test {

/// Runs quorvel-cli with Arguments plus "-o -" and returns the PNG it writes to standard
/// output, in grey; a null image when the run fails, with the reason in Error.
QImage CliPicture(std::vector<std::string> Arguments, std::string* Error = nullptr);

/// The pixels of an SVG (one pixel a unit of its viewBox) or PDF file (its first page at
/// 200 dpi in grey, through poppler's pdftoppm, its work in Folder); a null image when it
/// cannot be read, with the reason in Error.
QImage PixelsOfVectorFile(const QString& File, const QString& Folder, std::string* Error);

/// Decodes a picture of any format.
Decoded DecodeImage(const QImage& Picture, const DecodeOptions& Options = {});

/// Decodes a picture of any format with zbar (see HaveZbar).
ZbarDecoded ZbarDecodeImage(const QImage& Picture);

/// CliPicture, then DecodeImage; a failed run comes back as not found, with the reason.
Decoded DecodeCliPicture(std::vector<std::string> Arguments, const DecodeOptions& Options = {});

}  // namespace quorvel::test
