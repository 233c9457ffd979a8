// The level screen's ways out to screens it does not own. The host (or the screen that owns
// the target) sets them; a way that is not set yet leaves the current panel on screen, so a
// button never strands the player on an empty screen.
#pragma once
#include <functional>

#include "engine/Engine.h"

namespace Fight_Links {
// Builds the scene shown for "back to the level map" (the host's first screen until the map
// exists). Null when unset.
extern std::function<eng::Scene*()> Level_Map;
// Builds the shop layer the level scene carries above the overlay. Null when unset.
extern std::function<eng::Layer*()> Shop_Layer;
// Builds the help layer the level scene carries above the shop. Null when unset.
extern std::function<eng::Layer*()> Help_Layer;
// Opens the shop on a page (0 diamonds, 1 stamina). Returns false when no shop is available.
extern std::function<bool(int page)> Shop_Show;
// Opens the help pages; fromPause tells the help layer to show the pause panel again when it
// closes. Returns false when no help pages are available.
extern std::function<bool(bool fromPause)> Help_Show;
// Starts a story dialogue (1 to 5). Returns false when the dialogue cannot be shown.
extern std::function<bool(int dialogue)> Story_Show;
}  // namespace Fight_Links
