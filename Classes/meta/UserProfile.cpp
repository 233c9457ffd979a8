// The player's profile in the key-value store.
#include "meta/UserProfile.h"

#include <cstdio>
#include <initializer_list>

#include "common/AllState.h"
#include "common/My_Common.h"
#include "common/Prop_Record.h"
#include "engine/Services.h"

namespace {

// Changes the variable and its store key in one call, so both hold the same value afterwards;
// Save_Bool does the same for flags.
void Save_Int(const char* key, int& variable, int value) {
    variable = value;
    My_SaveInt(key, value);
}

void Save_Bool(const char* key, bool& variable, bool value) {
    variable = value;
    My_SaveBool(key, value);
}

// Keys that only a profile written by an earlier run can hold.
bool Store_Holds_A_Profile() {
    // One key is enough and only its presence counts, so a counter saved as 0 still proves a
    // profile. ALL_First is left out because UserXml_Title_Init asks this just when that flag
    // reads false.
    const eng::KeyValueStore& s = eng::KeyValueStore::get();
    for (const Prop_Record& p : ALL_Prop_Records)
        if (s.has(p.Save_Key)) return true;
    static const char* const kOthers[] = {"ALL_Gold_Num", "ALL_TiLi_Num", "ALL_GuanQia_TongGuo",
                                          "ALL_Music", "ALL_Sound", "ALL_Time_GetTiLi",
                                          "ALL_Time_Year", "ALL_NewUser_ZhiYing"};
    for (const char* k : kOthers)
        if (s.has(k)) return true;
    return false;
}

}  // namespace

// Saves fixed starting values, not the current ones, so calling it on a profile in use wipes the
// player's progress, stars and settings. UserXml_Title_Init calls it only when no trace of a
// profile is found.
void UserXml_Save() {
    for (const Prop_Record& p : ALL_Prop_Records) Save_Int(p.Save_Key, *p.Counter, 0);
    Save_Int("ALL_Gold_Num", ALL_Gold_Num, 0);
    Save_Int("ALL_TiLi_Num", ALL_TiLi_Num, 6);
    Save_Int("ALL_GuanQia_TongGuo", ALL_GuanQia_TongGuo, 0);
    Save_Bool("ALL_Music", ALL_Music, true);
    Save_Bool("ALL_Sound", ALL_Sound, true);
    // Set in two steps because Save_Int needs an int variable, while UserXml_Load casts this value
    // to float.
    ALL_Time_GetTiLi = 1800;
    My_SaveInt("ALL_Time_GetTiLi", 1800);
    // The longest key, ALL_Speak_IsTrue_3, needs 18 characters and a terminator, so 32 bytes are
    // enough for both loops.
    char key[32];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(key, sizeof key, "ALL_Speak_IsTrue_%d", i);
        My_SaveBool(key, false);
    }
    // Numbered from 1, unlike the flags above. Neither set has a variable to update here, so only
    // the store is written.
    for (int n = 1; n <= 60; ++n) {
        std::snprintf(key, sizeof key, "GuanQia_%d_Level", n);
        My_SaveInt(key, 0);
    }
    Save_Int("ALL_NewUser_ZhiYing", ALL_NewUser_ZhiYing, 0);
    Save_Bool("ALL_Shop_ZhiYing", ALL_Shop_ZhiYing, false);
    GetTime(ALL_Time_Year, ALL_Time_Month, ALL_Time_Day, ALL_Time_Hour, ALL_Time_Min, ALL_Time_Sec);
    My_SaveInt("ALL_Time_Year", ALL_Time_Year);
    My_SaveInt("ALL_Time_Month", ALL_Time_Month);
    My_SaveInt("ALL_Time_Day", ALL_Time_Day);
    My_SaveInt("ALL_Time_Hour", ALL_Time_Hour);
    My_SaveInt("ALL_Time_Min", ALL_Time_Min);
    My_SaveInt("ALL_Time_Sec", ALL_Time_Sec);
}

// Overwrites the variables with the stored values, so a change that was never saved is lost at the
// next title build. Star counts and story flags are not read here.
void UserXml_Load() {
    for (const Prop_Record& p : ALL_Prop_Records) *p.Counter = My_GetInt(p.Save_Key);
    ALL_Gold_Num = My_GetInt("ALL_Gold_Num");
    ALL_TiLi_Num = My_GetInt("ALL_TiLi_Num");
    ALL_GuanQia_TongGuo = My_GetInt("ALL_GuanQia_TongGuo");
    ALL_Music = My_GetBool("ALL_Music");
    ALL_Sound = My_GetBool("ALL_Sound");
    ALL_Time_Year = My_GetInt("ALL_Time_Year");
    ALL_Time_Month = My_GetInt("ALL_Time_Month");
    ALL_Time_Day = My_GetInt("ALL_Time_Day");
    ALL_Time_Hour = My_GetInt("ALL_Time_Hour");
    ALL_Time_Min = My_GetInt("ALL_Time_Min");
    ALL_Time_Sec = My_GetInt("ALL_Time_Sec");
    ALL_Shop_ZhiYing = My_GetBool("ALL_Shop_ZhiYing");
    ALL_NewUser_ZhiYing = My_GetInt("ALL_NewUser_ZhiYing");
    ALL_Time_GetTiLi = static_cast<float>(My_GetInt("ALL_Time_GetTiLi"));
}

void All_QuanJu_GuanQia_Prop_Init() {
    struct Offer {
        int Props[4];
        std::initializer_list<int> Levels;
    };
    // No level stands in two rows; if one did, the later row would win.
    static const Offer kOffers[] = {
        {{6, 1, 2, 5}, {4, 11, 19, 26, 33, 43, 47, 49, 53, 55}},
        {{4, 1, 2, 5}, {5, 13, 18, 25, 30, 37}},
        {{3, 1, 2, 7}, {6, 12, 16, 23, 31, 46, 58}},
        {{4, 3, 2, 5}, {8, 15, 22, 29, 35, 54}},
        {{3, 1, 2, 6}, {36, 59, 60}},
        {{4, 3, 6, 5}, {40}},
        {{6, 1, 2, 7}, {42}},
        {{4, 1, 6, 5}, {51}},
    };
    static const int kStandard[4] = {3, 1, 2, 5};
    // Each level gets a row before the exceptions replace some: levels 1 and 2 get zeros, level 3
    // keeps 3, 1, 2, 5, and level 4 ends as 6, 1, 2, 5.
    for (int level = 1; level <= 60; ++level) {
        int* row = ALL_GuanQia_Prop_Init[level - 1];
        for (int i = 0; i < 4; ++i) row[i] = level <= 2 ? 0 : kStandard[i];
    }
    for (const Offer& o : kOffers)
        for (int level : o.Levels)
            for (int i = 0; i < 4; ++i) ALL_GuanQia_Prop_Init[level - 1][i] = o.Props[i];
}

bool UserXml_Title_Init() {
    ALL_First = My_GetBool("ALL_First");
    bool firstRun = false;
    if (ALL_First) {
        UserXml_Load();
    } else if (Store_Holds_A_Profile()) {
        // The flag alone went missing: the progress is still there, so keep it.
        ALL_First = true;
        My_SaveBool("ALL_First", true);
        UserXml_Load();
    } else {
        firstRun = true;
        ALL_First = true;
        My_SaveBool("ALL_First", true);
        UserXml_Save();
    }
    // Needed on every path, because the offers are not kept in the store.
    All_QuanJu_GuanQia_Prop_Init();
    return firstRun;
}
