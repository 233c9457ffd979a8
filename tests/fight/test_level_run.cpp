// Starting a level directly with a script and a dump, as the host's --level, --script and
// --dump do.
#include <fstream>
#include <sstream>

#include "FightKit.h"
#include "fight/Fight_Services.h"
#include "meta/LevelRun.h"

using namespace fightkit;

// The first two rows lie just outside the range 1 to 60. The third has a valid level, so that the
// unreadable script is what gets refused.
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

TEST_F(Fight, LevelRunRefusesALevelTheChecksCallUnusableAndLeavesTheRandomSourceAlone) {
    Level level;
    level.id = 20;
    level.steps = 0;
    Write_Level(level);
    LevelRun run;
    LevelRun::Options o;
    o.level = 20;
    std::string error;
    // Seeded once ahead of both Prepare calls. The number drawn after them must be the first one
    // of seed 77, so neither the refused nor the accepted check may leave the generator advanced.
    srand48(77);
    EXPECT_FALSE(run.Prepare(o, error));
    EXPECT_TRUE(run.Level_Refused());
    EXPECT_NE(error.find("level 20 cannot be played:\nlevel 20: StepNum must be at least 1 (is 0)"), std::string::npos)
        << error;
    // The same level with a legal number of moves, to show that the moves alone caused the
    // refusal.
    level.steps = 20;
    Write_Level(level);
    LevelRun good;
    EXPECT_TRUE(good.Prepare(o, error)) << error;
    EXPECT_FALSE(good.Level_Refused());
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
    std::ofstream(script) << "# the planned move, once the banner has left\nat 4 swap 2 1 down\n";
    LevelRun run;
    LevelRun::Options o;
    o.level = 20;
    o.seeded = true;
    o.seed = 3;
    o.script_file = script;
    o.dump_file = dump;
    std::string error;
    // Prepare has to succeed before Build_Scene is called, and the scene has to run before the
    // first Tick.
    ASSERT_TRUE(run.Prepare(o, error)) << error;
    eng::Director::get().runWithScene(run.Build_Scene());
    EXPECT_EQ(ALL_Chouse_GuanQia, 20);
    // 1280 / 800, the window's width over the frame's.
    EXPECT_FLOAT_EQ(ALL_W, 1.6f);
    double t = 0;
    bool over = false;
    for (; t < 20 && !over; t += kFrame) {
        // Tick comes before the frame, and no frame is drawn once it reports the end. The 20 s
        // limit keeps a run that does not finish from hanging the test.
        over = run.Tick(kFrame);
        if (!over) Frame();
    }
    ASSERT_TRUE(over);
    EXPECT_GT(t, 4.0) << "not before the script is done";
    // One move fewer shows that the board accepted the scripted swap; a refused one would leave
    // the counter alone.
    EXPECT_EQ(Board()->Step_Num, level.steps - 1);
    std::ifstream f(dump);
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_NE(text.str().find("\"level\": 20"), std::string::npos);
    EXPECT_NE(text.str().find("\"moves_left\": " + std::to_string(level.steps - 1)), std::string::npos);
    EXPECT_FALSE(run.Dump_Failed());
}
