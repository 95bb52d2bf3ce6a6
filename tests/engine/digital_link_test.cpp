// GS1 Digital Link URIs: the AIs of the path and the query read into element strings and
// checked against the AI dictionary; each rule of the URI syntax broken once, refused with
// the part at fault. URIs after the GS1 Digital Link standard's examples.
#include <gtest/gtest.h>

#include "DataError.h"
#include "DigitalLink.h"

namespace quorvel {
namespace {

// Folds success and failure into one string, so that a single table can hold both. The "ok "
// prefix keeps a parsed result from being mistaken for an error, and the error side joins the part
// at fault to its English reason.
std::string Outcome(const std::string& Uri, Gs1Options Options = {}) {
    try {
        return "ok " + ParseDigitalLink(Uri, Options).Text;
    } catch (const EngineError& Error) {
        return Error.Subject() + ": " + ReasonOf(Error, Language::English);
    }
}

struct LinkCase {
    const char* Rule;
    std::string Uri;
    // Compared whole, so a case pins the wording of the reason as well as the part it names.
    std::string Expected;  // "ok <element strings>" or "<part>: <reason>"
    friend void PrintTo(const LinkCase& Case, std::ostream* Out) { *Out << Case.Rule << " " << Case.Uri; }
};

class DigitalLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(DigitalLinks, ValidOnesGiveTheirElementsAndBrokenOnesNameThePart) {
    EXPECT_EQ(Outcome(GetParam().Uri), GetParam().Expected);
}

// Elements come out in path order, followed by those of the query. AB%2F1 becomes AB/1 inside one
// value, so the path has to be split at its slashes before the percent-encoding is decoded; the
// other order would cut the value in two. The GTIN's check digit is 3: its first thirteen digits,
// weighted 3 and 1 in turn from the left, sum to 77, and 80 is the next multiple of ten.
INSTANTIATE_TEST_SUITE_P(
    Valid, DigitalLinks,
    ::testing::Values(
        LinkCase{"key, qualifier, attribute", "https://id.gs1.org/01/09521234543213/10/ABC123?17=251231",
                 "ok (01)09521234543213(10)ABC123(17)251231"},
        LinkCase{"a path of the resolver's before the key; all three qualifiers in order",
                 "https://example.com/shop/items/01/09521234543213/22/2A/10/ABC/21/12345",
                 "ok (01)09521234543213(22)2A(10)ABC(21)12345"},
        LinkCase{"the other qualifier sequence of (01)", "https://example.com/01/09521234543213/235/XYZ",
                 "ok (01)09521234543213(235)XYZ"},
        LinkCase{"a key without qualifiers", "http://id.gs1.org/00/106141411234567897", "ok (00)106141411234567897"},
        LinkCase{"GLN and its extension", "https://id.gs1.org/414/9521234543213/254/32a", "ok (414)9521234543213(254)32a"},
        LinkCase{"percent-encoded value", "https://id.gs1.org/01/09521234543213/10/AB%2F1", "ok (01)09521234543213(10)AB/1"},
        LinkCase{"parameters not named by digits are the resolver's; the fragment the browser's",
                 "HTTPS://id.gs1.org/01/09521234543213?linkType=gs1:pip&17=251231#top",
                 "ok (01)09521234543213(17)251231"},
        LinkCase{"a trailing slash", "https://id.gs1.org/01/09521234543213/", "ok (01)09521234543213"}));

// The part named depends on the stage that refuses. Path faults quote the path segment, query
// faults the parameter, and content faults the element string after decoding, which is why AB%5B1
// is reported as AB[1. In 17=251331 the month is 13. A parameter whose name is all digits is taken
// as an AI, so 99999 is an error where linkType was passed over. LOT shows that an upper-case
// short name is recognised too.
INSTANTIATE_TEST_SUITE_P(
    Broken, DigitalLinks,
    ::testing::Values(
        LinkCase{"scheme", "ftp://id.gs1.org/01/09521234543213",
                 "ftp://id.gs1.org/01/09521234543213: not an http:// or https:// URI with a host"},
        LinkCase{"host", "https:///01/09521234543213", "https:///01/09521234543213: not an http:// or https:// URI with a host"},
        LinkCase{"no primary key", "https://example.com/products/42",
                 "/products/42: no primary key in the path (such as /01/ and a GTIN)"},
        LinkCase{"a key without its value", "https://id.gs1.org/01", "/01: an AI without its value"},
        LinkCase{"a qualifier without its value", "https://id.gs1.org/01/09521234543213/10", "/10: an AI without its value"},
        LinkCase{"check digit", "https://id.gs1.org/01/09521234543214", "(01)09521234543214: check digit is 4, expected 3"},
        LinkCase{"qualifiers out of order", "https://id.gs1.org/01/09521234543213/21/X/10/ABC",
                 "/10/ABC: not a qualifier of (01) in this place: /22/10/21 | /235, each optional, in this order"},
        LinkCase{"an attribute in the path", "https://id.gs1.org/01/09521234543213/17/251231",
                 "/17/251231: not a qualifier of (01) in this place: /22/10/21 | /235, each optional, in this order"},
        LinkCase{"a key that takes no qualifier", "https://id.gs1.org/00/106141411234567897/10/A",
                 "/10/A: not a qualifier of the key in this place"},
        LinkCase{"a qualifier in the query", "https://id.gs1.org/01/09521234543213?10=ABC",
                 "10=ABC: the key (01) or its qualifier: it belongs in the path, not the query"},
        LinkCase{"an attribute's format", "https://id.gs1.org/01/09521234543213?17=251331", "(17)251331: not a valid date"},
        LinkCase{"an attribute without its value", "https://id.gs1.org/01/09521234543213?17=", "17=: an AI without its value"},
        LinkCase{"an AI the dictionary does not know", "https://id.gs1.org/01/09521234543213?99999=1", "(99999): unknown AI"},
        LinkCase{"a character no AI takes", "https://id.gs1.org/01/09521234543213/10/AB%5B1",
                 "(10)AB[1: '[' is not in CSET 82"},
        LinkCase{"percent-encoding", "https://id.gs1.org/01/09521234543213/10/AB%4", "AB%4: not valid percent-encoding"},
        LinkCase{"a key by its withdrawn short name", "https://id.gs1.org/gtin/09521234543213",
                 "/gtin/: a short name that GS1 Digital Link no longer uses: write its AI, /01/"},
        LinkCase{"a qualifier by its withdrawn short name", "https://id.gs1.org/01/09521234543213/LOT/ABC",
                 "/LOT/: a short name that GS1 Digital Link no longer uses: write its AI, /10/"}));

// --gs1-nocheck leaves the content to the user, never the URI's own rules.
TEST(DigitalLink, NoContentChecksKeepsTheUriRules) {
    // The designated initializer sets this one option and leaves the others at their defaults.
    const Gs1Options Unchecked{.NoContentChecks = true};
    // The check digit should be 3, yet the URI is accepted and its value comes back unchanged.
    EXPECT_EQ(Outcome("https://id.gs1.org/01/09521234543214", Unchecked), "ok (01)09521234543214");
    // The GTIN is wrong here as well, so the error can only come from the order of the qualifiers:
    // 10 may not follow 21.
    EXPECT_EQ(Outcome("https://id.gs1.org/01/09521234543214/21/X/10/A", Unchecked),
              "/10/A: not a qualifier of (01) in this place: /22/10/21 | /235, each optional, in this order");
}

// A GS1 2-D symbol takes either form: the URI stored as it is, element strings after FNC1.
TEST(DigitalLink, Gs1MatrixDataIsTheUriOrTheElementString) {
    // Both inputs describe the same item, so the two results can be compared: the display text of
    // the URI is the very element string given to the second call.
    const Gs1MatrixData Uri = Gs1MatrixDataOf("https://id.gs1.org/01/09521234543213/10/A1?17=251231", {});
    EXPECT_EQ(Uri.Input, MatrixInput::Bytes);
    // The stored bytes keep the host and the query, although parsing has already turned them into
    // elements for Text.
    EXPECT_EQ(Uri.Bytes, "https://id.gs1.org/01/09521234543213/10/A1?17=251231");
    EXPECT_EQ(Uri.Text, "(01)09521234543213(10)A1(17)251231");
    const Gs1MatrixData Elements = Gs1MatrixDataOf("(01)09521234543213(10)A1(17)251231", {});
    EXPECT_EQ(Elements.Input, MatrixInput::Gs1);
    // Brackets are dropped, and a \x1D separator ends the (10) value, whose length varies. The
    // (01) value has a fixed length and (17) comes last, so neither is followed by one. The
    // leading FNC1 is not among these bytes. The literal is split after \x1D because the 1 and 7
    // that follow are hex digits and would be read as part of the escape.
    EXPECT_EQ(Elements.Bytes, "0109521234543213" "10A1\x1D" "17251231");
}

}  // namespace
}  // namespace quorvel
