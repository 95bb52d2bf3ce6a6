// How the key/value sheets write numbers as text and read them back. Reading never
// fails: text that is not a number gives the caller's default. Reals use "." as the
// decimal separator whatever the user's locale, so a sheet's texts mean the same
// number everywhere.
#pragma once

#include <QString>

namespace quorvel {

/// Decimal integer, with a minus sign when negative.
QString IntToStr(int Value);

/// Optional leading blanks, optional sign, then decimal digits or a hexadecimal number
/// after "$", "x" or "0x"; anything else, or a value outside 32 bits, gives Default.
int StrToIntDef(const QString& Text, int Default);
/// StrToIntDef that tells whether Text is an integer: Value is set only when it is.
bool TryStrToInt(const QString& Text, int& Value);

/// Shortest general form with at most 15 significant digits ("2", "2.5", "0.35", "1E20").
QString FloatToStr(double Value);

/// Optional sign, digits with at most one ".", optional exponent, blanks around allowed;
/// anything else, or a value that does not fit a double, gives Default.
double StrToFloatDef(const QString& Text, double Default);
/// StrToFloatDef that tells whether Text is a real: Value is set only when it is.
bool TryStrToFloat(const QString& Text, double& Value);

}  // namespace quorvel
