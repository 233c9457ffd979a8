// Building blocks every screen uses to make its sprites and sounds: sprites that never come
// back null (a missing picture is reported by the engine and leaves an empty sprite in its
// place, so no screen's logic depends on the art being there), asset names from printf-style
// patterns, and sound effects gated by the sound switch.
#pragma once
#include <string>

#include "engine/Engine.h"

namespace common {

eng::Sprite* Frame_Sprite(const std::string& frameName);
eng::Sprite* File_Sprite(const std::string& path);
std::string Fmt(const char* pattern, int value);
std::string Fmt(const char* pattern, int a, int b);
// Plays a sound effect when the sound switch is on.
void Sound(const std::string& path);

}  // namespace common
