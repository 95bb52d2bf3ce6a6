// One print job of the print button: the engine's printer with a begin, an end and an
// abort. The button reaches the printer through one replaceable opener, so that tests
// can print on a recording printer and the program prints on the system's default one.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Canvas.h"
#include "PrintWatch.h"

class QPrinterInfo;

namespace quorvel {

class TPrintJob : public Printer {
public:
    /// Starts the job with its first page open; throws, naming the cause, when the
    /// printer refuses it.
    virtual void Begin() = 0;
    /// Finishes the page and hands the job to the print system.
    virtual void End() = 0;
    /// Throws the job away: nothing of it is printed.
    virtual void Abort() = 0;
    /// After End: the job as the print system got it, to follow there; nothing for a
    /// printer that cannot be followed.
    virtual std::optional<TSubmission> Submission() const { return std::nullopt; }
};

/// A job on Target, laid out from the paper's corner; throws when Target is no printer.
std::unique_ptr<TPrintJob> PrintJobOn(const QPrinterInfo& Target);

/// A job on the system's default printer; throws when there is none.
std::unique_ptr<TPrintJob> DefaultPrintJob();

using TPrintJobOpener = std::function<std::unique_ptr<TPrintJob>()>;

/// The opener the print button uses; DefaultPrintJob unless a test replaces it.
TPrintJobOpener& PrintJobOpener();

}  // namespace quorvel
