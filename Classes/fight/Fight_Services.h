// What the level screen takes from the rest of the game: the level record, the tutorial texts,
// the common helpers and the process-wide state it reads and writes.
#pragma once
#include "AllState.h"
#include "Level_Codes.h"
#include "My_Common.h"
#include "XML_Scene_Load.h"
#include "XML_ZhiYing_Load.h"
