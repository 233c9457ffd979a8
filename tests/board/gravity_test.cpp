// Refill along the feeder links: who falls where, by which waypoints, from which height and
// when it arrives; the move is counted once.
#include "Board_Fixture.h"

#include <cmath>

namespace {

// A vertical three at (4, 2), (4, 3), (4, 4), made by swapping (3, 3) right.
BoardLevel Column_Four_Level() {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(4, 2, 6);
    lv.put(4, 4, 6);
    lv.put(3, 3, 6);
    return lv;
}

}  // namespace

class GravityTest : public BoardTest {
protected:
    // Swaps and runs frame by frame until the gravity pass has run; returns the time from the
    // drag frame to the gravity pass.
    double Swap_And_Fall(int x, int y, int direction) {
        Swap(x, y, direction);
        double t = 0;
        while (!Board->IsDown_Wait && t < 2) { Run(1.0 / 60); t += 1.0 / 60; }
        while (Board->IsDown_Wait && t < 3) { Run(1.0 / 60); t += 1.0 / 60; }
        return t;
    }
    float Sprite_Y(int x, int y) { return Monster(x, y)->Monster_Sprite->getPositionY(); }
};

TEST_F(GravityTest, TheColumnExampleWaypointsSpawnHeightsAndArrival) {
    Build_And_Start(Column_Four_Level());
    Run_Until_Quiet();
    C_Monster* from5 = Monster(4, 5);
    C_Monster* from6 = Monster(4, 6);
    const double t = Swap_And_Fall(3, 3, 3);
    EXPECT_NEAR(t, 0.35 + 0.3, 0.02) << "the fall follows the second check after Down_Time";

    EXPECT_EQ(Monster(4, 2), from5);
    EXPECT_EQ(Monster(4, 3), from6);
    EXPECT_EQ(from5->Map_Y, 2);
    // The three new monsters start 60, 120 and 180 units above the entry cell (4, 6) at y 420.
    EXPECT_FLOAT_EQ(Sprite_Y(4, 4), 480);
    EXPECT_FLOAT_EQ(Sprite_Y(4, 5), 540);
    EXPECT_FLOAT_EQ(Sprite_Y(4, 6), 600);
    EXPECT_FLOAT_EQ(Board->MoveTime_Max, 0.45f) << "180 units at 400 per second";

    Run(0.15);  // (4, 5)'s monster has passed its first waypoint (4, 4)
    EXPECT_NEAR(from5->Monster_Sprite->getPositionY(), 300, 1.5);
    Run(0.3);   // everyone has arrived
    EXPECT_NEAR(from5->Monster_Sprite->getPositionY(), 180, 0.01);
    EXPECT_NEAR(Sprite_Y(4, 4), 300, 0.01);
    EXPECT_NEAR(Sprite_Y(4, 6), 420, 0.01);
    EXPECT_FALSE(Board->IsCanTouch);
    Run(0.2);  // the settle pass, 0.2 s after the longest fall
    EXPECT_TRUE(Board->IsCanTouch);
    EXPECT_EQ(Board->Step_Num, 19);
}

TEST_F(GravityTest, ACellWithSeveralFeedersTakesThemInTurn) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.at(3, 4).feeders = {{2, 5}, {4, 5}};
    lv.put(3, 2, 6);
    lv.put(3, 3, 6);
    lv.put(2, 4, 6);
    Build_And_Start(lv);
    Run_Until_Quiet();
    C_Monster* from25 = Monster(2, 5);
    C_Monster* from45 = Monster(4, 5);
    C_Monster* from26 = Monster(2, 6);
    Swap_And_Fall(2, 4, 3);  // right, into (3, 4): a vertical three down to (3, 2)
    EXPECT_EQ(Monster(3, 2), from25) << "the first fill takes the first feeder";
    EXPECT_EQ(Monster(3, 3), from45) << "the next one the second";
    EXPECT_EQ(Monster(3, 4), from26) << "then the first again, which has refilled from above";
}

TEST_F(GravityTest, MonstersFallThroughAHolePassingItsCentre) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.at(4, 3).hole = true;
    lv.put(3, 2, 6);
    lv.put(5, 2, 6);
    lv.put(4, 1, 6);
    Build_And_Start(lv);
    Run_Until_Quiet();
    C_Monster* from44 = Monster(4, 4);
    Swap_And_Fall(4, 1, 1);  // up into (4, 2)
    EXPECT_EQ(Monster(4, 2), from44);
    EXPECT_EQ(Board->Lattice[4][3].Monster, nullptr) << "the hole stays empty";
    Run(0.15);
    EXPECT_NEAR(from44->Monster_Sprite->getPositionY(), 240, 1.5) << "at the hole's centre";
    Run(0.2);
    EXPECT_NEAR(from44->Monster_Sprite->getPositionY(), 180, 0.01);
}

TEST_F(GravityTest, ACascadeCountsTheMoveOnce) {
    BoardLevel lv = Column_Four_Level();
    // After the column falls by three, (4, 5)'s kind 7 lands on (4, 2) between two more.
    lv.put(4, 5, 7);
    lv.put(3, 2, 7);
    lv.put(5, 2, 7);
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(3, 3, 3);
    Run_Until_Quiet();
    EXPECT_EQ(Board->Score_Num, 160) << "the line and its cascade";
    EXPECT_EQ(Board->Step_Num, 19);
}

TEST_F(GravityTest, AFeederLoopThroughEmptyCellsEndsAndLeavesTheCellsEmpty) {
    BoardLevel lv;
    lv.Spare_Move();
    // (0, 0) and (1, 0) feed from each other.
    lv.at(0, 0).feeder = testkit::Point{1, 0};
    lv.at(1, 0).feeder = testkit::Point{0, 0};
    lv.put(0, 0, 6);
    lv.put(1, 0, 6);
    lv.put(2, 1, 6);
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(2, 1, 4);  // down into (2, 0)
    const double t = Run_Until_Quiet(10);
    EXPECT_LT(t, 10) << "the board settles";
    EXPECT_EQ(Kind(0, 0), -1);
    EXPECT_EQ(Kind(1, 0), -1);
    EXPECT_NE(Kind(2, 0), -1) << "the ordinary cell is refilled";
    EXPECT_EQ(Board->Score_Num, 80);
}

TEST_F(GravityTest, ATopCellThatIsNoEntryStaysEmptyAfterARemoval) {
    BoardLevel lv;
    lv.Spare_Move();
    for (int x = 0; x < 9; ++x) lv.at(x, 6).entry = false;
    lv.put(3, 6, 6);
    lv.put(5, 6, 6);
    lv.put(4, 5, 6);
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(4, 5, 1);
    EXPECT_LT(Run_Until_Quiet(10), 10);
    for (int x = 3; x <= 5; ++x) EXPECT_EQ(Kind(x, 6), -1);
}

TEST_F(GravityTest, FeedersBeyondNineAreIgnored) {
    BoardLevel lv;
    lv.Spare_Move();
    for (int i = 0; i < 12; ++i) lv.at(4, 3).feeders.push_back({4, 4});
    Build(lv);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Board->Lattice[4][3].Father_Lattice[i], &Board->Lattice[4][4]);
}

TEST_F(GravityTest, AChainLongerThanTheWaypointSlotsStillBringsItsMonster) {
    BoardLevel lv;
    // Each cell of row 0 feeds from its right neighbour; (8, 0) from the cell above.
    for (int x = 0; x < 8; ++x) {
        lv.at(x, 0).feeder = testkit::Point{x + 1, 0};
    }
    lv.put(1, 0, 6, 3);  // a row special
    lv.put(2, 0, 6);
    lv.put(3, 1, 6);
    lv.put(5, 5, 7);  // a move for afterwards: (5, 5) right onto (6, 4), (6, 6)
    lv.put(6, 4, 7);
    lv.put(6, 6, 7);
    Build_And_Start(lv);
    Run_Until_Quiet();
    C_Monster* from81 = Monster(8, 1);
    Swap_And_Fall(3, 1, 4);  // down into (3, 0): the row goes
    EXPECT_EQ(Monster(0, 0), from81) << "nine cells away, eight of them recorded as waypoints";
    EXPECT_LT(Run_Until_Quiet(10), 10);
    for (int x = 0; x < 9; ++x) EXPECT_NE(Kind(x, 0), -1) << x;
}
