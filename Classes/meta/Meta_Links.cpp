/*
 * Defines the hooks as empty functions, to be tested before a call; Meta_Install_Links sets the
 * way back to the map, then runs the shop and story installers.
 */
#include "meta/Meta_Links.h"

#include "fight/Fight_Links.h"
#include "meta/C_GuanQia_Chouse.h"
#include "meta/C_Shop_Layer.h"
#include "meta/Story_Links.h"

namespace Meta_Links {
std::function<void()> Intro_Start;
std::function<bool()> Help_Show;
std::function<eng::Layer*()> Shop_Layer;
std::function<bool(int tab)> Shop_Open;
}  // namespace Meta_Links

void Meta_Install_Links() {
    Fight_Links::Level_Map = [] { return C_GuanQia_Chouse::scene(); };
    Shop_Install_Links();
    Story_Install_Links();
}
