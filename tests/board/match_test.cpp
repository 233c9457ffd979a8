// Every shape a match can take: what is removed, what the examined monster becomes, the
// points and where the popup sits.
#include "Board_Fixture.h"
#include "Names.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

struct Shape_Case {
    const char* Name;
    bool By_Swap;     // true: the monster at (4, 2) is swapped up into (4, 3); false: the
                      // start board holds the shape (no single swap can make it: one of its
                      // runs would already be a line) and (Mx, My) is examined directly
    int Mx, My;       // the examined monster's cell (after the swap)
    int M_Skill;      // skill of the examined monster
    Cells Pieces;     // other kind-6 monsters
    int Score;
    int Kind_After;   // what stays on (Mx, My): -1 nothing
    int Skill_After;
    eng::Vec2 Offset; // popup offset from the cell's centre
    Cells Gone;       // cells emptied by the match
    Cells Stay;       // kind-6 monsters the match leaves
};

std::ostream& operator<<(std::ostream& o, const Shape_Case& c) { return o << c.Name; }

const Shape_Case Shapes[] = {
    {"three_horizontal", true, 4, 3, 1, {{3, 3}, {5, 3}}, 80, -1, -1, {0, 0}, {{3, 3}, {4, 3}, {5, 3}}, {}},
    {"three_vertical_from_the_bottom", true, 4, 3, 1, {{4, 4}, {4, 5}}, 80, -1, -1, {0, 60},
     {{4, 3}, {4, 4}, {4, 5}}, {}},
    {"four_horizontal_second_from_left", true, 4, 3, 1, {{3, 3}, {5, 3}, {6, 3}}, 120, 6, 2, {30, 0},
     {{3, 3}, {5, 3}, {6, 3}}, {}},
    {"four_vertical", false, 4, 3, 1, {{4, 4}, {4, 5}, {4, 2}}, 120, 6, 3, {0, 30}, {{4, 4}, {4, 5}, {4, 2}}, {}},
    {"L_of_three_and_three", true, 4, 3, 1, {{4, 4}, {4, 5}, {5, 3}, {6, 3}}, 180, 6, 4, {0, 0},
     {{4, 4}, {4, 5}, {5, 3}, {6, 3}}, {}},
    {"L_of_three_and_four", false, 4, 3, 1, {{4, 4}, {4, 5}, {5, 3}, {6, 3}, {7, 3}}, 280, 6, 4, {0, 0},
     {{4, 4}, {4, 5}, {5, 3}, {6, 3}, {7, 3}}, {}},
    {"T", true, 4, 3, 1, {{3, 3}, {5, 3}, {4, 4}, {4, 5}}, 180, 6, 4, {0, 0}, {{3, 3}, {5, 3}, {4, 4}, {4, 5}}, {}},
    {"five_horizontal", true, 4, 3, 1, {{2, 3}, {3, 3}, {5, 3}, {6, 3}}, 280, 0, 5, {0, 0},
     {{2, 3}, {3, 3}, {5, 3}, {6, 3}}, {}},
    {"five_leaves_its_crossing_arm", true, 4, 3, 1, {{2, 3}, {3, 3}, {5, 3}, {6, 3}, {4, 4}, {4, 5}}, 280, 0, 5,
     {0, 0}, {{2, 3}, {3, 3}, {5, 3}, {6, 3}}, {{4, 4}, {4, 5}}},
    {"cross", false, 4, 3, 1, {{3, 3}, {5, 3}, {4, 2}, {4, 4}}, 180, 6, 4, {0, 0}, {{3, 3}, {5, 3}, {4, 2}, {4, 4}}, {}},
    {"six_takes_its_crossing_arm", false, 2, 3, 1, {{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {2, 4}, {2, 5}},
     360, 0, 5, {0, 0}, {{3, 3}, {7, 3}, {2, 4}, {2, 5}}, {}},  // the arm's points wait on the cell
    {"seven", false, 1, 3, 1, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}, 380, 0, 5, {180, 0},
     {{2, 3}, {7, 3}}, {}},
    {"five_vertical", false, 4, 1, 1, {{4, 2}, {4, 3}, {4, 4}, {4, 5}}, 280, 0, 5, {0, 120}, {{4, 2}, {4, 5}}, {}},
    // A special in a line of four is not upgraded: it goes and fires; its column (6 more
    // cells at 80) goes with it.
    {"special_in_a_line_of_four", true, 4, 3, 2, {{3, 3}, {5, 3}, {6, 3}}, 120 + 6 * 80, -1, -1, {30, 0},
     {{3, 3}, {5, 3}, {6, 3}, {4, 0}, {4, 1}, {4, 2}, {4, 4}, {4, 5}, {4, 6}}, {}},
};

class ShapeTest : public BoardTest, public ::testing::WithParamInterface<Shape_Case> {};

}  // namespace

TEST_P(ShapeTest, RemovesScoresAndLeavesItsSpecial) {
    const Shape_Case& c = GetParam();
    BoardLevel lv;
    lv.Spare_Move();
    for (const auto& p : c.Pieces) lv.put(p.first, p.second, 6);
    if (c.By_Swap) {
        lv.put(4, 2, 6, c.M_Skill);
        Build_And_Start(lv);
        Run_Until_Quiet();
        ASSERT_EQ(Board->Score_Num, 0);
        Swap(4, 2, 1);
        Run(0.4);  // both swap checks ran, the fall has not started
    } else {
        lv.put(c.Mx, c.My, 6, c.M_Skill);
        Build(lv);
        ASSERT_TRUE(Board->Monster_Remove_PD(Monster(c.Mx, c.My), true, true));
    }
    EXPECT_EQ(Board->Score_Num, c.Score);
    EXPECT_EQ(Kind(c.Mx, c.My), c.Kind_After);
    EXPECT_EQ(Skill(c.Mx, c.My), c.Skill_After);
    const C_Lattice& cell = Board->Lattice[c.Mx][c.My];
    EXPECT_EQ(cell.GetScore_Point, cell.Lattice_Point + c.Offset);
    for (const auto& g : c.Gone) EXPECT_EQ(Kind(g.first, g.second), -1) << g.first << "," << g.second;
    for (const auto& s : c.Stay) EXPECT_EQ(Kind(s.first, s.second), 6) << s.first << "," << s.second;
    if (c.Skill_After == 4) {
        EXPECT_EQ(Monster(c.Mx, c.My)->Life, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<Shape_Case>& i) { return testkit::camelCase(i.param.Name); });

class MatchTest : public BoardTest {};

TEST_F(MatchTest, OnlyThePressedMonsterMatchingStillKeepsTheSwap) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(4, 2, 6);
    lv.put(4, 4, 6);
    lv.put(4, 5, 6);
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(4, 2, 1);
    Run(0.31);
    EXPECT_EQ(Board->Score_Num, 0) << "the neighbour's check (first) finds nothing";
    Run(0.05);
    EXPECT_EQ(Board->Score_Num, 80) << "the pressed monster's check finds the line";
    EXPECT_EQ(Kind(4, 3), -1);
    EXPECT_EQ(Kind(4, 2), 1) << "no swap back: the neighbour stays where it went";
}

TEST_F(MatchTest, TwoLevelOneMergePiecesAroundAThirdMergeIntoLevelTwo) {
    BoardLevel lv;
    lv.mode = 4;
    lv.extra = "HeChengPercent=\"0\" HeChengTagNum=\"3\"";
    lv.Spare_Move();
    lv.put(4, 4, 11);
    lv.put(4, 2, 11);
    lv.put(3, 3, 11);
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(3, 3, 3);  // right, into (4, 3)
    Run(0.4);
    EXPECT_EQ(Kind(4, 3), 12);
    EXPECT_EQ(Kind(4, 4), -1);
    EXPECT_EQ(Kind(4, 2), -1);
    EXPECT_EQ(Board->Score_Num, 1000);
    EXPECT_EQ(Board->Combo_Num, 0) << "a merge is no step of a chain";
}

TEST_F(MatchTest, ALevelTwoMergeMakesALevelThreePieceThatLeavesHalfASecondLater) {
    BoardLevel lv;
    lv.mode = 4;
    lv.extra = "HeChengPercent=\"0\" HeChengTagNum=\"3\"";
    lv.Spare_Move();
    lv.put(4, 4, 12);
    lv.put(4, 2, 12);
    lv.put(3, 3, 12);
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(3, 3, 3);
    Run(0.4);
    EXPECT_EQ(Kind(4, 3), 13);
    EXPECT_EQ(Board->Score_Num, 2000);
    EXPECT_FLOAT_EQ(Board->Down_Time, 1.0f) << "the fall waits for the piece to leave";
    Run(0.5);
    EXPECT_EQ(Kind(4, 3), -1) << "gone 0.5 s after it appeared";
}

TEST_F(MatchTest, ARunOfLevelThreeMergePiecesIsNoMatch) {
    BoardLevel lv;
    lv.mode = 4;
    lv.extra = "HeChengPercent=\"0\" HeChengTagNum=\"3\"";
    lv.Spare_Move();
    lv.put(2, 3, 13);
    lv.put(3, 3, 13);
    lv.put(4, 3, 13);
    Build_And_Start(lv);
    Run_Until_Quiet(5);
    EXPECT_TRUE(Board->IsCanTouch) << "the board settles";
    EXPECT_EQ(Board->Score_Num, 0);
    for (int x = 2; x <= 4; ++x) EXPECT_EQ(Kind(x, 3), 13);
}

TEST_F(MatchTest, RunsOfColourBombsOrCollectablesAreNoMatch) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(1, 4, 0, 5);
    lv.put(2, 4, 0, 5);
    lv.put(3, 4, 0, 5);
    lv.put(1, 5, 9);
    lv.put(2, 5, 9);
    lv.put(3, 5, 9);
    Build_And_Start(lv);
    Run_Until_Quiet(5);
    EXPECT_TRUE(Board->IsCanTouch) << "nothing holds the board in its settle loop";
    EXPECT_EQ(Board->Score_Num, 0);
    // Swapping a colour bomb with a collectable is a plain swap; nothing lines up, so it goes back.
    C_Monster* bomb = Monster(1, 4);
    Swap(1, 4, 1);
    Run(0.5);
    EXPECT_EQ(Monster(1, 4), bomb);
    EXPECT_TRUE(Board->IsCanTouch);
}

TEST_F(MatchTest, CollectModeCollectsAtTheBottomRowOnlyInTheSettleCheck) {
    BoardLevel lv;
    lv.mode = 6;
    lv.extra = "ShouJiTagNum=\"3\" ShouJiTagID=\"8\"";
    lv.Spare_Move();
    lv.put(2, 0, 8);
    lv.put(5, 1, 8);
    lv.put(3, 4, 8);
    lv.put(4, 4, 8);
    lv.put(6, 4, 8);
    lv.put(5, 5, 8);
    Build(lv);
    EXPECT_FALSE(Board->Monster_Remove_PD(Monster(2, 0), false, false)) << "a swap check never collects";
    EXPECT_EQ(Kind(2, 0), 8);
    Start();
    Run(0.01);
    EXPECT_EQ(Kind(2, 0), -1) << "collected by the first settle check";
    EXPECT_EQ(Kind(5, 1), 8) << "not on the bottom row";
    EXPECT_EQ(Board->Score_Num, 2000);
    EXPECT_EQ(Board->ShouJi_Count[0], -1);
    // A collectable swapped into a line of collectables makes no match and goes back.
    Run_Until_Quiet();
    C_Monster* pressed = Monster(5, 5);
    Swap(5, 5, 4);
    Run(0.5);
    EXPECT_EQ(Monster(5, 5), pressed);
    EXPECT_EQ(Board->Score_Num, 2000);
}
