// Building blocks of every screen's panels and buttons: a zoom button alone in its menu, the
// grey dimming layer behind a panel, and the decimal digits that numbers are drawn from.
#pragma once
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace common {

// A zoom-on-press button wrapping `look`, alone in a menu at the parent's origin, the item at p.
// Returns the item; the menu is its parent.
eng::MenuItem* Button(eng::Node* parent, eng::Sprite* look, eng::Vec2 p, int z,
                      std::function<void(eng::MenuItem*)> cb, int tag = -1);

// The grey layer that covers the whole window behind a panel: colour (125, 125, 125),
// opacity 125, 2000 ALL_W x 2000 ALL_H at (-1000 ALL_W, -1000 ALL_H).
eng::LayerColor* Dim_Layer();

// Decimal digits of a value; a negative value shows as 0.
std::string Digits(int value);

}  // namespace common
