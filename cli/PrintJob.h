// Handing a finished PDF to CUPS and following the job until the scheduler says what
// became of it.
#pragma once

#include <string>

#include "Options.h"

namespace quorvel::cli {

/// A file in the temporary folder, removed when this goes.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& Stem);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return Path_; }

private:
    std::string Path_;
};

/// What became of a print job, in both languages.
struct PrintReport {
    bool Printed = false;  // printed, or taken by the queue and still pending after the wait
    Words Text;            // "job 12 on office: printed", or the scheduler's reason for refusing it
};

/// Prints the PDF at Path on Queue ("" for the default printer) as a job named Title,
/// then waits up to QUORVEL_PRINT_WAIT seconds (default 30) for it to end.
PrintReport PrintFile(const std::string& Path, const std::string& Queue, const std::string& Title);

}  // namespace quorvel::cli
