#include "Pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace autoplay {

namespace {

struct Worker {
    pid_t pid = -1;
    int to = -1;     // the parent writes job numbers here
    int from = -1;   // and reads result lines here
    int job = -1;    // the job it is playing, -1 when idle
    std::string buffer;
};

bool Write_All(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The worker's loop: a job number per line in, a result line out, until its input closes.
[[noreturn]] void Serve(int in, int out, const std::function<std::string(int)>& run) {
    std::string pending;
    char buf[256];
    for (;;) {
        const size_t eol = pending.find('\n');
        if (eol != std::string::npos) {
            const int job = std::atoi(pending.substr(0, eol).c_str());
            pending.erase(0, eol + 1);
            std::string line = run(job);
            for (char& c : line)
                if (c == '\n') c = ' ';
            if (!Write_All(out, line + "\n")) _exit(1);
            continue;
        }
        const ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(0);
        pending.append(buf, static_cast<size_t>(n));
    }
}

bool Start(Worker& w, std::vector<Worker>& pool, const std::function<std::string(int)>& run) {
    int down[2], up[2];
    if (pipe(down) != 0) return false;
    if (pipe(up) != 0) {
        close(down[0]);
        close(down[1]);
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
        return false;
    }
    if (pid == 0) {
        close(down[1]);
        close(up[0]);
        // The other workers' pipes stay with the parent: a copy held here would keep a worker
        // from ever seeing its input close.
        for (Worker& other : pool)
            if (&other != &w) {
                if (other.to >= 0) close(other.to);
                if (other.from >= 0) close(other.from);
            }
        Serve(down[0], up[1], run);
    }
    close(down[0]);
    close(up[1]);
    w.pid = pid;
    w.to = down[1];
    w.from = up[0];
    w.job = -1;
    w.buffer.clear();
    return true;
}

void Stop(Worker& w) {
    if (w.to >= 0) close(w.to);
    if (w.from >= 0) close(w.from);
    if (w.pid > 0) waitpid(w.pid, nullptr, 0);
    w = Worker{};
}

}  // namespace

int Cores() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

void Run_Pool(int count, int workers, const std::function<std::string(int)>& run,
              const std::function<void(int, bool, const std::string&)>& done) {
    if (count <= 0) return;
    if (workers < 1) workers = Cores();
    if (workers > count) workers = count;
    // A worker that has died must not kill the parent with SIGPIPE when it is written to.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);

    std::vector<Worker> pool(static_cast<size_t>(workers));
    int next = 0, finished = 0;
    auto give = [&](Worker& w) {
        if (next >= count) return;
        w.job = next++;
        // A worker that cannot be written to has died: the read below sees its closed pipe.
        (void)Write_All(w.to, std::to_string(w.job) + "\n");
    };
    for (Worker& w : pool) {
        if (!Start(w, pool, run)) break;
        give(w);
    }
    while (finished < count) {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& w : pool)
            if (w.from >= 0 && w.job >= 0) {
                fds.push_back({w.from, POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) {
            // No worker could be started: the jobs left are reported as failed here.
            for (; next < count; ++next, ++finished) done(next, false, "no worker process could be started");
            break;
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *owners[i];
            char buf[4096];
            const ssize_t n = read(w.from, buf, sizeof buf);
            if (n > 0) {
                w.buffer.append(buf, static_cast<size_t>(n));
                size_t eol;
                while (w.job >= 0 && (eol = w.buffer.find('\n')) != std::string::npos) {
                    const std::string line = w.buffer.substr(0, eol);
                    w.buffer.erase(0, eol + 1);
                    const int job = w.job;
                    w.job = -1;
                    ++finished;
                    done(job, true, line);
                    give(w);
                }
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The worker died during its job.
            const int job = w.job;
            int status = 0;
            close(w.to);
            close(w.from);
            waitpid(w.pid, &status, 0);
            w = Worker{};
            std::string why = "the worker died";
            if (WIFSIGNALED(status)) why += std::string(" (") + strsignal(WTERMSIG(status)) + ")";
            ++finished;
            done(job, false, why);
            if (next < count && Start(w, pool, run)) give(w);
        }
    }
    for (Worker& w : pool) Stop(w);
    sigaction(SIGPIPE, &before, nullptr);
}

}  // namespace autoplay
