// Sheets of labels in the label library: the installed template database, lengths in its
// units, inline sheets, CSV records, runs of numbers.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "Csv.h"
#include "Sequence.h"
#include "Templates.h"

namespace quorvel {
namespace {

using namespace label;

// Opening one known file stands for the whole database. The tests that read the installed folder
// skip themselves when it is absent, so a machine without the data reports no failures.
bool HaveDatabase() { return std::ifstream(std::string(DefaultTemplateFolder) + "/paper-sizes.xml").good(); }

// Every <Template of the installed files is read, equivalents resolved; the counts by brand
// go to the log. A template that cannot be used names its file and line.
TEST(Templates, EveryInstalledTemplateLoads) {
    if (!HaveDatabase()) GTEST_SKIP() << "glabels-data is not installed";
    const std::vector<SheetTemplate> Sheets = LoadTemplateFolder(std::string(DefaultTemplateFolder));
    // An independent count for the reader to match. The pattern ends in a space, so an element
    // whose name merely begins with Template is not counted, and each search resumes one character
    // past the last hit, so no tag counts twice.
    std::size_t Written = 0;  // counted in the files' text, apart from the reader
    DIR* Folder = ::opendir(std::string(DefaultTemplateFolder).c_str());
    ASSERT_NE(Folder, nullptr);
    while (const dirent* Entry = ::readdir(Folder)) {
        const std::string Name = Entry->d_name;
        // paper-sizes.xml lives in the same folder but does not end this way, so it stays out of
        // the count.
        if (!Name.ends_with("-templates.xml")) continue;
        std::ifstream In(std::string(DefaultTemplateFolder) + "/" + Name);
        std::stringstream Text;
        Text << In.rdbuf();
        const std::string All = Text.str();
        for (std::size_t At = All.find("<Template "); At != std::string::npos; At = All.find("<Template ", At + 1)) ++Written;
    }
    ::closedir(Folder);
    // Faulty templates are part of the total: the reader has to return them with Fault set, not
    // drop them.
    EXPECT_EQ(Sheets.size(), Written);
    std::map<std::string, std::pair<int, int>> ByBrand;  // usable, faulty
    for (const SheetTemplate& Sheet : Sheets) {
        // The first sight of a brand creates its pair as 0 and 0. The two names are references
        // into the map, so the increments below land in it.
        auto& [Usable, Faulty] = ByBrand[Sheet.Brand];
        if (Sheet.Fault) {
            ++Faulty;
            // The fault either carries its file name and line, or belongs to a template that names
            // another as its equivalent, whose message may lack a place.
            EXPECT_TRUE(Sheet.Fault->English.find(".xml:") != std::string::npos || !Sheet.EquivalentOf.empty()) << Sheet.Fault->English;
            std::cout << "  cannot be used: " << Sheet.Fault->English << '\n';
            continue;
        }
        ++Usable;
        EXPECT_GT(Sheet.LabelCount(), 0U) << Sheet.Name();
        EXPECT_GT(Sheet.PageWidth, 0) << Sheet.Name();
    }
    for (const auto& [Brand, Counts] : ByBrand)
        std::cout << "  " << Brand << ": " << Counts.first << " usable" << (Counts.second ? ", " + std::to_string(Counts.second) + " faulty" : "") << '\n';
}

// Avery 5160 as its file writes it (2.625in x 1in, 3 x 10 from 0.15625in, 0.5in), and
// the parts named equivalent to it and to 7160 (A4, 181.4 x 108 points in its file).
TEST(Templates, NamedSheetsAndTheirEquivalents) {
    if (!HaveDatabase()) GTEST_SKIP() << "glabels-data is not installed";
    const std::vector<SheetTemplate> Sheets = LoadTemplateFolder(std::string(DefaultTemplateFolder));
    // The lookup ignores letter case, here for the brand written in small letters and below for
    // one in capitals.
    const SheetTemplate& Avery = FindTemplate(Sheets, "avery 5160");
    EXPECT_EQ(Avery.PageName, "US-Letter");
    // Sheets hold millimetres whatever unit the file used, so each expectation is the file's
    // inches times 25.4.
    EXPECT_DOUBLE_EQ(Avery.Width, 2.625 * 25.4);
    EXPECT_DOUBLE_EQ(Avery.Grids.at(0).X0, 0.15625 * 25.4);
    EXPECT_DOUBLE_EQ(Avery.Grids.at(0).StepX, 2.78125 * 25.4);
    EXPECT_EQ(Avery.LabelCount(), 30U);
    const SheetTemplate& Same = FindTemplate(Sheets, "AVERY 8160");
    // EquivalentOf holds the part alone, without the brand. The grid must be there too, copied
    // from the part it names, which the next line checks by its top offset.
    EXPECT_EQ(Same.EquivalentOf, "5160");
    EXPECT_DOUBLE_EQ(Same.Grids.at(0).Y0, Avery.Grids.at(0).Y0);
    const SheetTemplate& A4 = FindTemplate(Sheets, "Avery L7160");
    EXPECT_EQ(A4.PageName, "A4");
    // A point is 1/72 inch, so 181.4 points come to about 63.99 mm.
    EXPECT_DOUBLE_EQ(A4.Width, 181.4 * 25.4 / 72);
    EXPECT_EQ(A4.LabelCount(), 21U);
    try {
        // A near miss must throw, not settle for the closest part, but its message has to offer
        // that part: 516 brings up Avery 5160.
        FindTemplate(Sheets, "Avery 516");
        FAIL() << "a part that is not there";
    } catch (const TemplateError& Error) {
        EXPECT_NE(std::string(Error.what()).find("Avery 5160"), std::string::npos) << Error.what();
    }
}

// A bare number is in points, so "72" and "72pt" are both one inch, and a pica is 12 points.
// Exponents are accepted. A unit without a number, an unknown unit and an empty text give no
// value.
TEST(Templates, LengthsInTheirUnits) {
    const struct {
        const char* Text;
        std::optional<double> Mm;
    } Cases[] = {
        {"1in", 25.4}, {"72", 25.4}, {"72pt", 25.4}, {"2.5mm", 2.5}, {"1cm", 10}, {"1pc", 12 * 25.4 / 72},
        {"1e-05pt", 1e-05 * 25.4 / 72}, {"in", std::nullopt}, {"5 furlongs", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& Case : Cases) {
        const auto Got = TemplateLength(Case.Text);
        // This has to stop the test on a mismatch: past it, a value in Got means there is one in
        // Case.Mm, which is dereferenced below.
        ASSERT_EQ(Got.has_value(), Case.Mm.has_value()) << Case.Text;
        if (Got) {
            EXPECT_DOUBLE_EQ(*Got, *Case.Mm) << Case.Text;
        }
    }
}

// A template file's faults name the file and the line; the other templates stay usable.
TEST(Templates, FaultsNameTheFileAndLine) {
    const std::vector<PaperName> Papers{{"A4", 210, 297}};
    try {
        // Broken nesting throws for the file as a whole. The line reported is that of the closing
        // tag, the fourth, not that of the element left open on the third.
        ReadTemplates("<Glabels-templates>\n<Template brand=\"A\" part=\"1\" size=\"A4\">\n<Label-round radius=\"1in\">\n</Template>\n",
                      "bad.xml", Papers);
        FAIL() << "an element closed out of order";
    } catch (const TemplateError& Error) {
        EXPECT_STREQ(Error.what(), "bad.xml:4: </Template> closes <Label-round>");
    }
    // Here the nesting is sound and one value is bad, so reading goes on: the first template comes
    // back with its fault, the second, a 2 by 3 grid, complete.
    const std::vector<SheetTemplate> Read = ReadTemplates(
        "<Glabels-templates>\n<Template brand=\"A\" part=\"1\" size=\"A4\">\n<Label-round radius=\"in\">\n"
        "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-round></Template>\n"
        "<Template brand=\"A\" part=\"2\" size=\"A4\"><Label-round radius=\"10mm\"><Layout nx=\"2\" ny=\"3\" x0=\"1mm\" y0=\"1mm\" dx=\"25mm\" dy=\"25mm\"/></Label-round></Template>\n"
        "</Glabels-templates>",
        "mixed.xml", Papers);
    ASSERT_EQ(Read.size(), 2U);
    ASSERT_TRUE(Read[0].Fault);
    EXPECT_EQ(Read[0].Fault->English, "mixed.xml:3: radius=\"in\" is not a length");
    EXPECT_FALSE(Read[1].Fault);
    EXPECT_EQ(LabelPlaces(Read[1]).size(), 6U);
    // The last label is in the third row, two steps of 25 mm below the 1 mm start: 1 + 2 * 25 =
    // 51.
    EXPECT_DOUBLE_EQ(LabelPlaces(Read[1]).back().Y, 51);
}

TEST(Templates, InlineSheets) {
    const std::vector<PaperName> Papers{{"A4", 210, 297}, {"US-Letter", 215.9, 279.4}};
    // The order is page, label size, columns x rows @ first corner, then options; bare numbers are
    // millimetres. Without a pitch the labels touch. Places run along the rows, so index 4 of 3
    // columns is the second label of the second row: X is 70 and Y is 0.5 + 37 = 37.5.
    const SheetTemplate A4 = ParseInlineSheet("a4:70x37:3x8@0,0.5:round=2:margin=1", Papers);
    EXPECT_EQ(A4.PageName, "A4");
    EXPECT_EQ(A4.LabelCount(), 24U);
    EXPECT_DOUBLE_EQ(LabelPlaces(A4)[4].X, 70);
    EXPECT_DOUBLE_EQ(LabelPlaces(A4)[4].Y, 37.5);
    EXPECT_DOUBLE_EQ(A4.Corner, 2);
    // The page may be given by its size, and circle takes a diameter, so 2in makes a radius of
    // 25.4 mm. The part after + is the pitch. Index 5 of 4 columns is again second column, second
    // row: 0.5in + 2in.
    const SheetTemplate Round = ParseInlineSheet("8.5inx11in:circle=2in:4x5@0.5in,0.75in+2in,2in", Papers);
    EXPECT_EQ(Round.Shape, LabelShape::Round);
    EXPECT_DOUBLE_EQ(Round.Radius, 25.4);
    EXPECT_DOUBLE_EQ(LabelPlaces(Round)[5].X, 0.5 * 25.4 + 2 * 25.4);
    // In turn: no grid, four columns of 70 mm on a page 210 mm wide, a label with one side, an
    // unknown paper, an unknown option, and no columns. Three columns fill the 210 mm exactly and
    // are accepted.
    for (const char* Bad : {"A4:70x37", "A4:70x37:4x8@0,0", "A4:70:3x8@0,0", "B7:70x37:3x8@0,0", "A4:70x37:3x8@0,0:bleed=1",
                            "A4:70x37:0x8@0,0"})
        EXPECT_THROW(ParseInlineSheet(Bad, Papers), TemplateError) << Bad;
}

// RFC 4180's cases, and what exporters write beside them (a byte-order mark, LF alone).
TEST(Csv, RecordsAndTheirLines) {
    const struct {
        const char* Bytes;
        std::vector<std::vector<std::string>> Records;
        std::vector<std::size_t> Lines;
        std::size_t FaultLine;  // 0: none
    } Cases[] = {
        {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}, 0},
        {"\xEF\xBB\xBFsku,name\n1,x", {{"sku", "name"}, {"1", "x"}}, {1, 2}, 0},
        {"a,\"b,c\",\"d\"\"e\"\n", {{"a", "b,c", "d\"e"}}, {1}, 0},
        {"\"two\nlines\",x\n3,4\n", {{"two\nlines", "x"}, {"3", "4"}}, {1, 3}, 0},
        {"a,,\n\n\nb\n", {{"a", "", ""}, {"b"}}, {1, 4}, 0},
        {"a\rb,c\n", {{"a\rb", "c"}}, {1}, 0},
        {"a,b\n1,\"open\n2,3\n", {{"a", "b"}}, {1}, 2},
        {"a,b\n\"x\"y,2\n", {{"a", "b"}}, {1}, 2},
    };
    for (const auto& Case : Cases) {
        CsvReader Reader(Case.Bytes);
        CsvRecord Record;
        std::vector<std::vector<std::string>> Records;
        std::vector<std::size_t> Lines;
        std::size_t Fault = 0;
        try {
            // Next throws at a fault, after earlier records have been collected, so the
            // comparisons below also prove that those were delivered first.
            while (Reader.Next(Record)) {
                Records.push_back(Record.Fields);
                Lines.push_back(Record.Line);
            }
        } catch (const CsvError& Error) {
            Fault = Error.Line();
        }
        EXPECT_EQ(Records, Case.Records) << Case.Bytes;
        EXPECT_EQ(Lines, Case.Lines) << Case.Bytes;
        EXPECT_EQ(Fault, Case.FaultLine) << Case.Bytes;
    }
}

// A field past the reader's bound is measured to its end and dropped, quoted or not, and
// the fields and lines after it read as ever; a field at the bound is kept.
TEST(Csv, FieldsPastTheBoundAreMeasuredNotHeld) {
    constexpr std::size_t Most = 4;
    const struct {
        const char* Bytes;
        std::vector<std::string> Fields;  // of the first record
        std::vector<CsvLongField> Long;
        std::size_t NextLine;  // the second record's line
        const char* Note;
    } Cases[] = {
        {"abcd,x\ny", {"abcd", "x"}, {}, 2, "at the bound"},
        {"abcde,x\ny", {"", "x"}, {{0, 5}}, 2, "one past it"},
        {"x,abcde\r\ny", {"x", ""}, {{1, 5}}, 2, "the CR of CRLF is not counted"},
        {"\"ab\"\"c\",\"a\nbcdef\",x\ny", {"ab\"c", "", "x"}, {{1, 7}}, 3, "quoted: \"\" is one byte, a line end counts"},
        {"abcdefgh,\"ijklmnop\"\ny", {"", ""}, {{0, 8}, {1, 8}}, 2, "two in one record"},
    };
    for (const auto& Case : Cases) {
        CsvReader Reader(Case.Bytes, Most);
        CsvRecord Record;
        ASSERT_TRUE(Reader.Next(Record)) << Case.Note;
        EXPECT_EQ(Record.Fields, Case.Fields) << Case.Note;
        // A long field keeps its place as an empty string, so later columns do not shift;
        // LongFields gives its index from 0 and its full length in bytes.
        EXPECT_EQ(Record.LongFields, Case.Long) << Case.Note;
        // The same Record is passed again, which shows that a long field neither disturbs the next
        // record nor leaves its entry behind.
        ASSERT_TRUE(Reader.Next(Record)) << Case.Note;
        EXPECT_EQ(Record.Fields, std::vector<std::string>{"y"}) << Case.Note;
        EXPECT_TRUE(Record.LongFields.empty()) << Case.Note;
        EXPECT_EQ(Record.Line, Case.NextLine) << Case.Note;
    }
    // The index counts from 0 and the message from 1, so index 2 is told as field 3.
    EXPECT_EQ(FieldTooLong({2, 9000}, 7089).English, "field 3 holds 9000 bytes, more than a field may (at most 7089)");
}

// A column is found by its name, also in another letter case, or by its number from 1; the result
// is an index from 0, so "1" gives 0.
TEST(Csv, ColumnsByNameOrNumber) {
    const std::vector<std::string> Header{"SKU", "Name", "Price"};
    EXPECT_EQ(CsvColumn(Header, "Name"), 1U);
    EXPECT_EQ(CsvColumn(Header, "price"), 2U);
    EXPECT_EQ(CsvColumn(Header, "1"), 0U);
    try {
        CsvColumn(Header, "qty");
        FAIL() << "no such column";
    } catch (const CsvError& Error) {
        EXPECT_STREQ(Error.what(), "line 1: no column 'qty' (the columns: SKU, Name, Price)");
    }
}

// Both ends belong to the run, and their order sets the direction: 3..1 counts down. A step need
// not hit the end: -2..2/3 gives -2 and 1, since 4 is past it. The width pads with spaces, or with
// zeros after a leading 0, and includes the sign; doubled braces stand for one.
TEST(Sequence, RunsAndTheirText) {
    const struct {
        const char* Run;
        const char* Format;
        std::vector<std::string> Texts;
    } Cases[] = {
        {"1..3", "{n}", {"1", "2", "3"}},
        {"8..12/2", "SKU-{n:05}", {"SKU-00008", "SKU-00010", "SKU-00012"}},
        {"3..1", "{n:3}|", {"  3|", "  2|", "  1|"}},
        {"-2..2/3", "{{{n:03}}}", {"{-02}", "{001}"}},
    };
    for (const auto& Case : Cases) {
        const NumberRun Run = ParseNumberRun(Case.Run);
        const NumberFormat Format(Case.Format);
        std::vector<std::string> Texts;
        for (std::uint64_t I = 0; I < Run.Count(); ++I) Texts.push_back(Format.Of(Run.At(I)));
        EXPECT_EQ(Texts, Case.Texts) << Case.Run << " " << Case.Format;
    }
    // The last run is well formed but holds 2^64 numbers, one more than a 64-bit count can
    // express. A step is a distance, so zero and negative ones are refused even where the ends
    // would fit.
    for (const char* Bad : {"1-10", "1..", "a..3", "1..10/0", "1..10/-1", "-9223372036854775808..9223372036854775807"})
        EXPECT_THROW(ParseNumberRun(Bad), LabelError) << Bad;
    // A format without {n} is refused, since every label would get the same text; so are an empty
    // or negative width, another name and a single closing brace.
    for (const char* Bad : {"SKU", "{n:}", "{m}", "{n:-5}", "x}"}) EXPECT_THROW(NumberFormat{Bad}, LabelError) << Bad;
}

}  // namespace
}  // namespace quorvel
