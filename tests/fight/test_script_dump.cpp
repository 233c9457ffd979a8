// The level script runner and the level dump used by the host's automation options.
#include <fstream>
#include <sstream>

#include "FightKit.h"
#include "fight/Fight_Services.h"
#include "fight/LevelDump.h"
#include "fight/LevelScript.h"

using namespace fightkit;

struct BadScript {
    const char* text;
    const char* error;
};
const BadScript kBad[] = {
    {"at 1 jump 3 4", "line 1: unknown verb \"jump\""},
    {"# fine\nat 2 swap 4 3 sideways", "line 2: direction must be up, down, left or right"},
    {"at 2 swap 9 3 up", "line 1: lattice outside the board"},
    {"at 2 touch 10", "line 1: expected X Y"},
    {"at 3 touch 1 1\nat 2 touch 1 1", "line 2: times must not go backwards"},
    {"touch 1 1", "line 1: expected \"at SECONDS VERB ...\""},
    {"at -1 touch 1 1", "line 1: bad time"},
    {"at 1 touch 1 1 1", "line 1: unexpected \"1\""},
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, AreRefusedWholeWithTheirLine) {
    LevelScript s;
    std::string error;
    // A good script is loaded first, then the bad one into the same object. One touch makes two
    // events, a press and a release, which is the count expected to remain after the refusal.
    ASSERT_TRUE(s.Parse("at 0 touch 5 5", error));
    EXPECT_FALSE(s.Parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(s.Events().size(), 2u) << "the earlier good script is kept";
}

INSTANTIATE_TEST_SUITE_P(Lines, ScriptErrors, ::testing::ValuesIn(kBad));

TEST(Script, GesturesBecomeTimedTouchesInDesignUnits) {
    LevelScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("# a comment\n\nat 1.5 swap 2 1 down\nat 4 drag 10 20 30 40  # trailing\n", error)) << error;
    const auto& e = s.Events();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].phase, LevelScript::Event::Press);
    EXPECT_EQ(e[0].design, eng::Vec2(340, 120));
    EXPECT_EQ(e[1].phase, LevelScript::Event::Move);
    EXPECT_EQ(e[1].design, eng::Vec2(340, 60));
    EXPECT_EQ(e[2].phase, LevelScript::Event::Release);
    EXPECT_DOUBLE_EQ(e[0].time, 1.5);
    EXPECT_GT(e[1].time, e[0].time);
    EXPECT_EQ(e[3].design, eng::Vec2(10, 20));
    EXPECT_EQ(e[5].design, eng::Vec2(30, 40));
    EXPECT_EQ(e[5].line, 4);
}

TEST_F(Fight, ScriptedSwapPlaysAMoveAndTheDumpShowsTheBoard) {
    Level level;
    Start_Playing(level);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    LevelScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("at 0 swap 2 1 down", error));
    const double t0 = Now();
    // The predicate also drives the script, handing over the events that are due at each call.
    // IsCanTouch alone would not do as the end, since it is already true before the move; the
    // spent step shows that the swap was played.
    ASSERT_TRUE(Step_Until([&] {
        s.Step(Now() - t0);
        return s.Done() && Board()->IsCanTouch && Board()->Step_Num == level.steps - 1;
    }, 10));
    EXPECT_GE(Board()->Score_Num, 1);
    const std::string j = LevelDump::Json();
    EXPECT_NE(j.find("\"scene\": \"level\""), std::string::npos);
    EXPECT_NE(j.find("\"level\": 20"), std::string::npos);
    EXPECT_NE(j.find("\"moves_left\": " + std::to_string(level.steps - 1)), std::string::npos);
    EXPECT_NE(j.find("\"End_State\": 0"), std::string::npos);
    EXPECT_NE(j.find("\"panel\": \"none\""), std::string::npos);
    EXPECT_NE(j.find("{\"x\": 0, \"y\": 6, \"exists\": true"), std::string::npos);
    EXPECT_NE(j.find("\"ALL_TiLi_Num\": 6"), std::string::npos);
}

TEST_F(Fight, DumpMarksHolesAndWritesToAFile) {
    Level level;
    // No three equal numbers stand side by side, so the row gives no line to clear before the
    // dump. Only y 0 has lattices: (4, 3) is a hole, and (7, 0) holds the 5 at index 7.
    const int row[9] = {1, 1, 2, 1, 3, 4, 3, 5, 4};
    level.onlyBottomRow(row);
    Start_Playing(level);
    const std::string path = root->file("dump.json");
    ASSERT_TRUE(LevelDump::Write(path));
    std::ifstream f(path);
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_NE(text.str().find("{\"x\": 4, \"y\": 3, \"exists\": false, \"stone\": false, \"obstacle\": 0, \"monster\": null}"),
              std::string::npos);
    EXPECT_NE(text.str().find("{\"x\": 7, \"y\": 0, \"exists\": true, \"stone\": false, \"obstacle\": 0, \"monster\": 5, \"skill\": 1, \"life\": 1}"),
              std::string::npos);
    // A missing folder is not created; the call answers false.
    EXPECT_FALSE(LevelDump::Write(root->file("no/such/dir/dump.json")));
}
