// What the level screen takes from the rest of the game: the level record, the tutorial texts,
// the common helpers and the process-wide state it reads and writes.
#pragma once
#include "My_Common.h"
#include "XML_Scene_Load.h"
#include "XML_ZhiYing_Load.h"

extern float ALL_W;
extern float ALL_H;
extern int ALL_MoShi;
extern int ALL_ThisScene;
extern bool ALL_Music;
extern bool ALL_Sound;
extern bool ALL_IsAgain;
extern int ALL_Gold_Num;
extern int ALL_NewUser_ZhiYing;
extern int ALL_IsOpenNew_GuanQia;
extern int ALL_TiLi_Num;
extern int ALL_GuanQia_TongGuo;
extern int ALL_Chouse_GuanQia;
extern float ALL_Time_GetTiLi;
