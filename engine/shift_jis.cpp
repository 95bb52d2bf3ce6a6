// Text as Shift JIS for QR Code's and Micro QR's Kanji mode, through the C library's
// converters (iconv). Readers turn Shift JIS into Unicode by one of two mappings, JIS X
// 0208's (zbar, through the C library) or Microsoft's code page 932 (zxing-cpp reads 0x817C
// as U+FF0D, not JIS's minus sign U+2212): a character counts only where both mappings
// give it the same code and turn that code back into it, so that every reader gives the
// text back as it was; the six of JIS X 0208 where they part (the wave dash, the double
// vertical line, the minus sign, the cent, pound and not signs) keep the text in UTF-8. Only double-byte characters in Kanji mode's
// ranges and half-width katakana count: the yen sign's and overline's single bytes are '\'
// and '~' to readers of byte mode without a designator.
#include <iconv.h>

#include <array>
#include <string>

#include "QrSegments.h"

namespace quorvel::qr {

namespace {

// One conversion direction, closed at the end of the call.
class Converter {
public:
    Converter(const char* To, const char* From) : Handle_(iconv_open(To, From)) {}
    ~Converter() {
        if (Usable()) iconv_close(Handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Usable() const { return Handle_ != reinterpret_cast<iconv_t>(-1); }

    /// Bytes converted whole, or empty where a byte has no counterpart.
    std::string Convert(std::string_view Bytes) {
        std::array<char, 16> Out{};
        char* In = const_cast<char*>(Bytes.data());  // iconv's signature; it does not write there
        std::size_t InLeft = Bytes.size();
        char* Next = Out.data();
        std::size_t OutLeft = Out.size();
        iconv(Handle_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(Handle_, &In, &InLeft, &Next, &OutLeft) == static_cast<std::size_t>(-1) || InLeft != 0) return {};
        if (iconv(Handle_, nullptr, nullptr, &Next, &OutLeft) == static_cast<std::size_t>(-1)) return {};
        return std::string(Out.data(), Next);
    }

private:
    iconv_t Handle_;
};

// A mapping between UTF-8 and one form of Shift JIS, both ways.
class Mapping {
public:
    explicit Mapping(const char* Name) : To_(Name, "UTF-8"), Back_("UTF-8", Name) {}

    /// Character's code, or empty where it has none or the code means another character.
    std::string Exact(const std::string& Character) {
        if (!To_.Usable() || !Back_.Usable()) return {};
        std::string Code = To_.Convert(Character);
        return !Code.empty() && Back_.Convert(Code) == Character ? Code : std::string();
    }

private:
    Converter To_, Back_;
};

bool IsHalfWidthKatakana(unsigned char Byte) { return Byte >= 0xA1 && Byte <= 0xDF; }

}  // namespace

ShiftJisText ShiftJisOf(std::string_view Utf8) {
    Mapping Jis("SHIFT_JIS");
    Mapping Microsoft("CP932");
    ShiftJisText Text;
    for (std::size_t At = 0; At < Utf8.size();) {
        const auto Lead = static_cast<unsigned char>(Utf8[At]);
        if (Lead == '\\' || Lead == '~') {
            Text.Outside = At;
            return Text;
        }
        if (Lead < 0x80) {
            Text.Bytes += static_cast<char>(Lead);
            ++At;
            continue;
        }
        const std::size_t Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : 2;
        const std::string Character(Utf8.substr(At, Length));
        const std::string Code = Jis.Exact(Character);
        const bool Kanji = Code.size() == 2 && IsKanjiPair(Code, 0);
        const bool Katakana = Code.size() == 1 && IsHalfWidthKatakana(static_cast<unsigned char>(Code[0]));
        if (!(Kanji || Katakana) || Microsoft.Exact(Character) != Code) {
            Text.Outside = At;
            return Text;
        }
        if (Katakana && Text.HalfWidthKatakana == std::string::npos) Text.HalfWidthKatakana = At;
        Text.Bytes += Code;
        At += Length;
    }
    return Text;
}

}  // namespace quorvel::qr
