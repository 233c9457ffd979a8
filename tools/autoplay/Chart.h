// The difficulty report's picture: the win rate of every level as a bar coloured by the
// level's mode (the casual player), a dot for the strong player, each chapter's mean against
// its aim, and below, the stars of the casual player's wins.
#pragma once
#include <string>
#include <vector>

namespace autoplay {

struct Chart_Level {
    int level = 0;
    int mode = 0;
    double casual_win = 0;          // per cent
    double casual_stars[3] = {};    // per cent of the wins with one, two, three stars
    double strong_win = -1;         // per cent; below 0: not played
    double strong_three = -1;       // per cent of the strong player's games with three stars
};

// Writes the PNG; `resources` holds the fonts (Fonts/DejaVuSans*.ttf), `chapter_aims` the four
// chapters' aimed mean win rates.
bool Draw_Difficulty(const std::string& path, const std::string& resources, const std::vector<Chart_Level>& levels,
                     const double chapter_aims[4]);

}  // namespace autoplay
