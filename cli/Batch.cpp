#include "Batch.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BatchLines.h"
#include "Dump.h"
#include "ImageOutput.h"
#include "Interrupt.h"
#include "OutputName.h"
#include "Messages.h"
#include "Prepare.h"
#include "Progress.h"
#include "WholeFile.h"

namespace quorvel::cli {

namespace {

// Lines that a worker takes at a time: more threads than chunks would have nothing to do.
constexpr std::size_t LinesPerChunk = 16;
// Of a stream that cannot be read twice, the input held ahead to learn its last line's
// number, the width of {n}. A stream that goes on beyond it gets the width below.
constexpr std::size_t LookAheadBytes = 4 << 20;
// {n}'s width when the last number is not known: ten digits number more lines than a
// run makes in days.
constexpr std::size_t UnknownWidth = 10;
// A batch never follows a symbolic link at a line's name: a link planted there would send
// one line's picture over another's file, or out of the folder.
constexpr WriteRules LineFileRules{.FollowLinks = false, .IntoStreams = true};

// What became of one line: its JSON line and picture, or why it failed.
struct LineResult {
    bool Failed = false;
    std::string Text;     // the JSON line (with --dump), or the message of the failure
    std::string Picture;  // the file's bytes, until a worker has written them
};

// The file names of a run's lines, {n} of one width for the whole run. No two lines may
// share a name. With {n} in the template, none can: the numbers stand at the same places
// in names of the same length (and names of different lengths differ). Names made of
// {data} alone are kept to find a second line of the same name.
class LineNames {
public:
    LineNames(std::string Template, std::size_t Width)
        : Template_(std::move(Template)), Width_(Width), Numbered_(Template_.find("{n}") != std::string::npos) {}

    /// The name of Line; Earlier is the number of an earlier line of the same name, or 0.
    std::string NameOf(const BatchLine& Line, std::size_t& Earlier) {
        std::string Name = ExpandOutputName(Template_, Line.Number, Width_, Line.Data);
        Earlier = 0;
        if (Numbered_ && DecimalWidth(Line.Number) <= Width_) return Name;
        const auto [Found, New] = Owners_.try_emplace(Name, Line.Number);
        if (!New) Earlier = Found->second;
        return Name;
    }

private:
    std::string Template_;
    std::size_t Width_;
    bool Numbered_;
    std::unordered_map<std::string, std::size_t> Owners_;
};

// Files written to replace others, waiting in their temporaries: renamed over them all
// together after one sync, once many are waiting or the run ends. Until then every
// earlier file is whole under its name, and a run that is killed leaves the temporaries
// (".quorvel-" and eight letters) beside them.
class Replacements {
public:
    // Waiting at most: a sync costs as much for few files as for many.
    static constexpr std::size_t Most = 16384;

    Replacements() = default;
    ~Replacements() { AbandonRenames(Pending_); }
    Replacements(const Replacements&) = delete;
    Replacements& operator=(const Replacements&) = delete;

    std::size_t Waiting() const { return Pending_.size(); }

    // Adds the replacements that writing line Number left waiting; the writers of a
    // window call it side by side.
    void Add(std::vector<PendingRename>& Written, std::size_t Number) {
        const std::lock_guard Guard(Adding_);
        for (PendingRename& Rename : Written) {
            Pending_.push_back(std::move(Rename));
            Lines_.push_back(Number);
        }
    }

    // Renames them all; Report(line number, message) for each that failed.
    template <typename ReportFailure>
    void Commit(ReportFailure&& Report, Language In, int Threads) {
        const auto Failures = CommitRenames(Pending_, Threads);
        for (std::size_t K = 0; K < Failures.size(); ++K)
            if (Failures[K])
                Report(Lines_[K], Say(CliMessage::CannotWrite, {Pending_[K].Target, WriteFailureReason(*Failures[K])}).In(In));
        Pending_.clear();
        Lines_.clear();
    }

private:
    std::mutex Adding_;
    std::vector<PendingRename> Pending_;
    std::vector<std::size_t> Lines_;  // the line number of each
};

// The lines of one window of the input: their names and what each made.
class WindowRun {
public:
    WindowRun(const CliOptions& Options, const BatchLines& Window, LineNames* Names, Replacements& Replacing, Language In)
        : Options_(Options), Language_(In), Lines_(Window.Lines), Results_(Window.Lines.size()), Replacing_(Replacing) {
        if (Options.Output) Names_.resize(Lines_.size());
        for (std::size_t I = 0; I < Lines_.size(); ++I) {
            const BatchLine& Line = Lines_[I];
            if (Line.RefusedLength > 0) {
                Fail(I, Say(CliMessage::DataTooLong, {std::to_string(Line.RefusedLength), std::to_string(MaxSymbolData)}));
                continue;
            }
            if (!Options.Output) continue;
            // Named before any file is written, so that the first line keeps a name
            // whatever the number of threads.
            std::size_t Earlier = 0;
            Names_[I] = Names->NameOf(Line, Earlier);
            if (Earlier > 0) Fail(I, Say(CliMessage::OutputOfLineAlready, {Names_[I], std::to_string(Earlier)}));
        }
    }
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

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

    // Writes the picture of line I: a new file whole at once, a replacing one into its
    // temporary until Replacements commits it. Lines of different chunks are written
    // side by side.
    void Write(std::size_t I) {
        LineResult& Result = Results_[I];
        if (Result.Failed || !Options_.Output) return;
        std::vector<PendingRename> Deferred;  // holds nothing unless the line replaces a file
        const auto Failure = WriteWholeFile(Names_[I], Result.Picture, LineFileRules, &Deferred);
        std::string().swap(Result.Picture);
        if (Failure)
            Fail(I, Say(CliMessage::CannotWrite, {Names_[I], WriteFailureReason(*Failure)}));
        else if (!Deferred.empty())
            Replacing_.Add(Deferred, Lines_[I].Number);
    }

    const LineResult& Result(std::size_t I) const { return Results_[I]; }

private:
    void Fail(std::size_t I, const Words& Why) { Results_[I] = {true, Why.In(Language_), {}}; }

    const CliOptions& Options_;
    const Language Language_;
    const std::vector<BatchLine>& Lines_;
    std::vector<std::string> Names_;
    std::vector<LineResult> Results_;
    Replacements& Replacing_;
};

// Workers take chunks of lines in turn, make and write them; the caller's thread waits
// for the chunks in input order, which it hands back done. Chunks keep the threads from
// waking each other for every line, and workers keep at most Lead lines ahead of the
// caller, which bounds the pictures held at once.
//
// At most two threads at a time create files: creating one holds the folder's lock in
// the kernel for part of the time, and two threads creating files side by side take
// half the time of one for the same processor time, while a third and more spend theirs
// waiting for that lock (bench/file_floor, 10,000 files on ext4: 230 ms alone, 120 ms
// for two, 120 ms and twice the processor time for four). A worker that has made a
// chunk queues it and, unless two workers are writing, writes what is queued a chunk at
// a time; the others go on making pictures meanwhile, rather than threads of their own
// doing the writing and waiting for a processor whenever the workers have them all.
//
// Interrupted, no chunk is handed out any more; those handed out are finished. The lines
// done, always the first ones: Count, or fewer when interrupted; nothing when no worker
// could start (Started says how many did, Trouble why the others did not).
struct ThreadStart {
    int Started = 0;
    std::string Trouble;
};

std::optional<std::size_t> RunOnThreads(WindowRun& Run, std::size_t Count, int Jobs, ProgressBar& Progress,
                                        std::size_t Before, ThreadStart& Start) {
    constexpr std::size_t Chunk = LinesPerChunk, Lead = 256;
    const std::size_t Chunks = (Count + Chunk - 1) / Chunk;
    const auto EndOf = [&](std::size_t C) { return std::min(Count, (C + 1) * Chunk); };
    std::atomic<std::size_t> Next{0};
    std::unique_ptr<bool[]> Done(new bool[Chunks]());
    std::size_t Awaited = 0, Completed = 0;
    int Held = 0;  // workers waiting for room
    std::mutex Lock;
    std::condition_variable Finished, Room;

    constexpr int MostWriters = 2;
    std::deque<std::size_t> Queued;  // chunks made and not yet written, in the order made
    int Writers = 0;                 // workers writing queued chunks
    std::mutex QueueLock;
    const auto WriteQueued = [&] {
        std::unique_lock Guard(QueueLock);
        // A writer looks at the queue again, under this lock, before it stops.
        if (Writers == MostWriters) return;
        ++Writers;
        while (!Queued.empty()) {
            const std::size_t C = Queued.front();
            Queued.pop_front();
            Guard.unlock();
            for (std::size_t I = C * Chunk; I < EndOf(C); ++I) Run.Write(I);
            bool Wake = false;
            {
                const std::lock_guard Finishing(Lock);
                Done[C] = true;
                Wake = C == Awaited;
            }
            if (Wake) Finished.notify_one();
            Guard.lock();
        }
        --Writers;
    };

    std::vector<std::thread> Workers;
    for (int J = 0; J < Jobs; ++J) {
        try {
            Workers.emplace_back([&] {
                std::optional<PictureMaker> Maker;
                for (std::size_t C; (C = Next.fetch_add(1)) < Chunks;) {
                    {
                        std::unique_lock Guard(Lock);
                        ++Held;
                        Room.wait(Guard, [&] { return C * Chunk < Completed + Lead; });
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
        } catch (const std::system_error& Error) {
            // No more threads (a process limit, no memory): the run goes on with those it has.
            Start.Trouble = Error.code().message();
            break;
        }
    }
    Start.Started = static_cast<int>(Workers.size());
    if (Workers.empty()) return std::nullopt;

    std::size_t Handed = Chunks;  // chunks handed out; fewer once interrupted
    for (std::size_t C = 0; C < Chunks; ++C) {
        {
            std::unique_lock Guard(Lock);
            Awaited = C;
            while (!Finished.wait_for(Guard, std::chrono::milliseconds(100), [&] { return Done[C]; })) {
                if (Interrupted() && Handed == Chunks) Handed = std::min(Chunks, Next.exchange(Chunks));
                if (C >= Handed) break;
                Progress.Update(Before + C * Chunk);
            }
            if (Interrupted() && Handed == Chunks) Handed = std::min(Chunks, Next.exchange(Chunks));
            if (C >= Handed) break;
            Completed = EndOf(C);
        }
        Progress.Update(Before + EndOf(C));
        Room.notify_all();
    }
    for (std::thread& Worker : Workers) Worker.join();
    return std::min(Count, Handed * Chunk);
}

}  // namespace

// The whole input, for the sheets' lists.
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
    const int File = Path == "-" ? 0 : ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    const auto CannotRead = [&](int Error) {
        WriteMessage(Say(CliMessage::CannotRead, {Label, std::strerror(Error)}).In(In));
    };
    if (File < 0) {
        CannotRead(errno);
        return 1;
    }
    struct Closer {
        int File;
        ~Closer() {
            if (File > 0) ::close(File);
        }
    } Closing{File};

    // The number of the last line, for the width of {n}, and the count of lines, for the
    // progress bar: a file is read twice; a stream is held ahead up to a bound where
    // {n} needs it.
    struct Window {
        BatchLines Lines;
        std::string Bytes;
    };
    std::deque<Window> Ahead;
    std::size_t LastNumber = 0, Total = 0;
    bool Known = false;
    int ReadError = 0;
    struct stat Info {};
    if (::fstat(File, &Info) == 0 && S_ISREG(Info.st_mode)) {
        const off_t Here = ::lseek(File, 0, SEEK_CUR);
        BatchReader Counter(File, MaxSymbolData);
        for (Window W; Counter.Next(W.Lines, W.Bytes);) {
            if (!W.Lines.Lines.empty()) LastNumber = W.Lines.Lines.back().Number;
            Total += W.Lines.Lines.size();
        }
        if (Counter.Error() != 0 || Here < 0 || ::lseek(File, Here, SEEK_SET) < 0) {
            CannotRead(Counter.Error() != 0 ? Counter.Error() : errno);
            return 1;
        }
        Known = true;
    }
    BatchReader Reader(File, MaxSymbolData, Interrupted);
    // Held ahead where {n} needs the last number, or where a progress bar may need the count.
    const bool NumberedNames = Options.Output && Options.Output->find("{n}") != std::string::npos;
    if (!Known && (NumberedNames || WantsProgressBar(LookAheadBytes, Options.Quiet))) {
        for (std::size_t Held = 0; Held < LookAheadBytes && !Interrupted();) {
            Window& W = Ahead.emplace_back();
            if (!Reader.Next(W.Lines, W.Bytes)) {
                Ahead.pop_back();
                Known = Reader.Error() == 0 && !Interrupted();
                break;
            }
            if (!W.Lines.Lines.empty()) LastNumber = W.Lines.Lines.back().Number;
            Total += W.Lines.Lines.size();
            Held += W.Bytes.size() + W.Lines.Lines.size() * sizeof(BatchLine);
        }
    }
    std::optional<LineNames> Names;
    if (Options.Output) Names.emplace(*Options.Output, Known ? DecimalWidth(LastNumber) : UnknownWidth);

    ProgressBar Progress(Total, Known && WantsProgressBar(Total, Options.Quiet));
    std::size_t Done = 0, Failed = 0, EmptyLines = 0, LastLine = 0;
    bool OutputFailed = false, ThreadsTold = false;
    const int Jobs = Options.Jobs > 0 ? Options.Jobs : ProcessorCount();

    // What some lines should tell the user, said once when the run ends.
    label::ListNotices Notices(Options);
    // A replacement that fails once its window was reported: reported when it fails.
    Replacements Replacing;
    const auto ReportLate = [&](std::size_t Number, const std::string& Message) {
        ++Failed;
        Progress.Clear();
        WriteErrorLine(Label + ':' + std::to_string(Number) + ": " + Message);
    };

    // Makes, writes and reports one window's lines; false when the run stops there.
    const auto RunWindow = [&](const BatchLines& Lines) {
        EmptyLines += Lines.EmptyLines;
        const std::size_t Count = Lines.Lines.size();
        WindowRun Run(Options, Lines, Names ? &*Names : nullptr, Replacing, In);
        const std::size_t Chunks = (Count + LinesPerChunk - 1) / LinesPerChunk;
        const int Use = static_cast<int>(std::min<std::size_t>(Jobs, Chunks));
        std::optional<std::size_t> Made;
        if (Use > 1) {
            ThreadStart Start;
            Made = RunOnThreads(Run, Count, Use, Progress, Done, Start);
            if (Start.Started < Use && !ThreadsTold) {
                ThreadsTold = true;
                Progress.Clear();
                WriteMessage(Say(CliMessage::FewerThreads, {std::to_string(Use), std::to_string(std::max(1, Start.Started)), Start.Trouble}).In(In));
            }
        }
        if (!Made) {
            std::optional<PictureMaker> Maker;
            for (Made = 0; *Made < Count && !Interrupted(); ++*Made) {
                Run.Make(*Made, Maker);
                Run.Write(*Made);
                Progress.Update(Done + *Made + 1);
            }
        }
        for (std::size_t I = 0; I < *Made; ++I) {
            const LineResult& Result = Run.Result(I);
            if (Result.Failed) {
                ++Failed;
                Progress.Clear();
                WriteErrorLine(Label + ':' + std::to_string(Lines.Lines[I].Number) + ": " + Result.Text);
                continue;
            }
            Notices.Add(Lines.Lines[I].Number, Lines.Lines[I].Data);
            if (Options.Dump) {
                std::fwrite(Result.Text.data(), 1, Result.Text.size(), stdout);
                std::fputc('\n', stdout);
            }
        }
        Done += *Made;
        if (*Made > 0) LastLine = Lines.Lines[*Made - 1].Number;
        if (Replacing.Waiting() >= Replacements::Most) Replacing.Commit(ReportLate, In, Jobs);
        if (Options.Dump && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
            OutputFailed = true;
            Progress.Clear();
            WriteMessage(Say(CliMessage::CannotWriteStandardOutput, {std::strerror(errno)}).In(In));
            return false;
        }
        return *Made == Count && !Interrupted();
    };

    bool Going = true;
    for (; Going && !Ahead.empty(); Ahead.pop_front()) Going = RunWindow(Ahead.front().Lines);
    for (Window W; Going && Reader.Next(W.Lines, W.Bytes);) Going = RunWindow(W.Lines);
    if (Going && Reader.Error() != 0) {
        ReadError = Reader.Error();
        Progress.Clear();
        CannotRead(ReadError);
    }
    Replacing.Commit(ReportLate, In, Jobs);
    Progress.Finish(Done);
    for (const Words& Notice : Notices.Notices()) WriteMessage(Notice.In(In));
    // Input that could not be read from its start made nothing to sum up.
    if (ReadError != 0 && Done == 0 && EmptyLines == 0) return 1;

    if (!Options.Quiet) {
        std::string Summary = "quorvel-cli: " + Label + ": ";
        const Words Counts = Say(Options.Output ? CliMessage::SummaryWritten : CliMessage::SummaryDumped,
                                 {Counted(Done - Failed, CliMessage::OneSymbol, CliMessage::Symbols),
                                  Counted(Failed, CliMessage::OneLine, CliMessage::Lines)});
        // Standard output that failed took an unknown part of the JSON lines with it:
        // only files are counted then.
        if (OutputFailed) {
            Summary += Say(CliMessage::StoppedAtLine, {std::to_string(LastLine)}).In(In);
            if (Options.Output) Summary += ": " + Counts.In(In);
        } else {
            if (Interrupted()) Summary += Say(CliMessage::InterruptedAtLine, {std::to_string(LastLine)}).In(In) + ": ";
            Summary += Counts.In(In);
        }
        if (EmptyLines > 0)
            Summary += Say(CliMessage::SummarySkipped, {Counted(EmptyLines, CliMessage::OneEmptyLine, CliMessage::EmptyLines)}).In(In);
        WriteErrorLine(Summary);
    }
    return Failed > 0 || OutputFailed || ReadError != 0 ? 1 : 0;
}

}  // namespace quorvel::cli
