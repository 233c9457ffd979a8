// Faults the autoplay bot found, pinned on small boards of the test's own: the board must not
// take input while monsters are still falling or a fall is still pending.
#include <gtest/gtest.h>

#include "Level_Kit.h"
#include "Move_Finder.h"

using namespace levelkit;

namespace {

// Row 0 reads 1 1 2 1 from column 2: dragging (4, 0) right lines up three kind-1 monsters on
// columns 2 to 4. Column 4 has holes on rows 1 to 3, so (4, 0) is refilled from (4, 4) through
// them: one fall of four legs (0.6 s) where every other fall is one leg (0.15 s). A second
// move of a kind that never spawns, (8, 5) up onto the pair on row 6, stays on the board so
// that no reshuffle follows.
Level Fall_Through_Holes() {
    Level l;
    l.cells[6][6].kind = 6;
    l.cells[7][6].kind = 6;
    l.cells[8][5].kind = 6;
    l.cells[2][0].kind = 1;
    l.cells[3][0].kind = 1;
    l.cells[4][0].kind = 2;
    l.cells[5][0].kind = 1;
    for (int y = 1; y <= 3; ++y) l.cells[4][y].hole = true;
    return l;
}

// Steps until the board takes input again and returns what is wrong with it then.
std::string Fault_When_Input_Returns(Level_Run& run) {
    C_Fight_Layer* b = run.Board();
    if (!run.harness().runUntil([b] { return b->IsCanTouch || b->End_State != 0; }, 20)) return "no input";
    return Settled_Board_Fault(*b);
}

}  // namespace

TEST(SettledBoard, InputComesBackOnlyAfterAFallAlongWaypointsHasLanded) {
    Level_Run run(Fall_Through_Holes());
    ASSERT_TRUE(run.Until_Input());
    C_Fight_Layer* b = run.Board();
    const int score = b->Score_Num;
    EXPECT_EQ(score, 0) << "nothing lined up at the start";
    run.Swap(4, 0, 1, 0);
    ASSERT_FALSE(b->IsCanTouch) << "the swap was taken";
    EXPECT_EQ(Fault_When_Input_Returns(run), "");
    EXPECT_GT(b->Score_Num, score) << "the line was removed";
    EXPECT_EQ(b->Step_Num, 19);
}

TEST(SettledBoard, ACollectableCollectedOnTheBottomRowIsRefilledBeforeInputComesBack) {
    // Row 0 reads 1 1 2 1: dragging (2, 0) right removes columns 0 to 2, and the collectable
    // on (1, 1) falls onto the bottom row, where the settle pass collects it.
    Level l;
    l.mode = 6;
    l.extra = "ShouJiTagNum=\"2\" ShouJiTagID=\"9\"";
    l.cells[0][0].kind = 1;
    l.cells[1][0].kind = 1;
    l.cells[2][0].kind = 2;
    l.cells[3][0].kind = 1;
    l.cells[1][1].kind = 9;
    Level_Run run(l);
    ASSERT_TRUE(run.Until_Input());
    C_Fight_Layer* b = run.Board();
    run.Swap(2, 0, 1, 0);
    ASSERT_FALSE(b->IsCanTouch);
    ASSERT_TRUE(run.harness().runUntil([b] { return b->Lattice[1][0].Monster && b->Lattice[1][0].Monster->Monster_ID == 9; }, 5))
        << "the collectable reached the bottom row";
    EXPECT_EQ(Fault_When_Input_Returns(run), "");
    ASSERT_NE(b->Lattice[1][0].Monster, nullptr);
    EXPECT_NE(b->Lattice[1][0].Monster->Monster_ID, 9) << "it was collected";
}

TEST(AutoplayMoves, TheBotFindsThePlannedSwapFromBothSides) {
    Level_Run run(Fall_Through_Holes());
    ASSERT_TRUE(run.Until_Input());
    const std::vector<testkit::Move> moves = testkit::Find_Moves(*run.Board());
    auto has = [&](int x, int y, int direction) {
        for (const testkit::Move& m : moves)
            if (m.x == x && m.y == y && m.direction == direction) return true;
        return false;
    };
    EXPECT_TRUE(has(4, 0, 3)) << "(4, 0) right";
    EXPECT_TRUE(has(5, 0, 2)) << "(5, 0) left";
    EXPECT_FALSE(has(4, 0, 2)) << "(4, 0) left lines up nothing";
    EXPECT_FALSE(has(4, 0, 1)) << "a hole above takes no swap";
}

TEST(SettledBoard, AMonsterMovedOnTwiceInOneFallEndsOnItsLattice) {
    // Row 2 feeds sideways: (4, 2) from (3, 2), (3, 2) from (2, 2). Dragging (3, 1) up makes
    // two lines, (1..3, 1) and (3..5, 2). In the one gravity pass that follows, the monster of
    // (2, 4) falls down column 2 and turns into (3, 2), and is then taken on into (4, 2): its
    // second fall must continue the first, not race it.
    Level l;
    l.cells[1][1].kind = 1;
    l.cells[2][1].kind = 1;
    l.cells[3][1].kind = 2;
    l.cells[2][2].kind = 5;
    l.cells[3][2].kind = 1;
    l.cells[4][2].kind = 2;
    l.cells[5][2].kind = 2;
    l.cells[3][2].feeder = testkit::Point{2, 2};
    l.cells[4][2].feeder = testkit::Point{3, 2};
    Level_Run run(l);
    ASSERT_TRUE(run.Until_Input());
    C_Fight_Layer* b = run.Board();
    ASSERT_EQ(b->Score_Num, 0) << "nothing lined up at the start";
    C_Monster* traveller = b->Lattice[2][4].Monster;
    run.Swap(3, 1, 0, 1);
    // The first settle pass after the fall: every fall of the pass has landed by then.
    ASSERT_TRUE(run.harness().runUntil([b] { return b->IsSettle; }, 5));
    ASSERT_TRUE(run.harness().runUntil([b] { return !b->IsSettle; }, 5));
    ASSERT_EQ(b->Lattice[4][2].Monster, traveller) << "the monster of (2, 4) went on to (4, 2)";
    EXPECT_EQ(Sprite_Fault(*b), "");
}
