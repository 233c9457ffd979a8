// Starting a level directly with a script and a dump, as the host's --level, --script and
// --dump do.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "FightKit.h"
#include "fight/Fight_Services.h"
#include "common/My_Common.h"
#include "fight/LevelRecording.h"
#include "meta/LevelRun.h"

using namespace fightkit;

// Each case gets its own LevelRun and error string, so no message can carry over from the case
// before. Levels 0 and 61 sit just outside the accepted range; the third case gives a good level,
// 5, so its refusal has to come from the script file.
TEST_F(Fight, LevelRunRefusesBadOptionsBeforeStartingAnything) {
    struct Case { int level; const char* script; const char* error_part; } cases[] = {
        {0, "", "--level must be a level number from 1 to 60"},
        {61, "", "--level must be a level number from 1 to 60"},
        {5, "/no/such/script.txt", "cannot read /no/such/script.txt"},
    };
    for (const auto& c : cases) {
        LevelRun run;
        LevelRun::Options o;
        o.level = c.level;
        o.script_file = c.script;
        std::string error;
        EXPECT_FALSE(run.Prepare(o, error));
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
}

// Prepare runs twice after one srand48(77), first on a level with 0 moves, then on the same level
// with 20. The next draw must equal the first draw after a fresh srand48(77), which shows that
// neither the refusal nor the success moves the random sequence on.
TEST_F(Fight, LevelRunRefusesALevelTheChecksCallUnusableAndLeavesTheRandomSourceAlone) {
    Level level;
    level.id = 20;
    level.steps = 0;
    Write_Level(level);
    LevelRun run;
    LevelRun::Options o;
    o.level = 20;
    std::string error;
    srand48(77);
    EXPECT_FALSE(run.Prepare(o, error));
    // Beside the false result, Level_Refused says that the level's own content was the reason; it
    // stays false when Prepare succeeds.
    EXPECT_TRUE(run.Level_Refused());
    EXPECT_NE(error.find("level 20 cannot be played:\nlevel 20: StepNum must be at least 1 (is 0)"), std::string::npos)
        << error;
    level.steps = 20;
    Write_Level(level);
    LevelRun good;
    EXPECT_TRUE(good.Prepare(o, error)) << error;
    EXPECT_FALSE(good.Level_Refused());
    // Take this draw before reseeding: it measures the state that the two Prepare calls left
    // behind.
    const long next = lrand48();
    srand48(77);
    EXPECT_EQ(next, lrand48()) << "the check's draw was put back";
}

TEST_F(Fight, LevelRunPlaysItsScriptThenWritesTheDumpOnceTheBoardIsQuiet) {
    Level level;
    level.id = 20;  // above the tutorial levels
    Write_Level(level);
    Open_Window({1280, 720});
    const std::string script = root->file("moves.txt"), dump = root->file("end.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and
    // Prepare reads the complete script.
    std::ofstream(script) << "# the planned move, once the banner has left\nat 4 swap 2 1 down\n";
    LevelRun run;
    LevelRun::Options o;
    o.level = 20;
    o.seeded = true;
    o.seed = 3;
    o.script_file = script;
    o.dump_file = dump;
    std::string error;
    ASSERT_TRUE(run.Prepare(o, error)) << error;
    eng::Director::get().runWithScene(run.Build_Scene());
    EXPECT_EQ(ALL_Chouse_GuanQia, 20);
    // A window 1280 pixels wide over the 800 units that taps are given in makes 1.6.
    EXPECT_FLOAT_EQ(ALL_W, 1.6f);
    double t = 0;
    bool over = false;
    // Frame() is skipped once Tick returns true, so the board is not advanced past the moment the
    // run reported its end. The limit of 20 s turns a run that does not end into a failure instead
    // of a hang.
    for (; t < 20 && !over; t += kFrame) {
        over = run.Tick(kFrame);
        if (!over) Frame();
    }
    ASSERT_TRUE(over);
    EXPECT_GT(t, 4.0) << "not before the script is done";
    // One move fewer than the level began with: the scripted swap was taken as a real move.
    EXPECT_EQ(Board()->Step_Num, level.steps - 1);
    std::ifstream f(dump);
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_NE(text.str().find("\"level\": 20"), std::string::npos);
    EXPECT_NE(text.str().find("\"moves_left\": " + std::to_string(level.steps - 1)), std::string::npos);
    EXPECT_FALSE(run.Dump_Failed());
}

// In the options, level 0 and seeded = false mean "not given". The first case therefore takes both
// values from the script and the second repeats them, level 20 and seed 9; the last two contradict
// one value each and must be refused.
TEST_F(Fight, ARecordingNamesItsLevelSeedAndProfileAndTheCommandLineMayOnlyRepeatThem) {
    Level level;
    level.id = 20;
    Write_Level(level);
    const std::string script = root->file("game.txt");
    std::ofstream(script) << "level 20\nseed 9\nprofile ALL_Gold_Num 77\nat 4 swap 2 1 down\n";
    struct Case {
        int level;
        bool seeded;
        long seed;
        const char* error_part;  // empty: it starts
    } cases[] = {
        {0, false, 0, ""},
        {20, true, 9, ""},
        {21, false, 0, "is a game of level 20, not of level 21"},
        {0, true, 8, "is a game of another seed than 8"},
    };
    for (const Case& c : cases) {
        LevelRun run;
        LevelRun::Options o;
        o.level = c.level;
        o.seeded = c.seeded;
        o.seed = c.seed;
        o.script_file = script;
        std::string error;
        // Start from a seed other than the recording's 9, so that the equal draws below prove
        // Prepare seeded the source itself.
        srand48(1234);
        const bool ok = run.Prepare(o, error);
        EXPECT_EQ(ok, !*c.error_part) << error;
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        if (!ok) continue;
        const long first = lrand48();
        srand48(9);
        EXPECT_EQ(first, lrand48()) << "the recording's seed";
    }
    // Opening the file again truncates it, so the move is left without its level line, and the
    // options give no level either.
    std::ofstream(script) << "at 4 swap 2 1 down\n";
    LevelRun unnamed;
    LevelRun::Options o;
    o.script_file = script;
    std::string error;
    EXPECT_FALSE(unnamed.Prepare(o, error));
    EXPECT_NE(error.find("names no level: give --level N"), std::string::npos) << error;
}

TEST_F(Fight, ARecordingStartsTheLevelWhereItsRandomSourceAndProfileStood) {
    Level level;
    level.id = 20;
    Write_Level(level);
    Open_Window({800, 480});
    const std::string script = root->file("game.txt");
    std::ofstream(script) << "level 20\nseed48 123456789012\nprofile ALL_Gold_Num 77\nprofile ALL_TiLi_Num 3\n";
    LevelRun run;
    LevelRun::Options o;
    o.script_file = script;
    std::string error;
    ASSERT_TRUE(run.Prepare(o, error)) << error;
    // Read the state before the scene is built, while Prepare is the last thing that could have
    // changed it.
    const My_Random_State s = My_Random_Get_State();
    // Xi holds the 48-bit state with the low 16 bits first. For 123456789012 the words are Xi[0] =
    // 6676, Xi[1] = 48793 and Xi[2] = 28. The casts come before the shifts because an int is too
    // narrow for a shift by 32.
    EXPECT_EQ((static_cast<unsigned long long>(s.Xi[2]) << 32) | (static_cast<unsigned long long>(s.Xi[1]) << 16) | s.Xi[0],
              123456789012ULL);
    eng::Director::get().runWithScene(run.Build_Scene());
    EXPECT_EQ(ALL_Gold_Num, 77);
    EXPECT_EQ(ALL_TiLi_Num, 3);
    // The level's own record starts from the same place: a replay records itself alike.
    const std::string again = LevelRecording::Text();
    EXPECT_NE(again.find("\nseed48 123456789012\n"), std::string::npos) << again;
    EXPECT_NE(again.find("\nprofile ALL_Gold_Num 77\n"), std::string::npos) << again;
    LevelRecording::Reset();
}

TEST_F(Fight, TheRecordHoldsEveryOutsideInputAtTheLevelsTimeButNotTheCursorsOwnTouches) {
    Level level;
    level.id = 20;
    // Recorded times count from the building of the level, so the frame number has to be taken
    // before Start_Playing.
    const unsigned built = eng::Director::get().frameCount();
    Start_Playing(level, {1280, 720}, 5);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    // Builds the time prefix of a record line from a frame number at 60 frames a second. 240
    // frames after the build give "4.000000", which is cut to "4." and then to "4"; 90 frames give
    // "1.5". Zeros before the point survive, because the cutting stops at the point.
    auto at = [&](unsigned frame) {
        char t[32];
        std::snprintf(t, sizeof t, "%.6f", (frame - built) / 60.0);
        std::string s = t;
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return "at " + s + " ";
    };
    // Input sent between two frames is recorded at the frame that follows, hence the + 1 here and
    // for the tap.
    const unsigned key_frame = eng::Director::get().frameCount() + 1;
    eng::Director::get().keyPressed(eng::Key::Right);  // the cursor shows
    Frame();
    eng::Director::get().keyPressed(eng::Key::Enter, true, true);  // a held Enter's repeat does nothing
    eng::Director::get().keyPressed(eng::Key::Enter);               // picks: the cursor's own press
    Frame();
    Step(0.2);
    ASSERT_TRUE(Hud()->Cursor_Held);
    eng::Director::get().keyPressed(eng::Key::Escape);  // lets it go
    Frame();
    const unsigned tap_frame = eng::Director::get().frameCount() + 1;
    Tap({400, 240});  // in a 1280 x 720 window: pixels (640, 360)
    const std::string text = LevelRecording::Text();
    const char* const expected[] = {"\nlevel 20\n", "\nseed 5\n"};
    for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_NE(text.find(at(key_frame) + "key right\n"), std::string::npos) << at(key_frame) << "\n" << text;
    // Enter comes one frame after the arrow key. Another frame and the 12 frames of Step(0.2) then
    // pass before Escape, which makes key_frame + 14.
    EXPECT_NE(text.find(at(key_frame + 1) + "key enter\n" + at(key_frame + 2 + 12) + "key escape\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(at(tap_frame) + "press 400 240\n" + at(tap_frame + 1) + "release 400 240\n"),
              std::string::npos)
        << text;
    // The second search starts one character past the first "key enter", so it can find just a
    // further one, such as the held key's repeat.
    EXPECT_EQ(text.find("key enter\nat", text.find("key enter\n") + 1), std::string::npos) << "one Enter: " << text;
    EXPECT_EQ(text.find(" 90\n"), std::string::npos) << "the cursor's touches are its keys': " << text;
    LevelRecording::Reset();
}
