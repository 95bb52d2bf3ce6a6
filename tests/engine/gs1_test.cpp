// GS1 element strings: the bracketed syntax, the AI table's lengths and character sets,
// every content check the dictionary names (a good and a bad value each), the AIs that
// must and must not come together, FNC1 placement, and the GS1-128 and ITF-14 encoders.
#include <gtest/gtest.h>

#include "Code128Auto.h"
#include "DataError.h"
#include "Gs1.h"
#include "HBarCode.h"

namespace quorvel {
namespace {

// The text Attempt gave, or its error in the words the command line shows.
template <class Attempt>
std::string OutcomeOf(Attempt&& Run) {
    // Run is called inside the try, so whatever it parses or encodes is covered. DataError is
    // caught here too, because it derives from EngineError. An exception of another kind is not
    // turned into text: it leaves the helper and fails the test.
    try {
        // The "ok " prefix keeps a result apart from a refusal, which starts with its subject.
        // "(10)A(10)A" gives "ok (10)A(10)A", while "(10)A(10)B" gives "(10)B: given twice with
        // different data".
        return "ok " + Run();
    } catch (const EngineError& Error) {
        // The subject is what was refused and need not be the whole input: for (01) followed by
        // (02) it is the (02) element alone. Asking for English fixes the wording, since the same
        // error's Text() carries the reason in Chinese.
        return Error.Subject() + ": " + ReasonOf(Error, Language::English);
    }
}

// What a parse gave.
std::string Outcome(const std::string& Input, Gs1Options Options = {}) {
    // Compares the parser's normalised text, not the input: "[01]" comes back as "(01)", and an
    // escaped "\(" comes back as "(". Options left out mean the full checks, including the AIs
    // that must come together.
    return OutcomeOf([&] { return ParseGs1(Input, Options).Text; });
}

// What a symbol of Type gave: its text, or its refusal.
std::string SymbolOutcome(TBarType Type, const std::string& Input, const SymbologyOptions& Options) {
    // Goes through Encode and so also meets the limits of the symbol type, which Outcome does not:
    // the 48 characters of GS1-128 show up only here. Options must hold the kind that belongs to
    // Type, as Encode refuses a mismatch with an EngineError.
    return OutcomeOf([&] { return Encode(SymbolSpec{.Type = Type, .Data = Input, .Options = Options}).Text; });
}

// A row for both Gs1Checks and Gs1Associations. The row itself does not say which options apply;
// the fixture does. "(10)ABC" is fine as one symbol of several but is refused in Gs1Associations,
// so a row cannot be moved between the two without looking at its expected text again.
struct CheckCase {
    const char* Kind;  // the dictionary's name of the check, or the rule
    std::string Input;
    std::string Expected;  // "ok <text>" or "<element>: <reason>"
    // GoogleTest finds this friend by argument-dependent lookup and uses it to name the parameter
    // in its output, instead of dumping the bytes of the struct. The input is printed as well
    // because several rows share one Kind, "csum" for example.
    friend void PrintTo(const CheckCase& Case, std::ostream* Out) { *Out << Case.Kind << " " << Case.Input; }
};

// One symbol of several on an item: the element's own checks, which the AIs it must come
// with (judged in Gs1Associations) do not stand in front of.
const Gs1Options OneOfSeveral{.Partial = true};

// Two sets of rows, Content and Syntax, feed this fixture, and each row runs through both of its
// TEST_P bodies. A new row must therefore hold for the bare parser and for a GS1 DataMatrix symbol
// with the same expected text.
class Gs1Checks : public ::testing::TestWithParam<CheckCase> {};

// OneOfSeveral lets a row hold a single element without the partners it would need.
// "(8030)AbC-_9A==" passes here on its own, although Gs1Associations wants a key beside it.
// Exclusions still apply, which is why the rows for (02) beside (01) and for (3102) beside (3100)
// can stand in this suite.
TEST_P(Gs1Checks, GoodValuesPassAndBadOnesNameTheElementAndTheProblem) {
    EXPECT_EQ(Outcome(GetParam().Input, OneOfSeveral), GetParam().Expected);
}

// The same checks and words where the element strings go into a 2-D symbol.
TEST_P(Gs1Checks, Gs1DataMatrixTakesAndRefusesTheSame) {
    // The expected text is the one used for the parser, so Encode must hand on the subject and
    // reason of a refusal unchanged. The GS1 options sit one level down here, in the Gs1 member of
    // the DataMatrix options.
    EXPECT_EQ(SymbolOutcome(bcGs1DataMatrix, GetParam().Input, Gs1DataMatrixOptions{.Gs1 = OneOfSeveral}), GetParam().Expected);
}

// Check digits and dates from the GS1 General Specifications' examples and rules; the GMN
// check pair "2K" is the General Specifications' example of AI (8013).
INSTANTIATE_TEST_SUITE_P(
    Content, Gs1Checks,
    ::testing::Values(
        CheckCase{"csum", "(01)09501101530003", "ok (01)09501101530003"},
        CheckCase{"csum", "(01)09501101530004", "(01)09501101530004: check digit is 4, expected 3"},
        CheckCase{"csum", "(00)106141411234567897", "ok (00)106141411234567897"},
        CheckCase{"csum on a first component", "(253)4712345000008ABC-1", "ok (253)4712345000008ABC-1"},
        CheckCase{"csum on a first component", "(253)4712345000007", "(253)4712345000007: check digit is 7, expected 8"},
        CheckCase{"csumalpha", "(8013)1987654Ad4X4bL5ttr2310c2K", "ok (8013)1987654Ad4X4bL5ttr2310c2K"},
        CheckCase{"csumalpha", "(8013)1987654Ad4X4bL5ttr2310c2L",
                  "(8013)1987654Ad4X4bL5ttr2310c2L: check digit is 2L, expected 2K"},
        CheckCase{"yymmd0: day 00 is no day", "(17)250100", "ok (17)250100"},
        CheckCase{"yymmd0", "(17)240229", "ok (17)240229"},
        CheckCase{"yymmd0", "(17)250229", "(17)250229: not a valid date"},
        CheckCase{"yymmd0", "(17)250231", "(17)250231: not a valid date"},
        CheckCase{"yymmd0", "(11)251301", "(11)251301: not a valid date"},
        CheckCase{"yymmdd", "(7006)251231", "ok (7006)251231"},
        CheckCase{"yymmdd", "(7006)250100", "(7006)250100: not a valid date"},
        CheckCase{"yyyymmdd: 2000 is a leap year", "(7250)20000229", "ok (7250)20000229"},
        CheckCase{"yyyymmdd: 1900 is not", "(7250)19000229", "(7250)19000229: not a valid date"},
        CheckCase{"hhmi", "(7003)2501012359", "ok (7003)2501012359"},
        CheckCase{"hhmi", "(7003)2501012360", "(7003)2501012360: not a valid time"},
        CheckCase{"hh, mi, ss", "(8008)250101235959", "ok (8008)250101235959"},
        CheckCase{"hh", "(8008)25010124", "(8008)25010124: not a valid time"},
        CheckCase{"ss", "(8008)250101000060", "(8008)250101000060: not a valid time"},
        CheckCase{"nonzero, winding", "(8001)01230456708911", "ok (8001)01230456708911"},
        CheckCase{"nonzero", "(8001)00000456708911", "(8001)00000456708911: must not be zero"},
        CheckCase{"winding", "(8001)01230456708921", "(8001)01230456708921: must be one of 0, 1, 9"},
        CheckCase{"zero", "(8003)09501101530003ABC", "ok (8003)09501101530003ABC"},
        CheckCase{"zero", "(8003)19501101530003", "(8003)19501101530003: must be 0"},
        CheckCase{"yesno", "(4321)1", "ok (4321)1"},
        CheckCase{"yesno", "(4321)2", "(4321)2: must be one of 0, 1"},
        CheckCase{"iso5218", "(7252)9", "ok (7252)9"},
        CheckCase{"iso5218", "(7252)3", "(7252)3: must be one of 0, 1, 2, 9"},
        CheckCase{"hyphen", "(4330)001234-", "ok (4330)001234-"},
        CheckCase{"hyphen", "(4330)001234+", "(4330)001234+: must be one of -"},
        CheckCase{"pieceoftotal", "(8006)095011015300030102", "ok (8006)095011015300030102"},
        CheckCase{"pieceoftotal: piece above total", "(8006)095011015300030302",
                  "(8006)095011015300030302: not a valid piece of a total"},
        CheckCase{"pieceoftotal: piece 0", "(8006)095011015300030002",
                  "(8006)095011015300030002: not a valid piece of a total"},
        CheckCase{"iso3166", "(422)276", "ok (422)276"},
        CheckCase{"iso3166", "(422)999", "(422)999: not an ISO 3166 country code"},
        CheckCase{"iso3166 on optional components", "(423)276840", "ok (423)276840"},
        CheckCase{"iso3166 on optional components", "(423)276841", "(423)276841: not an ISO 3166 country code"},
        CheckCase{"iso3166999", "(7030)999ABC", "ok (7030)999ABC"},
        CheckCase{"iso3166999", "(7030)000ABC", "(7030)000ABC: not an ISO 3166 country code"},
        CheckCase{"iso3166alpha2", "(4307)DE", "ok (4307)DE"},
        CheckCase{"iso3166alpha2", "(4307)XX", "(4307)XX: not an ISO 3166 country code"},
        CheckCase{"iso3166: Croatia's number stays a country", "(422)191", "ok (422)191"},
        CheckCase{"iso4217", "(3912)978123", "ok (3912)978123"},
        CheckCase{"iso4217", "(3912)000123", "(3912)000123: not an ISO 4217 currency code"},
        // List One of 2024-06-25 and the amendments after it, not a build machine's list.
        CheckCase{"iso4217: ZWG, added 2024", "(3912)924123", "ok (3912)924123"},
        CheckCase{"iso4217: XAD, added after List One of 2024-06-25", "(3912)396123", "ok (3912)396123"},
        CheckCase{"iso4217: CUC, withdrawn after it", "(3912)931123", "(3912)931123: not an ISO 4217 currency code"},
        CheckCase{"iso4217: ZWL, withdrawn", "(3912)932123", "(3912)932123: not an ISO 4217 currency code"},
        CheckCase{"iso4217: HRK, withdrawn", "(3912)191123", "(3912)191123: not an ISO 4217 currency code"},
        CheckCase{"iso4217: SLL, withdrawn", "(3912)694123", "(3912)694123: not an ISO 4217 currency code"},
        CheckCase{"latitude, longitude", "(4309)18000000003600000000", "ok (4309)18000000003600000000"},
        CheckCase{"latitude", "(4309)18000000010000000000",
                  "(4309)18000000010000000000: out of range, at most 1800000000"},
        CheckCase{"longitude", "(4309)00000000003600000001",
                  "(4309)00000000003600000001: out of range, at most 3600000000"},
        CheckCase{"iban (ISO 13616's example)", "(8007)GB82WEST12345698765432", "ok (8007)GB82WEST12345698765432"},
        CheckCase{"iban", "(8007)GB82WEST12345698765433", "(8007)GB82WEST12345698765433: not a valid IBAN"},
        CheckCase{"pcenc", "(4300)ACME%20Corp", "ok (4300)ACME%20Corp"},
        CheckCase{"pcenc", "(4300)ACME%2G", "(4300)ACME%2G: not valid percent-encoding"},
        CheckCase{"hasnondigit", "(8014)9506000ABCAS", "ok (8014)9506000ABCAS"},
        CheckCase{"hasnondigit", "(8014)119889823", "(8014)119889823: must hold a character other than a digit"},
        CheckCase{"nozeroprefix", "(8011)0", "ok (8011)0"},
        CheckCase{"nozeroprefix", "(8011)0123", "(8011)0123: must not begin with 0"},
        CheckCase{"posinseqslash", "(7258)2/3", "ok (7258)2/3"},
        CheckCase{"posinseqslash", "(7258)4/3", "(7258)4/3: not a valid position in a sequence"},
        CheckCase{"importeridx", "(7040)1AB_", "ok (7040)1AB_"},
        CheckCase{"importeridx", "(7040)1AB*", "(7040)1AB*: '*' is not in CSET 64"},
        CheckCase{"gcppos1", "(401)9521234ABC", "ok (401)9521234ABC"},
        CheckCase{"gcppos1: no digits where the prefix is", "(401)ABCD1234",
                  "(401)ABCD1234: must begin with a GS1 Company Prefix (4 digits at least)"},
        CheckCase{"gcppos1: shorter than any prefix", "(401)952",
                  "(401)952: must begin with a GS1 Company Prefix (4 digits at least)"},
        CheckCase{"gcppos1 on CSET 39", "(8010)950#AB", "(8010)950#AB: must begin with a GS1 Company Prefix (4 digits at least)"},
        CheckCase{"mediatype", "(7241)10", "ok (7241)10"},
        CheckCase{"mediatype: a company's own", "(7241)80", "ok (7241)80"},
        CheckCase{"mediatype", "(7241)11", "(7241)11: must be one of 01-10, 80-99"},
        CheckCase{"mediatype", "(7241)00", "(7241)00: must be one of 01-10, 80-99"},
        // Coupons built field by field after the coupon layouts: 1 0614141 (company prefix),
        // 654321 (offer), 3 500 (save value), 1 1 (requirement), 0 (its code), 000 (family);
        // zint 2.11.1, which checks coupon codes too, takes and refuses the same.
        CheckCase{"couponcode: the fields every coupon has", "(8110)106141416543213500110000",
                  "ok (8110)106141416543213500110000"},
        CheckCase{"couponcode: expiration 101231, then 9: code 6, item 0, flags 0 0",
                  "(8110)106141416543213500110000310123196000", "ok (8110)106141416543213500110000310123196000"},
        CheckCase{"couponcode: second purchase, its company prefix the first's (9)",
                  "(8110)1061414165432135001100001021110009", "ok (8110)1061414165432135001100001021110009"},
        CheckCase{"couponcode: a save value of 0 digits", "(8110)10614141654321050011000",
                  "(8110)10614141654321050011000: not a valid coupon code at character 15"},
        CheckCase{"couponcode: expiration on 31 December's next day", "(8110)106141416543213500110000310123296000",
                  "(8110)106141416543213500110000310123296000: not a valid coupon code at character 26"},
        CheckCase{"couponcode: start date (4), then expiration (3) without a day (00)",
                  "(8110)10614141654321350011000041012313101200", "ok (8110)10614141654321350011000041012313101200"},
        CheckCase{"couponcode: primary requirement code 5", "(8110)106141416543213500115000", "ok (8110)106141416543213500115000"},
        CheckCase{"couponcode: primary requirement code 6", "(8110)106141416543213500116000",
                  "(8110)106141416543213500116000: not a valid coupon code at character 21"},
        CheckCase{"couponcode: second requirement code 5", "(8110)1061414165432135001100001021150009",
                  "(8110)1061414165432135001100001021150009: not a valid coupon code at character 30"},
        CheckCase{"couponcode: no optional field 7", "(8110)10614141654321350011000071234567",
                  "(8110)10614141654321350011000071234567: not a valid coupon code at character 25"},
        CheckCase{"couponcode: a second company prefix of 7 + 6 digits", "(8110)1061414165432135001100001021110007",
                  "(8110)1061414165432135001100001021110007: not a valid coupon code at character 34"},
        CheckCase{"couponcode: a date cut short", "(8110)106141416543213500110000310123",
                  "(8110)106141416543213500110000310123: not a valid coupon code at character 31"},
        CheckCase{"couponcode: letters", "(8110)1061414A", "(8110)1061414A: not a valid coupon code at character 8"},
        CheckCase{"couponposoffer: format 0, prefix 0614141, offer, serial 123456", "(8112)0106141416543210123456",
                  "ok (8112)0106141416543210123456"},
        CheckCase{"couponposoffer: format 2", "(8112)2106141416543210123456",
                  "(8112)2106141416543210123456: not a valid coupon code at character 1"},
        CheckCase{"couponposoffer: a digit after the serial", "(8112)01061414165432101234567",
                  "(8112)01061414165432101234567: not a valid coupon code at character 23"},
        CheckCase{"ex: (02) excludes (01)", "(01)09501101530003(02)09501101530003",
                  "(02)09501101530003: cannot be used with (01)"},
        CheckCase{"ex: 310n", "(3100)000100(3102)000200", "(3102)000200: cannot be used with (3100)"},
        CheckCase{"an AI twice with different data", "(10)A(10)B", "(10)B: given twice with different data"},
        CheckCase{"an AI twice with the same data", "(10)A(10)A", "ok (10)A(10)A"}));

// 48 data characters are GS1-128's limit, not the element strings': 2-D symbols take more,
// and without the content checks GS1-128 takes them too. One symbol of several: (403)
// needs an SSCC, which another symbol carries.
TEST(Gs1, FortyEightCharactersAreGs1_128sLimit) {
    // The element string has 3 + 30 characters for (400), one separator, and 3 + 15 for (403): 52
    // in all, and still 51 without the separator. Each element keeps within its own maximum
    // length, so only a limit on the whole string can refuse this input.
    const std::string Long = "(400)ABCDEFGHIJKLMNOPQRSTUVWXYZ1234(403)ABCDEFGHIJKLMNO";
    // The subject is the whole input rather than one element, because the limit is broken by the
    // elements together.
    EXPECT_EQ(SymbolOutcome(bcCodeGS1_128, Long, OneOfSeveral), Long + ": more than the 48 data characters of GS1-128");
    // This one switch lifts both the 48-character limit and the need for partner AIs, so Partial
    // is not set as well. The text must still come back complete, with nothing cut at 48.
    EXPECT_EQ(SymbolOutcome(bcCodeGS1_128, Long, Gs1Options{.NoContentChecks = true}), "ok " + Long);
    // The two 2-D symbols run with the content checks on. Their success shows that the limit
    // belongs to the GS1-128 encoder and not to the parser that all three types share.
    EXPECT_EQ(SymbolOutcome(bcGs1DataMatrix, Long, Gs1DataMatrixOptions{.Gs1 = OneOfSeveral}), "ok " + Long);
    EXPECT_EQ(SymbolOutcome(bcGs1Qr, Long, Gs1QrOptions{.Gs1 = OneOfSeveral}), "ok " + Long);
}

// The syntax: brackets, known AIs, lengths, character sets; checked with or without the
// content checks.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Gs1Checks,
    ::testing::Values(
        CheckCase{"square brackets", "[01]09501101530003[10]AB(1)", "ok (01)09501101530003(10)AB(1)"},
        CheckCase{"unknown AI", "(04)123", "(04): unknown AI"},
        CheckCase{"unknown AI: too many digits", "(01234)5", "(01234): unknown AI"},
        CheckCase{"unknown AI: not digits", "(1A)5", "(1A): unknown AI"},
        CheckCase{"unknown AI: empty", "()5", "(): unknown AI"},
        CheckCase{"missing bracket: no AI first", "0109501101530003", "0109501101530003: missing bracket"},
        CheckCase{"missing bracket: unclosed", "(01)09501101530003(10AB", "(10AB: missing bracket"},
        CheckCase{"missing bracket: opened again", "(01(10)AB", "(01: missing bracket"},
        CheckCase{"too long", "(01)095011015300031", "(01)095011015300031: too long, at most 14 characters"},
        CheckCase{"too long: variable", "(10)ABCDEFGHIJKLMNOPQRSTU", "(10)ABCDEFGHIJKLMNOPQRSTU: too long, at most 20 characters"},
        CheckCase{"too short", "(01)0950110153000", "(01)0950110153000: too short, at least 14 characters"},
        CheckCase{"too short: no data", "(10)(01)09501101530003", "(10): too short"},
        CheckCase{"too short: an optional component cut", "(8008)25010123595", "(8008)25010123595: too short, at least 8 characters"},
        CheckCase{"FNC1 typed before the data", "\x1D(01)09501101530003", "\x1D(01)09501101530003: FNC1 in the wrong place"},
        CheckCase{"FNC1 typed as a separator", "(10)AB\x1D(21)12", "(10)AB\x1D: FNC1 in the wrong place"},
        CheckCase{"')' in round-bracket data is data", "(10)A)B(21)C)", "ok (10)A)B(21)C)"},
        CheckCase{"'\\(' is '(' in round-bracket data", "(10)A\\(B)\\((21)\\(C", "ok (10)A(B)((21)(C"},
        CheckCase{"an unescaped '(' opens an AI", "(10)A(B)C", "(B): unknown AI"},
        CheckCase{"a backslash alone is data", "(10)A\\B", "(10)A\\B: '\\' is not in CSET 82"},
        CheckCase{"a ']' in square-bracket data", "[10]A]B", "(10)A]B: bracket in the data"},
        CheckCase{"square brackets take no escape", "[10]A\\(B", "(10)A\\(B: '\\' is not in CSET 82"},
        CheckCase{"N: digits", "(01)0950110153000A", "(01)0950110153000A: 'A' is not in 0-9"},
        CheckCase{"X: CSET 82", "(10)AB CD", "(10)AB CD: ' ' is not in CSET 82"},
        CheckCase{"X: CSET 82 holds no byte past 127", "(10)\xC3\xA9", "(10)\xC3\xA9: '\\xC3' is not in CSET 82"},
        CheckCase{"Y: CSET 39", "(8010)9501101#A/-", "ok (8010)9501101#A/-"},
        CheckCase{"Y: CSET 39", "(8010)95011a", "(8010)95011a: 'a' is not in CSET 39"},
        CheckCase{"Z: CSET 64 padded to 9", "(8030)AbC-_9A==", "ok (8030)AbC-_9A=="},
        CheckCase{"Z: CSET 64 padded to 6", "(8030)AbC-_=", "ok (8030)AbC-_="},
        CheckCase{"Z: padding to a length that is no multiple of 3", "(8030)AbC-_9==",
                  "(8030)AbC-_9==: '=' pads only the end, to a whole length that is a multiple of 3"},
        CheckCase{"Z: three of padding", "(8030)AbC===", "(8030)AbC===: '=' pads only the end, to a whole length that is a multiple of 3"},
        CheckCase{"Z: padding only at the end", "(8030)Ab=C-_",
                  "(8030)Ab=C-_: '=' pads only the end, to a whole length that is a multiple of 3"},
        CheckCase{"Z: CSET 64", "(8030)Ab+C-_", "(8030)Ab+C-_: '+' is not in CSET 64"}));

// The AIs that an AI must come with (req=) and those it cannot stand beside (ex=), with the
// dictionary's rows as they read: judged over the one symbol unless it is one of several.
class Gs1Associations : public ::testing::TestWithParam<CheckCase> {};

// Default options, so Partial is off and the AIs an element must come with are judged over this
// one input. The error names the element that lacks a partner, not the partner:
// "(02)09501101530003(37)5" is refused as "(37)5: needs (00)".
TEST_P(Gs1Associations, MissingAisAreNamed) { EXPECT_EQ(Outcome(GetParam().Input), GetParam().Expected); }

// In a req= rule, commas separate alternatives, "+" joins AIs that must all be present, and
// several req= must each be met. (00) with (37) meets req=00 but not req=02,8026, so the message
// lists (02) and (8026). Where part of a lone group is present, only the rest is named: (01) with
// (8040) needs just (21). "31nn" stands for the AIs that begin with 31, so (3103) meets it.
INSTANTIATE_TEST_SUITE_P(
    Rules, Gs1Associations,
    ::testing::Values(
        CheckCase{"req=414", "(414)9501101530003(254)A", "ok (414)9501101530003(254)A"},
        CheckCase{"req=414", "(254)A", "(254)A: needs (414)"},
        CheckCase{"req=01,02,03,8006,8026", "(10)ABC(01)09501101530003", "ok (10)ABC(01)09501101530003"},
        CheckCase{"req=01,02,03,8006,8026", "(10)ABC", "(10)ABC: needs one of (01), (02), (03), (8006), (8026)"},
        CheckCase{"req=01+21", "(01)09501101530003(21)S1(8040)490154203237518", "ok (01)09501101530003(21)S1(8040)490154203237518"},
        CheckCase{"req=01+21: what is missing of the group", "(01)09501101530003(8040)490154203237518",
                  "(8040)490154203237518: needs (21)"},
        CheckCase{"req=01+21+8040: all of it missing", "(8041)490154203237518",
                  "(8041)490154203237518: needs (01)+(21)+(8040)"},
        CheckCase{"req=01,8006 req=21: both met", "(01)09501101530003(21)S1(250)X", "ok (01)09501101530003(21)S1(250)X"},
        CheckCase{"req=01,8006 req=21: the second unmet", "(01)09501101530003(250)X", "(250)X: needs (21)"},
        CheckCase{"req=00 req=02,8026", "(00)106141411234567897(02)09501101530003(37)5",
                  "ok (00)106141411234567897(02)09501101530003(37)5"},
        CheckCase{"req=00 req=02,8026: the first unmet", "(02)09501101530003(37)5", "(37)5: needs (00)"},
        CheckCase{"req=00 req=02,8026: the second unmet", "(00)106141411234567897(37)5", "(37)5: needs one of (02), (8026)"},
        CheckCase{"req=...31nn...: a pattern met", "(01)09501101530003(3103)000500(3952)000123",
                  "ok (01)09501101530003(3103)000500(3952)000123"},
        CheckCase{"req=30,31nn,32nn,35nn,36nn", "(01)09501101530003(3952)000123",
                  "(3952)000123: needs one of (30), (31nn), (32nn), (35nn), (36nn)"},
        CheckCase{"req= of a digital signature: a serialised GTIN", "(01)09501101530003(21)S1(8030)AbC-_9A==",
                  "ok (01)09501101530003(21)S1(8030)AbC-_9A=="},
        CheckCase{"req= of a digital signature", "(01)09501101530003(8030)AbC-_9A==",
                  "(8030)AbC-_9A==: needs one of (00), (01)+(21), (253), (255), (8003), (8004), (8006)+(21), (8010)+(8011), "
                  "(8017), (8018)"},
        CheckCase{"a signed GDTI with its serial part", "(253)4712345000008S1(8030)AbC-_9A==",
                  "ok (253)4712345000008S1(8030)AbC-_9A=="},
        CheckCase{"a signed GDTI without it", "(253)4712345000008(8030)AbC-_9A==",
                  "(253)4712345000008: needs its serial part beside a digital signature (8030)"},
        CheckCase{"a signed GRAI without it", "(8003)09501101530003(8030)AbC-_9A==",
                  "(8003)09501101530003: needs its serial part beside a digital signature (8030)"},
        CheckCase{"ex=01,03 of (02)", "(01)09501101530003(02)09501101530003",
                  "(02)09501101530003: cannot be used with (01)"}));

// Partial may drop only the rules that another symbol on the item could satisfy. The first two
// inputs lack partners and pass; the other three are wrong whatever else is on the item and must
// still be refused.
TEST(Gs1, OneSymbolOfSeveralLeavesOnlyTheAssociationsUnchecked) {
    EXPECT_EQ(Outcome("(10)ABC", OneOfSeveral), "ok (10)ABC");
    // Two unmet needs in one input: (8041) wants (01)+(21)+(8040), and (37) wants (00) as well as
    // (02) or (8026). Both have to be passed over, not just the first one found.
    EXPECT_EQ(Outcome("(8041)490154203237518(37)5", OneOfSeveral), "ok (8041)490154203237518(37)5");
    // An exclusion is about two elements that are both present here, so a further symbol cannot
    // mend it.
    EXPECT_EQ(Outcome("(01)09501101530003(02)09501101530003", OneOfSeveral), "(02)09501101530003: cannot be used with (01)");
    // A missing serial part is a gap inside the (8003) element itself and not a missing AI, so it
    // is still refused. The subject is (8003), although (8030) is what calls for the serial part.
    EXPECT_EQ(Outcome("(8003)09501101530003(8030)AbC-_9A==", OneOfSeveral),
              "(8003)09501101530003: needs its serial part beside a digital signature (8030)");
    EXPECT_EQ(Outcome("(17)250231", OneOfSeveral), "(17)250231: not a valid date");
}

// Empty input has its own message id. It is not reported as a missing bracket, which is the answer
// for text that does not begin with an AI.
TEST(Gs1, EmptyInputIsNoData) {
    try {
        ParseGs1("");
        // Reached only if ParseGs1 returns. Without this line the test would pass with no error
        // thrown, since its one expectation sits in the catch block.
        ADD_FAILURE() << "no error";
    } catch (const EngineError& Error) {
        EXPECT_EQ(Error.Id(), MessageId::EmptyData);
    }
}

// Draws the line between the two groups of checks. Check digits, dates, exclusions, required
// partners and the company prefix are content and are skipped. Known AIs, lengths, character sets
// and the padding of (8030) are syntax and stay, whatever the options say.
TEST(Gs1, NoContentChecksSkipsContentNeverSyntax) {
    const Gs1Options NoChecks{.NoContentChecks = true};
    // Two content errors in one input, a wrong check digit and 31 February. Either check, if it
    // still ran, would turn the result into a refusal.
    EXPECT_EQ(Outcome("(01)09501101530004(17)250231", NoChecks), "ok (01)09501101530004(17)250231");
    EXPECT_EQ(Outcome("(01)09501101530003(02)09501101530003", NoChecks), "ok (01)09501101530003(02)09501101530003");
    // With the checks on, both elements would lack partners: (10) needs a key such as (01), and
    // (8030) needs something to sign. "AbC" has a length of 3, so it keeps the padding rule, which
    // is still in force.
    EXPECT_EQ(Outcome("(10)ABC(8030)AbC", NoChecks), "ok (10)ABC(8030)AbC");
    EXPECT_EQ(Outcome("(401)ABC", NoChecks), "ok (401)ABC");
    // "AbC-_9==" has 8 characters, which is no multiple of 3. The rule concerns the form of the
    // value, so it holds with the content checks off.
    EXPECT_EQ(Outcome("(8030)AbC-_9==", NoChecks), "(8030)AbC-_9==: '=' pads only the end, to a whole length that is a multiple of 3");
    EXPECT_EQ(Outcome("(04)123", NoChecks), "(04): unknown AI");
    // 15 digits where (01) takes 14. Length is judged first-hand from the AI's own row, so turning
    // off the check digit does not let a longer number through.
    EXPECT_EQ(Outcome("(01)095011015300041", NoChecks), "(01)095011015300041: too long, at most 14 characters");
    EXPECT_EQ(Outcome("(10)a b", NoChecks), "(10)a b: ' ' is not in CSET 82");
}

// Pins the ids and the exact window wording, which the other tests here do not look at, as they
// compare the English reason. Code that shows or sorts errors can rely on both.
TEST(Gs1, WindowTextAndIdentifiers) {
    try {
        // The sum over 0950110153000 with weights 3 and 1 in turn from the left is 47, so the
        // check digit is 50 - 47 = 3. The message must carry both figures, the 4 that was given
        // and the 3 that was expected.
        ParseGs1("(01)09501101530004");
        ADD_FAILURE() << "no error";
    } catch (const DataError& Error) {
        EXPECT_EQ(Error.Id(), MessageId::WrongCheckDigit);
        EXPECT_EQ(Error.Subject(), "(01)09501101530004");
        // Text() is the subject, then " : " with a space on both sides, then the Chinese reason.
        // OutcomeOf joins its parts with ": " instead, so the two forms cannot be compared
        // directly.
        EXPECT_EQ(Error.Text(), "(01)09501101530004 : 校验位错误：是 4，应为 3");
        EXPECT_EQ(Error.Reason(Language::Chinese), "校验位错误：是 4，应为 3");
    }
    try {
        ParseGs1("(17)250231");
        ADD_FAILURE() << "no error";
    } catch (const EngineError& Error) {
        EXPECT_EQ(Error.Id(), MessageId::Gs1Date);
        EXPECT_EQ(Error.Text(), "(17)250231 : 日期无效");
        // This message has no values to fill in, so the reason of the error equals the plain text
        // stored for its id. That would not hold for the check digit error above, whose reason
        // contains the digits.
        EXPECT_EQ(ReasonOf(Error, Language::English), ReasonText(MessageId::Gs1Date, Language::English));
    }
    try {
        // Parsed with the default options on purpose: with Partial set, this element alone would
        // pass and nothing would be thrown.
        ParseGs1("(3952)000123");
        ADD_FAILURE() << "no error";
    } catch (const DataError& Error) {
        EXPECT_EQ(Error.Id(), MessageId::Gs1RequiresOneOf);
        // The alternatives are filled in as the rule writes them, so "31nn" appears as a pattern
        // and is not expanded to the AIs it covers.
        EXPECT_EQ(Error.Text(), "(3952)000123 : 缺少必须同时使用的应用标识符：需要 (30), (31nn), (32nn), (35nn), (36nn) 之一");
    }
}

// One input and the element string it must become. AIs and data run together without brackets, so
// the GS positions are the only marks left between elements. The leading FNC1 is not part of the
// string; it is added when the symbol is built.
struct LayoutCase {
    const char* Note;
    std::string Input;
    std::string ElementString;  // GS where an FNC1 separates
    friend void PrintTo(const LayoutCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

// Each row is checked twice: once on the string the parser returns, and once on the finished
// GS1-128 pattern. A separator lost between the two steps shows up in the second check.
class Gs1Layout : public ::testing::TestWithParam<LayoutCase> {};

// FNC1 follows an element without a predefined length unless it is the last (GS1 General
// Specifications; the predefined lengths are the dictionary's "*" AIs).
TEST_P(Gs1Layout, SeparatorsWhereTheLengthIsNotPredefined) {
    const LayoutCase& Case = GetParam();
    // Partial is needed because rows such as "(10)AB(21)CD(17)250101" hold no GTIN and would be
    // refused before any layout could be seen.
    const Gs1Message Message = ParseGs1(Case.Input, OneOfSeveral);
    EXPECT_EQ(Message.ElementString, Case.ElementString);
    // The symbol: start, FNC1, then the element string with FNC1 for each GS.
    std::vector<int> Expected{Code128Fnc1};
    // Each GS becomes the FNC1 symbol, not the control byte 29, which Code 128 could also encode
    // and which would give another pattern. The other characters convert to int unchanged because
    // the rows hold only ASCII; a negative char would not name a byte value.
    for (char C : Case.ElementString) Expected.push_back(C == '\x1D' ? Code128Fnc1 : C);
    std::string Text;
    // The expected pattern is built from the row's own string, not from Message, so a parser and
    // encoder that agree on a wrong separator still fail here.
    EXPECT_EQ(EncodeGs1_128(Case.Input, OneOfSeveral, Text),
              Code128PatternOf(Code128ShortestValues(std::span<const int>(Expected))));
    // Text starts empty, so this also shows that EncodeGs1_128 fills it in, with the same
    // bracketed text that the parser gives.
    EXPECT_EQ(Text, Message.Text);
}

// (422) always has three digits and still takes a separator: a fixed length is not enough, the AI
// must be one of the predefined ones. The literals are split after "\x1D" because a hex escape
// swallows every hex digit that follows; "\x1D01" in one piece would be read as a single, too
// large character.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gs1Layout,
    ::testing::Values(
        LayoutCase{"predefined lengths, variable last: no separator", "(01)09501101530003(17)250101(10)AB-12",
                   "01095011015300031725010110AB-12"},
        LayoutCase{"variable first", "(10)AB-12(01)09501101530003", "10AB-12\x1D" "0109501101530003"},
        LayoutCase{"two variable", "(10)AB(21)CD(17)250101", "10AB\x1D" "21CD\x1D" "17250101"},
        LayoutCase{"a fixed length that is not predefined", "(422)276(17)250101", "422276\x1D" "17250101"},
        LayoutCase{"square brackets", "[10]X[3103]001250", "10X\x1D" "3103001250"},
        LayoutCase{"a predefined length in the middle", "[3103]001250[10]X", "310300125010X"},
        LayoutCase{"escaped and plain round brackets in data", "(10)A\\(1)(21)B", "10A(1)\x1D" "21B"}));

// More elements than a short message has, and an element string beyond GS1-128's limit
// when the content checks are off: the same elements, text and symbol as the short forms.
TEST(Gs1, ManyElementsAndALongElementString) {
    // The expected text, element string, element list and symbol values are built side by side in
    // one loop, without the parser, so that each part of its result can be checked separately.
    std::string Input, Text, ElementString;
    std::vector<Gs1Element> Elements;
    std::vector<int> Expected{Code128Fnc1};
    for (int I = 0; I < 40; ++I) {
        // One value per AI: a repeated AI says the same.
        const std::string Ai = std::to_string(91 + I % 9);
        // Length and letter both follow from I % 9, since 9 is a multiple of 3. I = 4, 13, 22 and
        // 31 all give AI 95 with "EE". If a repeated AI came with other data, the parse with
        // content checks on would refuse it.
        const std::string Value(1 + I % 3, static_cast<char>('A' + I % 9));
        Input += "[" + Ai + "]" + Value;
        Text += "(" + Ai + ")" + Value;
        // None of the AIs 91 to 99 has a predefined length, so there is a GS between every two
        // elements, 39 for the 40, and none after the last. The string comes to 80 AI digits, 79
        // data characters and 39 separators: 198 in all.
        if (I > 0) ElementString += '\x1D';
        ElementString += Ai + Value;
        // Repeats are listed again and not merged, so 40 entries are expected. The last field is
        // false here as it is for (10) in the test below, where (01), with its predefined length,
        // has true.
        Elements.push_back({Ai, Value, false});
    }
    for (char C : ElementString) Expected.push_back(C == '\x1D' ? Code128Fnc1 : C);
    const Gs1Options NoChecks{.NoContentChecks = true};
    // The parser has no length limit of its own, so this long string must parse alike with the
    // content checks on and off.
    for (const Gs1Options& Options : {OneOfSeveral, NoChecks}) {
        const Gs1Message Message = ParseGs1(Input, Options);
        EXPECT_EQ(Message.Text, Text);
        EXPECT_EQ(Message.ElementString, ElementString);
        EXPECT_EQ(Message.Elements, Elements);
    }
    std::string SymbolText;
    // Only NoChecks works here: with OneOfSeveral the encoder would refuse the 198 characters, as
    // they exceed the limit of 48.
    EXPECT_EQ(EncodeGs1_128(Input, NoChecks, SymbolText), Code128PatternOf(Code128ShortestValues(std::span<const int>(Expected))));
    EXPECT_EQ(SymbolText, Text);
}

TEST(Gs1, ElementsAndTextOfSquareInput) {
    // In square-bracket input, round brackets are plain data, so (10) holds the three characters
    // "(A)". The text then reads "(10)(A)", which would not parse back to the same elements; the
    // element list is where the true split can be seen.
    const Gs1Message Message = ParseGs1("[01]09501101530003[10](A)");
    EXPECT_EQ(Message.Text, "(01)09501101530003(10)(A)");
    const std::vector<Gs1Element> Expected{{"01", "09501101530003", true}, {"10", "(A)", false}};
    EXPECT_EQ(Message.Elements, Expected);
}

TEST(Gs1_128, CatalogueTypeShowsTheBracketedText) {
    double Ratio = 2.0;
    // Text goes in as the square-bracket input and must be replaced by the round-bracket form,
    // unlike plain Code 128, where it stays as entered. The request for csModulo10 must add no
    // digit to it.
    std::string Text = "[01]09501101530003[10]AB";
    EncodeBarcode(bcCodeGS1_128, "[01]09501101530003[10]AB", 1, Ratio, csModulo10, Text);
    EXPECT_EQ(Text, "(01)09501101530003(10)AB");
    // Without Options the content checks are on, so the wrong check digit is refused before a
    // symbol is made.
    EXPECT_THROW(Encode(SymbolSpec{.Type = bcCodeGS1_128, .Data = "(01)09501101530004"}), DataError);
    // The same data with the checks off does give a symbol, and the wrong digit 4 is kept as typed
    // instead of being put right.
    const Symbol Unchecked = Encode(
        SymbolSpec{.Type = bcCodeGS1_128, .Data = "(01)09501101530004", .Options = Gs1Options{.NoContentChecks = true}});
    EXPECT_EQ(Unchecked.Text, "(01)09501101530004");
    // "01" and the 14 digits make the 8 pairs, so 11 characters of 11 modules and the stop of 13
    // give 134 modules, or 268 dots at 2 dots a module. One more symbol character would add 22
    // dots, so the width also shows that set C is used throughout.
    EXPECT_EQ(WidthDotsOf(Unchecked, GeometryOf(Unchecked, 2)), 2 * (11 * 11 + 13));  // start C, FNC1, 8 digit pairs, check; stop
    // Options of another symbology are an error even when they hold only defaults. They are not
    // silently ignored, so a caller learns that its GS1 settings would have had no effect.
    EXPECT_THROW(Encode(SymbolSpec{.Type = bcCode128, .Data = "(10)A", .Options = Gs1Options{}}), EngineError);
}

struct Itf14Case {
    const char* Note;
    std::string Data;
    std::string Expected;  // "ok <text>" or the error in English
    friend void PrintTo(const Itf14Case& Case, std::ostream* Out) { *Out << Case.Note; }
};

class Itf14 : public ::testing::TestWithParam<Itf14Case> {};

// 13 digits get their check digit and 14 have the last one verified; both good rows end in the
// same text. The row with a letter has 14 characters, so its length is right and the letter is
// what gets refused.
TEST_P(Itf14, CheckDigitAddedOrVerified) {
    const Itf14Case& Case = GetParam();
    double Ratio = 2.5;
    // Text starts as the data and is completed by EncodeBarcode: "0950110153000" becomes
    // "09501101530003". It must be read only after the call, as the outcome below does.
    std::string Text = Case.Data;
    std::string Outcome;
    try {
        const std::string Pattern = EncodeBarcode(bcCodeITF14, Case.Data, 1, Ratio, csNone, Text);
        Outcome = "ok " + Text;
        // The symbol is Interleaved 2 of 5 of the 14 digits.
        std::string Same = Text;
        // Compared with the pattern of Text and not of Case.Data, which in the 13-digit row lacks
        // the check digit. The same ratio goes into both calls, since it sets the width of the
        // wide bars. An EngineError from this second call would also land in the catch and show up
        // as a wrong outcome.
        EXPECT_EQ(Pattern, EncodeBarcode(bcCode_2_5_interleaved, Text, 1, Ratio, csNone, Same));
    } catch (const EngineError& Error) {
        Outcome = Error.Subject() + ": " + ReasonOf(Error, Language::English);
    }
    // Stands after the try block, so success and refusal end in one comparison, and a row that
    // expects an error fails if none is thrown.
    EXPECT_EQ(Outcome, Case.Expected);
}

// 0 9501101 53000 3: the General Specifications' example GTIN-13 9501101530003 as a GTIN-14.
INSTANTIATE_TEST_SUITE_P(
    Cases, Itf14,
    ::testing::Values(Itf14Case{"13 digits: check digit added", "0950110153000", "ok 09501101530003"},
                      Itf14Case{"14 digits: verified", "09501101530003", "ok 09501101530003"},
                      Itf14Case{"14 digits: wrong check digit", "09501101530004",
                                "09501101530004: check digit is 4, expected 3"},
                      Itf14Case{"12 digits", "095011015300", "095011015300: wrong number of digits, 13 or 14 expected"},
                      Itf14Case{"15 digits", "095011015300031",
                                "095011015300031: wrong number of digits, 13 or 14 expected"},
                      Itf14Case{"a letter: the front refuses it", "0950110153000A",
                                "0950110153000A: the data must be digits"}));

}  // namespace
}  // namespace quorvel
