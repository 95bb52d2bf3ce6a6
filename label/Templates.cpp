/*
 * Turns descriptions of label sheets, from XML template files or a one-line text typed by the
 * user, into SheetTemplate values with all lengths in millimetres. LoadTemplateFolder reads the
 * paper sizes first, because templates refer to them by name, then the template files, and only
 * then fills in the templates that are equivalents of others. FindTemplate picks a sheet from that
 * list by name, while ParseInlineSheet builds one straight from text. A fault in a label's markup
 * is stored in its sheet, so that it is thrown only when FindTemplate selects that sheet;
 * malformed XML fails the whole load.
 */
#include "Templates.h"

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "Messages.h"
#include "Names.h"
#include "Xml.h"

namespace quorvel::label {

namespace {

constexpr double MmPerInch = 25.4;
// A point is 1/72 inch, about 0.353 mm.
constexpr double MmPerPoint = MmPerInch / 72;

// A number written in plain decimal notation, as template files and inline sheets do.
std::optional<double> Number(std::string_view Text) {
    double Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    // from_chars stops at the first character it can't use, so End must be the end of the text:
    // "12x" is refused rather than read as 12. It also accepts "inf" and "nan", which isfinite
    // keeps out of the sizes.
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size() || !std::isfinite(Value))
        return std::nullopt;
    return Value;
}

// A length with one of the units; Bare is the millimetres of a number written alone.
std::optional<double> Length(std::string_view Text, double Bare) {
    struct Unit {
        std::string_view Suffix;
        double Mm;
    };
    // The suffixes are all different and two characters long, so at most one matches and their
    // order doesn't matter.
    constexpr Unit Units[] = {{"pt", MmPerPoint}, {"mm", 1}, {"cm", 10}, {"in", MmPerInch}, {"pc", 12 * MmPerPoint}};
    while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
    while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
    for (const Unit& Each : Units)
        if (Text.ends_with(Each.Suffix)) {
            // Spaces were trimmed only at the ends of the whole text, so "2.5cm" gives 25 while
            // "2.5 cm" leaves "2.5 " for Number, which refuses it.
            const auto Value = Number(Text.substr(0, Text.size() - Each.Suffix.size()));
            return Value ? std::optional(*Value * Each.Mm) : std::nullopt;
        }
    // No unit: "72" is 25.4 mm when Bare is MmPerPoint, and 72 mm when Bare is 1.
    const auto Value = Number(Text);
    return Value ? std::optional(*Value * Bare) : std::nullopt;
}

// For messages only: rounded to a tenth, and %g drops the trailing zero, so 296.96 reads "297" and
// 215.9 stays "215.9".
std::string Millimetres(double Mm) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%g", std::round(Mm * 10) / 10);
    return Text;
}

// Builds the error without throwing it, since ReadTemplates also needs one just for its text, to
// store in a sheet.
TemplateError FileError(const std::string& FileName, std::size_t Line, const Words& Reason) {
    return TemplateError(Say(LabelMessage::TemplateFault, {FileName, std::to_string(Line), Reason}));
}

// Reads the attributes of one element, every fault naming the file and the element's line.
struct Attributes {
    // Both members are references, so a reader must not outlive the element and file name it was
    // made from; the callbacks below make one per element.
    const XmlElement& Element;
    const std::string& FileName;

    const std::string& Text(std::string_view Key) const {
        if (const std::string* Value = Element.Attribute(Key)) return *Value;
        throw FileError(FileName, Element.Line, Say(LabelMessage::AttributeMissing, {std::string(Element.Name), std::string(Key)}));
    }
    // Default stands in only for an absent attribute; one that is present but malformed or
    // negative still throws. Zero passes, so callers that need a real size check for it
    // themselves.
    double Mm(std::string_view Key, std::optional<double> Default = std::nullopt) const {
        if (!Element.Attribute(Key) && Default) return *Default;
        const std::string& Value = Text(Key);
        const auto Result = TemplateLength(Value);
        if (!Result || *Result < 0)
            throw FileError(FileName, Element.Line, Say(LabelMessage::NotALength, {std::string(Key), Value}));
        return *Result;
    }
    int Count(std::string_view Key) const {
        const std::string& Value = Text(Key);
        int Result = 0;
        const auto [End, Error] = std::from_chars(Value.data(), Value.data() + Value.size(), Result);
        // The bounds keep a count positive and small enough that LabelCount's products and the int
        // loops of LabelPlaces stay far from overflow.
        if (Value.empty() || Error != std::errc() || End != Value.data() + Value.size() || Result < 1 || Result > 10000)
            throw FileError(FileName, Element.Line, Say(LabelMessage::NotALabelCount, {std::string(Key), Value}));
        return Result;
    }
};

std::string ReadFile(const std::string& Path) {
    // Binary mode hands the XML reader the file's bytes unchanged on every platform.
    std::ifstream In(Path, std::ios::binary);
    if (!In) throw TemplateError(Say(LabelMessage::CannotReadFile, {Path}));
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

}  // namespace

std::size_t SheetTemplate::LabelCount() const {
    std::size_t Count = 0;
    // Widened before multiplying, so the product is not computed in int.
    for (const LabelGrid& Grid : Grids) Count += static_cast<std::size_t>(Grid.Columns) * static_cast<std::size_t>(Grid.Rows);
    return Count;
}

// Places come grid by grid, then row by row, left to right within a row; an index into the result
// therefore depends on the order of the Layout elements. With X0 10 and StepX 70, column 2 starts
// at 150 mm.
std::vector<LabelPlace> LabelPlaces(const SheetTemplate& Sheet) {
    std::vector<LabelPlace> Places;
    Places.reserve(Sheet.LabelCount());
    for (const LabelGrid& Grid : Sheet.Grids)
        for (int Row = 0; Row < Grid.Rows; ++Row)
            for (int Column = 0; Column < Grid.Columns; ++Column)
                Places.push_back({Grid.X0 + Column * Grid.StepX, Grid.Y0 + Row * Grid.StepY});
    return Places;
}

// A bare number in a template file is in points, unlike in an inline sheet, where it is
// millimetres.
std::optional<double> TemplateLength(std::string_view Text) { return Length(Text, MmPerPoint); }

std::vector<PaperName> ReadPaperSizes(std::string_view Xml, const std::string& FileName) {
    std::vector<PaperName> Papers;
    const auto Fault = ReadXml(
        Xml,
        [&](const XmlElement& Element, std::size_t) -> std::optional<XmlFault> {
            // The depth is ignored, so a Paper-size element counts wherever it is nested. A
            // missing or bad attribute throws out through ReadXml and fails the whole file.
            if (Element.Name != "Paper-size") return std::nullopt;
            const Attributes Read{Element, FileName};
            Papers.push_back({Read.Text("id"), Read.Mm("width"), Read.Mm("height")});
            return std::nullopt;
        },
        [](std::string_view, std::size_t) {});
    if (Fault) throw FileError(FileName, Fault->Line, Fault->Reason);
    return Papers;
}

std::vector<SheetTemplate> ReadTemplates(std::string_view Xml, const std::string& FileName,
                                         const std::vector<PaperName>& Papers) {
    std::vector<SheetTemplate> Sheets;
    // Kept because the closing callback gets only a name and a depth, yet its fault must name the
    // line where the template began.
    std::size_t TemplateLine = 0;
    // InLabel is true between the start and end of the label being laid out, so margins and
    // layouts of later labels are ignored. HasLabel stays true until the next template starts and
    // blocks a second label.
    bool InLabel = false, HasLabel = false;
    const auto ReadElement = [&](const XmlElement& Element, std::size_t Depth) {
        const Attributes Read{Element, FileName};
        if (Depth == 1 && Element.Name == "Template") {
            SheetTemplate Sheet;
            TemplateLine = Element.Line;
            HasLabel = false;
            Sheet.Brand = Read.Text("brand");
            Sheet.Part = Read.Text("part");
            if (const std::string* Equivalent = Element.Attribute("equiv")) {
                // An equivalent gives no page or label here; ResolveEquivalents copies them from
                // the template named.
                Sheet.EquivalentOf = *Equivalent;
            } else {
                Sheet.PageName = Read.Text("size");
                // These two page names carry their own measures in the template; any other must be
                // the id of a known paper size.
                if (Sheet.PageName == "Other" || Sheet.PageName == "roll") {
                    Sheet.PageWidth = Read.Mm("width");
                    Sheet.PageHeight = Read.Mm("height");
                } else {
                    const auto Paper = std::ranges::find(Papers, Sheet.PageName, &PaperName::Id);
                    if (Paper == Papers.end())
                        throw FileError(FileName, Element.Line, Say(LabelMessage::UnknownPaperSize, {Sheet.PageName}));
                    Sheet.PageWidth = Paper->Width;
                    Sheet.PageHeight = Paper->Height;
                }
            }
            // The later key wins: "description" replaces "_description" when both are present.
            for (const char* Key : {"_description", "description"})
                if (const std::string* Description = Element.Attribute(Key)) Sheet.Description = *Description;
            // Added before its children are read, because the label and layout elements write to
            // Sheets.back().
            Sheets.push_back(std::move(Sheet));
        } else if (Depth == 2 && Element.Name.starts_with("Label-") && !Sheets.empty() && !HasLabel) {
            // A template describes one kind of label; its first shape is the one laid out.
            SheetTemplate& Sheet = Sheets.back();
            // Set before the attributes are read, so a label with a bad attribute still counts as
            // this template's label.
            HasLabel = InLabel = true;
            if (Element.Name == "Label-rectangle") {
                Sheet.Shape = LabelShape::Rectangle;
                Sheet.Width = Read.Mm("width");
                Sheet.Height = Read.Mm("height");
                Sheet.Corner = Read.Mm("round", 0.0);
            } else if (Element.Name == "Label-ellipse") {
                Sheet.Shape = LabelShape::Ellipse;
                Sheet.Width = Read.Mm("width");
                Sheet.Height = Read.Mm("height");
            } else if (Element.Name == "Label-round" || Element.Name == "Label-cd") {
                const bool Cd = Element.Name == "Label-cd";
                Sheet.Shape = Cd ? LabelShape::Cd : LabelShape::Round;
                // Width and Height are the box around the circle: a radius of 60 gives 120 x 120
                // unless a CD label narrows it with w or h.
                const double Radius = Sheet.Radius = Read.Mm("radius");
                // A CD label may be clipped to a box narrower than its circle.
                Sheet.Width = Cd ? Read.Mm("w", 2 * Radius) : 2 * Radius;
                Sheet.Height = Cd ? Read.Mm("h", 2 * Radius) : 2 * Radius;
                if (Cd) Sheet.Hole = Read.Mm("hole");
            } else {
                throw FileError(FileName, Element.Line, Say(LabelMessage::UnknownLabelShape, {std::string(Element.Name)}));
            }
            // Mm lets zero through, so a label without area is caught here, for every shape at
            // once.
            if (Sheet.Width <= 0 || Sheet.Height <= 0) throw FileError(FileName, Element.Line, Say(LabelMessage::LabelOfNoSize));
        } else if (Depth == 3 && InLabel && Element.Name == "Markup-margin") {
            Sheets.back().Margin = Read.Mm("size");
        } else if (Depth == 3 && InLabel && Element.Name == "Layout") {
            // Each Layout adds a grid, so one sheet can hold several blocks of labels. The steps
            // may be left out: with a single column or row they are only ever multiplied by 0.
            LabelGrid Grid;
            Grid.Columns = Read.Count("nx");
            Grid.Rows = Read.Count("ny");
            Grid.X0 = Read.Mm("x0");
            Grid.Y0 = Read.Mm("y0");
            Grid.StepX = Read.Mm("dx", 0.0);
            Grid.StepY = Read.Mm("dy", 0.0);
            Sheets.back().Grids.push_back(Grid);
        }
    };
    const auto Start = [&](const XmlElement& Element, std::size_t Depth) -> std::optional<XmlFault> {
        try {
            ReadElement(Element, Depth);
        } catch (const TemplateError& Error) {
            // With no sheet in the list there is nowhere to keep the fault, so it goes to the
            // caller and ends the reading.
            if (Sheets.empty() || Depth == 0) throw;
            // The first fault is kept, as later ones may only follow from it. Both language texts
            // are saved, so FindTemplate can rebuild the error later.
            if (!Sheets.back().Fault) Sheets.back().Fault = Words{Error.what(), Error.Text(Language::Chinese)};
            HasLabel = true;  // the fault says what is wrong; no second one for a missing shape
        }
        // No fault is reported to ReadXml: it is already stored in the sheet, and one bad label
        // must not cost the file its other templates.
        return std::nullopt;
    };
    const auto End = [&](std::string_view Name, std::size_t Depth) {
        if (Depth == 2 && Name.starts_with("Label-")) InLabel = false;
        if (Depth == 1 && Name == "Template" && !Sheets.empty()) {
            SheetTemplate& Sheet = Sheets.back();
            // Equivalents are exempt, having no shape or grid until ResolveEquivalents runs. A
            // sheet that passes here without a fault has both a label and at least one grid.
            if (Sheet.EquivalentOf.empty() && !Sheet.Fault && (!HasLabel || Sheet.Grids.empty())) {
                const TemplateError Error = FileError(FileName, TemplateLine, Say(HasLabel ? LabelMessage::NoLabelLayout : LabelMessage::NoLabelShape, {Sheet.Name()}));
                Sheet.Fault = Words{Error.what(), Error.Text(Language::Chinese)};
            }
        }
    };
    // This is a fault of the XML itself, which can't be pinned on one template, so the whole file
    // is refused.
    if (const auto Fault = ReadXml(Xml, Start, End)) throw FileError(FileName, Fault->Line, Fault->Reason);
    return Sheets;
}

// Must run once all files are read, since the template named may come from another file. The
// sheets used as models are never changed in the loop, so the result doesn't depend on the order
// in which equivalents are filled.
void ResolveEquivalents(std::vector<SheetTemplate>& Sheets) {
    std::map<std::string, std::size_t> Made;  // "brand\npart", normal names, of templates with a layout
    // Only templates that are not equivalents go in, so an equivalent of an equivalent is reported
    // as missing rather than followed. emplace keeps the first of duplicates, and the newline
    // keeps "ab" + "c" apart from "a" + "bc".
    for (std::size_t I = 0; I < Sheets.size(); ++I)
        if (Sheets[I].EquivalentOf.empty()) Made.emplace(NormalName(Sheets[I].Brand) + '\n' + NormalName(Sheets[I].Part), I);
    for (SheetTemplate& Sheet : Sheets) {
        if (Sheet.EquivalentOf.empty()) continue;
        // The brand is the equivalent's own: a template can only stand for another of the same
        // brand.
        const auto Found = Made.find(NormalName(Sheet.Brand) + '\n' + NormalName(Sheet.EquivalentOf));
        if (Found == Made.end()) {
            Sheet.Fault = Say(LabelMessage::EquivalentMissing, {Sheet.Name(), Sheet.Brand + " " + Sheet.EquivalentOf});
            continue;
        }
        const SheetTemplate& Model = Sheets[Found->second];
        // The copy takes everything, including the model's Fault, so an equivalent of a faulty
        // template is refused with the same message. What identifies the sheet is then put back.
        SheetTemplate Copy = Model;
        Copy.Brand = Sheet.Brand;
        Copy.Part = Sheet.Part;
        Copy.EquivalentOf = Sheet.EquivalentOf;
        if (!Sheet.Description.empty()) Copy.Description = Sheet.Description;
        Sheet = std::move(Copy);
    }
}

std::vector<SheetTemplate> LoadTemplateFolder(const std::string& Folder) {
    const std::string PaperFile = Folder + "/paper-sizes.xml";
    const std::vector<PaperName> Papers = ReadPaperSizes(ReadFile(PaperFile), PaperFile);
    std::vector<std::string> Files;
    if (DIR* Listing = ::opendir(Folder.c_str())) {
        while (const dirent* Entry = ::readdir(Listing)) {
            const std::string_view Name = Entry->d_name;
            // Copied into a string, because the next readdir may overwrite the entry that Name
            // points into.
            if (Name.ends_with("-templates.xml")) Files.emplace_back(Name);
        }
        ::closedir(Listing);
    }
    if (Files.empty())
        throw TemplateError(Say(LabelMessage::NoTemplates, {Folder}));
    std::ranges::sort(Files);  // the same order, and so the same first match, on every system
    std::vector<SheetTemplate> Sheets;
    for (const std::string& Name : Files) {
        const std::string Path = Folder + "/" + Name;
        std::vector<SheetTemplate> Read = ReadTemplates(ReadFile(Path), Path, Papers);
        std::ranges::move(Read, std::back_inserter(Sheets));
    }
    ResolveEquivalents(Sheets);
    return Sheets;
}

// Tries the full name, then the part alone, then throws with the nearest names. The reference
// returned points into Sheets, so that vector must outlive it and not be changed meanwhile.
const SheetTemplate& FindTemplate(const std::vector<SheetTemplate>& Sheets, std::string_view Name) {
    const std::string Wanted = NormalName(Name);
    const auto Usable = [](const SheetTemplate& Sheet) -> const SheetTemplate& {
        if (Sheet.Fault) throw TemplateError(*Sheet.Fault);
        return Sheet;
    };
    // The first match in list order wins, which is why LoadTemplateFolder sorts its files.
    for (const SheetTemplate& Sheet : Sheets)
        if (NormalName(Sheet.Name()) == Wanted) return Usable(Sheet);
    // The part alone, when one brand has it.
    const SheetTemplate* Only = nullptr;
    int Found = 0;
    for (const SheetTemplate& Sheet : Sheets)
        if (NormalName(Sheet.Part) == Wanted) Only = &Sheet, ++Found;
    // Two or more sheets with this part are ambiguous, so none is chosen and the search ends in
    // the error below.
    if (Found == 1) return Usable(*Only);

    std::vector<std::pair<std::size_t, std::string>> Near;
    for (const SheetTemplate& Sheet : Sheets) {
        const std::string Full = NormalName(Sheet.Name());
        // The 1 added to the part's distance ranks a full name ahead of a part that is equally
        // close.
        const std::size_t Distance = std::min(NameDistance(Wanted, Full), NameDistance(Wanted, NormalName(Sheet.Part)) + 1);
        // Longer names may differ more: up to 2 for a wanted name of 8 characters, up to 4 for one
        // of 16.
        if (Distance <= std::max<std::size_t>(2, Wanted.size() / 4)) Near.emplace_back(Distance, Sheet.Name());
    }
    // Sorts by distance, then by name, so the five shown are the closest and come in a steady
    // order.
    std::ranges::sort(Near);
    std::string Names;
    for (std::size_t I = 0; I < std::min<std::size_t>(Near.size(), 5); ++I) Names += (I ? ", " : "") + Near[I].second;
    throw TemplateError(Say(LabelMessage::UnknownSheet, {std::string(Name), Names.empty() ? Say(LabelMessage::SeeListSheets)
                                                                                         : Say(LabelMessage::NearestSheets, {Names})}));
}

bool IsInlineSheet(std::string_view Text) { return Text.find(':') != std::string_view::npos; }

// The form is page:label:columns x rows@x,y with optional +dx,dy and then optional round= and
// margin= parts. For example "210x297:70x37:3x8@0,0.5" is 3 columns and 8 rows of 70 x 37 mm
// labels, the first 0.5 mm from the top.
SheetTemplate ParseInlineSheet(std::string_view Text, const std::vector<PaperName>& Papers) {
    const std::string Typed(Text);
    const auto Bad = [&](const Words& Reason) { return TemplateError(Say(LabelMessage::InlineSheetFault, {Typed, Reason})); };
    std::vector<std::string_view> Parts;
    for (std::string_view Rest = Text;;) {
        const std::size_t Colon = Rest.find(':');
        // When no colon is left, substr takes the whole rest, so the last piece is added before
        // the loop ends. Empty pieces are kept: a colon at the very end makes an empty part, which
        // is refused as unknown below.
        Parts.push_back(Rest.substr(0, Colon));
        if (Colon == std::string_view::npos) break;
        Rest = Rest.substr(Colon + 1);
    }
    if (Parts.size() < 3) throw Bad(Say(LabelMessage::InlineNeedsParts));
    const auto Mm = [&](std::string_view Piece, LabelMessage What) {
        const auto Value = Length(Piece, 1);
        if (!Value || *Value < 0) throw Bad(Say(LabelMessage::InlineNotALength, {Say(What), std::string(Piece)}));
        return *Value;
    };
    // Splits at the first separator. No unit contains an "x", so "8.5inx11in" comes apart as
    // "8.5in" and "11in".
    const auto Pair = [&](std::string_view Piece, char Between, LabelMessage What) {
        const std::size_t At = Piece.find(Between);
        if (At == std::string_view::npos) throw Bad(Say(LabelMessage::InlineNeedsTwoValues, {Say(What), std::string(Piece)}));
        return std::pair{Piece.substr(0, At), Piece.substr(At + 1)};
    };
    SheetTemplate Sheet;
    Sheet.Brand = "";
    Sheet.Part = Typed;
    Sheet.Description = "custom sheet";
    // Names are tried before measures, so a paper whose name contains an "x" is not split as a
    // width and height.
    const auto Paper = std::ranges::find_if(Papers, [&](const PaperName& Each) { return NormalName(Each.Id) == NormalName(Parts[0]); });
    if (Paper != Papers.end()) {
        Sheet.PageName = Paper->Id;
        Sheet.PageWidth = Paper->Width;
        Sheet.PageHeight = Paper->Height;
    } else {
        const auto [W, H] = Pair(Parts[0], 'x', LabelMessage::ThePage);
        Sheet.PageName = "Other";
        Sheet.PageWidth = Mm(W, LabelMessage::ThePageWidth);
        Sheet.PageHeight = Mm(H, LabelMessage::ThePageHeight);
    }
    if (Parts[1].starts_with("circle=")) {
        Sheet.Shape = LabelShape::Round;
        Sheet.Width = Sheet.Height = Mm(Parts[1].substr(7), LabelMessage::TheDiameter);
        Sheet.Radius = Sheet.Width / 2;
    } else {
        const auto [W, H] = Pair(Parts[1], 'x', LabelMessage::TheLabel);
        Sheet.Width = Mm(W, LabelMessage::TheLabelWidth);
        Sheet.Height = Mm(H, LabelMessage::TheLabelHeight);
    }
    LabelGrid Grid;
    const auto [Counts, Place] = Pair(Parts[2], '@', LabelMessage::TheLayout);
    const auto [Columns, Rows] = Pair(Counts, 'x', LabelMessage::TheLayout);
    const auto Count = [&](std::string_view Piece) {
        int Value = 0;
        const auto [End, Error] = std::from_chars(Piece.data(), Piece.data() + Piece.size(), Value);
        // At most 1000 each way, so an inline sheet never has more than a million labels.
        if (Piece.empty() || Error != std::errc() || End != Piece.data() + Piece.size() || Value < 1 || Value > 1000)
            throw Bad(Say(LabelMessage::InlineNotACount, {std::string(Piece)}));
        return Value;
    };
    Grid.Columns = Count(Columns);
    Grid.Rows = Count(Rows);
    const std::size_t Plus = Place.find('+');
    // Without a plus sign Plus is npos and substr yields the whole place.
    const auto [X0, Y0] = Pair(Place.substr(0, Plus), ',', LabelMessage::TheFirstPlace);
    Grid.X0 = Mm(X0, LabelMessage::TheFirstPlace);
    Grid.Y0 = Mm(Y0, LabelMessage::TheFirstPlace);
    // Without steps the labels touch: each starts where the one before ends.
    Grid.StepX = Sheet.Width;
    Grid.StepY = Sheet.Height;
    if (Plus != std::string_view::npos) {
        const auto [DX, DY] = Pair(Place.substr(Plus + 1), ',', LabelMessage::TheSteps);
        Grid.StepX = Mm(DX, LabelMessage::TheStep);
        Grid.StepY = Mm(DY, LabelMessage::TheStep);
    }
    Sheet.Grids.push_back(Grid);
    // These parts may come in any order; a repeated one replaces the earlier value.
    for (std::size_t I = 3; I < Parts.size(); ++I) {
        if (Parts[I].starts_with("round=")) Sheet.Corner = Mm(Parts[I].substr(6), LabelMessage::TheCornerRadius);
        else if (Parts[I].starts_with("margin=")) Sheet.Margin = Mm(Parts[I].substr(7), LabelMessage::TheMargin);
        else throw Bad(Say(LabelMessage::InlineUnknownPart, {std::string(Parts[I])}));
    }
    if (Sheet.Width <= 0 || Sheet.Height <= 0 || Sheet.PageWidth <= 0 || Sheet.PageHeight <= 0) throw Bad(Say(LabelMessage::InlineSizeZero));
    // The far edge is the first place, one step for each further column, and one label: 0 + 2 * 70
    // + 70 = 210 in the example above, and 0.5 + 7 * 37 + 37 = 296.5 downwards. Places and steps
    // can't be negative, so the left and top edges need no check.
    const double Right = Grid.X0 + (Grid.Columns - 1) * Grid.StepX + Sheet.Width;
    const double Bottom = Grid.Y0 + (Grid.Rows - 1) * Grid.StepY + Sheet.Height;
    // The 0.01 mm allows for rounding in converted units, so labels that exactly fill a page given
    // in inches are not refused.
    if (Right > Sheet.PageWidth + 0.01 || Bottom > Sheet.PageHeight + 0.01)
        throw Bad(Say(LabelMessage::InlineBeyondPage,
                      {Millimetres(Right), Millimetres(Bottom), Millimetres(Sheet.PageWidth), Millimetres(Sheet.PageHeight)}));
    return Sheet;
}

}  // namespace quorvel::label
