// Timers and per-frame updates: intervals, delays, repeats and unscheduling in virtual time.
#include <gtest/gtest.h>

#include "Harness.h"

using namespace eng;

namespace {

// Counts the per-frame calls and sums their time steps; nothing arrives until scheduleUpdate is
// called on the node.
struct Counter : Node {
    static Counter* create() {
        auto* c = new Counter;
        // Hands the creating reference to the autorelease pool, so a parent has to take the node
        // if it is to last; the fixture adds it to the scene at once.
        c->autorelease();
        return c;
    }
    void update(float dt) override {
        ++updates;
        total += dt;
    }
    int updates = 0;
    double total = 0;
};

struct TimersTest : ::testing::Test {
    TimersTest() {
        Director::get().runWithScene(Scene::create());
        node = Counter::create();
        h.scene()->addChild(node);
    }
    testkit::Harness h;
    // Not owned here: the pointer is valid for as long as the scene holds the node.
    Counter* node;
};

TEST_F(TimersTest, IntervalTimerFiresOnTimeThenStopsWhenUnscheduled) {
    int fired = 0;
    // The first call comes after one full interval, not at once: none at 0.05 s, one at 0.1 s, ten
    // at 1.0 s.
    node->schedule("t", [&](float) { ++fired; }, 0.1f);
    h.advance(0.05);
    EXPECT_EQ(fired, 0);
    h.advance(0.05);
    EXPECT_EQ(fired, 1);
    h.advance(0.9);
    EXPECT_EQ(fired, 10);
    node->unschedule("t");
    h.advance(1);
    EXPECT_EQ(fired, 10);
}

TEST_F(TimersTest, OnceAfterADelayAndRepeatCounts) {
    int once = 0, repeated = 0;
    node->scheduleOnce("once", [&](float) { ++once; }, 0.5f);
    // A repeat count of 2 means two calls after the first, three in all.
    node->schedule("rep", [&](float) { ++repeated; }, 0.1f, 2, 0.3f);  // at 0.3, 0.4, 0.5
    h.advance(0.45);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 2);
    h.advance(0.1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    h.advance(2);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(TimersTest, UpdateGetsEveryFrameAndNothingWhileTheDirectorIsPaused) {
    node->scheduleUpdate();
    h.step(30);
    EXPECT_EQ(node->updates, 30);
    EXPECT_NEAR(node->total, 0.5, 1e-5);
    Director::get().pause();
    h.step(30);
    EXPECT_EQ(node->updates, 30);
    EXPECT_NEAR(h.time(), 0.5, 1e-5) << "a paused frame loop does not advance the clock";
    Director::get().resume();
    h.step();
    // One more and not 31 more: frames missed during the pause are not made up.
    EXPECT_EQ(node->updates, 31);
    node->unscheduleUpdate();
    h.step(5);
    EXPECT_EQ(node->updates, 31);
}

TEST_F(TimersTest, ATimerMayUnscheduleItselfAndScheduleAnother) {
    int first = 0, second = 0;
    node->schedule("a", [&](float) {
        ++first;
        node->unschedule("a");
        // Without an interval the timer fires every frame, so the two steps below give two calls.
        node->schedule("b", [&](float) { ++second; });
    });
    h.step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a timer made during a frame starts in the next one";
    h.step(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
