// quorvel-cli: the barcode engine from the command line.
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ImageOutput.h"
#include "Json.h"
#include "Options.h"

namespace quorvel::cli {

namespace {

std::string DumpJson(const CliOptions& Options) {
    const std::string& Data = *Options.Data;
    double Ratio = Options.Ratio;
    std::string Text = Data;
    const std::string Pattern =
        EncodeBarcode(Options.BarType, Data, Options.Modul, Ratio, Options.CheckSum, Text);
    const auto Classes = ClassWidths;  // of this encoding, before the width re-encodes
    const int Width = BarcodeWidth(Options.BarType, Data, Options.Modul, Ratio, Options.CheckSum);

    std::string Json = "{\"type\": " + JsonString(BarTypeIdentifier(Options.BarType));
    Json += ", \"data\": " + JsonString(SanitizeUtf8(Data));
    Json += ", \"data_hex\": " + JsonString(HexBytes(Data));
    Json += ", \"text\": " + JsonString(SanitizeUtf8(Text));
    Json += ", \"text_hex\": " + JsonString(HexBytes(Text));
    Json += ", \"pattern\": " + JsonString(Pattern);
    Json += ", \"classes\": [";
    for (std::size_t I = 0; I < Classes.size(); ++I)
        Json += (I ? ", " : "") + std::to_string(Classes[I]);
    Json += "], \"ratio\": " + JsonNumber(Ratio);
    Json += ", \"width\": " + std::to_string(Width) + "}";
    return Json;
}

std::string TypeList() {
    std::string List;
    for (int I = 0; I < BarTypeCount; ++I) {
        const auto BarType = static_cast<TBarType>(I);
        std::string Id = BarTypeIdentifier(BarType);
        Id.resize(24, ' ');
        List += Id + BarTypeName(BarType) + "\n";
    }
    return List;
}

// The tool never shows a window, so it needs no display: unless the user chose a
// platform, it draws on the offscreen one, which also keeps pictures the same whether
// or not a display is at hand.
void ChooseHeadlessPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Standard error carries the tool's own messages only; Qt's notes about the session
// (no runtime folder, ...) are dropped, its critical errors kept.
void QuietQtMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
        std::cerr << "quorvel-cli: " << Message.toStdString() << '\n';
}

void WriteStandardOutput(const QByteArray& Bytes) {
    std::cout.flush();
    if (std::fwrite(Bytes.constData(), 1, static_cast<std::size_t>(Bytes.size()), stdout) !=
            static_cast<std::size_t>(Bytes.size()) ||
        std::fflush(stdout) != 0)
        throw OutputError(std::string("cannot write to standard output: ") + std::strerror(errno));
}

int Run(const std::vector<std::string>& Arguments, char* Program) {
    CliOptions Options;
    try {
        Options = ParseArguments(Arguments);
    } catch (const UsageError& Error) {
        std::cerr << "quorvel-cli: " << Error.what() << " (try 'quorvel-cli --help')\n";
        return 2;
    }
    if (Options.Help) {
        std::cout << HelpText();
        return 0;
    }
    if (Options.ListTypes) {
        std::cout << TypeList();
        return 0;
    }
    // Fonts need the application object; a dump does without it.
    int ApplicationArgc = 1;
    char* ApplicationArgv[] = {Program, nullptr};
    std::optional<QGuiApplication> Application;
    if (Options.Output) {
        ChooseHeadlessPlatform();
        qInstallMessageHandler(QuietQtMessages);
        Application.emplace(ApplicationArgc, ApplicationArgv);
    }
    try {
        if (Options.Dump) std::cout << DumpJson(Options) << '\n';
        if (Options.Output) {
            const QByteArray Picture = RenderPicture(Options);
            if (*Options.Output == "-") WriteStandardOutput(Picture);
            else WriteFileWhole(*Options.Output, Picture);
        }
    } catch (const EngineError& Error) {
        std::cerr << Error.what() << '\n';
        return 1;
    } catch (const OutputError& Error) {
        std::cerr << "quorvel-cli: " << Error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

}  // namespace quorvel::cli

int main(int argc, char** argv) {
    return quorvel::cli::Run(std::vector<std::string>(argv + 1, argv + argc), argv[0]);
}
