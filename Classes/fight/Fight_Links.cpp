/*
 * Defines the hooks, all empty at start, so test one before calling it.
 */
#include "fight/Fight_Links.h"

namespace Fight_Links {
std::function<eng::Scene*()> Level_Map;
std::function<eng::Layer*()> Shop_Layer;
std::function<eng::Layer*()> Help_Layer;
std::function<bool(int page)> Shop_Show;
std::function<bool(bool fromPause)> Help_Show;
std::function<bool(int dialogue)> Story_Show;
}  // namespace Fight_Links
