// The strings of a constant table kept in one character array, the rows naming them by
// place and size.
//
// A table of std::string_view holds a pointer per string. The program is loaded at a new
// address every run, so the loader writes every such pointer at start-up, and each page of
// them it writes is a page copied for the process (a page fault): the GS1 tables held
// 3,400 pointers on 20 pages, written at every quorvel-cli start, GS1 data or not. A row
// that names its strings by place holds no pointer; its readers add the array's address,
// which the code finds relative to itself.
//
// A table is written as before, with string literals, in a function called only while
// compiling (its source rows exist only then) and packed by a constexpr function into a
// TextPool and rows of TextPlace; a message table into PackedWordings (PackedTable). The
// message tables' functions are constexpr, not consteval: clang takes no consteval
// function as a template argument.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace quorvel {

/// A string of a packed table: where it starts in the table's TextPool and its size.
struct TextPlace {
    std::uint16_t At = 0;
    std::uint16_t Size = 0;
};

/// The characters of a packed table's strings, one after the other.
template <std::size_t Capacity>
struct TextPool {
    static_assert(Capacity <= std::numeric_limits<std::uint16_t>::max(), "a TextPlace reaches 64 KiB");

    std::array<char, Capacity> Chars{};
    std::size_t Used = 0;

    /// Appends Text, or gives the place of an equal string among the last few added: the
    /// rows of a range ("3100-3105") repeat theirs.
    constexpr TextPlace Add(std::string_view Text) {
        for (TextPlace Place : Recent)
            if ((*this)[Place] == Text) return Place;
        if (Text.size() > Capacity - Used) throw "TextPool: capacity too small";  // stops the compilation
        const TextPlace Place{static_cast<std::uint16_t>(Used), static_cast<std::uint16_t>(Text.size())};
        for (char C : Text) Chars[Used++] = C;
        Recent[NextRecent++ % Recent.size()] = Place;
        return Place;
    }

    constexpr std::string_view operator[](TextPlace Place) const { return {Chars.data() + Place.At, Place.Size}; }

private:
    std::array<TextPlace, 8> Recent{};  // the empty string among them from the start
    std::size_t NextRecent = 0;
};

/// A message table packed: its rows' identifiers, and their English and Chinese wordings
/// in one TextPool. Row is the table's row type (MessageWording): Id, English, Chinese.
template <class Row, std::size_t Count, std::size_t TextSize>
class PackedWordings {
public:
    constexpr explicit PackedWordings(const std::array<Row, Count>& Rows) {
        for (std::size_t I = 0; I < Count; ++I)
            Rows_[I] = {Rows[I].Id, Texts_.Add(Rows[I].English), Texts_.Add(Rows[I].Chinese)};
    }

    static constexpr std::size_t size() { return Count; }

    /// The row at Index as the table writes it; std::out_of_range beyond the last.
    constexpr Row At(std::size_t Index) const {
        const Packed& P = Rows_.at(Index);
        Row Out{};
        Out.Id = P.Id;
        Out.English = Texts_[P.English];
        Out.Chinese = Texts_[P.Chinese];
        return Out;
    }

private:
    struct Packed {
        decltype(Row::Id) Id{};
        TextPlace English, Chinese;
    };
    TextPool<TextSize> Texts_;
    std::array<Packed, Count> Rows_{};
};

/// Whether Packed gives back every row of Rows as written, proven where a table is packed.
template <class Row, std::size_t Count, std::size_t TextSize>
constexpr bool KeepsEveryRow(const PackedWordings<Row, Count, TextSize>& Packed, const std::array<Row, Count>& Rows) {
    for (std::size_t I = 0; I < Count; ++I) {
        const Row Back = Packed.At(I);
        if (Back.Id != Rows[I].Id || Back.English != Rows[I].English || Back.Chinese != Rows[I].Chinese) return false;
    }
    return true;
}

/// The characters of a message table's wordings: the room its PackedWordings needs.
template <class Row, std::size_t Count>
constexpr std::size_t WordingsSize(const std::array<Row, Count>& Rows) {
    std::size_t Size = 0;
    for (const Row& Each : Rows) Size += Each.English.size() + Each.Chinese.size();
    return Size;
}

/// The message table that the constexpr function Rows gives, packed, sized to its wordings and
/// proven when compiling to give back every row as written.
template <auto Rows>
inline constexpr auto PackedTable = [] {
    constexpr auto Source = Rows();
    using Row = typename decltype(Source)::value_type;
    const PackedWordings<Row, Source.size(), WordingsSize(Source)> Table(Source);
    if (!KeepsEveryRow(Table, Source)) throw "a packed table lost a row";  // no constant: a compile error
    return Table;
}();

}  // namespace quorvel
