// A touch storm over one level: the level starts as `lattice-monsters --level N --seed S`
// starts it, on a fresh profile or on one that owns 99 of each prop, and then random touches,
// drags, swaps, prop taps, pause and help taps and taps on whatever buttons show arrive at a
// high rate, as one mouse would send them, for a stretch of game time. The board check runs
// after every frame; a result panel, a prompt or a level left is answered the way a player
// might, and a level that has been left is started again.
#pragma once
#include <string>
#include <vector>

namespace storm {

struct Run_Options {
    int level = 1;
    long seed = 1;
    bool props = false;          // the props profile; otherwise a fresh one (guides included)
    double game_seconds = 120;   // game time the storm lasts
    std::string resources;       // the built game data
    std::string script_file;     // when set, the touches are written there as a script
};

struct Run_Result {
    long frames = 0;
    long touches = 0;        // touch events sent (presses, moves and releases)
    long gestures = 0;       // taps, drags, swaps and holds begun
    long swaps_taken = 0;    // swaps the board started
    long props_used = 0;     // props spent
    long level_starts = 1;   // the level's scene built (the first start, retries, restarts)
    long quiet_checks = 0;   // quiet boards checked in full
    double seconds = 0;      // game time played
    bool failed = false;
    std::string problem;     // the first broken rule, message box or stuck state
    double problem_at = 0;   // game seconds since the storm began
};

Run_Result Run(const Run_Options& options);

}  // namespace storm
