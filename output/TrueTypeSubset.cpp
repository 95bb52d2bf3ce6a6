#include "TrueTypeSubset.h"

#include <algorithm>
#include <map>

namespace quorvel {

namespace {

// Big-endian fields of the font's bytes; a read past the end is a broken font.
struct BrokenFont {};

unsigned Field(std::string_view Bytes, std::size_t At, int Size) {
    if (At > Bytes.size() || Bytes.size() - At < static_cast<std::size_t>(Size)) throw BrokenFont{};
    unsigned Value = 0;
    for (int I = 0; I < Size; ++I) Value = Value << 8 | static_cast<unsigned char>(Bytes[At + static_cast<std::size_t>(I)]);
    return Value;
}
unsigned U16(std::string_view Bytes, std::size_t At) { return Field(Bytes, At, 2); }
unsigned U32(std::string_view Bytes, std::size_t At) { return Field(Bytes, At, 4); }
int S16(std::string_view Bytes, std::size_t At) { return static_cast<std::int16_t>(U16(Bytes, At)); }

void Put16(std::string& Out, unsigned Value) {
    Out += static_cast<char>(Value >> 8 & 0xFF);
    Out += static_cast<char>(Value & 0xFF);
}
void Put32(std::string& Out, std::uint32_t Value) {
    Put16(Out, Value >> 16);
    Put16(Out, Value & 0xFFFF);
}

// The tables of one font: tag to its bytes within the file.
using Tables = std::map<std::string, std::string_view>;

Tables TablesOf(std::string_view File, int Index) {
    std::size_t Start = 0;
    if (File.substr(0, 4) == "ttcf") {
        if (Index < 0 || static_cast<unsigned>(Index) >= U32(File, 8)) throw BrokenFont{};
        Start = U32(File, 12 + 4 * static_cast<std::size_t>(Index));
    }
    const unsigned Version = U32(File, Start);
    if (Version != 0x00010000 && Version != 0x74727565 && Version != 0x4F54544F) throw BrokenFont{};  // 1.0, 'true' or 'OTTO'
    Tables Found;
    const unsigned Count = U16(File, Start + 4);
    for (unsigned I = 0; I < Count; ++I) {
        const std::size_t Entry = Start + 12 + 16 * static_cast<std::size_t>(I);
        if (Entry > File.size() || File.size() - Entry < 16) throw BrokenFont{};
        const std::string Tag(File.substr(Entry, 4));
        const std::size_t Offset = U32(File, Entry + 8), Length = U32(File, Entry + 12);
        if (Offset > File.size() || File.size() - Offset < Length) throw BrokenFont{};
        Found[Tag] = File.substr(Offset, Length);
    }
    for (const char* Needed : {"head", "hhea", "hmtx", "maxp"})
        if (!Found.contains(Needed)) throw BrokenFont{};
    return Found;
}

bool HasGlyf(const Tables& Font) { return Font.contains("loca") && Font.contains("glyf"); }

// One INDEX of a CFF table (Adobe TN 5176, section 5): a count, the size of its offsets,
// the offsets (counted from 1 before the data) and the items' data.
struct CffIndex {
    std::string_view Cff;
    std::size_t At = 0, Data = 0, End = 0;
    unsigned Count = 0;
    int OffSize = 0;

    std::size_t Offset(unsigned K) const { return Data + Field(Cff, At + 3 + K * static_cast<std::size_t>(OffSize), OffSize); }
    std::string_view Item(unsigned K) const {
        if (K >= Count) throw BrokenFont{};
        const std::size_t Start = Offset(K), Stop = Offset(K + 1);
        if (Start > Stop || Stop > End) throw BrokenFont{};
        return Cff.substr(Start, Stop - Start);
    }
};

CffIndex ReadCffIndex(std::string_view Cff, std::size_t At) {
    CffIndex Index{Cff, At, At + 2, At + 2, U16(Cff, At), 0};
    if (Index.Count == 0) return Index;
    Index.OffSize = static_cast<int>(Field(Cff, At + 2, 1));
    if (Index.OffSize < 1 || Index.OffSize > 4) throw BrokenFont{};
    Index.Data = At + 3 + (std::size_t{Index.Count} + 1) * static_cast<std::size_t>(Index.OffSize) - 1;
    Index.End = Index.Offset(Index.Count);
    if (Index.End > Cff.size()) throw BrokenFont{};
    return Index;
}

// Whether a CFF font is CID-keyed: its Top DICT starts with the ROS operator (12 30)
// (Adobe TN 5176, Table 10); the operands before it are skipped by their encodings (Table 3).
bool CidKeyed(std::string_view Cff) {
    const std::size_t Names = Field(Cff, 2, 1);  // after the header, of hdrSize bytes
    const std::string_view Top = ReadCffIndex(Cff, ReadCffIndex(Cff, Names).End).Item(0);
    for (std::size_t At = 0; At < Top.size();) {
        const unsigned B0 = Field(Top, At, 1);
        if (B0 == 12) return Field(Top, At + 1, 1) == 30;
        if (B0 <= 21) return false;  // another operator first
        if (B0 == 28) At += 3;
        else if (B0 == 29) At += 5;
        else if (B0 == 30) {  // a real: nibbles up to the one that ends it
            for (++At; (Field(Top, At, 1) & 0x0F) != 0x0F && (Field(Top, At, 1) >> 4) != 0x0F;) ++At;
            ++At;
        } else if (B0 >= 32 && B0 <= 246) At += 1;
        else if (B0 >= 247 && B0 <= 254) At += 2;
        else throw BrokenFont{};
    }
    return false;
}

// Where glyph Glyph's outline lies in glyf, from loca in its short or long form.
std::pair<std::size_t, std::size_t> GlyphSpan(const Tables& Font, unsigned Glyph) {
    const std::string_view Loca = Font.at("loca");
    const bool Long = S16(Font.at("head"), 50) != 0;
    const std::size_t Start = Long ? U32(Loca, 4 * Glyph) : 2 * std::size_t{U16(Loca, 2 * Glyph)};
    const std::size_t End = Long ? U32(Loca, 4 * (Glyph + 1)) : 2 * std::size_t{U16(Loca, 2 * (Glyph + 1))};
    if (End < Start || End > Font.at("glyf").size()) throw BrokenFont{};
    return {Start, End};
}

// The glyphs a composite glyph is drawn from (OpenType's glyf table, composite glyph
// description: flags and glyph index, then arguments and a transform of sizes the flags say).
std::vector<unsigned> ComponentsOf(std::string_view Outline) {
    std::vector<unsigned> Parts;
    if (Outline.size() < 10 || S16(Outline, 0) >= 0) return Parts;
    constexpr unsigned ArgsAreWords = 0x1, HasScale = 0x8, MoreComponents = 0x20, HasXYScale = 0x40, HasTwoByTwo = 0x80;
    std::size_t At = 10;
    for (unsigned Flags = MoreComponents; Flags & MoreComponents;) {
        Flags = U16(Outline, At);
        Parts.push_back(U16(Outline, At + 2));
        At += 4 + ((Flags & ArgsAreWords) ? 4 : 2);
        At += (Flags & HasScale) ? 2 : (Flags & HasXYScale) ? 4 : (Flags & HasTwoByTwo) ? 8 : 0;
    }
    return Parts;
}

std::uint32_t CheckSum(std::string_view Bytes) {
    std::uint32_t Sum = 0;
    for (std::size_t At = 0; At < Bytes.size(); At += 4) {
        std::uint32_t Word = 0;
        for (std::size_t I = 0; I < 4; ++I) Word = Word << 8 | (At + I < Bytes.size() ? static_cast<unsigned char>(Bytes[At + I]) : 0U);
        Sum += Word;
    }
    return Sum;
}

// The PostScript name (name ID 6) in the Macintosh or Windows record, kept to the
// characters a PDF name takes without escapes.
std::string PostScriptNameOf(const Tables& Font) {
    const auto Found = Font.find("name");
    if (Found == Font.end()) return {};
    const std::string_view Name = Found->second;
    const unsigned Count = U16(Name, 2), Strings = U16(Name, 4);
    for (unsigned I = 0; I < Count; ++I) {
        const std::size_t Record = 6 + 12 * static_cast<std::size_t>(I);
        if (U16(Name, Record + 6) != 6) continue;
        const unsigned Platform = U16(Name, Record), Length = U16(Name, Record + 8), Offset = U16(Name, Record + 10);
        const std::string_view Text = Name.substr(std::min<std::size_t>(Name.size(), Strings + Offset), Length);
        std::string Plain;
        const std::size_t Step = Platform == 3 || Platform == 0 ? 2 : 1;  // UTF-16BE or single bytes
        for (std::size_t At = Step - 1; At < Text.size(); At += Step) {
            const char C = Text[At];
            if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-') Plain += C;
        }
        if (!Plain.empty()) return Plain;
    }
    return {};
}

}  // namespace

std::optional<TrueTypeFacts> ReadTrueTypeFacts(std::string_view File, int Index) {
    try {
        const Tables Font = TablesOf(File, Index);
        const std::string_view Head = Font.at("head"), Hhea = Font.at("hhea"), Hmtx = Font.at("hmtx");
        TrueTypeFacts Facts;
        if (!HasGlyf(Font)) {
            // CFF outlines keyed by glyph number: a CID-keyed one would key them by CID.
            const auto Cff = Font.find("CFF ");
            if (Cff == Font.end() || CidKeyed(Cff->second)) return std::nullopt;
            Facts.Cff = true;
        }
        Facts.UnitsPerEm = static_cast<int>(U16(Head, 18));
        if (Facts.UnitsPerEm < 16) return std::nullopt;
        Facts.XMin = S16(Head, 36);
        Facts.YMin = S16(Head, 38);
        Facts.XMax = S16(Head, 40);
        Facts.YMax = S16(Head, 42);
        Facts.Ascender = S16(Hhea, 4);
        Facts.Descender = S16(Hhea, 6);
        if (const auto Post = Font.find("post"); Post != Font.end() && Post->second.size() >= 16) {
            Facts.ItalicAngle = static_cast<std::int32_t>(U32(Post->second, 4)) / 65536.0;
            Facts.FixedPitch = U32(Post->second, 12) != 0;
        }
        const unsigned Glyphs = U16(Font.at("maxp"), 4), Metrics = U16(Hhea, 34);
        if (Metrics == 0) return std::nullopt;
        Facts.Advances.resize(Glyphs);
        for (unsigned G = 0; G < Glyphs; ++G) Facts.Advances[G] = static_cast<std::uint16_t>(U16(Hmtx, 4 * std::min(G, Metrics - 1)));
        Facts.PostScriptName = PostScriptNameOf(Font);
        return Facts;
    } catch (const BrokenFont&) {
        return std::nullopt;
    }
}

std::optional<std::string> TrueTypeSubset(std::string_view File, int Index, const std::set<unsigned>& Glyphs) {
    // Only a font whose metrics a PDF's dictionaries can be made of.
    const std::optional<TrueTypeFacts> Facts = ReadTrueTypeFacts(File, Index);
    if (!Facts || Facts->Cff) return std::nullopt;
    try {
        const Tables Font = TablesOf(File, Index);
        const unsigned Count = U16(Font.at("maxp"), 4);
        // The glyphs kept: those asked, glyph 0 (drawn for a missing one) and every part
        // of a composite, followed down.
        std::set<unsigned> Kept;
        std::vector<unsigned> ToVisit(Glyphs.begin(), Glyphs.end());
        ToVisit.push_back(0);
        while (!ToVisit.empty()) {
            const unsigned Glyph = ToVisit.back();
            ToVisit.pop_back();
            if (Glyph >= Count || !Kept.insert(Glyph).second) continue;
            const auto [Start, End] = GlyphSpan(Font, Glyph);
            for (const unsigned Part : ComponentsOf(Font.at("glyf").substr(Start, End - Start))) ToVisit.push_back(Part);
        }

        std::string Glyf, Loca;
        for (unsigned Glyph = 0; Glyph < Count; ++Glyph) {
            Put32(Loca, static_cast<std::uint32_t>(Glyf.size()));
            if (!Kept.contains(Glyph)) continue;
            const auto [Start, End] = GlyphSpan(Font, Glyph);
            Glyf += Font.at("glyf").substr(Start, End - Start);
            Glyf.resize((Glyf.size() + 3) / 4 * 4, '\0');
        }
        Put32(Loca, static_cast<std::uint32_t>(Glyf.size()));
        std::string Head(Font.at("head"));
        if (Head.size() < 54) throw BrokenFont{};
        Head[8] = Head[9] = Head[10] = Head[11] = 0;  // checkSumAdjustment, set below
        Head[50] = 0;
        Head[51] = 1;  // loca in its long form

        std::map<std::string, std::string> Out{{"head", Head}, {"loca", Loca}, {"glyf", Glyf}};
        for (const char* Tag : {"hhea", "hmtx", "maxp", "cvt ", "fpgm", "prep"})
            if (const auto Found = Font.find(Tag); Found != Font.end()) Out[Tag] = std::string(Found->second);

        // The table directory (tags in order, as the format asks), then the tables on
        // four-byte boundaries.
        const unsigned Tables = static_cast<unsigned>(Out.size());
        unsigned Power = 1, Log = 0;
        while (Power * 2 <= Tables) Power *= 2, ++Log;
        std::string Subset;
        Put32(Subset, 0x00010000);
        Put16(Subset, Tables);
        Put16(Subset, Power * 16);
        Put16(Subset, Log);
        Put16(Subset, Tables * 16 - Power * 16);
        std::size_t Offset = 12 + 16 * std::size_t{Tables};
        std::size_t HeadAt = 0;
        for (const auto& [Tag, Bytes] : Out) {
            Subset += Tag;
            Put32(Subset, CheckSum(Bytes));
            Put32(Subset, static_cast<std::uint32_t>(Offset));
            Put32(Subset, static_cast<std::uint32_t>(Bytes.size()));
            if (Tag == "head") HeadAt = Offset;
            Offset += (Bytes.size() + 3) / 4 * 4;
        }
        for (const auto& [Tag, Bytes] : Out) {
            Subset += Bytes;
            Subset.resize((Subset.size() + 3) / 4 * 4, '\0');
        }
        const std::uint32_t Adjustment = 0xB1B0AFBA - CheckSum(Subset);
        for (int I = 0; I < 4; ++I) Subset[HeadAt + 8 + static_cast<std::size_t>(I)] = static_cast<char>(Adjustment >> (24 - 8 * I) & 0xFF);
        return Subset;
    } catch (const BrokenFont&) {
        return std::nullopt;
    }
}

std::optional<std::string_view> FontTable(std::string_view File, int Index, std::string_view Tag) {
    try {
        const Tables Font = TablesOf(File, Index);
        const auto Found = Font.find(std::string(Tag));
        if (Found == Font.end()) return std::nullopt;
        return Found->second;
    } catch (const BrokenFont&) {
        return std::nullopt;
    }
}

}  // namespace quorvel
