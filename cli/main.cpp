// quorvel-cli: the barcode engine from the command line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Batch.h"
#include "Dump.h"
#include "Fonts.h"
#include "ImageOutput.h"
#include "Interrupt.h"
#include "Options.h"
#include "Messages.h"
#include "Prepare.h"
#include "Sheets.h"

namespace quorvel::cli {

namespace {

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

// A named font that is not installed is drawn all the same, in fontconfig's stand-in: the
// user hears of it once. The answer is the one the drawing takes.
void SayWhenFontIsMissing(const CliOptions& Options, Language In) {
    if (Options.FontName.empty() || (!Options.Output && !Options.Sheet)) return;
    try {
        if (ChooseFont(RequestOf(label::FontOf(Options), Options.Dpi)).StandIn)
            WriteMessage(Say(CliMessage::FontNotInstalled, {Options.FontName}).In(In));
    } catch (const std::exception&) {
        // No font at all: the drawing says so.
    }
}

void WriteStandardOutput(const std::string& Bytes) {
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), stdout) != Bytes.size() ||
        std::fflush(stdout) != 0 || std::ferror(stdout))
        throw OutputError(Say(CliMessage::CannotWriteStandardOutput, {std::strerror(errno)}));
}

int Run(const std::vector<std::string>& Arguments) {
    const Language In = MessageLanguage();
    CliOptions Options;
    try {
        Options = ParseArguments(Arguments);
    } catch (const UsageError& Error) {
        WriteMessage(Error.Text(In) + Say(CliMessage::TryHelp).In(In));
        return 2;
    }
    for (const Words& Notice : Options.Notices) WriteMessage(Notice.In(In));
    if (Options.Help) {
        WriteOutput(HelpText());
        return 0;
    }
    if (Options.Version) {
        WriteOutput(VersionText() + '\n');
        return 0;
    }
    if (Options.ListTypes) {
        WriteOutput(TypeList());
        return 0;
    }
    if (Options.ListSheets) return ListSheets(Options);
    SayWhenFontIsMissing(Options, In);
    // Lists tell theirs once for the run, naming the lines.
    if (Options.Data)
        for (const Words& Notice : label::DataNotices(Options, *Options.Data)) WriteMessage(Notice.In(In));
    if (Options.Sheet) return RunSheets(Options);
    if (Options.Batch) return RunBatch(Options);
    // Refused data, the engine's refusal and a picture that cannot be made or written.
    const auto Failed = [In](const std::exception& Error) {
        WriteMessage(ErrorMessage(Error, In));
        return 1;
    };
    if (Options.Data->size() > MaxSymbolData) {
        WriteMessage(Say(CliMessage::DataTooLong, {std::to_string(Options.Data->size()), std::to_string(MaxSymbolData)}).In(In));
        return 1;
    }
    try {
        if (Options.Dump) WriteStandardOutput(DumpJson(Options, *Options.Data) + '\n');
        if (Options.Output) {
            const std::string Picture = PictureMaker(Options).Make(*Options.Data);
            if (*Options.Output == "-") WriteStandardOutput(Picture);
            else WriteFile(*Options.Output, Picture);
        }
    } catch (const label::RefusedData& Error) {
        return Failed(Error);
    } catch (const EngineError& Error) {
        return Failed(Error);
    } catch (const OutputError& Error) {
        return Failed(Error);
    }
    return 0;
}

}  // namespace

}  // namespace quorvel::cli

int main(int argc, char** argv) {
    quorvel::cli::CatchInterrupts();
    const int Status = quorvel::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
    quorvel::cli::EndAsInterrupted();
#if defined(QUORVEL_LEAK_CHECKED)
    return Status;  // through exit, where the leak check runs
#else
    // Everything is written; what is left is memory, which the system takes back whole.
    // Freeing it piece by piece first (the PNG compressor's tables, the fonts) took 3 % of
    // a picture's run.
    std::fflush(stdout);
    std::_Exit(Status);
#endif
}
