/*
 * Runs one print job at a time on the caller's printer: the painter being active marks a job as
 * open, and the canvas, which draws through that painter, exists just as long.
 */
#include "QtPrinter.h"

#include <QPrinter>

#include <stdexcept>

namespace quorvel {

QtPrinter::QtPrinter(QPrinter& Device) : Device_(Device) {}

// A job still open here is sent, not dropped; call Abort first to discard it.
QtPrinter::~QtPrinter() { End(); }

// Logical pixels per inch of the page, which is the printer's resolution on each axis.
int QtPrinter::PixelsPerInchX() { return Device_.logicalDpiX(); }
int QtPrinter::PixelsPerInchY() { return Device_.logicalDpiY(); }

bool QtPrinter::Begin() {
    if (Painter_.isActive()) return true;
    if (!Painter_.begin(&Device_)) return false;
    // Built after begin, because the canvas sizes fonts by the painter's device: 10 points at 600
    // dpi become 83 pixels.
    Canvas_.emplace(Painter_);
    return true;
}

Canvas& QtPrinter::PageCanvas() {
    if (!Begin()) {
        const QString Where = Device_.outputFormat() == QPrinter::PdfFormat ? Device_.outputFileName()
                                                                      : Device_.printerName();
        throw std::runtime_error("the print job could not start" +
                                 (Where.isEmpty() ? std::string() : " on " + Where.toStdString()));
    }
    return *Canvas_;
}

void QtPrinter::End() {
    Canvas_.reset();
    if (Painter_.isActive()) Painter_.end();
}

void QtPrinter::Abort() {
    Canvas_.reset();
    if (Painter_.isActive()) {
        // Must come before the painter's end, which would otherwise finish the job and send it.
        Device_.abort();
        Painter_.end();
    }
}

}  // namespace quorvel
