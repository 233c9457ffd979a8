// What the board takes from the rest of the game: the process-wide state and the common
// helpers (the level record comes from XML_Scene_Load.h).
#pragma once
#include "engine/Engine.h"
#include "AllState.h"
#include "My_Common.h"
