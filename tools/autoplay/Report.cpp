/*
 * Plays a grid of games (player, level, seed) through Run_Pool, judges the results against the
 * difficulty curve the levels aim at, and writes them as a Markdown page, raw rows and a chart. It
 * can also replay part of a page to see whether it still holds. A game travels as a Game_Row: a
 * child process turns it into one tab-separated line, and the parent parses that line back into
 * the slot of its request. Tally then groups the rows by level and player for the criteria, the
 * page, the chart and the check. The check finds its data by marker lines and cell positions, so
 * Page and Check_Report must change together.
 */
#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <utility>
#include <sstream>

#include "Bot.h"
#include "Chart.h"
#include "Pool.h"
#include "level_data/Level_Codes.h"

namespace autoplay {

namespace {

// Indexed by the mode number a row carries, so the order must follow the Mode enumeration. Entry 0
// shows for a level whose mode no game reported.
const char* const kModeNames[8] = {"?", "score", "time", "count", "merge", "unlock", "collect", "boss"};
// The casual player's mean win rate per chapter of 15 levels the curve aims at, each within 5.
const double kChapterTarget[4] = {90, 75, 60, 45};
// Percentage points on either side of the target, limits included: with a target of 75, means of
// 70 and 80 pass and 80.5 fails.
constexpr double kChapterSlack = 5;
// A level counts as hard from this many points below its own chapter's mean: with a mean of 72 the
// bar lies at 62.
constexpr double kHardBelowMean = 10;
// Levels and seeds whose games the page lists in full, and levels whose casual rows the check
// replays with every seed of the report.
const int kSampleLevels[] = {5, 15, 22, 30, 44, 60};
// Counted by position in the seed list, not by value: seeds 101-200 give samples of 101, 102 and
// 103.
constexpr int kSampleSeeds = 3;
// Check_Report needs a table row for each of these, so a page from a report that left one out
// cannot pass the check.
const int kReplayedLevels[] = {13, 44};

// std::getline yields no last piece after a closing separator, so it is added by hand: "a|b|"
// gives "a", "b" and "". The fixed field count in Game_Row::Parse and the dropping of the outer
// cells in Check_Report both rely on this. Empty text gives no pieces at all.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    if (!s.empty() && s.back() == sep) out.push_back("");
    return out;
}

// Strips spaces only, not tabs or carriage returns; text of nothing but spaces becomes empty.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The format must take exactly one double. Results longer than 63 characters are cut to fit the
// buffer.
std::string Fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// Rounded for display only. The criteria compare the unrounded rates, so 97.6 reads as 98 % and
// still misses a limit of 98.
std::string Percent(double v) { return Fmt("%.0f %%", v); }

// One player's games on one level, summed up.
struct Figures {
    // Lost games have no counter of their own: they are games less wins less failed.
    int games = 0, wins = 0, failed = 0, before_swap = 0;
    // Wins by their number of stars. Index 0 holds wins without a star, so the shares for one to
    // three stars can add up to less than 100.
    int stars[4] = {};
    int reach[3] = {};
    double used_wins = 0, reshuffles = 0;
    std::vector<int> scores;

    void Add(const Game_Row& g) {
        ++games;
        const bool won = g.result == "won";
        if (won) {
            ++wins;
            ++stars[std::clamp(g.stars, 0, 3)];
            used_wins += g.used;
        } else if (g.result != "lost") {
            // Results other than "won" and "lost", such as "crash" or "no-player", land here. They
            // stay in the count of games and so pull the win rate down.
            ++failed;
        }
        if (won && g.before_swap) ++before_swap;
        for (int n = 0; n < 3; ++n)
            if (g.score >= g.thresholds[n]) ++reach[n];
        reshuffles += g.reshuffles;
        scores.push_back(g.score);
    }
    double Win() const { return games ? 100.0 * wins / games : 0; }
    // Share of the wins, while Three_Of_Games below is a share of the games: with 10 games, 5 wins
    // and 2 of them with three stars, this gives 40 and that gives 20.
    double Star_Share(int n) const { return wins ? 100.0 * stars[n] / wins : 0; }
    double Three_Of_Games() const { return games ? 100.0 * stars[3] / games : 0; }
    // Mean over the wins only, as the sum grows only on a win; 0 without a win, which Casual_Cells
    // shows as a dash.
    double Used() const { return wins ? used_wins / wins : 0; }
    double Reshuffles() const { return games ? reshuffles / games : 0; }
    double Reach(int n) const { return games ? 100.0 * reach[n] / games : 0; }
    int Best() const { return scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end()); }
    // Sorts a copy so that the stored order stays as it was. For an even count it takes the upper
    // of the two middle scores: of 10, 20, 30 and 40 it returns 30.
    int Median() const {
        if (scores.empty()) return 0;
        std::vector<int> s = scores;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

// What the rows say about the level itself, whoever played it; Tally::Add fills it from the games.
struct Level_Info {
    int level = 0, mode = 0, budget = 0;
    bool timed = false;
    int thresholds[3] = {};
    bool markers_apart = true;
};

// Add is the one place that fills both maps, so a level found under a player also has an entry in
// levels. The lookups with levels.at() depend on that, as at() throws on a missing key.
struct Tally {
    std::map<int, Level_Info> levels;
    std::map<std::string, std::map<int, Figures>> players;  // player, level

    void Add(const Game_Row& g) {
        Level_Info& info = levels[g.level];
        info.level = g.level;
        // One game that reports overlapping markers settles it for the level; later rows do not
        // set it back.
        if (!g.markers_apart) info.markers_apart = false;
        // A row with mode 0 carries no level details, so it must not overwrite those an earlier
        // game delivered. Otherwise the last row added wins.
        if (g.mode) {
            info.mode = g.mode;
            info.timed = g.timed;
            info.budget = g.budget;
            std::copy(std::begin(g.thresholds), std::end(g.thresholds), info.thresholds);
        }
        players[g.player][g.level].Add(g);
    }
    // Returns null when the player has no game on the level, which callers must test. It looks up
    // with find, so asking adds no empty entries that would later pass for played levels.
    const Figures* Of(const std::string& player, int level) const {
        auto p = players.find(player);
        if (p == players.end()) return nullptr;
        auto l = p->second.find(level);
        return l == p->second.end() ? nullptr : &l->second;
    }
};

std::string Budget_Text(const Level_Info& l) {
    return std::to_string(l.budget) + (l.timed ? " s" : " moves");
}

std::string Mode_Text(const Level_Info& l) { return kModeNames[std::clamp(l.mode, 0, 7)]; }

// The casual columns and the strong columns of a level's row.
std::string Casual_Cells(const Figures& f, const Level_Info& l) {
    // Builds seven cells without the outer bars. Page puts them after the first four columns, and
    // Check_Report splits the same text and compares it cell by cell, so changing a format or the
    // order here makes pages already written fail the check.
    std::ostringstream c;
    c << Percent(f.Win()) << " | " << Fmt("%.0f", f.Star_Share(1)) << " / " << Fmt("%.0f", f.Star_Share(2)) << " / "
      << Fmt("%.0f", f.Star_Share(3)) << " | " << (f.wins ? Fmt(l.timed ? "%.0f s" : "%.1f", f.Used()) : "-") << " | "
      << Fmt("%.2f", f.Reshuffles()) << " | " << f.Median() << " | " << Fmt("%.0f", f.Reach(0)) << " / "
      << Fmt("%.0f", f.Reach(1)) << " / " << Fmt("%.0f", f.Reach(2)) << " | " << f.Best() << " ("
      << (l.thresholds[2] > 0 ? Fmt("%.2f", double(f.Best()) / l.thresholds[2]) : "-") << ")";
    return c.str();
}

// Takes a pointer because the strong player may have no games on the level; the dashes keep the
// row at its 13 cells, the count Check_Report asks for.
std::string Strong_Cells(const Figures* f) {
    if (!f) return "- | -";
    return Percent(f->Win()) + " | " + Percent(f->Three_Of_Games());
}

// One line of the verdict. It starts as passed, so a check that finds nothing to judge stays
// passed unless its block says otherwise.
struct Criterion {
    explicit Criterion(std::string aim) : name(std::move(aim)) {}
    std::string name;
    bool passed = true;
    std::string figures;
};

// "", or the heading and the items with commas between them.
std::string Listed(const std::string& heading, const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& i : items) s += (s.empty() ? heading : ", ") + i;
    return s;
}

// Averages the levels' win rates, so each level weighs the same however many games it had: 100 %
// over 10 games and 50 % over 100 games give 75. Levels the player did not play are skipped rather
// than counted as 0, and a range without games gives 0.
double Mean_Win(const Tally& t, const std::string& player, int from, int to) {
    double sum = 0;
    int n = 0;
    for (int l = from; l <= to; ++l)
        if (const Figures* f = t.Of(player, l)) {
            sum += f->Win();
            ++n;
        }
    return n ? sum / n : 0;
}

// Each block below judges one aim and appends it. The order of the blocks is the order of the
// lines on the page and on the console. The two aims about the strong player appear only when that
// player has rows.
std::vector<Criterion> Judge_Curve(const Tally& t) {
    std::vector<Criterion> out;
    const bool strong = t.players.count("strong") > 0;
    // Gives -1 for a level without games, which keeps it apart from a level played and lost
    // throughout (0).
    auto win = [&](const std::string& p, int l) {
        const Figures* f = t.Of(p, l);
        return f ? f->Win() : -1.0;
    };
    {
        Criterion c("Levels 1 to 9 (the lessons) won at least 98 % of the time by the casual player");
        // Starts above any possible rate so that even a level at 100 % replaces it and sets the
        // level number; that number staying 0 means no lesson was played.
        double low = 101;
        int at = 0;
        for (int l = 1; l <= 9; ++l)
            if (win("casual", l) >= 0 && win("casual", l) < low) low = win("casual", l), at = l;
        c.passed = at == 0 || low >= 98;
        c.figures = at ? "lowest: level " + std::to_string(at) + ", " + Percent(low) : "no lesson played";
        out.push_back(c);
    }
    {
        Criterion c("Chapter means of the casual player's win rate 90, 75, 60 and 45 %, each within 5 points");
        std::ostringstream f;
        for (int ch = 0; ch < 4; ++ch) {
            // A chapter is judged when its first or last level was played. Chapters are 15 levels
            // long, so for ch = 1 these are levels 16 and 30.
            if (!t.Of("casual", ch * 15 + 15) && !t.Of("casual", ch * 15 + 1)) continue;
            const double m = Mean_Win(t, "casual", ch * 15 + 1, ch * 15 + 15);
            if (std::fabs(m - kChapterTarget[ch]) > kChapterSlack) c.passed = false;
            f << (f.tellp() > 0 ? ", " : "") << "chapter " << ch + 1 << " " << Fmt("%.1f", m) << " %";
        }
        c.figures = f.str();
        out.push_back(c);
    }
    {
        Criterion c("Saw-tooth: after each hard level (10 or more points below its chapter's mean) a breather "
                    "(above the mean); the chapter's last level its hardest");
        std::ostringstream f;
        for (int ch = 0; ch < 4; ++ch) {
            // The chapter's levels that were played, in order.
            std::vector<int> levels;
            // Collecting only the played levels lets a partial report be judged: "next" and "last"
            // below mean the next and last level played.
            for (int l = ch * 15 + 1; l <= ch * 15 + 15; ++l)
                if (win("casual", l) >= 0) levels.push_back(l);
            if (levels.empty()) continue;
            const double m = Mean_Win(t, "casual", ch * 15 + 1, ch * 15 + 15);
            std::vector<int> hard, no_breather;
            int hardest = levels.front();
            for (size_t i = 0; i < levels.size(); ++i) {
                const int l = levels[i];
                // Strictly lower, so of several equally hard levels the first is kept as the one
                // to name.
                if (win("casual", l) < win("casual", hardest)) hardest = l;
                if (win("casual", l) <= m - kHardBelowMean) {
                    hard.push_back(l);
                    // The next level must lie above the mean, not on it: with a mean of 75, a
                    // level at 65 is hard and must be followed by one over 75. The last level
                    // played has no successor and is exempt.
                    if (i + 1 < levels.size() && win("casual", levels[i + 1]) <= m) no_breather.push_back(l);
                }
            }
            const int last = levels.back();
            // A tie is enough: the last level may share the lowest rate with an earlier one.
            const bool last_hardest = win("casual", last) <= win("casual", hardest);
            if (!no_breather.empty() || !last_hardest) c.passed = false;
            f << (f.tellp() > 0 ? "; " : "") << "chapter " << ch + 1 << ": " << hard.size() << " hard";
            for (int l : no_breather) f << ", no breather after " << l;
            f << ", last level " << (last_hardest ? "hardest" : "not the hardest (" + std::to_string(hardest) + " is)");
        }
        c.figures = f.str();
        out.push_back(c);
    }
    {
        Criterion c("Every mode has hard levels late: none whose levels after 20 are all won more than 95 % of the time");
        std::ostringstream f;
        // Looks for the lowest casual win rate of each mode beyond level 20. If even that is over
        // 95 then all of them are, which is what the aim forbids. Modes with no such level played
        // are left out of the figures.
        for (int mode = Mode::First; mode <= Mode::Last; ++mode) {
            double low = 101;
            int at = 0;
            for (const auto& [l, info] : t.levels)
                if (l > 20 && info.mode == mode && win("casual", l) >= 0 && win("casual", l) < low)
                    low = win("casual", l), at = l;
            if (!at) continue;
            if (low > 95) c.passed = false;
            f << (f.tellp() > 0 ? ", " : "") << kModeNames[mode] << " " << Percent(low) << " (" << at << ")";
        }
        c.figures = "hardest after 20: " + f.str();
        out.push_back(c);
    }
    if (strong) {
        Criterion c("The planning bot is stronger: a higher mean win rate over the levels on the same seeds");
        // Each mean covers the levels that player has rows for, so the comparison is like for like
        // only if both played the same levels.
        const double cm = Mean_Win(t, "casual", 1, 60), sm = Mean_Win(t, "strong", 1, 60);
        // Equal means do not count as stronger.
        c.passed = sm > cm;
        c.figures = "strong " + Fmt("%.1f", sm) + " %, casual " + Fmt("%.1f", cm) + " %";
        out.push_back(c);
    }
    {
        Criterion c("Stars mean something: from level 10 on at most half of the casual player's wins get three "
                    "stars (at most 30 % from level 46)");
        std::vector<std::string> over;
        double worst = 0;
        for (const auto& [l, info] : t.levels) {
            const Figures* f = t.Of("casual", l);
            // A level played without a win has a three-star share of 0 and so passes here.
            if (l < 10 || !f) continue;
            const double share = f->Star_Share(3);
            worst = std::max(worst, share);
            // The limit itself still passes: 50 % is allowed from level 10 to 45 and 30 % from 46
            // on.
            if (share > (l >= 46 ? 30 : 50)) over.push_back(std::to_string(l) + " (" + Percent(share) + ")");
        }
        c.passed = over.empty();
        c.figures = "highest " + Percent(worst) + Listed("; over: ", over);
        out.push_back(c);
    }
    {
        // Until a strong player plays the report, the casual player's best game says whether the
        // third threshold is within a player's reach at all.
        Criterion c("Three stars within reach: on every level from 10 on the casual player's best score reaches the "
                    "third threshold");
        std::vector<std::string> under;
        for (const auto& [l, info] : t.levels) {
            const Figures* f = t.Of("casual", l);
            // Without a positive third threshold there is nothing to reach, and the ratio below
            // would divide by zero.
            if (l < 10 || !f || info.thresholds[2] <= 0) continue;
            if (f->Best() < info.thresholds[2])
                under.push_back(std::to_string(l) + " (" + Fmt("%.2f", double(f->Best()) / info.thresholds[2]) + ")");
        }
        c.passed = under.empty();
        c.figures = under.empty() ? "all reached" : Listed("short of it: ", under);
        out.push_back(c);
    }
    if (strong) {
        Criterion c("Three stars reachable on every level: the strong player gets them in at least 10 % of its runs");
        std::vector<std::string> under;
        double low = 101;
        for (const auto& [l, info] : t.levels) {
            const Figures* f = t.Of("strong", l);
            if (!f) continue;
            // Measured over all games, not over the wins, so a level the player seldom wins falls
            // short even if those wins have three stars.
            low = std::min(low, f->Three_Of_Games());
            if (f->Three_Of_Games() < 10) under.push_back(std::to_string(l) + " (" + Percent(f->Three_Of_Games()) + ")");
        }
        c.passed = under.empty();
        c.figures = "lowest " + Percent(low) + Listed("; under: ", under);
        out.push_back(c);
    }
    {
        Criterion c("No level is won before the first swap");
        int n = 0;
        std::set<int> levels;
        // Counts the games of all players. The set lists a level once, in ascending order, even
        // when several players hit it.
        for (const auto& [p, by_level] : t.players)
            for (const auto& [l, f] : by_level)
                if (f.before_swap) n += f.before_swap, levels.insert(l);
        c.passed = n == 0;
        std::ostringstream f;
        f << n << " games";
        for (int l : levels) f << (l == *levels.begin() ? " on levels " : ", ") << l;
        c.figures = f.str();
        out.push_back(c);
    }
    {
        Criterion c("Merge levels average at most one reshuffle a game");
        double worst = 0;
        int at = 0;
        // Takes the highest mean of any one player on a merge level, not the mean over the
        // players. With no reshuffles the level stays 0 and the text says so.
        for (const auto& [p, by_level] : t.players)
            for (const auto& [l, f] : by_level)
                if (t.levels.at(l).mode == Mode::Merge && f.Reshuffles() > worst) worst = f.Reshuffles(), at = l;
        c.passed = worst <= 1;
        c.figures = at ? "most: level " + std::to_string(at) + ", " + Fmt("%.2f", worst) : "no reshuffle";
        out.push_back(c);
    }
    {
        Criterion c("The star markers on the score bar never overlap");
        std::vector<int> clash;
        for (const auto& [l, info] : t.levels)
            if (!info.markers_apart) clash.push_back(l);
        c.passed = clash.empty();
        std::ostringstream f;
        if (clash.empty()) f << "all apart";
        for (size_t i = 0; i < clash.size(); ++i) f << (i ? ", " : "overlapping on levels ") << clash[i];
        c.figures = f.str();
        out.push_back(c);
    }
    return out;
}

// Writes the seeds in the form Parse_Seeds reads, since Check_Report takes them back from the
// page: 101, 102, 103 becomes "101-103", while 5, 9 becomes "5,9". A single seed 7 becomes "7-7",
// which parses to one seed again.
std::string Seeds_Text(const std::vector<long>& seeds) {
    if (seeds.empty()) return "none";
    bool run = true;
    for (size_t i = 1; i < seeds.size(); ++i) run = run && seeds[i] == seeds[i - 1] + 1;
    if (run) return std::to_string(seeds.front()) + "-" + std::to_string(seeds.back());
    std::string s;
    for (size_t i = 0; i < seeds.size(); ++i) s += (i ? "," : "") + std::to_string(seeds[i]);
    return s;
}

// Check_Report looks for these four markers as whole lines, so each must stand alone on its line,
// without trailing characters. As HTML comments they do not show on the rendered page. Changing
// their text makes pages already written unreadable to the check.
const char* const kSamplesBegin = "<!-- sample games: replayed by autoplay --report-check -->";
const char* const kSamplesEnd = "<!-- end of sample games -->";
const char* const kTableBegin = "<!-- level table -->";
const char* const kTableEnd = "<!-- end of level table -->";

// Builds the whole page in memory and leaves the writing to the caller. Only the parts between
// markers are read back by the check; the text around them can change freely.
std::string Page(const Report_Options& o, const Tally& t, const std::vector<Game_Row>& samples) {
    std::ostringstream md;
    const bool strong = t.players.count("strong") > 0;
    md << "# Level difficulty\n\n"
       << "Written by `autoplay --report` (`docs/autoplay.md`): every level played by the game's own board,\n"
       << "headless, with seeds " << Seeds_Text(o.seeds) << ", by "
       << (strong ? "two players: the casual player (the goal-aware policy `casual`) and the strong player\n"
                    "(the planning bot `strong`) on the same seeds"
                  : "the casual player (the goal-aware policy `casual`)")
       << ". Each owns one of each prop the level offers,\n"
       << "and plays timed levels at a person's pace, 3 s a move at the quickest. Command:\n\n"
       << "```\n" << o.command << "\n```\n\n"
       << "The levels are tuned on seeds 1 to 100 and judged here on other seeds.\n\n"
       << "![Win rate per level, coloured by mode, and the stars of the wins](difficulty.png)\n\n"
       << "## The curve against its aims\n\n"
       << "| aim | met | figures |\n|---|---|---|\n";
    for (const Criterion& c : Judge_Curve(t))
        md << "| " << c.name << " | " << (c.passed ? "yes" : "**no**") << " | " << c.figures << " |\n";
    md << "\n## Per level\n\n"
       << "Casual player: win rate; of the wins, the share with one, two and three stars; the moves (or\n"
       << "seconds) used until the result was decided, mean over the wins; reshuffles of boards without a\n"
       << "move, mean per game; the median final score and the share of games whose score reached each\n"
       << "threshold; the best score of all its games, and that as a multiple of the third threshold.\n"
       << "Strong player: win rate and the share of its games with three stars.\n\n"
       << kTableBegin << "\n"
       << "| Level | Mode | Budget | T1 / T2 / T3 | Win | Stars 1/2/3 % | Used | Reshuffles | Median score | "
          "Score ≥ T1/T2/T3 % | Best score (× T3) | Strong win | Strong 3 stars |\n"
       << "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    // A row has 13 cells: four about the level, seven for the casual player and two for the strong
    // one. The seven dashes stand in for Casual_Cells so that the strong columns stay in place
    // when the casual player has no games.
    for (const auto& [l, info] : t.levels) {
        const Figures* c = t.Of("casual", l);
        md << "| " << l << " | " << Mode_Text(info) << " | " << Budget_Text(info) << " | " << info.thresholds[0] << " / "
           << info.thresholds[1] << " / " << info.thresholds[2] << " | " << (c ? Casual_Cells(*c, info) : "- | - | - | - | - | - | -")
           << " | " << Strong_Cells(t.Of("strong", l)) << " |\n";
    }
    md << kTableEnd << "\n\n## Sample games\n\n"
       << "A few games in full, replayed by the test `autoplay_report_rows` with the casual rows of levels";
    for (int l : kReplayedLevels) md << " " << l;
    md << " (every seed): player, level, seed, result, stars, score, used, reshuffles, swaps, props.\n\n"
       << kSamplesBegin << "\n"
       << "<!-- seeds " << Seeds_Text(o.seeds) << " -->\n"
       << "| Player | Level | Seed | Result | Stars | Score | Used | Reshuffles | Swaps | Props |\n"
       << "|---|---|---|---|---|---|---|---|---|---|\n";
    // Ten cells a row, in the order Check_Report reads them. Used is written with one decimal, and
    // the check rounds both sides the same way before comparing.
    for (const Game_Row& g : samples)
        md << "| " << g.player << " | " << g.level << " | " << g.seed << " | " << g.result << " | " << g.stars << " | "
           << g.score << " | " << Fmt("%.1f", g.used) << " | " << g.reshuffles << " | " << g.swaps << " | " << g.props
           << " |\n";
    md << kSamplesEnd << "\n";
    return md.str();
}

// Judges the curve anew from the same tally, so the console shows the same verdicts and figures as
// the page.
void Print_Summary(const Tally& t) {
    for (const auto& [player, by_level] : t.players) {
        int games = 0, wins = 0, failed = 0;
        for (const auto& [l, f] : by_level) games += f.games, wins += f.wins, failed += f.failed;
        std::printf("%s: %d games, %d won (%.1f %%), %d failed; mean win rate per level %.1f %%\n", player.c_str(), games,
                    wins, games ? 100.0 * wins / games : 0, failed, Mean_Win(t, player, 1, 60));
    }
    for (const Criterion& c : Judge_Curve(t))
        std::printf("%s %s: %s\n", c.passed ? "  ok " : "  NO ", c.name.c_str(), c.figures.c_str());
}

// One entry per level with a row. Where a player has no games on it, the fields of that player
// keep the defaults of Chart_Level.
std::vector<Chart_Level> Chart_Data(const Tally& t) {
    std::vector<Chart_Level> out;
    for (const auto& [l, info] : t.levels) {
        Chart_Level c;
        c.level = l;
        c.mode = info.mode;
        if (const Figures* f = t.Of("casual", l)) {
            c.casual_win = f->Win();
            // Shifts by one: the chart's array starts at one star, while Star_Share counts from 0
            // stars.
            for (int n = 1; n <= 3; ++n) c.casual_stars[n - 1] = f->Star_Share(n);
        }
        if (const Figures* f = t.Of("strong", l)) {
            c.strong_win = f->Win();
            c.strong_three = f->Three_Of_Games();
        }
        out.push_back(c);
    }
    return out;
}

// Replaces an existing file. Binary mode keeps line ends as they are in the text.
bool Write_File(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return bool(f);
}

}  // namespace

// Reads lists such as "1-3,7" into 1, 2, 3, 7. It appends to what the list already holds, and
// after a failure the parts before the bad one remain in it.
bool Parse_Seeds(const std::string& text, std::vector<long>& out) {
    for (const std::string& part : Split(text, ',')) {
        char* end = nullptr;
        const long a = std::strtol(part.c_str(), &end, 10);
        // strtol leaves the end pointer at the start when it finds no number, which also rejects
        // an empty part, as in "1,,2" or "1,".
        if (end == part.c_str()) return false;
        long b = a;
        if (*end == '-') {
            const char* rest = end + 1;
            b = std::strtol(rest, &end, 10);
            if (end == rest) return false;
        }
        // Rejects trailing text, as in "5x", and ranges that run backwards, as in "9-5".
        if (*end != '\0' || b < a) return false;
        for (long s = a; s <= b; ++s) out.push_back(s);
    }
    return !out.empty();
}

// ---- game rows ----------------------------------------------------------------------------------

Game_Row::Game_Row(const std::string& player_name, const Level_Result& r)
    : player(player_name), level(r.level), seed(r.seed), mode(r.mode), timed(r.timed), budget(r.budget),
      result(r.result), stars(r.stars), score(r.score), used(r.used), reshuffles(r.reshuffles), swaps(r.swaps),
      props(r.props_used), before_swap(r.decided_before_swap), markers_apart(r.markers_apart) {
    std::copy(std::begin(r.thresholds), std::end(r.thresholds), thresholds);
}

// The format a worker sends to the parent, also used for the file of raw rows. The order must
// match Parse field by field, and neither the player nor the result may hold a tab. Flags go out
// as 0 or 1, and used keeps two decimals, so the parent sees that rounded value.
std::string Game_Row::Line() const {
    std::ostringstream s;
    s << player << '\t' << level << '\t' << seed << '\t' << mode << '\t' << timed << '\t' << budget << '\t'
      << thresholds[0] << '\t' << thresholds[1] << '\t' << thresholds[2] << '\t' << result << '\t' << stars << '\t'
      << score << '\t' << Fmt("%.2f", used) << '\t' << reshuffles << '\t' << swaps << '\t' << props << '\t'
      << before_swap << '\t' << markers_apart;
    return s.str();
}

bool Game_Row::Parse(const std::string& line, Game_Row& g) {
    const std::vector<std::string> f = Split(line, '\t');
    // Checked before anything is assigned, so a cut or foreign line leaves the row as the caller
    // passed it. Adding a field means changing this count, the indexes below and Line together.
    if (f.size() != 18) return false;
    g.player = f[0];
    g.level = std::atoi(f[1].c_str());
    g.seed = std::atol(f[2].c_str());
    g.mode = std::atoi(f[3].c_str());
    g.timed = f[4] == "1";
    g.budget = std::atoi(f[5].c_str());
    for (int n = 0; n < 3; ++n) g.thresholds[n] = std::atoi(f[6 + n].c_str());
    g.result = f[9];
    g.stars = std::atoi(f[10].c_str());
    g.score = std::atoi(f[11].c_str());
    g.used = std::atof(f[12].c_str());
    g.reshuffles = std::atoi(f[13].c_str());
    g.swaps = std::atoi(f[14].c_str());
    g.props = std::atoi(f[15].c_str());
    g.before_swap = f[16] == "1";
    g.markers_apart = f[17] == "1";
    return true;
}

// Sets the options that make up a named player. For an unknown name it leaves them untouched and
// returns false, which Play_Games turns into a row with the result "no-player".
bool Player_Options(const std::string& player, Play_Options& o) {
    if (player == "casual") {
        o.policy = "casual";
        o.props = 1;
        o.pace_seconds = 3;
        return true;
    }
    if (player == "greedy") {
        o.policy = "greedy";
        o.props = 0;
        o.pace_seconds = 3;
        return true;
    }
    return false;
}

// Returns one row per request at the same index, whatever order the games finish in. Check_Report
// relies on this to tell samples from replayed rows. Of a request, only player, level and seed
// steer the game.
std::vector<Game_Row> Play_Games(const std::vector<Game_Row>& games, const std::string& resources, int jobs,
                                 bool progress) {
    std::vector<Game_Row> out(games.size());
    const int count = static_cast<int>(games.size());
    int finished = 0, told = 0;
    Run_Pool(
        count, jobs,
        [&](int i) {
            // This function runs in a child process, which sees the requests as they were at the
            // fork. Nothing it changes reaches the parent; the returned line is the only way back.
            Play_Options o;
            o.level = games[i].level;
            o.seed = games[i].seed;
            o.resources = resources;
            o.check_board = false;
            Game_Row row = games[i];
            if (!Player_Options(games[i].player, o)) {
                row.result = "no-player";
                return row.Line();
            }
            return Game_Row(games[i].player, Play_Level(o)).Line();
        },
        [&](int i, bool ok, const std::string& line) {
            // Starts from the request so that a crashed game still carries its player, level and
            // seed and can be counted against the right level.
            Game_Row row = games[i];
            if (!ok || !Game_Row::Parse(line, row)) {
                row.result = "crash";
                std::fprintf(stderr, "autoplay: %s on level %d seed %ld: %s\n", games[i].player.c_str(), games[i].level,
                             games[i].seed, line.c_str());
            }
            out[i] = row;
            ++finished;
            // Reports in steps of a twentieth: with 200 games a line appears after 10, 20, 30 and
            // so on. Remembering the last step keeps the games between two steps silent.
            if (progress && finished * 20 / count > told) {
                told = finished * 20 / count;
                std::fprintf(stderr, "  %d of %d games played\n", finished, count);
            }
        });
    return out;
}

// Plays first, then prints and writes whatever outputs have a path. The result tells whether the
// games ran and the files were written; an aim that was not met shows in the verdicts but does not
// make it false.
bool Run_Report(const Report_Options& o) {
    std::vector<Game_Row> games;
    for (const std::string& p : o.players)
        for (int l : o.levels)
            for (long s : o.seeds) {
                Game_Row g;
                g.player = p;
                g.level = l;
                g.seed = s;
                games.push_back(g);
            }
    const std::vector<Game_Row> played = Play_Games(games, o.resources, o.jobs, o.progress);
    Tally t;
    bool ok = true;
    for (const Game_Row& g : played) {
        t.Add(g);
        // A failed game makes the report fail as a whole, yet the outputs are still written so
        // that the other games are not lost.
        if (g.result != "won" && g.result != "lost") ok = false;
    }
    Print_Summary(t);
    if (!o.games.empty()) {
        std::ostringstream rows;
        for (const Game_Row& g : played) rows << g.Line() << "\n";
        if (!Write_File(o.games, rows.str())) {
            std::fprintf(stderr, "autoplay: cannot write %s\n", o.games.c_str());
            ok = false;
        }
    }
    if (!o.markdown.empty()) {
        std::vector<Game_Row> samples;
        for (const Game_Row& g : played) {
            const bool level = std::find(std::begin(kSampleLevels), std::end(kSampleLevels), g.level) != std::end(kSampleLevels);
            // The position in the seed list decides, so the samples are the first seeds as given,
            // even if the list is not sorted.
            const auto first = std::find(o.seeds.begin(), o.seeds.end(), g.seed);
            if (level && first != o.seeds.end() && first - o.seeds.begin() < kSampleSeeds) samples.push_back(g);
        }
        if (!Write_File(o.markdown, Page(o, t, samples))) {
            std::fprintf(stderr, "autoplay: cannot write %s\n", o.markdown.c_str());
            ok = false;
        }
    }
    // The chart gets the same targets the criteria use, so picture and verdict cannot drift apart.
    if (!o.picture.empty() && !Draw_Difficulty(o.picture, o.resources, Chart_Data(t), kChapterTarget)) {
        std::fprintf(stderr, "autoplay: cannot draw %s\n", o.picture.c_str());
        ok = false;
    }
    return ok;
}

// ---- the check of a committed page ------------------------------------------------------------

bool Check_Report(const std::string& markdown, const std::string& resources, int jobs) {
    // Reads the page back, replays its sample games and the casual rows of a few levels, and
    // compares. A false result means the page could not be read, lacks the needed data, or differs
    // from what the games give now.
    std::ifstream in(markdown);
    if (!in) {
        std::fprintf(stderr, "autoplay: cannot read %s\n", markdown.c_str());
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Collects the lines between two markers, without the markers. If the opening marker is not
    // found as an exact line, the result is empty and the check stops further down.
    auto section = [&](const char* begin, const char* end) {
        std::vector<std::string> out;
        bool inside = false;
        for (const std::string& l : lines) {
            if (l == begin) inside = true;
            else if (l == end) inside = false;
            else if (inside) out.push_back(l);
        }
        return out;
    };
    auto cells = [](const std::string& row) {
        std::vector<std::string> c = Split(row, '|');
        std::vector<std::string> out;
        // A row starts and ends with a bar, so its first and last pieces are empty and are
        // dropped: "| a | b |" gives "a" and "b".
        for (size_t i = 1; i + 1 < c.size(); ++i) out.push_back(Trim(c[i]));
        return out;
    };
    std::vector<long> seeds;
    std::vector<Game_Row> samples;
    for (const std::string& l : section(kSamplesBegin, kSamplesEnd)) {
        if (l.rfind("<!-- seeds ", 0) == 0) {
            // Cuts away the 11 characters before the seeds and the 4 after them, 15 in all: "<!--
            // seeds 101-200 -->" has 22 characters, which leaves the 7 of "101-200".
            Parse_Seeds(l.substr(11, l.size() - 15), seeds);
            continue;
        }
        const std::vector<std::string> c = cells(l);
        // Leaves out the heading, the rule beneath it and lines with another number of cells.
        if (c.size() != 10 || c[0] == "Player" || c[0].rfind("---", 0) == 0) continue;
        Game_Row g;
        g.player = c[0];
        g.level = std::atoi(c[1].c_str());
        g.seed = std::atol(c[2].c_str());
        g.result = c[3];
        g.stars = std::atoi(c[4].c_str());
        g.score = std::atoi(c[5].c_str());
        g.used = std::atof(c[6].c_str());
        g.reshuffles = std::atoi(c[7].c_str());
        g.swaps = std::atoi(c[8].c_str());
        g.props = std::atoi(c[9].c_str());
        samples.push_back(g);
    }
    std::map<int, std::vector<std::string>> table;
    for (const std::string& l : section(kTableBegin, kTableEnd)) {
        const std::vector<std::string> c = cells(l);
        // The heading and the rule do not start with a number, so atoi gives 0 and they are
        // skipped. The test for 13 cells also keeps the access at 4 + k below within the row.
        if (c.size() == 13 && std::atoi(c[0].c_str()) > 0) table[std::atoi(c[0].c_str())] = c;
    }
    // Without this stop, a page whose markers or rows were not found would have little or nothing
    // to compare.
    if (samples.empty() || seeds.empty() || table.empty()) {
        std::fprintf(stderr, "autoplay: %s holds no sample games or no level table\n", markdown.c_str());
        return false;
    }

    // Samples come first and the replayed levels after them; the two loops over the results below
    // split them at samples.size().
    std::vector<Game_Row> games = samples;
    for (int l : kReplayedLevels)
        for (long s : seeds) {
            Game_Row g;
            g.player = "casual";
            g.level = l;
            g.seed = s;
            games.push_back(g);
        }
    const std::vector<Game_Row> played = Play_Games(games, resources, jobs, false);
    bool same = true;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Game_Row& want = samples[i];
        const Game_Row& got = played[i];
        // Compares what a sample row shows. If a replay crashes, its row keeps the page's figures
        // from the request, but the result "crash" differs and so the match fails.
        const bool match = got.result == want.result && got.stars == want.stars && got.score == want.score &&
                           Fmt("%.1f", got.used) == Fmt("%.1f", want.used) && got.reshuffles == want.reshuffles &&
                           got.swaps == want.swaps && got.props == want.props;
        if (!match) {
            same = false;
            std::fprintf(stderr, "%s level %d seed %ld: the page says %s %d stars %d points, the game gives %s %d stars %d points\n",
                         want.player.c_str(), want.level, want.seed, want.result.c_str(), want.stars, want.score,
                         got.result.c_str(), got.stars, got.score);
        }
    }
    Tally t;
    // The samples are left out because they can repeat games of the replayed levels: level 44 is
    // in both lists, so its first three seeds would count twice and shift the means.
    for (size_t i = samples.size(); i < played.size(); ++i) t.Add(played[i]);
    for (int l : kReplayedLevels) {
        const Figures* f = t.Of("casual", l);
        auto row = table.find(l);
        if (!f || row == table.end()) {
            same = false;
            std::fprintf(stderr, "level %d: no row on the page\n", l);
            continue;
        }
        // Formats the new figures exactly as Page does and compares text, so differences smaller
        // than the printed rounding pass.
        const std::vector<std::string> got = Split(Casual_Cells(*f, t.levels.at(l)), '|');
        for (size_t k = 0; k < got.size(); ++k)
            if (Trim(got[k]) != row->second[4 + k]) {
                same = false;
                std::fprintf(stderr, "level %d, casual column %zu: the page says \"%s\", the games give \"%s\"\n", l, k + 1,
                             row->second[4 + k].c_str(), Trim(got[k]).c_str());
            }
    }
    std::printf("%zu sample games and %zu rows replayed: %s\n", samples.size(), std::size(kReplayedLevels),
                same ? "as the page says" : "DIFFERENT");
    if (!same)
        std::fprintf(stderr, "the levels or the board's rules changed since %s was written: write it anew with "
                             "the command it names\n", markdown.c_str());
    return same;
}

}  // namespace autoplay
