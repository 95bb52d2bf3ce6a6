#include "Interrupt.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace quorvel::cli {

namespace {

volatile std::sig_atomic_t Caught = 0;

void Note(int Signal) { Caught = Signal; }

}  // namespace

void CatchInterrupts() {
    struct sigaction Action {};
    Action.sa_handler = Note;
    sigemptyset(&Action.sa_mask);
    // Calls under way go on (the libraries do not all retry on EINTR); the second signal
    // takes its default course.
    Action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int Signal : {SIGINT, SIGTERM}) {
        // A signal ignored from the start (a job started in the background, nohup) stays so.
        struct sigaction Before {};
        if (::sigaction(Signal, nullptr, &Before) == 0 && Before.sa_handler == SIG_IGN) continue;
        ::sigaction(Signal, &Action, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}

bool Interrupted() { return Caught != 0; }

void EndAsInterrupted() {
    const int Signal = Caught;
    if (Signal == 0) return;
    ::signal(Signal, SIG_DFL);
    ::raise(Signal);
}

}  // namespace quorvel::cli
