// How fast the bot plays: every level, seeds 1 to 10, the casual player with one of each prop
// the level offers, the board check off, each game from a fresh start of its level (the
// start-up counts). The figure is `swaps_per_s`: swaps the board accepted and played to a quiet
// board, per second of the main thread's CPU time. One iteration plays all 600 games, on the
// fast path (fast:1, frames with nothing due passed at once, nothing drawn) or with every
// frame stepped and drawn (fast:0).
#include <benchmark/benchmark.h>

#include <ctime>

#include "Level_Player.h"

namespace {

double Cpu_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

void BM_Bot_Swaps_All_Levels(benchmark::State& state) {
    const bool fast = state.range(0) != 0;
    long swaps = 0, games = 0, failed = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double start = Cpu_Seconds();
        for (long seed = 1; seed <= 10; ++seed)
            for (int level = 1; level <= 60; ++level) {
                autoplay::Play_Options o;
                o.level = level;
                o.seed = seed;
                o.resources = LM_RESOURCES_DIR;
                o.policy = "casual";
                o.check_board = false;
                o.fast = fast;
                const autoplay::Level_Result r = autoplay::Play_Level(o);
                swaps += r.swaps;
                ++games;
                if (r.failed) ++failed;
            }
        cpu += Cpu_Seconds() - start;
    }
    state.counters["swaps"] = static_cast<double>(swaps) / state.iterations();
    state.counters["games"] = static_cast<double>(games) / state.iterations();
    state.counters["failed"] = static_cast<double>(failed) / state.iterations();
    state.counters["swaps_per_s"] = cpu > 0 ? swaps / cpu : 0;
    state.counters["ms_per_game"] = games > 0 ? cpu * 1000 / games : 0;
}
BENCHMARK(BM_Bot_Swaps_All_Levels)->ArgName("fast")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
