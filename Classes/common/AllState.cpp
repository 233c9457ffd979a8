// The process-wide state and its values at process start.
#include "AllState.h"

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

int* ALL_Prop_Num(int type) {
    switch (type) {
    case 1: return &ALL_Prop_Num_PaiPaiDan;
    case 2: return &ALL_Prop_Num_MiNiDan;
    case 3: return &ALL_Prop_Num_CaiSeDan;
    case 4: return &ALL_Prop_Num_ChongZuKa;
    case 5: return &ALL_Prop_Num_ZhiHuanKa;
    case 6: return &ALL_Prop_Num_ShiShaLou;
    case 7: return &ALL_Prop_Num_XiaoTieChui;
    default: return nullptr;
    }
}

int ALL_Prop_Price(int type) {
    switch (type) {
    case 1: case 2: case 5: return 150;
    case 3: case 4: case 6: case 7: return 300;
    default: return 0;
    }
}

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
    for (int t = 1; t <= 7; ++t) *ALL_Prop_Num(t) = 0;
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
