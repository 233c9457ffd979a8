// The level counters: how each mode decides a win or a loss when the moves or the time run out
// or the goals are met, and what the HUD shows of the score, the moves, the time and the goals.
#include <set>

#include "FightKit.h"
#include "MetaKit.h"
#include "Names.h"
#include "fight/Fight_Services.h"

using namespace fightkit;

namespace {
// Extra level attributes each mode needs.
std::string Mode_Extra(int mode) {
    // The number in each case is the level's mode. Modes 1 and 2 fall to the default because score
    // and time levels need no goal attributes. Modes 3 and 6 ask for a single goal, so the tests
    // have just slot 0 of those counters to deal with.
    switch (mode) {
    case 3: return "JiShuTagNum=\"5\" JiShuTagID=\"2\"";
    case 4: return "HeChengPercent=\"0\" HeChengTagNum=\"3\"";
    case 5: return "ObstaclesNum=\"3\"";
    case 6: return "ShouJiTagNum=\"2\" ShouJiTagID=\"8\"";
    case 7: return "BossLife=\"500\" BossX=\"460\" BossY=\"240\"";
    default: return "";
    }
}

// The thresholds stay at the defaults of Level, 100, 200 and 300, which is why 100 is the pass
// mark in the tables below. A timed level takes its length from the seconds given here.
Level Mode_Level(int mode, bool timed = false, int seconds = 60) {
    Level l;
    l.mode = mode;
    l.timed = timed;
    l.seconds = seconds;
    l.extra = Mode_Extra(mode);
    return l;
}

// Sets the goal counter of the mode: `left` still to do.
void Set_Goal(C_Fight_Scene* hud, C_Fight_Layer* board, int mode, int left) {
    // Writes the counter and nothing more. No end test runs here, so a level whose goal is set to
    // 0 goes on playing until one of the count methods is called or the clock runs out. The boss's
    // life is held by the board, the other counters by the HUD. Modes 1 and 2 have no counter and
    // ignore the number.
    switch (mode) {
    case 3: hud->Tag_JiShu_Num[0] = left; break;
    case 4: hud->Tag_HeCheng_Num = left; break;
    case 5: hud->Tag_Obstacles_Num = left; break;
    case 6: hud->Tag_ShouJi_Num[0] = left; break;
    case 7: board->Boss_Life = left; break;
    default: break;
    }
}

// One way for a level to end. The end state is 0 while the level is still playing, 1 when it is
// won and 2 when it is lost. The panel is what the overlay shows some seconds later, so a row
// checks both the decision and what follows from it.
struct EndCase {
    const char* name;
    int mode;
    int goal_left;
    int score;  // pass mark 100
    int end_state;
    const char* panel;  // after the board has finished the level
};
}  // namespace

// --- moves out ------------------------------------------------------------------------------------

const EndCase kMovesOut[] = {
    {"score_at_pass_mark", 1, 0, 100, 1, "victory"},
    {"score_below", 1, 0, 99, 2, "extra_moves"},
    {"count_goal_left_high_score", 3, 1, 1000, 2, "extra_moves"},
    {"count_goals_met", 3, 0, 150, 1, "victory"},
    {"count_goals_met_below_pass", 3, 0, 50, 2, "extra_moves"},
    {"merge_left", 4, 1, 500, 2, "extra_moves"},
    {"merge_met", 4, 0, 500, 1, "victory"},
    {"unlock_left", 5, 2, 500, 2, "extra_moves"},
    {"unlock_met", 5, 0, 100, 1, "victory"},
    {"collect_left", 6, 1, 500, 2, "extra_moves"},
    {"collect_met", 6, 0, 100, 1, "victory"},
    {"boss_alive", 7, 10, 1000, 2, "extra_moves"},
    {"boss_dead", 7, 0, 100, 1, "victory"},
    {"time_mode_on_moves_has_no_test", 2, 0, 0, 0, "none"},
};

// Runs the rows of kMovesOut. A move level that is lost here shows the offer of extra moves, not
// the defeat panel that the timed rows expect.
class MovesOut : public Fight, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MovesOut, DecidesByMode) {
    const EndCase& c = GetParam();
    Start_Playing(Mode_Level(c.mode));
    // The board must accept touches before the end is forced. Otherwise the later check that touch
    // is off would also pass on a board that had never been unlocked.
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    C_Fight_Layer* board = Board();
    Set_Goal(Hud(), board, c.mode, c.goal_left);
    board->Score_Num = c.score;
    // The board holds the number of moves left and the HUD is told it separately, so the test sets
    // both. Step_Count is the call that decides the end, at once and before another frame, so the
    // goal and the score have to be in place first.
    board->Step_Num = 0;
    Hud()->Step_Count(0);
    EXPECT_EQ(board->End_State, c.end_state);
    // The row of mode 2 expects no decision at all, so it makes no claim about touch.
    if (c.end_state != 0) {
        EXPECT_FALSE(board->IsCanTouch);
    }
    // A win with no moves left still goes through the frenzy, whose banner takes 2 s before the
    // victory panel opens. Six seconds leave room for that and for the offer after a loss.
    Step(6);
    EXPECT_EQ(Panel(), c.panel);
}

INSTANTIATE_TEST_SUITE_P(Modes, MovesOut, ::testing::ValuesIn(kMovesOut),
                         [](const auto& info) { return testkit::camelCase(info.param.name); });

// --- time out ---------------------------------------------------------------------------------------

const EndCase kTimeOut[] = {
    {"score_mode_reached", 1, 0, 100, 1, "victory"},
    {"time_mode_reached", 2, 0, 150, 1, "victory"},
    {"time_mode_below", 2, 0, 10, 2, "defeat"},
    {"count_goal_left", 3, 1, 1000, 2, "defeat"},
    {"collect_met", 6, 0, 100, 1, "victory"},
    {"boss_alive", 7, 5, 1000, 2, "defeat"},
    {"boss_dead_frenzy_with_no_moves", 7, 0, 100, 1, "victory"},
};

// Runs the rows of kTimeOut. A lost timed level goes straight to the defeat panel, since extra
// moves would not help it.
class TimeOut : public Fight, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TimeOut, DecidesWhenTheClockRunsOut) {
    const EndCase& c = GetParam();
    // Four seconds are enough to set the goal and the score after play has begun, and short enough
    // for the clock to run out inside the 6 s limit of the wait below.
    Start_Playing(Mode_Level(c.mode, true, 4));
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    Set_Goal(Hud(), Board(), c.mode, c.goal_left);
    Board()->Score_Num = c.score;
    // The board's frame update runs the clock down to 0.
    ASSERT_TRUE(Step_Until([this] { return Board()->End_State != Level_End::Playing; }, 6));
    EXPECT_EQ(Board()->End_State, c.end_state);
    // The clock goes down by whole frames and can step past zero, so the check allows a value
    // slightly below it.
    EXPECT_LE(Hud()->Time_Num, 0.0f);
    Step(6);
    EXPECT_EQ(Panel(), c.panel);
    if (c.end_state == 1) {
        EXPECT_EQ(Count_Skill(4), 0) << "a timed level converts no moves";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TimeOut, ::testing::ValuesIn(kTimeOut),
                         [](const auto& info) { return testkit::camelCase(info.param.name); });

TEST_F(Fight, TimeRunningOutInAMoveLevelAndMovesInATimeLevelDoNothing) {
    Start_Playing(Mode_Level(1));
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    // Zero is handed straight to the HUD. It would end a timed level at once, but a level counted
    // in moves has to ignore it.
    Hud()->Time_Count(0);
    EXPECT_EQ(Board()->End_State, Level_End::Playing);
}

TEST_F(Fight, MovesRunningOutInATimeLevelDoNothing) {
    // With 60 s on the clock the wait for touch, 20 s at most, cannot use up the time. If the
    // level ended here, it would be because of the moves.
    Start_Playing(Mode_Level(2, true, 60));
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    Hud()->Step_Count(0);
    EXPECT_EQ(Board()->End_State, Level_End::Playing);
}

// --- goals met while moves remain -------------------------------------------------------------------

TEST_F(Fight, GoalsMetWithMovesLeftOnlyMarkTheLevelUntilTheBoardSettles) {
    Start_Playing(Mode_Level(3));
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    Board()->Score_Num = 150;
    // The goal test reads this counter, so it must be 0 before Monster_Num_Count is called. The
    // call then names kind 2, the kind this level asks for, and the number left to show. With 150
    // points against a pass mark of 100 the level is won.
    Hud()->Tag_JiShu_Num[0] = 0;
    Hud()->Monster_Num_Count(2, 0);
    EXPECT_EQ(Board()->End_State, Level_End::Won);
    EXPECT_FALSE(Board()->IsCanTouch);
    // Three seconds are longer than the frenzy's 2 s banner, so a frenzy that had started by
    // itself would be seen here.
    Step(3);
    EXPECT_EQ(Panel(), "none") << "marked only: nothing happens until a settle pass";
    EXPECT_FALSE(Board()->KuangHuan_IsBegin);
    // The next quiet settle pass hands the level to the frenzy with the moves left.
    Board()->ALL_PD_Remove();
    // The frenzy begins inside the settle pass itself, before another frame. It then uses up the
    // moves that were left, so none remain when the victory panel opens.
    EXPECT_TRUE(Board()->KuangHuan_IsBegin);
    ASSERT_TRUE(Step_Until([this] { return Panel() == "victory"; }, 30));
    EXPECT_EQ(Board()->Step_Num, 0);
}

TEST_F(Fight, GoalCountOfAnUnknownKindIsReportedAndTheGoalTestStillRuns) {
    Start_Playing(Mode_Level(3));
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    // The real goal is already met when the count for kind 6 comes in. Kind 6 is no goal of this
    // level, so the message is expected, and the win shows that the goal test runs after it.
    Hud()->Tag_JiShu_Num[0] = 0;
    Board()->Score_Num = 500;
    Hud()->Monster_Num_Count(6, 0);
    ASSERT_FALSE(backend->messages.empty());
    EXPECT_EQ(backend->messages.back().text, "Monster_Num_Count is error");
    EXPECT_EQ(backend->messages.back().title, "waring");
    EXPECT_EQ(Board()->End_State, Level_End::Won);
}

TEST_F(Fight, GoalCountsStopOnceTheLevelHasEnded) {
    Start_Playing(Mode_Level(3));
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    // The level is marked lost first, then given a met goal and 500 points, which would win it if
    // it were still playing. The first decision has to stand.
    Board()->End_State = Level_End::Lost;
    Hud()->Tag_JiShu_Num[0] = 0;
    Board()->Score_Num = 500;
    Hud()->Monster_Num_Count(2, 0);
    EXPECT_EQ(Board()->End_State, Level_End::Lost);
    EXPECT_TRUE(backend->messages.empty());
}

// --- what the HUD shows --------------------------------------------------------------------------------

namespace {
// Reads a number built as a chain of sprites: the first digit is the node itself and the other
// digits are its children. So 12 gives Score_1.png, then Score_2.png. A null node gives an empty
// list. The children are cast without a check, so pass in number nodes only.
std::vector<std::string> Frames_Of(eng::Node* first) {
    std::vector<std::string> out;
    if (!first) return out;
    out.push_back(static_cast<eng::Sprite*>(first)->frameName());
    for (eng::Node* c : first->getChildren()) out.push_back(static_cast<eng::Sprite*>(c)->frameName());
    return out;
}
}  // namespace

TEST_F(Fight, LowMovesWarningAppearsAtFiveNotSix) {
    Start_Playing(Mode_Level(1));
    Hud()->Step_Count(6);
    EXPECT_FALSE(Hud()->Step_TiShi->isVisible());
    Hud()->Step_Count(5);
    EXPECT_TRUE(Hud()->Step_TiShi->isVisible());
    // More moves than the limit of five do not hide the warning again once it has been shown.
    Hud()->Step_Count(9);
    EXPECT_TRUE(Hud()->Step_TiShi->isVisible()) << "the warning stays";
}

TEST_F(Fight, ScoreIsCentredAndStarsNeverGoOut) {
    Start_Playing(Mode_Level(1));
    // 250 is past the thresholds 100 and 200 but short of 300, so two stars light. The later drop
    // to 10 is below all three, yet the second star has to stay lit.
    Hud()->Score_Count(250);  // thresholds 100 / 200 / 300
    EXPECT_TRUE(Hud()->Star_True[0]->isVisible());
    EXPECT_TRUE(Hud()->Star_True[1]->isVisible());
    EXPECT_FALSE(Hud()->Star_True[2]->isVisible());
    Hud()->Score_Count(10);
    EXPECT_TRUE(Hud()->Star_True[1]->isVisible());
    Hud()->Score_Count(12345);
    Step(0.5);  // the number rolls up to the score
    ASSERT_NE(Hud()->Score_Num_Show, nullptr);
    EXPECT_FLOAT_EQ(Hud()->Score_Num_Show->getPositionX(), 67);
    EXPECT_FLOAT_EQ(Hud()->Score_Num_Show->getPositionY(), 430);
    // The leading digit is the node itself, so the five digits of 12345 leave four children. A
    // lone 0 has none, which is what the negative score below is checked by.
    EXPECT_EQ(Hud()->Score_Num_Show->getChildren().size(), 4u);
    Hud()->Score_Count(-5);
    Step(0.5);
    EXPECT_EQ(Hud()->Score_Num_Show->getChildren().size(), 0u) << "a negative score is drawn as 0";
}

// A rolling score shows only numbers between the old and the new score, in order, and ends on
// the new one; a score that comes in mid-roll rolls on from the number on screen.
TEST_F(Fight, TheScoreRollsThroughValuesBetweenTheOldAndTheNewScoreOnly) {
    Start_Playing(Mode_Level(1));
    auto shown = [this] { return metakit::Digits_Of(Hud()->Score_Num_Show, "Score_%d.png"); };
    Hud()->Score_Count(1110);
    // A full second lets the first roll finish, so the loop starts from a known 1110.
    Step(1);
    ASSERT_EQ(shown(), 1110);
    struct Roll { int to; int frames; };
    // The rolls go up, then down, then up again but cut off after 10 frames, a sixth of a second.
    // The last one therefore starts from a number in mid-roll.
    for (const Roll& r : {Roll{2360, 40}, Roll{100, 40}, Roll{5000, 10}, Roll{4200, 40}}) {
        SCOPED_TRACE(r.to);
        // The start is read from the screen and not taken from the previous target, because the
        // roll to 5000 is left unfinished. The bounds below depend on it.
        const int from = shown();
        Hud()->Score_Count(r.to);
        std::set<int> seen;
        int last = from;
        for (int f = 0; f < r.frames; ++f) {
            // Sampling before the frame is stepped includes the number shown right after
            // Score_Count, so a wrong first value is caught too.
            const int v = shown();
            seen.insert(v);
            EXPECT_GE(v, std::min(from, r.to));
            EXPECT_LE(v, std::max(from, r.to));
            EXPECT_TRUE(r.to >= from ? v >= last : v <= last) << "the roll runs one way";
            last = v;
            Frame();
        }
        // The rolls of 40 frames have time to reach their target; the one of 10 frames is not
        // expected to. The bounds alone would accept a jump straight to the target, so the number
        // of different values seen is checked as well.
        if (r.frames >= 30) {
            EXPECT_EQ(shown(), r.to);
            EXPECT_GE(seen.size(), 5u) << "it rolls rather than jumps";
        }
    }
}

TEST_F(Fight, StarBarFollowsTheBoardScoreUpToTheTopThreshold) {
    Start_Playing(Mode_Level(1));
    // The thresholds are evenly apart and the top one is 300, so 150 fills half the bar. A score
    // of 900 is three times the top and must stop at 100.
    Board()->Score_Num = 150;
    Hud()->Score_Bar_Count();
    EXPECT_FLOAT_EQ(Hud()->Star_Bar->getPercentage(), 50);
    Board()->Score_Num = 900;
    Hud()->Score_Bar_Count();
    EXPECT_FLOAT_EQ(Hud()->Star_Bar->getPercentage(), 100);
}

// --- star markers ------------------------------------------------------------------------------------

struct MarkerCase {
    // A name for the test and the three star thresholds in rising order.
    const char* name;
    int t[3];
};

const MarkerCase kMarkers[] = {
    {"evenly_apart", {100, 200, 300}},
    {"first_close_below_the_top", {67700, 81600, 93900}},
    {"second_close_below_the_top", {1000, 90000, 100000}},
    {"first_two_close_far_below", {100, 110, 100000}},
    {"all_three_close", {500, 530, 560}},
    {"first_at_the_bottom", {1, 40000, 90000}},
};

class StarMarkers : public Fight, public ::testing::WithParamInterface<MarkerCase> {};

// However close the thresholds, no two markers overlap, and the filling reaches each marker
// exactly when the score reaches its threshold (the star lights at the marker, not before).
TEST_P(StarMarkers, StayApartAndMeetTheFilling) {
    const MarkerCase& c = GetParam();
    Level l = Mode_Level(1);
    for (int k = 0; k < 3; ++k) l.score[k] = c.t[k];
    Start_Playing(l);
    // The bar runs from y 30 to y 306, and each marker has to stand within it.
    float y[3];
    for (int k = 0; k < 3; ++k) {
        y[k] = Hud()->Star_True[k]->getPositionY();
        EXPECT_GE(y[k], 30.0f);
        EXPECT_LE(y[k], 306.0f);
    }
    // The markers are taken to be equally tall, so two of them are clear of each other when their
    // positions differ by at least one height.
    const float tall = Hud()->Star_True[0]->getContentSize().height;
    EXPECT_GE(y[1] - y[0], tall) << "the first two markers overlap";
    EXPECT_GE(y[2] - y[1], tall) << "the last two markers overlap";
    // Starts below any percentage, so the first marker passes the rising test even if the filling
    // is 0.
    float last = -1;
    for (int k = 0; k < 3; ++k) {
        Board()->Score_Num = c.t[k];
        Hud()->Score_Bar_Count();
        const float at = Hud()->Star_Bar->getPercentage();
        // Turns the marker's height into a share of the bar's 276 units, 306 less 30. A marker at
        // y 168 would need a filling of 50.
        EXPECT_NEAR(at, 100 * (y[k] - 30) / 276, 0.01) << "threshold " << k + 1;
        // One point short of the threshold the filling may not be past the marker, nor below the
        // one before. With thresholds 100 and 110, a score of 109 must fill to somewhere between
        // the first two markers.
        Board()->Score_Num = c.t[k] - 1;
        Hud()->Score_Bar_Count();
        EXPECT_LE(Hud()->Star_Bar->getPercentage(), at) << "threshold " << k + 1;
        EXPECT_GE(Hud()->Star_Bar->getPercentage(), last) << "the filling rises with the score";
        last = at;
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, StarMarkers, ::testing::ValuesIn(kMarkers),
                         [](const auto& info) { return testkit::camelCase(info.param.name); });

// A time and the digit sprites expected for it. Fractions are cut off, not rounded: 75.5 s reads 1
// and 15, and 9.9 s reads 0 and 09.
struct ClockCase {
    float seconds;
    std::vector<std::string> digits;  // minutes, then the seconds
};

TEST_F(Fight, ClockShowsMinutesAndTwoDigitSeconds) {
    Start_Playing(Mode_Level(2, true, 90));
    const ClockCase cases[] = {
        {75.5f, {"Score_1.png", "Score_1.png", "Score_5.png"}},
        {9.9f, {"Score_0.png", "Score_0.png", "Score_9.png"}},
        {61.0f, {"Score_1.png", "Score_0.png", "Score_1.png"}},
    };
    for (const ClockCase& c : cases) {
        Hud()->Time_Count(c.seconds);
        ASSERT_NE(Hud()->Time_Num_Show, nullptr);
        // Unlike the score, the clock has a sprite of its own as the root and keeps all its digits
        // as children, so Frames_Of would put one frame too many in the list.
        EXPECT_EQ(Hud()->Time_Num_Show->frameName(), "Score_MH.png");
        std::vector<std::string> got;
        for (eng::Node* d : Hud()->Time_Num_Show->getChildren())
            got.push_back(static_cast<eng::Sprite*>(d)->frameName());
        EXPECT_EQ(got, c.digits) << c.seconds;
        // The level lasts 90 s, so the bar shows the share of that: 75.5 s gives about 83.9.
        EXPECT_NEAR(Hud()->Time_Bar->getPercentage(), c.seconds / 90 * 100, 1e-3);
    }
}

TEST_F(Fight, TimeLevelShowsTheClockAndNoMoveCounterAndAMoveLevelTheReverse) {
    Start_Playing(Mode_Level(2, true, 30));
    EXPECT_NE(Hud()->Time_Bar, nullptr);
    // The move counter's nodes are not built at all in a timed level. They are null and not just
    // hidden, so code that uses them must check first.
    EXPECT_EQ(Hud()->Step_TiShi, nullptr);
    EXPECT_EQ(Hud()->Step_Num_Show, nullptr);
    EXPECT_NE(Hud()->Time_Num_Show, nullptr);
}

TEST_F(Fight, GoalPanelPlacesTwoCountGoalsSideBySide) {
    Level l = Mode_Level(3);
    // Replaces the single goal with two, so slot 1 of the goal arrays is in use: 12 of kind 4.
    l.extra = "JiShuTagNum=\"5\" JiShuTagID=\"2\" JiShuTagNum2=\"12\" JiShuTagID2=\"4\"";
    Start_Playing(l);
    EXPECT_FLOAT_EQ(Hud()->Tag_Point[0].x, 75);
    EXPECT_FLOAT_EQ(Hud()->Tag_Point[1].x, 115);
    EXPECT_FLOAT_EQ(Hud()->Tag_Num_Point[1].y, 251);
    EXPECT_EQ(Frames_Of(Hud()->Tag_Num_Show[1]), (std::vector<std::string>{"Score_1.png", "Score_2.png"}));
    // The counter and the number passed to Monster_Num_Count are kept equal, since one is what the
    // goal test reads and the other is what the panel draws. With 5 and 7 still to do, the level
    // plays on.
    Hud()->Tag_JiShu_Num[1] = 7;
    Hud()->Monster_Num_Count(4, 7);
    EXPECT_EQ(Frames_Of(Hud()->Tag_Num_Show[1]), (std::vector<std::string>{"Score_7.png"}));
    EXPECT_EQ(Board()->End_State, Level_End::Playing);
}
