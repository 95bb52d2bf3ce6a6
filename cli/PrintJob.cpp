/*
 * Submits a finished PDF to a CUPS queue and then asks about the job until it ends, stalls or the
 * wait runs out. PrintFile drives this: it fetches the table of libcups functions, settles the
 * printer, hands over the file and polls the job's state over IPP. The helpers that talk to CUPS
 * take that table as an argument, since the library is not linked in. Failures to print come back
 * as a PrintReport rather than as exceptions. TemporaryFile stands apart: it gives a caller a
 * place for the PDF and must outlive the PrintFile call that reads it.
 */
#include "PrintJob.h"

#include "DynamicLibrary.h"
#include "ImageOutput.h"
#include "Messages.h"

#include <cups/cups.h>
#include <cups/ipp.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace quorvel::cli {

namespace {

// libcups, loaded when a sheet is printed: linked into the program, it and the dozens of
// libraries it needs would be loaded by every run, doubling the start-up of one picture.
struct CupsLibrary {
    // Loaded judges the whole table by this one field, so the function pointers may be used only
    // through the pointer it returns.
    void* Handle = nullptr;
    // decltype takes the signature from the CUPS header without evaluating the name, so the
    // program gets type checking but no link-time reference to libcups.
    decltype(&::cupsGetDefault) GetDefault = nullptr;
    decltype(&::cupsPrintFile) PrintFile = nullptr;
    decltype(&::cupsLastErrorString) LastErrorString = nullptr;
    decltype(&::cupsUser) User = nullptr;
    decltype(&::cupsDoRequest) DoRequest = nullptr;
    decltype(&::httpAssembleURIf) AssembleUri = nullptr;
    decltype(&::ippPort) Port = nullptr;
    decltype(&::ippNewRequest) NewRequest = nullptr;
    decltype(&::ippAddString) AddString = nullptr;
    decltype(&::ippAddStrings) AddStrings = nullptr;
    decltype(&::ippFindAttribute) FindAttribute = nullptr;
    decltype(&::ippGetCount) GetCount = nullptr;
    decltype(&::ippGetString) GetString = nullptr;
    decltype(&::ippGetInteger) GetInteger = nullptr;
    decltype(&::ippDelete) Delete = nullptr;

    // Loaded once; nullptr when the library or one of its functions is missing.
    static const CupsLibrary* Loaded() {
        // A function-local static is initialised once, even with several threads. A failed load is
        // remembered too: later calls return nullptr without trying again.
        static const CupsLibrary Library = Load();
        return Library.Handle ? &Library : nullptr;
    }

private:
    static CupsLibrary Load() {
        CupsLibrary Library;
        DynamicLibrary Cups("libcups.so.2");
        Cups.Find(Library.GetDefault, "cupsGetDefault");
        Cups.Find(Library.PrintFile, "cupsPrintFile");
        Cups.Find(Library.LastErrorString, "cupsLastErrorString");
        Cups.Find(Library.User, "cupsUser");
        Cups.Find(Library.DoRequest, "cupsDoRequest");
        Cups.Find(Library.AssembleUri, "httpAssembleURIf");
        Cups.Find(Library.Port, "ippPort");
        Cups.Find(Library.NewRequest, "ippNewRequest");
        Cups.Find(Library.AddString, "ippAddString");
        Cups.Find(Library.AddStrings, "ippAddStrings");
        Cups.Find(Library.FindAttribute, "ippFindAttribute");
        Cups.Find(Library.GetCount, "ippGetCount");
        Cups.Find(Library.GetString, "ippGetString");
        Cups.Find(Library.GetInteger, "ippGetInteger");
        Cups.Find(Library.Delete, "ippDelete");
        // Taken last, after every Find, so that the handle stands for the complete set of
        // functions.
        Library.Handle = Cups.Keep();
        return Library;
    }
};

// A text attribute of an answer, "" when it has none.
std::string TextOf(const CupsLibrary& Cups, ipp_t* Answer, const char* Name) {
    // IPP_TAG_ZERO matches an attribute of whatever type, so text and keyword attributes are both
    // found.
    ipp_attribute_t* Found = Answer ? Cups.FindAttribute(Answer, Name, IPP_TAG_ZERO) : nullptr;
    if (!Found) return {};
    std::string Text;
    for (int I = 0; I < Cups.GetCount(Found); ++I) {
        const char* Value = Cups.GetString(Found, I, nullptr);
        if (Value) Text += (Text.empty() ? "" : ", ") + std::string(Value);
    }
    return Text;
}

// The queue's state and its state message ("" when it has none); state 0 when it cannot
// be asked.
struct QueueState {
    int State = 0;
    std::string Message;
};

// Asks the local scheduler about one queue. Printer must be a resolved name, not the "" that
// stands for the default printer.
QueueState QueueStateOf(const CupsLibrary& Cups, const std::string& Printer) {
    char Uri[HTTP_MAX_URI];
    Cups.AssembleUri(HTTP_URI_CODING_ALL, Uri, sizeof Uri, "ipp", nullptr, "localhost", Cups.Port(), "/printers/%s", Printer.c_str());
    ipp_t* Request = Cups.NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    Cups.AddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, Uri);
    static const char* const Wanted[] = {"printer-state", "printer-state-message"};
    Cups.AddStrings(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, Wanted);
    // cupsDoRequest frees the request itself, so only the answer is left to delete.
    ipp_t* Answer = Cups.DoRequest(CUPS_HTTP_DEFAULT, Request, "/");
    ipp_attribute_t* State = Answer ? Cups.FindAttribute(Answer, "printer-state", IPP_TAG_ENUM) : nullptr;
    // Both values are copied out here, before the answer that holds them is deleted.
    QueueState Found{State ? Cups.GetInteger(State, 0) : 0, TextOf(Cups, Answer, "printer-state-message")};
    Cups.Delete(Answer);
    return Found;
}

// Unset or empty gives 30. Negative numbers become 0, and so does text that is no number, because
// atoi yields 0 for it; PrintFile then asks once and does not wait.
int WaitSeconds() {
    const char* Text = std::getenv("QUORVEL_PRINT_WAIT");
    return Text && *Text ? std::max(0, std::atoi(Text)) : 30;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& Stem) {
    const char* Folder = std::getenv("TMPDIR");
    Path_ = std::string(Folder && *Folder ? Folder : "/tmp") + "/" + Stem + "-XXXXXX.pdf";
    // mkstemps replaces the six X's inside Path_ itself and creates the file, which reserves the
    // name. The 4 is the length of ".pdf", the suffix it must leave alone.
    const int File = ::mkstemps(Path_.data(), 4);
    if (File < 0) throw OutputError(Say(CliMessage::CannotMakeTemporary, {Path_}));
    ::close(File);
}

// Removes by name, whoever wrote the contents. Copying is deleted, so two objects cannot both
// remove one path.
TemporaryFile::~TemporaryFile() { ::unlink(Path_.c_str()); }

PrintReport PrintFile(const std::string& Path, const std::string& Queue, const std::string& Title) {
    const CupsLibrary* Library = CupsLibrary::Loaded();
    if (!Library)
        return {false, Say(CliMessage::NoCupsLibrary)};
    const CupsLibrary& Cups = *Library;
    std::string Printer = Queue;
    if (Printer.empty()) {
        const char* Default = Cups.GetDefault();
        if (!Default) return {false, Say(CliMessage::NoDefaultPrinter)};
        Printer = Default;
    }
    // The result is the job's number, or 0 when the job was not accepted.
    const int Id = Cups.PrintFile(Printer.c_str(), Path.c_str(), Title.c_str(), 0, nullptr);
    if (Id == 0) {
        const char* Error = Cups.LastErrorString();
        // Copied before QueueStateOf is called, because that sends a request of its own and would
        // replace the last error.
        const std::string Reason = Error ? Error : "";
        // A queue that rejects jobs says why in its state message (cupsreject -r).
        const std::string Why = QueueStateOf(Cups, Printer).Message;
        // The queue's message is added only when it says something new; a reason that already
        // contains it would otherwise state it twice.
        if (Why.empty() || Reason.find(Why) != std::string::npos) return {false, Say(CliMessage::PrintRefused, {Printer, Reason})};
        return {false, Say(CliMessage::PrintRefusedBecause, {Printer, Reason, Why})};
    }
    const std::string Job = std::to_string(Id);
    char Uri[HTTP_MAX_URI];
    Cups.AssembleUri(HTTP_URI_CODING_ALL, Uri, sizeof Uri, "ipp", nullptr, "localhost", Cups.Port(), "/jobs/%d", Id);
    // The steady clock keeps the wait right when the system time is changed.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WaitSeconds());
    for (;;) {
        ipp_t* Request = Cups.NewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        Cups.AddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, Uri);
        Cups.AddString(Request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, Cups.User());
        ipp_t* Answer = Cups.DoRequest(CUPS_HTTP_DEFAULT, Request, "/");
        // Without an answer the state is 0, which matches no case below, so the job is simply
        // asked about again until the deadline.
        const int State = Answer ? Cups.GetInteger(Cups.FindAttribute(Answer, "job-state", IPP_TAG_ENUM), 0) : 0;
        // The printer's own message is preferred; the job's reason keywords are the fallback.
        std::string Why = TextOf(Cups, Answer, "job-printer-state-message");
        if (Why.empty()) Why = TextOf(Cups, Answer, "job-state-reasons");
        Cups.Delete(Answer);
        switch (State) {
        case IPP_JSTATE_COMPLETED: return {true, Say(CliMessage::JobPrinted, {Job, Printer})};
        case IPP_JSTATE_ABORTED: return {false, Say(CliMessage::JobRefused, {Job, Printer, Why})};
        case IPP_JSTATE_CANCELED: return {false, Say(CliMessage::JobCancelled, {Job, Printer, Why})};
        // A filter or the backend failed and the queue keeps the job to try again later
        // (error policy retry-job).
        case IPP_JSTATE_STOPPED: return {false, Say(CliMessage::JobStopped, {Job, Printer, Why})};
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD: {
            // The queue itself stopped (error policy stop-printer, or stopped by hand): the
            // job waits until someone starts it again.
            const QueueState Queue = QueueStateOf(Cups, Printer);
            if (Queue.State == IPP_PSTATE_STOPPED)
                return {false, Say(CliMessage::JobStopped, {Job, Printer, Queue.Message.empty() ? Why : Queue.Message})};
            // Leaves the switch, not the loop: a job waiting on a queue that is not stopped goes
            // on to the deadline test.
            break;
        }
        default: break;
        }
        // Tested after the query, so even a wait of 0 learns the job's state once. Running out of
        // time counts as success, since the queue has accepted the job.
        if (std::chrono::steady_clock::now() >= Deadline)
            return {true, Say(CliMessage::JobPending, {Job, Printer, Why.empty() ? label::Words("") : Say(CliMessage::JobPendingWhy, {Why})})};
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

}  // namespace quorvel::cli
