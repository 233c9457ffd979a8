// What the level screen takes from the rest of the game: the level record, the tutorial texts,
// the common helpers and the process-wide state it reads and writes.
#pragma once
#include "common/AllState.h"
#include "common/My_Common.h"
#include "level_data/Level_Codes.h"
#include "level_data/XML_Scene_Load.h"
#include "level_data/XML_ZhiYing_Load.h"
