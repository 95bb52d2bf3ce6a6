#include "PrintWatch.h"

#include <cups/cups.h>
#include <cups/ipp.h>

#include <QByteArray>
#include <QMetaObject>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace quorvel {

namespace {

using namespace std::chrono_literals;

constexpr auto PollEvery = 500ms;
constexpr int ConnectLimitMs = 5000;
constexpr double RequestLimitSeconds = 10;
// A job the scheduler took shows in its list at once; a little longer allows for a busy one.
constexpr auto FindWithin = 10s;
// The job's creation time is the scheduler's clock, which may lag ours by a second.
constexpr qint64 ClockSlackSeconds = 2;

// Jobs that a watch of this program already follows: two prints in a row with the same
// name are two jobs, each followed once.
std::mutex ClaimedLock;
std::set<int> Claimed;

// A request that runs past its time limit fails instead of waiting on.
int GiveUp(http_t*, void*) { return 0; }

struct TConnection {
    http_t* Handle = nullptr;
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;
    explicit TConnection(int* Cancel)
        : Handle(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ConnectLimitMs,
                              Cancel)) {
        if (Handle) httpSetTimeout(Handle, RequestLimitSeconds, GiveUp, nullptr);
    }
    ~TConnection() {
        if (Handle) httpClose(Handle);
    }
};

struct TResponse {
    ipp_t* Value = nullptr;
    TResponse(const TResponse&) = delete;
    TResponse& operator=(const TResponse&) = delete;
    explicit TResponse(ipp_t* Response) : Value(Response) {}
    ~TResponse() { ippDelete(Value); }

    int Integer(const char* Name, int Default) const {
        ipp_attribute_t* Found = Value ? ippFindAttribute(Value, Name, IPP_TAG_ZERO) : nullptr;
        return Found ? ippGetInteger(Found, 0) : Default;
    }
    bool Boolean(const char* Name, bool Default) const {
        ipp_attribute_t* Found = Value ? ippFindAttribute(Value, Name, IPP_TAG_BOOLEAN) : nullptr;
        return Found ? ippGetBoolean(Found, 0) != 0 : Default;
    }
    // Every value of a text or keyword attribute, "none" left out.
    QString Text(const char* Name) const {
        ipp_attribute_t* Found = Value ? ippFindAttribute(Value, Name, IPP_TAG_ZERO) : nullptr;
        QStringList Values;
        for (int I = 0; Found && I < ippGetCount(Found); ++I)
            if (const char* Word = ippGetString(Found, I, nullptr); Word && *Word && qstrcmp(Word, "none") != 0)
                Values << QString::fromUtf8(Word);
        return Values.join(QStringLiteral(", "));
    }
};

ipp_t* Ask(http_t* Http, ipp_op_t Operation, const char* UriName, const QByteArray& Resource,
           std::initializer_list<const char*> Wanted) {
    char Uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, Uri, sizeof Uri, "ipp", nullptr, "localhost", ippPort(), "%s",
                     Resource.constData());
    ipp_t* Request = ippNewRequest(Operation);
    ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, UriName, nullptr, Uri);
    ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(Wanted.size()),
                  nullptr, Wanted.begin());
    return cupsDoRequest(Http, Request, "/");
}

struct TPrinterState {
    bool Known = false;
    bool Stopped = false;
    bool Accepting = true;
    QString Reason;  // the administrator's message, else the state's keywords
};

TPrinterState AskPrinter(http_t* Http, const QString& Printer) {
    const TResponse Answer(Ask(Http, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
                               "/printers/" + Printer.toUtf8(),
                               {"printer-state", "printer-state-message", "printer-state-reasons",
                                "printer-is-accepting-jobs"}));
    if (!Answer.Value || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return {};
    const QString Message = Answer.Text("printer-state-message");
    return {true, Answer.Integer("printer-state", IPP_PSTATE_IDLE) == IPP_PSTATE_STOPPED,
            Answer.Boolean("printer-is-accepting-jobs", true),
            Message.isEmpty() ? Answer.Text("printer-state-reasons") : Message};
}

// The job this program just handed over: ours, of its name, made after it began, and
// not yet followed. 0 when there is none.
int FindJob(http_t* Http, const TSubmission& Job) {
    cups_job_t* Jobs = nullptr;
    const int Count = cupsGetJobs2(Http, &Jobs, Job.Printer.toUtf8().constData(), 1, CUPS_WHICHJOBS_ALL);
    int Found = 0;
    const std::lock_guard Lock(ClaimedLock);
    for (int I = 0; I < Count; ++I) {
        const cups_job_t& Candidate = Jobs[I];
        if (QString::fromUtf8(Candidate.title) != Job.Title || Candidate.creation_time + ClockSlackSeconds < Job.BeganAt ||
            Claimed.contains(Candidate.id))
            continue;
        if (Found == 0 || Candidate.id < Found) Found = Candidate.id;
    }
    if (Found) Claimed.insert(Found);
    cupsFreeJobs(Count, Jobs);
    return Found;
}

// Where job Id stands now; Queued also when the scheduler cannot be asked this time.
TJobNews AskJob(http_t* Http, const TSubmission& Job, int Id) {
    TJobNews News{TJobNews::Queued, Id, Job.Printer, {}};
    const TResponse Answer(Ask(Http, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", "/jobs/" + QByteArray::number(Id),
                               {"job-state", "job-state-reasons", "job-printer-state-message"}));
    if (!Answer.Value || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return News;
    const QString Message = Answer.Text("job-printer-state-message");
    const QString Why = Message.isEmpty() ? Answer.Text("job-state-reasons") : Message;
    switch (Answer.Integer("job-state", IPP_JSTATE_PENDING)) {
    case IPP_JSTATE_COMPLETED:
        News.State = TJobNews::Printed;
        return News;
    case IPP_JSTATE_CANCELED:
        return {TJobNews::Cancelled, Id, Job.Printer, Why};
    case IPP_JSTATE_ABORTED:
        return {TJobNews::Refused, Id, Job.Printer, Why};
    case IPP_JSTATE_STOPPED:
        return {TJobNews::Stopped, Id, Job.Printer, Why};
    default:
        break;
    }
    // Waiting: on a stopped printer it waits until someone starts the printer again.
    if (const TPrinterState Printer = AskPrinter(Http, Job.Printer); Printer.Stopped)
        return {TJobNews::Stopped, Id, Job.Printer, Printer.Reason};
    return News;
}

bool Ended(const TJobNews& News) { return News.State != TJobNews::Queued && News.State != TJobNews::Stopped; }

}  // namespace

QString JobNewsText(const TJobNews& News) {
    // A job number stands apart from the Chinese around it.
    const QString Job = News.JobId > 0 ? QStringLiteral("打印作业 %1 ").arg(News.JobId) : QStringLiteral("打印作业");
    const QString Why = News.Reason.isEmpty() ? QString() : QStringLiteral("：") + News.Reason;
    switch (News.State) {
    case TJobNews::Queued:
        return QStringLiteral("%1已送往打印机“%2”").arg(Job, News.Printer);
    case TJobNews::Printed:
        return QStringLiteral("%1已在打印机“%2”上打印完成").arg(Job, News.Printer);
    case TJobNews::Refused:
        return QStringLiteral("打印机“%1”拒绝了%2%3").arg(News.Printer, Job.trimmed(), Why);
    case TJobNews::Stopped:
        return QStringLiteral("%1已停止，打印机“%2”停止了工作%3").arg(Job, News.Printer, Why);
    case TJobNews::Cancelled:
        return QStringLiteral("%1已被取消%2").arg(Job, Why);
    }
    return {};
}

struct TPrintWatch::TShared {
    std::mutex Lock;
    std::condition_variable Wake;
    bool Stop = false;
    int Cancel = 0;  // read by libcups while it connects
    struct TFollower {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Done;
    };
    std::vector<TFollower> Followers;

    // Waits for Time or the end of the watch; false once the watch ends.
    bool Pause(std::chrono::milliseconds Time) {
        std::unique_lock Hold(Lock);
        return !Wake.wait_for(Hold, Time, [this] { return Stop; });
    }
};

TPrintWatch::TPrintWatch(QObject* Parent) : QObject(Parent), Shared_(std::make_shared<TShared>()) {}

TPrintWatch::~TPrintWatch() {
    {
        const std::lock_guard Hold(Shared_->Lock);
        Shared_->Stop = true;
        Shared_->Cancel = 1;
    }
    Shared_->Wake.notify_all();
    for (auto& Follower : Shared_->Followers) Follower.Thread.join();
}

void TPrintWatch::Follow(const TSubmission& Job) {
    // Threads of jobs that have ended are done with.
    std::erase_if(Shared_->Followers, [](TShared::TFollower& Follower) {
        if (!Follower.Done->load()) return false;
        Follower.Thread.join();
        return true;
    });
    auto Done = std::make_shared<std::atomic<bool>>(false);
    // The news is handed to this object's thread; the destructor joins every thread before
    // the object is gone, and news still queued for it then is dropped with it.
    auto Tell = [this](const TJobNews& News) {
        QMetaObject::invokeMethod(this, [this, News] {
            if (OnNews) OnNews(News);
        }, Qt::QueuedConnection);
    };
    std::thread Thread([Shared = Shared_, Job, Done, Tell] {
        const TConnection Http(&Shared->Cancel);
        int Id = 0;
        const auto GiveUpAt = std::chrono::steady_clock::now() + FindWithin;
        while (Http.Handle && !(Id = FindJob(Http.Handle, Job)) && Job.Refusal.isEmpty() &&
               std::chrono::steady_clock::now() < GiveUpAt && Shared->Pause(100ms)) {
        }
        if (Id == 0) {
            // Refused at the door: the administrator's reason first, then the scheduler's answer.
            const TPrinterState Printer = Http.Handle ? AskPrinter(Http.Handle, Job.Printer) : TPrinterState{};
            QString Reason = Job.Refusal;
            if (!Printer.Accepting && !Printer.Reason.isEmpty() && !Reason.contains(Printer.Reason))
                Reason = Reason.isEmpty() ? Printer.Reason : QStringLiteral("%1（%2）").arg(Printer.Reason, Reason);
            if (!Reason.isEmpty() || (Printer.Known && !Printer.Accepting))
                Tell({TJobNews::Refused, 0, Job.Printer, Reason});
            else  // handed over, but the scheduler cannot be followed: that much is known
                Tell({TJobNews::Queued, 0, Job.Printer, {}});
            *Done = true;
            return;
        }
        TJobNews Last;
        do {
            const TJobNews News = AskJob(Http.Handle, Job, Id);
            if (!(News == Last)) Tell(News);
            Last = News;
        } while (!Ended(Last) && Shared->Pause(PollEvery));
        *Done = true;
    });
    Shared_->Followers.push_back({std::move(Thread), std::move(Done)});
}

}  // namespace quorvel
