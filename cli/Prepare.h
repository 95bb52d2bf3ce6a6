// From the command line's data to the engine's symbol: validation, retail check digits,
// and the messages that say why data is refused, in the user's language.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Options.h"

namespace quorvel::cli {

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

/// Whether a symbology takes an add-on: EAN-13, UPC-A and UPC-E, their data written
/// MAIN+ADDON.
bool TakesAddOn(TBarType Type);

/// A symbol as the command line makes it.
struct PreparedSymbol {
    Symbol Encoded;
    std::optional<Symbol> AddOn;         // the 2- or 5-digit add-on written after a plus
    std::optional<RetailNumber> Retail;  // the retail check digit computed or verified
    std::vector<Finding> Findings;       // what --literal let through
};

/// Data's symbol with the settings of Options: validated and completed unless
/// Options.Literal, which gives the engine's own behaviour (and takes no add-on). Refused data is a RefusedData,
/// the engine's refusal an EngineError.
PreparedSymbol PrepareSymbol(const CliOptions& Options, const std::string& Data);

/// The language of the user's locale: Chinese when LC_ALL, else LC_MESSAGES, else LANG
/// names zh_*, English otherwise.
Language MessageLanguage();

/// The message of an error for standard error, without the program's name: the data
/// escaped and quoted, the problem and, for refused data, the way out. Engine errors say
/// their reason in In; other errors give their what().
std::string ErrorMessage(const std::exception& Error, Language In);

}  // namespace quorvel::cli
