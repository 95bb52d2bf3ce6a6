// quorvel-cli --sheet: labels laid out on sheets from a template, written as one PDF of as
// many pages as they need, or printed; and --list-sheets.
#pragma once

#include "Options.h"

namespace quorvel::cli {

/// Makes the sheets of Options: one label per line (--batch), record (--csv), number
/// (--seq) or the one data (-d), each --copies times, from the place --start-at on; a line
/// that cannot be encoded is reported as SOURCE:LINE: message and its place left empty
/// (or, with --skip-bad, given to the next label). The PDF is written whole or not at all.
/// Exit status 0 when every label was made, 1 when a line failed or nothing could be made.
int RunSheets(const CliOptions& Options);

/// Prints the templates whose brand, part or description holds Options.ListSheets.
int ListSheets(const CliOptions& Options);

}  // namespace quorvel::cli
