// What the board takes from the rest of the game: the level record, the process-wide state
// and the common helpers.
#pragma once
#include "engine/Engine.h"
#include "My_Common.h"

// Process-wide state used by the board.
extern bool ALL_Sound;
extern int ALL_MoShi;
extern int ALL_Chouse_GuanQia;
extern int ALL_NewUser_ZhiYing;
extern bool ALL_IsAgain;
