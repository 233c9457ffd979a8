// What the board takes from the rest of the game: the process-wide state, the common helpers
// and the level file's codes (the level record comes from XML_Scene_Load.h).
#pragma once
#include "common/AllState.h"
#include "common/My_Common.h"
#include "engine/Engine.h"
#include "level_data/Level_Codes.h"
