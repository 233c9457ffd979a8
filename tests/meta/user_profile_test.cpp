/*
 * Checks how the player's saved values get from the store file into the game's global variables at
 * the title. The fixture plays one process after another: Launch puts the globals back and reads
 * the store from the test's own file, then UserXml_Title_Init fills the globals and returns true
 * for a first run. Changes reach a later launch through that file, so a test flushes the store
 * before launching again. Virtual time and a fixed zone make the saved dates exact.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "TempDir.h"
#include "common/AllState.h"
#include "common/My_Common.h"
#include "engine/Services.h"
#include "level_data/Level_Codes.h"
#include "meta/UserProfile.h"

namespace {

// One launch of the game: the state of a fresh process over the store file in `dir`.
class Launches : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned. The flag is kept apart since an unset TZ and an empty one are different things
        // to restore.
        if (tz) oldTz = tz;
        hadTz = tz != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // The date and hour the tests expect hold in UTC, so the zone has to be set as well as the
        // time.
        eng::clock::setVirtual(1362092400.0);  // 2013-02-28 23:00:00
    }
    void TearDown() override {
        // Store, globals and clock belong to the whole process, so what one test leaves in them
        // would show up in the next.
        eng::KeyValueStore::get().clear();
        ALL_State_Reset();
        eng::clock::useReal();
        if (hadTz) ::setenv("TZ", oldTz.c_str(), 1); else ::unsetenv("TZ");
        ::tzset();
    }
    // A new process: the variables at their start values, the store read from its file.
    eng::KeyValueStore& Launch() {
        // Nothing is flushed here: whatever the last launch kept in memory is dropped, and the
        // file decides what comes back.
        ALL_State_Reset();
        eng::KeyValueStore& s = eng::KeyValueStore::get();
        s.clear();
        s.open(dir.file("profile.kv"));
        return s;
    }
    // Lives as long as the fixture object, so two launches within one test share the file while
    // another test gets its own.
    testkit::TempDir dir;
    bool hadTz = false;
    std::string oldTz;
};

}  // namespace

TEST_F(Launches, AFreshInstallStartsWithTheFirstRunProfile) {
    eng::KeyValueStore& store = Launch();
    EXPECT_TRUE(UserXml_Title_Init());
    EXPECT_TRUE(ALL_First);
    EXPECT_EQ(ALL_TiLi_Num, 6);
    EXPECT_EQ(ALL_Gold_Num, 0);
    for (int t = 1; t <= 7; ++t) EXPECT_EQ(*ALL_Prop_Num(t), 0);
    EXPECT_TRUE(ALL_Music);
    EXPECT_TRUE(ALL_Sound);
    EXPECT_EQ(ALL_GuanQia_TongGuo, 0);  // only level 1 open
    EXPECT_EQ(ALL_NewUser_ZhiYing, 0);
    EXPECT_FALSE(ALL_Shop_ZhiYing);
    EXPECT_FLOAT_EQ(ALL_Time_GetTiLi, 1800);
    EXPECT_EQ(ALL_Time_Year, 2013);
    EXPECT_EQ(ALL_Time_Month, 2);
    EXPECT_EQ(ALL_Time_Day, 28);
    EXPECT_EQ(ALL_Time_Hour, 23);
    // and the store holds the same
    EXPECT_TRUE(store.getBool("ALL_First"));
    EXPECT_EQ(store.getInt("ALL_TiLi_Num"), 6);
    EXPECT_EQ(store.getInt("ALL_Time_GetTiLi"), 1800);
    EXPECT_EQ(store.getInt("ALL_Time_Day"), 28);
    // The first, a middle and the last level stand for all 60. The default of -1 tells a stored 0
    // from a missing key.
    for (int n : {1, 30, 60}) {
        std::string key = "GuanQia_" + std::to_string(n) + "_Level";
        EXPECT_TRUE(store.has(key));
        EXPECT_EQ(store.getInt(key, -1), 0);
    }
    EXPECT_TRUE(store.has("ALL_Speak_IsTrue_3"));
    // Asked with a default of true, so false can come from nothing but the stored value.
    EXPECT_FALSE(store.getBool("ALL_Speak_IsTrue_3", true));
}

TEST_F(Launches, ASecondLaunchKeepsWhatTheFirstSaved) {
    Launch();
    ASSERT_TRUE(UserXml_Title_Init());
    // The player plays: diamonds, a prop, progress, sound off, the clock saved at the map exit.
    ALL_Gold_Num = 250;
    My_SaveInt("ALL_Gold_Num", 250);
    My_SaveInt("ALL_Prop_Num_CaiSeDan", 2);
    My_SaveInt("ALL_GuanQia_TongGuo", 7);
    My_SaveInt("ALL_TiLi_Num", 4);
    My_SaveBool("ALL_Sound", false);
    My_SaveInt("GuanQia_3_Level", 2);
    // Ten minutes on from 23:00, so the stamp saved next must read 23:10 after the second launch.
    eng::clock::advance(600);
    // The fraction is cut, not rounded: 1234.9 is read back as 1234.
    UserXml_Save_TiLi_Clock(1234.9f);
    ASSERT_TRUE(eng::KeyValueStore::get().flush());

    Launch();
    EXPECT_FALSE(UserXml_Title_Init());
    EXPECT_EQ(ALL_Gold_Num, 250);
    EXPECT_EQ(ALL_Prop_Num_CaiSeDan, 2);
    EXPECT_EQ(ALL_GuanQia_TongGuo, 7);
    EXPECT_EQ(ALL_TiLi_Num, 4);
    EXPECT_FALSE(ALL_Sound);
    EXPECT_TRUE(ALL_Music);
    EXPECT_FLOAT_EQ(ALL_Time_GetTiLi, 1234.0f);  // whole seconds
    EXPECT_EQ(ALL_Time_Hour, 23);
    EXPECT_EQ(ALL_Time_Min, 10);
    EXPECT_EQ(My_GetInt("GuanQia_3_Level"), 2);  // stars are read by their users, not reset
}

TEST_F(Launches, TheTitleReloadsWithoutResetting) {
    Launch();
    UserXml_Title_Init();
    My_SaveInt("ALL_Gold_Num", 90);
    ALL_Gold_Num = 90;
    // No Launch in between, so globals and store are still those of this run; a reset would bring
    // the 90 back to 0.
    EXPECT_FALSE(UserXml_Title_Init());  // back to the title in the same run
    EXPECT_EQ(ALL_Gold_Num, 90);
}

TEST_F(Launches, AProfileThatLostOnlyItsFirstRunFlagIsKept) {
    // a store with progress but without the flag, as a hand-edited file might be
    eng::KeyValueStore& s = Launch();
    s.setInt("ALL_GuanQia_TongGuo", 12);
    s.setInt("ALL_Gold_Num", 500);
    // Guards the premise: if opening the store had set the flag, the test would no longer cover a
    // profile without it.
    ASSERT_FALSE(s.has("ALL_First"));
    EXPECT_FALSE(UserXml_Title_Init());
    EXPECT_EQ(ALL_GuanQia_TongGuo, 12);
    EXPECT_EQ(ALL_Gold_Num, 500);
    EXPECT_TRUE(s.getBool("ALL_First"));
}

TEST_F(Launches, EachLevelOffersItsProps) {
    Launch();
    UserXml_Title_Init();
    struct Case { int level; std::vector<int> props; };
    const Case cases[] = {
        {1, {0, 0, 0, 0}},  {2, {0, 0, 0, 0}},  {3, {3, 1, 2, 5}},  {4, {6, 1, 2, 5}},
        {5, {4, 1, 2, 5}},  {6, {3, 1, 2, 7}},  {8, {4, 3, 2, 5}},  {40, {4, 3, 6, 5}},
        {42, {6, 1, 2, 7}}, {51, {4, 1, 6, 5}}, {59, {3, 1, 2, 6}}, {60, {3, 1, 2, 6}},
        {57, {3, 1, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Levels count from 1 and rows from 0, so level 60 is row 59. A row has four slots, and
        // levels 1 and 2 hold 0 in all of them.
        const int* row = ALL_GuanQia_Prop_Init[c.level - 1];
        EXPECT_EQ(std::vector<int>(row, row + 4), c.props);
    }
}

TEST(ProcessState, StartValuesAndPropTable) {
    ALL_State_Reset();
    EXPECT_FLOAT_EQ(ALL_W, 1.0f);
    EXPECT_EQ(ALL_MoShi, Mode::Score);
    EXPECT_EQ(ALL_LastScene, -1);
    EXPECT_EQ(ALL_ThisScene, 0);
    EXPECT_TRUE(ALL_Music);
    EXPECT_FALSE(ALL_First);
    EXPECT_FALSE(IsBack);
    EXPECT_EQ(ALL_Prop_Num(0), nullptr);
    EXPECT_EQ(ALL_Prop_Num(8), nullptr);
    // The result points at the global itself, so a caller can change the count through it. Types 1
    // to 7 are valid; 0 and 8 give null and must not be dereferenced.
    EXPECT_EQ(ALL_Prop_Num(7), &ALL_Prop_Num_XiaoTieChui);
    const int prices[8] = {0, 150, 150, 300, 300, 150, 300, 300};
    for (int t = 0; t < 8; ++t) EXPECT_EQ(ALL_Prop_Price(t), prices[t]) << t;
}
