// The process-wide state every screen reads and writes directly. The profile part is mirrored
// in the key-value store under keys of the same names (see UserProfile.h); the rest lives only
// for the run. Start values are set where the variables are defined (AllState.cpp).
#pragma once

// Design-space scale: window size / (800, 480), set when the title is built.
extern float ALL_W;
extern float ALL_H;

// Scenes and levels.
extern int ALL_MoShi;            // goal mode of the level being played (1)
extern int ALL_LastScene;        // -1 until the map first goes back to the title, then 2
extern int ALL_ThisScene;        // 0 title, 1 level, 2 level map
extern bool ALL_IsAgain;         // the retry of a level was confirmed
extern int ALL_IsOpenNew_GuanQia;  // the map must play the unlock animation (used as a flag)
extern int ALL_Chouse_GuanQia;   // level (1 to 60) chosen on the map
extern int ALL_GuanQia_Prop_Init[60][4];  // props offered before each level, row level - 1

// Settings.
extern bool ALL_Music;
extern bool ALL_Sound;
extern bool ALL_Music_Title_IsTrue;  // the title-and-map music is playing now

// The player's profile.
extern int ALL_Prop_Num_PaiPaiDan;    // prop 1
extern int ALL_Prop_Num_MiNiDan;      // prop 2
extern int ALL_Prop_Num_CaiSeDan;     // prop 3
extern int ALL_Prop_Num_ChongZuKa;    // prop 4
extern int ALL_Prop_Num_ZhiHuanKa;    // prop 5
extern int ALL_Prop_Num_ShiShaLou;    // prop 6
extern int ALL_Prop_Num_XiaoTieChui;  // prop 7
extern int ALL_Gold_Num;              // diamonds
extern bool ALL_First;                // the first run has been set up
extern int ALL_NewUser_ZhiYing;       // highest level passed, as the guided tutorial sees it
extern bool ALL_Shop_ZhiYing;         // the shop tutorial is done
extern int ALL_TiLi_Num;              // stamina
extern int ALL_GuanQia_TongGuo;       // highest level passed (0 to 60)

// The stamina clock: its saved timestamp (local time), the countdown to the next point, the
// countdown as it stood when the map was left for the title, and that the map was left so.
extern int ALL_Time_Year;
extern int ALL_Time_Month;
extern int ALL_Time_Day;
extern int ALL_Time_Hour;
extern int ALL_Time_Min;
extern int ALL_Time_Sec;
extern float ALL_Time_GetTiLi;
extern float ALL_TiLi_Time;
extern bool IsBack;
// Writes the stamina clock's pair: the local time now under the six "ALL_Time_*" keys and
// `countdown` as whole seconds (fraction cut off) under "ALL_Time_GetTiLi". The variables are
// left alone; the next map build reads the pair back from the store. (The map writes it when
// it is left, a level's victory when it restarts the clock.)
void UserXml_Save_TiLi_Clock(float countdown);

// The counter of prop type 1 to 7, or null for any other type (from the table in Prop_Record.h).
int* ALL_Prop_Num(int type);
// Diamonds one piece of prop type 1 to 7 costs in the shop; 0 for any other type.
int ALL_Prop_Price(int type);
// Puts every variable above back to its value at process start (tests).
void ALL_State_Reset();
