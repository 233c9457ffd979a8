#include "Strong_Player.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "common/My_Common.h"
#include "engine/Director.h"

namespace autoplay {

namespace {

// A well-mixed 64-bit value from a few inputs (the look-ahead's own random streams).
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// How well a look-ahead ended: a win above everything, a loss below everything, then what is
// left of the goal (the boss's life on boss levels), then the score.
double Judge_End(const std::string& result, const Situation& s, bool seen) {
    double v = result == "won" ? 1e12 : result == "lost" ? -1e12 : 0;
    if (!seen) return v;
    const int left = s.mode == 7 ? s.boss_life : s.Goal_Left();
    return v - 1e6 * left + s.score;
}

class Strong_Policy : public Policy {
public:
    explicit Strong_Policy(const Plan_Options& o) : o_(o), casual_(Make_Policy("casual")) {}

    Action Decide(const Situation& s, std::mt19937& rng) override {
        if (in_rollout_) {
            last_ = s;
            seen_ = true;
            if (left_-- <= 0) Send(Judge_End("", s, true));
            return casual_->Decide(s, rng);
        }
        const Action first = casual_->Decide(s, rng);
        if (first.type != Action::Type::Swap) return first;  // a prop, or nothing to swap
        const std::vector<Action> candidates = Casual_Ranking(s, rng, static_cast<size_t>(std::max(1, o_.swaps)));
        if (candidates.size() <= 1) return first;

        // The refills of every look-ahead from this turn start from the game's state here,
        // mixed with the turn and the look-ahead's number, never from the game's own stream.
        const My_Random_State state = My_Random_Get_State();
        const uint64_t here = Mix((uint64_t(state.Xi[0]) | uint64_t(state.Xi[1]) << 16 | uint64_t(state.Xi[2]) << 32) ^
                                  Mix(static_cast<uint64_t>(decision_)));
        Action best;
        double best_mean = -std::numeric_limits<double>::infinity();
        for (size_t c = 0; c < candidates.size(); ++c) {
            double sum = 0;
            int n = 0;
            for (int r = 0; r < std::max(1, o_.rollouts); ++r) {
                // The same stream for the r-th look-ahead of every candidate: the candidates
                // are compared on the same luck.
                const uint64_t stream = Mix(here ^ Mix(static_cast<uint64_t>(r) + 1));
                double v = 0;
                const Outcome out = Rollout(stream, r, rng, v);
                if (out == Outcome::Child) return candidates[c];  // the look-ahead plays it
                if (out == Outcome::Judged) {
                    sum += v;
                    ++n;
                }
            }
            const double mean = n ? sum / n : -std::numeric_limits<double>::infinity();
            if (best.type == Action::Type::None || mean > best_mean) {
                best = candidates[c];
                best_mean = mean;
            }
        }
        ++decision_;
        if (o_.stats) ++o_.stats->decisions;
        if (best_mean == -std::numeric_limits<double>::infinity()) return first;  // no look-ahead came back
        best.why = "looked ahead";
        return best;
    }

    void Round_Over(const std::string& result) override {
        if (!in_rollout_) return;
        Situation s;
        if (Read_Situation(last_.level, s)) {
            last_ = s;
            seen_ = true;
        }
        if (result == "won" || result == "lost") Send(Judge_End(result, last_, seen_));
        _exit(3);  // a failure ends the look-ahead without a judgement
    }

    bool Fast() const override { return in_rollout_; }

private:
    enum class Outcome { Child, Judged, Failed };

    // Starts a copy of the whole process that goes on playing from here. In the copy it returns
    // Child; in this process it waits for the copy's judgement.
    Outcome Rollout(uint64_t stream, int r, std::mt19937& rng, double& value) {
        if (o_.stats) ++o_.stats->rollouts;
        int fds[2];
        if (pipe(fds) != 0) return Fail(false);
        // Nothing this process has buffered may be written twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return Fail(false);
        }
        if (pid == 0) {
            close(fds[0]);
            Become_Rollout(fds[1], stream, rng);
            if (o_.in_rollout) o_.in_rollout(decision_, r);
            return Outcome::Child;
        }
        close(fds[1]);
        const bool got = Read_Value(fds[0], pid, value);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        return got ? Outcome::Judged : Outcome::Failed;
    }

    void Become_Rollout(int fd, uint64_t stream, std::mt19937& rng) {
        in_rollout_ = true;
        write_fd_ = fd;
        left_ = o_.depth;
        unsigned short xi[3] = {static_cast<unsigned short>(stream), static_cast<unsigned short>(stream >> 16),
                                static_cast<unsigned short>(stream >> 32)};
        seed48(xi);
        rng.seed(static_cast<unsigned>(stream >> 32));
        // The copy says nothing and shows nothing.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
            close(null);
        }
        eng::Director::get().setDrawing(false);
    }

    // The copy's judgement, or false when it died, sent nothing or took too long (then it is
    // stopped).
    bool Read_Value(int fd, pid_t pid, double& value) {
        using clock = std::chrono::steady_clock;
        const auto deadline = clock::now() + std::chrono::duration<double>(o_.rollout_seconds);
        char buffer[sizeof(double)];
        size_t have = 0;
        while (have < sizeof buffer) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
            if (left <= 0) {
                kill(pid, SIGKILL);
                if (o_.stats) ++o_.stats->timed_out;
                Fail(false);
                return false;
            }
            pollfd p{fd, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
            if (ready < 0) continue;
            if (ready == 0) continue;
            const ssize_t n = read(fd, buffer + have, sizeof buffer - have);
            if (n <= 0) {
                Fail(false);
                return false;
            }
            have += static_cast<size_t>(n);
        }
        __builtin_memcpy(&value, buffer, sizeof value);
        return true;
    }

    Outcome Fail(bool) {
        if (o_.stats) ++o_.stats->failed;
        return Outcome::Failed;
    }

    // In the copy: the judgement goes to the waiting process, and the copy ends at once (no
    // buffers flushed, no files written, nothing of the level's end played out).
    [[noreturn]] void Send(double v) {
        const ssize_t n = write(write_fd_, &v, sizeof v);
        _exit(n == static_cast<ssize_t>(sizeof v) ? 0 : 4);
    }

    Plan_Options o_;
    std::unique_ptr<Policy> casual_;
    int decision_ = 0;
    // The look-ahead copy's own state.
    bool in_rollout_ = false;
    int write_fd_ = -1;
    int left_ = 0;
    Situation last_;
    bool seen_ = false;
};

}  // namespace

std::unique_ptr<Policy> Make_Strong_Policy(const Plan_Options& options) {
    return std::make_unique<Strong_Policy>(options);
}

}  // namespace autoplay
