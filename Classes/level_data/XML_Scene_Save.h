// Writing levels into the level file "XML/Scene.xml": the writer beside the loader. A level is
// written from its loaded record in the layout tools/levelgen writes (same attributes, same
// order, same indentation), so a level read and written back gives the same bytes, and a file
// keeps every level, comment and chapter it does not touch exactly as it was.
#pragma once
#include <string>
#include <vector>

#include "level_data/XML_Scene_Load.h"

// The GuanQia element of `g`, from "<GuanQia" to "</GuanQia>", its inner lines indented as
// the file's fourth column wants them.
std::string Scene_Level_Xml(const _Scene_GuanQia_Xml& g);

// Puts level `g` (its number is g.ID) into chapter `chapter` of the level file text `file`:
// in place of the level with that number, or after the chapter's last level when it has none.
// Returns false, with `error` told why and `file` unchanged, when `file` is not a well-formed
// level file or has no such chapter.
bool Scene_Put_Level(std::string& file, int chapter, const _Scene_GuanQia_Xml& g, std::string& error);

// The level numbers of chapter `chapter` of `file`, in file order (empty when there is none).
std::vector<int> Scene_Level_Numbers(const std::string& file, int chapter);

// Writes `text` to `path` whole or not at all (a temporary file beside it, synced and renamed
// over it). Returns false with `error` told why; the old file is then as it was.
bool Scene_Write_File(const std::string& path, const std::string& text, std::string& error);
