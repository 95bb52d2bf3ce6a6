// GS1 DataMatrix: GS1 element strings in Data Matrix ECC 200 with FNC1 first (ISO/IEC
// 16022, 5.6; GS1 General Specifications, 5.6), or a GS1 Digital Link URI as plain text.
#include "DigitalLink.h"
#include "MatrixCodes.h"

namespace quorvel {

void encoders::Gs1DataMatrix(const std::string& Data, const SymbologyOptions& Options, Symbol& Out) {
    const auto* Asked = std::get_if<Gs1DataMatrixOptions>(&Options);
    const Gs1DataMatrixOptions Chosen = Asked ? *Asked : Gs1DataMatrixOptions{};
    Gs1MatrixData Content = Gs1MatrixDataOf(Data, Chosen.Gs1);
    Out.Matrix = EncodeDataMatrix(Content.Bytes, {Chosen.Shape, Chosen.Rows, Chosen.Columns, Content.Input}, &Out.Facts);
    Out.Text = std::move(Content.Text);
}

}  // namespace quorvel
