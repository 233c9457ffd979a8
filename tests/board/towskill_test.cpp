// Two specials swapped into each other fire one combined effect. The pressed special on
// (4, 3) is dragged right onto the special on (5, 3); the centre of every combination is
// (5, 3), where the pressed special arrives.
#include "Board_Fixture.h"

#include <functional>

namespace {

// Empty lattices (-1), the colour bomb's kind 0, and kinds such as 8 and 11 all count as no
// colour.
bool Colour(int kind) { return kind >= 1 && kind <= 7; }

}  // namespace

class TowSkillTest : public BoardTest {
protected:
    // Builds the board with the two specials and swaps them; returns right after the first
    // end callback (the combination has fired, the fall has not started).
    void Swap_Specials(BoardLevel lv, int pressed_kind, int pressed_skill, int other_kind, int other_skill) {
        // This runs after the caller's own puts, and the two specials go on last so that nothing
        // set earlier replaces them.
        lv.Spare_Move();
        lv.put(4, 3, pressed_kind, pressed_skill);
        lv.put(5, 3, other_kind, other_skill);
        Build_And_Start(lv);
        Run_Until_Quiet();
        Swap(4, 3, 3);
        // The swap's moves take 0.3 s. Running longer would let the fall bring new monsters into
        // the cleared lattices, and the colour checks would read those.
        Run(0.3);
    }
    // Cells that still hold a colour (kinds 1 to 7).
    std::vector<std::pair<int, int>> Coloured() const {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y)
                if (Colour(Kind(x, y))) out.push_back({x, y});
        return out;
    }
    // Checks all 63 lattices both ways, so a blast that is too wide fails as well as one too
    // small. Outside the area each lattice must hold a colour, so a hole or a collectable there
    // would fail.
    void Expect_Cleared_Exactly(const std::function<bool(int, int)>& in_area) const {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y) {
                if (in_area(x, y)) {
                    EXPECT_FALSE(Colour(Kind(x, y))) << "cleared " << x << "," << y;
                } else {
                    EXPECT_TRUE(Colour(Kind(x, y))) << "kept " << x << "," << y;
                }
            }
    }
};

TEST_F(TowSkillTest, TwoLineSpecialsClearOneRowAndOneColumnThroughTheCentre) {
    BoardLevel lv;
    // Both specials have skill 2, yet a row goes as well as a column: 7 + 9 - 1 = 15 lattices.
    Swap_Specials(lv, 6, 2, 7, 2);
    Expect_Cleared_Exactly([](int x, int y) { return x == 5 || y == 3; });
}

TEST_F(TowSkillTest, ALineSpecialAndAMiniBombClearThreeRowsAndThreeColumns) {
    BoardLevel lv;
    Swap_Specials(lv, 6, 4, 7, 3);
    // Three columns of 7 and three rows of 9 share 9 lattices, so 21 + 27 - 9 = 39 go and 24 stay.
    Expect_Cleared_Exactly([](int x, int y) { return (x >= 4 && x <= 6) || (y >= 2 && y <= 4); });
}

TEST_F(TowSkillTest, TwoMiniBombsClearTheSquareTwiceTheSecondTimeWhereTheSurvivorFell) {
    BoardLevel lv;
    lv.Spare_Move();
    C_Monster* survivor = nullptr;
    lv.put(4, 3, 6, 4);
    lv.put(5, 3, 7, 4);
    Build_And_Start(lv);
    Run_Until_Quiet();
    // Taken before the swap, so the pointer follows the pressed bomb to (5, 3) and later down the
    // column.
    survivor = Monster(4, 3);
    Swap(4, 3, 3);
    Run(0.3);
    EXPECT_EQ(Monster(5, 3), survivor) << "the centre survives the first phase";
    EXPECT_TRUE(Board->TowMiNiDan_IsWait);
    for (int x = 3; x <= 7; ++x)
        for (int y = 1; y <= 5; ++y) {
            if (x == 5 && y == 3) continue;
            EXPECT_FALSE(Colour(Kind(x, y))) << x << "," << y;
        }
    // These two lie one lattice outside the 5 by 5 square, to its left and below it.
    EXPECT_TRUE(Colour(Kind(2, 3)));
    EXPECT_TRUE(Colour(Kind(5, 0)));
    // The fall brings the survivor down to (5, 1); the next settle pass runs the second phase there.
    H->runUntil([this] { return !Board->IsDown_Wait && Board->IsSettle; }, 2);
    // The first square emptied (5, 1) and (5, 2) but kept (5, 0), so the survivor drops two
    // lattices.
    EXPECT_EQ(Monster(5, 1), survivor);
    H->runUntil([this] { return !Board->TowMiNiDan_IsWait; }, 3);
    // Centred on (5, 1) the square would span y from -1 to 3; the board's edge cuts off the lowest
    // row.
    for (int x = 3; x <= 7; ++x)
        for (int y = 0; y <= 3; ++y) EXPECT_FALSE(Colour(Kind(x, y))) << "second square " << x << "," << y;
    EXPECT_EQ(Kind(5, 1), -1) << "the survivor goes in the second phase";
}

TEST_F(TowSkillTest, AWaitingMiniBombInTheAreaIsLeftWhileThePairResolves) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(7, 3, 5, 4);
    lv.put(4, 3, 6, 2);
    lv.put(5, 3, 7, 3);
    Build(lv);
    C_Monster* waiting = Monster(7, 3);
    // Set between Build and Start, because the monster must exist first. Lattice (7, 3) is in row
    // 3, which this pair clears.
    waiting->Life = 1;
    Start();
    Run_Until_Quiet();
    Swap(4, 3, 3);
    Run(0.3);
    EXPECT_EQ(Monster(7, 3), waiting);
}

TEST_F(TowSkillTest, ColourAndLineTurnEveryPlainMonsterOfItsColourIntoLinesThatFire) {
    BoardLevel lv;
    lv.put(1, 1, 6);
    lv.put(7, 5, 6);
    Swap_Specials(lv, 0, 5, 6, 2);
    EXPECT_EQ(Kind(5, 3), -1);
    EXPECT_EQ(Kind(4, 3), -1) << "both partners go";
    ASSERT_EQ(Kind(1, 1), 6);
    // Either direction is accepted. (1, 1) and (7, 5) share no row or column, so neither one's
    // line can clear the other.
    EXPECT_TRUE(Skill(1, 1) == 2 || Skill(1, 1) == 3);
    EXPECT_TRUE(Skill(7, 5) == 2 || Skill(7, 5) == 3);
    Run(0.25);
    EXPECT_EQ(Kind(1, 1), -1) << "each fires 0.2 s after its beam";
    EXPECT_EQ(Kind(7, 5), -1);
}

TEST_F(TowSkillTest, ColourAndMiniBombArmItsColourAndLeaveThePartner) {
    BoardLevel lv;
    lv.put(1, 0, 6);
    lv.put(1, 6, 6);
    lv.put(8, 6, 6);
    lv.Spare_Move();
    lv.put(4, 3, 0, 5);
    lv.put(5, 3, 6, 4);
    Build_And_Start(lv);
    Run_Until_Quiet();
    // The colour bomb is the pressed one, so the swap moves this partner to (4, 3).
    C_Monster* bomb = Monster(5, 3);
    Swap(4, 3, 3);
    Run(0.3);
    EXPECT_EQ(Monster(4, 3), bomb) << "the mini bomb partner stays";
    EXPECT_EQ(bomb->Skill_ID, Skill::Mini_Bomb);
    // The three others became mini bombs and blasted once.
    for (auto xy : {std::make_pair(1, 0), std::make_pair(1, 6), std::make_pair(8, 6)}) {
        ASSERT_NE(Monster(xy.first, xy.second), nullptr);
        EXPECT_EQ(Skill(xy.first, xy.second), 4);
        // Life 1 after the first blast marks a mini bomb that still waits, as the board's flag
        // below confirms.
        EXPECT_EQ(Monster(xy.first, xy.second)->Life, 1);
    }
    EXPECT_TRUE(Board->MiNiDan_IsWait);
}

TEST_F(TowSkillTest, TwoColourBombsClearEveryColourAndLeaveCollectablesAndMergePieces) {
    BoardLevel lv;
    lv.put(1, 1, 8);
    lv.put(7, 5, 11);
    Swap_Specials(lv, 0, 5, 0, 5);
    // Only kinds 1 to 7 are listed, so the pieces of kind 8 and 11 need their own checks.
    EXPECT_TRUE(Coloured().empty());
    EXPECT_EQ(Kind(1, 1), 8);
    EXPECT_EQ(Kind(7, 5), 11);
}

TEST_F(TowSkillTest, APairWithoutACombinationShowsTheErrorBoxAndStillFalls) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(4, 3, 6, 2);
    lv.put(5, 3, 7, 2);
    Build(lv);
    Monster(5, 3)->Skill_ID = Skill::Merge_To_2;  // a code that is never a stored skill
    Start();
    Run_Until_Quiet();
    Swap(4, 3, 3);
    Run(0.3);
    // Stops the test here if no box came up, since the next line reads the first message.
    ASSERT_EQ(H->messages().size(), 1u);
    EXPECT_EQ(H->messages()[0].text, "TowSkill_Open is error");
    EXPECT_TRUE(Board->IsDown_Wait);
    // A result below the limit of 5 means the board came to rest instead of running out of time.
    EXPECT_LT(Run_Until_Quiet(5), 5);
}
