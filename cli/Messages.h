// quorvel-cli's own messages: one row per identifier with its English and Chinese wording,
// "{0}" to "{9}" standing for the figures a message names.
#pragma once

#include <cstdint>
#include <initializer_list>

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
    FontNotInstalled,  // {0} the family
};

/// A message in both languages with its figures (each in both languages, or one text for
/// both) put in.
label::Words Say(CliMessage Id, std::initializer_list<label::Words> Figures = {});

}  // namespace quorvel::cli
