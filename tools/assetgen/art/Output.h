// What one family of assets produces: sheet frames, standalone pictures and text files.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../raster/Sheet.h"

namespace art {

struct Output {
    std::map<std::string, std::vector<Frame>> sheets;  // sheet stem under Plist/ -> frames
    std::vector<std::pair<std::string, Canvas>> pictures;  // resource path -> picture
    std::vector<std::pair<std::string, std::string>> texts;  // resource path -> file content

    void frame(const std::string& sheet, const std::string& name, Canvas c) { sheets[sheet].push_back({name, std::move(c)}); }
    // The same picture in several sheets, for frames that screens loading different sheets share.
    void frameIn(std::initializer_list<const char*> sheetNames, const std::string& name, const Canvas& c) {
        for (const char* s : sheetNames) sheets[s].push_back({name, c});
    }
    void picture(const std::string& path, Canvas c) { pictures.emplace_back(path, std::move(c)); }
    void text(const std::string& path, std::string content) { texts.emplace_back(path, std::move(content)); }
    void merge(Output&& o);
};

// Build-time inputs some families read.
struct Inputs {
    std::vector<std::pair<float, float>> buttonPoints;  // the 60 level buttons of the map (may be empty)
    // Holes of each level's board, by level number: (column, row) pairs, row 0 at the bottom.
    std::map<int, std::vector<std::pair<int, int>>> levelHoles;
};

// The families, one per file.
void addPieces(Output& out);        // monsters, collectables, crystals, boss, death frames
void addSpecials(Output& out);      // line, bomb and colour-bomb looks and their effects
void addEffects(Output& out);       // merge, ice break, score digits, achievements, particles
void addDigits(Output& out);        // every number style
void addFightUi(Output& out);       // HUD, pause, result panels, banners
void addMetaUi(Output& out, const Inputs& in);  // title, map, shop, help
void addPrompts(Output& out);       // the standalone prompt pictures under Back/ and ZhiYing/
void addBackdrops(Output& out, const Inputs& in);  // Picture/ backdrops and the TMX maps
void addStory(Output& out);         // intro panels and speakers

}  // namespace art
