// The process-wide state, helpers and level record the level screen reads (one place to
// include them from).
#pragma once
#include "ALL_State.h"
#include "My_Common.h"
#include "XML_Scene_Load.h"
