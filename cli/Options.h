// The command line of quorvel-cli, parsed into plain settings.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HBarCode.h"

namespace quorvel::cli {

/// A command line that cannot be understood (exit status 2).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CliOptions {
    bool Help = false;
    bool ListTypes = false;
    bool Dump = false;
    TBarType BarType = bcCode39;
    TCheckSum CheckSum = csNone;
    int Modul = 1;
    double Ratio = 2.0;
    std::optional<std::string> Data;  // the bytes to encode
};

CliOptions ParseArguments(const std::vector<std::string>& Arguments);

/// TBarType by its identifier ("bcCode39"); also accepted without "bc" and in any case.
std::optional<TBarType> BarTypeFromName(const std::string& Name);

/// The identifier of a TBarType ("bcCode39").
std::string BarTypeIdentifier(TBarType BarType);

std::string HelpText();

}  // namespace quorvel::cli
