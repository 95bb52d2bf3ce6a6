// A Canvas and a Printer that draw nothing and remember every state change, polygon and
// text output, with the surface's pen, brush and font at that moment. Text measures are
// a fixed width per byte and a fixed height, so expected text places are plain arithmetic.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Canvas.h"

namespace quorvel {

inline void PrintTo(const TPoint& P, std::ostream* Out) { *Out << '(' << P.x << ", " << P.y << ')'; }

}  // namespace quorvel

namespace quorvel::test {

enum class CallKind { SetPen, SetBrush, SetFont, Polygon, TextOut };

/// One logged call. Pen, Brush and Font are the surface's state once the call is made
/// (for a Set... call, the state it set).
struct CanvasCall {
    CallKind Kind{};
    TPen Pen;
    TBrush Brush;
    TFontSpec Font;
    std::vector<TPoint> Points;  // Polygon: the corners in the order given
    TPoint At;                   // TextOut: the point given
    std::string Text;            // TextOut: the text given
};

class RecordingCanvas : public Canvas {
public:
    int CharWidth = 8;          // TextWidth: this many pixels per byte
    int CharHeight = 14;        // TextHeight of any text, the empty one included
    bool FailTextOut = false;   // TextOut logs the call, then throws std::runtime_error

    std::vector<CanvasCall> Calls;

    TPen Pen() const override { return Pen_; }
    void SetPen(const TPen& Pen) override {
        Pen_ = Pen;
        Log(CallKind::SetPen);
    }
    TBrush Brush() const override { return Brush_; }
    void SetBrush(const TBrush& Brush) override {
        Brush_ = Brush;
        Log(CallKind::SetBrush);
    }
    TFontSpec Font() const override { return Font_; }
    void SetFont(const TFontSpec& Font) override {
        Font_ = Font;
        Log(CallKind::SetFont);
    }

    void Polygon(std::span<const TPoint> Points) override {
        Log(CallKind::Polygon).Points.assign(Points.begin(), Points.end());
    }
    int TextWidth(const std::string& Text) override {
        return CharWidth * static_cast<int>(Text.size());
    }
    int TextHeight(const std::string&) override { return CharHeight; }
    void TextOut(int X, int Y, const std::string& Text) override {
        CanvasCall& Call = Log(CallKind::TextOut);
        Call.At = {X, Y};
        Call.Text = Text;
        if (FailTextOut) throw std::runtime_error("text output failed");
    }

    /// The logged calls of one kind, in order.
    std::vector<CanvasCall> Of(CallKind Kind) const {
        std::vector<CanvasCall> Found;
        for (const CanvasCall& Call : Calls)
            if (Call.Kind == Kind) Found.push_back(Call);
        return Found;
    }

private:
    CanvasCall& Log(CallKind Kind) {
        Calls.push_back({Kind, Pen_, Brush_, Font_, {}, {}, {}});
        return Calls.back();
    }

    TPen Pen_;
    TBrush Brush_;
    TFontSpec Font_;
};

/// A printer with a settable resolution per axis whose page is a RecordingCanvas.
class RecordingPrinter : public Printer {
public:
    int PpiX = 600;
    int PpiY = 600;
    RecordingCanvas Page;

    int PixelsPerInchX() override { return PpiX; }
    int PixelsPerInchY() override { return PpiY; }
    Canvas& PageCanvas() override { return Page; }
};

}  // namespace quorvel::test
