// The quiet board: move search, reshuffle of a dead board, the idle hint.
#include "Board_Fixture.h"
#include "Names.h"
#include "common/AllState.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/LevelDump.h"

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

TEST_F(SettleTest, AReshuffleStartedByTheHintsRefreshTakesInputUntilItHasSettled) {
    // The board's one move goes while input is on (a prop makes a colour bomb of one of its
    // monsters), and the stored move no longer fits the board: five idle seconds later the
    // hint searches again, finds nothing and reshuffles. That reshuffle once ran with input
    // on, and a swap made during it was undone by the reshuffle's own moves, which took the
    // sprites back to their old lattices.
    BoardLevel lv;
    lv.Spare_Move();
    lv.set_monsters = "1|2|3|4|5";
    Build_And_Start(lv);
    Run_Until_Quiet();
    ASSERT_TRUE(Board->IsCanTouch);
    Board->Monster_GetSkill(5, Monster(7, 2));
    for (_Map_Lattice_XY& t : Board->TiShi_Lattice) t = {-1, -1};
    ASSERT_TRUE(H->runUntil([this] { return Board->IsSettle; }, 6)) << "the hint's refresh reshuffled the board";
    EXPECT_FALSE(Board->IsCanTouch);
    Run(1.0);
    EXPECT_FALSE(Board->IsCanTouch) << "not while the reshuffled board waits for its settle pass";
    Run_Until_Quiet(5);
    EXPECT_TRUE(Board->IsCanTouch);
}

TEST_F(SettleTest, ThreePlainMonstersAmongCollectablesAreBroughtIntoLineAndRecoloured) {
    // Collectables everywhere but on three far-apart lattices: a reshuffle scatters the three
    // plain monsters at random, so it alone almost never leaves a move.
    BoardLevel lv;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) lv.put(x, y, 8);
    lv.put(0, 0, 1);
    lv.put(8, 6, 2);
    lv.put(4, 3, 3);
    lv.set_monsters = "4|5";
    Build_And_Start(lv);
    ASSERT_TRUE(Board->ALL_PD_Remove_Lattice()) << "the reshuffle left a move";
    int collectables = 0, recoloured = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) {
            collectables += Kind(x, y) == 8;
            recoloured += Kind(x, y) == 4 || Kind(x, y) == 5;
        }
    EXPECT_EQ(collectables, 60) << "only the three plain monsters change their kind";
    EXPECT_EQ(recoloured, 3) << "one colour of the level's list for all three";
    for (const _Map_Lattice_XY& t : Board->TiShi_Lattice) EXPECT_EQ(Skill(t.X, t.Y), 1);
    Run_Until_Quiet(5);
    EXPECT_TRUE(Board->IsCanTouch);
}

struct Dead_Board_Case {
    const char* Name;
    int Cells;          // lattices of row 0, from the left; the rest are holes
    int Plain;          // of them plain colour monsters (the others collectables)
    bool Timed;
    const char* Panel;  // what ends the level
};
std::ostream& operator<<(std::ostream& o, const Dead_Board_Case& c) { return o << c.Name; }

class DeadBoardTest : public SettleTest, public ::testing::WithParamInterface<Dead_Board_Case> {
protected:
    // A count level on row 0 alone, with more kind-1 monsters to clear than it ever holds.
    static BoardLevel Row(int cells, int plain, bool timed) {
        BoardLevel lv;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y) lv.at(x, y).hole = !(y == 0 && x < cells);
        for (int x = 0; x < cells; ++x) lv.put(x, 0, x < plain ? x + 1 : 8);
        lv.set_monsters = "1|2|3";
        lv.mode = 3;
        lv.extra = "JiShuTagNum=\"9\" JiShuTagID=\"1\"";
        lv.timed = timed;
        return lv;
    }
};

TEST_P(DeadBoardTest, ABoardThatCanNeverHaveAMoveEndsTheLevelAsLost) {
    const Dead_Board_Case c = GetParam();
    Play_In_Fight_Scene(Row(c.Cells, c.Plain, c.Timed));
    ASSERT_TRUE(H->runUntil([] { return LevelDump::Open_Panel() != "none"; }, 5))
        << "the level ends; the board does not wait for a move that cannot come";
    EXPECT_EQ(LevelDump::Open_Panel(), c.Panel);
    EXPECT_EQ(Board->End_State, Level_End::Lost);
    EXPECT_FALSE(Board->IsCanTouch);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DeadBoardTest,
    ::testing::Values(Dead_Board_Case{"three_in_a_row_and_no_room_to_line_them_up", 3, 3, false, "extra_moves"},
                      Dead_Board_Case{"room_but_only_two_plain_monsters", 9, 2, false, "extra_moves"},
                      Dead_Board_Case{"a_timed_level_is_lost_by_its_clock", 3, 3, true, "defeat"}),
    [](const ::testing::TestParamInfo<Dead_Board_Case>& i) { return testkit::camelCase(i.param.Name); });

TEST_F(DeadBoardTest, ExtraMovesOnABoardThatCanHaveNoMoveEndTheLevelAgain) {
    Play_In_Fight_Scene(Row(3, 3, false));
    ASSERT_TRUE(H->runUntil([] { return LevelDump::Open_Panel() == "extra_moves"; }, 5));
    ALL_Gold_Num = 5000;
    C_Fight_Layer_2::Get_FightLayer_2_This()->Step_ZengJia_Sure(nullptr);
    EXPECT_EQ(ALL_Gold_Num, 4000) << "the five moves were bought";
    ASSERT_TRUE(H->runUntil([] { return LevelDump::Open_Panel() == "extra_moves"; }, 5))
        << "the bought moves cannot be played either: the level ends again";
    EXPECT_EQ(Board->Step_Num, 0);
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
    Board->End_State = Level_End::Won;
    Run(8.1);  // every cycle's delay (4 to 8 s) has run out
    EXPECT_EQ(cycling(), 0);
}
