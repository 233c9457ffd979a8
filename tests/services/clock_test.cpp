/*
 * Checks the clock's two modes: virtual time, which moves only when told to, and real time, which
 * follows the system. The mode is shared by the process, so the first test goes back to real time
 * at its end.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/Services.h"

namespace clk = eng::clock;

TEST(Clock, VirtualTimeIsSetAndAdvancedExactly) {
    clk::setVirtual(1700000000.0);
    EXPECT_TRUE(clk::isVirtual());
    EXPECT_DOUBLE_EQ(clk::now(), 1700000000.0);
    // Sixty steps of 0.5 make 30 seconds; 0.5 is exact in binary, so no rounding error builds up.
    for (int i = 0; i < 60; ++i) clk::advance(0.5);
    EXPECT_DOUBLE_EQ(clk::now(), 1700000030.0);
    clk::advance(-5);  // time never runs backwards
    EXPECT_DOUBLE_EQ(clk::now(), 1700000030.0);
    clk::useReal();
}

TEST(Clock, RealTimeFollowsTheSystemClock) {
    clk::useReal();
    EXPECT_FALSE(clk::isVirtual());
    // std::time gives whole seconds, rounded down, so the clock read next cannot be below it.
    double before = static_cast<double>(std::time(nullptr));
    double now = clk::now();
    EXPECT_GE(now, before);
    EXPECT_LT(now, before + 5);
    clk::advance(1000);  // advancing only moves virtual time
    EXPECT_LT(clk::now(), before + 5);
}
