// Obstacle layers wear down under removals and count for the unlock goal; a stone breaks when
// a monster next to it is removed, and the cell joins the board and its feeder graph.
#include "Board_Fixture.h"

#include <algorithm>

#include "Names.h"
#include "fight/C_Fight_Scene.h"

// The hammer takes one chosen monster, so a changed layer, score or goal can be traced to one
// cell. The tests without it swap monsters to get a line or a blast.
class StoneTest : public BoardTest {
protected:
    // The hammer, armed as its prop button arms it, smashes the monster on (x, y).
    void Hammer(int x, int y) {
        Hud()->IsPropRun = true;
        Hud()->IsXiaoTieChui = true;
        H->tap(Screen(x, y));
    }
    int Count(const std::string& sound) const {
        const auto e = H->effects();
        return static_cast<int>(std::count(e.begin(), e.end(), sound));
    }
    // Gives an empty string when the lattice has no obstacle sprite, which is how a test sees that
    // the last layer is gone.
    std::string Picture(int x, int y) const {
        const eng::Sprite* s = Board->Lattice[x][y].Obstacles_Sprite;
        return s ? s->imagePath() : "";
    }
};

// Each layer scores 1000, but the goal falls only with the last one: layers 2, 1, 0 give scores 0,
// 1000, 2000 and goal counts 3, 3, 2.
TEST_F(StoneTest, ATwoLayerLatticeTakesTwoRemovalsScoresEachAndCountsOnce) {
    BoardLevel lv;
    lv.mode = 5;
    lv.extra = "ObstaclesNum=\"3\"";
    lv.Spare_Move();
    lv.at(4, 3).layers = 2;
    lv.at(6, 5).layers = 0;
    Play_In_Fight_Scene(lv);
    ASSERT_NE(Board, nullptr);
    Run_Until_Quiet();
    EXPECT_NE(Picture(4, 3).find("Back/Life_2.png"), std::string::npos);

    Hammer(4, 3);
    EXPECT_EQ(Board->Lattice[4][3].LatticeLife, 1);
    EXPECT_NE(Picture(4, 3).find("Back/Life_1.png"), std::string::npos);
    EXPECT_EQ(Board->Score_Num, 1000);
    EXPECT_EQ(Hud()->Tag_Obstacles_Num, 3) << "a layer is left";
    EXPECT_EQ(Count("Music/Sound/ice_break.ogg"), 0);
    Run_Until_Quiet();

    Hammer(4, 3);
    EXPECT_EQ(Board->Lattice[4][3].LatticeLife, 0);
    EXPECT_EQ(Picture(4, 3), "");
    EXPECT_EQ(Board->Score_Num, 2000);
    EXPECT_EQ(Hud()->Tag_Obstacles_Num, 2);
    EXPECT_EQ(Count("Music/Sound/ice_break.ogg"), 1);
    Run_Until_Quiet();

    Hammer(4, 3);
    Hammer(6, 5);
    EXPECT_EQ(Board->Score_Num, 2000) << "a bare lattice scores nothing more";
    EXPECT_EQ(Hud()->Tag_Obstacles_Num, 2) << "and never counts again";
}

TEST_F(StoneTest, AStoneBreaksWhenItsNeighbourGoesShowsItsHiddenLayerAndJoinsTheFeeders) {
    BoardLevel lv;
    lv.mode = 5;
    lv.extra = "ObstaclesNum=\"3\"";
    lv.Spare_Move();
    auto& stone = lv.at(2, 4);
    stone.stone = true;
    stone.layers = 1;
    stone.stone_feeder = testkit::Point{3, 5};
    Play_In_Fight_Scene(lv);
    ASSERT_NE(Board, nullptr);
    Run_Until_Quiet();
    EXPECT_EQ(Kind(2, 4), -1) << "no monster on a stone";
    EXPECT_NE(Picture(2, 4).find("Back/Stone.png"), std::string::npos);
    // Taken before the hammer falls, because these two monsters are later recognised by pointer on
    // other cells.
    C_Monster* from35 = Monster(3, 5);
    C_Monster* from36 = Monster(3, 6);

    Hammer(2, 3);
    const C_Lattice& c = Board->Lattice[2][4];
    EXPECT_TRUE(c.IsLattice);
    EXPECT_FALSE(c.IsStone);
    // The score rises while the goal stays at 3, so breaking a stone pays points without counting
    // as an unlocked lattice.
    EXPECT_EQ(Board->Score_Num, 2000);
    EXPECT_EQ(c.LatticeLife, 1);
    EXPECT_NE(Picture(2, 4).find("Back/Life_1.png"), std::string::npos);
    EXPECT_EQ(Board->Lattice[2][3].Father_Lattice[0], &Board->Lattice[2][4]) << "the cell below feeds from it";
    EXPECT_EQ(c.Father_Lattice[0], &Board->Lattice[3][5]) << "it feeds from its stone feeder";
    EXPECT_EQ(Hud()->Tag_Obstacles_Num, 3) << "the stone itself never counts";
    Run_Until_Quiet();
    // The path is (3, 6) to (3, 5) to (2, 4) to (2, 3). Hammering (2, 3) leaves one gap at its
    // end, so each of the two monsters ends two steps further along.
    EXPECT_EQ(Monster(2, 3), from35) << "the stone feeder's monster fell through the broken stone";
    EXPECT_EQ(Monster(2, 4), from36) << "and the next one from above the feeder";

    Hammer(2, 4);
    EXPECT_EQ(Hud()->Tag_Obstacles_Num, 2) << "its hidden layer counts";
}

TEST_F(StoneTest, ALinePassingNextToAStoneBreaksIt) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(2, 3, 6, 3);  // a row special
    lv.put(3, 3, 6);
    lv.put(4, 2, 6);
    // The matched three fill columns 2 to 4, too far away to touch this stone. Only the row
    // special's line, which clears (6, 3) just below it, can break it.
    lv.at(6, 4).stone = true;
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(4, 2, 1);
    Run(0.4);
    EXPECT_TRUE(Board->Lattice[6][4].IsLattice);
    EXPECT_FALSE(Board->Lattice[6][4].IsStone);
}

TEST_F(StoneTest, AMiniBombBlastBreaksAStoneBesideIt) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(2, 3, 6, 4);
    lv.put(3, 3, 6);
    lv.put(4, 2, 6);
    lv.at(2, 4).stone = true;
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(4, 2, 1);
    // Short enough that the bomb has not yet fallen into (2, 2), which its own blast empties. The
    // next check reads the monster on (2, 3) and relies on it still being there.
    Run(0.4);
    EXPECT_EQ(Board->Lattice[2][3].Monster->Skill_ID, Skill::Mini_Bomb) << "the bomb stays for its second blast";
    EXPECT_FALSE(Board->Lattice[2][4].IsStone);
}

struct Feeder_Case {
    const char* Name;
    bool Hole;  // the named feeder is a hole (else it lies off the board)
};
// Lets the test framework print a failing case by its name.
std::ostream& operator<<(std::ostream& o, const Feeder_Case& c) { return o << c.Name; }

class StoneFeederTest : public StoneTest, public ::testing::WithParamInterface<Feeder_Case> {};

TEST_P(StoneFeederTest, AnInvalidStoneFeederIsIgnored) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(1, 3, 6);
    lv.put(3, 3, 6);
    lv.put(2, 2, 6);
    auto& stone = lv.at(2, 4);
    stone.stone = true;
    if (GetParam().Hole) {
        lv.at(5, 6).hole = true;
        stone.stone_feeder = testkit::Point{5, 6};
    } else {
        // Both coordinates are outside the board, whose columns run from 0 to 8 and rows from 0 to
        // 6.
        stone.stone_feeder = testkit::Point{12, -3};
    }
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(2, 2, 1);  // up into (2, 3): a row of three under the stone
    Run(0.4);
    const C_Lattice& c = Board->Lattice[2][4];
    EXPECT_TRUE(c.IsLattice);
    // Without a usable stone feeder, the opened cell feeds from the one straight above it.
    EXPECT_EQ(c.Father_Lattice[0], &Board->Lattice[2][5]) << "the default feeder stays";
    EXPECT_LT(Run_Until_Quiet(), 10);
}

INSTANTIATE_TEST_SUITE_P(Feeders, StoneFeederTest,
                         ::testing::Values(Feeder_Case{"off_the_board", false}, Feeder_Case{"a_hole", true}),
                         [](const ::testing::TestParamInfo<Feeder_Case>& i) { return testkit::camelCase(i.param.Name); });
