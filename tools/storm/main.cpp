// storm: random touch storms over the levels, with the board check after every frame. Prints
// one line per failed run and a summary; exits 1 when any run failed. See docs/storms.md.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Profiles.h"
#include "Storm.h"
#include "Tool_Support.h"
#include "engine/Services.h"


namespace {

const char* kUsage =
    "usage: storm [options]\n"
    "  --levels A-B       the levels stormed (default 1-60)\n"
    "  --seed S           the first random seed (default 1); each round over the levels and\n"
    "                     profiles takes the next\n"
    "  --profiles P       props, fresh or both (default both)\n"
    "  --runs N           runs to play (default: one round over the levels and profiles)\n"
    "  --minutes M        instead of --runs: go on starting runs for M minutes of wall time\n"
    "  --game-seconds T   game time of one run (default 120)\n"
    "  --shard I --shards N  play only the runs numbered I, I + N, I + 2N, ... (for CTest)\n"
    "  --script-dir DIR   write the touches of every failed run there as a script\n"
    "  --props-profile DIR  write the storms' props profile as DIR/profile.kv (for replaying a\n"
    "                     script with lattice-monsters --save DIR) and end\n"
    "  --data DIR         the built game data (default: the build's Resources)\n"
    "  --verbose          one line per run\n";

}  // namespace

int main(int argc, char** argv) {
    int first = 1, last = 60;
    long seed0 = 1, runs = -1, shard = 0, shards = 1;
    double minutes = -1;
    std::string profiles = "both", script_dir;
    storm::Run_Options base;
    base.resources = LM_RESOURCES_DIR;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        double v = 0;
        // Reads the argument after the current option and steps past it, or ends the program with
        // status 2. Numeric options can therefore call it without testing has_value; text options
        // test it themselves, and one given last without its value falls through to the unknown
        // option message.
        auto value = [&](double& out) {
            if (!has_value || !testkit::Parse_Number(argv[i + 1], out)) {
                std::fprintf(stderr, "storm: %s needs a number\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            ++i;
        };
        if (a == "--levels" && has_value) {
            // Both ends are required: "5" alone is refused, and a single level is written "5-5".
            if (std::sscanf(argv[++i], "%d-%d", &first, &last) != 2) {
                std::fprintf(stderr, "storm: --levels takes A-B\n");
                return 2;
            }
        } else if (a == "--seed") {
            value(v);
            seed0 = static_cast<long>(v);
        } else if (a == "--profiles" && has_value) {
            profiles = argv[++i];
        } else if (a == "--runs") {
            value(v);
            runs = static_cast<long>(v);
        } else if (a == "--minutes") {
            value(minutes);
        } else if (a == "--game-seconds") {
            value(base.game_seconds);
        } else if (a == "--shard") {
            value(v);
            shard = static_cast<long>(v);
        } else if (a == "--shards") {
            value(v);
            shards = static_cast<long>(v);
        } else if (a == "--script-dir" && has_value) {
            script_dir = argv[++i];
        } else if (a == "--props-profile" && has_value) {
            // Acts as soon as it is met and ends the program, so options after it are not read.
            // The store is opened on the target file before the profile is written, and the flush
            // decides the exit status.
            const std::string file = std::string(argv[++i]) + "/profile.kv";
            eng::KeyValueStore::get().open(file);
            testkit::Write_Props_Profile();
            if (!eng::KeyValueStore::get().flush()) {
                std::fprintf(stderr, "storm: cannot write %s\n", file.c_str());
                return 1;
            }
            std::printf("storm: wrote %s\n", file.c_str());
            return 0;
        } else if (a == "--data" && has_value) {
            base.resources = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "storm: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    // Checked after the loop because options may come in any order. Shards are numbered from 0, so
    // with 3 shards the last is 2. These limits also keep the divisors and the loop's stride below
    // above zero.
    if (first < 1 || last > 60 || first > last || shards < 1 || shard < 0 || shard >= shards ||
        (profiles != "both" && profiles != "props" && profiles != "fresh")) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const long levels = last - first + 1, kinds = profiles == "both" ? 2 : 1;
    // One round plays each level once per profile. With --minutes alone, runs stays negative and
    // only the clock ends the loop; when both are given, whichever limit is reached first does.
    if (runs < 0 && minutes < 0) runs = levels * kinds;

    testkit::Note_Crashes("storm");
    // Line buffering lets each failure show as soon as its line is complete, even when the output
    // goes to a pipe or file, where full buffering is usual.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    const auto start = std::chrono::steady_clock::now();
    auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    long played = 0, failed = 0, touches = 0, gestures = 0, props_used = 0, starts = 0, quiet = 0;
    double game = 0;
    // r numbers the runs across all shards, and everything about a run follows from it. Shard 1 of
    // 3 plays runs 1, 4, 7 and so on, each the same as it would be in an unsharded storm.
    for (long r = shard; runs < 0 || r < runs; r += shards) {
        // The clock is read only between runs, so a run already begun plays to its end and may
        // pass the limit.
        if (minutes >= 0 && wall() > minutes * 60) break;
        storm::Run_Options o = base;
        // Levels change fastest, then the profile, then the seed. With 60 levels, both profiles
        // and first seed 1, run 125 is level 6; 125 / 60 = 2 is even, so it has props; and 125 /
        // 120 = 1 makes the seed 2.
        o.level = first + static_cast<int>(r % levels);
        o.props = profiles == "props" || (profiles == "both" && (r / levels) % 2 == 0);
        o.seed = seed0 + r / (levels * kinds);
        char playing[96];
        std::snprintf(playing, sizeof playing, "level %d, seed %ld, %s profile", o.level, o.seed,
                      o.props ? "props" : "fresh");
        testkit::Note_Playing(playing);
        // Level, seed and profile are all in the name, so different runs in one directory do not
        // overwrite each other's scripts.
        const std::string script = script_dir.empty() ? "" : script_dir + "/storm-level" + std::to_string(o.level) +
                                                               "-seed" + std::to_string(o.seed) +
                                                               (o.props ? "-props" : "-fresh") + ".txt";
        o.script_file = script;
        const storm::Run_Result res = storm::Run(o);
        ++played;
        touches += res.touches;
        gestures += res.gestures;
        props_used += res.props_used;
        starts += res.level_starts;
        quiet += res.quiet_checks;
        game += res.seconds;
        if (res.failed) {
            ++failed;
            // A level that failed to start is reported at 0.00 s, since no frame was played.
            std::printf("FAIL %s at %.2f s: %s\n", playing, res.problem_at, res.problem.c_str());
        } else if (!script.empty()) {
            // Run writes the script whether or not the run fails, so a passing run's file is
            // removed here to leave only those worth replaying.
            std::remove(script.c_str());
        }
        if (verbose)
            std::printf("  %s: %ld touches, %ld props, %ld starts, %.0f game s\n", playing, res.touches,
                        res.props_used, res.level_starts, res.seconds);
    }
    std::printf("storm: %ld runs, %ld touches in %ld gestures, %ld props used, %ld level starts, %ld quiet boards "
                "checked, %.2f game hours, %.0f s, %ld failed\n",
                played, touches, gestures, props_used, starts, quiet, game / 3600, wall(), failed);
    // Status 1 means a storm failed, while 2 is kept for bad arguments, so a calling script can
    // tell them apart.
    return failed ? 1 : 0;
}
