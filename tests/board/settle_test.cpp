// The quiet board: move search, reshuffle of a dead board, the idle hint.
#include "Board_Fixture.h"
#include "Names.h"

class SettleTest : public BoardTest {
protected:
    int Hinted() const {
        int n = 0;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y)
                if (Monster(x, y) && Monster(x, y)->Action_State == 2) ++n;
        return n;
    }
};

TEST_F(SettleTest, ADeadBoardIsReshuffledAndSettledAgainAfter1Point7Seconds) {
    BoardLevel lv;  // the filling alone has no move
    lv.set_monsters = "1|2|3|4|5";
    Build(lv);
    ASSERT_FALSE(Board->ALL_PD_Remove_Lattice());
    C_Monster* was = Monster(4, 3);
    Start();
    EXPECT_TRUE(Board->ALL_PD_Remove_Lattice()) << "the reshuffle leaves a move";
    EXPECT_NE(Monster(4, 3), was);
    EXPECT_FALSE(Board->IsCanTouch);
    EXPECT_TRUE(Board->IsSettle);
    Run(0.3);
    EXPECT_NEAR(Monster(4, 3)->Monster_Sprite->getScale(), 0.7f, 0.01) << "shrunk while rising";
    Run(1.38);
    EXPECT_NEAR(Monster(4, 3)->Monster_Sprite->getScale(), 1.0f, 0.01);
    EXPECT_EQ(Monster(4, 3)->Monster_Sprite->getPosition(), Board->Lattice[4][3].Lattice_Point);
    EXPECT_TRUE(Board->IsSettle) << "not settled before 1.7 s";
    Run(0.04);
    EXPECT_FALSE(Board->IsSettle) << "the settle pass ran at 1.7 s";
    Run_Until_Quiet();
    EXPECT_TRUE(Board->IsCanTouch);
}

TEST_F(SettleTest, ABoardThatShufflingCannotHelpGetsPlainMonstersRecoloured) {
    BoardLevel lv;
    // Four cells in a row, four different kinds: no reshuffle can give a move.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) lv.at(x, y).hole = !(y == 0 && x < 4);
    for (int x = 0; x < 4; ++x) lv.put(x, 0, x + 1);
    lv.set_monsters = "5|6";
    Build_And_Start(lv);
    EXPECT_TRUE(Board->ALL_PD_Remove_Lattice());
    int recoloured = 0;
    for (int x = 0; x < 4; ++x) recoloured += Kind(x, 0) == 5 || Kind(x, 0) == 6;
    EXPECT_EQ(recoloured, 3) << "three monsters took a colour of the level's list";
    Run_Until_Quiet(5);
    EXPECT_TRUE(Board->IsCanTouch);
}

TEST_F(SettleTest, ABoardThatCanNeverHaveAMoveGivesInputBackInsteadOfLooping) {
    BoardLevel lv;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) lv.at(x, y).hole = !(y == 0 && x < 3);
    for (int x = 0; x < 3; ++x) lv.put(x, 0, x + 1);
    Build_And_Start(lv);
    EXPECT_TRUE(Board->IsCanTouch);
    EXPECT_FALSE(Board->IsSettle);
    Run(10);
    EXPECT_FALSE(Board->IsTiShi);
    EXPECT_FALSE(Board->IsSettle) << "no settle pass on every frame";
}

struct Hint_Case {
    const char* Name;
    std::vector<std::pair<int, int>> Sevens;  // the only move on the board
};
std::ostream& operator<<(std::ostream& o, const Hint_Case& c) { return o << c.Name; }

class HintTest : public SettleTest, public ::testing::WithParamInterface<Hint_Case> {};

TEST_P(HintTest, TheHintShowsAfterFiveIdleSeconds) {
    BoardLevel lv;
    for (const auto& c : GetParam().Sevens) lv.put(c.first, c.second, 7);
    Build_And_Start(lv);
    Run_Until_Quiet();
    Run(4.9);
    EXPECT_FALSE(Board->IsTiShi);
    Run(0.2);
    EXPECT_TRUE(Board->IsTiShi);
    EXPECT_EQ(Hinted(), 3);
    Run(1.0);
    EXPECT_TRUE(Board->IsTiShi) << "the hint stays; no settle pass every frame";
    EXPECT_EQ(Hinted(), 3);
    H->press(Screen(0, 6));
    EXPECT_FALSE(Board->IsTiShi) << "a press takes the hint away";
    EXPECT_EQ(Hinted(), 0);
    EXPECT_LT(Board->TiShi_Time, 0.02) << "the idle time starts again";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, HintTest,
    ::testing::Values(Hint_Case{"up_onto_a_pair_above", {{4, 2}, {4, 4}, {4, 5}}},
                      Hint_Case{"down_onto_a_pair_below", {{4, 4}, {4, 2}, {4, 1}}},
                      Hint_Case{"left_onto_a_pair_on_the_left", {{4, 3}, {2, 3}, {1, 3}}},
                      Hint_Case{"right_onto_a_pair_on_the_right", {{4, 3}, {6, 3}, {7, 3}}},
                      Hint_Case{"sideways_between_two", {{3, 2}, {4, 3}, {4, 1}}},
                      Hint_Case{"into_a_row_between_two", {{4, 2}, {3, 3}, {5, 3}}}),
    [](const ::testing::TestParamInfo<Hint_Case>& i) { return testkit::camelCase(i.param.Name); });

TEST_F(SettleTest, TheHintNeverShowsDuringACascade) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(4, 2, 6);
    lv.put(4, 4, 6);
    lv.put(3, 3, 6);
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(3, 3, 3);
    Run(0.5);
    Board->TiShi_Time = 6;  // as if the player had waited while the board was busy
    Run(1.0 / 60);
    EXPECT_FALSE(Board->IsTiShi);
    EXPECT_EQ(Hinted(), 0);
    Run_Until_Quiet();
    Run(0.1);
    EXPECT_TRUE(Board->IsTiShi) << "once the board is settled it shows";
}

TEST_F(SettleTest, IdleBlinksStopForGoodOnceTheLevelHasEnded) {
    BoardLevel lv;
    lv.Spare_Move();
    Build_And_Start(lv);
    Run_Until_Quiet();
    auto cycling = [this] {
        int n = 0;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y)
                if (Monster(x, y) && Monster(x, y)->Monster_Sprite->getActionByTag(C_Monster::Tag_Cycle)) ++n;
        return n;
    };
    EXPECT_EQ(cycling(), 63);
    Board->End_State = 1;
    Run(8.1);  // every cycle's delay (4 to 8 s) has run out
    EXPECT_EQ(cycling(), 0);
}
