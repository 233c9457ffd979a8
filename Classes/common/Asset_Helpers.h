// Building blocks every screen uses to make its sprites, animations and sounds: sprites that
// never come back null (a missing picture is reported by the engine and leaves an empty sprite
// in its place, so no screen's logic depends on the art being there), frame animations that
// last as long with or without their art, asset names from printf-style patterns, and sound
// effects gated by the sound switch.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace common {

eng::Sprite* Frame_Sprite(const std::string& frameName);
eng::Sprite* File_Sprite(const std::string& path);
// A picture that shows later (a panel sliding in after a delay): decoded in the background.
eng::Sprite* File_Sprite_Later(const std::string& path);
// A frame animation over the named sheet frames, played `loops` times. A frame missing from
// the loaded sheets is reported and keeps its time slot (blank), so the animation, and every
// step sequenced after it, takes the same time whether the art is there or not.
eng::Animate* Frames_Animate(const std::vector<std::string>& names, float delay, int loops = 1);
std::string Fmt(const char* pattern, int value);
std::string Fmt(const char* pattern, int a, int b);
// Plays a sound effect when the sound switch is on.
void Sound(const std::string& path);

}  // namespace common
