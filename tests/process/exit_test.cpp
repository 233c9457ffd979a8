// How the game program ends: a signal ends it as cleanly as closing its window (the profile
// written, exit status 128 + the signal), an automated run leaves nothing behind however it
// ends, and --level refuses a level the level checks call unusable.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "ChildProcess.h"
#include "TempDir.h"
#include "engine/Services.h"

using namespace std::chrono_literals;
using process::ChildProcess;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) out.push_back(e.path().string());
    return out;
}

struct SignalCase {
    int sig;
    bool window;  // the SDL2 window (offscreen driver) instead of the headless back end
};

std::string Signal_Name(const ::testing::TestParamInfo<SignalCase>& i) {
    const char* sig = i.param.sig == SIGTERM ? "Term" : i.param.sig == SIGINT ? "Int" : "Hup";
    return std::string(sig) + (i.param.window ? "Window" : "Headless");
}

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

}  // namespace

// The first write of a fresh profile fails (the file's place is taken by a folder); the folder
// is cleared, then the signal comes: the way out writes what the failed write could not.
TEST_P(EndingSignal, WritesTheProfileAndEndsWithItsStatus) {
    const SignalCase c = GetParam();
    testkit::TempDir save;
    ::mkdir(save.file("profile.kv").c_str(), 0755);
    std::vector<std::string> args = {"--save", save.path(), "--log-saves", "--mute"};
    if (!c.window) args.push_back("--headless");
    ChildProcess game(process::Game_Program(), args,
                      {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.readUntil([](const std::string& out) { return Has(out, "Progress not saved"); }, 20s))
        << game.output();
    EXPECT_TRUE(Has(game.output(), "profile.kv: Is a directory")) << game.output();
    ::rmdir(save.file("profile.kv").c_str());
    game.signal(c.sig);
    ASSERT_TRUE(game.wait(20s)) << game.output();
    EXPECT_TRUE(game.exited()) << "the signal was caught, not fatal";
    EXPECT_EQ(game.exitCode(), 128 + c.sig) << game.output();
    EXPECT_TRUE(Has(game.output(), "lattice-monsters: profile saved")) << game.output();
    eng::KeyValueStore profile;
    profile.open(save.file("profile.kv"));
    EXPECT_TRUE(profile.getBool("ALL_First"));
    EXPECT_EQ(profile.getInt("ALL_TiLi_Num"), 6);
    EXPECT_FALSE(profile.recoveredFromBackup());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SignalCase{SIGTERM, false}, SignalCase{SIGINT, false},
                                           SignalCase{SIGHUP, false}, SignalCase{SIGTERM, true},
                                           SignalCase{SIGINT, true}, SignalCase{SIGHUP, true}),
                         Signal_Name);

struct RunCase {
    const char* name;
    std::vector<std::string> args;
    int sig;  // 0: let it end by itself
};

class AutomatedRun : public ::testing::TestWithParam<RunCase> {};

// Runs without --save play on a throw-away profile in memory: whether they end by themselves,
// by a signal or by SIGKILL, the temporary folder and the player's data folder stay empty.
TEST_P(AutomatedRun, LeavesNothingBehindHoweverItEnds) {
    const RunCase& c = GetParam();
    testkit::TempDir tmp, home;
    ChildProcess game(process::Game_Program(), c.args,
                      {"TMPDIR=" + tmp.path(), "HOME=" + home.path(), "XDG_DATA_HOME=" + home.path() + "/data",
                       "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"});
    ASSERT_TRUE(game.started());
    if (c.sig) {
        // Well into the run: its first scene is built and the game is playing.
        game.readUntil([](const std::string&) { return false; }, 1500ms);
        game.signal(c.sig);
    }
    ASSERT_TRUE(game.wait(60s)) << game.output();
    if (c.sig == SIGKILL) {
        EXPECT_TRUE(game.killedBy(SIGKILL));
    } else {
        EXPECT_EQ(game.exitCode(), c.sig ? 128 + c.sig : 0) << game.output();
    }
    EXPECT_EQ(Entries(tmp.path()), std::vector<std::string>{});
    EXPECT_EQ(Entries(home.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Endings, AutomatedRun,
    ::testing::Values(RunCase{"HeadlessToItsEnd", {"--headless", "--run", "3"}, 0},
                      RunCase{"LevelToItsEnd", {"--headless", "--level", "3", "--seed", "1", "--run", "4"}, 0},
                      RunCase{"HeadlessTerm", {"--headless"}, SIGTERM},
                      RunCase{"LevelInt", {"--headless", "--level", "12"}, SIGINT},
                      RunCase{"HeadlessKilled", {"--headless"}, SIGKILL},
                      RunCase{"ScreenshotHup", {"--screenshot", "never.png", "--after", "100000"}, SIGHUP},
                      RunCase{"ScreenshotKilled", {"--screenshot", "never.png", "--after", "100000"}, SIGKILL}),
    [](const ::testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

TEST(LevelOption, RefusesAnUnusableLevelWithTheCheckersWords) {
    testkit::TempDir data;
    data.linkFrom(LM_RESOURCES_DIR, {"XML/Scene.xml"});
    std::string scene;
    ASSERT_TRUE(eng::files::readWholeFile(std::string(LM_RESOURCES_DIR) + "/XML/Scene.xml", scene));
    // Level 12 with no moves at all, level 13 with a monster list naming no monster.
    for (const auto& [level, attr, bad] : {std::tuple<const char*, const char*, const char*>{
                                               "<GuanQia ID=\"12\"", "StepNum=\"", "0"},
                                           {"<GuanQia ID=\"13\"", "SetMonsterID_2=\"", "99"}}) {
        const size_t at = scene.find(attr, scene.find(level));
        ASSERT_NE(at, std::string::npos);
        const size_t from = at + std::strlen(attr);
        scene.replace(from, scene.find('"', from) - from, bad);
    }
    data.write("XML/Scene.xml", scene);
    struct Case {
        const char* level;
        int code;
        const char* says;
    } cases[] = {
        {"12", 1, "level 12: StepNum must be at least 1 (is 0)"},
        {"13", 1, "level 13: SetMonsterID_2 holds 99"},
        {"14", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ChildProcess game(process::Game_Program(), {"--headless", "--data", data.path(), "--level", c.level, "--run", "1"});
        ASSERT_TRUE(game.wait(60s));
        EXPECT_EQ(game.exitCode(), c.code) << game.output();
        EXPECT_TRUE(Has(game.output(), c.says)) << game.output();
        if (c.code) {
            EXPECT_TRUE(Has(game.output(), "lattice-monsters: level " + std::string(c.level) + " cannot be played"))
                << game.output();
        }
    }
}

// With a file size limit of nothing at all (as a full quota would be), SIGXFSZ would kill the
// game in the middle of its first write; ignored, the write fails and is told, and play goes on.
TEST(FileSizeLimit, FailsTheWriteInsteadOfKillingTheGame) {
    testkit::TempDir save;
    ChildProcess game("/bin/sh",
                      {"-c", "ulimit -f 0 && exec \"$0\" --headless --save \"$1\" --log-saves", process::Game_Program(),
                       save.path()});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.readUntil([](const std::string& out) { return Has(out, "Progress not saved"); }, 20s))
        << game.output();
    EXPECT_TRUE(Has(game.output(), "File too large")) << game.output();
    // Still playing: a signal ends it, as cleanly as ever.
    game.signal(SIGTERM);
    ASSERT_TRUE(game.wait(20s)) << game.output();
    EXPECT_EQ(game.exitCode(), 128 + SIGTERM) << game.output();
    EXPECT_FALSE(save.exists("profile.kv"));
}
