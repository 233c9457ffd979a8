// The casual player plays for the level's goal where the greedy bot takes the longest line,
// and reaches for a prop where one helps: small boards of the test's own in a real level scene.
#include <gtest/gtest.h>

#include <random>

#include "Bot.h"
#include "FightKit.h"
#include "common/AllState.h"

namespace {

// The kit's pattern has no line and no move. Moves are added: on row 0, (2, 1) down lines up
// three of kind 2 (and (2, 0) left three of kind 2 in column 2); on row 5, kind 3 stands ready
// for longer lines (four, and two lines at once).
struct Two_Moves : testkit::TestLevel {
    Two_Moves() {
        put(0, 0, 2);
        put(1, 0, 2);
        put(2, 1, 2);
        put(4, 5, 3);
        put(5, 5, 3);
        put(7, 5, 3);
        put(6, 4, 3);
    }
};

class Policy : public fightkit::Fight {
protected:
    testkit::Move Choice(const std::string& policy) {
        autoplay::Situation s;
        EXPECT_TRUE(autoplay::Read_Situation(20, s));
        std::mt19937 rng(7);
        const autoplay::Action a = autoplay::Make_Policy(policy)->Decide(s, rng);
        EXPECT_EQ(a.type, autoplay::Action::Type::Swap) << a.why;
        return a.swap;
    }
    static bool Is_Row_0_Move(const testkit::Move& m) {
        return (m.x == 2 && m.y == 1 && m.tx == 2 && m.ty == 0) || (m.x == 2 && m.y == 0 && m.tx == 2 && m.ty == 1);
    }
    // Either of the two swaps that line up three of kind 2.
    static bool Is_Kind_2_Move(const testkit::Move& m) {
        return Is_Row_0_Move(m) || (m.x == 2 && m.y == 0 && m.tx == 1 && m.ty == 0) ||
               (m.x == 1 && m.y == 0 && m.tx == 2 && m.ty == 0);
    }
};

TEST_F(Policy, GreedyTakesTheLongerLine) {
    Start_Playing(Two_Moves());
    EXPECT_FALSE(Is_Kind_2_Move(Choice("greedy")));
}

TEST_F(Policy, CasualTakesTheTargetKindOnACountLevel) {
    Two_Moves level;
    level.mode = 3;
    level.extra = "JiShuTagNum=\"10\" JiShuTagID=\"2\"";
    Start_Playing(level);
    EXPECT_TRUE(Is_Kind_2_Move(Choice("casual")));
}

TEST_F(Policy, CasualBreaksTheIceOnAnUnlockLevel) {
    Two_Moves level;
    level.mode = 5;
    level.extra = "ObstaclesNum=\"3\"";
    for (int x = 0; x < 3; ++x) level.at(x, 0).layers = 1;
    Start_Playing(level);
    EXPECT_TRUE(Is_Row_0_Move(Choice("casual"))) << "the line over the three layers of ice";
}

TEST_F(Policy, CasualClearsTheLatticesUnderATreasure) {
    // A treasure on (2, 3): the line that helps it down stands in its column. (1, 0) and (2, 0)
    // swapped line up three of kind 2 on (2, 0), (2, 1), (2, 2) under it.
    testkit::TestLevel level;
    level.mode = 6;
    level.extra = "ShouJiTagNum=\"1\" ShouJiTagID=\"8\"";
    level.put(2, 3, 8);
    level.put(1, 0, 2);
    level.put(2, 1, 2);
    level.put(2, 2, 2);
    level.put(4, 5, 3);
    level.put(5, 5, 3);
    level.put(7, 5, 3);
    level.put(6, 4, 3);
    Start_Playing(level);
    const testkit::Move m = Choice("casual");
    const bool under = (m.x == 1 && m.y == 0 && m.tx == 2 && m.ty == 0) || (m.x == 2 && m.y == 0 && m.tx == 1 && m.ty == 0);
    EXPECT_TRUE(under) << "(" << m.x << ", " << m.y << ") onto (" << m.tx << ", " << m.ty << ")";
}

TEST_F(Policy, CasualTurnsTheHourglassWhenTheClockRunsOut) {
    Two_Moves level;
    level.timed = true;
    level.mode = 2;
    level.props[0] = 6;
    Start_Playing(level);
    autoplay::Situation s;
    ASSERT_TRUE(autoplay::Read_Situation(20, s));
    s.prop_stock[0] = 1;
    std::mt19937 rng(7);
    std::unique_ptr<autoplay::Policy> casual = autoplay::Make_Policy("casual");
    s.seconds_left = 30;
    EXPECT_EQ(casual->Decide(s, rng).type, autoplay::Action::Type::Swap) << "time enough: no prop";
    s.seconds_left = 8;
    const autoplay::Action a = casual->Decide(s, rng);
    ASSERT_EQ(a.type, autoplay::Action::Type::Prop);
    EXPECT_EQ(a.prop, 6);
    EXPECT_EQ(a.slot, 1);
    s.prop_stock[0] = 0;
    EXPECT_EQ(casual->Decide(s, rng).type, autoplay::Action::Type::Swap) << "none owned: no prop";
}

}  // namespace
