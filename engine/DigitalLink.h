// GS1 Digital Link URIs (GS1 Digital Link standard, URI syntax): a primary key and its
// qualifiers in the path, further AIs in the query, each checked as an element string is;
// and the GS1 data of a 2-D symbol, which is either.
#pragma once

#include <string>
#include <string_view>

#include "Gs1.h"
#include "MatrixOptions.h"

namespace quorvel {

/// Whether Data is meant as a URI: it starts with http:// or https:// (any letter case).
bool IsDigitalLinkUri(std::string_view Data);

/// The AIs of a GS1 Digital Link URI: "https://id.gs1.org/01/09521234543213/10/ABC?17=251231".
/// The path may start with segments of its own; its primary key is the first segment that
/// is a key AI, followed by its value and by qualifiers in the order the dictionary gives
/// for that key; query parameters named by digits are AIs, the others are left to the
/// resolver. Every value is percent-decoded and checked as ParseGs1 checks it. A URI that
/// breaks a rule is a DataError/EngineError with the part at fault as its subject.
Gs1Message ParseDigitalLink(std::string_view Uri, const Gs1Options& Options = {});

/// GS1 data as a 2-D symbol stores it: an element string (FNC1 first) from the bracketed
/// form, or a Digital Link URI as plain text; Text is the bracketed element strings.
struct Gs1MatrixData {
    std::string Bytes;
    MatrixInput Input = MatrixInput::Gs1;
    std::string Text;
};

/// Data of a GS1 2-D symbol, checked: a URI (see IsDigitalLinkUri) or element strings.
Gs1MatrixData Gs1MatrixDataOf(std::string_view Data, const Gs1Options& Options);

}  // namespace quorvel
