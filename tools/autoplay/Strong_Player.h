// The strong player: a planning bot over the casual player. At each swap it takes the casual
// player's few best candidates, plays each of them a few times a few moves ahead and keeps the
// one whose look-ahead ends best (a win best of all, then the goal, then the score). The
// look-ahead runs in a forked copy of the whole process, so the real game is never touched,
// and draws its refills from a random stream of its own, so the bot never sees the seeded
// future (docs/autoplay.md).
#pragma once
#include <functional>
#include <memory>

#include "Bot.h"

namespace autoplay {

// What the planning bot counted over a game.
struct Plan_Stats {
    int decisions = 0;     // swaps chosen by looking ahead
    int rollouts = 0;      // look-aheads started
    int failed = 0;        // look-aheads whose process died or sent nothing
    int timed_out = 0;     // look-aheads stopped for taking too long (counted in failed too)
};

struct Plan_Options {
    int swaps = 6;         // the casual player's best candidates looked at
    int rollouts = 3;      // look-aheads of each candidate
    int depth = 2;         // casual moves after the candidate before a look-ahead is judged
    double rollout_seconds = 20;  // wall-clock time a look-ahead may take before it is stopped
    // Called in the look-ahead's process as it starts (the tests make one crash or hang there).
    std::function<void(int decision, int rollout)> in_rollout;
    Plan_Stats* stats = nullptr;  // when set, counted here
};

std::unique_ptr<Policy> Make_Strong_Policy(const Plan_Options& options);

}  // namespace autoplay
