// Figures of the whole program, each run as its own process (the time column is wall time):
//  - start-up: from starting `lattice-monsters` to its first presented frame, with SDL's dummy
//    video driver and software renderer. A small preloaded probe (probe/first_frame_probe.c)
//    notes the clock at the first SDL_RenderPresent and ends the process there.
//  - peak memory: the peak resident size (VmHWM, from wait4) of
//      lattice-monsters --level 20 --seed 1 --script S --run 80 --screenshot F --after 70
//    at 800 x 480, S a script of a won game recorded by this build's autoplay (the first bot
//    seed whose game is won and shows its result panel before 70 s).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"

extern char** environ;

namespace {

double Monotonic_Seconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// This process's environment with `changes` applied.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        if (!changes.count(key)) env.push_back(entry);
    }
    for (const auto& kv : changes) env.push_back(kv.first + "=" + kv.second);
    return env;
}

struct Child {
    pid_t pid = -1;
    double started = 0;
};

// Starts `args` with `env` (the child inherits this process's open files); `stdout_fd`, when
// not -1, becomes its standard output.
Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdout_fd = -1) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
    Child c;
    c.started = Monotonic_Seconds();
    if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return c;
}

// Runs a command to its end; its standard output, or nothing when it failed.
bool Run_Capture(const std::vector<std::string>& args, std::string& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    Child c = Spawn(args, Environment({}), fds[1]);
    close(fds[1]);
    out.clear();
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (c.pid < 0 || waitpid(c.pid, &status, 0) != c.pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::map<std::string, std::string> kOffscreen = {
    {"SDL_VIDEODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "dummy"}};

void BM_First_Presented_Frame(benchmark::State& state) {
    testkit::TempDir home;  // the profile of these launches (the player's own stays untouched)
    std::vector<double> samples;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        std::map<std::string, std::string> env = kOffscreen;
        env["LD_PRELOAD"] = LM_PROBE;
        env["LM_PROBE_FD"] = std::to_string(fds[1]);
        env["XDG_DATA_HOME"] = home.path();
        Child c = Spawn({LM_GAME}, Environment(env));
        close(fds[1]);
        std::string line;
        char buf[64];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) line.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        if (c.pid > 0) waitpid(c.pid, &status, 0);
        if (c.pid < 0 || line.empty()) {
            state.SkipWithError("the game presented no frame");
            return;
        }
        const double presented = std::strtoll(line.c_str(), nullptr, 10) * 1e-9;
        state.SetIterationTime(presented - c.started);
        samples.push_back(presented - c.started);
    }
    // On a shared machine a few launches meet a busy moment: the median is the steadier figure.
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_ms"] = samples[samples.size() / 2] * 1e3;
        state.counters["best_ms"] = samples.front() * 1e3;
    }
}
BENCHMARK(BM_First_Presented_Frame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// A won game of level 20 with seed 1 from this build's autoplay, written to `path`.
bool Winning_Script(const std::string& path, std::string& why) {
    for (int bot = 1; bot <= 40; ++bot) {
        std::string out;
        if (!Run_Capture({LM_AUTOPLAY, "--level", "20", "--seed", "1", "--bot-seed", std::to_string(bot), "--policy",
                          "greedy", "--props", "0", "--script", path},
                         out)) {
            why = "autoplay failed: " + out;
            return false;
        }
        const size_t at = out.find(" game ");
        const double seconds = at == std::string::npos ? 1e9 : std::atof(out.c_str() + at + 6);
        if (out.find(" won ") != std::string::npos && seconds < 65) return true;
    }
    why = "autoplay won no game of level 20 with seed 1 in 40 tries";
    return false;
}

void BM_Peak_Memory_Level_20(benchmark::State& state) {
    testkit::TempDir work;
    const std::string script = work.path() + "/win.txt", shot = work.path() + "/shot.png";
    std::string why;
    if (!Winning_Script(script, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    long peak_kib = 0;
    for (auto _ : state) {
        Child c = Spawn({LM_GAME, "--level", "20", "--seed", "1", "--script", script, "--run", "80", "--screenshot",
                         shot, "--after", "70"},
                        Environment(kOffscreen));
        int status = 0;
        rusage use{};
        if (c.pid < 0 || wait4(c.pid, &status, 0, &use) != c.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the level run failed");
            return;
        }
        state.SetIterationTime(Monotonic_Seconds() - c.started);
        peak_kib = std::max(peak_kib, static_cast<long>(use.ru_maxrss));
    }
    state.counters["VmHWM_MiB"] = peak_kib / 1024.0;
}
BENCHMARK(BM_Peak_Memory_Level_20)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
