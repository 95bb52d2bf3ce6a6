// Fuzzes the GS1 Digital Link URI parser with outside input, and the GS1 2-D symbols that
// take it: ParseDigitalLink, Gs1MatrixDataOf and the GS1 QR and GS1 DataMatrix encoders.
// Only an EngineError may leave them; a crash, a sanitizer report or a broken promise
// checked below stops the fuzzer.
//
// Input: one byte of options (bit 0: no content checks, bit 1: one symbol of several,
// bit 2: GS1 DataMatrix rather than GS1 QR), then the URI.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "DigitalLink.h"
#include "Symbol.h"

namespace {

using fuzz::Broken;

using namespace quorvel;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Bytes, std::size_t Size) {
    if (Size == 0) return 0;
    const Gs1Options Options{.NoContentChecks = (Bytes[0] & 1) != 0, .Partial = (Bytes[0] & 2) != 0};
    const bool DataMatrix = (Bytes[0] & 4) != 0;
    const std::string Uri(reinterpret_cast<const char*>(Bytes + 1), Size - 1);
    try {
        const Gs1Message Message = ParseDigitalLink(Uri, Options);
        // A URI that passes names a primary key first, and its text is the bracketed form.
        if (Message.Elements.empty()) Broken("a Digital Link has its primary key");
        if (!IsDigitalLinkUri(Uri)) Broken("only http:// and https:// URIs pass");
        if (Message.Text.empty() || Message.Text[0] != '(') Broken("the text is bracketed element strings");
    } catch (const EngineError& Error) {
        if (Error.Text().empty()) Broken("an error says something");
    }
    try {
        const Symbol Encoded = Encode({.Type = DataMatrix ? bcGs1DataMatrix : bcGs1Qr, .Data = Uri,
                                       .Options = DataMatrix ? SymbologyOptions{Gs1DataMatrixOptions{.Gs1 = Options}}
                                                             : SymbologyOptions{Gs1QrOptions{.Gs1 = Options}}});
        if (Encoded.Matrix.Rows == 0 || Encoded.Matrix.Dark.size() != static_cast<std::size_t>(Encoded.Matrix.Rows) * Encoded.Matrix.Columns)
            Broken("a symbol that is made has its modules");
    } catch (const EngineError& Error) {
        if (Error.Text().empty()) Broken("an error says something");
    }
    return 0;
}
