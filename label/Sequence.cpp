/*
 * Turns typed runs such as "1..10/3" into a NumberRun and typed formats such as "SKU-{n:05}" into
 * a list of pieces, and writes numbers through those pieces. Every fault in either text becomes a
 * LabelError that quotes the text as typed. ParseNumberRun settles the direction of the step
 * before it asks Count for the length, because Count divides by the step. The format is taken
 * apart once in the constructor, so Of only joins the pieces for each number.
 */
#include "Sequence.h"

#include <charconv>

#include "Messages.h"

namespace quorvel::label {

namespace {

LabelError BadRun(std::string_view Text, LabelMessage Reason) {
    return LabelError(Say(LabelMessage::SeqFault, {std::string(Text), Say(Reason)}));
}

// The whole text must be the number: blanks, a leading plus, trailing characters and values beyond
// 64 bits all fail. Value may already be changed when this returns false, so use it only on
// success.
bool Whole(std::string_view Text, std::int64_t& Value) {
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return !Text.empty() && Error == std::errc() && End == Text.data() + Text.size();
}

}  // namespace

// Unsigned subtraction gives the right distance even where From and To lie too far apart for a
// signed difference. 1..10/3 has span 9 and stride 3, so 4 numbers; 10..1/-4 has 9 / 4 = 2, so 3
// numbers: 10, 6, 2. Step must not be 0.
std::uint64_t NumberRun::Count() const {
    const std::uint64_t Span = Step > 0 ? static_cast<std::uint64_t>(To) - static_cast<std::uint64_t>(From)
                                        : static_cast<std::uint64_t>(From) - static_cast<std::uint64_t>(To);
    const std::uint64_t Stride = Step > 0 ? static_cast<std::uint64_t>(Step) : 0 - static_cast<std::uint64_t>(Step);
    return Span / Stride == UINT64_MAX ? UINT64_MAX : Span / Stride + 1;  // saturated: no run is that long
}

NumberRun ParseNumberRun(std::string_view Text) {
    const std::size_t Dots = Text.find("..");
    if (Dots == std::string_view::npos) throw BadRun(Text, LabelMessage::SeqNoDots);
    const std::size_t Slash = Text.find('/', Dots);
    NumberRun Run;
    const std::string_view To = Text.substr(Dots + 2, Slash == std::string_view::npos ? std::string_view::npos : Slash - Dots - 2);
    if (!Whole(Text.substr(0, Dots), Run.From) || !Whole(To, Run.To))
        throw BadRun(Text, LabelMessage::SeqNotWhole);
    if (Slash != std::string_view::npos && !Whole(Text.substr(Slash + 1), Run.Step))
        throw BadRun(Text, LabelMessage::SeqStepNotWhole);
    // Without a step the run counts towards TO, so 5..1 goes down by 1. When both ends are equal,
    // a typed step of either sign passes and the run holds one number.
    if (Slash == std::string_view::npos) Run.Step = Run.To >= Run.From ? 1 : -1;
    if (Run.Step == 0 || Run.Step == INT64_MIN || (Run.To > Run.From && Run.Step < 0) || (Run.To < Run.From && Run.Step > 0))
        throw BadRun(Text, LabelMessage::SeqStepWrongWay);
    // No stack of sheets is that tall.
    constexpr std::uint64_t MostNumbers = 100'000'000;
    if (Run.Count() > MostNumbers) throw BadRun(Text, LabelMessage::SeqTooLong);
    return Run;
}

// Pieces_ begins and ends with a text piece, with one more after each number, so back() is always
// text to append to. "SKU-{n:05}" becomes "SKU-", a number of width 5 with zeros, and an empty
// text.
NumberFormat::NumberFormat(std::string_view Format) {
    const std::string Typed(Format);
    const auto Bad = [&] {
        return LabelError(Say(LabelMessage::SeqFormatFault, {Typed}));
    };
    bool HasNumber = false;
    Pieces_.emplace_back();
    for (std::size_t I = 0; I < Format.size(); ++I) {
        const char C = Format[I];
        // Doubled braces are tested first, so "{{n}}" is the plain text {n} and doesn't count as a
        // number.
        if ((C == '{' || C == '}') && I + 1 < Format.size() && Format[I + 1] == C) {
            Pieces_.back().Text += C;
            ++I;
        } else if (C == '}') {
            throw Bad();
        } else if (C == '{') {
            const std::size_t Close = Format.find('}', I);
            if (Close == std::string_view::npos) throw Bad();
            const std::string_view Inside = Format.substr(I + 1, Close - I - 1);
            Piece Number;
            Number.Number = true;
            if (Inside != "n") {
                if (!Inside.starts_with("n:") || Inside.size() < 3) throw Bad();
                std::string_view Width = Inside.substr(2);
                Number.Zeros = Width.starts_with('0');
                std::int64_t Digits = 0;
                if (!Whole(Width, Digits) || Digits < 1 || Digits > 40 || Width.starts_with('-') || Width.starts_with('+')) throw Bad();
                Number.Width = static_cast<int>(Digits);
            }
            Pieces_.push_back(Number);
            Pieces_.emplace_back();
            HasNumber = true;
            I = Close;
        } else {
            Pieces_.back().Text += C;
        }
    }
    if (!HasNumber) throw Bad();
}

// Width counts the minus sign and is a minimum: longer numbers are written in full. For -42,
// {n:05} gives -0042, the zeros going in behind the sign, and {n:5} gives two blanks and -42.
std::string NumberFormat::Of(std::int64_t Number) const {
    std::string Out;
    for (const Piece& Each : Pieces_) {
        if (!Each.Number) {
            Out += Each.Text;
            continue;
        }
        const bool Negative = Number < 0;
        std::string Digits = std::to_string(Number);
        if (Negative) Digits.erase(0, 1);
        const std::size_t Width = static_cast<std::size_t>(Each.Width);
        const std::size_t Have = Digits.size() + (Negative ? 1 : 0);
        if (Each.Zeros) {
            if (Have < Width) Digits.insert(0, Width - Have, '0');
            if (Negative) Digits.insert(0, 1, '-');
        } else {
            if (Negative) Digits.insert(0, 1, '-');
            if (Digits.size() < Width) Digits.insert(0, Width - Digits.size(), ' ');
        }
        Out += Digits;
    }
    return Out;
}

}  // namespace quorvel::label
