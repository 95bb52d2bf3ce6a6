// From a label's data to the engine's symbol: validation, retail check digits, add-ons,
// and the messages that say why data is refused, in the user's language.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Label.h"

namespace quorvel::label {

/// Data the symbology would misstate: the first finding of the validation.
class RefusedData : public std::runtime_error {
public:
    RefusedData(TBarType Type, std::string Data, Finding Found);
    TBarType Type() const { return Type_; }
    const std::string& Data() const { return Data_; }
    const Finding& Found() const { return Found_; }

private:
    TBarType Type_;
    std::string Data_;
    Finding Found_;
};

/// A symbol as a label holds it, with the dots of its modules.
struct PreparedSymbol {
    Symbol Encoded;
    Geometry Dots;
    std::optional<Symbol> AddOn;         // the 2- or 5-digit add-on written after a plus
    std::optional<RetailNumber> Retail;  // the retail check digit computed or verified
    std::vector<Finding> Findings;       // what --literal let through
};

/// Data's symbol with the settings of Spec (its sizes resolved): validated and completed
/// unless Spec.Literal, which gives the engine's own behaviour (and takes no add-on).
/// Data of a type with an add-on is written MAIN+ADDON. Refused data is a RefusedData, the
/// engine's refusal an EngineError.
PreparedSymbol PrepareSymbol(const LabelSpec& Spec, const std::string& Data);

/// The name --checksum gives Mode: "mod10", "mod43", "none", ...
std::string_view CheckName(CheckMode Mode);

/// Refuses (as a LabelError) a check that Type does not have, naming those it has.
void RefuseCheckNotOffered(TBarType Type, CheckMode Check);

/// What a user should know of Data that is drawn all the same: a POSTNET of a length no
/// reader expects.
std::vector<Words> DataNotices(const LabelSpec& Spec, std::string_view Data);

/// The notices of DataNotices for the lines of a list (a batch, a sheet's list), each said
/// once for the run with the lines it concerns, the first few by number, so that a long
/// list is not told the same thing line by line.
class ListNotices {
public:
    explicit ListNotices(LabelSpec Spec) : Spec_(std::move(Spec)) {}
    /// Line (its number in the list, in order) was drawn from Data.
    void Add(std::size_t Line, std::string_view Data);
    /// One notice for each kind that some line gave, naming those lines.
    std::vector<Words> Notices() const;

private:
    static constexpr std::size_t LinesNamed = 10;
    LabelSpec Spec_;
    std::vector<std::size_t> PostNetLines_;  // the first LinesNamed of them
    std::size_t PostNetCount_ = 0;
};

/// The message of an error of a label, without a program's name: the data escaped and
/// quoted, the problem and, for refused data, the way out. Engine and label errors say
/// their reason in In; other errors give their what().
std::string ErrorMessage(const std::exception& Error, Language In);

}  // namespace quorvel::label
