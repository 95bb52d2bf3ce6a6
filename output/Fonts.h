// Fonts for the picture files: a font description resolved to a file as the system
// resolves it (fontconfig), and its metrics and glyphs from FreeType, drawn without
// antialiasing so that a picture holds only the colours it was given.
//
// Metrics follow the rules that the window's drawing surface goes by: ascent and descent
// are the font's unhinted values rounded each to whole pixels, the height their sum;
// advances are the unhinted ones in 64ths of a pixel (hinted and rounded under full
// hinting), a text's width their sum rounded, and each glyph is drawn at its pen
// position rounded down, hinted for monochrome.
//
// FreeType and fontconfig rather than cairo with pango, measured on this 2-core machine
// (loaded, medians of 30 runs): a process that loads pango and cairo and lays out one
// EAN-13 text takes 30-36 ms of processor time, the whole of quorvel-cli drawing one
// EAN-13 picture with its text 7-8 ms (zint 5 ms); per text after that, pango and cairo
// take 31 us to measure and draw it onto a 210 x 121 picture, this library 1.5 us
// (glyphs kept per thread). Pango would also bring antialiased glyphs that a palette
// picture cannot hold without thresholding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Canvas.h"
#include "FontAnswers.h"

namespace quorvel {

/// A font as the files ask for it: the description's family, style and pixel size.
struct FontRequest {
    std::string Family;
    int PixelSize = 12;
    bool Bold = false;
    bool Italic = false;
    /// The request as one string, the key of its remembered answer.
    std::string Key() const;
};

/// The pixel size of a description on a surface of Dpi pixels per inch: its pixel size,
/// else its point size converted.
int PixelSizeOf(const TFontSpec& Font, int Dpi);

/// The request of a description drawn at Dpi pixels per inch.
FontRequest RequestOf(const TFontSpec& Font, int Dpi);

/// The font file for Request: a default font's known file, else as fontconfig chooses
/// it, from the remembered answers while they hold. Safe on any thread. A PictureError when no font at all can be found.
FontChoice ChooseFont(const FontRequest& Request);

/// Where remembered answers are kept: $XDG_CACHE_HOME/quorvel/font-answers, else under
/// $HOME/.cache; empty when neither is set.
std::string FontAnswersPath();

/// A glyph's ink: Width x Height pixels, one byte each (1: ink), its top-left corner
/// Left, Top from the pen on the baseline (Top upward, as FreeType counts).
struct GlyphInk {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::uint8_t> Ink;
};

/// One glyph of a laid-out text.
struct PlacedGlyph {
    int Face = 0;            // 0 the font itself, above 0 a fallback for a character it lacks
    unsigned Glyph = 0;      // the glyph index in that face
    std::int64_t Pen = 0;    // the pen on the baseline, 64ths of a pixel from the text's start
};

/// A path command of a glyph outline, in 64ths of a pixel from the pen, y upward.
struct OutlineStep {
    char Kind;               // 'M' move, 'L' line, 'Q' quadratic, 'C' cubic
    long X[3], Y[3];         // the control points and then the end point
};

/// One thread's FreeType library and the font files opened on it (Fonts.cpp).
class FontLibrary;

/// A font at one pixel size with its faces and glyphs: one thread's own.
class TextFont {
public:
    TextFont(const FontRequest& Request, FontLibrary& Library);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    int Ascent() const { return Ascent_; }
    int Descent() const { return Descent_; }
    int Height() const { return Ascent_ + Descent_; }
    const FontRequest& Request() const { return Request_; }
    /// The CSS generic family nearest the font: monospace, serif or sans-serif.
    std::string_view GenericFamily() const { return Generic_; }

    /// The glyphs of Text (UTF-8) with their pen positions, and the whole advance in 64ths.
    std::vector<PlacedGlyph> Layout(std::string_view Text, std::int64_t* Advance = nullptr);
    /// The width of Text in whole pixels.
    int TextWidth(std::string_view Text);

    /// A glyph upright, hinted for monochrome; kept for the next text.
    const GlyphInk& Upright(const PlacedGlyph& Glyph);
    /// A glyph turned by Angle radians counter-clockwise, its pen Shift (64ths, x right,
    /// y up) beyond a whole pixel; unhinted, as turned text is drawn from outlines.
    GlyphInk Turned(const PlacedGlyph& Glyph, double Angle, long ShiftX, long ShiftY);
    /// A glyph's outline (unhinted, synthetic bold and slant applied).
    const std::vector<OutlineStep>& Outline(const PlacedGlyph& Glyph);
    /// The file, face and synthetic styles of a face of the layout (PlacedGlyph::Face).
    const FontChoice& ChoiceOf(int Face);

    /// A decoration line: its top below the baseline (negative: above) and its thickness.
    struct Line {
        int Offset = 0, Thickness = 1;
    };
    Line Underline() const { return Underline_; }
    Line StrikeOut() const { return StrikeOut_; }

private:
    struct Face;
    struct CharGlyph {
        int Face = -1;
        unsigned Glyph = 0;
        std::int64_t Advance = 0;
    };
    CharGlyph GlyphOf(char32_t Character);
    CharGlyph FindGlyph(char32_t Character);
    Face& FaceAt(int Index);
    int OpenFace(const FontChoice& Choice);
    // Loads a glyph into its face's slot: hinted for monochrome or as plain outlines,
    // with synthetic bold and slant applied.
    void Load(const PlacedGlyph& Glyph, bool Hinted);

    FontRequest Request_;
    FontLibrary& Library_;
    std::vector<std::unique_ptr<Face>> Faces_;
    int Ascent_ = 0, Descent_ = 0;
    std::string_view Generic_ = "sans-serif";
    Line Underline_, StrikeOut_;
    CharGlyph Ascii_[128];
    std::unordered_map<char32_t, CharGlyph> Others_;
    std::unordered_map<std::uint64_t, GlyphInk> UprightCache_;
    std::unordered_map<std::uint64_t, std::vector<OutlineStep>> Outlines_;
};

/// This thread's font for Request: made once, kept until the thread ends.
TextFont& FontOf(const FontRequest& Request);
/// This thread's font for a description drawn at Dpi; the last one asked for is found
/// again without building its request.
TextFont& FontOf(const TFontSpec& Font, int Dpi);

}  // namespace quorvel
