#include "CliPicture.h"

#include <QImage>

#include "RunProgram.h"

namespace quorvel::test {

Decoded DecodeCliPicture(std::vector<std::string> Arguments, const DecodeOptions& Options) {
    Arguments.insert(Arguments.end(), {"-o", "-"});
    const ProgramResult Run = RunProgram(QUORVEL_CLI, Arguments);
    Decoded Failed;
    Failed.Error = "quorvel-cli: " + Run.Err;
    if (Run.Status != 0) return Failed;
    const QImage Picture = QImage::fromData(reinterpret_cast<const uchar*>(Run.Out.data()),
                                            static_cast<int>(Run.Out.size()), "PNG")
                               .convertToFormat(QImage::Format_Grayscale8);
    Failed.Error = "no PNG on standard output";
    if (Picture.isNull()) return Failed;
    return DecodeLuminance(Picture.constBits(), Picture.width(), Picture.height(),
                           static_cast<int>(Picture.bytesPerLine()), Options);
}

}  // namespace quorvel::test
