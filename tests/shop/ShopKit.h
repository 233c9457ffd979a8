// Finding and pressing the shop's own buttons, and reading what it shows.
#pragma once
#include <string>

#include "engine/Engine.h"
#include "meta/C_Shop_Layer.h"

namespace shopkit {

// The first menu item under `root` whose look uses `frameOrFile` (and has `tag` unless -1).
inline eng::MenuItem* Button(eng::Node* root, const std::string& frameOrFile, int tag = -1) {
    if (!root) return nullptr;
    if (std::string(root->typeName()) == "MenuItem") {
        auto* item = static_cast<eng::MenuItem*>(root);
        if (eng::Sprite* s = item->normalImage())
            if ((s->frameName() == frameOrFile || s->imagePath() == frameOrFile) && (tag < 0 || item->getTag() == tag))
                return item;
    }
    for (eng::Node* c : root->getChildren())
        if (eng::MenuItem* found = Button(c, frameOrFile, tag)) return found;
    return nullptr;
}

// The buy button of goods item n on a tab (0 diamonds, 1 stamina, 2 props).
inline eng::MenuItem* Buy_Button(C_Shop_Layer* shop, int tab, int n) {
    eng::Node* tabs[3] = {shop->Node_ZuanShi, shop->Node_TiLi, shop->Node_DaoJu};
    return Button(tabs[tab], "Buy.png", n);
}

// The diamond count the shop shows.
inline int Shown_Gold(C_Shop_Layer* shop) {
    eng::Sprite* first = shop ? shop->Gold_Sprite : nullptr;
    if (!first) return -1;
    auto digit = [](eng::Node* n) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        for (int d = 0; s && d <= 9; ++d)
            if (s->frameName() == "Score_" + std::to_string(d) + ".png") return d;
        return -1;
    };
    int v = digit(first);
    for (eng::Node* c : first->getChildren()) v = v < 0 || digit(c) < 0 ? -1 : v * 10 + digit(c);
    return v;
}

}  // namespace shopkit
