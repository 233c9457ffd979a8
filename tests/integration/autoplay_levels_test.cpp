// Whole levels of the game's level file played by the autoplay bot: the levels and seeds on
// which it once found a fault (input back while monsters were still falling, a reshuffle over a
// pending fall, a monster moved twice in one fall left on the wrong lattice) now play to a
// result with every settled board intact.
#include <gtest/gtest.h>

#include <ostream>

#include "Level_Player.h"

namespace {

struct Case {
    int level;
    long seed;
};
void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << ", seed " << c.seed; }

class AutoplayLevel : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(AutoplayLevel, PlaysToAResultWithEverySettledBoardIntact) {
    autoplay::Play_Options o;
    o.level = GetParam().level;
    o.seed = GetParam().seed;
    o.resources = LM_RESOURCES_DIR;
    // The bot that found them: the best line anywhere, no props, a swap as soon as it may.
    o.policy = "greedy";
    o.props = 0;
    o.pace_seconds = 0;
    const autoplay::Level_Result r = autoplay::Play_Level(o);
    EXPECT_FALSE(r.failed) << r.result << ": " << r.detail;
    EXPECT_TRUE(r.result == "won" || r.result == "lost") << r.result;
    EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    EXPECT_GT(r.swaps, 0);
}

INSTANTIATE_TEST_SUITE_P(FoundFaults, AutoplayLevel,
                         ::testing::Values(Case{15, 1}, Case{25, 1}, Case{41, 1}, Case{45, 1}, Case{55, 1}, Case{23, 27}, Case{31, 27},
                                           Case{60, 2}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return "Level" + std::to_string(i.param.level) + "Seed" +
                                    std::to_string(i.param.seed);
                         });
