// What the board takes from the rest of the game: the process-wide state, the common helpers
// and the level file's codes (the level record comes from XML_Scene_Load.h).
#pragma once
#include "engine/Engine.h"
#include "AllState.h"
#include "Level_Codes.h"
#include "My_Common.h"
