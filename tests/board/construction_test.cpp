// Building the board from the level: links around holes, stones, the clip rectangle, the
// opening slide.
#include "Board_Fixture.h"

// These tests call Build without Start, so they see the board as constructed, before its first
// settle pass.
class ConstructionTest : public BoardTest {};

TEST_F(ConstructionTest, AHoleCutsTheLinksTowardsItButKeepsTheFeederBelow) {
    BoardLevel lv;
    lv.at(4, 3).hole = true;
    Build(lv);
    const auto& L = Board->Lattice;
    EXPECT_FALSE(L[3][3].IsRight);
    EXPECT_FALSE(L[5][3].IsLeft);
    EXPECT_FALSE(L[4][4].IsDown);
    EXPECT_FALSE(L[4][2].IsUp);
    // Links and feeders are separate records: (4, 2) has no link up into the hole, yet its first
    // feeder is still the hole's cell.
    EXPECT_EQ(L[4][2].Father_Lattice[0], &L[4][3]);
    EXPECT_EQ(L[4][3].Monster, nullptr);
    EXPECT_TRUE(L[3][4].IsRight) << "other links stay";
}

TEST_F(ConstructionTest, AStoneHasNoMonsterAndCountsForTheClip) {
    BoardLevel lv;
    for (int x = 0; x < 9; ++x) lv.at(x, 6).hole = true;
    for (int y = 0; y < 6; ++y) lv.at(0, y).hole = true;
    lv.at(0, 3).hole = false;
    lv.at(0, 3).stone = true;
    Build(lv);
    EXPECT_EQ(Board->Lattice[0][3].Monster, nullptr);
    EXPECT_TRUE(Board->Lattice[0][3].IsStone);
    EXPECT_FALSE(Board->Lattice[0][3].IsLattice);
    // Top row 5, left column 0 (the stone), bottom row 0.
    EXPECT_EQ(Board->Clip_H, 300);
    // Nine columns of 60. The stone is the only cell of column 0 that is not a hole; leaving it
    // out would give eight columns, 480.
    EXPECT_EQ(Board->Clip_W, 540);
    // Half a cell left of and below the centre of (0, 0): (220 - 30, 60 - 30).
    EXPECT_EQ(Board->Clip_Point, eng::Vec2(190, 30));
}

TEST_F(ConstructionTest, TheBoardSlidesInFromAboveInHalfASecond) {
    BoardLevel lv;
    Build(lv);  // Build lets 0.6 s pass
    EXPECT_EQ(Board->Board_Node->getPosition(), eng::Vec2(0, 0)) << "the slide is over";
    // A position of zero alone could also mean a slide that never began or has yet to finish its
    // action.
    EXPECT_EQ(Board->Board_Node->numberOfRunningActions(), 0);
}

TEST_F(ConstructionTest, AStoryLevelDoesNotSlideUntilItsDialogueCallsForIt) {
    BoardLevel lv;
    lv.id = 16;
    Build(lv);
    EXPECT_EQ(Board->Board_Node->numberOfRunningActions(), 0);
    Board->Begin_Action();
    EXPECT_FLOAT_EQ(Board->Board_Node->getPositionY(), 580);
    Run(0.25);
    EXPECT_GT(Board->Board_Node->getPositionY(), 0);
    // Together with the 0.25 s above this makes 0.51 s, just past the half-second slide.
    Run(0.26);
    EXPECT_FLOAT_EQ(Board->Board_Node->getPositionY(), 0);
}

TEST_F(ConstructionTest, EveryCellIsBuiltAndEveryMonsterStandsOnItsCell) {
    BoardLevel lv;
    Build(lv);
    int monsters = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) {
            const C_Lattice& c = Board->Lattice[x][y];
            EXPECT_TRUE(c.IsInit);
            EXPECT_EQ(c.Lattice_Point, eng::Vec2(220 + 60.0f * x, 60 + 60.0f * y));
            // An assertion that stops the test, since the lines below dereference the monster.
            ASSERT_NE(c.Monster, nullptr);
            EXPECT_EQ(c.Monster->Map_X, x);
            EXPECT_EQ(c.Monster->Map_Y, y);
            // Kinds rise by 1 to the right and by 2 upwards, wrapping after 5: (0, 0) is 1, (4, 0)
            // is 5, (3, 1) is 1 again. Direct neighbours therefore always differ.
            EXPECT_EQ(c.Monster->Monster_ID, 1 + (x + 2 * y) % 5);
            ++monsters;
        }
    EXPECT_EQ(monsters, 63);
    EXPECT_EQ(Board->V_Monster.size(), 63u);
    EXPECT_EQ(Board->Step_Num, 20);
    EXPECT_FLOAT_EQ(Board->Down_Time, 0.3f);
}
