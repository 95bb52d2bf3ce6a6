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
    Asked,                   // a size the user gave
    Nominal,                 // a size the symbology's standard gives
};

/// A message in both languages with its figures put in.
Words Say(LabelMessage Id, std::initializer_list<Words> Figures = {});

}  // namespace quorvel::label
