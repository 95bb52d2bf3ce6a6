// How near a typed name is to a known one, for the "did you mean" of every list of names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::label {

/// A name as names are compared: lower case, without '-', '_' and blanks.
std::string NormalName(std::string_view Name);

/// The edit distance of two normal names: a letter left out, added, changed or two
/// swapped count one each; a Known name that starts with Typed (3 letters or more) counts
/// as one slip at most.
std::size_t NameDistance(const std::string& Typed, const std::string& Known);

}  // namespace quorvel::label
