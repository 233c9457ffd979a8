// Games replay exactly: a script played in the real window (SDL's dummy video driver, in real
// time) with --record, and the recording replayed headless, end in the same place; at any
// window frame rate the game takes the same steps, so the recordings are the same too.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "TempDir.h"

using namespace std::chrono_literals;
using process::ChildProcess;

namespace {

// Level 12 on seed 7, played every way the game takes input: swaps by touch, the board cursor
// by keys, a game controller (buttons and stick) opening and closing the pause panel and moving
// the cursor, the pause button, a second finger's drag.
const char kScript[] = R"(at 4.0 swap 0 3 right
at 7 swap 1 1 up
at 10.0 key left
at 10.2 key left
at 10.4 key down
at 10.6 key down
at 10.8 key enter
at 11.0 key right
at 12 pad 0 added
at 12.5 pad 0 press start
at 12.6 pad 0 release start
at 13.2 pad 0 press b
at 13.3 pad 0 release b
at 13.8 pad 0 stick x 0.8
at 14.0 pad 0 stick x 0
at 14.5 touch 765 445
at 15.2 key escape
at 16 press 220 300 2
at 16.05 move 280 300 2
at 16.1 release 280 300 2
)";

struct Played {
    std::string dump, recording, output;
    int code = -1;
};

std::vector<std::string> Window_Env() {
    return {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A recording without the stamina clock's stamp: a window's first run stamps its fresh profile
// with the real time it started at, which two runs need not share.
std::string Without_Clock_Stamp(const std::string& recording) {
    std::istringstream in(recording);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("profile ALL_Time_", 0) != 0) out += line + "\n";
    return out;
}

// Runs the window with the script at `fps` (0: the display's rate), fresh profile of its own.
struct Window_Run {
    Window_Run(const testkit::TempDir& dir, const std::string& name, int fps)
        : dir_(dir), name_(name) {
        std::vector<std::string> args = {"--level", "12", "--seed", "7", "--mute",
                                         "--script", dir.file("script.txt"),
                                         "--record", dir.file(name + ".rec"),
                                         "--dump", dir.file(name + ".json"),
                                         "--save", dir.file(name + "-save")};
        if (fps) {
            args.push_back("--fps");
            args.push_back(std::to_string(fps));
        }
        game_ = std::make_unique<ChildProcess>(process::Game_Program(), args, Window_Env());
    }
    Played Wait() {
        Played p;
        if (!game_->started() || !game_->wait(100s)) return p;
        p.output = game_->output();
        p.code = game_->exited() ? game_->exitCode() : -1;
        p.dump = dir_.read(name_ + ".json");
        p.recording = dir_.read(name_ + ".rec");
        return p;
    }
    const testkit::TempDir& dir_;
    std::string name_;
    std::unique_ptr<ChildProcess> game_;
};

// The recording replayed headless, recording itself as it goes.
Played Replay_Headless(const testkit::TempDir& dir, const std::string& recording, const std::string& name) {
    Played p;
    ChildProcess game(process::Game_Program(), {"--headless", "--script", dir.file(recording), "--dump",
                                                dir.file(name + ".json"), "--record", dir.file(name + ".rec")});
    if (!game.started() || !game.wait(60s)) return p;
    p.output = game.output();
    p.code = game.exited() ? game.exitCode() : -1;
    p.dump = dir.read(name + ".json");
    p.recording = dir.read(name + ".rec");
    return p;
}

}  // namespace

TEST(Replay, AGameRecordedInTheWindowReplaysHeadlessToTheSameEnd) {
    testkit::TempDir dir;
    dir.write("script.txt", kScript);
    Played window = Window_Run(dir, "window", 0).Wait();
    if (Has(window.output, "video")) GTEST_SKIP() << "no SDL video driver: " << window.output;
    ASSERT_EQ(window.code, 0) << window.output;
    ASSERT_FALSE(window.dump.empty());
    // The recording is the script's inputs as the game took them: its level and seed, the
    // keys, the pad, the second finger.
    for (const char* line : {"level 12\n", "seed 7\n", "at 4 press 220 240\n", "at 10.8 key enter\n",
                             "at 12.5 pad 0 press start\n", "at 13.8 pad 0 stick x 0.8\n", "at 15.2 key escape\n",
                             "at 16.1 release 280 300 2\n"})
        EXPECT_TRUE(Has(window.recording, line)) << line << " in\n" << window.recording;
    EXPECT_TRUE(Has(window.dump, "\"moves_left\": 14")) << "four swaps of 18 moves were played:\n" << window.dump;

    Played replay = Replay_Headless(dir, "window.rec", "replay");
    ASSERT_EQ(replay.code, 0) << replay.output;
    EXPECT_EQ(replay.dump, window.dump);
    EXPECT_EQ(replay.recording, window.recording) << "a replay records the same game";
}

TEST(Replay, TheWindowsFrameRateChangesNothingOfTheGame) {
    testkit::TempDir dir;
    dir.write("script.txt", kScript);
    // Both at once: 23 frames a second runs two or three steps a frame, 144 none or one.
    Window_Run slow_run(dir, "slow", 23), fast_run(dir, "fast", 144);
    Played slow = slow_run.Wait(), fast = fast_run.Wait();
    if (Has(slow.output, "video")) GTEST_SKIP() << "no SDL video driver: " << slow.output;
    ASSERT_EQ(slow.code, 0) << slow.output;
    ASSERT_EQ(fast.code, 0) << fast.output;
    ASSERT_FALSE(slow.recording.empty());
    EXPECT_EQ(Without_Clock_Stamp(fast.recording), Without_Clock_Stamp(slow.recording));
    EXPECT_EQ(fast.dump, slow.dump);
    Played replay = Replay_Headless(dir, "slow.rec", "replay");
    ASSERT_EQ(replay.code, 0) << replay.output;
    EXPECT_EQ(replay.dump, slow.dump);
}

// A level started the player's way, from the title and the map: its draws began in the middle of
// the random sequence and on a profile the map had just charged for the start. The record
// carries both, and ends at the step it was written in: the replay, started on the level at
// once, ends in the same state.
TEST(Replay, AGameStartedFromTheMapReplaysToTheStepItsRecordWasWrittenIn) {
    testkit::TempDir dir;
    std::vector<std::string> args = {"--headless", "--run", "25", "--record", dir.file("game.rec"),
                                     "--dump", dir.file("game.json")};
    // Skip the intro, Play!, level 1's button, its Play, then taps through the opening dialogue,
    // on the board and on the pause button.
    for (const char* tap : {"730,30@0.3", "400,182@2", "82,260@5", "400,67@7.5", "400,240@11", "400,240@12",
                            "400,240@13", "400,240@14", "400,240@15", "400,240@16", "460,240@19", "765,445@22"}) {
        args.push_back("--tap");
        args.push_back(tap);
    }
    ChildProcess game(process::Game_Program(), args);
    ASSERT_TRUE(game.started() && game.wait(60s)) << game.output();
    ASSERT_TRUE(game.exited() && game.exitCode() == 0) << game.output();
    const std::string recording = dir.read("game.rec"), dump = dir.read("game.json");
    for (const char* line : {"\nlevel 1\n", "\nseed48 ", "\nprofile ALL_TiLi_Num 4\n", " press 765 445 111\n", " end\n"})
        EXPECT_TRUE(Has(recording, line)) << line << " in\n" << recording;
    EXPECT_TRUE(Has(dump, "\"level\": 1,")) << dump;

    Played replay = Replay_Headless(dir, "game.rec", "replay");
    ASSERT_EQ(replay.code, 0) << replay.output;
    EXPECT_EQ(replay.dump, dump);
    EXPECT_EQ(replay.recording, recording);
}
