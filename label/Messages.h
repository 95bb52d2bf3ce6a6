// The label library's messages: one row per identifier with its English and Chinese
// wording, "{0}" to "{9}" standing for the figures a message names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace quorvel::label {

struct Words;

enum class LabelMessage : std::uint8_t {
    SizeNeedsDpi,            // {0} the option, {1} its unit
    SizeTooLarge,            // {0} the option
    ModulOrXDim,
    DrawnAsOneDot,           // {0} what, {1} dpi, {2} the size drawn, {3} the size meant, {4} Asked or Nominal
    DrawnAsDots,             // {0} what, {1} dots, {2} dpi, {3} the size drawn, {4} the size meant, {5} Asked or Nominal
    TheModule,
    TheBarReduction,
    ReductionUnderHalfDot,   // {0} dpi
    ReductionLeavesNothing,  // {0} the reduction in dots, {1} the module in dots
    RetailLayoutTypes,
    MarksNeedRetail,
    BearerNeedsPlain,
    // The ways out of refused data, as the command line's options.
    OnlyLatin1,
    NoByteAbove127,
    CodabarCharacters,
    UpperCaseOr,             // {0} the other type's option
    AddOnTypes,
    PutZeroInFront,
    RetailDigits,
    LeaveCheckDigitOut,
    // Options that shape one kind of symbol, given for another.
    DoesNotApply,            // {0} the option, {1} the type
    NoBarHeight,             // {0} the type
    // Check characters and the data's finer points.
    CheckNotOffered,         // {0} the type, {1} the check asked, {2} the checks it takes
    WholeNumberWithNone,
    OtherNumberSystems,
    NumberSystemZero,
    ChecksumOnDigits,
    StartStopAtEnds,
    PostNetLength,           // {0} the digits given
    // Sheets: the template files' XML.
    XmlCommentOpen,
    XmlDeclarationOpen,
    XmlDoctypeOpen,
    XmlClosingTagMalformed,
    XmlClosesOther,          // {0} the closing tag's name, {1} what is open
    XmlNothingOpen,
    XmlSecondRoot,
    XmlNoElementAfterLt,
    XmlAttributeMalformed,   // {0} the element
    XmlAttributeNoValue,     // {0} the element
    XmlValueNotQuoted,       // {0} the attribute
    XmlValueNotClosed,       // {0} the attribute
    XmlUnknownEntity,        // {0} the attribute
    XmlGivenTwice,           // {0} the attribute
    XmlNotClosed,            // {0} the element
    XmlNoElement,
    // Sheets: the templates.
    TemplateFault,           // {0} the file, {1} the line, {2} the reason
    AttributeMissing,        // {0} the element, {1} the attribute
    NotALength,              // {0} the attribute, {1} its value
    NotALabelCount,          // {0} the attribute, {1} its value
    UnknownPaperSize,        // {0} the name
    UnknownLabelShape,       // {0} the element
    LabelOfNoSize,
    NoLabelShape,            // {0} the sheet
    NoLabelLayout,           // {0} the sheet
    EquivalentMissing,       // {0} the sheet, {1} the sheet it is made like
    CannotReadFile,          // {0} the path
    NoTemplates,             // {0} the folder
    UnknownSheet,            // {0} the name, {1} NearestSheets or SeeListSheets
    NearestSheets,           // {0} the names
    SeeListSheets,
    // Sheets: inline sheets.
    InlineSheetFault,        // {0} the sheet as typed, {1} the reason
    InlineNeedsParts,
    InlineNotALength,        // {0} what, {1} the text
    InlineNeedsTwoValues,    // {0} what, {1} the text
    InlineNotACount,         // {0} the text
    InlineUnknownPart,       // {0} the text
    InlineSizeZero,
    InlineBeyondPage,        // {0} x {1} reached, {2} x {3} the page, in mm
    ThePage,
    ThePageWidth,
    ThePageHeight,
    TheDiameter,
    TheLabel,
    TheLabelWidth,
    TheLabelHeight,
    TheLayout,
    TheFirstPlace,
    TheSteps,
    TheStep,
    TheCornerRadius,
    TheMargin,
    // Sheets: CSV lists and runs of numbers.
    CsvLine,                 // {0} the line, {1} the reason
    CsvQuoteNotClosed,
    CsvTextAfterQuote,
    CsvNoColumn,             // {0} the column asked, {1} the columns there are
    CsvFieldTooLong,         // {0} the field's number, {1} its bytes, {2} the most
    SeqFault,                // {0} the run as typed, {1} the reason
    SeqNoDots,
    SeqNotWhole,
    SeqStepNotWhole,
    SeqStepWrongWay,
    SeqTooLong,
    SeqFormatFault,          // {0} the format as typed
    // Sheets: labels fitted to their shape.
    ModuleDrawnSmaller,      // {0} the module drawn, {1} the module asked
    BarsDrawnShorter,        // {0} the bars' height drawn, {1} the nominal
    SymbolDoesNotFit,        // {0} the smallest module
    Asked,                   // a size the user gave
    Nominal,                 // a size the symbology's standard gives
    // Lists: what a user should know of some lines, said once for the run.
    PostNetLengthLine,       // {0} the line
    PostNetLengthLines,      // {0} the count of lines, {1} the first of them
};

/// A message in both languages with its figures put in.
Words Say(LabelMessage Id, std::initializer_list<Words> Figures = {});

}  // namespace quorvel::label
