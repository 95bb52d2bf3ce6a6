// Bar renderer: not built yet.
#include "BarDef.h"

namespace quorvel {

namespace {
[[noreturn]] void NotYet() { throw EngineError("renderer: not available yet"); }
}  // namespace

TPoint RotatePoint(TPoint, double) { NotYet(); }
TPoint OffsetPoint(TPoint P, TPoint Offset) { return {P.x + Offset.x, P.y + Offset.y}; }
TPoint RotationShift(TPoint, TPoint, double) { NotYet(); }
void DrawBarLines(const std::string&, Canvas&, TColor, TColor, int, int, int, int, double) { NotYet(); }
void DrawBarText(const std::string&, Canvas&, TColor, const TFontSpec&, int, int, int, int, double,
                 TTextPosition) { NotYet(); }
void DrawBarcode(Canvas&, TBarType, const std::string&, int, double, TCheckSum, int, int, int,
                 const TFontSpec&, TTextShow, TTextPosition, TColor, TColor, TColor, double) { NotYet(); }
int PrinterPixelsPerInch(Printer&, bool) { NotYet(); }
int MmToPixelsX(Printer&, double) { NotYet(); }
int MmToPixelsY(Printer&, double) { NotYet(); }
int InchToPixelsX(Printer&, double) { NotYet(); }
int InchToPixelsY(Printer&, double) { NotYet(); }
void PrintBarcode(Printer&, std::uint8_t, TBarType, const std::string&, double, double, TCheckSum,
                  double, double, double, const TFontSpec&, TTextShow, TTextPosition, TColor,
                  TColor, TColor, double) { NotYet(); }

}  // namespace quorvel
