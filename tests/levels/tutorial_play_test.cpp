// The tutorial levels of our level file played by the real board on the headless back end:
// each swap the tutorial demonstrates is accepted and makes the match it teaches (the special
// it promises), whatever monsters drop in afterwards (several seeds). The guide itself is
// left off here (the player has seen it): this proves the boards, not the guide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RealLevelTest.h"
#include "fight/Fight_Services.h"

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

// Levels 8 and 9 teach props on a board that must reach the player as written: the game's
// move search must find a move on it, or the first settle would reshuffle the lesson away.
struct PropLesson {
    int level;
    std::vector<std::pair<int, int>> alike;  // lattices of one kind, the first the reference
    std::vector<std::pair<int, int>> other;  // lattices of another kind
};

class PropLessonBoard : public Tutorial, public ::testing::WithParamInterface<PropLesson> {};

TEST_P(PropLessonBoard, ReachesThePlayerUnshuffled) {
    const PropLesson& lesson = GetParam();
    Start(lesson.level, 1);
    const auto [c0, r0] = lesson.alike.front();
    for (auto [c, r] : lesson.alike) {
        ASSERT_NE(At(c, r), nullptr);
        EXPECT_EQ(At(c, r)->Monster_ID, At(c0, r0)->Monster_ID) << "(" << c << ", " << r << ")";
    }
    for (auto [c, r] : lesson.other) {
        ASSERT_NE(At(c, r), nullptr);
        EXPECT_NE(At(c, r)->Monster_ID, At(c0, r0)->Monster_ID) << "(" << c << ", " << r << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PropLessonBoard,
                         ::testing::Values(PropLesson{8, {{2, 1}, {3, 1}, {5, 1}, {6, 1}, {3, 4}}, {{4, 1}}},
                                           PropLesson{9, {{2, 3}, {3, 3}, {5, 3}, {6, 3}, {7, 0}}, {}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The lessons of levels 1 to 7, each under several seeds: what drops in afterwards varies.
class Lesson : public Tutorial, public ::testing::WithParamInterface<long> {};

INSTANTIATE_TEST_SUITE_P(Seeds, Lesson, ::testing::Values(1, 2, 3, 5, 7, 11, 13, 42, 99, 2026),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST_P(Lesson, Level1FirstMatch) {
    Start(1, GetParam());
    Swap(4, 3, 0, 1);
    EXPECT_GT(Board()->Score_Num, 0);
}

TEST_P(Lesson, Level2StripedMonsterThenItsColumn) {
    Start(2, GetParam());
    Swap(3, 2, 0, 1);
    ASSERT_NE(At(3, 3), nullptr);
    EXPECT_EQ(At(3, 3)->Skill_ID, Skill::Line_Column) << "four in a row make a striped monster";
    auto striped = Follow(At(3, 3));
    const int before = Board()->Score_Num;
    Swap(3, 3, 1, 0);
    EXPECT_FALSE(On_Board(striped)) << "the striped monster was matched";
    // its line of three, then at least four more of its column
    EXPECT_GE(Board()->Score_Num, before + 80 + 4 * 80);
}

TEST_P(Lesson, Level3BombThenItsBlast) {
    Start(3, GetParam());
    Swap(3, 2, 1, 0);
    ASSERT_NE(At(4, 2), nullptr);
    EXPECT_EQ(At(4, 2)->Skill_ID, Skill::Mini_Bomb) << "an L makes a bomb";
    auto bomb = Follow(At(4, 2));
    Swap(4, 1, 0, 1);
    Frames(120);  // the bomb's second blast
    ASSERT_TRUE(Until([this] { return Board()->IsCanTouch; }));
    EXPECT_FALSE(On_Board(bomb)) << "the bomb blasted and is gone";
}

TEST_P(Lesson, Level4ColourBombThenItsSwap) {
    Start(4, GetParam());
    Swap(4, 3, 0, 1);
    ASSERT_NE(At(4, 4), nullptr);
    EXPECT_EQ(At(4, 4)->Skill_ID, Skill::Colour_Bomb) << "five in a row make a colour bomb";
    auto bomb = Follow(At(4, 4));
    Swap(4, 4, 1, 0);
    EXPECT_FALSE(On_Board(bomb)) << "the colour bomb fired";
}

TEST_P(Lesson, Level5TwoLinesOnIce) {
    Start(5, GetParam());
    Swap(4, 2, 0, 1);
    for (int c = 3; c <= 5; ++c)
        for (int r = 2; r <= 3; ++r)
            EXPECT_EQ(Board()->Lattice[c][r].LatticeLife, 0) << "(" << c << ", " << r << ")";
}

TEST_P(Lesson, Level6MatchWhileTheColourBombStaysWalledIn) {
    Start(6, GetParam());
    Swap(6, 2, 0, 1);
    ASSERT_NE(At(0, 0), nullptr);
    EXPECT_EQ(At(0, 0)->Skill_ID, Skill::Colour_Bomb);
    EXPECT_TRUE(Board()->Lattice[1][0].IsStone);
    EXPECT_TRUE(Board()->Lattice[0][1].IsStone);
}

TEST_P(Lesson, Level7ThreeSwapsBringTreasuresDown) {
    Start(7, GetParam());
    Swap(2, 2, 0, 1);
    Swap(1, 3, 1, 0);
    Swap(5, 3, 1, 0);
    // both treasures have come down to the second row
    ASSERT_NE(At(1, 1), nullptr);
    EXPECT_EQ(At(1, 1)->Monster_ID, Kind::Collectable_First);
    ASSERT_NE(At(6, 1), nullptr);
    EXPECT_EQ(At(6, 1)->Monster_ID, Kind::Collectable_First);
}

}  // namespace
