/*
 * Reads comma-separated records in one forward pass over bytes that the reader only views, so they
 * must outlive it. A cursor and a line counter carry over between calls; each successful call
 * fills the caller's record and leaves the cursor just past it. Broken quoting is thrown as a
 * CsvError, while an overlong field is only noted in the record. Column lookup turns a heading or
 * a number into an index into the fields.
 */
#include "Csv.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "Messages.h"

namespace quorvel::label {

CsvError::CsvError(std::size_t Line, const Words& Reason)
    : LabelError(Say(LabelMessage::CsvLine, {std::to_string(Line), Reason})),
      Line_(Line) {}

CsvReader::CsvReader(std::string_view Bytes, std::size_t MaxField) : Bytes_(Bytes), MaxField_(MaxField) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would join the first field and hide an opening quote there.
    if (Bytes_.starts_with(ByteOrderMark)) At_ = ByteOrderMark.size();
}

bool CsvReader::Next(CsvRecord& Into) {
    // Empty lines between records are skipped, their numbers kept.
    while (At_ < Bytes_.size() && (Bytes_[At_] == '\n' || (Bytes_[At_] == '\r' && At_ + 1 < Bytes_.size() && Bytes_[At_ + 1] == '\n'))) {
        At_ += Bytes_[At_] == '\r' ? 2 : 1;
        ++Line_;
    }
    if (At_ >= Bytes_.size()) return false;
    std::size_t Used = 0;
    Into.Line = Line_;
    Into.LongFields.clear();
    // Strings left from the previous record are cleared and reused; the resize at the end drops
    // those beyond Used. The reference returned holds only until the next field is added.
    const auto NextField = [&]() -> std::string& {
        if (Used == Into.Fields.size()) Into.Fields.emplace_back();
        std::string& Field = Into.Fields[Used++];
        Field.clear();
        return Field;
    };
    // Past the bound a field is only counted: its bytes are dropped and its length kept.
    const auto Append = [&](std::string& Field, std::size_t& Length, std::string_view Piece) {
        // Length never shrinks, so a field once dropped stays empty: with MaxField 4, pieces of 3,
        // 1 and 1 bytes reach 5 and clear it.
        Length += Piece.size();
        if (Length <= MaxField_) Field += Piece;
        else Field.clear();
    };
    const auto Finish = [&](std::string& Field, std::size_t Length) {
        if (Length <= MaxField_) return;
        Field.clear();
        Into.LongFields.push_back({Used - 1, Length});
    };
    for (;;) {
        std::string& Field = NextField();
        std::size_t Length = 0;
        if (At_ < Bytes_.size() && Bytes_[At_] == '"') {
            // Line_ moves on inside a quoted field, so an unclosed quote is reported where it
            // opened.
            const std::size_t Opened = Line_;
            ++At_;
            for (;;) {
                const std::size_t Quote = Bytes_.find('"', At_);
                if (Quote == std::string_view::npos)
                    throw CsvError(Opened, Say(LabelMessage::CsvQuoteNotClosed));
                const std::string_view Piece = Bytes_.substr(At_, Quote - At_);
                Line_ += static_cast<std::size_t>(std::ranges::count(Piece, '\n'));
                Append(Field, Length, Piece);
                At_ = Quote + 1;
                // A quote straight after a quote is data: "a""b" is gathered as a, " and b.
                if (At_ < Bytes_.size() && Bytes_[At_] == '"') {
                    Append(Field, Length, "\"");
                    ++At_;
                } else {
                    break;
                }
            }
            const bool Ends = At_ == Bytes_.size() || Bytes_[At_] == ',' || Bytes_[At_] == '\n' ||
                              (Bytes_[At_] == '\r' && At_ + 1 < Bytes_.size() && Bytes_[At_ + 1] == '\n') ||
                              (Bytes_[At_] == '\r' && At_ + 1 == Bytes_.size());
            if (!Ends) throw CsvError(Line_, Say(LabelMessage::CsvTextAfterQuote));
        } else {
            const std::size_t End = Bytes_.find_first_of(",\n", At_);
            std::string_view Piece = Bytes_.substr(At_, End == std::string_view::npos ? std::string_view::npos : End - At_);
            At_ += Piece.size();
            if (Piece.ends_with('\r') && (At_ == Bytes_.size() || Bytes_[At_] == '\n')) Piece.remove_suffix(1);
            Append(Field, Length, Piece);
        }
        Finish(Field, Length);
        // Only a quoted field can leave a CR here; the unquoted branch has already passed it.
        if (At_ < Bytes_.size() && Bytes_[At_] == '\r') ++At_;
        if (At_ >= Bytes_.size()) break;
        // A comma always leads to another field, so "a," at the end of the input gives two, the
        // second empty.
        const char Separator = Bytes_[At_++];
        if (Separator == '\n') {
            ++Line_;
            break;
        }
    }
    Into.Fields.resize(Used);
    return true;
}

Words FieldTooLong(const CsvLongField& Long, std::size_t MaxField) {
    return Say(LabelMessage::CsvFieldTooLong, {std::to_string(Long.Column + 1), std::to_string(Long.Length), std::to_string(MaxField)});
}

// Names go before numbers: with the headings 2 and 1, asking for "1" gives index 1, not 0. Among
// equal headings the leftmost wins.
std::size_t CsvColumn(const std::vector<std::string>& Header, std::string_view Name) {
    for (std::size_t I = 0; I < Header.size(); ++I)
        if (Header[I] == Name) return I;
    const auto Lower = [](std::string_view Text) {
        std::string Out(Text);
        std::ranges::transform(Out, Out.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
        return Out;
    };
    for (std::size_t I = 0; I < Header.size(); ++I)
        if (Lower(Header[I]) == Lower(Name)) return I;
    std::size_t Number = 0;
    const auto [End, Error] = std::from_chars(Name.data(), Name.data() + Name.size(), Number);
    // The whole name must be a number in range; "2x", "0" or an overflowing one falls through to
    // the error.
    if (!Name.empty() && Error == std::errc() && End == Name.data() + Name.size() && Number >= 1 && Number <= Header.size())
        return Number - 1;
    std::string Columns;
    for (std::size_t I = 0; I < Header.size(); ++I) Columns += (I ? ", " : "") + Header[I];
    const std::string Typed(Name);
    throw CsvError(1, Say(LabelMessage::CsvNoColumn, {Typed, Columns}));
}

}  // namespace quorvel::label
