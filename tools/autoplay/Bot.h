// The bot's side of a level: what it sees (Situation), what it decides (Action) and who decides
// (Policy). A policy reads only the game's own records through the Situation and answers with
// an action; the player that drives the level (Level_Player, with touches on the 60 fps path)
// carries the action out. So a policy plays the same way however the level is stepped.
#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Move_Finder.h"

class C_Fight_Layer;

namespace autoplay {

// What a player sees of a level in play: the board, the goal and what is left of it, the budget,
// the score against the three thresholds, the prop bar. Read from the game's records when the
// board takes input (Read_Situation).
struct Situation {
    C_Fight_Layer* board = nullptr;
    int level = 0;
    int mode = 0;              // 1 score, 2 time, 3 count, 4 merge, 5 unlock, 6 collect, 7 boss
    bool timed = false;
    int moves_left = 0;        // move levels
    double seconds_left = 0;   // timed levels
    int budget = 0;            // the level's moves, or its seconds
    int score = 0;
    int thresholds[3] = {};
    // The goal still wanted, per slot: count mode the kinds 1-7, collect mode 8-10 (kind -1 and
    // 0 left: no target in the slot); merge and unlock slot 0 only (kind -1).
    int goal_kind[3] = {-1, -1, -1};
    int goal_left[3] = {};
    int boss_life = 0;         // boss mode: life left
    // The prop bar: per slot the prop kind offered (0: none) and how many the player owns.
    int prop_kind[4] = {};
    int prop_stock[4] = {};
    // Kinds that fall (the level's set-monster list).
    int fall_kinds[7] = {};
    int fall_kinds_n = 0;

    int Goal_Left() const;           // the sum of goal_left (0 on score, time and boss levels)
    bool Goal_Met() const;           // the mode's goal is reached (boss: dead; score: first star)
    // The share of the budget still left, 1 at the start and 0 at the end.
    double Budget_Left() const;
    // The slot offering prop `kind` with stock left, or 0.
    int Prop_Slot(int kind) const;
};

// The situation of the level being played now; false while no board or no fight scene exists.
bool Read_Situation(int level, Situation& out);

struct Action {
    enum class Type { None, Swap, Prop };
    Type type = Type::None;
    testkit::Move swap;        // Swap: the drag
    int slot = 0;              // Prop: the prop bar's slot, 1 to 4
    int prop = 0;              // Prop: its kind (1 to 7)
    // Prop targets: the hammer's lattice (x1, y1); the swap card's two lattices.
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    double value = 0;          // how good the policy thought it
    std::string why;           // a few words for --verbose
};

class Policy {
public:
    virtual ~Policy() = default;
    // The next action on a board that takes input. `rng` is the bot's own random source; the
    // game's is never drawn from.
    virtual Action Decide(const Situation& situation, std::mt19937& rng) = 0;
    // The round ended ("won", "lost" or a failure), before anything else happens: a look-ahead
    // that played on to the end of the level is judged there.
    virtual void Round_Over(const std::string& result) { (void)result; }
    // Quiet frames pass at once whatever the options say (a look-ahead plays on the fast path).
    virtual bool Fast() const { return false; }
};

// The swaps the casual player would consider, best first by its own judgement (the same
// evaluation and tie-breaking jitter as its Decide), at most `count`.
std::vector<Action> Casual_Ranking(const Situation& situation, std::mt19937& rng, size_t count);

// "greedy": the best-looking line anywhere, the goal ignored, no props (the first bot).
// "casual": plays for the goal, uses the level's props where they help.
// "strong": the planning bot over the casual player (Strong_Player.h), with its default bounds.
std::unique_ptr<Policy> Make_Policy(const std::string& name);
bool Is_Policy_Name(const std::string& name);

}  // namespace autoplay
