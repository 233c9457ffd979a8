// The board's table of calls to its screen: a board made with one tells it its move, its
// counters and its goals, and takes its answers about pause and props, with no screen at all.
#include <vector>

#include "Board_Fixture.h"
#include "board/Board_Codes.h"
#include "board/Board_Events.h"
#include "common/Prop_Record.h"

namespace {

// A screen of no pictures that notes what the board tells it and answers as a test sets it.
struct Noted_Screen : Board_Events {
    std::vector<int> scores, moves, chains, props_used;
    std::vector<std::pair<int, int>> goals;  // slot, kind
    struct Popup {
        eng::Vec2 at;
        int points, colour;
    };
    std::vector<Popup> popups;
    int moves_begun = 0;
    bool pause = false, prop_run = false;
    int armed = 0;
    int left[3] = {0, 0, 0};

    void Score_Count(int score) override { scores.push_back(score); }
    void Step_Count(int m) override { moves.push_back(m); }
    void Goal_Done(int slot, int kind) override { goals.emplace_back(slot, kind); }
    int Goal_Left(int slot) const override { return left[slot]; }
    void GetScore_Show(eng::Vec2 at, int points, int colour) override { popups.push_back({at, points, colour}); }
    int AC_ChengJiu(int chain, eng::Vec2) override {
        chains.push_back(chain);
        return 0;
    }
    void Move_Begun() override { ++moves_begun; }
    bool IsPause() const override { return pause; }
    bool IsPropRun() const override { return prop_run; }
    int Prop_Armed() const override { return armed; }
    void Prop_Used(int prop) override {
        props_used.push_back(prop);
        armed = 0;
        prop_run = false;
    }
};

// (4, 2) up makes a line of three kind-6 monsters on row 3.
BoardLevel Three_In_Row_3(int mode = 1, const std::string& extra = "") {
    BoardLevel lv;
    lv.mode = mode;
    lv.extra = extra;
    lv.Spare_Move();
    lv.put(3, 3, 6);
    lv.put(5, 3, 6);
    lv.put(4, 2, 6);
    return lv;
}

}  // namespace

class BoardEventsTest : public BoardTest {
protected:
    void Build_And_Start_With(const BoardLevel& level) {
        Build(level, &Screen_Of_Test);
        Start();
        Run_Until_Quiet();
    }
    Noted_Screen Screen_Of_Test;
};

TEST_F(BoardEventsTest, AMoveIsToldToTheTableTheBoardWasMadeWith) {
    Build_And_Start_With(Three_In_Row_3());
    Swap(4, 2, Dir::Up);
    Run_Until_Quiet();
    const Noted_Screen& s = Screen_Of_Test;
    EXPECT_EQ(s.moves_begun, 1);
    EXPECT_EQ(s.chains, std::vector<int>{1}) << "one shape: one call of the chain count 1";
    ASSERT_EQ(Board->Score_Num, 80);
    ASSERT_FALSE(s.scores.empty());
    EXPECT_EQ(s.scores.back(), 80);
    ASSERT_FALSE(s.moves.empty());
    EXPECT_EQ(s.moves.back(), 19);
    EXPECT_EQ(Board->Step_Num, 19);
    ASSERT_EQ(s.popups.size(), 1u);
    EXPECT_EQ(s.popups[0].points, 80);
    EXPECT_EQ(s.popups[0].colour, 6);
    EXPECT_EQ(s.popups[0].at, Board->Lattice[4][3].Lattice_Point);
    EXPECT_TRUE(s.goals.empty()) << "a score level has no goal to count";
}

TEST_F(BoardEventsTest, EachRemovedMonsterOfACountGoalIsReportedWithItsSlot) {
    Build_And_Start_With(Three_In_Row_3(3, "JiShuTagNum=\"5\" JiShuTagID=\"2\" JiShuTagNum2=\"5\" JiShuTagID2=\"6\""));
    Swap(4, 2, Dir::Up);
    Run_Until_Quiet();
    const std::vector<std::pair<int, int>> three_of_slot_1(3, {1, 6});
    EXPECT_EQ(Screen_Of_Test.goals, three_of_slot_1);
}

TEST_F(BoardEventsTest, WhileTheTableSaysPausedOrAPropRunsADragSwapsNothing) {
    Build_And_Start_With(Three_In_Row_3());
    C_Monster* pressed = Monster(4, 2);
    Screen_Of_Test.pause = true;
    Swap(4, 2, Dir::Up);
    Run(0.5);
    EXPECT_EQ(Monster(4, 2), pressed) << "paused";
    Screen_Of_Test.pause = false;
    Screen_Of_Test.prop_run = true;
    Swap(4, 2, Dir::Up);
    Run(0.5);
    EXPECT_EQ(Monster(4, 2), pressed) << "a prop runs";
    EXPECT_EQ(Board->Score_Num, 0);
    EXPECT_EQ(Screen_Of_Test.moves_begun, 0);
}

TEST_F(BoardEventsTest, AHammerTheTableArmedSmashesTheTappedMonsterAndIsReportedUsed) {
    Build_And_Start_With(Three_In_Row_3());
    Screen_Of_Test.prop_run = true;
    Screen_Of_Test.armed = Prop::XiaoTieChui;
    H->tap(Screen(0, 0));
    EXPECT_EQ(Screen_Of_Test.props_used, std::vector<int>{Prop::XiaoTieChui});
    EXPECT_FALSE(Board->IsCanTouch) << "the smash and its fall are one move";
    Run_Until_Quiet();
    EXPECT_TRUE(Board->IsCanTouch);
    EXPECT_EQ(Board->Score_Num, 0) << "a smash scores nothing";
}

TEST_F(BoardEventsTest, ACollectLevelSpawnsTheCollectablesItsTableStillAsksFor) {
    // (3, 3) right makes a column of three on (4, 2) to (4, 4): the refill of (4, 4) reaches
    // the entry cell (4, 6) after its monster has fallen, and draws the kind to spawn there.
    BoardLevel lv;
    lv.mode = 6;
    lv.extra = "ShouJiTagNum=\"1\" ShouJiTagID=\"9\"";
    lv.Spare_Move();
    lv.put(4, 2, 6);
    lv.put(4, 4, 6);
    lv.put(3, 3, 6);
    Screen_Of_Test.left[0] = 1;
    Build_And_Start_With(lv);
    Swap(3, 3, Dir::Right);
    Run_Until_Quiet();
    int nines = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) nines += Kind(x, y) == 9;
    EXPECT_EQ(nines, 1) << "the one collectable the goal asks for comes with the refill";
}
