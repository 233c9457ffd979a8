// What one frame of the real game costs on the SDL2 back end with its software renderer (the
// renderer of screenshots and of machines without a graphics driver): a level being played
// and the title, each built offscreen exactly as the game builds it, at several window sizes.
// Each iteration is one whole frame (updates, actions, drawing, present) of 1/60 s of game
// time, so the monsters animate as they do on screen; the frame limiter is not involved.
// Every run plays the same 20 s of game time (a fixed number of frames, so that a faster
// build does not meet other animations). Read the CPU column: the main thread's CPU time per
// frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "engine/Engine.h"
#include "meta/HelloWorld.h"
#include "meta/LevelRun.h"
#include "meta/Meta_Links.h"
#include "sdl/SdlBackend.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerRun = 1200;
constexpr double kEpoch = 1767225600.0;  // the host's default virtual wall clock

// A hidden software-rendered window with the game's data and a fresh profile, as
// `lattice-monsters --screenshot` sets itself up; torn down in the host's order.
class Offscreen_Game {
public:
    Offscreen_Game(int width, int height) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::SdlConfig c;
        c.width = width;
        c.height = height;
        c.hidden = true;
        c.vsync = false;
        c.audio = false;
        c.modalMessages = false;
        c.followFocus = false;
        std::string error;
        if (!backend_.start(c, error)) {
            error_ = "no SDL video: " + error;
            return;
        }
        eng::Director::get().setBackend(&backend_);
        eng::files::setRoot(LM_RESOURCES_DIR);
        eng::KeyValueStore::get().clear();
        eng::KeyValueStore::get().open(save_.path() + "/profile.kv");
        eng::clock::setVirtual(kEpoch);
        eng::audio::setMuted(true);
        Meta_Install_Links();
    }
    ~Offscreen_Game() {
        eng::Director::get().reset();
        eng::Director::get().setBackend(nullptr);
        eng::KeyValueStore::get().clear();
    }
    const std::string& error() const { return error_; }

    // Frames as the screenshot loop runs them: background loads are in before each frame.
    void step() {
        eng::TextureCache::get().waitUntilDecoded();
        eng::Director::get().mainLoop(kFrame);
    }
    bool stepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < seconds / kFrame; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

private:
    eng::SdlBackend backend_;
    testkit::TempDir save_;
    std::string error_;
};

void Run_Frames(benchmark::State& state) {
    for (auto _ : state) eng::Director::get().mainLoop(kFrame);
}

// The bot's game of level 20 with seed 1 as a script, recorded once by this build's autoplay.
const std::string& Bot_Script() {
    static testkit::TempDir dir;
    static std::string path;
    if (path.empty()) {
        const std::string file = dir.path() + "/level20.txt";
        const std::string command = std::string("'") + LM_AUTOPLAY +
                                    "' --level 20 --seed 1 --bot-seed 1 --policy greedy --props 0 --script '" + file + "' > /dev/null";
        if (std::system(command.c_str()) == 0) path = file;
    }
    return path;
}

// Level 20 with seed 1 (the level of the memory figure) from its start until the banner has
// gone and the board waits for the player; with a script, the script plays on every frame.
bool Start_Level_20(benchmark::State& state, Offscreen_Game& game, LevelRun& run, const std::string& script) {
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return false;
    }
    LevelRun::Options o;
    o.level = 20;
    o.seeded = true;
    o.seed = 1;
    o.script_file = script;
    o.run_seconds = 1e9;
    std::string error;
    if (!run.Prepare(o, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    eng::Director::get().runWithScene(run.Build_Scene());
    const bool started = game.stepUntil(
        [&run] {
            run.Tick(kFrame);
            return LevelRun::Level_Is_Quiet();
        },
        20);
    if (!started) state.SkipWithError("the level never started");
    return started;
}

// The board waiting for the player: the HUD, the board with its idle and hint animations.
void BM_Level_Frame(benchmark::State& state) {
    Offscreen_Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    LevelRun run;
    if (Start_Level_20(state, game, run, "")) Run_Frames(state);
}

// The bot playing: 20 s of swaps, matches, falls, specials and their effects, score popups.
void BM_Level_Play_Frame(benchmark::State& state) {
    if (Bot_Script().empty()) {
        state.SkipWithError("autoplay recorded no script");
        return;
    }
    Offscreen_Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    LevelRun run;
    if (!Start_Level_20(state, game, run, Bot_Script())) return;
    for (auto _ : state) {
        run.Tick(kFrame);
        eng::Director::get().mainLoop(kFrame);
    }
    // The score shows that the script did play (and that both builds played the same game).
    if (C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This()) state.counters["score"] = board->Score_Num;
}

// The title after its intro (as on the way back from the map).
void BM_Title_Frame(benchmark::State& state) {
    Offscreen_Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    ALL_LastScene = 2;
    eng::Director::get().runWithScene(HelloWorld::scene());
    game.stepUntil([] { return false; }, 1.0);
    Run_Frames(state);
}

// 800 x 480 is the design size; 800 x 600 letterboxes the level and stretches the title; the
// others are common window sizes around them.
void Window_Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"});
    for (auto s : {std::pair<int, int>{800, 480}, {800, 600}, {640, 384}, {1024, 600}, {1280, 720}})
        b->Args({s.first, s.second});
    b->Iterations(kFramesPerRun)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_Level_Frame)->Apply(Window_Sizes);
BENCHMARK(BM_Level_Play_Frame)->Apply(Window_Sizes);
BENCHMARK(BM_Title_Frame)->Apply(Window_Sizes);
BENCHMARK_MAIN();
