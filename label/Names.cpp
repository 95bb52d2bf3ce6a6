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

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The runs of digits and of other characters of a name: "code128a" is code, 128, a.
std::vector<std::string_view> Tokens(std::string_view Name) {
    std::vector<std::string_view> Runs;
    for (std::size_t I = 0; I < Name.size();) {
        std::size_t End = I + 1;
        while (End < Name.size() && IsDigit(Name[End]) == IsDigit(Name[I])) ++End;
        Runs.push_back(Name.substr(I, End - I));
        I = End;
    }
    return Runs;
}

// Names of barcodes are words and numbers: a typed name whose numbers are the known name's
// and whose words begin its words ("c128" for code128, "ean13" for ean-13) is the known
// name shortened. Numbers never stand for other numbers: code 93 is no short code 39.
bool IsShortened(std::string_view Typed, std::string_view Known) {
    const auto A = Tokens(Typed), B = Tokens(Known);
    if (A.size() != B.size() || A.empty()) return false;
    bool HasNumber = false;
    for (std::size_t I = 0; I < A.size(); ++I) {
        if (IsDigit(A[I][0]) != IsDigit(B[I][0])) return false;
        if (IsDigit(A[I][0]) ? A[I] != B[I] : !B[I].starts_with(A[I])) return false;
        HasNumber = HasNumber || IsDigit(A[I][0]);
    }
    return HasNumber;
}

}  // namespace

std::size_t EditDistance(const std::string& A, const std::string& B) {
    std::vector<std::vector<std::size_t>> D(A.size() + 1, std::vector<std::size_t>(B.size() + 1));
    for (std::size_t I = 0; I <= A.size(); ++I) D[I][0] = I;
    for (std::size_t J = 0; J <= B.size(); ++J) D[0][J] = J;
    for (std::size_t I = 1; I <= A.size(); ++I)
        for (std::size_t J = 1; J <= B.size(); ++J) {
            D[I][J] = std::min({D[I - 1][J] + 1, D[I][J - 1] + 1, D[I - 1][J - 1] + (A[I - 1] != B[J - 1])});
            if (I > 1 && J > 1 && A[I - 1] == B[J - 2] && A[I - 2] == B[J - 1])
                D[I][J] = std::min(D[I][J], D[I - 2][J - 2] + 1);
        }
    return D[A.size()][B.size()];
}

std::size_t NameDistance(const std::string& A, const std::string& B) {
    std::size_t Distance = EditDistance(A, B);
    // A name that starts the same way ("ean" for "ean13") or is the known one shortened
    // ("c128" for "code128") is as near as a slip.
    if ((A.size() >= 3 && B.starts_with(A)) || IsShortened(A, B)) Distance = std::min<std::size_t>(Distance, 1);
    return Distance;
}

}  // namespace quorvel::label
