// Every level of the game's level file, played move after move: the board always comes back
// to the player, and no two cells ever share a monster.
#include "Board_Fixture.h"

#include <fstream>
#include <sstream>

#include "common/AllState.h"
#include "common/My_Common.h"
#include "level_data/XML_Scene_Load.h"

namespace {

// Reads the whole file into one string. A file that fails to open gives an empty string, which the
// test asserts against before parsing.
std::string Level_File() {
    std::ifstream f(std::string(LM_RESOURCES_DIR) + "/XML/Scene.xml");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

class LevelSoakTest : public BoardTest, public ::testing::WithParamInterface<int> {
protected:
    // The ASSERT macros return from this helper only, so after a failure here the test body still
    // goes on to its next swap.
    void Expect_Consistent() {
        std::vector<const C_Monster*> seen;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y) {
                const C_Lattice& c = Board->Lattice[x][y];
                const C_Monster* m = c.Monster;
                if (!m) continue;
                ASSERT_TRUE(c.IsLattice) << "a monster on a hole or stone at " << x << "," << y;
                // Checked before any field of m is read, because a cell could still point to a
                // deleted monster.
                ASSERT_TRUE(Board->Monster_IsLive(m)) << "a deleted record on " << x << "," << y;
                EXPECT_EQ(m->Map_X, x);
                EXPECT_EQ(m->Map_Y, y);
                EXPECT_GE(m->Life, 1);
                EXPECT_FALSE(m->IsDead);
                for (const C_Monster* o : seen) ASSERT_NE(o, m) << "one monster on two cells";
                seen.push_back(m);
            }
    }
    // The direction from the hint's moving monster to the cell it moves to.
    int Hint_Direction() const {
        // Entry 0 is the monster to move, 1 and 2 the pair it joins. With the pair in one column,
        // a mover beside it goes sideways and one in the same column goes along it: (7, 2) with
        // (8, 1), (8, 0) gives 3, right. A pair in one row works the same way with the axes
        // exchanged.
        const _Map_Lattice_XY* t = Board->TiShi_Lattice;
        if (t[1].X == t[2].X) {
            if (t[0].X < t[1].X) return 3;
            if (t[0].X > t[1].X) return 2;
            return t[1].Y > t[0].Y ? 1 : 4;
        }
        if (t[0].Y < t[1].Y) return 1;
        if (t[0].Y > t[1].Y) return 4;
        return t[1].X > t[0].X ? 3 : 2;
    }
};

TEST_P(LevelSoakTest, TwelveMovesAlwaysGiveTheBoardBack) {
    const std::string file = Level_File();
    ASSERT_FALSE(file.empty());
    ALL_XML_Scene.Scene_XML_Load_Text(file, 1, GetParam());
    ASSERT_TRUE(ALL_XML_Scene.Get_IsFound());
    ALL_MoShi = ALL_XML_Scene.Get_MoShi();
    Scene = eng::Scene::create();
    Board = C_Fight_Layer::create();
    Scene->addChild(Board, 1);
    eng::Director::get().runWithScene(Scene);
    Run(0.6);
    Start();
    for (int move = 0; move < 12; ++move) {
        ASSERT_TRUE(H->runUntil([this] {
            return Board->End_State != Level_End::Playing || (Board->IsCanTouch && !Board->IsSettle && !Board->IsDown_Wait);
        }, 60)) << "move " << move << ": the board never settled";
        if (Board->End_State != Level_End::Playing) break;  // the level's end is the fight scene's
        Expect_Consistent();
        // Moves 2, 5, 8 and 11 are random drags, which may be refused, so nothing is expected of
        // their step count.
        if (move % 3 == 2) {
            Swap(My_Random() % 9, My_Random() % 7, 1 + My_Random() % 4);  // any drag at all
        } else {
            // The search runs on the settled board before the swap reads TiShi_Lattice.
            ASSERT_TRUE(Board->ALL_PD_Remove_Lattice());
            const int before = Board->Step_Num;
            Swap(Board->TiShi_Lattice[0].X, Board->TiShi_Lattice[0].Y, Hint_Direction());
            // Both swap checks have run by 0.4 s, so a board still closed to touches has accepted
            // the move.
            Run(0.4);
            EXPECT_FALSE(Board->IsCanTouch) << "move " << move << ": the move the search found was refused";
            if (!ALL_XML_Scene.Get_IsTime()) {
                H->runUntil([this] { return !Board->IsStep; }, 3);
                EXPECT_EQ(Board->Step_Num, before - 1) << "move " << move;
            }
        }
        Run(0.1);
    }
}

// Range excludes its end, so this runs levels 1 to 60.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSoakTest, ::testing::Range(1, 61));
