// Small helpers shared by the board's source files: sprites and frame animations that keep
// the game logic running when an art asset is missing, sounds gated by the sound switch,
// the one random source, and the error box.
#pragma once
#include <string>
#include <vector>

#include "common/Asset_Helpers.h"
#include "engine/Engine.h"

namespace board {

// The game's one random source (the C library's 48-bit generator).
int Rand();

// Asset names from patterns; sprites from a sheet frame or a picture file that are empty when
// the art is missing (the board treats a monster without a sprite as invalid, so a missing
// picture must not make a piece vanish from the game); frame animations whose unknown frames
// keep their time slot.
using common::File_Sprite;
using common::Fmt;
using common::Frame_Sprite;
using common::Frames_Animate;

using common::Sound;  // gated by the sound switch
// The engine's modal box for an internal inconsistency.
void Error_Box(const char* text, const char* title);

}  // namespace board
