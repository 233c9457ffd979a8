/*
 * Checks the calendar, leap year, saved value and random number helpers against known results. The
 * clock, the time zone, the key-value store and the C library's random state are shared by the
 * whole process, so the tests set what they need first and put the clock, zone and store back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "TempDir.h"
#include "common/My_Common.h"

namespace {

// Local time is the process's time zone; the tests pin it to UTC and restore it.
class InUTC : public ::testing::Test {
protected:
    // The old value is copied because setenv may invalidate the pointer that getenv returned. The
    // flag tells an unset TZ from an empty one, so that TearDown can restore either.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        if (tz) oldTz = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        if (hadTz)
            ::setenv("TZ", oldTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        eng::clock::useReal();
    }
    bool hadTz = false;
    std::string oldTz;
};

}  // namespace

TEST_F(InUTC, GetTimeReadsTheEngineClockAsLocalCalendarTime) {
    struct Case { double epoch; int y, mo, d, h, mi, s; };
    const Case cases[] = {
        {1362092400.0, 2013, 2, 28, 23, 0, 0},
        {1362095999.75, 2013, 2, 28, 23, 59, 59},  // fractions of a second are cut off
        {1362096000.0, 2013, 3, 1, 0, 0, 0},
        {1330520709.0, 2012, 2, 29, 13, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.epoch);
        eng::clock::setVirtual(c.epoch);
        int y, mo, d, h, mi, s;
        GetTime(y, mo, d, h, mi, s);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(mo, c.mo);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(mi, c.mi);
        EXPECT_EQ(s, c.s);
    }
    // time passes with the clock
    eng::clock::setVirtual(1362095999.0);
    // One second before midnight plus 61 gives 00:01:00 on 1 March, so the carry runs through
    // minute, hour, day and month.
    eng::clock::advance(61);
    int y, mo, d, h, mi, s;
    GetTime(y, mo, d, h, mi, s);
    EXPECT_EQ(mo, 3);
    EXPECT_EQ(mi, 1);
    EXPECT_EQ(s, 0);
}

TEST(LeapYear, FollowsTheGregorianRule) {
    struct Case { int year; bool leap; };
    // 1900 and 2100 divide by 100 but not by 400 and are common years; 2000 and 2400 divide by 400
    // and are leap years.
    for (const Case& c : {Case{2000, true}, {2012, true}, {2016, true}, {1900, false},
                          {2013, false}, {2100, false}, {2400, true}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(isLeap(c.year), c.leap);
    }
}

TEST(SavedState, WrappersReadZeroAndFalseUntilWritten) {
    testkit::TempDir dir;
    eng::KeyValueStore& store = eng::KeyValueStore::get();
    // The store is a single shared object, so values left by an earlier test would spoil the reads
    // of zero and false below.
    store.clear();
    store.open(dir.file("profile.kv"));
    EXPECT_EQ(My_GetInt("ALL_Gold_Num"), 0);
    EXPECT_FALSE(My_GetBool("ALL_Music"));
    My_SaveInt("ALL_Gold_Num", 350);
    My_SaveBool("ALL_Music", true);
    My_SaveInt("ALL_TiLi_Num", -2);
    EXPECT_EQ(My_GetInt("ALL_Gold_Num"), 350);
    EXPECT_TRUE(My_GetBool("ALL_Music"));
    EXPECT_EQ(My_GetInt("ALL_TiLi_Num"), -2);
    EXPECT_FALSE(dir.exists("profile.kv"));  // written at the end of the frame, not by the set
    store.clear();
}

TEST(Random, IsTheCLibrarysOneSequence) {
    My_Random_Seed(1234);
    long mine[20];
    // All twenty numbers are drawn before srand48 is called again: both sides use the same
    // generator state, and taking turns would advance it twice per comparison.
    for (long& v : mine) v = My_Random();
    srand48(1234);
    for (long v : mine) {
        EXPECT_EQ(v, lrand48());
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 2147483648L);
    }
}

TEST(Random, SeedingFromTheClockUsesWholeSeconds) {
    eng::clock::setVirtual(1700000000.9);
    My_Random_Seed_Now();
    long a = My_Random();
    // The .9 is cut off, not rounded up; a seed of 1700000001 would start another sequence.
    srand48(1700000000);
    EXPECT_EQ(a, lrand48());
    eng::clock::useReal();
}
