// Small helpers shared by the board's source files: sprites and frame animations that keep
// the game logic running when an art asset is missing, sounds gated by the sound switch,
// the one random source, and the error box.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

class C_Fight_Scene;
class C_Fight_Layer_2;

namespace board {

// The game's one random source (the C library's 48-bit generator).
int Rand();

// printf-style formatting of an asset name.
std::string Fmt(const char* format, int a);
std::string Fmt(const char* format, int a, int b);

// A sprite from a sheet frame, or an empty sprite when the frame is unknown: the board's
// logic treats a monster without a sprite as invalid, so a missing picture must not make a
// piece vanish from the game.
eng::Sprite* Frame_Sprite(const std::string& frameName);
// The same for a picture file.
eng::Sprite* Image_Sprite(const std::string& path);
// A frame animation over the named frames (unknown frames keep their time slot).
eng::Animate* Frames(const std::vector<std::string>& names, float delay, int loops);

// Plays a sound effect when sound is switched on.
void Sound(const std::string& path);
// The engine's modal box for an internal inconsistency.
void Error_Box(const char* text, const char* title);

// The fight scene and the overlay of the running level, or null (a board can run alone).
C_Fight_Scene* Scene();
C_Fight_Layer_2* Overlay();

}  // namespace board
