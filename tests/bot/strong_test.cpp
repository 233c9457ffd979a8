// The strong player looks ahead in forked copies of the game: it plays the same game for the
// same seed, its look-aheads never draw from the real game's random source (a plain replay of
// the swaps it chose meets the same random state at every turn), and a look-ahead that crashes
// or hangs costs the game nothing but that look-ahead.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Level_Player.h"
#include "common/My_Common.h"

namespace {

std::string Text(const autoplay::Action& a) {
    char t[128];
    std::snprintf(t, sizeof t, "%d swap %d %d %d %d prop %d/%d at %d %d %d %d", static_cast<int>(a.type), a.swap.x,
                  a.swap.y, a.swap.tx, a.swap.ty, a.slot, a.prop, a.x1, a.y1, a.x2, a.y2);
    return t;
}

std::string Random_State() {
    const My_Random_State s = My_Random_Get_State();
    char t[32];
    std::snprintf(t, sizeof t, "%04x%04x%04x", s.Xi[0], s.Xi[1], s.Xi[2]);
    return t;
}

// Passes every call on and writes down the actions chosen.
class Recording : public autoplay::Policy {
public:
    Recording(std::unique_ptr<autoplay::Policy> inner, std::vector<autoplay::Action>& chosen)
        : inner_(std::move(inner)), chosen_(chosen) {}
    autoplay::Action Decide(const autoplay::Situation& s, std::mt19937& rng) override {
        const autoplay::Action a = inner_->Decide(s, rng);
        chosen_.push_back(a);
        return a;
    }
    void Round_Over(const std::string& result) override { inner_->Round_Over(result); }
    bool Fast() const override { return inner_->Fast(); }

private:
    std::unique_ptr<autoplay::Policy> inner_;
    std::vector<autoplay::Action>& chosen_;
};

// Plays back a list of actions, nothing else.
class Replay : public autoplay::Policy {
public:
    explicit Replay(std::vector<autoplay::Action> actions) : actions_(std::move(actions)) {}
    autoplay::Action Decide(const autoplay::Situation&, std::mt19937&) override {
        return next_ < actions_.size() ? actions_[next_++] : autoplay::Action{};
    }

private:
    std::vector<autoplay::Action> actions_;
    size_t next_ = 0;
};

struct Game {
    autoplay::Level_Result result;
    std::vector<autoplay::Action> chosen;
    std::vector<std::string> randoms;  // the game's random state at each turn
    autoplay::Plan_Stats stats;
};

autoplay::Play_Options Options(int level, long seed) {
    autoplay::Play_Options o;
    o.level = level;
    o.seed = seed;
    o.resources = LM_RESOURCES_DIR;
    o.check_board = false;
    o.fast = true;
    o.plan.swaps = 3;
    o.plan.rollouts = 2;
    o.plan.depth = 1;
    return o;
}

void Play_Strong(Game& g, autoplay::Play_Options o) {
    o.plan.stats = &g.stats;
    o.make_policy = [&g, plan = o.plan] {
        return std::make_unique<Recording>(autoplay::Make_Strong_Policy(plan), g.chosen);
    };
    o.each_turn = [&g] { g.randoms.push_back(Random_State()); };
    g.result = autoplay::Play_Level(o);
}

struct Case {
    int level;
    long seed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << " seed " << c.seed; }

class StrongPlayer : public ::testing::TestWithParam<Case> {};

TEST_P(StrongPlayer, PlaysTheSameGameForASeed) {
    Game a, b;
    Play_Strong(a, Options(GetParam().level, GetParam().seed));
    Play_Strong(b, Options(GetParam().level, GetParam().seed));
    ASSERT_FALSE(a.result.failed) << a.result.detail;
    EXPECT_GT(a.stats.decisions, 0) << "it looked ahead";
    EXPECT_EQ(a.stats.failed, 0);
    EXPECT_EQ(a.result.result, b.result.result);
    EXPECT_EQ(a.result.score, b.result.score);
    ASSERT_EQ(a.chosen.size(), b.chosen.size());
    for (size_t i = 0; i < a.chosen.size(); ++i) EXPECT_EQ(Text(a.chosen[i]), Text(b.chosen[i])) << "turn " << i;
}

TEST_P(StrongPlayer, LooksAheadWithoutDrawingFromTheGame) {
    Game strong;
    Play_Strong(strong, Options(GetParam().level, GetParam().seed));
    ASSERT_FALSE(strong.result.failed) << strong.result.detail;

    Game replay;
    autoplay::Play_Options o = Options(GetParam().level, GetParam().seed);
    o.make_policy = [&strong] { return std::make_unique<Replay>(strong.chosen); };
    o.each_turn = [&replay] { replay.randoms.push_back(Random_State()); };
    replay.result = autoplay::Play_Level(o);
    EXPECT_EQ(replay.result.result, strong.result.result);
    EXPECT_EQ(replay.result.score, strong.result.score);
    EXPECT_EQ(replay.randoms, strong.randoms);
}

// A score level on moves, a merge level, and a timed collect level (played at a person's pace).
INSTANTIATE_TEST_SUITE_P(Levels, StrongPlayer, ::testing::Values(Case{3, 1}, Case{20, 2}, Case{40, 1}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return "Level" + std::to_string(i.param.level) + "Seed" + std::to_string(i.param.seed);
                         });

TEST(StrongPlayerLookAhead, SurvivesACrashAndAHang) {
    Game g;
    autoplay::Play_Options o = Options(3, 1);
    o.plan.swaps = 2;
    o.plan.rollouts = 2;
    o.plan.rollout_seconds = 0.5;
    // The first turn's look-aheads: the first of each candidate crashes, the second hangs.
    o.plan.in_rollout = [](int decision, int rollout) {
        if (decision != 0) return;
        if (rollout == 0) {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
            std::abort();
        }
        for (;;) pause();
    };
    Play_Strong(g, o);
    ASSERT_FALSE(g.result.failed) << g.result.detail;
    EXPECT_TRUE(g.result.result == "won" || g.result.result == "lost");
    EXPECT_EQ(g.stats.failed, 4);
    EXPECT_EQ(g.stats.timed_out, 2);
    EXPECT_GT(g.stats.decisions, 1) << "the later turns looked ahead as usual";
}

}  // namespace
