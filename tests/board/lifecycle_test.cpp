// A board that is cleared or whose scene is gone is never touched again: restarts in the
// middle of a cascade run clean (the sanitizer build runs these too).
#include "Board_Fixture.h"

#include "fight/C_Fight_Layer_2.h"

namespace {

// Swapping (3, 3) right clears rows 2 to 4 of column 4. The 7 at (4, 5) then drops three cells to
// (4, 2) and completes a second line, so a full run scores 80 + 80 = 160.
BoardLevel Cascading_Level() {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(4, 2, 6);
    lv.put(4, 4, 6);
    lv.put(3, 3, 6);
    lv.put(4, 5, 7);  // falls between the two below: a cascade
    lv.put(3, 2, 7);
    lv.put(5, 2, 7);
    lv.put(6, 6, 4, 4);  // a mini bomb and a colour bomb with their pending steps
    lv.put(0, 6, 0, 5);
    return lv;
}

}  // namespace

class LifecycleTest : public BoardTest {};

TEST_F(LifecycleTest, AClearedBoardRunsNothingMore) {
    Build_And_Start(Cascading_Level());
    Run_Until_Quiet();
    Swap(3, 3, 3);
    Run(0.4);  // removals done, the fall pending, death animations running
    // Proves that the clear really lands between the removals and the fall; on a quiet board the
    // checks below would pass without testing anything.
    ASSERT_TRUE(Board->IsDown_Wait);
    Board->ALL_Fight_Layer_Clear();
    EXPECT_TRUE(Board->V_Monster.empty());
    const int score = Board->Score_Num;
    // Far longer than the fall and settle passes that were pending, so either would have shown
    // itself by now.
    Run(3);
    EXPECT_EQ(Board->Score_Num, score) << "no gravity or settle pass ran";
    EXPECT_FALSE(Board->IsCanTouch);
    Swap(4, 3, 1);
    Run(1);
    EXPECT_EQ(Board->Lattice[4][3].Monster, nullptr);
}

TEST_F(LifecycleTest, ANewBoardReplacesTheOldOneInTheMiddleOfACascade) {
    Build_And_Start(Cascading_Level());
    Run_Until_Quiet();
    Swap(3, 3, 3);
    Run(0.4);
    C_Fight_Layer* old = Board;
    old->ALL_Fight_Layer_Clear();
    eng::Scene* next = eng::Scene::create();
    Board = C_Fight_Layer::create();
    next->addChild(Board, 1);
    // The new board registers on creation, while the old scene is still running. The old board
    // leaves later, and its exit must not reset the pointer that now belongs to its successor.
    EXPECT_EQ(C_Fight_Layer::Get_FightLayer_This(), Board);
    eng::Director::get().replaceScene(next);
    Run(0.6);
    EXPECT_EQ(C_Fight_Layer::Get_FightLayer_This(), Board) << "the old board's exit leaves the new one";
    Start();
    Run_Until_Quiet();
    Swap(3, 3, 3);
    Run_Until_Quiet();
    // Exactly one line and its cascade: the new board starts from zero and takes over no points
    // from the old one.
    EXPECT_EQ(Board->Score_Num, 160);
}

TEST_F(LifecycleTest, NoBoardIsReachableOnceItsSceneIsGone) {
    Build_And_Start(Cascading_Level());
    Run_Until_Quiet();
    Swap(3, 3, 3);
    Run(0.4);
    Board->ALL_Fight_Layer_Clear();
    // Dropped before the scene is replaced, since the pointer would dangle once the board goes
    // with its scene.
    Board = nullptr;
    eng::Director::get().replaceScene(eng::Scene::create());
    Run(1);
    EXPECT_EQ(C_Fight_Layer::Get_FightLayer_This(), nullptr);
}

TEST_F(LifecycleTest, RestartingTheLevelInItsFightSceneMidCascadeStartsAFreshBoard) {
    BoardLevel lv = Cascading_Level();
    Play_In_Fight_Scene(lv);
    ASSERT_NE(Board, nullptr);
    Run_Until_Quiet();
    // Several rounds, so that a board which itself came from a restart is also stopped in
    // mid-cascade.
    for (int round = 0; round < 3; ++round) {
        Swap(3, 3, 3);
        Run(0.4);
        C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
        ASSERT_NE(overlay, nullptr);
        overlay->Restart_Level();
        EXPECT_TRUE(Board->IsCleared()) << "the old board is stopped at once";
        // For a while the current board can be null or still the cleared one, so both are ruled
        // out before IsBegin_Btn is trusted to mean the new board has begun.
        ASSERT_TRUE(H->runUntil([] {
            C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This();
            return b && !b->IsCleared() && b->IsBegin_Btn;
        }, 15));
        // The pointer from before the restart is stale by now and has to be fetched again before
        // any further check.
        Board = C_Fight_Layer::Get_FightLayer_This();
        EXPECT_EQ(Board->Score_Num, 0);
        EXPECT_EQ(Board->Step_Num, 20);
        // The next round's swap needs a settled board; while input is off the drag would start no
        // cascade.
        Run_Until_Quiet();
    }
    Swap(3, 3, 3);
    Run_Until_Quiet();
    EXPECT_EQ(Board->Step_Num, 19);
}
