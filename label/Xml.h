// The little XML that label template files are written in: elements with attributes,
// comments, the declaration and the five predefined entities (and character references).
// Written by hand: the label library links the engine alone, and every fault must name
// its line, which this reader counts as it goes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Label.h"

namespace quorvel::label {

/// An element's start: its name, its attributes in file order, the line it starts on.
struct XmlElement {
    std::string_view Name;
    std::vector<std::pair<std::string_view, std::string>> Attributes;
    std::size_t Line = 0;
    /// The attribute's value, or empty when the element has none of that name.
    const std::string* Attribute(std::string_view Key) const;
};

/// XML that does not parse: the line (from 1) and what is wrong.
struct XmlFault {
    std::size_t Line = 0;
    Words Reason;
};

/// Reads Text, calling Start for every element as it opens (Depth 0 for the root) and
/// End as it closes. Text between elements is ignored. Empty on success, else the first
/// fault; a callback may stop the reading by returning a fault of its own.
using XmlStart = std::function<std::optional<XmlFault>(const XmlElement& Element, std::size_t Depth)>;
using XmlEnd = std::function<void(std::string_view Name, std::size_t Depth)>;
std::optional<XmlFault> ReadXml(std::string_view Text, const XmlStart& Start, const XmlEnd& End);

}  // namespace quorvel::label
