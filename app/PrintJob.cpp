#include "PrintJob.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

#include "QtPrinter.h"

namespace quorvel {

namespace {

std::runtime_error PrinterError(const QString& Message) { return std::runtime_error(Message.toStdString()); }

class TQtPrintJob final : public TPrintJob {
public:
    explicit TQtPrintJob(const QPrinterInfo& Target) : Device_(Target, QPrinter::HighResolution), Adapter_(Device_) {
        // Margins are places on the paper: measured from its corner, not from the
        // printable area that the printer's own margins leave.
        Device_.setFullPage(true);
    }
    // A job left neither ended nor aborted (an error on the way) prints nothing.
    ~TQtPrintJob() override {
        if (!Closed_) Adapter_.Abort();
    }

    int PixelsPerInchX() override { return Adapter_.PixelsPerInchX(); }
    int PixelsPerInchY() override { return Adapter_.PixelsPerInchY(); }
    Canvas& PageCanvas() override { return Adapter_.PageCanvas(); }

    void Begin() override {
        if (!Adapter_.Begin())
            throw PrinterError(QStringLiteral("打印机“%1”拒绝了打印作业").arg(Device_.printerName()));
    }
    void End() override {
        Closed_ = true;
        Adapter_.End();
    }
    void Abort() override {
        Closed_ = true;
        Adapter_.Abort();
    }

private:
    QPrinter Device_;
    QtPrinter Adapter_;
    bool Closed_ = false;
};

}  // namespace

std::unique_ptr<TPrintJob> PrintJobOn(const QPrinterInfo& Target) {
    // A QPrinter without a printer would quietly write a PDF file instead.
    if (Target.isNull()) throw PrinterError(QStringLiteral("没有默认打印机，无法打印"));
    return std::make_unique<TQtPrintJob>(Target);
}

std::unique_ptr<TPrintJob> DefaultPrintJob() { return PrintJobOn(QPrinterInfo::defaultPrinter()); }

TPrintJobOpener& PrintJobOpener() {
    static TPrintJobOpener Opener = DefaultPrintJob;
    return Opener;
}

}  // namespace quorvel
