// The bot's fast path (frames with nothing due passed at once, nothing drawn) plays exactly the
// game that stepping and drawing every frame plays: every level with three seeds, the casual
// player with its props, timed levels at its pace and the frenzy at the end. At every turn the
// two games must agree on the frame, the clock, the score, the moves, the goal counters, every
// lattice and the game's random source.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Level_Player.h"
#include "engine/Director.h"
#include "fight/C_Fight_Scene.h"
#include "fight/LevelDump.h"

namespace {

// Where the game's random source stands, read without drawing from it.
std::string Random_State() {
    unsigned short probe[3] = {1, 2, 3};
    unsigned short* old = seed48(probe);
    unsigned short saved[3] = {old[0], old[1], old[2]};
    seed48(saved);
    char text[48];
    std::snprintf(text, sizeof text, "%04x%04x%04x", saved[0], saved[1], saved[2]);
    return text;
}

std::string Turn_Picture() {
    std::string p = "frame " + std::to_string(eng::Director::get().frameCount());
    char clock[48] = "";
    if (C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This())
        std::snprintf(clock, sizeof clock, " clock %a", static_cast<double>(hud->Time_Num));
    return p + clock + " random " + Random_State() + "\n" + LevelDump::Json();
}

struct Played {
    autoplay::Level_Result result;
    std::vector<std::string> turns;
};

Played Play(int level, long seed, bool fast) {
    Played p;
    autoplay::Play_Options o;
    o.level = level;
    o.seed = seed;
    o.resources = LM_RESOURCES_DIR;
    o.check_board = false;
    o.fast = fast;
    o.each_turn = [&p] { p.turns.push_back(Turn_Picture()); };
    p.result = autoplay::Play_Level(o);
    return p;
}

class FastPath : public ::testing::TestWithParam<long> {};

TEST_P(FastPath, PlaysEveryLevelAsEveryFrameDoes) {
    const long seed = GetParam();
    for (int level = 1; level <= 60; ++level) {
        SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
        const Played slow = Play(level, seed, false);
        const Played fast = Play(level, seed, true);
        ASSERT_FALSE(slow.result.failed) << slow.result.detail;
        EXPECT_EQ(fast.result.result, slow.result.result);
        EXPECT_EQ(fast.result.score, slow.result.score);
        EXPECT_EQ(fast.result.swaps, slow.result.swaps);
        EXPECT_EQ(fast.result.props_used, slow.result.props_used);
        EXPECT_EQ(fast.result.moves_left, slow.result.moves_left);
        EXPECT_EQ(fast.result.used, slow.result.used);
        EXPECT_EQ(fast.result.seconds, slow.result.seconds);
        ASSERT_EQ(fast.turns.size(), slow.turns.size());
        for (size_t t = 0; t < slow.turns.size(); ++t)
            ASSERT_EQ(fast.turns[t], slow.turns[t]) << "turn " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FastPath, ::testing::Values(1L, 2L, 3L));

}  // namespace
