// The symbologies' enumeration values are stored with forms and written in batch files:
// the 23 first ones keep theirs, the later ones follow them, and every name finds its row.
#include <gtest/gtest.h>

#include "HBarCode.h"

namespace quorvel {
namespace {

// One expected row. Value is a literal number, since one taken from the enumerator would move
// along with it and notice nothing.
struct ValueCase {
    TBarType Type;
    int Value;
    std::string_view Identifier;
};

// Holds two things together: the number behind each enumerator and the catalogue's order, where a
// row's index equals that number. An enumerator inserted between bcCode93Extended and bcCodeMSI
// would turn 10 into 11 and fail here.
TEST(SymbologyValues, StayWhereTheyWere) {
    const ValueCase Cases[] = {
        {bcCode_2_5_interleaved, 0, "bcCode_2_5_interleaved"}, {bcCode_2_5_industrial, 1, "bcCode_2_5_industrial"},
        {bcCode_2_5_matrix, 2, "bcCode_2_5_matrix"},           {bcCode39, 3, "bcCode39"},
        {bcCode39Extended, 4, "bcCode39Extended"},             {bcCode128A, 5, "bcCode128A"},
        {bcCode128B, 6, "bcCode128B"},                         {bcCode128C, 7, "bcCode128C"},
        {bcCode93, 8, "bcCode93"},                             {bcCode93Extended, 9, "bcCode93Extended"},
        {bcCodeMSI, 10, "bcCodeMSI"},                          {bcCodePostNet, 11, "bcCodePostNet"},
        {bcCodeCodabar, 12, "bcCodeCodabar"},                  {bcCodeEAN8, 13, "bcCodeEAN8"},
        {bcCodeEAN13, 14, "bcCodeEAN13"},                      {bcCodeUPC_A, 15, "bcCodeUPC_A"},
        {bcCodeUPC_E0, 16, "bcCodeUPC_E0"},                    {bcCodeUPC_E1, 17, "bcCodeUPC_E1"},
        {bcCodeUPC_Supp2, 18, "bcCodeUPC_Supp2"},              {bcCodeUPC_Supp5, 19, "bcCodeUPC_Supp5"},
        {bcCodeEAN128A, 20, "bcCodeEAN128A"},                  {bcCodeEAN128B, 21, "bcCodeEAN128B"},
        {bcCodeEAN128C, 22, "bcCodeEAN128C"},
        // appended after them
        {bcCode128, 23, "bcCode128"},                          {bcCodeGS1_128, 24, "bcCodeGS1_128"},
        {bcCodeITF14, 25, "bcCodeITF14"},                      {bcQrCode, 26, "bcQrCode"},
        {bcMicroQr, 27, "bcMicroQr"},                          {bcDataMatrix, 28, "bcDataMatrix"},
        {bcGs1DataMatrix, 29, "bcGs1DataMatrix"},              {bcGs1Qr, 30, "bcGs1Qr"},
    };
    // Has to end the test on a mismatch: the loop indexes the catalogue with values up to 30 and
    // would read past the end of a shorter one. A longer one means a symbology has no row here
    // yet.
    ASSERT_EQ(std::size(Cases), Catalogue.size());
    for (const ValueCase& Case : Cases) {
        EXPECT_EQ(static_cast<int>(Case.Type), Case.Value) << Case.Identifier;
        EXPECT_EQ(Catalogue[static_cast<std::size_t>(Case.Value)].Identifier, Case.Identifier);
    }
}

TEST(SymbologyValues, NamesOfTheAppendedRows) {
    // The spellings vary in case, in hyphen or underscore, and in having the bcCode prefix or not.
    // Plain "itf" leads to interleaved 2 of 5; the 14 is needed to reach bcCodeITF14.
    const std::pair<std::string_view, TBarType> Names[] = {
        {"code128", bcCode128},     {"Code128", bcCode128},         {"gs1-128", bcCodeGS1_128},
        {"GS1_128", bcCodeGS1_128}, {"bcCodeGS1_128", bcCodeGS1_128}, {"itf14", bcCodeITF14},
        {"ITF-14", bcCodeITF14},    {"itf", bcCode_2_5_interleaved},
        // EAN-128 and UCC-128 are GS1-128's old names; the forced-set types keep their own.
        {"ean128", bcCodeGS1_128},  {"EAN-128", bcCodeGS1_128},     {"ucc128", bcCodeGS1_128},
        {"ean128b", bcCodeEAN128B}, {"EAN128B", bcCodeEAN128B},     {"bcCodeEAN128A", bcCodeEAN128A},
    };
    for (const auto& [Name, Type] : Names) {
        const SymbologyInfo* Row = FindSymbology(Name);
        // Asserted because the next line dereferences Row; a name that is not found therefore ends
        // the test before the later names are tried.
        ASSERT_NE(Row, nullptr) << Name;
        EXPECT_EQ(Row->Type, Type) << Name;
    }
}

}  // namespace
}  // namespace quorvel
