// Sheets of labels: the templates of label makers' sheets (brand, part, page, label shape,
// where the labels stand), read from the XML files of a template database such as the one
// Debian installs with glabels-data, or written inline on the command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Label.h"

namespace quorvel::label {

/// Where the template database is installed.
inline constexpr std::string_view DefaultTemplateFolder = "/usr/share/libglabels-3.0/templates";

enum class LabelShape { Rectangle, Round, Ellipse, Cd };

/// A grid of labels on the page: Columns x Rows, the first label's top-left corner at
/// (X0, Y0), the next ones StepX and StepY further. Millimetres from the page's top-left corner.
struct LabelGrid {
    int Columns = 1, Rows = 1;
    double X0 = 0, Y0 = 0, StepX = 0, StepY = 0;
};

/// One sheet: every length in millimetres.
struct SheetTemplate {
    std::string Brand, Part, Description;
    std::string PageName;  // "A4", "US-Letter", "Other"
    double PageWidth = 0, PageHeight = 0;
    LabelShape Shape = LabelShape::Rectangle;
    double Width = 0, Height = 0;  // the label's box; a round or CD label's diameter
    double Corner = 0;             // a rectangle's corner radius
    double Radius = 0;             // a round or CD label's radius
    double Hole = 0;               // a CD label's hole radius
    double Margin = 0;             // kept free of print inside the edge
    std::vector<LabelGrid> Grids;
    std::string EquivalentOf;      // the part this one is made like ("" for itself)
    // Why the template cannot be used (a value that is no length, a shape without a
    // layout), naming its file and line; the other templates of its file stay usable.
    std::optional<Words> Fault;

    /// Brand and part, as people name the sheet: "Avery 5160".
    std::string Name() const { return Brand.empty() ? Part : Brand + " " + Part; }
    std::size_t LabelCount() const;
};

/// The top-left corner of every label's box on the page, in the order labels are filled:
/// grid by grid, row by row, left to right.
struct LabelPlace {
    double X = 0, Y = 0;
};
std::vector<LabelPlace> LabelPlaces(const SheetTemplate& Sheet);

/// A length as the template files write it: a number and "pt", "mm", "cm", "in" or "pc";
/// a number alone is in points. Millimetres, or empty when it is none of these.
std::optional<double> TemplateLength(std::string_view Text);

/// A template file that does not parse, or a sheet that cannot be used: the file and line
/// where it comes from, in both languages.
class TemplateError : public LabelError {
public:
    using LabelError::LabelError;
};

/// Paper sizes by their names: read from the database's paper-sizes.xml.
struct PaperName {
    std::string Id;
    double Width = 0, Height = 0;
};
std::vector<PaperName> ReadPaperSizes(std::string_view Xml, const std::string& FileName);

/// The templates of one file's text; FileName names it in errors. XML that does not parse
/// is a TemplateError; a template with a faulty value keeps its fault and is read on. Templates made like
/// another part keep its name in EquivalentOf until ResolveEquivalents fills them in.
std::vector<SheetTemplate> ReadTemplates(std::string_view Xml, const std::string& FileName,
                                         const std::vector<PaperName>& Papers);

/// Gives every template named as equivalent to another part of its brand that part's
/// page, shape and layouts; one whose part is not there gets that as its fault.
void ResolveEquivalents(std::vector<SheetTemplate>& Sheets);

/// Every template in the database's Folder: its *-templates.xml files, equivalents resolved.
std::vector<SheetTemplate> LoadTemplateFolder(const std::string& Folder);

/// The template named Name ("Avery 5160", "avery l7160", any case and spacing), or a
/// TemplateError that names the nearest ones, or the template's own fault.
const SheetTemplate& FindTemplate(const std::vector<SheetTemplate>& Sheets, std::string_view Name);

/// A sheet written inline:
///   PAGE:LABEL:COLUMNSxROWS@X0,Y0[+STEPX,STEPY][:round=R][:margin=M]
/// PAGE a paper name (A4, US-Letter) or WIDTHxHEIGHT; LABEL WIDTHxHEIGHT, or
/// circle=DIAMETER; lengths with a unit (mm, in, pt, cm), mm when bare. The steps default
/// to the label's size (labels that touch). A TemplateError when it is malformed.
SheetTemplate ParseInlineSheet(std::string_view Text, const std::vector<PaperName>& Papers);

/// Whether Text looks like an inline sheet rather than a name (it holds a ':').
bool IsInlineSheet(std::string_view Text);

}  // namespace quorvel::label
