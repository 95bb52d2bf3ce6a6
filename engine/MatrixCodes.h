// The 2-D symbologies' encoders: QR Code, Micro QR and Data Matrix ECC 200, each giving
// the symbol's modules without its quiet zone. Errors are EngineErrors that name the limit
// the data or an option ran into.
#pragma once

#include <cstdint>
#include <string_view>

#include "MatrixOptions.h"
#include "Symbol.h"

namespace quorvel {

/// The QR Code symbol of Data; Facts, when given, gets the version, level, mask and codewords.
ModuleMatrix EncodeQr(std::string_view Data, const QrOptions& Options = {}, MatrixFacts* Facts = nullptr);

/// The Micro QR symbol of Data; Facts as for EncodeQr.
ModuleMatrix EncodeMicroQr(std::string_view Data, const MicroQrOptions& Options = {}, MatrixFacts* Facts = nullptr);

/// The Data Matrix ECC 200 symbol of Data; Facts gets the size and codewords.
ModuleMatrix EncodeDataMatrix(std::string_view Data, const DataMatrixOptions& Options = {},
                              MatrixFacts* Facts = nullptr);

}  // namespace quorvel
