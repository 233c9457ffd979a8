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
    if (Menu* m = n->asMenu()) {
        if (shown && m->isEnabled()) menus.push_back(m);
    } else if (Layer* l = n->asLayer()) {
        if (l->isTouchEnabled()) layers.push_back(l);
    }
    for (; i < kids.size(); ++i) collect(kids[i], shown, menus, layers);
}
}  // namespace

void Director::collectTouchTargets(Node* root, std::vector<Menu*>& menus, std::vector<Layer*>& layers) {
    collect(root, true, menus, layers);
}

void Director::touchBegan(int id, Vec2 p) {
    touches_.push_back({kBegan, id, p, inFrame_});
    focusShown_ = false;  // a press of the mouse or a finger: the keyboard's mark steps aside
}
void Director::touchMoved(int id, Vec2 p) { touches_.push_back({kMoved, id, p, inFrame_}); }
void Director::touchEnded(int id, Vec2 p) { touches_.push_back({kEnded, id, p, inFrame_}); }

void Director::dispatchTouches() {
    if (touches_.empty()) return;
    std::vector<PendingTouch> events;
    events.swap(touches_);  // touches that handlers queue wait for the next frame
    // Consecutive touches of one phase that no menu owns reach the layers as one set.
    LayerSet set;
    for (const PendingTouch& e : events) {
        if (watcher_ && !e.fromFrame) {
            InputEvent w;
            w.kind = e.phase == kBegan ? InputEvent::TouchBegan
                     : e.phase == kMoved ? InputEvent::TouchMoved : InputEvent::TouchEnded;
            w.id = e.id;
            w.p = e.p;
            watcher_(w);
        }
        dispatchOne(e, set);
    }
    flushLayers(set);
}

void Director::flushLayers(LayerSet& set) {
    if (set.touches.empty() || !running_) {
        set.touches.clear();
        return;
    }
    std::vector<Menu*> menus;
    std::vector<Layer*> layers;
    collectTouchTargets(running_, menus, layers);
    std::vector<Touch> touches;
    touches.swap(set.touches);
    // Layers, topmost first. Each is kept alive through its handler.
    for (Layer* l : layers) l->retain();
    for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
        if (!(*l)->isRunning()) continue;  // an earlier handler took it out of the scene
        if (set.phase == kBegan) (*l)->onTouchesBegan(touches);
        else if (set.phase == kMoved) (*l)->onTouchesMoved(touches);
        else (*l)->onTouchesEnded(touches);
    }
    for (Layer* l : layers) l->release();
}

void Director::dispatchOne(const PendingTouch& e, LayerSet& set) {
    auto find = [&] {
        return std::find_if(tracked_.begin(), tracked_.end(), [&](const TrackedTouch& t) { return t.id == e.id; });
    };
    auto it = find();
    if (e.phase == kBegan && it != tracked_.end()) {
        // A touch id began again without ending: end the old one where it is now.
        dispatchOne({kEnded, e.id, e.p}, set);
        it = find();
    }
    if (e.phase != kBegan && it == tracked_.end()) return;  // never began (or began before a reset)
    if (!running_) return;

    Touch touch{e.id, e.p, e.phase == kBegan ? e.p : it->start};
    Menu* owner = nullptr;
    if (e.phase == kBegan) {
        std::vector<Menu*> menus;
        std::vector<Layer*> layers;
        collectTouchTargets(running_, menus, layers);
        for (auto m = menus.rbegin(); m != menus.rend() && !owner; ++m) {
            (*m)->retain();
            if ((*m)->touchBegan(touch)) owner = *m;
            else (*m)->release();
        }
        tracked_.push_back({e.id, e.p, owner});
        if (owner) {
            flushLayers(set);  // a claimed touch ends the set before it
            return;
        }
    } else {
        owner = it->menu;
        if (e.phase == kEnded) tracked_.erase(it);
        if (owner) {
            flushLayers(set);
            if (e.phase == kMoved) {
                owner->touchMoved(touch);
            } else {
                owner->touchEnded(touch);
                owner->release();
            }
            return;
        }
    }
    bool sameId = std::any_of(set.touches.begin(), set.touches.end(), [&](const Touch& t) { return t.id == e.id; });
    if (set.phase != e.phase || sameId) flushLayers(set);
    set.phase = e.phase;
    set.touches.push_back(touch);
}

}  // namespace eng
