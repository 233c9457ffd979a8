// The title's and the level map's ways into screens they do not build themselves (the intro
// slides, the help pages and the shop). A hook that is not set leaves the
// screen as it is: its button plays its press feedback and nothing opens, so the player is
// never stranded behind a disabled menu.
#pragma once
#include <functional>

#include "engine/Engine.h"

namespace Meta_Links {
// Starts the intro slides over the hidden title on the first title of a process. Unset: the
// title shows at once.
extern std::function<void()> Intro_Start;
// Shows the help pages over the title. False when none are available.
extern std::function<bool()> Help_Show;
// Builds the shop layer the map scene carries on top of the map. Null when unset.
extern std::function<eng::Layer*()> Shop_Layer;
// Opens the shop over the map on a tab (0 diamonds, 1 stamina, 2 props). False when there is
// no shop.
extern std::function<bool(int tab)> Shop_Open;
}  // namespace Meta_Links

// Points the level screen's "back to the level map" at the real map.
void Meta_Install_Links();
