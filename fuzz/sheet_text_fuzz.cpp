// Fuzzes how the key/value sheets read and write numbers: StrToIntDef and StrToFloatDef on
// any text, and IntToStr and FloatToStr read back, in a locale with a decimal point and
// in one with a decimal comma. Reading never fails: unreadable text gives the default.
//
// Input: byte 0 picks the locale (low bit: decimal comma), bytes 1-8 are an integer and
// a real (the same bits) to write and read back, the rest is the text to read as UTF-8.
#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SheetText.h"

namespace {

using namespace quorvel;

[[noreturn]] void Broken(const char* Promise, const QString& Text) {
    std::fprintf(stderr, "broken promise: %s (text \"%s\")\n", Promise, Text.toUtf8().constData());
    std::abort();
}

void UseLocale(bool DecimalComma) {
    static int Current = -1;
    if (Current == int{DecimalComma}) return;
    QLocale::setDefault(DecimalComma ? QLocale(QLocale::German, QLocale::Germany)
                                     : QLocale(QLocale::English, QLocale::UnitedStates));
    Current = DecimalComma;
}

// The largest real whose 15-digit form still fits a double: above it the written text
// rounds past the largest double and reads back as the default.
constexpr double LargestWritable = 1.79769313486231e308;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Bytes, std::size_t Size) {
    if (Size < 9) return 0;
    UseLocale((Bytes[0] & 1) != 0);
    std::int64_t Bits = 0;
    std::memcpy(&Bits, Bytes + 1, sizeof Bits);
    const QString Text = QString::fromUtf8(reinterpret_cast<const char*>(Bytes) + 9,
                                           static_cast<qsizetype>(Size - 9));

    // Two different defaults tell unreadable text from a number that equals one of them.
    const int IntA = StrToIntDef(Text, 7);
    const int IntB = StrToIntDef(Text, -3);
    if (IntA != IntB && !(IntA == 7 && IntB == -3)) Broken("an integer is read or defaulted", Text);
    if (IntA == IntB && StrToIntDef(IntToStr(IntA), 0) != IntA)
        Broken("an integer read reads back from its text", Text);

    const double RealA = StrToFloatDef(Text, 1.5);
    const double RealB = StrToFloatDef(Text, -2.5);
    if (!(RealA == RealB || (RealA == 1.5 && RealB == -2.5))) Broken("a real is read or defaulted", Text);
    if (!std::isfinite(RealA)) Broken("a real read is finite", Text);

    const int Int = static_cast<int>(Bits);
    const QString IntText = IntToStr(Int);
    if (StrToIntDef(IntText, Int == 7 ? 8 : 7) != Int) Broken("a written integer reads back", IntText);

    double Real = 0;
    std::memcpy(&Real, &Bits, sizeof Real);
    const QString RealText = FloatToStr(Real);
    if (std::isfinite(Real) && std::fabs(Real) <= LargestWritable) {
        const double Back = StrToFloatDef(RealText, std::nan(""));
        // Fifteen significant digits: half a unit of the fifteenth digit, and the
        // reading's own rounding to the nearest double.
        if (!(std::fabs(Back - Real) <= 6e-15 * std::fabs(Real)))
            Broken("a written real reads back to 15 digits", RealText);
    }
    return 0;
}
