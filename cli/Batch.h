// quorvel-cli --batch: one symbol per line of a file, on several threads.
#pragma once

#include <optional>
#include <string>

#include "Options.h"

namespace quorvel::cli {

/// Makes the symbols of every line of Options.Batch with the other settings of Options:
/// the pictures of -o and the JSON lines of --dump (on standard output, in input order),
/// each failed line reported on standard error as FILE:LINE: message, then a summary
/// unless Options.Quiet. The exit status: 0 when every line made its symbol, else 1.
/// Needs a QGuiApplication when NeedsGuiApplication(Options).
int RunBatch(const CliOptions& Options);

/// The bytes of the file Path, or of standard input for "-"; empty with errno set when
/// it cannot be read.
std::optional<std::string> ReadInput(const std::string& Path);

/// The processors this program may run on (at least 1).
int ProcessorCount();

}  // namespace quorvel::cli
