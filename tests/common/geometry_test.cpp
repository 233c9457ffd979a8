/*
 * Checks the plane helpers by calling them directly, with no engine running: the direction from
 * one point to another in degrees, the distance between two points and the absolute value of a
 * float.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/My_Common.h"

TEST(Direction, CountsDegreesCounterClockwiseFromTheRight) {
    struct Case { eng::Vec2 to; float expect; };
    // Straight left is expected as +180, not -180; {30, 52} gives atan(52 / 30), about 60.02.
    const Case cases[] = {
        {{10, 0}, 0},      {{0, 10}, 90},     {{-10, 0}, 180},  {{0, -10}, -90},
        {{-10, -10}, -135}, {{10, 10}, 45},   {{10, -10}, -45}, {{-10, 10}, 135},
        {{0, 0.5f}, 90},   {{0, -0.5f}, -90}, {{30, 52}, 60.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
        EXPECT_NEAR(Apoint_Bpoint_AnlgeCount_2({0, 0}, c.to), c.expect, 0.01f);
        // only the difference counts
        EXPECT_NEAR(Apoint_Bpoint_AnlgeCount_2({100, 50}, {100 + c.to.x, 50 + c.to.y}), c.expect, 0.01f);
    }
}

TEST(Direction, TheSamePointGivesNoDirection) {
    // NaN compares unequal even to itself, so only isnan can check this result.
    EXPECT_TRUE(std::isnan(Apoint_Bpoint_AnlgeCount_2({3, 3}, {3, 3})));
}

TEST(Distance, IsTheLengthOfTheDifference) {
    EXPECT_FLOAT_EQ(Apoint_Bpoint_Count({0, 0}, {3, 4}), 5);
    EXPECT_FLOAT_EQ(Apoint_Bpoint_Count({3, 4}, {0, 0}), 5);
    EXPECT_FLOAT_EQ(Apoint_Bpoint_Count({220, 60}, {220, 420}), 360);
    EXPECT_FLOAT_EQ(Apoint_Bpoint_Count({1, 1}, {1, 1}), 0);
    EXPECT_FLOAT_EQ(My_abs_Float(-2.5f), 2.5f);
    EXPECT_FLOAT_EQ(My_abs_Float(2.5f), 2.5f);
}
