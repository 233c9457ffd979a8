// The rules a level must keep to be playable, checked on its loaded record. The loader runs
// this after every load (so a broken level can be refused at its start) and the levelcheck
// tool runs it over every level of a file.
#pragma once
#include <vector>

#include "level_data/XML_Scene_Load.h"

// Appends every rule `g` breaks to `out`.
void Level_Check(const _Scene_GuanQia_Xml& g, std::vector<Level_Problem>& out);
