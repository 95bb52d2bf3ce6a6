#include "Fonts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "HBarCode.h"
#include "PictureError.h"
#include "Utf8.h"
#include "WholeFile.h"

namespace quorvel {

namespace {

// ---- Choosing fonts (fontconfig), shared by all threads under one lock ----

struct Chooser {
    std::mutex Lock;
    FcConfig* Config = nullptr;  // loaded once, on the first question remembered answers cannot answer
    bool Read = false;           // the answers file was read
    std::optional<FontAnswers> Remembered;
    std::map<std::string, FontChoice> Chosen;  // this run's answers
    std::map<std::pair<std::string, char32_t>, std::optional<FontChoice>> Fallbacks;
};

Chooser& TheChooser() {
    static Chooser Instance;
    return Instance;
}

// Everything outside the files that changes fontconfig's answers: its version, where it
// finds its configuration, and the language it prefers.
std::string Circumstances() {
    std::string Text = "fontconfig " + std::to_string(FcGetVersion()) + '\n';
    for (const char* Name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
                             "XDG_DATA_HOME", "XDG_CACHE_HOME", "FC_LANG", "LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"}) {
        const char* Value = std::getenv(Name);
        Text += Name;
        if (Value) {
            Text += '=';
            Text += Value;
        } else {
            Text += " unset";
        }
        Text += '\n';
    }
    return Text;
}

std::string Folder(const std::string& Path) {
    const std::size_t Slash = Path.find_last_of('/');
    return Slash == std::string::npos || Slash == 0 ? "/" : Path.substr(0, Slash);
}

void AddStrings(FcStrList* List, std::set<std::string>& Paths, bool WithFolders) {
    if (!List) return;
    while (FcChar8* Item = FcStrListNext(List)) {
        const std::string Path(reinterpret_cast<const char*>(Item));
        Paths.insert(Path);
        if (WithFolders) Paths.insert(Folder(Path));
    }
    FcStrListDone(List);
}

// The paths whose state the answers rest on.
std::vector<PathState> WitnessesOf(FcConfig* Config, const std::map<std::string, FontChoice>& Chosen) {
    std::set<std::string> Paths;
    AddStrings(FcConfigGetConfigFiles(Config), Paths, true);  // a file added beside them changes the folder
    AddStrings(FcConfigGetFontDirs(Config), Paths, false);
    AddStrings(FcConfigGetConfigDirs(Config), Paths, false);
    // Where a user's configuration appears when it is made (the system's files include
    // these if present).
    const char* Home = std::getenv("HOME");
    const char* ConfigHome = std::getenv("XDG_CONFIG_HOME");
    const std::string UserConfig = ConfigHome && *ConfigHome ? std::string(ConfigHome)
                                   : Home && *Home           ? std::string(Home) + "/.config"
                                                             : std::string();
    if (!UserConfig.empty())
        for (const char* Part : {"", "/fontconfig", "/fontconfig/conf.d", "/fontconfig/fonts.conf"})
            Paths.insert(UserConfig + Part);
    if (Home && *Home)
        for (const char* Part : {"/.fonts.conf", "/.fonts.conf.d", "/.fonts"}) Paths.insert(std::string(Home) + Part);
    for (const auto& [Key, Choice] : Chosen) Paths.insert(Choice.File);
    std::vector<PathState> States;
    for (const std::string& Path : Paths)
        if (!Path.empty() && Path[0] == '/') States.push_back(StateOf(Path));
    return States;
}

// Only a regular file is read: a pipe planted there would wait for ever for a writer,
// and a device could give without end.
std::optional<std::string> ReadSmallFile(const std::string& Path) {
    const int File = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (File < 0) return std::nullopt;
    struct stat Info {};
    if (::fstat(File, &Info) != 0 || !S_ISREG(Info.st_mode)) {
        ::close(File);
        return std::nullopt;
    }
    std::string Bytes;
    char Buffer[16384];
    while (true) {
        const ssize_t Count = ::read(File, Buffer, sizeof Buffer);
        if (Count < 0 && errno == EINTR) continue;
        if (Count <= 0 || Bytes.size() > (1u << 22)) break;
        Bytes.append(Buffer, static_cast<std::size_t>(Count));
    }
    ::close(File);
    return Bytes;
}

void Remember(Chooser& State) {
    const std::string Path = FontAnswersPath();
    if (Path.empty()) return;
    // The folders are made as needed, before the witnesses are taken (a folder made in
    // a witnessed one changes it); a cache that cannot be written is no failure.
    const std::string Parent = Folder(Path);
    ::mkdir(Folder(Parent).c_str(), 0700);
    ::mkdir(Parent.c_str(), 0700);
    FontAnswers Answers;
    Answers.Circumstances = Circumstances();
    Answers.Witnesses = WitnessesOf(State.Config, State.Chosen);
    for (const auto& Answer : State.Chosen) Answers.Answers.push_back(Answer);
    // Never into a pipe or device found there, and never replacing one.
    WriteWholeFile(Path, FormatFontAnswers(Answers), WriteRules{.FollowLinks = true, .IntoStreams = false});
}

FcConfig* LoadedConfig(Chooser& State) {
    if (!State.Config) {
        State.Config = FcInitLoadConfigAndFonts();
        if (!State.Config) throw PictureError(PictureMessageId::FontConfiguration);
        // Answers remembered from another state of the files are not mixed with these.
        if (State.Remembered) State.Chosen.clear();
        State.Remembered.reset();
    }
    return State.Config;
}

// A pattern for the request as fontconfig's own clients build it: family, size, weight
// and slant, then the configuration's substitutions and the defaults.
FcPattern* PatternOf(FcConfig* Config, const FontRequest& Request, std::optional<char32_t> Character) {
    FcPattern* Pattern = FcPatternCreate();
    // A family name ends at a zero byte: fontconfig's names are C strings.
    const std::string Family = Request.Family.substr(0, Request.Family.find('\0'));
    if (!Family.empty()) FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
    FcPatternAddDouble(Pattern, FC_PIXEL_SIZE, Request.PixelSize);
    FcPatternAddInteger(Pattern, FC_WEIGHT, Request.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(Pattern, FC_SLANT, Request.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (Character) {
        FcCharSet* Set = FcCharSetCreate();
        FcCharSetAddChar(Set, *Character);
        FcPatternAddCharSet(Pattern, FC_CHARSET, Set);
        FcCharSetDestroy(Set);
    }
    FcConfigSubstitute(Config, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    return Pattern;
}

// Whether Found is only a stand-in for the family asked for: none of its family names is
// one that Pattern (the request after the configuration's substitutions) holds by the
// request itself or by the configuration's firm will (an alias bound "strong" or "same",
// as Courier New's metric twin); the weak defaults appended to every request (sans-serif
// and its fonts) are what fontconfig falls back on for a family it does not have.
bool StandsIn(FcPattern* Pattern, FcPattern* Found) {
    FcChar8* Name = nullptr;
    for (int I = 0; FcPatternGetString(Found, FC_FAMILY, I, &Name) == FcResultMatch; ++I) {
        FcValue Value;
        FcValueBinding Binding;
        for (int J = 0; FcPatternGetWithBinding(Pattern, FC_FAMILY, J, &Value, &Binding) == FcResultMatch; ++J)
            if (Value.type == FcTypeString && Binding != FcValueBindingWeak && FcStrCmpIgnoreCase(Value.u.s, Name) == 0)
                return false;
    }
    return true;
}

std::optional<FontChoice> Match(FcConfig* Config, const FontRequest& Request, std::optional<char32_t> Character) {
    FcPattern* Pattern = PatternOf(Config, Request, Character);
    FcResult Result = FcResultNoMatch;
    FcPattern* Found = FcFontMatch(Config, Pattern, &Result);
    const bool StandIn = Found && !Character && StandsIn(Pattern, Found);
    FcPatternDestroy(Pattern);
    if (!Found) return std::nullopt;
    std::optional<FontChoice> Choice;
    FcChar8* File = nullptr;
    FcCharSet* Characters = nullptr;
    const bool Covers = !Character || (FcPatternGetCharSet(Found, FC_CHARSET, 0, &Characters) == FcResultMatch &&
                                       FcCharSetHasChar(Characters, *Character));
    if (FcPatternGetString(Found, FC_FILE, 0, &File) == FcResultMatch && Covers) {
        Choice.emplace();
        Choice->File = reinterpret_cast<const char*>(File);
        FcPatternGetInteger(Found, FC_INDEX, 0, &Choice->Index);
        Choice->Index &= 0xFFFF;  // the named instance of a variable font is not used
        Choice->StandIn = StandIn;
        FcBool Flag = FcFalse;
        if (FcPatternGetBool(Found, FC_EMBOLDEN, 0, &Flag) == FcResultMatch) Choice->Embolden = Flag;
        if (FcPatternGetBool(Found, FC_HINTING, 0, &Flag) == FcResultMatch) Choice->Hinting = Flag;
        FcPatternGetInteger(Found, FC_HINT_STYLE, 0, &Choice->HintStyle);
        Choice->HintStyle = std::clamp(Choice->HintStyle, 0, 3);
        FcMatrix* Matrix = nullptr;
        if (FcPatternGetMatrix(Found, FC_MATRIX, 0, &Matrix) == FcResultMatch && Matrix)
            Choice->Shear = static_cast<int>(std::lround(Matrix->xy * 65536.0));
    }
    FcPatternDestroy(Found);
    return Choice;
}

// A font that has Character, for text that the chosen font lacks; not remembered
// between runs (a rare need: text beyond the chosen font).
std::optional<FontChoice> ChooseFallback(const FontRequest& Request, char32_t Character) {
    Chooser& State = TheChooser();
    const std::lock_guard Guard(State.Lock);
    const auto Key = std::pair{Request.Key(), Character};
    if (const auto Found = State.Fallbacks.find(Key); Found != State.Fallbacks.end()) return Found->second;
    std::optional<FontChoice> Choice = Match(LoadedConfig(State), Request, Character);
    State.Fallbacks.emplace(Key, Choice);
    return Choice;
}

// ---- Glyphs (FreeType), one library and its faces per thread ----

long Scaled(FT_Face Face, long FontUnits) { return FT_MulFix(FontUnits, Face->size->metrics.y_scale); }

int RoundedPixels(long Value26) { return static_cast<int>((Value26 + 32) >> 6); }

bool IsControl(char32_t C) { return C < 0x20 || (C >= 0x7F && C < 0xA0); }

struct OutlineSink {
    std::vector<OutlineStep>* Steps;
};

int MoveTo(const FT_Vector* To, void* User) {
    static_cast<OutlineSink*>(User)->Steps->push_back({'M', {To->x}, {To->y}});
    return 0;
}
int LineTo(const FT_Vector* To, void* User) {
    static_cast<OutlineSink*>(User)->Steps->push_back({'L', {To->x}, {To->y}});
    return 0;
}
int ConicTo(const FT_Vector* Control, const FT_Vector* To, void* User) {
    static_cast<OutlineSink*>(User)->Steps->push_back({'Q', {Control->x, To->x}, {Control->y, To->y}});
    return 0;
}
int CubicTo(const FT_Vector* C1, const FT_Vector* C2, const FT_Vector* To, void* User) {
    static_cast<OutlineSink*>(User)->Steps->push_back({'C', {C1->x, C2->x, To->x}, {C1->y, C2->y, To->y}});
    return 0;
}

GlyphInk InkOf(const FT_GlyphSlot Slot) {
    GlyphInk Ink;
    const FT_Bitmap& Bitmap = Slot->bitmap;
    Ink.Left = Slot->bitmap_left;
    Ink.Top = Slot->bitmap_top;
    Ink.Width = static_cast<int>(Bitmap.width);
    Ink.Height = static_cast<int>(Bitmap.rows);
    Ink.Ink.assign(static_cast<std::size_t>(Ink.Width) * static_cast<std::size_t>(Ink.Height), 0);
    for (int Y = 0; Y < Ink.Height; ++Y) {
        const unsigned char* Row = Bitmap.buffer + static_cast<std::ptrdiff_t>(Y) * Bitmap.pitch;
        for (int X = 0; X < Ink.Width; ++X) {
            const bool On = Bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (Row[X >> 3] & (0x80 >> (X & 7))) != 0
                                                                    : Row[X] >= 128;
            Ink.Ink[static_cast<std::size_t>(Y) * Ink.Width + X] = On;
        }
    }
    return Ink;
}

}  // namespace

std::string FontRequest::Key() const {
    return Family + '\x1F' + std::to_string(PixelSize) + (Bold ? "b" : "") + (Italic ? "i" : "");
}

int PixelSizeOf(const TFontSpec& Font, int Dpi) {
    if (Font.PixelSize > 0) return Font.PixelSize;
    const double Pixels = std::round(Font.Size * static_cast<double>(Dpi) / 72.0);
    return Pixels >= 1 && Pixels <= 1e6 ? static_cast<int>(Pixels) : 12;
}

FontRequest RequestOf(const TFontSpec& Font, int Dpi) {
    return {Font.Name, PixelSizeOf(Font, Dpi), Font.Bold, Font.Italic};
}

std::string FontAnswersPath() {
    const char* Cache = std::getenv("XDG_CACHE_HOME");
    if (Cache && *Cache == '/') return std::string(Cache) + "/quorvel/font-answers";
    const char* Home = std::getenv("HOME");
    if (Home && *Home == '/') return std::string(Home) + "/.cache/quorvel/font-answers";
    return {};
}

// The fonts the programs draw by default, opened from the files their Debian packages
// install: finding them reads no font configuration, which costs more than the rest of a
// run. A bold or slanted request, another family, or a missing file is fontconfig's.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> KnownFontFiles{{
    {"OCR B", "/usr/share/fonts/opentype/ocr-b/OCRB.otf"},  // fonts-ocr-b
}};

std::optional<FontChoice> KnownFontFile(const FontRequest& Request) {
    if (Request.Bold || Request.Italic) return std::nullopt;
    for (const auto& [Family, File] : KnownFontFiles)
        if (Request.Family == Family && ::access(std::string(File).c_str(), R_OK) == 0) return FontChoice{std::string(File)};
    return std::nullopt;
}

FontChoice ChooseFont(const FontRequest& Request) {
    if (auto Known = KnownFontFile(Request)) return *std::move(Known);
    Chooser& State = TheChooser();
    const std::lock_guard Guard(State.Lock);
    const std::string Key = Request.Key();
    if (const auto Found = State.Chosen.find(Key); Found != State.Chosen.end()) return Found->second;
    if (!State.Read && !State.Config) {
        State.Read = true;
        if (const auto Text = ReadSmallFile(FontAnswersPath()))
            if (auto Answers = ParseFontAnswers(*Text); Answers && StillHold(*Answers, Circumstances())) {
                for (const auto& Answer : Answers->Answers) State.Chosen.insert(Answer);
                State.Remembered = std::move(Answers);
                if (const auto Found = State.Chosen.find(Key); Found != State.Chosen.end()) return Found->second;
            }
    }
    const std::optional<FontChoice> Choice = Match(LoadedConfig(State), Request, std::nullopt);
    if (!Choice) throw PictureError(PictureMessageId::NoFont, {Request.Family});
    State.Chosen[Key] = *Choice;
    Remember(State);
    return *Choice;
}

// ---- The thread's library ----

}  // namespace quorvel

// FreeType's modules by their classes, for a library of only those the known font files
// need. quorvel-cli links FreeType's archive, where they are found; a shared FreeType
// exports none, and these weak references are then null.
extern "C" {
extern const FT_Module_Class cff_driver_class __attribute__((weak));
extern const FT_Module_Class sfnt_module_class __attribute__((weak));
extern const FT_Module_Class pshinter_module_class __attribute__((weak));
extern const FT_Module_Class ft_smooth_renderer_class __attribute__((weak));
extern const FT_Module_Class ft_raster1_renderer_class __attribute__((weak));
extern const FT_Module_Class psaux_module_class __attribute__((weak));
extern const FT_Module_Class psnames_module_class __attribute__((weak));
}

namespace quorvel {

namespace {

bool IsKnownFontFile(const std::string& File) {
    return std::ranges::any_of(KnownFontFiles, [&File](const auto& Known) { return Known.second == File; });
}

// FreeType's own allocation, as FT_Init_FreeType's library has it.
void* Allocate(FT_Memory, long Size) { return std::malloc(static_cast<std::size_t>(Size)); }
void Release(FT_Memory, void* Block) { std::free(Block); }
void* Reallocate(FT_Memory, long, long Size, void* Block) { return std::realloc(Block, static_cast<std::size_t>(Size)); }
FT_MemoryRec_ Memory{nullptr, Allocate, Release, Reallocate};

// A library of the modules that the known font files need, OpenType with CFF outlines
// drawn in monochrome, added in the order FT_Init_FreeType adds them (the same driver
// opens the file, the same renderers draw). FT_Init_FreeType adds all 21 and starts each:
// 40,000 instructions and the pages of their code, 2 % of a picture's run. Null without
// the module classes.
FT_Library KnownFontsLibrary() {
    const std::array<const FT_Module_Class*, 7> Modules{&cff_driver_class,         &sfnt_module_class,
                                                        &pshinter_module_class,    &ft_smooth_renderer_class,
                                                        &ft_raster1_renderer_class, &psaux_module_class,
                                                        &psnames_module_class};
    if (std::ranges::find(Modules, nullptr) != Modules.end()) return nullptr;
    FT_Library Library = nullptr;
    if (FT_New_Library(&Memory, &Library) != 0) return nullptr;
    for (const FT_Module_Class* Module : Modules)
        if (FT_Add_Module(Library, Module) != 0) {
            FT_Done_Library(Library);
            return nullptr;
        }
    FT_Set_Default_Properties(Library);
    return Library;
}

}  // namespace

// Each font file is opened and read once per thread: the sizes of one font (an EAN-13's
// digits and its smaller first digit) share its face, each TextFont drawing through an
// FT_Size of its own. Opening OCR-B a second time took 4 % of a picture's instructions.
class FontLibrary {
public:
    FontLibrary() = default;
    ~FontLibrary() {  // with every face and its sizes
        if (Known_) FT_Done_Library(Known_);
        if (All_) FT_Done_FreeType(All_);
    }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face of Choice's file and index, opened on first use; nullptr when FreeType cannot open it.
    FT_Face FaceOf(const FontChoice& Choice) {
        const auto Key = std::pair{Choice.File, Choice.Index};
        if (const auto Found = Faces_.find(Key); Found != Faces_.end()) return Found->second;
        FT_Face Face = nullptr;
        FT_Library Library = LibraryFor(Choice.File);
        // A known file that its few modules cannot open (replaced by a font of another
        // kind) is opened with them all.
        if (FT_New_Face(Library, Choice.File.c_str(), Choice.Index, &Face) != 0 &&
            (Library == All_ || FT_New_Face(AllModules(), Choice.File.c_str(), Choice.Index, &Face) != 0))
            return nullptr;
        Faces_.emplace(Key, Face);
        SizeFree_.insert(Face);
        return Face;
    }

    /// A size for one font on Face: the one the face was opened with, then new ones; nullptr when there is no memory.
    FT_Size SizeOn(FT_Face Face) {
        if (SizeFree_.erase(Face)) return Face->size;
        FT_Size Size = nullptr;
        return FT_New_Size(Face, &Size) == 0 ? Size : nullptr;
    }

private:
    FT_Library LibraryFor(const std::string& File) {
        if (IsKnownFontFile(File)) {
            if (!KnownTried_) Known_ = KnownFontsLibrary();
            KnownTried_ = true;
            if (Known_) return Known_;
        }
        return AllModules();
    }
    FT_Library AllModules() {
        if (!All_ && FT_Init_FreeType(&All_) != 0) throw PictureError(PictureMessageId::FreeTypeStart);
        return All_;
    }

    FT_Library Known_ = nullptr;  // for the known font files, made on first use
    bool KnownTried_ = false;
    FT_Library All_ = nullptr;    // every module, for the fonts fontconfig chooses
    std::map<std::pair<std::string, int>, FT_Face> Faces_;
    std::set<FT_Face> SizeFree_;  // faces whose own size no font has taken yet
};

// ---- TextFont ----

struct TextFont::Face {
    FT_Face Handle = nullptr;  // shared with the thread's other fonts of this file
    FT_Size Size = nullptr;    // this font's: activated before every use of Handle
    FontChoice Choice;
    bool DesignAdvances = true;  // unhinted advances: no hinting, or slight hinting

    FT_Face Sized() const {
        FT_Activate_Size(Size);
        return Handle;
    }
};

TextFont::TextFont(const FontRequest& Request, FontLibrary& Library) : Request_(Request), Library_(Library) {
    OpenFace(ChooseFont(Request));  // the font itself, whose metrics the text box takes
    FT_Face Main = Faces_[0]->Sized();
    long Ascender = Main->ascender, Descender = Main->descender;
    // Fonts that ask for their typographic metrics get them.
    const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Main, FT_SFNT_OS2));
    if (Os2 && Os2->version != 0xFFFF && (Os2->fsSelection & 0x80) != 0) {
        Ascender = Os2->sTypoAscender;
        Descender = Os2->sTypoDescender;
    }
    if (FT_IS_SCALABLE(Main)) {
        Ascent_ = RoundedPixels(Scaled(Main, Ascender));
        Descent_ = RoundedPixels(Scaled(Main, -Descender));
        const long UnderlineThickness = std::max(64L, Scaled(Main, Main->underline_thickness));
        Underline_ = {RoundedPixels(Scaled(Main, -Main->underline_position)), RoundedPixels(UnderlineThickness)};
        if (Os2 && Os2->version != 0xFFFF && Os2->yStrikeoutSize > 0)
            StrikeOut_ = {-RoundedPixels(Scaled(Main, Os2->yStrikeoutPosition)),
                          std::max(1, RoundedPixels(Scaled(Main, Os2->yStrikeoutSize)))};
        else
            StrikeOut_ = {-Ascent_ / 3, Underline_.Thickness};
    } else {
        Ascent_ = RoundedPixels(Main->size->metrics.ascender);
        Descent_ = RoundedPixels(-Main->size->metrics.descender);
        StrikeOut_ = {-Ascent_ / 3, 1};
        Underline_ = {1, 1};
    }
    Underline_.Thickness = std::max(1, Underline_.Thickness);
    // PANOSE's serif style: 11-13 are the sans serif styles, 2-10 the serif ones.
    const int SerifStyle = Os2 && Os2->version != 0xFFFF ? Os2->panose[1] : 0;
    Generic_ = FT_IS_FIXED_WIDTH(Main)                ? "monospace"
               : SerifStyle >= 2 && SerifStyle <= 10 ? "serif"
                                                     : "sans-serif";
}

TextFont::~TextFont() = default;

TextFont::Face& TextFont::FaceAt(int Index) { return *Faces_.at(static_cast<std::size_t>(Index)); }

const FontChoice& TextFont::ChoiceOf(int Face) { return FaceAt(Face).Choice; }

int TextFont::OpenFace(const FontChoice& Choice) {
    for (std::size_t I = 0; I < Faces_.size(); ++I)
        if (Faces_[I]->Choice.File == Choice.File && Faces_[I]->Choice.Index == Choice.Index)
            return static_cast<int>(I);
    auto Made = std::make_unique<Face>();
    Made->Choice = Choice;
    Made->Handle = Library_.FaceOf(Choice);
    if (Made->Handle) Made->Size = Library_.SizeOn(Made->Handle);
    if (!Made->Size) throw PictureError(PictureMessageId::FontFile, {Choice.File});
    FT_Activate_Size(Made->Size);
    if (FT_IS_SCALABLE(Made->Handle)) {
        FT_Set_Pixel_Sizes(Made->Handle, 0, static_cast<FT_UInt>(Request_.PixelSize));
    } else if (Made->Handle->num_fixed_sizes > 0) {
        // A bitmap font: the strike nearest the size asked for.
        int Best = 0;
        for (int I = 1; I < Made->Handle->num_fixed_sizes; ++I)
            if (std::abs(Made->Handle->available_sizes[I].height - Request_.PixelSize) <
                std::abs(Made->Handle->available_sizes[Best].height - Request_.PixelSize))
                Best = I;
        FT_Select_Size(Made->Handle, Best);
    }
    Made->DesignAdvances = !Choice.Hinting || Choice.HintStyle <= 1;
    Faces_.push_back(std::move(Made));
    return static_cast<int>(Faces_.size() - 1);
}

TextFont::CharGlyph TextFont::FindGlyph(char32_t Character) {
    CharGlyph Found{0, 0, 0};
    if (!IsControl(Character)) {
        Found.Glyph = FT_Get_Char_Index(Faces_[0]->Handle, Character);
        if (Found.Glyph == 0)
            if (const auto Fallback = ChooseFallback(Request_, Character)) {
                const int Index = OpenFace(*Fallback);
                if (const unsigned Glyph = FT_Get_Char_Index(Faces_[static_cast<std::size_t>(Index)]->Handle, Character))
                    Found = {Index, Glyph, 0};
            }
    }
    // Control characters and characters no font has: the font's own missing-glyph box.
    Face& In = *Faces_[static_cast<std::size_t>(Found.Face)];
    const bool Design = In.DesignAdvances;
    // The unhinted advance from the font's metrics where the driver has it at hand (hmtx),
    // without interpreting the glyph: the value a loaded glyph's linear advance gives (all
    // 146 scalable fonts of this machine, every glyph to U+024F at 6-64 px). Loading the
    // eight glyphs of an EAN-13's text for their advances took 45,000 instructions each,
    // a sixth of a picture's run.
    FT_Fixed Fast = 0;
    if (Design && FT_IS_SCALABLE(In.Handle) &&
        FT_Get_Advance(In.Sized(), Found.Glyph, FT_LOAD_NO_HINTING | FT_ADVANCE_FLAG_FAST_ONLY, &Fast) == 0) {
        Found.Advance = Fast >> 10;
        return Found;
    }
    if (FT_Load_Glyph(In.Sized(), Found.Glyph, Design ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_MONO) == 0) {
        const FT_GlyphSlot Slot = In.Handle->glyph;
        Found.Advance = Design && FT_IS_SCALABLE(In.Handle) ? Slot->linearHoriAdvance >> 10
                                                            : (Slot->metrics.horiAdvance + 32) & -64;
    }
    return Found;
}

TextFont::CharGlyph TextFont::GlyphOf(char32_t Character) {
    if (Character < 128) {
        CharGlyph& Slot = Ascii_[Character];
        if (Slot.Face < 0) Slot = FindGlyph(Character);
        return Slot;
    }
    const auto Found = Others_.find(Character);
    if (Found != Others_.end()) return Found->second;
    return Others_.emplace(Character, FindGlyph(Character)).first->second;
}

std::vector<PlacedGlyph> TextFont::Layout(std::string_view Text, std::int64_t* Advance) {
    std::vector<PlacedGlyph> Glyphs;
    std::int64_t Pen = 0;
    for (const char32_t Character : DecodeUtf8(Text)) {
        const CharGlyph Glyph = GlyphOf(Character);
        Glyphs.push_back({Glyph.Face, Glyph.Glyph, Pen});
        Pen += Glyph.Advance;
    }
    if (Advance) *Advance = Pen;
    return Glyphs;
}

int TextFont::TextWidth(std::string_view Text) {
    std::int64_t Pen = 0;
    // The usual text is ASCII: summed without decoding.
    if (std::all_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; })) {
        for (const char C : Text) Pen += GlyphOf(static_cast<unsigned char>(C)).Advance;
    } else {
        Layout(Text, &Pen);
    }
    const std::int64_t Pixels = (Pen + 32) >> 6;
    return Pixels > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(Pixels);
}

void TextFont::Load(const PlacedGlyph& Glyph, bool Hinted) {
    Face& In = FaceAt(Glyph.Face);
    FT_Int32 Flags = Hinted && In.Choice.Hinting ? FT_LOAD_TARGET_MONO : FT_LOAD_NO_HINTING;
    if (!Hinted) Flags |= FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(In.Sized(), Glyph.Glyph, Flags) != 0) FT_Load_Glyph(In.Handle, 0, Flags);
    const FT_GlyphSlot Slot = In.Handle->glyph;
    if (Slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    if (In.Choice.Embolden) FT_Outline_Embolden(&Slot->outline, Scaled(In.Handle, In.Handle->units_per_EM) / 24);
    if (In.Choice.Shear != 0) {
        const FT_Matrix Slant{0x10000, In.Choice.Shear, 0, 0x10000};
        FT_Outline_Transform(&Slot->outline, &Slant);
    }
}

const GlyphInk& TextFont::Upright(const PlacedGlyph& Glyph) {
    const std::uint64_t Key = static_cast<std::uint64_t>(Glyph.Face) << 32 | Glyph.Glyph;
    if (const auto Found = UprightCache_.find(Key); Found != UprightCache_.end()) return Found->second;
    Load(Glyph, true);
    const FT_GlyphSlot Slot = FaceAt(Glyph.Face).Handle->glyph;
    GlyphInk Ink;
    if (Slot->format == FT_GLYPH_FORMAT_BITMAP || FT_Render_Glyph(Slot, FT_RENDER_MODE_MONO) == 0) Ink = InkOf(Slot);
    return UprightCache_.emplace(Key, std::move(Ink)).first->second;
}

GlyphInk TextFont::Turned(const PlacedGlyph& Glyph, double Angle, long ShiftX, long ShiftY) {
    Load(Glyph, false);
    const FT_GlyphSlot Slot = FaceAt(Glyph.Face).Handle->glyph;
    if (Slot->format != FT_GLYPH_FORMAT_OUTLINE) return {};
    const auto Fixed = [](double V) { return static_cast<FT_Fixed>(std::lround(V * 65536.0)); };
    const double C = std::cos(Angle), S = std::sin(Angle);
    // Counter-clockwise with y upward, as FreeType counts.
    const FT_Matrix Turn{Fixed(C), Fixed(-S), Fixed(S), Fixed(C)};
    FT_Outline_Transform(&Slot->outline, &Turn);
    FT_Outline_Translate(&Slot->outline, ShiftX, ShiftY);
    if (FT_Render_Glyph(Slot, FT_RENDER_MODE_MONO) != 0) return {};
    return InkOf(Slot);
}

const std::vector<OutlineStep>& TextFont::Outline(const PlacedGlyph& Glyph) {
    const std::uint64_t Key = static_cast<std::uint64_t>(Glyph.Face) << 32 | Glyph.Glyph;
    if (const auto Found = Outlines_.find(Key); Found != Outlines_.end()) return Found->second;
    std::vector<OutlineStep> Steps;
    Load(Glyph, false);
    const FT_GlyphSlot Slot = FaceAt(Glyph.Face).Handle->glyph;
    if (Slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        const FT_Outline_Funcs Funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
        OutlineSink Sink{&Steps};
        FT_Outline_Decompose(&Slot->outline, &Funcs, &Sink);
    }
    return Outlines_.emplace(Key, std::move(Steps)).first->second;
}

namespace {

// One thread's FreeType library and the fonts made on it, freed when the thread ends.
struct ThreadFonts {
    FontLibrary Library;
    std::vector<std::pair<std::string, std::unique_ptr<TextFont>>> Fonts;
};

}  // namespace

TextFont& FontOf(const FontRequest& Request) {
    thread_local ThreadFonts Mine;
    const std::string Key = Request.Key();
    for (auto& [Known, Font] : Mine.Fonts)
        if (Known == Key) return *Font;
    Mine.Fonts.emplace_back(Key, std::make_unique<TextFont>(Request, Mine.Library));
    return *Mine.Fonts.back().second;
}

TextFont& FontOf(const TFontSpec& Font, int Dpi) {
    struct Last {
        std::string Name;
        int Size = 0, PixelSize = 0, Dpi = 0;
        bool Bold = false, Italic = false;
        TextFont* Font = nullptr;
    };
    thread_local Last Seen;
    if (!Seen.Font || Seen.Name != Font.Name || Seen.Size != Font.Size || Seen.PixelSize != Font.PixelSize ||
        Seen.Dpi != Dpi || Seen.Bold != Font.Bold || Seen.Italic != Font.Italic) {
        TextFont& Found = FontOf(RequestOf(Font, Dpi));
        Seen = {Font.Name, Font.Size, Font.PixelSize, Dpi, Font.Bold, Font.Italic, &Found};
    }
    return *Seen.Font;
}

}  // namespace quorvel
