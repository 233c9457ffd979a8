// Buttons and menus: pressed looks, the zoom-on-press look and the release-inside rule.
#include "engine/Menu.h"

#include "engine/Sprite.h"

namespace eng {

namespace {
// Turns a touch into a button's callback. A menu claims the topmost item under a new touch and
// holds a reference to it in active_ until the touch ends, refusing other touches meanwhile. Moves
// switch the pressed look off and on as the finger leaves and returns, and the end of the touch
// activates the item if it is still inside.
constexpr float kZoom = 1.1f;  // the standard button grows by a tenth while held
}

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

MenuItem* MenuItem::create(Sprite* normal, Sprite* pressed, Callback cb) {
    MenuItem* m = new MenuItem;
    m->autorelease();
    m->cb_ = std::move(cb);
    m->setNormalImage(normal);
    // Both looks sit at the item's origin and take turns being visible. The content size comes
    // from the normal image alone.
    if (pressed) {
        m->pressed_img_ = pressed;
        pressed->setAnchorPoint({0, 0});
        pressed->setPosition(0, 0);
        pressed->setVisible(false);
        m->addChild(pressed);
    }
    return m;
}

MenuItem* MenuItem::createFromImage(const std::string& normalPath, const std::string& pressedPath, Callback cb) {
    Sprite* p = pressedPath.empty() ? nullptr : Sprite::create(pressedPath);
    return create(Sprite::create(normalPath), p, std::move(cb));
}

MenuItem* MenuItem::createFromFrames(const std::string& normalFrame, const std::string& pressedFrame, Callback cb) {
    Sprite* p = pressedFrame.empty() ? nullptr : Sprite::createWithFrameName(pressedFrame);
    return create(Sprite::createWithFrameName(normalFrame), p, std::move(cb));
}

MenuItem* MenuItem::createZoom(Sprite* look, Callback cb) {
    MenuItem* m = create(look, nullptr, std::move(cb));
    m->zoom_ = true;
    return m;
}

void MenuItem::setNormalImage(Sprite* s) {
    if (normal_) removeChild(normal_);
    normal_ = s;
    if (!s) return;
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    // An image swapped in during a press stays hidden behind the pressed one until unpress() shows
    // it.
    s->setVisible(!(pressed_ && pressed_img_));
    addChild(s);
    setContentSize(s->getContentSize());
}

void MenuItem::press() {
    // Menu::touchMoved calls this for every move inside the item. Without the guard a zoom item
    // would save its enlarged scale as the base and grow from 1.1 to 1.21.
    if (pressed_) return;
    pressed_ = true;
    if (zoom_) {
        baseScale_ = getScale();
        setScale(baseScale_ * kZoom);
    }
    if (pressed_img_) {
        pressed_img_->setVisible(true);
        if (normal_) normal_->setVisible(false);
    }
}

void MenuItem::unpress() {
    if (!pressed_) return;
    pressed_ = false;
    if (zoom_) setScale(baseScale_);
    if (pressed_img_) {
        pressed_img_->setVisible(false);
        if (normal_) normal_->setVisible(true);
    }
}

void MenuItem::activate() {
    if (!enabled_ || !cb_) return;
    retain();  // the callback may take the item (and its scene) away
    // Running a copy keeps the callable intact even if cb_ changes during the call.
    Callback cb = cb_;
    cb(this);
    release();
}

// The test runs in the item's own space, so rotation and scale count, and the edges are inside. A
// zoom item 100 wide at scale 1 covers 110 while pressed, so the finger has to travel a little
// further to leave it.
bool MenuItem::hitTest(Vec2 worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    Size s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

Menu* Menu::create(std::vector<MenuItem*> items) {
    Menu* m = new Menu;
    m->autorelease();
    for (MenuItem* i : items)
        if (i) m->addChild(i);
    return m;
}

Menu::~Menu() {
    if (active_) active_->release();  // a touch was still held on it
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const std::vector<Node*>& kids = getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {  // topmost first
        MenuItem* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isEnabled() && item->isVisible() && item->hitTest(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& t) {
    if (!enabled_ || !isRunning() || active_) return false;
    MenuItem* item = itemAt(t.location);
    if (!item) return false;
    active_ = item;
    active_->retain();
    active_->press();
    return true;
}

void Menu::touchMoved(const Touch& t) {
    if (!active_) return;
    if (active_->hitTest(t.location)) active_->press();
    else active_->unpress();
}

void Menu::touchEnded(const Touch& t) {
    if (!active_) return;
    MenuItem* item = active_;
    // Cleared before the callback runs, so the menu can take a new touch and its destructor won't
    // release the item a second time. The reference moves to the local pointer.
    active_ = nullptr;
    bool inside = item->hitTest(t.location);
    item->unpress();
    // The menu may have been disabled or the item removed during the hold. The item's own enabled
    // flag is checked in activate().
    if (inside && enabled_ && item->isRunning() && item->getParent() == this) item->activate();
    item->release();
}

}  // namespace eng
