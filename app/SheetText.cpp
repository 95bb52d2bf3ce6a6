#include "SheetText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <string>

#include <QLocale>

namespace quorvel {

namespace {

constexpr int Precision = 15;

// The separator the user's locale writes between the integer and the fraction.
QChar DecimalSeparator() {
    const QString Point = QLocale().decimalPoint();
    return Point.size() == 1 ? Point.front() : QChar(u'.');
}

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
    qsizetype I = 0;
    const qsizetype N = Text.size();
    while (I < N && Text[I] == u' ') ++I;
    bool Negative = false;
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
    if (I == N) return Default;
    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t Limit = std::int64_t{std::numeric_limits<int>::max()} + (Negative ? 1 : 0);
    std::int64_t Magnitude = 0;
    for (; I < N; ++I) {
        const int Digit = Base == 16 ? HexValue(Text[I]) : (IsAsciiDigit(Text[I]) ? Text[I].unicode() - u'0' : -1);
        if (Digit < 0) return Default;
        Magnitude = Magnitude * Base + Digit;
        if (Magnitude > Limit) return Default;
    }
    return static_cast<int>(Negative ? -Magnitude : Magnitude);
}

QString FloatToStr(double Value) {
    if (!std::isfinite(Value)) return std::isnan(Value) ? QStringLiteral("NAN") : (Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    if (Value == 0) return QStringLiteral("0");
    // "d.dddddddddddddde±x": the 15 significant digits and the decimal exponent.
    char Buffer[40];
    std::snprintf(Buffer, sizeof Buffer, "%.*e", Precision - 1, Value);
    const std::string Scientific = Buffer;
    const auto EPos = Scientific.find('e');
    const bool Negative = Scientific[0] == '-';
    std::string Digits;
    for (std::size_t I = Negative ? 1 : 0; I < EPos; ++I)
        if (Scientific[I] != '.') Digits += Scientific[I];
    while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
    const int Exponent = std::stoi(Scientific.substr(EPos + 1));
    const QChar Separator = DecimalSeparator();

    QString Result = Negative ? QStringLiteral("-") : QString();
    const int Length = static_cast<int>(Digits.size());
    if (Exponent >= -5 && Exponent < Precision) {
        if (Exponent < 0) {
            Result += u'0';
            Result += Separator;
            Result += QString(-Exponent - 1, u'0');
            Result += QString::fromLatin1(Digits);
        } else {
            const int IntegerDigits = Exponent + 1;
            Result += QString::fromLatin1(Digits.substr(0, std::min(IntegerDigits, Length)));
            if (Length < IntegerDigits) Result += QString(IntegerDigits - Length, u'0');
            if (Length > IntegerDigits) {
                Result += Separator;
                Result += QString::fromLatin1(Digits.substr(IntegerDigits));
            }
        }
        return Result;
    }
    Result += QChar::fromLatin1(Digits[0]);
    if (Length > 1) {
        Result += Separator;
        Result += QString::fromLatin1(Digits.substr(1));
    }
    return Result + u'E' + QString::number(Exponent);
}

double StrToFloatDef(const QString& Text, double Default) {
    const QChar Separator = DecimalSeparator();
    qsizetype Begin = 0;
    qsizetype End = Text.size();
    while (Begin < End && Text[Begin] == u' ') ++Begin;
    while (End > Begin && Text[End - 1] == u' ') --End;

    // Sign, digits with at most one separator and at least one digit, exponent.
    std::string Plain;
    qsizetype I = Begin;
    if (I < End && (Text[I] == u'+' || Text[I] == u'-')) {
        if (Text[I] == u'-') Plain += '-';
        ++I;
    }
    int MantissaDigits = 0;
    bool SeenSeparator = false;
    for (; I < End; ++I) {
        if (IsAsciiDigit(Text[I])) {
            Plain += static_cast<char>(Text[I].unicode());
            ++MantissaDigits;
        } else if (Text[I] == Separator && !SeenSeparator) {
            Plain += '.';
            SeenSeparator = true;
        } else {
            break;
        }
    }
    if (MantissaDigits == 0) return Default;
    if (I < End && (Text[I] == u'e' || Text[I] == u'E')) {
        Plain += 'e';
        ++I;
        if (I < End && (Text[I] == u'+' || Text[I] == u'-')) Plain += static_cast<char>(Text[I++].unicode());
        int ExponentDigits = 0;
        for (; I < End && IsAsciiDigit(Text[I]); ++I, ++ExponentDigits) Plain += static_cast<char>(Text[I].unicode());
        if (ExponentDigits == 0) return Default;
    }
    if (I != End) return Default;

    double Value = 0;
    const auto [Ptr, Error] = std::from_chars(Plain.data(), Plain.data() + Plain.size(), Value);
    if (Error != std::errc() || Ptr != Plain.data() + Plain.size() || !std::isfinite(Value)) return Default;
    return Value;
}

}  // namespace quorvel
