/*
 * Runs a program as a child process and collects its standard output and error, joined in one
 * pipe, in output_. The constructor starts the child; readSome is the one place that reads the
 * pipe, and both readUntil and wait go through it. The exit queries report a result only after
 * wait has reaped the child. A child still unreaped at destruction is killed and reaped there.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace process {

std::string Game_Program() { return std::string(LM_BIN_DIR) + "/lattice-monsters"; }
std::string Autoplay_Program() { return std::string(LM_BIN_DIR) + "/autoplay"; }

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the new program; the copies that dup2
    // makes as 1 and 2 do not carry the flag and stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    for (const std::string& e : env) envs.push_back(e);
    // These arrays point into program, args and envs, so those strings must not move or change
    // before execve.
    std::vector<char*> argv{const_cast<char*>(program.c_str())}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent has given up its write end, without which reading would never reach the end of
    // the output.
    fd_ = fds[0];
    if (pid_ < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    if (fd_ >= 0) ::close(fd_);
}

// Returns 1 after reading something, 0 if nothing came in time, and -1 once the pipe has ended.
int ChildProcess::readSome(int timeoutMs) {
    if (fd_ < 0) return -1;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return 0;
    char buf[4096];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) {
        ::close(fd_);
        fd_ = -1;
        return -1;
    }
    output_.append(buf, static_cast<size_t>(n));
    return 1;
}

bool ChildProcess::readUntil(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done(output_)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Waits in slices of at most 50 ms; if the output ends, the condition is tested one last
        // time on what has arrived.
        if (readSome(static_cast<int>(std::min<long long>(left.count(), 50))) < 0) return done(output_);
    }
    return true;
}

void ChildProcess::signal(int sig) {
    // After reaping, the system may give the same pid to another process, so no signal is sent
    // then.
    if (pid_ > 0 && !reaped_) ::kill(pid_, sig);
}

bool ChildProcess::wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return false;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!reaped_) {
        // Keeps emptying the pipe, since a child blocked on a full one would never exit.
        readSome(10);
        if (::waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
        else if (std::chrono::steady_clock::now() > end) return false;
    }
    // Output written just before the exit may still be in the pipe.
    while (readSome(0) > 0) {
    }
    return true;
}

bool ChildProcess::exited() const { return reaped_ && WIFEXITED(status_); }
// -1 covers a child not yet reaped or ended by a signal; 127 is also what the child returns when
// execve fails.
int ChildProcess::exitCode() const { return exited() ? WEXITSTATUS(status_) : -1; }
bool ChildProcess::killedBy(int sig) const { return reaped_ && WIFSIGNALED(status_) && WTERMSIG(status_) == sig; }

}  // namespace process
