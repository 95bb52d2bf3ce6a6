// quorvel-cli's own messages: one row per identifier with its English and Chinese wording,
// "{0}" to "{9}" standing for the figures a message names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "Label.h"

namespace quorvel::cli {

enum class CliMessage : std::uint8_t {
    NeedsWholeNumber,  // {0} the option, {1} the value
    NeedsNumber,       // {0} the option, {1} the value
    AtLeast,           // {0} the option, {1} the least
    AtMost,            // {0} the option, {1} the most
    NeedsSize,         // {0} the option, {1} the forms, {2} the value
    NeedsColour,       // {0} the option, {1} the value
    NeedsHex,          // {0} the value
    OneOf,             // {0} the option, {1} the values, {2} the value
    DidYouMean,        // {0} the nearest name
    UnknownType,       // {0} the name
    SeeListTypes,
    OutputName,        // {0} the path
    QuietZoneValue,    // {0} the option, {1} the value
    LayoutValue,       // {0} the option, {1} the value
    BearerValue,       // {0} the option, {1} the value
    UnknownOption,     // {0} the argument
    DataOnce,
    GivenTwice,        // {0} the option
    NeedsValue,        // {0} the option
    TakesNoValue,      // {0} the option
    DataOrBatch,
    NoData,
    NothingToDo,
    DumpAndStandardOutput,
    BatchNotToStandardOutput,
    BatchNeedsLineInName,
    TryHelp,
    PictureTooLarge,   // {0} width x height
    CannotWrite,       // {0} the path, {1} the reason
    UnknownPictureFormat,
    ReadOnlyFile,
    CannotWriteStandardOutput,  // {0} the reason
    CannotRead,        // {0} the path, {1} the reason
    OutputOfLineAlready,  // {0} the name, {1} the line
    OneSymbol,
    Symbols,           // {0} the count
    OneLine,
    Lines,             // {0} the count
    OneEmptyLine,
    EmptyLines,        // {0} the count
    SummaryWritten,    // {0} the symbols, {1} the failed lines
    SummaryDumped,     // {0} the symbols, {1} the failed lines
    SummarySkipped,    // {0} the empty lines
    AlignValue,        // {0} the option, {1} the value
    OneDataSource,
    GoesWith,          // {0} the option, {1} the option it needs
    DumpAndSheet,
    SheetNeedsOutput,
    SheetWritesPdf,
    MatrixSizeValue,   // {0} the option, {1} the value
    LinkNotFollowed,
    NotAFile,
    DataTooLong,       // {0} the bytes, {1} the most
    StoppedAtLine,     // {0} the line
    InterruptedAtLine, // {0} the line
    FewerThreads,      // {0} the threads asked, {1} those started, {2} the reason
    // Sheets of labels.
    NoHeaderRow,       // {0} the list
    CopiesValue,       // {0} the field
    StartAtValue,      // {0} the last ROW,COLUMN, {1} the labels on a sheet, {2} the value
    NoLabelsToMake,    // {0} the list, {1} ListEmpty or EveryLineFailed
    ListEmpty,
    EveryLineFailed,
    OneLabel,
    Labels,            // {0} the count
    OnePage,
    Pages,             // {0} the count
    SheetSummary,      // {0} the list, {1} the labels, {2} the pages, {3} the sheet, {4} WrittenIn or nothing, {5} the failed lines
    WrittenIn,         // {0} the path
    CannotMakeTemporary,  // {0} the path
    // Printing through CUPS.
    NoCupsLibrary,
    NoDefaultPrinter,
    PrintRefused,      // {0} the queue, {1} the scheduler's reason
    PrintRefusedBecause,  // {0} the queue, {1} the scheduler's reason, {2} the queue's state message
    JobPrinted,        // {0} the job, {1} the queue
    JobRefused,        // {0} the job, {1} the queue, {2} the reason
    JobCancelled,      // {0} the job, {1} the queue, {2} the reason
    JobPending,        // {0} the job, {1} the queue, {2} JobPendingWhy or nothing
    JobPendingWhy,     // {0} the scheduler's reason
    InList,            // {0} the list, {1} what is wrong in it
    FontNotInstalled,  // {0} the family
    JobStopped,        // {0} the job, {1} the queue, {2} the scheduler's reason
};

/// A message in both languages with its figures (each in both languages, or one text for
/// both) put in.
label::Words Say(CliMessage Id, std::initializer_list<label::Words> Figures = {});

/// A count of things: the message of one, or of Count.
label::Words Counted(std::size_t Count, CliMessage One, CliMessage Many);

// The program's own streams through stdio, not iostreams: a program that includes
// <iostream> builds the standard streams and the classic locale at every start, 49,000
// instructions, an eighth of a --dump run.

/// Writes Line and a newline to standard error in one write.
void WriteErrorLine(std::string_view Line);
/// Writes "quorvel-cli: ", Text and a newline to standard error in one write.
void WriteMessage(std::string_view Text);
/// Writes Text to standard output: help, version and listings (a failed write is not reported).
void WriteOutput(std::string_view Text);

}  // namespace quorvel::cli
