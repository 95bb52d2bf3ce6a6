// GS1 data for the GS1 symbologies: element strings typed with their Application
// Identifiers in brackets, checked against the GS1 Barcode Syntax Dictionary, and the
// GS1-128 and ITF-14 encoders.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Symbol.h"

namespace quorvel {

/// One element string: an Application Identifier and its data.
struct Gs1Element {
    std::string Ai;
    std::string Value;
    bool PredefinedLength = false;  // no FNC1 follows it (the dictionary's "*" flag)
    friend bool operator==(const Gs1Element&, const Gs1Element&) = default;
};

/// Parsed GS1 data.
struct Gs1Message {
    std::vector<Gs1Element> Elements;
    std::string Text;           // the human-readable form: "(01)09501101530003(10)AB-12"
    std::string ElementString;  // the AIs and data run together, GS (0x1D) where FNC1 separates
                                // two elements: what a decoder reports after "]C1"
};

/// Reads "(AI)data(AI)data..." or "[AI]data[AI]data..." (one bracket style throughout; with
/// round brackets the data cannot hold them) and checks every element; how much one symbol
/// carries is its encoder's business. Errors are
/// DataError/EngineError with a Gs1... identifier and the element as subject, "(17)250231".
Gs1Message ParseGs1(std::string_view Input, const Gs1Options& Options = {});

/// One element as messages and the human-readable text show it: Open, the AI, Close, the
/// value ("(17)250231"; "[01]..." with square brackets).
std::string BracketedElement(std::string_view Ai, std::string_view Value = {}, char Open = '(', char Close = ')');

/// The qualifier sequences of a GS1 Digital Link primary key as the dictionary gives them
/// ("22,10,21|235": either sequence, each qualifier optional, in that order; "" for a key
/// without qualifiers); nullopt when Ai is no primary key.
std::optional<std::string_view> DigitalLinkQualifiers(std::string_view Ai);

/// The GS1-128 pattern of Input: FNC1 first, an FNC1 after every element without a
/// predefined length unless it is the last, all in the shortest Code 128. Text becomes the
/// bracketed form.
std::string EncodeGs1_128(std::string_view Input, const Gs1Options& Options, std::string& Text);

/// The ITF-14 pattern of 13 digits (the check digit added) or 14 (the check digit
/// verified); Text becomes the 14 digits.
std::string EncodeItf14(const std::string& Data, std::string& Text);

}  // namespace quorvel
