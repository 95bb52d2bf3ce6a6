/*
 * Converts integers and reals to text and back by fixed rules that do not depend on the process's
 * locale. The Try functions check the whole text and write their output only on success; the Def
 * functions rest on that, passing a variable that already holds the default. Reals are read in two
 * steps: a scan copies the accepted characters into a plain string, then the standard library
 * converts that string.
 */
#include "SheetText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace quorvel {

namespace {

constexpr int Precision = 15;
constexpr QChar DecimalSeparator = u'.';

bool IsAsciiDigit(QChar C) { return C >= u'0' && C <= u'9'; }

int HexValue(QChar C) {
    if (IsAsciiDigit(C)) return C.unicode() - u'0';
    if (C >= u'a' && C <= u'f') return C.unicode() - u'a' + 10;
    if (C >= u'A' && C <= u'F') return C.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

QString IntToStr(int Value) { return QString::number(Value); }

int StrToIntDef(const QString& Text, int Default) {
    int Value = Default;
    TryStrToInt(Text, Value);
    return Value;
}

bool TryStrToInt(const QString& Text, int& Value) {
    qsizetype I = 0;
    const qsizetype N = Text.size();
    while (I < N && Text[I] == u' ') ++I;
    bool Negative = false;
    // The sign comes before the base prefix, so "-$10" gives -16.
    if (I < N && (Text[I] == u'+' || Text[I] == u'-')) Negative = Text[I++] == u'-';
    int Base = 10;
    if (I < N && Text[I] == u'$') {
        Base = 16;
        ++I;
    } else if (I < N && (Text[I] == u'x' || Text[I] == u'X')) {
        Base = 16;
        ++I;
    } else if (I + 1 < N && Text[I] == u'0' && (Text[I + 1] == u'x' || Text[I + 1] == u'X')) {
        Base = 16;
        I += 2;
    }
    if (I == N) return false;
    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t Limit = std::int64_t{std::numeric_limits<int>::max()} + (Negative ? 1 : 0);
    std::int64_t Magnitude = 0;
    for (; I < N; ++I) {
        const int Digit = Base == 16 ? HexValue(Text[I]) : (IsAsciiDigit(Text[I]) ? Text[I].unicode() - u'0' : -1);
        // A trailing blank ends here as well: unlike TryStrToFloat, this function skips blanks
        // only in front.
        if (Digit < 0) return false;
        Magnitude = Magnitude * Base + Digit;
        // Checked after each digit, so Magnitude is at most 2^31 before the next multiplication
        // and the 64-bit value cannot overflow however long the text is. "$FFFFFFFF" exceeds the
        // limit at its eighth digit and is refused.
        if (Magnitude > Limit) return false;
    }
    Value = static_cast<int>(Negative ? -Magnitude : Magnitude);
    return true;
}

QString FloatToStr(double Value) {
    if (!std::isfinite(Value)) return std::isnan(Value) ? QStringLiteral("NAN") : (Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    // Catches negative zero too, which would otherwise be written with a minus sign.
    if (Value == 0) return QStringLiteral("0");
    // "d.dddddddddddddde±x": the 15 significant digits and the decimal exponent, written
    // without the C locale (printf would use the process's decimal separator).
    char Buffer[40];
    // The scientific precision counts the digits after the point, hence one less than Precision.
    // The rounding here hides binary noise: 0.1 + 0.2 becomes 3.00000000000000e-01 and ends as
    // "0.3".
    const auto Written = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::scientific, Precision - 1);
    const std::string Scientific(Buffer, Written.ptr);
    const auto EPos = Scientific.find('e');
    const bool Negative = Scientific[0] == '-';
    std::string Digits;
    for (std::size_t I = Negative ? 1 : 0; I < EPos; ++I)
        if (Scientific[I] != '.') Digits += Scientific[I];
    while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
    const int Exponent = std::stoi(Scientific.substr(EPos + 1));

    QString Result = Negative ? QStringLiteral("-") : QString();
    const int Length = static_cast<int>(Digits.size());
    // Plain notation for exponents from -5 to 14, scientific outside. 123.45 has Digits "12345"
    // and Exponent 2, so three digits stand before the point; 0.00025 has "25" and -4, so three
    // zeros follow the point; 2500 has "25" and 3, so two zeros are appended.
    if (Exponent >= -5 && Exponent < Precision) {
        if (Exponent < 0) {
            Result += u'0';
            Result += DecimalSeparator;
            Result += QString(-Exponent - 1, u'0');
            Result += QString::fromLatin1(Digits);
        } else {
            const int IntegerDigits = Exponent + 1;
            Result += QString::fromLatin1(Digits.substr(0, std::min(IntegerDigits, Length)));
            if (Length < IntegerDigits) Result += QString(IntegerDigits - Length, u'0');
            if (Length > IntegerDigits) {
                Result += DecimalSeparator;
                Result += QString::fromLatin1(Digits.substr(IntegerDigits));
            }
        }
        return Result;
    }
    Result += QChar::fromLatin1(Digits[0]);
    if (Length > 1) {
        Result += DecimalSeparator;
        Result += QString::fromLatin1(Digits.substr(1));
    }
    return Result + u'E' + QString::number(Exponent);
}

double StrToFloatDef(const QString& Text, double Default) {
    double Value = Default;
    TryStrToFloat(Text, Value);
    return Value;
}

bool TryStrToFloat(const QString& Text, double& Value) {
    qsizetype Begin = 0;
    qsizetype End = Text.size();
    while (Begin < End && Text[Begin] == u' ') ++Begin;
    while (End > Begin && Text[End - 1] == u' ') --End;

    // Sign, digits with at most one separator and at least one digit, exponent.
    std::string Plain;
    qsizetype I = Begin;
    if (I < End && (Text[I] == u'+' || Text[I] == u'-')) {
        // A plus is dropped because std::from_chars accepts no leading plus; in an exponent it
        // does, so there the sign is copied.
        if (Text[I] == u'-') Plain += '-';
        ++I;
    }
    int MantissaDigits = 0;
    bool SeenSeparator = false;
    for (; I < End; ++I) {
        if (IsAsciiDigit(Text[I])) {
            Plain += static_cast<char>(Text[I].unicode());
            ++MantissaDigits;
        } else if (Text[I] == DecimalSeparator && !SeenSeparator) {
            Plain += '.';
            SeenSeparator = true;
        } else {
            break;
        }
    }
    // Refuses empty text, a lone sign and a lone point, while ".5" and "5." pass.
    if (MantissaDigits == 0) return false;
    if (I < End && (Text[I] == u'e' || Text[I] == u'E')) {
        Plain += 'e';
        ++I;
        if (I < End && (Text[I] == u'+' || Text[I] == u'-')) Plain += static_cast<char>(Text[I++].unicode());
        int ExponentDigits = 0;
        for (; I < End && IsAsciiDigit(Text[I]); ++I, ++ExponentDigits) Plain += static_cast<char>(Text[I].unicode());
        if (ExponentDigits == 0) return false;
    }
    if (I != End) return false;

    double Read = 0;
    const auto [Ptr, Error] = std::from_chars(Plain.data(), Plain.data() + Plain.size(), Read);
    // A number out of range, such as "1e400", comes back as an error and leaves Value untouched.
    if (Error != std::errc() || Ptr != Plain.data() + Plain.size() || !std::isfinite(Read)) return false;
    Value = Read;
    return true;
}

}  // namespace quorvel
