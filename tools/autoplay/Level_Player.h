// Plays one level headless the way `lattice-monsters --level N --seed S` starts it: waits
// until the board takes input, asks a policy (Bot.h) for the next swap or prop, carries it out
// with real touches (the drag from lattice centre to lattice centre, the prop bar's buttons, the
// taps a swap card or a hammer wants), and goes on until a result panel shows, a fault shows up
// or the time cap is hit.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace autoplay {

struct Play_Options {
    int level = 1;
    long seed = 1;
    std::string resources;       // the built game data
    std::string policy = "casual";  // Make_Policy's names
    int props = 1;               // of each prop the level offers, the player owns this many
    double pace_seconds = 3;     // timed levels: at least this long from one swap to the next
    double max_seconds = -1;     // game-time cap; below 0: the level's budget plus a margin
    double hang_seconds = 60;    // longest wait for the board to take input again
    bool check_board = true;     // check the settled board before every swap
    std::string script_file;     // when set, the touches played are written here as a script
    bool verbose = false;        // one line per swap on stderr
    int rounds = 1;              // plays of the level, each after the result panel's retry
    // The fast path: frames in which nothing is due pass at once and nothing is drawn
    // (Director::skipQuietFrames); the game plays exactly as with every frame stepped.
    bool fast = false;
    // Called each time the board waits for the bot's next action, before the bot decides
    // (the fast path's test compares the game there).
    std::function<void()> each_turn;
    // Seed of the bot's tie-breaks between equally good swaps (the game's random source is
    // `seed`); below 0: derived from the seed and the level. Another bot seed plays the same
    // level and game seed another way.
    long bot_seed = -1;
};

struct Level_Result {
    int level = 0;
    long seed = 0;
    int round = 1;
    int mode = 0;
    bool timed = false;
    // "won", "lost", or the failure: "hang", "timeout", "error-box", "board", "stuck", "result"
    // (stars saved that the score did not earn), "no-level".
    std::string result;
    bool failed = false;
    int score = 0;
    int stars = 0;
    int thresholds[3] = {};
    int swaps = 0;          // swaps the board accepted
    int refused = 0;        // swaps the bot expected to match that the board swapped back
    int stored_used = 0;    // times only the board's stored move was found
    int props_used = 0;     // props spent
    int budget = 0;         // the level's moves, or its seconds
    int moves_left = 0;     // move levels: moves left at the end
    // The budget used when the result was decided (the goal met, the boss dead, the moves or
    // the time run out), before the frenzy: moves on move levels, seconds on timed levels (the
    // hourglass's seconds included).
    double used = 0;
    int reshuffles = 0;     // boards without a move that the game reshuffled
    bool decided_before_swap = false;  // the result was decided before the bot's first swap
    bool markers_apart = true;  // the three star markers on the score bar do not overlap
    double seconds = 0;     // game seconds from the level's start to its result
    std::string detail;     // what the failure was
    std::vector<std::string> messages;  // message box texts
};

Level_Result Play_Level(const Play_Options& options);
// `options.rounds` plays of the level, one result each; stops at the first failed round. With
// `each`, every result goes to it as soon as its round ends and none is kept (the list comes
// back empty): a run of a million rounds keeps nothing of the rounds it played.
std::vector<Level_Result> Play_Rounds(const Play_Options& options,
                                      const std::function<void(const Level_Result&)>& each = {});

}  // namespace autoplay
