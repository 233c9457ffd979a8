// What the board reports to the level's goals, played in the real fight scene.
#include "Board_Fixture.h"

namespace {

// A vertical three of kind 6 on (4, 2), (4, 3), (4, 4), made by swapping (3, 3) right.
BoardLevel Column_Three(int mode, const std::string& extra) {
    BoardLevel lv;
    lv.mode = mode;
    lv.extra = extra;
    // Kind 6 is missing from this list, so refills drawn from it bring no further 6 that would
    // blur the counts.
    lv.set_monsters = "1|2|3|4|5";
    lv.Spare_Move();
    lv.put(4, 2, 6);
    lv.put(4, 4, 6);
    lv.put(3, 3, 6);
    return lv;
}

}  // namespace

class GoalsTest : public BoardTest {};

TEST_F(GoalsTest, AMissingCollectableComesWithTheNextMonsterOfAFeederSearch) {
    Play_In_Fight_Scene(Column_Three(6, "ShouJiTagNum=\"1\" ShouJiTagID=\"9\""));
    ASSERT_NE(Board, nullptr);
    Run_Until_Quiet();
    ASSERT_EQ(Hud()->Tag_ShouJi_Num[0], 1);
    Swap(3, 3, 3);
    // IsDown_Wait is still false right after the drag, so waiting for false alone would return at
    // once. It has to rise with the match and drop again once the fall has filled the cells.
    H->runUntil([this] { return Board->IsDown_Wait; }, 1);
    H->runUntil([this] { return !Board->IsDown_Wait; }, 1);
    // (4, 4) is the first cell filled through the entry cell (4, 6).
    EXPECT_EQ(Kind(4, 4), 9);
    int nines = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) nines += Kind(x, y) == 9;
    EXPECT_EQ(nines, 1);
}

TEST_F(GoalsTest, RemovedMonstersOfACountGoalLowerIt) {
    Play_In_Fight_Scene(Column_Three(3, "JiShuTagNum=\"5\" JiShuTagID=\"6\""));
    ASSERT_NE(Board, nullptr);
    Run_Until_Quiet();
    Swap(3, 3, 3);
    // Long enough for both swap checks, too short for the fall: 5 less the three removed 6s leaves
    // 2.
    Run(0.4);
    EXPECT_EQ(Hud()->Tag_JiShu_Num[0], 2);
}

TEST_F(GoalsTest, ALevelThreeMergeLowersTheMergeGoalOnce) {
    BoardLevel lv;
    lv.mode = 4;
    lv.extra = "HeChengPercent=\"0\" HeChengTagNum=\"3\"";
    lv.Spare_Move();
    lv.put(4, 4, 12);
    lv.put(4, 2, 12);
    lv.put(3, 3, 12);
    lv.put(5, 3, 12);
    lv.put(6, 3, 12);
    Play_In_Fight_Scene(lv);
    ASSERT_NE(Board, nullptr);
    Run_Until_Quiet();
    Swap(3, 3, 3);  // lines up both ways on (4, 3)
    // Five 12s become one 13, so the goal drops from 3 to 2, not once per line. The 13 leaves half
    // a second after it appears, so the check must come sooner.
    Run(0.4);
    EXPECT_EQ(Kind(4, 3), 13);
    EXPECT_EQ(Hud()->Tag_HeCheng_Num, 2);
    for (auto xy : {std::make_pair(4, 4), std::make_pair(4, 2), std::make_pair(5, 3), std::make_pair(6, 3)})
        EXPECT_EQ(Kind(xy.first, xy.second), -1);
}

TEST_F(GoalsTest, TheHammerOnAColourBombFiresItOnAColourOfTheBoard) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(4, 3, 0, 5);
    Play_In_Fight_Scene(lv);
    ASSERT_NE(Board, nullptr);
    Run_Until_Quiet();
    Hud()->IsPropRun = true;
    Hud()->IsXiaoTieChui = true;
    H->tap(Screen(4, 3));
    const int colour = Board->CaiSe_MonsterID;
    EXPECT_GE(colour, 1);
    EXPECT_LE(colour, 7);
    EXPECT_FALSE(Hud()->IsXiaoTieChui) << "the hammer is spent";
    EXPECT_EQ(Kind(4, 3), -1);
    // The scan covers the whole board, so it has to come before a refill can bring the colour
    // back. Emptied cells read -1 and cannot equal a colour of 1 to 7.
    Run(0.25);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) EXPECT_NE(Kind(x, y), colour) << x << "," << y;
}
