#include "Names.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quorvel::label {

std::string NormalName(std::string_view Name) {
    std::string Out;
    for (const char C : Name)
        if (C != '-' && C != '_' && C != ' ') Out += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return Out;
}

std::size_t NameDistance(const std::string& A, const std::string& B) {
    std::vector<std::vector<std::size_t>> D(A.size() + 1, std::vector<std::size_t>(B.size() + 1));
    for (std::size_t I = 0; I <= A.size(); ++I) D[I][0] = I;
    for (std::size_t J = 0; J <= B.size(); ++J) D[0][J] = J;
    for (std::size_t I = 1; I <= A.size(); ++I)
        for (std::size_t J = 1; J <= B.size(); ++J) {
            D[I][J] = std::min({D[I - 1][J] + 1, D[I][J - 1] + 1, D[I - 1][J - 1] + (A[I - 1] != B[J - 1])});
            if (I > 1 && J > 1 && A[I - 1] == B[J - 2] && A[I - 2] == B[J - 1])
                D[I][J] = std::min(D[I][J], D[I - 2][J - 2] + 1);
        }
    std::size_t Distance = D[A.size()][B.size()];
    // A name that starts the same way ("ean" for "ean13") is as near as a slip.
    if (A.size() >= 3 && B.starts_with(A)) Distance = std::min<std::size_t>(Distance, 1);
    return Distance;
}

}  // namespace quorvel::label
