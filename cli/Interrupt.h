// Ending a run when the user interrupts it (Ctrl-C, or SIGTERM), with nothing left half
// written: the run looks at Interrupted() between pictures, finishes or drops what it
// holds, says what it did, and ends as the signal would have ended it.
#pragma once

namespace quorvel::cli {

/// Catches SIGINT and SIGTERM from now on: the first of them is noted, a second one ends
/// the program at once. Also lets a write beyond the file size limit fail with EFBIG
/// instead of killing the program (SIGXFSZ).
void CatchInterrupts();

/// True once SIGINT or SIGTERM arrived.
bool Interrupted();

/// Ends the program as the noted signal ends it, so that a shell or script sees the
/// interruption; returns only when no signal was noted.
void EndAsInterrupted();

}  // namespace quorvel::cli
