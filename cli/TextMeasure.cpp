#include "TextMeasure.h"

#include <algorithm>
#include <string_view>

namespace quorvel::cli {

namespace {

constexpr std::string_view Alphabet = "0123456789 ";

// The alphabet's index of C, or -1.
int IndexOf(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    return C == ' ' ? 10 : -1;
}

bool IsSummable(const std::string& Text) {
    return Text.size() <= TextMeasure::LongestSummed &&
           std::ranges::all_of(Text, [](char C) { return IndexOf(C) >= 0; });
}

}  // namespace

void TextMeasure::SetFont(const TFontSpec& Font) {
    if (!(Surface_.Font() == Font)) Surface_.SetFont(Font);
}

FontMeasures& TextMeasure::MeasuresOfFont() {
    const TFontSpec Font = Surface_.Font();
    if (!Measures_ || !(Measures_->Font == Font)) {
        Measures_.emplace();
        Measures_->Font = Font;
        Measures_->Height = Surface_.TextHeight(std::string(1, Alphabet[0]));
    }
    return *Measures_;
}

// Qt adds advances in 64ths of a pixel and rounds the sum half up.
int TextMeasure::SumOf(const FontMeasures& Measures, const std::string& Text) {
    long long Sum = 0;
    for (char C : Text) Sum += Measures.Advance64[static_cast<std::size_t>(IndexOf(C))];
    return static_cast<int>((Sum + 32) >> 6);
}

void TextMeasure::TryAdvances(FontMeasures& Measures) {
    Measures.Tried = true;
    // 64 copies of a character measure its advance in 64ths exactly, when Qt adds
    // advances without kerning or shaping between them.
    for (std::size_t I = 0; I < Alphabet.size(); ++I)
        Measures.Advance64[I] = Surface_.TextWidth(std::string(64, Alphabet[I]));
    // Every pair (kerning acts between pairs), then a text of every length up to the
    // longest summed, show that this font's texts of the alphabet measure as sums.
    std::string Text(2, ' ');
    for (char A : Alphabet)
        for (char B : Alphabet) {
            Text[0] = A;
            Text[1] = B;
            if (Surface_.TextWidth(Text) != SumOf(Measures, Text)) return;
        }
    Text.clear();
    for (std::size_t Length = 1; Length <= LongestSummed; ++Length) {
        Text += Alphabet[(Length * 7) % Alphabet.size()];  // every character, in changing neighbours
        if (Surface_.TextWidth(Text) != SumOf(Measures, Text)) return;
    }
    Measures.Additive = true;
}

int TextMeasure::TextWidth(const std::string& Text) {
    if (!IsSummable(Text)) return Surface_.TextWidth(Text);
    FontMeasures& Measures = MeasuresOfFont();
    if (!Measures.Tried) TryAdvances(Measures);
    return Measures.Additive ? SumOf(Measures, Text) : Surface_.TextWidth(Text);
}

int TextMeasure::TextHeight(const std::string&) { return MeasuresOfFont().Height; }

}  // namespace quorvel::cli
