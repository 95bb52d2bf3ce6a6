// Drawing the symbol into a picture file (BMP, PNG, SVG or PDF) through the Qt surface.
#pragma once

#include <QByteArray>

#include <stdexcept>
#include <string>

#include "Options.h"

namespace quorvel::cli {

/// A picture that cannot be made or written (exit status 1).
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The symbol of Options drawn as a file of Options.Format: the turned symbol box and
/// its text, the margin on every side, the rest filled with the background.
/// Engine errors pass through as EngineError. Needs a QGuiApplication (fonts).
QByteArray RenderPicture(const CliOptions& Options);

/// Writes Bytes to Path whole or not at all: a temporary file in the same folder is
/// renamed over Path once everything is written.
void WriteFileWhole(const std::string& Path, const QByteArray& Bytes);

}  // namespace quorvel::cli
