// A JSON picture of the level being played: the screen shown (or asked for), every lattice, the
// score, the moves or time left, the end state, the goal counters, the open panel and the
// player's saved profile values.
#pragma once
#include <string>

namespace LevelDump {
// The picture as text (an object with "level": null when no level is running).
std::string Json();
// Writes Json() to a file; false when the file cannot be written.
bool Write(const std::string& path);
// What the overlay shows: "none", "pause", "victory", "defeat", "extra_moves", "retry_confirm",
// "stamina_short", "diamonds_short" or "back_to_map" (the topmost visible panel).
std::string Open_Panel();
}  // namespace LevelDump
