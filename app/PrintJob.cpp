#include "PrintJob.h"

#include <cups/cups.h>

#include <QDateTime>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

#include "QtPrinter.h"

namespace quorvel {

namespace {

std::runtime_error PrinterError(const QString& Message) { return std::runtime_error(Message.toStdString()); }

// The name print queues show for the program's jobs.
const QString JobTitle = QStringLiteral("Quorvel");

class TQtPrintJob final : public TPrintJob {
public:
    explicit TQtPrintJob(const QPrinterInfo& Target) : Device_(Target, QPrinter::HighResolution), Adapter_(Device_) {
        // Margins are places on the paper: measured from its corner, not from the
        // printable area that the printer's own margins leave.
        Device_.setFullPage(true);
        Device_.setDocName(JobTitle);
    }
    // A job left neither ended nor aborted (an error on the way) prints nothing.
    ~TQtPrintJob() override {
        if (!Closed_) Adapter_.Abort();
    }

    int PixelsPerInchX() override { return Adapter_.PixelsPerInchX(); }
    int PixelsPerInchY() override { return Adapter_.PixelsPerInchY(); }
    Canvas& PageCanvas() override { return Adapter_.PageCanvas(); }

    void Begin() override {
        Submission_.Printer = Device_.printerName();
        Submission_.Title = JobTitle;
        Submission_.BeganAt = QDateTime::currentSecsSinceEpoch();
        if (!Adapter_.Begin())
            throw PrinterError(QStringLiteral("打印机“%1”拒绝了打印作业").arg(Device_.printerName()));
    }
    void End() override {
        Closed_ = true;
        Adapter_.End();
        // Qt hands the job to CUPS on this thread and drops the answer; libcups keeps the
        // last answer of each thread, so a refusal (a queue that rejects jobs) is read here.
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            Submission_.Refusal = QString::fromUtf8(cupsLastErrorString());
        Ended_ = true;
    }
    void Abort() override {
        Closed_ = true;
        Adapter_.Abort();
    }

    std::optional<TSubmission> Submission() const override {
        return Ended_ ? std::optional(Submission_) : std::nullopt;
    }

private:
    QPrinter Device_;
    QtPrinter Adapter_;
    bool Closed_ = false;
    bool Ended_ = false;
    TSubmission Submission_;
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
