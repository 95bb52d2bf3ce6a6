#include "Batch.h"

#include <sched.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BatchLines.h"
#include "Dump.h"
#include "ImageOutput.h"
#include "OutputName.h"
#include "Messages.h"
#include "Prepare.h"
#include "Progress.h"

namespace quorvel::cli {

namespace {

// Lines that a worker takes at a time: more threads than chunks would have nothing to do.
constexpr std::size_t LinesPerChunk = 16;

// What became of one line: its JSON line and picture, or why it failed.
struct LineResult {
    bool Failed = false;
    std::string Text;     // the JSON line (with --dump), or the message of the failure
    std::string Picture;  // the file's bytes, until a worker has written them
};

class BatchRun {
public:
    BatchRun(const CliOptions& Options, const BatchLines& Input)
        : Options_(Options), Lines_(Input.Lines), Results_(Input.Lines.size()) {
        if (!Options.Output) return;
        // Names are fixed before any file is written, so that two lines never race for
        // one file and the first line keeps it whatever the number of threads.
        const std::size_t Width = DecimalWidth(Lines_.empty() ? 0 : Lines_.back().Number);
        std::unordered_map<std::string, std::size_t> Owner;
        Names_.reserve(Lines_.size());
        for (std::size_t I = 0; I < Lines_.size(); ++I) {
            Names_.push_back(ExpandOutputName(*Options.Output, Lines_[I].Number, Width, Lines_[I].Data));
            const auto [Found, New] = Owner.try_emplace(Names_[I], Lines_[I].Number);
            if (!New) {
                const std::string Line = std::to_string(Found->second);
                Results_[I] = {true, Say(CliMessage::OutputOfLineAlready, {Names_[I], Line}).In(Language_), {}};
            }
        }
    }

    // Makes the symbol of line I (unless naming failed it already): its JSON line and
    // its picture's bytes.
    void Make(std::size_t I, std::optional<PictureMaker>& Maker) {
        LineResult& Result = Results_[I];
        if (Result.Failed) return;
        const std::string Data(Lines_[I].Data);
        try {
            if (Options_.Dump) Result.Text = DumpJson(Options_, Data);
            if (Options_.Output) {
                if (!Maker) Maker.emplace(Options_);
                Result.Picture = Maker->Make(Data);
            }
        } catch (const std::exception& Error) {
            Result = {true, ErrorMessage(Error, Language_), {}};
        }
    }

    // Writes the picture of line I to its file.
    void Write(std::size_t I) {
        LineResult& Result = Results_[I];
        if (Result.Failed || !Options_.Output) return;
        try {
            WriteFile(Names_[I], Result.Picture);
        } catch (const std::exception& Error) {
            Result = {true, ErrorMessage(Error, Language_), {}};
        }
    }

    const LineResult& Result(std::size_t I) const { return Results_[I]; }
    // Frees what line I held (assigning an empty string would keep the buffer).
    void Forget(std::size_t I) {
        std::string().swap(Results_[I].Text);
        std::string().swap(Results_[I].Picture);
    }

private:
    const CliOptions& Options_;
    const Language Language_ = MessageLanguage();
    const std::vector<BatchLine>& Lines_;
    std::vector<std::string> Names_;
    std::vector<LineResult> Results_;
};

// Workers take chunks of lines in turn and make them; the caller's thread hands out the
// results in input order as chunks become ready. Chunks keep the threads from waking
// each other for every line, and workers keep at most Lead lines ahead of the caller,
// which bounds the results held at once.
//
// One thread at a time creates files: creating one holds the folder's lock in the
// kernel, and threads that create files in one folder side by side spend more processor
// time waiting for that lock than one thread takes to create them all. A worker that has
// made a chunk queues it and, unless another worker is writing, writes what is queued;
// the others go on making pictures meanwhile, rather than one thread of its own doing all
// the writing and waiting for a processor whenever the workers have both.
template <typename Emit>
void RunOnThreads(BatchRun& Run, std::size_t Count, int Jobs, Emit&& EmitLine, ProgressBar& Progress) {
    constexpr std::size_t Chunk = LinesPerChunk, Lead = 256;
    const std::size_t Chunks = (Count + Chunk - 1) / Chunk;
    const auto EndOf = [&](std::size_t C) { return std::min(Count, (C + 1) * Chunk); };
    std::atomic<std::size_t> Next{0};
    std::unique_ptr<bool[]> Done(new bool[Chunks]());
    std::size_t Awaited = 0, Emitted = 0;
    int Held = 0;  // workers waiting for room
    std::mutex Lock;
    std::condition_variable Finished, Room;

    std::vector<std::size_t> Queued;  // chunks made and not yet written
    std::mutex QueueLock, Writing;
    const auto WriteQueued = [&] {
        for (;;) {
            std::unique_lock Writer(Writing, std::try_to_lock);
            if (!Writer) return;  // the writing worker looks at the queue again before it stops
            for (std::vector<std::size_t> Taken;;) {
                Taken.clear();
                {
                    const std::lock_guard Guard(QueueLock);
                    Taken.swap(Queued);
                }
                if (Taken.empty()) break;
                for (const std::size_t C : Taken) {
                    for (std::size_t I = C * Chunk; I < EndOf(C); ++I) Run.Write(I);
                    bool Wake = false;
                    {
                        const std::lock_guard Guard(Lock);
                        Done[C] = true;
                        Wake = C == Awaited;
                    }
                    if (Wake) Finished.notify_one();
                }
            }
            Writer.unlock();
            // A chunk queued after the last look, while this worker still held Writing,
            // was left to it.
            const std::lock_guard Guard(QueueLock);
            if (Queued.empty()) return;
        }
    };

    std::vector<std::thread> Workers;
    for (int J = 0; J < Jobs; ++J)
        Workers.emplace_back([&] {
            std::optional<PictureMaker> Maker;
            for (std::size_t C; (C = Next.fetch_add(1)) < Chunks;) {
                {
                    std::unique_lock Guard(Lock);
                    ++Held;
                    Room.wait(Guard, [&] { return C * Chunk < Emitted + Lead; });
                    --Held;
                }
                for (std::size_t I = C * Chunk; I < EndOf(C); ++I) Run.Make(I, Maker);
                {
                    const std::lock_guard Guard(QueueLock);
                    Queued.push_back(C);
                }
                WriteQueued();
            }
        });
    for (std::size_t C = 0; C < Chunks; ++C) {
        {
            std::unique_lock Guard(Lock);
            Awaited = C;
            while (!Finished.wait_for(Guard, std::chrono::milliseconds(100), [&] { return Done[C]; }))
                Progress.Update(C * Chunk);
        }
        for (std::size_t I = C * Chunk; I < EndOf(C); ++I) {
            EmitLine(I);
            Progress.Update(I + 1);
        }
        bool Free = false;
        {
            const std::lock_guard Guard(Lock);
            Emitted = EndOf(C);
            Free = Held > 0;
        }
        if (Free) Room.notify_all();
    }
    for (std::thread& Worker : Workers) Worker.join();
}

}  // namespace

// The whole input: the file names of {n} are padded to the width of the last number,
// so every line is known before the first file is named.
std::optional<std::string> ReadInput(const std::string& Path) {
    std::FILE* File = Path == "-" ? stdin : std::fopen(Path.c_str(), "rb");
    if (!File) return std::nullopt;
    std::string Bytes;
    char Buffer[65536];
    std::size_t N = 0;
    while ((N = std::fread(Buffer, 1, sizeof Buffer, File)) > 0) Bytes.append(Buffer, N);
    const bool Failed = std::ferror(File);
    const int Error = errno;
    if (File != stdin) std::fclose(File);
    if (Failed) {
        errno = Error;
        return std::nullopt;
    }
    return Bytes;
}

int ProcessorCount() {
    cpu_set_t Set;
    if (sched_getaffinity(0, sizeof Set, &Set) == 0 && CPU_COUNT(&Set) > 0) return CPU_COUNT(&Set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int RunBatch(const CliOptions& Options) {
    const std::string& Path = *Options.Batch;
    const std::string Label = Path == "-" ? "<stdin>" : Path;
    const Language In = MessageLanguage();
    const std::optional<std::string> Bytes = ReadInput(Path);
    if (!Bytes) {
        std::cerr << "quorvel-cli: " << Say(CliMessage::CannotRead, {Label, std::strerror(errno)}).In(In) << '\n';
        return 1;
    }
    const BatchLines Input = SplitBatchLines(*Bytes);
    const std::size_t Count = Input.Lines.size();
    BatchRun Run(Options, Input);

    ProgressBar Progress(Count, WantsProgressBar(Count, Options.Quiet));
    std::size_t Failed = 0;
    const auto EmitLine = [&](std::size_t I) {
        const LineResult& Result = Run.Result(I);
        if (Result.Failed) {
            ++Failed;
            Progress.Clear();
            std::cerr << Label << ':' << Input.Lines[I].Number << ": " << Result.Text << '\n';
        } else if (Options.Dump) {
            std::fwrite(Result.Text.data(), 1, Result.Text.size(), stdout);
            std::fputc('\n', stdout);
        }
        Run.Forget(I);
    };

    const std::size_t Chunks = (Count + LinesPerChunk - 1) / LinesPerChunk;
    const int Jobs = static_cast<int>(std::min<std::size_t>(Options.Jobs > 0 ? Options.Jobs : ProcessorCount(), Chunks));
    if (Jobs <= 1) {
        std::optional<PictureMaker> Maker;
        for (std::size_t I = 0; I < Count; ++I) {
            Run.Make(I, Maker);
            Run.Write(I);
            EmitLine(I);
            Progress.Update(I + 1);
        }
    } else {
        RunOnThreads(Run, Count, Jobs, EmitLine, Progress);
    }
    Progress.Finish(Count);

    bool OutputFailed = std::fflush(stdout) != 0 || std::ferror(stdout);
    if (OutputFailed)
        std::cerr << "quorvel-cli: " << Say(CliMessage::CannotWriteStandardOutput, {std::strerror(errno)}).In(In) << '\n';
    if (!Options.Quiet) {
        std::string Summary = "quorvel-cli: " + Label + ": ";
        Summary += Say(Options.Output ? CliMessage::SummaryWritten : CliMessage::SummaryDumped,
                       {Counted(Count - Failed, CliMessage::OneSymbol, CliMessage::Symbols),
                        Counted(Failed, CliMessage::OneLine, CliMessage::Lines)})
                       .In(In);
        if (Input.EmptyLines > 0)
            Summary += Say(CliMessage::SummarySkipped, {Counted(Input.EmptyLines, CliMessage::OneEmptyLine, CliMessage::EmptyLines)})
                           .In(In);
        std::cerr << Summary << '\n';
    }
    return Failed > 0 || OutputFailed ? 1 : 0;
}

}  // namespace quorvel::cli
