// The process-wide state and its values at process start.
#include "common/AllState.h"

#include "common/My_Common.h"
#include "common/Prop_Record.h"

// These are constant initialisers, so they hold before any global constructor runs.
// ALL_State_Reset repeats the values by hand: a variable added or changed here needs the same
// change there.
float ALL_W = 1.0f;
float ALL_H = 1.0f;
int ALL_MoShi = 1;
int ALL_LastScene = -1;
int ALL_ThisScene = 0;
bool ALL_IsAgain = false;
int ALL_IsOpenNew_GuanQia = 0;
int ALL_Chouse_GuanQia = 0;
int ALL_GuanQia_Prop_Init[60][4] = {};
bool ALL_Music = true;
bool ALL_Sound = true;
bool ALL_Music_Title_IsTrue = false;
int ALL_Prop_Num_PaiPaiDan = 0;
int ALL_Prop_Num_MiNiDan = 0;
int ALL_Prop_Num_CaiSeDan = 0;
int ALL_Prop_Num_ChongZuKa = 0;
int ALL_Prop_Num_ZhiHuanKa = 0;
int ALL_Prop_Num_ShiShaLou = 0;
int ALL_Prop_Num_XiaoTieChui = 0;
int ALL_Gold_Num = 0;
bool ALL_First = false;
int ALL_NewUser_ZhiYing = 0;
bool ALL_Shop_ZhiYing = false;
int ALL_TiLi_Num = 0;
int ALL_GuanQia_TongGuo = 0;
int ALL_Time_Year = 0;
int ALL_Time_Month = 0;
int ALL_Time_Day = 0;
int ALL_Time_Hour = 0;
int ALL_Time_Min = 0;
int ALL_Time_Sec = 0;
float ALL_Time_GetTiLi = 0;
float ALL_TiLi_Time = 0;
bool IsBack = false;

// The pointer leads to the live counter, so writing through it changes the player's count at once
// but does not save it.
int* ALL_Prop_Num(int type) {
    const Prop_Record* r = Prop_Record_Of(type);
    return r ? r->Counter : nullptr;
}

int ALL_Prop_Price(int type) {
    const Prop_Record* r = Prop_Record_Of(type);
    return r ? r->Price : 0;
}

// Touches memory only; what is in the key-value store stays there.
void ALL_State_Reset() {
    ALL_W = ALL_H = 1.0f;
    ALL_MoShi = 1;
    ALL_LastScene = -1;
    ALL_ThisScene = 0;
    ALL_IsAgain = false;
    ALL_IsOpenNew_GuanQia = 0;
    ALL_Chouse_GuanQia = 0;
    for (auto& row : ALL_GuanQia_Prop_Init)
        for (int& v : row) v = 0;
    ALL_Music = ALL_Sound = true;
    ALL_Music_Title_IsTrue = false;
    // Clears the seven prop counters through the table, so a counter without a row there would
    // keep its value.
    for (const Prop_Record& p : ALL_Prop_Records) *p.Counter = 0;
    ALL_Gold_Num = 0;
    ALL_First = false;
    ALL_NewUser_ZhiYing = 0;
    ALL_Shop_ZhiYing = false;
    ALL_TiLi_Num = 0;
    ALL_GuanQia_TongGuo = 0;
    ALL_Time_Year = ALL_Time_Month = ALL_Time_Day = 0;
    ALL_Time_Hour = ALL_Time_Min = ALL_Time_Sec = 0;
    ALL_Time_GetTiLi = 0;
    ALL_TiLi_Time = 0;
    IsBack = false;
}

void UserXml_Save_TiLi_Clock(float countdown) {
    int y, mo, d, h, mi, s;
    // One reading of the clock fills all six fields. Separate readings could straddle a minute or
    // midnight and save a time that never was.
    GetTime(y, mo, d, h, mi, s);
    My_SaveInt("ALL_Time_Year", y);
    My_SaveInt("ALL_Time_Month", mo);
    My_SaveInt("ALL_Time_Day", d);
    My_SaveInt("ALL_Time_Hour", h);
    My_SaveInt("ALL_Time_Min", mi);
    My_SaveInt("ALL_Time_Sec", s);
    // The cast drops the fraction: 59.9 is saved as 59.
    My_SaveInt("ALL_Time_GetTiLi", static_cast<int>(countdown));
}
