// How near a typed name is to a known one, for the "did you mean" of every list of names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::label {

/// A name as names are compared: lower case, without '-', '_' and blanks.
std::string NormalName(std::string_view Name);

/// The edit distance of two normal names: a letter left out, added, changed or two
/// swapped count one each.
std::size_t EditDistance(const std::string& Typed, const std::string& Known);

/// How near Typed is to Known: their edit distance, and one slip at most for a Known name
/// that starts with Typed (3 letters or more) or that Typed shortens with the same
/// numbers ("c128" for "code128").
std::size_t NameDistance(const std::string& Typed, const std::string& Known);

}  // namespace quorvel::label
