// The sizes of the 2-D symbols of a corpus, for bench/matrix_sizes.py: reads lines
// "kind<TAB>hex of the UTF-8 data" and answers each with the QR version at levels L, M, Q
// and H and the Data Matrix size (an index in the sizes ordered by capacity) square only
// and of any shape, tab-separated, "-" where the data does not fit.
//
//   matrix_sizes quorvel     the engine's encoders
//   matrix_sizes libraries   libqrencode (its own choice of modes) and libdmtx (its best
//                            encodation), as measured before the engine's were written
#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "Gs1.h"
#include "MatrixCodes.h"

#ifdef QUORVEL_WITH_MATRIX_LIBRARIES
#include <dmtx.h>
#include <qrencode.h>
#endif

namespace {

using namespace quorvel;

constexpr std::array<std::pair<int, int>, 30> DmSizes{{
    {10, 10}, {12, 12}, {8, 18}, {14, 14}, {8, 32}, {16, 16}, {12, 26}, {18, 18}, {20, 20}, {12, 36},
    {22, 22}, {16, 36}, {24, 24}, {26, 26}, {16, 48}, {32, 32}, {36, 36}, {40, 40}, {44, 44}, {48, 48},
    {52, 52}, {64, 64}, {72, 72}, {80, 80}, {88, 88}, {96, 96}, {104, 104}, {120, 120}, {132, 132}, {144, 144},
}};

std::string DmIndex(int Rows, int Columns) {
    const auto It = std::find(DmSizes.begin(), DmSizes.end(), std::pair{Rows, Columns});
    return It == DmSizes.end() ? "?" : std::to_string(It - DmSizes.begin());
}

std::string FromHex(const std::string& Hex) {
    std::string Bytes;
    for (std::size_t I = 0; I + 1 < Hex.size(); I += 2) Bytes += static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16));
    return Bytes;
}

// The corpus's GS1 inputs use square brackets; the encoders take the element string. The
// content checks stay off: they hold GS1-128's limit of 48 characters, not 2-D symbols'.
std::string ElementString(const std::string& Kind, const std::string& Data) {
    return Kind == "gs1" ? ParseGs1(Data, {.NoContentChecks = true}).ElementString : Data;
}

MatrixInput InputOf(const std::string& Kind) { return Kind == "gs1" ? MatrixInput::Gs1 : MatrixInput::Text; }

std::string Quorvel(const std::string& Kind, const std::string& Data) {
    const std::string Payload = ElementString(Kind, Data);
    std::string Line;
    for (QrLevel Level : {QrLevel::L, QrLevel::M, QrLevel::Q, QrLevel::H}) {
        try {
            const ModuleMatrix M = EncodeQr(Payload, {.Level = Level, .Input = InputOf(Kind)});
            Line += std::to_string((M.Rows - 17) / 4);
        } catch (const EngineError&) {
            Line += "-";
        }
        Line += '\t';
    }
    for (DataMatrixShape Shape : {DataMatrixShape::Square, DataMatrixShape::Any}) {
        try {
            const ModuleMatrix M = EncodeDataMatrix(Payload, {.Shape = Shape, .Input = InputOf(Kind)});
            Line += DmIndex(M.Rows, M.Columns);
        } catch (const EngineError&) {
            Line += "-";
        }
        Line += Shape == DataMatrixShape::Square ? "\t" : "";
    }
    return Line;
}

#ifdef QUORVEL_WITH_MATRIX_LIBRARIES
// UTF-8 to Latin-1 where every character is one: what the libraries are given.
std::optional<std::string> Latin1(const std::string& Utf8) {
    std::string Out;
    for (std::size_t I = 0; I < Utf8.size(); ++I) {
        const auto C = static_cast<unsigned char>(Utf8[I]);
        if (C < 0x80) {
            Out += static_cast<char>(C);
        } else if ((C == 0xC2 || C == 0xC3) && I + 1 < Utf8.size()) {
            Out += static_cast<char>(((C & 0x03) << 6) | (static_cast<unsigned char>(Utf8[++I]) & 0x3F));
        } else {
            return std::nullopt;
        }
    }
    return Out;
}

// libqrencode's string API picks the modes itself; it has no FNC1 there, so GS1 data goes
// through its input API as one 8-bit segment after FNC1 first, and text beyond Latin-1
// as UTF-8 after ECI 26.
std::string Qrencode(const std::string& Kind, const std::string& Data, QRecLevel Level) {
    QRcode* Code = nullptr;
    const auto L1 = Latin1(Data);
    if (Kind == "gs1" || !L1) {
        const std::string Payload = ElementString(Kind, Data);
        QRinput* Input = QRinput_new2(0, Level);
        if (Kind == "gs1")
            QRinput_setFNC1First(Input);
        else
            QRinput_appendECIheader(Input, 26);
        QRinput_append(Input, QR_MODE_8, static_cast<int>(Payload.size()),
                       reinterpret_cast<const unsigned char*>(Payload.data()));
        Code = QRcode_encodeInput(Input);
        QRinput_free(Input);
    } else {
        Code = QRcode_encodeString(L1->c_str(), 0, Level, QR_MODE_8, 1);
    }
    if (!Code) return "-";
    const int Version = Code->version;
    QRcode_free(Code);
    return std::to_string(Version);
}

std::string Dmtx(const std::string& Kind, const std::string& Data, int SizeRequest) {
    std::string Payload;
    DmtxEncode* Enc = dmtxEncodeCreate();
    dmtxEncodeSetProp(Enc, DmtxPropScheme, DmtxSchemeAutoBest);
    dmtxEncodeSetProp(Enc, DmtxPropSizeRequest, SizeRequest);
    if (Kind == "gs1") {
        dmtxEncodeSetProp(Enc, DmtxPropFnc1, 0x1D);
        Payload = '\x1D';  // appended, not "\x1D" + ...: GCC 12 at -O3 takes that join for overlapping copies
        Payload += ElementString(Kind, Data);
    } else if (const auto L1 = Latin1(Data)) {
        Payload = *L1;
    } else {
        Payload = Data;  // libdmtx has no ECI: the UTF-8 bytes, as the sizes go
    }
    std::string Answer = "-";
    if (dmtxEncodeDataMatrix(Enc, static_cast<int>(Payload.size()),
                             reinterpret_cast<unsigned char*>(Payload.data())) == DmtxPass) {
        const int Size = Enc->region.sizeIdx;
        Answer = DmIndex(dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, Size),
                         dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, Size));
    }
    dmtxEncodeDestroy(&Enc);
    return Answer;
}

std::string Libraries(const std::string& Kind, const std::string& Data) {
    std::string Line;
    for (QRecLevel Level : {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H}) Line += Qrencode(Kind, Data, Level) + "\t";
    return Line + Dmtx(Kind, Data, DmtxSymbolSquareAuto) + "\t" + Dmtx(Kind, Data, DmtxSymbolShapeAuto);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::string Backend = argc > 1 ? argv[1] : "quorvel";
#ifndef QUORVEL_WITH_MATRIX_LIBRARIES
    if (Backend == "libraries") {
        std::cerr << "matrix_sizes: built without libqrencode and libdmtx\n";
        return 2;
    }
#endif
    std::string Line;
    while (std::getline(std::cin, Line)) {
        const auto Tab = Line.find('\t');
        const std::string Kind = Line.substr(0, Tab);
        const std::string Data = FromHex(Line.substr(Tab + 1));
#ifdef QUORVEL_WITH_MATRIX_LIBRARIES
        if (Backend == "libraries") {
            std::cout << Libraries(Kind, Data) << '\n';
            continue;
        }
#endif
        std::cout << Quorvel(Kind, Data) << '\n';
    }
    return 0;
}
