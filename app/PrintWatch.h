// What became of a print job after Qt handed it to CUPS: the job is followed through the
// scheduler with libcups, as the system's own print dialogs do, from a thread of its own
// so that the window never waits on the print system.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace quorvel {

/// A job as it left the program.
struct TSubmission {
    QString Printer;        // the CUPS queue
    QString Title;          // the job's name
    qint64 BeganAt = 0;     // seconds since the epoch, just before the job began
    QString Refusal;        // the scheduler's answer when it refused the job outright
};

/// One step of a job's way.
struct TJobNews {
    enum TState { Queued, Printed, Refused, Stopped, Cancelled };
    TState State = Queued;
    int JobId = 0;          // 0: the scheduler never took the job
    QString Printer;
    QString Reason;         // in CUPS's words
    friend bool operator==(const TJobNews&, const TJobNews&) = default;
};

/// The status bar's words for News.
QString JobNewsText(const TJobNews& News);

class TPrintWatch : public QObject {
public:
    explicit TPrintWatch(QObject* Parent = nullptr);
    /// Stops following; waits for the threads, each of which is between two polls or in
    /// one request with a time limit.
    ~TPrintWatch() override;

    /// Follows Job until it has printed, was refused or cancelled, or this watch ends; a
    /// job held by a stopped printer is reported and followed on.
    void Follow(const TSubmission& Job);

    /// Each change of a followed job, on the thread that owns the watch.
    std::function<void(const TJobNews&)> OnNews;

private:
    struct TShared;
    std::shared_ptr<TShared> Shared_;
};

}  // namespace quorvel
