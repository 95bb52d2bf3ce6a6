// quorvel-cli --batch: one symbol per line of a file, on several threads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Options.h"

namespace quorvel::cli {

/// The most bytes of data one symbol is made of: a QR Code of version 40 at level L holds
/// 7,089 digits, more than the largest symbol of any other type holds, and a linear
/// symbol of that length is far beyond what a scanner reads. Longer data is refused
/// before it is held or drawn.
inline constexpr std::size_t MaxSymbolData = 7089;

/// Makes the symbols of every line of Options.Batch with the other settings of Options:
/// the pictures of -o and the JSON lines of --dump (on standard output, in input order),
/// each failed line reported on standard error as FILE:LINE: message, then a summary
/// unless Options.Quiet. The input is read and written a window of lines at a time, so
/// that an input of any length takes the same memory. The exit status: 0 when every
/// line made its symbol, else 1. Interrupted (see Interrupt.h), it stops after the lines
/// it is making, and says so in the summary.
int RunBatch(const CliOptions& Options);

/// The bytes of the file Path, or of standard input for "-"; empty with errno set when
/// it cannot be read.
std::optional<std::string> ReadInput(const std::string& Path);

/// The processors this program may run on (at least 1).
int ProcessorCount();

}  // namespace quorvel::cli
