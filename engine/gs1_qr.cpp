// GS1 QR: GS1 element strings in QR Code with FNC1 in the first position (ISO/IEC 18004,
// 7.4.8.2), or a GS1 Digital Link URI as plain QR Code text.
#include "DigitalLink.h"
#include "MatrixCodes.h"

namespace quorvel {

void encoders::Gs1Qr(const std::string& Data, const SymbologyOptions& Options, Symbol& Out) {
    const auto* Asked = std::get_if<Gs1QrOptions>(&Options);
    const Gs1QrOptions Chosen = Asked ? *Asked : Gs1QrOptions{};
    Gs1MatrixData Content = Gs1MatrixDataOf(Data, Chosen.Gs1);
    Out.Matrix = EncodeQr(Content.Bytes, {Chosen.Level, Chosen.Version, Chosen.Mask, Content.Input, false}, &Out.Facts);
    Out.Text = std::move(Content.Text);
}

}  // namespace quorvel
