// autoplay: plays levels headless with real touches on virtual time and prints one line per
// level; exits non-zero when any level crashed, hung, showed an error box, broke the board's
// rules or found no result in time. See docs/autoplay.md.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "Bot.h"
#include "Level_Checks.h"
#include "Level_Player.h"
#include "Report.h"
#include "TempDir.h"

namespace {

// Turns the command line into one of four jobs: checking fixed boards, replaying a report page,
// building a report, or playing levels and printing a line per result. All options are read first.
// Signal handlers and, if asked for, a resource root with another level file follow, since the
// jobs after them depend on both. When several jobs are asked for, the first in that order wins,
// and plain play is what remains. Status 0 means success, 1 a failed job or game, 2 arguments that
// cannot be used. The play loop and the crash handler share the name of the game under way.
const char* kUsage =
    "usage: autoplay (--level N | --all | --from N --to M) [--seed S]... [options]\n"
    "       autoplay --report [--levels LIST | levels] [--seeds LIST] [--players LIST] [--jobs N] [--markdown FILE]\n"
    "                [--picture FILE] [--rows FILE]\n"
    "       autoplay --report-check FILE [--jobs N]\n"
    "       autoplay --check-boards [levels] [--games K] [--jobs N] [--level-file FILE]\n"
    "  --seed S          random seed (repeat for several; default 1)\n"
    "  --max-seconds T   game-time cap per level (default: the level's budget + 180 s)\n"
    "  --hang-seconds T  longest wait for the board to take input again (default 60)\n"
    "  --rounds K        play each level K times, each after the result panel's retry (default 1)\n"
    "  --policy NAME     casual (plays for the goal, uses props; default) or greedy (best line anywhere)\n"
    "  --props N         of each prop the level offers the player owns N (default 1; 0: none)\n"
    "  --pace T          timed levels: at least T game seconds from one swap to the next (default 3)\n"
    "  --bot-seed B      seed of the bot's own random choices (default: from the seed and level)\n"
    "  --script FILE     write the touches played as a lattice-monsters script (one level, one seed)\n"
    "  --data DIR        the built game data (default: the build's Resources)\n"
    "  --no-board-check  skip the board check after every frame\n"
    "  --fast            pass the frames in which nothing is due at once, draw nothing\n"
    "  --verbose         one line per swap on stderr\n"
    "  --report          every level (or those given) with many seeds, over all cores: win rates, stars,\n"
    "                    budget used, reshuffles, scores against the thresholds, and the curve's aims\n"
    "  --seeds LIST      seeds as ranges and numbers, e.g. 1001-1200 or 1,5,9 (report default 1001-1200)\n"
    "  --players LIST    who plays the report: casual, strong, greedy (default casual)\n"
    "  --jobs N          worker processes (default: one per core)\n"
    "  --markdown FILE   write the report's page; --picture FILE its picture; --rows FILE every game's row\n"
    "  --report-check F  replay the sample games and rows of a report page and compare\n"
    "  --check-boards    fixed boards reach the player as written (no ready line, a move), and the\n"
    "                    lessons of levels 1 to 9 do what they teach in K games each (--games, default 40)\n"
    "  --level-file F    play the levels of the level file F in place of the built Resources/XML/Scene.xml\n";

// The level being played, for the crash report of the signal handler.
char g_current[96] = "";

// Reports on stderr which game was under way, then lets the process die of the same signal, so a
// parent process or shell still sees the real cause of death. A segmentation fault in level 5
// prints "CRASH (SIGSEGV) while playing level 5 with seed 1".
void On_Crash(int sig) {
    const char* what = sig == SIGSEGV ? "SIGSEGV" : sig == SIGABRT ? "SIGABRT" : sig == SIGFPE ? "SIGFPE" : "signal";
    char line[200];
    const int n = std::snprintf(line, sizeof line, "CRASH (%s) while playing %s\n", what, g_current);
    // snprintf returns the length it wanted, which could exceed the buffer. Here the longest line
    // is 7 + 7 + 16 + 95 + 1 = 126 characters, well under 200. Keep that margin if the text or
    // g_current grows.
    if (n > 0) (void)!write(2, line, static_cast<size_t>(n));
    // The default action has to be back before the raise, or the signal would come to this handler
    // again instead of ending the process.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Splits at commas and keeps empty pieces: "casual,strong" gives two names, "casual," gives
// "casual" and an empty one, and an empty text gives one empty piece.
std::vector<std::string> List(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    // The comparison includes the end of the text, so that a trailing comma still yields its empty
    // last piece.
    while (at <= text.size()) {
        const size_t comma = text.find(',', at);
        out.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

// Takes the text only when strtod used all of it: "12" and "2.5" pass, while "12x" and an empty
// text fail. `out` is written even on failure, so look at the result first.
bool Number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    // 0 stands for "no level given". The board check and the report then take levels 1 to 60,
    // while plain play refuses to start.
    int first = 0, last = 0;
    std::vector<long> seeds;
    autoplay::Play_Options base;
    base.resources = LM_RESOURCES_DIR;
    bool report = false, check_boards = false;
    std::vector<int> level_list;  // --levels: these only
    int lesson_games = 40;
    std::string level_file;
    std::string check_page;
    autoplay::Report_Options ro;
    ro.command = "autoplay";
    // Gathered in a loop of its own, because the parsing loop below moves `i` past the values it
    // consumes.
    for (int i = 1; i < argc; ++i) ro.command += std::string(" ") + argv[i];
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        double v = 0;
        // Reads the number after the current option and steps `i` over it, so the loop does not
        // take the value for an option. A missing or malformed number ends the program with status
        // 2, so callers need no check. Whole-number options cast the result, which cuts off
        // fractions: 7.9 becomes 7.
        auto value = [&](double& out) {
            if (!has_value || !Number(argv[i + 1], out)) {
                std::fprintf(stderr, "autoplay: %s needs a number\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            ++i;
        };
        if (a == "--level") {
            value(v);
            first = last = static_cast<int>(v);
        } else if (a == "--from") {
            value(v);
            first = static_cast<int>(v);
            // Lets --from stand alone: "--from 10" gives 10 to 10, and a later "--to 12" widens
            // it. An end already given that lies higher is kept.
            if (last < first) last = first;
        } else if (a == "--to") {
            value(v);
            last = static_cast<int>(v);
        } else if (a == "--levels" && has_value) {
            std::vector<long> list;
            // Options with a text value test has_value in their condition, so one that comes last
            // on the line without its value ends in the unknown-option branch.
            if (!autoplay::Parse_Seeds(argv[++i], list)) {
                std::fprintf(stderr, "autoplay: --levels wants ranges and numbers such as 1-9 or 5,22,44\n");
                return 2;
            }
            for (long l : list) level_list.push_back(static_cast<int>(l));
            // The range becomes the span of the list, 5 to 44 for "5,22,44", so the report's range
            // check covers its entries too. The report itself plays the list and not the span.
            first = *std::min_element(level_list.begin(), level_list.end());
            last = *std::max_element(level_list.begin(), level_list.end());
        } else if (a == "--all") {
            first = 1;
            last = 60;
        } else if (a == "--seed") {
            value(v);
            seeds.push_back(static_cast<long>(v));
        } else if (a == "--max-seconds") {
            value(base.max_seconds);
        } else if (a == "--hang-seconds") {
            value(base.hang_seconds);
        } else if (a == "--bot-seed") {
            value(v);
            base.bot_seed = static_cast<long>(v);
        } else if (a == "--rounds") {
            value(v);
            base.rounds = static_cast<int>(v);
        } else if (a == "--policy" && has_value) {
            base.policy = argv[++i];
            if (!autoplay::Is_Policy_Name(base.policy)) {
                std::fprintf(stderr, "autoplay: no policy called %s\n%s", base.policy.c_str(), kUsage);
                return 2;
            }
        } else if (a == "--props") {
            value(v);
            base.props = static_cast<int>(v);
        } else if (a == "--pace") {
            value(base.pace_seconds);
        } else if (a == "--script" && has_value) {
            base.script_file = argv[++i];
        } else if (a == "--data" && has_value) {
            base.resources = argv[++i];
        } else if (a == "--no-board-check") {
            base.check_board = false;
        } else if (a == "--fast") {
            base.fast = true;
        } else if (a == "--report") {
            report = true;
        } else if (a == "--report-check" && has_value) {
            check_page = argv[++i];
        } else if (a == "--seeds" && has_value) {
            if (!autoplay::Parse_Seeds(argv[++i], seeds)) {
                std::fprintf(stderr, "autoplay: --seeds wants ranges and numbers such as 1001-1200 or 1,5,9\n");
                return 2;
            }
        } else if (a == "--players" && has_value) {
            ro.players = List(argv[++i]);
            // The names are tried on a throwaway set of options, so a misspelt player stops the
            // program here and not after games have been played.
            for (const std::string& p : ro.players) {
                autoplay::Play_Options probe;
                if (!autoplay::Player_Options(p, probe)) {
                    std::fprintf(stderr, "autoplay: no player called %s\n", p.c_str());
                    return 2;
                }
            }
        } else if (a == "--jobs") {
            value(v);
            ro.jobs = static_cast<int>(v);
        } else if (a == "--markdown" && has_value) {
            ro.markdown = argv[++i];
        } else if (a == "--picture" && has_value) {
            ro.picture = argv[++i];
        } else if (a == "--rows" && has_value) {
            ro.games = argv[++i];
        } else if (a == "--check-boards") {
            check_boards = true;
        } else if (a == "--games") {
            value(v);
            lesson_games = static_cast<int>(v);
        } else if (a == "--level-file" && has_value) {
            level_file = argv[++i];
        } else if (a == "--verbose") {
            base.verbose = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "autoplay: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    std::signal(SIGSEGV, On_Crash);
    std::signal(SIGABRT, On_Crash);
    std::signal(SIGFPE, On_Crash);
    // Line buffering holds even when stdout is a pipe or a file. A process killed by a signal does
    // not flush its buffers, so finished lines would otherwise be lost in a crash.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Another level file: a resource root of our own, the build's data with that file in it.
    std::unique_ptr<testkit::TempDir> root;
    // Done after parsing, so --data and --level-file may come in either order. `root` is declared
    // outside this block because base.resources names its directory until main ends.
    if (!level_file.empty()) {
        if (access(level_file.c_str(), R_OK) != 0) {
            std::fprintf(stderr, "autoplay: cannot read %s\n", level_file.c_str());
            return 2;
        }
        root = std::make_unique<testkit::TempDir>();
        root->linkFrom(base.resources, {"XML/Scene.xml"});
        // The absolute path keeps the link independent of the working directory.
        root->link("XML/Scene.xml", std::filesystem::absolute(level_file).string());
        base.resources = root->path();
    }
    if (check_boards) {
        if (first == 0) first = 1, last = 60;
        return autoplay::Check_Boards(first, last, lesson_games, base.resources, ro.jobs) ? 0 : 1;
    }
    if (!check_page.empty()) return autoplay::Check_Report(check_page, base.resources, ro.jobs) ? 0 : 1;
    if (report) {
        if (first == 0) first = 1, last = 60;
        if (first < 1 || last > 60 || first > last) {
            std::fprintf(stderr, "autoplay: levels must lie between 1 and 60\n%s", kUsage);
            return 2;
        }
        // A list keeps its gaps, whereas a range is filled in level by level.
        if (!level_list.empty()) ro.levels = level_list;
        else
            for (int l = first; l <= last; ++l) ro.levels.push_back(l);
        ro.seeds = seeds;
        if (ro.seeds.empty())
            for (long s = 1001; s <= 1200; ++s) ro.seeds.push_back(s);
        ro.resources = base.resources;
        return autoplay::Run_Report(ro) ? 0 : 1;
    }
    // Also catches a missing level, as `first` is then still 0, and a reversed range such as
    // "--from 9 --to 3".
    if (first < 1 || last > 60 || first > last) {
        std::fprintf(stderr, "autoplay: levels must lie between 1 and 60\n%s", kUsage);
        return 2;
    }
    if (seeds.empty()) seeds.push_back(1);
    // Relies on the default seed having been added just above: with no seed given the list holds
    // one entry, and recording is allowed.
    if (!base.script_file.empty() && (first != last || seeds.size() != 1)) {
        std::fprintf(stderr, "autoplay: --script records one level with one seed\n");
        return 2;
    }
    int failures = 0, won = 0, played = 0;
    for (long seed : seeds) {
        for (int level = first; level <= last; ++level) {
            // Must be set before play starts, since On_Crash can only print what already stands
            // here.
            std::snprintf(g_current, sizeof g_current, "level %d with seed %ld", level, seed);
            // A fresh copy for each game, so level and seed never alter the shared options.
            autoplay::Play_Options o = base;
            o.level = level;
            o.seed = seed;
            // Runs for each result handed back, so the totals count results and not levels when
            // --rounds asks for several.
            autoplay::Play_Rounds(o, [&](const autoplay::Level_Result& r) {
                ++played;
                if (r.result == "won") ++won;
                if (r.failed) ++failures;
                std::printf("level %2d seed %ld", r.level, seed);
                if (o.rounds > 1) std::printf(" round %d", r.round);
                std::printf(" mode %d %-5s %-9s score %6d stars %d swaps %3d", r.mode, r.timed ? "time" : "moves",
                            r.result.c_str(), r.score, r.stars, r.swaps);
                if (!r.timed) std::printf(" left %2d", r.moves_left);
                std::printf(" game %6.1f s", r.seconds);
                // These counts appear only when they are not zero, so anything reading the lines
                // should look for the word and not for a column.
                if (r.refused) std::printf(" refused %d", r.refused);
                if (r.stored_used) std::printf(" stored-move %d", r.stored_used);
                if (r.props_used) std::printf(" props %d", r.props_used);
                if (r.reshuffles) std::printf(" reshuffles %d", r.reshuffles);
                std::printf("\n");
                if (r.failed) std::printf("  FAIL %s: %s\n", r.result.c_str(), r.detail.c_str());
                for (const std::string& m : r.messages) std::printf("  message box: \"%s\"\n", m.c_str());
            });
        }
    }
    // Losses are what is left over: 10 played, 6 won and 1 failed give 3 lost. This holds as long
    // as no result is both won and failed.
    std::printf("%d played, %d won, %d lost, %d failed\n", played, won, played - won - failures, failures);
    // Only failures change the exit status; a level that is merely lost still counts as a good
    // run.
    return failures ? 1 : 0;
}
