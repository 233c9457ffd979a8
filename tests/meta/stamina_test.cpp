// The stamina clock: a point every 30 minutes of wall-clock time up to 6, credited from the
// saved stamp when the map is built and counted down frame by frame while it is shown.
#include <gtest/gtest.h>

#include "MetaKit.h"
#include "common/AllState.h"
#include "common/My_Common.h"

using metakit::kEpoch;
using metakit::Meta;

namespace {

struct Span_Case {
    const char* name;
    int stamina;
    int from[6];  // year, month, day, hour, minute, second
    int to[6];
    int tiLi;
    int secondsLeft;
};

class TowTime : public ::testing::TestWithParam<Span_Case> {
protected:
    void TearDown() override { ALL_State_Reset(); }
};

TEST_P(TowTime, CreditsWholeWindowsAndFillsBeyondTwoHours) {
    const Span_Case c = GetParam();
    ALL_TiLi_Num = c.stamina;
    int tiLi = -99, left = -99;
    C_GuanQia_Chouse::Tow_Time_Count(c.from[0], c.from[1], c.from[2], c.from[3], c.from[4], c.from[5], c.to[0],
                                     c.to[1], c.to[2], c.to[3], c.to[4], c.to[5], tiLi, left);
    EXPECT_EQ(tiLi, c.tiLi);
    EXPECT_EQ(left, c.secondsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, TowTime,
    ::testing::Values(
        Span_Case{"SameWindow", 3, {2026, 1, 5, 10, 0, 0}, {2026, 1, 5, 10, 25, 10}, 3, 290},
        Span_Case{"OneWindowOverMidnightAndMonthEnd", 3, {2026, 1, 31, 23, 50, 0}, {2026, 2, 1, 0, 20, 0}, 4, 1800},
        Span_Case{"HourTestFillsNearlyFull", 4, {2026, 1, 31, 23, 50, 0}, {2026, 2, 1, 0, 20, 0}, 6, 0},
        Span_Case{"ManyDaysFill", 3, {2026, 1, 15, 23, 50, 0}, {2026, 2, 1, 0, 20, 0}, 6, 0},
        Span_Case{"TwoMonthsFill", 0, {2026, 1, 31, 23, 59, 0}, {2026, 3, 1, 0, 0, 0}, 6, 0},
        Span_Case{"FebruaryOf2013HasTwentyEightDays", 1, {2013, 2, 28, 23, 0, 0}, {2013, 3, 1, 1, 0, 0}, 5, 1800},
        Span_Case{"ThatHourTestFillsFromTwo", 2, {2013, 2, 28, 23, 0, 0}, {2013, 3, 1, 1, 0, 0}, 6, 0},
        Span_Case{"LeapFebruaryMakesItTwoDays", 1, {2012, 2, 28, 23, 0, 0}, {2012, 3, 1, 1, 0, 0}, 6, 0},
        Span_Case{"FieldsNotDurations", 2, {2026, 1, 5, 10, 59, 0}, {2026, 1, 5, 12, 0, 0}, 6, 0},
        Span_Case{"ClockSetBackAnHourTakesNothing", 3, {2026, 1, 5, 10, 30, 0}, {2026, 1, 5, 9, 30, 0}, 3, 1800},
        Span_Case{"ClockSetBackAMonthTakesNothing", 3, {2026, 2, 5, 10, 0, 0}, {2026, 1, 5, 12, 0, 0}, 3, 1800}),
    [](const ::testing::TestParamInfo<Span_Case>& i) { return std::string(i.param.name); });

// Seconds left as the heads-up bar shows them ("mm:ss"), or -1 for "max".
int Seconds(const std::string& shown) {
    if (shown == "max") return -1;
    const size_t colon = shown.find(':');
    if (colon == std::string::npos) return -2;
    return std::stoi(shown.substr(0, colon)) * 60 + std::stoi(shown.substr(colon + 1));
}

}  // namespace

// The game closed with some stamina and some of the window left, opened again later.
struct Away_Case {
    int stamina;
    int countdown;  // left when the game was closed
    int minutes;    // away
    int tiLi;       // on the map afterwards
    int shown;      // seconds shown, -1 for "max"
};

class StaminaAway : public Meta, public ::testing::WithParamInterface<Away_Case> {};

TEST_P(StaminaAway, TheMapCreditsTheTimeAwayFromTheSavedStamp) {
    const Away_Case c = GetParam();
    First_Run();
    Store_Int("ALL_TiLi_Num", c.stamina);
    Store_Stamp(kEpoch, c.countdown);
    Launch(kEpoch + 60.0 * c.minutes);
    To_Map();
    h->step();  // a window that ran out shows "max" for the frame it gives its point in
    EXPECT_EQ(Shown_Stamina(), c.tiLi);
    EXPECT_EQ(My_GetInt("ALL_TiLi_Num"), c.tiLi);
    const int shown = Seconds(Shown_Countdown());
    if (c.shown < 0) EXPECT_EQ(shown, -1);
    else EXPECT_NEAR(shown, c.shown, 1);
}

INSTANTIATE_TEST_SUITE_P(Clock, StaminaAway,
                         ::testing::Values(Away_Case{3, 600, 5, 3, 300},       // still in the window
                                           Away_Case{3, 600, 25, 4, 1800},     // ran out: a point, a new window
                                           Away_Case{2, 600, 65, 4, 300},      // two whole windows
                                           Away_Case{5, 600, 180, 6, -1},      // hours away: full, stopped
                                           Away_Case{6, 0, 600, 6, -1}));      // full stays full

TEST_F(Meta, TheCountdownRunsOnTheMapAndStopsAtSix) {
    First_Run();
    Store_Int("ALL_TiLi_Num", 5);
    Store_Stamp(kEpoch, 1800);
    Launch(kEpoch, 0.5f);
    To_Map();
    const double t0 = h->time();
    EXPECT_NEAR(Seconds(Shown_Countdown()), 1800 - 0, 3);
    h->advance(600);
    EXPECT_NEAR(Seconds(Shown_Countdown()), 1200 - (h->time() - t0 - 600), 2);
    EXPECT_EQ(Shown_Stamina(), 5);
    ASSERT_TRUE(h->runUntil([this] { return Shown_Stamina() == 6; }, 1300));
    EXPECT_NEAR(h->time() - t0, 1800, 2) << "the point comes when the window ends";
    EXPECT_EQ(Shown_Countdown(), "max");
    h->advance(3600);
    EXPECT_EQ(Shown_Stamina(), 6) << "no regeneration beyond 6";
    EXPECT_EQ(ALL_Time_GetTiLi, 0);
}

TEST_F(Meta, TheCountdownIsCarriedAcrossTheTitleAndAcrossAQuitFromTheTitle) {
    First_Run();
    Store_Int("ALL_TiLi_Num", 4);
    Store_Stamp(kEpoch, 1800);
    Launch(kEpoch, 0.5f);
    To_Map();
    h->advance(600);
    const int before = Seconds(Shown_Countdown());
    EXPECT_NEAR(before, 1200, 3);
    Back_To_Title();
    h->advance(300);  // on the title the countdown does not run, the wall clock does
    To_Map();
    EXPECT_EQ(Shown_Stamina(), 4);
    EXPECT_NEAR(Seconds(Shown_Countdown()), before - 300, 3);

    // Back to the title once more and quit there; the game opens again 200 s later.
    const int left = Seconds(Shown_Countdown());
    Back_To_Title();
    h->advance(100);
    Tap(Title()->Exit_Item);
    Tap(Title()->Exit_TiShi->getChildren()[1]->getChildren()[0]);
    ASSERT_TRUE(eng::Director::get().hasEnded());
    const double now = eng::clock::now();
    Launch(now + 200, 0.5f);
    To_Map();
    EXPECT_EQ(Shown_Stamina(), 4);
    EXPECT_NEAR(Seconds(Shown_Countdown()), left - 300, 4);
}

TEST_F(Meta, AClockSetBackKeepsStaminaAndTheWindow) {
    First_Run();
    Store_Int("ALL_TiLi_Num", 3);
    Store_Stamp(kEpoch + 3600, 600);  // saved "later" than the clock now says
    Launch(kEpoch);
    To_Map();
    EXPECT_EQ(Shown_Stamina(), 3);
    EXPECT_NEAR(Seconds(Shown_Countdown()), 600, 1);
}

TEST_F(Meta, TheCountdownStandsStillWhileTheGameIsInTheBackground) {
    First_Run();
    Store_Int("ALL_TiLi_Num", 4);
    Store_Stamp(kEpoch, 1800);
    Launch(kEpoch);
    To_Map();
    h->step();
    const int before = Seconds(Shown_Countdown());
    eng::Director::get().pause();
    h->advance(120);
    EXPECT_EQ(Seconds(Shown_Countdown()), before);
    eng::Director::get().resume();
    h->advance(60);
    EXPECT_NEAR(Seconds(Shown_Countdown()), before - 60, 1);
}
