// Small building blocks shared by the level screen's files: sprites that never come back null
// (a missing picture is reported by the engine and leaves an empty sprite in its place, so the
// screen's logic does not depend on the art being there), sounds gated by the sound switch,
// zoom buttons alone in their menu and the grey dimming layer behind panels.
#pragma once
#include <functional>
#include <string>

#include "Asset_Helpers.h"
#include "engine/Engine.h"

namespace fight {

using common::File_Sprite;
using common::Fmt;
using common::Frame_Sprite;
using common::Frames_Animate;
using common::Sound;

// A zoom-on-press button wrapping `look`, alone in a menu at the parent's origin, the item at p.
// Returns the item; the menu is its parent.
eng::MenuItem* Button(eng::Node* parent, eng::Sprite* look, eng::Vec2 p, int z,
                      std::function<void(eng::MenuItem*)> cb, int tag = -1);

// The grey layer that covers the whole window behind a panel: colour (125, 125, 125),
// opacity 125, 2000 ALL_W x 2000 ALL_H at (-1000 ALL_W, -1000 ALL_H).
eng::LayerColor* Dim_Layer();

// Decimal digits of a non-negative value.
std::string Digits(int value);

}  // namespace fight
