// Every level of our level file started on the real board (headless, virtual time): it
// builds, settles into a playable board, and after a dozen moves every lattice that is not
// a hole or a stone is still filled -- the feeder chains, entry lattices and stones refill
// the board as designed -- without the board ever reporting an internal error.
#include <gtest/gtest.h>

#include <string>

#include "RealLevelTest.h"
#include "fight/Fight_Services.h"

namespace {

class EveryLevel : public testkit::RealLevelTest, public ::testing::WithParamInterface<int> {
protected:
    // Waiting for the player with nothing left to fall, or the level is over.
    bool Quiet() const {
        const C_Fight_Layer* b = Board();
        return (b->IsCanTouch && !b->IsDown_Wait && !b->IsSettle) || b->End_State != Level_End::Playing;
    }

    int Kind(int c, int r) const {
        if (c < 0 || c > 8 || r < 0 || r > 6) return -1;
        const C_Lattice& l = Board()->Lattice[c][r];
        if (!l.IsLattice || l.IsStone || !l.Monster || l.Monster->IsNull()) return -1;
        return l.Monster->Monster_ID;
    }
    // Whether the piece now at (c, r) would stand in a line of three of kind k.
    bool Lines(int c, int r, int k, int skip_c, int skip_r) const {
        auto same = [&](int cc, int rr) { return !(cc == skip_c && rr == skip_r) && Kind(cc, rr) == k; };
        return (same(c - 1, r) && same(c - 2, r)) || (same(c + 1, r) && same(c + 2, r)) ||
               (same(c - 1, r) && same(c + 1, r)) || (same(c, r - 1) && same(c, r - 2)) ||
               (same(c, r + 1) && same(c, r + 2)) || (same(c, r - 1) && same(c, r + 1));
    }
    // A swap of two neighbouring plain monsters (or merge pieces) that makes a line, or false.
    bool Find_Move(int& c, int& r, int& dc, int& dr) const {
        for (c = 0; c < 9; ++c)
            for (r = 0; r < 7; ++r)
                for (auto [x, y] : {std::pair{1, 0}, {0, 1}}) {
                    const int a = Kind(c, r), b = Kind(c + x, r + y);
                    auto swappable = [](int k) { return (k >= 1 && k <= 7) || (k >= 11 && k <= 12); };
                    if (!swappable(a) || !swappable(b) || a == b) continue;
                    if (Board()->Lattice[c][r].Monster->Skill_ID != Skill::Plain ||
                        Board()->Lattice[c + x][r + y].Monster->Skill_ID != Skill::Plain)
                        continue;
                    if (Lines(c + x, r + y, a, c, r) || Lines(c, r, b, c + x, r + y)) {
                        dc = x;
                        dr = y;
                        return true;
                    }
                }
        return false;
    }
    std::string Describe_Empty() const {
        std::string out;
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 7; ++r) {
                const C_Lattice& l = Board()->Lattice[c][r];
                if (l.IsLattice && !l.IsStone && !l.Monster)
                    out += "(" + std::to_string(c) + "," + std::to_string(r) + ")";
            }
        out += " end_state " + std::to_string(Board()->End_State) + " cantouch " +
               std::to_string(Board()->IsCanTouch);
        return out;
    }
    int Empty_Lattices() const {
        int n = 0;
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 7; ++r) {
                const C_Lattice& l = Board()->Lattice[c][r];
                if (l.IsLattice && !l.IsStone && !l.Monster) ++n;
            }
        return n;
    }
};

TEST_P(EveryLevel, SettlesAndRefillsThroughADozenMoves) {
    const int level = GetParam();
    ASSERT_TRUE(Start(level, level, [this] { return Board() && Board()->IsBegin_Btn && Quiet(); }))
        << "the level never became playable";
    int moves = 0;
    for (int i = 0; i < 12 && Board()->End_State == Level_End::Playing; ++i) {
        int c, r, dc, dr;
        if (!Find_Move(c, r, dc, dr)) break;
        Drag_Lattice(c, r, dc, dr);
        ASSERT_TRUE(Until([this] { return Quiet(); })) << "move " << i << " never settled";
        if (Board()->End_State == Level_End::Playing) {  // the frenzy may still be refilling
            EXPECT_EQ(Empty_Lattices(), 0) << "after move " << i << " " << Describe_Empty();
        }
        ++moves;
    }
    EXPECT_GE(moves, 3) << "too few moves could be played";
    for (const auto& m : backend->messages) ADD_FAILURE() << m.title << ": " << m.text;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 61),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
