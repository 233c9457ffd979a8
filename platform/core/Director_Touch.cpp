// Touch dispatch. A touch that begins on an enabled item of an enabled menu whose every
// ancestor is visible belongs to that menu until it ends; every other touch goes, as
// began/moved/ended sets, to every touch-enabled layer of the running scene, topmost (drawn
// last) first.
#include <algorithm>

#include "engine/Director.h"
#include "engine/Menu.h"

namespace eng {

namespace {
enum Phase { kBegan, kMoved, kEnded };

// Nodes in drawing order: children below z 0, the node, then the others. Menus are only
// collected under visible ancestors; layers take touches whether shown or not.
void collect(Node* n, bool shown, std::vector<Menu*>& menus, std::vector<Layer*>& layers) {
    shown = shown && n->isVisible();
    const std::vector<Node*>& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) collect(kids[i], shown, menus, layers);
    if (Menu* m = dynamic_cast<Menu*>(n)) {
        if (shown && m->isEnabled()) menus.push_back(m);
    } else if (Layer* l = dynamic_cast<Layer*>(n)) {
        if (l->isTouchEnabled()) layers.push_back(l);
    }
    for (; i < kids.size(); ++i) collect(kids[i], shown, menus, layers);
}
}  // namespace

void Director::touchBegan(int id, Vec2 p) { touches_.push_back({kBegan, id, p}); }
void Director::touchMoved(int id, Vec2 p) { touches_.push_back({kMoved, id, p}); }
void Director::touchEnded(int id, Vec2 p) { touches_.push_back({kEnded, id, p}); }

void Director::dispatchTouches() {
    if (touches_.empty()) return;
    std::vector<PendingTouch> events;
    events.swap(touches_);  // touches that handlers queue wait for the next frame
    for (const PendingTouch& e : events) dispatchOne(e);
}

void Director::dispatchOne(const PendingTouch& e) {
    auto it = std::find_if(tracked_.begin(), tracked_.end(), [&](const TrackedTouch& t) { return t.id == e.id; });
    if (e.phase == kBegan && it != tracked_.end()) {
        // A touch id began again without ending: end the old one where it is now.
        dispatchOne({kEnded, e.id, e.p});
        it = std::find_if(tracked_.begin(), tracked_.end(), [&](const TrackedTouch& t) { return t.id == e.id; });
    }
    if (e.phase != kBegan && it == tracked_.end()) return;  // never began (or began before a reset)
    if (!running_) return;

    std::vector<Menu*> menus;
    std::vector<Layer*> layers;
    collect(running_, true, menus, layers);

    Touch touch{e.id, e.p, e.phase == kBegan ? e.p : it->start};
    Menu* owner = nullptr;
    if (e.phase == kBegan) {
        for (auto m = menus.rbegin(); m != menus.rend() && !owner; ++m) {
            (*m)->retain();
            if ((*m)->touchBegan(touch)) owner = *m;
            else (*m)->release();
        }
        tracked_.push_back({e.id, e.p, owner});
        if (owner) return;
    } else {
        owner = it->menu;
        if (e.phase == kEnded) tracked_.erase(it);
        if (owner) {
            if (e.phase == kMoved) {
                owner->touchMoved(touch);
            } else {
                owner->touchEnded(touch);
                owner->release();
            }
            return;
        }
    }

    // Layers, topmost first. Each is kept alive through its handler.
    std::vector<Touch> set{touch};
    for (Layer* l : layers) l->retain();
    for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
        if (!(*l)->isRunning()) continue;  // an earlier handler took it out of the scene
        if (e.phase == kBegan) (*l)->onTouchesBegan(set);
        else if (e.phase == kMoved) (*l)->onTouchesMoved(set);
        else (*l)->onTouchesEnded(set);
    }
    for (Layer* l : layers) l->release();
}

}  // namespace eng
