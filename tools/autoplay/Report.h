// The difficulty report: every level played with many seeds by two players, a casual one (the
// goal-aware policy) and a strong one (the planning bot), over all cores; per level the win
// rate, the stars, the moves or time used, the reshuffles and the score against each
// threshold, and the figures the level curve is judged by. Written as a Markdown page and a
// picture (docs/difficulty.md, docs/difficulty.png), and checked again by replaying a few of
// its games (--report-check).
#pragma once
#include <string>
#include <vector>

#include "Level_Player.h"

namespace autoplay {

// One game of the report, as one line of text (tab-separated) so that it can come back from a
// worker process and be written to a file.
struct Game_Row {
    std::string player;      // "casual", "strong", "greedy"
    int level = 0;
    long seed = 0;
    int mode = 0;
    bool timed = false;
    int budget = 0;
    int thresholds[3] = {};
    std::string result;      // "won", "lost" or a failure
    int stars = 0;
    int score = 0;
    double used = 0;         // moves or seconds, when the result was decided
    int reshuffles = 0;
    int swaps = 0;
    int props = 0;
    bool before_swap = false;  // decided before the first swap
    bool markers_apart = true; // the star markers on the score bar do not overlap

    std::string Line() const;
    static bool Parse(const std::string& line, Game_Row& out);
    Game_Row() = default;
    Game_Row(const std::string& player_name, const Level_Result& r);
};

// Seeds written as ranges and numbers, "1001-1200" or "1,5,9" or both mixed; false on anything
// else.
bool Parse_Seeds(const std::string& text, std::vector<long>& out);

// How a player plays: the options of its games.
bool Player_Options(const std::string& player, Play_Options& o);

struct Report_Options {
    std::vector<int> levels;
    std::vector<long> seeds;
    std::vector<std::string> players{"casual"};
    int jobs = 0;                 // workers; 0 one per core
    std::string resources;
    std::string markdown;         // where to write the page (empty: not written)
    std::string picture;          // where to write the picture (empty: not written)
    std::string games;            // where to write every game's row (empty: not written)
    std::string command;          // the command line, for the page
    bool progress = true;         // a line on stderr now and then
};

// Plays every game, prints the summary and writes what was asked for; false when a game failed
// or a file could not be written.
bool Run_Report(const Report_Options& options);

// Replays the sample games and the fully replayed rows named in a report page and compares
// them with what the page says; false (with every difference on stderr) when they differ.
bool Check_Report(const std::string& markdown, const std::string& resources, int jobs);

// Plays `games` (only player, level and seed are read) over the pool; the rows come back in
// the same order.
std::vector<Game_Row> Play_Games(const std::vector<Game_Row>& games, const std::string& resources, int jobs,
                                 bool progress);

}  // namespace autoplay
