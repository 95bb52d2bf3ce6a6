/*
 * Starts a child process with its standard streams on three pipes. One poll loop feeds Input and
 * gathers both outputs, and a descriptor set to -1 marks a finished pipe, which poll then skips.
 * The child is reaped after the loop, since waiting first could hang on a child blocked by a full
 * output pipe.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace quorvel::test {

ProgramResult RunProgram(const std::string& Path, const std::vector<std::string>& Arguments,
                         const std::string& Input) {
    std::signal(SIGPIPE, SIG_IGN);  // a child that exits early must not kill the test
    std::array<int, 2> In{}, Out{}, Err{};
    // Close-on-exec keeps the original pipe ends out of the child; a copy of In[1] left there
    // would stop it from seeing end of input. The dup2 copies lose the flag and survive.
    if (pipe2(In.data(), O_CLOEXEC) || pipe2(Out.data(), O_CLOEXEC) || pipe2(Err.data(), O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, In[0], 0);
    posix_spawn_file_actions_adddup2(&Actions, Out[1], 1);
    posix_spawn_file_actions_adddup2(&Actions, Err[1], 2);
    std::vector<char*> Argv;
    Argv.push_back(const_cast<char*>(Path.c_str()));
    for (const std::string& Argument : Arguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    pid_t Pid = 0;
    const int Spawned = posix_spawn(&Pid, Path.c_str(), &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    // The parent drops the child's ends, or its own open write ends would keep read from reporting
    // end of file.
    close(In[0]);
    close(Out[1]);
    close(Err[1]);
    if (Spawned != 0) throw std::runtime_error("cannot start " + Path);

    ProgramResult Result;
    std::size_t Written = 0;
    if (Input.empty()) close(In[1]), In[1] = -1;
    std::array<pollfd, 3> Fds{{{Out[0], POLLIN, 0}, {Err[0], POLLIN, 0}, {In[1], POLLOUT, 0}}};
    int Open = 2;
    while (Open > 0 || Fds[2].fd >= 0) {
        if (poll(Fds.data(), Fds.size(), -1) < 0) break;
        for (int K = 0; K < 2; ++K) {
            // POLLHUP can come without POLLIN once the writer is gone; read then returns 0 and the
            // pipe is retired.
            if (Fds[K].fd < 0 || !(Fds[K].revents & (POLLIN | POLLHUP))) continue;
            char Buffer[65536];
            const ssize_t N = read(Fds[K].fd, Buffer, sizeof Buffer);
            if (N <= 0) {
                close(Fds[K].fd);
                Fds[K].fd = -1;
                --Open;
            } else {
                (K == 0 ? Result.Out : Result.Err).append(Buffer, static_cast<std::size_t>(N));
            }
        }
        // If the child stops reading early, write fails with EPIPE and the rest of Input is
        // dropped.
        if (Fds[2].fd >= 0 && (Fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t N = write(Fds[2].fd, Input.data() + Written, Input.size() - Written);
            if (N > 0) Written += static_cast<std::size_t>(N);
            if (N <= 0 || Written == Input.size()) {
                close(Fds[2].fd);
                Fds[2].fd = -1;
            }
        }
    }
    int Status = 0;
    waitpid(Pid, &Status, 0);
    Result.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    return Result;
}

}  // namespace quorvel::test
