// Whole levels played with real swaps: the board's counters reach the HUD, and the last move
// ends the level through the frenzy or the extra-moves offer.
#include "FightKit.h"
#include "fight/Fight_Services.h"

using namespace fightkit;

namespace {
// One move left; the default board's only planned move lines up three kind-1 monsters.
Level Last_Move_Level(int pass_mark) {
    Level l;
    l.steps = 1;
    l.score[0] = pass_mark;
    l.score[1] = pass_mark * 2;
    l.score[2] = pass_mark * 3;
    return l;
}
}  // namespace

TEST_F(Fight, LastMoveAboveThePassMarkEndsInTheVictory) {
    Start_Playing(Last_Move_Level(1));
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    Swap(2, 1, 0, -1);
    ASSERT_TRUE(Step_Until([this] { return Board()->End_State != Level_End::Playing; }, 10));
    EXPECT_EQ(Board()->End_State, Level_End::Won);
    EXPECT_EQ(Board()->Step_Num, 0);
    EXPECT_GT(Board()->Score_Num, 0);
    ASSERT_TRUE(Step_Until([this] { return Panel() == "victory"; }, 20));
    // The HUD shows the board's score and the moves counter reads 0.
    ASSERT_NE(Hud()->Step_Num_Show, nullptr);
    EXPECT_EQ(Hud()->Step_Num_Show->frameName(), "Score_0.png");
    Reload_Store();
    EXPECT_EQ(Stored_Int("GuanQia_20_Level"), 3);
    EXPECT_EQ(Stored_Int("ALL_Gold_Num"), 150);
    EXPECT_EQ(Stored_Int("ALL_GuanQia_TongGuo"), 20);
}

TEST_F(Fight, LastMoveBelowThePassMarkOffersFiveMoreMovesAndTheLevelGoesOn) {
    ALL_Gold_Num = 1200;
    Start_Playing(Last_Move_Level(100000));
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    Swap(2, 1, 0, -1);
    ASSERT_TRUE(Step_Until([this] { return Panel() == "extra_moves"; }, 10));
    EXPECT_EQ(Board()->End_State, Level_End::Lost);
    Press(Find_Button(Overlay()->Step_ZengJia_DiTu, "Sure.png"));
    EXPECT_EQ(Board()->Step_Num, 5);
    EXPECT_EQ(ALL_Gold_Num, 200);
    // The level goes on: the next swap is taken.
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    const int score = Board()->Score_Num;
    for (int x = 0; x < 9 && Board()->Step_Num == 5; ++x)
        for (int y = 0; y < 6 && Board()->Step_Num == 5; ++y) {
            if (!Board()->IsCanTouch) Step_Until([this] { return Board()->IsCanTouch; });
            Swap(x, y, 0, 1);
            Step(0.5);
        }
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch || Board()->End_State != Level_End::Playing; }, 10));
    EXPECT_EQ(Board()->Step_Num, 4);
    EXPECT_GT(Board()->Score_Num, score);
}
