/*
 * Wraps engine nodes into ready-made pieces for the panels: a button comes back already attached
 * through its own menu, while the dimming layer is returned unattached.
 */
#include "common/Ui_Helpers.h"

#include "common/AllState.h"

namespace common {

eng::MenuItem* Button(eng::Node* parent, eng::Sprite* look, eng::Vec2 p, int z,
                      std::function<void(eng::MenuItem*)> cb, int tag) {
    eng::MenuItem* item = eng::MenuItem::createZoom(look, std::move(cb));
    item->setPosition(p);
    // -1 stands for "no tag asked for", so such an item keeps the engine's default.
    if (tag != -1) item->setTag(tag);
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return item;
}

eng::LayerColor* Dim_Layer() {
    eng::LayerColor* dim =
        eng::LayerColor::create(eng::Color4{125, 125, 125, 125}, 2000 * ALL_W, 2000 * ALL_H);
    dim->setPosition(-1000 * ALL_W, -1000 * ALL_H);
    return dim;
}

std::string Digits(int value) {
    if (value < 0) value = 0;
    return std::to_string(value);
}

}  // namespace common
