// The engine's printer over a QPrinter: its resolution per axis and a canvas on its page.
#pragma once

#include <QPainter>

#include <optional>

#include "Canvas.h"
#include "QtCanvas.h"

class QPrinter;

namespace quorvel {

/// A Printer over a QPrinter that the caller has set up (printer name, page, resolution).
/// The print job starts with Begin() or with the first PageCanvas() and ends with End(),
/// Abort() or the destructor.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(QPrinter& Device);
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    int PixelsPerInchX() override;
    int PixelsPerInchY() override;
    /// The page's canvas; starts the print job when it is not running yet, and throws
    /// std::runtime_error when the printer refuses to start.
    Canvas& PageCanvas() override;

    /// Starts the print job; false when the printer refuses.
    bool Begin();
    /// Ends the print job, sending what was drawn to the printer.
    void End();
    /// Throws away the print job.
    void Abort();

private:
    QPrinter& Device_;
    QPainter Painter_;
    std::optional<QtCanvas> Canvas_;
};

}  // namespace quorvel
