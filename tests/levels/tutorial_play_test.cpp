// The tutorial levels of our level file played by the real board on the headless back end:
// each swap the tutorial demonstrates is accepted and makes the match it teaches (the special
// it promises), whatever monsters drop in afterwards (several seeds). The guide itself is
// left off here (the player has seen it): this proves the boards, not the guide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fight_Services.h"
#include "RealLevelTest.h"

namespace {

class Tutorial : public testkit::RealLevelTest {
protected:
    void Start(int level, long seed) {
        ASSERT_TRUE(RealLevelTest::Start(level, seed, [this] { return Board_Ready(); }));
    }
    // The demonstrated swap; waits until the board is quiet again.
    void Swap(int c, int r, int dc, int dr) {
        Drag_Lattice(c, r, dc, dr);
        Frames(30);
        ASSERT_TRUE(Until([this] { return Board()->IsCanTouch; })) << "the board never settled";
    }
    // A monster is followed through its sprite, held here so that its address cannot be reused
    // by a monster made later (a freed record's address soon is): a removed monster's sprite
    // leaves the board.
    static eng::RefPtr<eng::Sprite> Follow(const C_Monster* m) { return eng::RefPtr<eng::Sprite>(m->Monster_Sprite); }
    static bool On_Board(const eng::RefPtr<eng::Sprite>& look) { return look && look->getParent() != nullptr; }
    int Count_Skill(int skill) const {
        int n = 0;
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 7; ++r)
                if (At(c, r) && At(c, r)->Skill_ID == skill) ++n;
        return n;
    }
};

const long kSeeds[] = {1, 2, 3, 5, 7, 11, 13, 42, 99, 2026};

// Levels 8 and 9 teach props on a board that must reach the player as written: the game's
// move search must find a move on it, or the first settle would reshuffle the lesson away.
TEST_F(Tutorial, Levels8And9ReachThePlayerUnshuffled) {
    Start(8, 1);
    for (auto [c, r] : {std::pair{2, 1}, {3, 1}, {5, 1}, {6, 1}, {3, 4}}) {
        ASSERT_NE(At(c, r), nullptr);
        EXPECT_EQ(At(c, r)->Monster_ID, At(2, 1)->Monster_ID) << "(" << c << ", " << r << ")";
    }
    EXPECT_NE(At(4, 1)->Monster_ID, At(2, 1)->Monster_ID);
    TearDown();
    SetUp();
    Start(9, 1);
    for (auto [c, r] : {std::pair{2, 3}, {3, 3}, {5, 3}, {6, 3}, {7, 0}}) {
        ASSERT_NE(At(c, r), nullptr);
        EXPECT_EQ(At(c, r)->Monster_ID, At(2, 3)->Monster_ID) << "(" << c << ", " << r << ")";
    }
}

TEST_F(Tutorial, Level1FirstMatch) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(1, seed);
        Swap(4, 3, 0, 1);
        EXPECT_GT(Board()->Score_Num, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level2StripedMonsterThenItsColumn) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(2, seed);
        Swap(3, 2, 0, 1);
        ASSERT_NE(At(3, 3), nullptr);
        EXPECT_EQ(At(3, 3)->Skill_ID, 2) << "four in a row make a striped monster";
        auto striped = Follow(At(3, 3));
        const int before = Board()->Score_Num;
        Swap(3, 3, 1, 0);
        EXPECT_FALSE(On_Board(striped)) << "the striped monster was matched";
        striped = {};
        // its line of three, then at least four more of its column
        EXPECT_GE(Board()->Score_Num, before + 80 + 4 * 80);
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level3BombThenItsBlast) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(3, seed);
        Swap(3, 2, 1, 0);
        ASSERT_NE(At(4, 2), nullptr);
        EXPECT_EQ(At(4, 2)->Skill_ID, 4) << "an L makes a bomb";
        auto bomb = Follow(At(4, 2));
        Swap(4, 1, 0, 1);
        Frames(120);  // the bomb's second blast
        ASSERT_TRUE(Until([this] { return Board()->IsCanTouch; }));
        EXPECT_FALSE(On_Board(bomb)) << "the bomb blasted and is gone";
        bomb = {};
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level4ColourBombThenItsSwap) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(4, seed);
        Swap(4, 3, 0, 1);
        ASSERT_NE(At(4, 4), nullptr);
        EXPECT_EQ(At(4, 4)->Skill_ID, 5) << "five in a row make a colour bomb";
        auto bomb = Follow(At(4, 4));
        Swap(4, 4, 1, 0);
        EXPECT_FALSE(On_Board(bomb)) << "the colour bomb fired";
        bomb = {};
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level5TwoLinesOnIce) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(5, seed);
        Swap(4, 2, 0, 1);
        for (int c = 3; c <= 5; ++c)
            for (int r = 2; r <= 3; ++r)
                EXPECT_EQ(Board()->Lattice[c][r].LatticeLife, 0) << "(" << c << ", " << r << ")";
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level6MatchWhileTheColourBombStaysWalledIn) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(6, seed);
        Swap(6, 2, 0, 1);
        ASSERT_NE(At(0, 0), nullptr);
        EXPECT_EQ(At(0, 0)->Skill_ID, 5);
        EXPECT_TRUE(Board()->Lattice[1][0].IsStone);
        EXPECT_TRUE(Board()->Lattice[0][1].IsStone);
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level7ThreeSwapsBringTreasuresDown) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(7, seed);
        Swap(2, 2, 0, 1);
        Swap(1, 3, 1, 0);
        Swap(5, 3, 1, 0);
        // both treasures have come down to the second row
        ASSERT_NE(At(1, 1), nullptr);
        EXPECT_EQ(At(1, 1)->Monster_ID, 8);
        ASSERT_NE(At(6, 1), nullptr);
        EXPECT_EQ(At(6, 1)->Monster_ID, 8);
        TearDown();
        SetUp();
    }
}

}  // namespace
