// Engine errors about data whose reason carries figures taken from the data: "check digit
// is 4, expected 3", "too long, at most 20 characters". The message table holds each
// identifier's reason without figures; this error keeps the figures beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "EngineError.h"

namespace quorvel {

/// An EngineError about Subject (the data or the GS1 element at fault) whose reason names
/// Figures. what() is the window's text: "Subject : reason：figures in Chinese".
class DataError : public EngineError {
public:
    DataError(MessageId Id, std::string_view Subject, std::vector<std::string> Figures = {});
    /// Figures that are words as well as numbers, in each language: the Chinese reason
    /// takes ChineseFigures.
    DataError(MessageId Id, std::string_view Subject, std::vector<std::string> Figures,
              std::vector<std::string> ChineseFigures);

    const std::vector<std::string>& Figures() const noexcept { return Figures_; }

    /// The reason with its figures: "check digit is 4, expected 3"; the message table's
    /// reason when the identifier has no figures.
    std::string Reason(Language In) const;

private:
    std::vector<std::string> Figures_;
    std::vector<std::string> ChineseFigures_;
};

/// The reason of any engine error in a language: a DataError's with its figures, else the
/// message table's reason of its identifier.
std::string ReasonOf(const EngineError& Error, Language In);

/// A byte as a figure that a terminal shows safely: printable ASCII as itself, anything
/// else as \xNN.
std::string ByteFigure(char Byte);

}  // namespace quorvel
