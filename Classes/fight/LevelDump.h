// A JSON picture of the level being played: every lattice, the score, the moves or time left,
// the end state, the goal counters, the open panel and the player's saved profile values.
#pragma once
#include <string>

namespace LevelDump {
// The picture as text (an object with "level": null when no level is running).
std::string Json();
// Writes Json() to a file; false when the file cannot be written.
bool Write(const std::string& path);
}  // namespace LevelDump
