// Keys and game controllers: the queue the back ends fill, the moves they make (engine/Input.h),
// the key layers that take them, and the keyboard's focus over the buttons with its mark.
#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Menu.h"

namespace eng {

namespace {

constexpr float kStickOn = 0.5f, kStickOff = 0.3f;  // a stick points once past half way
constexpr double kRepeatDelay = 0.4, kRepeatEvery = 0.12;  // a held pad direction repeats

int index(PadButton b) { return static_cast<int>(b); }

// What a key means; -1 for nothing.
int navOf(Key k, bool shift) {
    switch (k) {
    case Key::Up: return int(Nav::Up);
    case Key::Down: return int(Nav::Down);
    case Key::Left: return int(Nav::Left);
    case Key::Right: return int(Nav::Right);
    case Key::Enter:
    case Key::Space: return int(Nav::Pick);
    case Key::Escape: return int(Nav::Back);
    case Key::Tab: return int(shift ? Nav::Previous : Nav::Next);
    }
    return -1;
}

int navOf(PadButton b) {
    switch (b) {
    case PadButton::DpadUp: return int(Nav::Up);
    case PadButton::DpadDown: return int(Nav::Down);
    case PadButton::DpadLeft: return int(Nav::Left);
    case PadButton::DpadRight: return int(Nav::Right);
    case PadButton::A: return int(Nav::Pick);
    case PadButton::B:
    case PadButton::Start: return int(Nav::Back);
    case PadButton::RightShoulder: return int(Nav::Next);
    case PadButton::LeftShoulder: return int(Nav::Previous);
    default: return -1;
    }
}

bool isPadDirection(PadButton b) {
    return b == PadButton::DpadUp || b == PadButton::DpadDown || b == PadButton::DpadLeft || b == PadButton::DpadRight;
}

struct Box {
    Vec2 lo, hi;
    Vec2 centre() const { return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}; }
};

Box worldBox(const Node* n) {
    const Size s = n->getContentSize();
    const Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Shown layers that take keys, in drawing order.
void keyLayers(Node* n, std::vector<Layer*>& out) {
    if (!n->isVisible()) return;
    const std::vector<Node*>& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) keyLayers(kids[i], out);
    if (Layer* l = n->asLayer())
        if (l->isKeyEnabled()) out.push_back(l);
    for (; i < kids.size(); ++i) keyLayers(kids[i], out);
}

}  // namespace

// --- the queue --------------------------------------------------------------------------------

void Director::keyPressed(Key k, bool shift, bool repeat) {
    PendingInput e{PendingInput::KeyDown};
    e.fromFrame = inFrame_;
    e.key = k;
    e.shift = shift;
    e.repeat = repeat;
    input_.push_back(e);
}

void Director::letterPressed(char c, bool ctrl) {
    PendingInput e{PendingInput::Letter};
    e.fromFrame = inFrame_;
    e.letter = c;
    e.shift = ctrl;
    input_.push_back(e);
}

void Director::padAdded(int pad) {
    PendingInput e{PendingInput::PadAdd};
    e.fromFrame = inFrame_;
    e.pad = pad;
    input_.push_back(e);
}

void Director::padRemoved(int pad) {
    PendingInput e{PendingInput::PadRemove};
    e.fromFrame = inFrame_;
    e.pad = pad;
    input_.push_back(e);
}

void Director::padButton(int pad, PadButton b, bool down) {
    PendingInput e{down ? PendingInput::PadDown : PendingInput::PadUp};
    e.fromFrame = inFrame_;
    e.pad = pad;
    e.button = b;
    input_.push_back(e);
}

void Director::padAxis(int pad, PadAxis a, float value) {
    PendingInput e{PendingInput::PadMove};
    e.fromFrame = inFrame_;
    e.pad = pad;
    e.axis = a;
    e.value = std::max(-1.0f, std::min(1.0f, value));
    input_.push_back(e);
}

void Director::resetInput() {
    input_.clear();
    pads_.clear();
    setFocus(nullptr);
}

// --- one frame ----------------------------------------------------------------------------------

void Director::dispatchInput(float dt) {
    std::vector<PendingInput> events;
    events.swap(input_);  // what handlers queue waits for the next frame
    for (const PendingInput& e : events) {
        if (!running_) break;
        if (e.kind == PendingInput::Letter) {
            // No level screen takes letters, so a level's recording has nothing to keep of them.
            offerLetter(e.letter, e.shift);
            continue;
        }
        if (watcher_ && !e.fromFrame) watch(e);
        if (e.kind == PendingInput::KeyDown) {
            const int n = navOf(e.key, e.shift);
            // Only a held direction repeats: a held Enter must not press a button again and again.
            if (n >= 0 && (!e.repeat || isDirection(Nav(n)))) navigate(Nav(n));
        } else {
            padInput(e);
        }
    }
    for (PadState& p : pads_) {
        if (p.held < 0 || !running_) continue;
        p.heldFor += dt;
        if (p.heldFor >= p.nextRepeat) {
            p.nextRepeat += kRepeatEvery;
            navigate(Nav(p.held));
        }
    }
}

void Director::watch(const PendingInput& e) {
    static const InputEvent::Kind kinds[] = {InputEvent::KeyDown, InputEvent::PadAdd,  InputEvent::PadRemove,
                                             InputEvent::PadDown, InputEvent::PadUp,   InputEvent::PadMove};
    InputEvent w;
    w.kind = kinds[e.kind];
    w.id = e.pad;
    w.key = e.key;
    w.shift = e.shift;
    w.repeat = e.repeat;
    w.button = e.button;
    w.axis = e.axis;
    w.value = e.value;
    watcher_(w);
}

void Director::padInput(const PendingInput& e) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const PadState& p) { return p.id == e.pad; });
    if (e.kind == PendingInput::PadAdd) {
        if (it == pads_.end()) pads_.push_back(PadState{e.pad});
        return;
    }
    if (e.kind == PendingInput::PadRemove) {
        if (it != pads_.end()) pads_.erase(it);
        return;
    }
    if (it == pads_.end()) it = pads_.insert(pads_.end(), PadState{e.pad});  // known from its first event
    PadState& p = *it;
    if (e.kind == PendingInput::PadMove) {
        p.axis[e.axis == PadAxis::LeftX ? 0 : 1] = e.value;
        const float x = p.axis[0], y = p.axis[1];
        const float on = p.stick < 0 ? kStickOn : kStickOff;  // once pointing, it lets go late
        int stick = -1;
        if (std::max(std::fabs(x), std::fabs(y)) >= on)
            stick = std::fabs(x) >= std::fabs(y) ? int(x > 0 ? Nav::Right : Nav::Left) : int(y > 0 ? Nav::Up : Nav::Down);
        if (stick == p.stick) return;
        p.stick = stick;
        padHold(p, stick);
        return;
    }
    const bool down = e.kind == PendingInput::PadDown;
    const int i = index(e.button);
    if (i < 0 || i >= 12 || p.buttons[i] == down) return;
    p.buttons[i] = down;
    const int n = navOf(e.button);
    if (isPadDirection(e.button)) {
        if (down) padHold(p, n);
        else if (p.held == n) padHold(p, -1);
    } else if (down && n >= 0) {
        navigate(Nav(n));
    }
}

void Director::padHold(PadState& p, int direction) {
    p.held = direction;
    p.heldFor = 0;
    p.nextRepeat = kRepeatDelay;
    if (direction >= 0) navigate(Nav(direction));
}

// --- moves ----------------------------------------------------------------------------------------

void Director::navigate(Nav n) {
    if (n == Nav::Next || n == Nav::Previous) {
        moveFocus(n);
        return;
    }
    MenuItem* focused = focusedItem();
    if (n == Nav::Pick && focusShown_ && focused) {
        focused->activate();
        return;
    }
    if (offerToLayers(n)) {
        if (isDirection(n)) focusShown_ = false;  // the layer's own cursor moved: one mark at a time
        return;
    }
    if (n == Nav::Back) {
        // The way back that is drawn on top: the open panel's close or "no", else the screen's.
        std::vector<MenuItem*> items = focusableItems();
        MenuItem* top = nullptr;
        for (MenuItem* item : items)  // collected in drawing order below
            if (item->isCancel()) top = item;
        if (top) top->activate();
        return;
    }
    moveFocus(n);  // a direction or a pick that nothing took: the focus mark moves or shows
}

bool Director::offerToLayers(Nav n) {
    if (!running_) return false;
    std::vector<Layer*> layers;
    keyLayers(running_, layers);
    for (Layer* l : layers) l->retain();
    bool taken = false;
    for (auto l = layers.rbegin(); l != layers.rend() && !taken; ++l)
        if ((*l)->isRunning()) taken = (*l)->onNav(n);
    for (Layer* l : layers) l->release();
    return taken;
}

void Director::offerLetter(char c, bool ctrl) {
    std::vector<Layer*> layers;
    keyLayers(running_, layers);
    for (Layer* l : layers) l->retain();
    bool taken = false;
    for (auto l = layers.rbegin(); l != layers.rend() && !taken; ++l)
        if ((*l)->isRunning()) taken = (*l)->onLetter(c, ctrl);
    for (Layer* l : layers) l->release();
}

// --- focus ----------------------------------------------------------------------------------------

std::vector<MenuItem*> Director::focusableItems() const {
    std::vector<MenuItem*> out;
    if (!running_) return out;
    std::vector<Menu*> menus;
    std::vector<Layer*> layers;
    collectTouchTargets(running_, menus, layers);
    for (Menu* m : menus) {
        if (!m->isRunning()) continue;
        for (Node* c : m->getChildren()) {
            MenuItem* item = dynamic_cast<MenuItem*>(c);
            if (item && item->isEnabled() && item->isVisible() && item->isRunning()) out.push_back(item);
        }
    }
    return out;
}

MenuItem* Director::focusedItem() const {
    if (!focused_) return nullptr;
    for (MenuItem* item : focusableItems())
        if (item == focused_) return item;
    return nullptr;
}

void Director::setFocus(MenuItem* item) {
    if (item == focused_) return;
    if (item) item->retain();
    if (focused_) focused_->release();
    focused_ = item;
}

void Director::moveFocus(Nav n) {
    std::vector<MenuItem*> items = focusableItems();
    if (items.empty()) {
        focusShown_ = false;
        return;
    }
    // Reading order: rows from the top, each from the left; items whose middles are within half
    // the smaller one's height of each other share a row.
    std::vector<std::pair<MenuItem*, Box>> order;
    for (MenuItem* item : items) order.push_back({item, worldBox(item)});
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const Vec2 ca = a.second.centre(), cb = b.second.centre();
        const float ha = a.second.hi.y - a.second.lo.y, hb = b.second.hi.y - b.second.lo.y;
        if (std::fabs(ca.y - cb.y) >= std::min(ha, hb) / 2) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    MenuItem* current = focusedItem();
    auto at = std::find_if(order.begin(), order.end(), [&](const auto& o) { return o.first == current; });
    // Where the mark first shows: the main button drawn on top (the open panel's before the
    // screen's), else the first in reading order.
    MenuItem* next = order.front().first;
    for (MenuItem* item : items)  // collected in drawing order
        if (item->isMain()) next = item;
    const bool wasShown = focusShown_ && current;
    if (current && wasShown) {
        const size_t i = static_cast<size_t>(at - order.begin());
        if (n == Nav::Next) next = order[(i + 1) % order.size()].first;
        else if (n == Nav::Previous) next = order[(i + order.size() - 1) % order.size()].first;
        else if (isDirection(n)) {
            // The nearest button that way, preferring those straight ahead.
            const Vec2 from = at->second.centre();
            float best = 0;
            next = current;
            for (const auto& o : order) {
                if (o.first == current) continue;
                const Vec2 c = o.second.centre();
                const float dx = c.x - from.x, dy = c.y - from.y;
                float ahead = 0, side = 0;
                switch (n) {
                case Nav::Up: ahead = dy, side = dx; break;
                case Nav::Down: ahead = -dy, side = dx; break;
                case Nav::Left: ahead = -dx, side = dy; break;
                default: ahead = dx, side = dy; break;
                }
                if (ahead <= std::fabs(side) * 0.5f || ahead <= 0) continue;
                const float cost = ahead + 2 * std::fabs(side);
                if (next == current || cost < best) {
                    next = o.first;
                    best = cost;
                }
            }
        } else {
            next = current;  // a pick that nothing took: the mark shows where it is
        }
    } else if (current && n != Nav::Previous && n != Nav::Next) {
        next = current;  // the mark comes back where the focus was
    } else if (n == Nav::Previous) {
        next = order.back().first;
    }
    setFocus(next);
    focusShown_ = true;
}

void Director::settleFocus() {
    if (!focusShown_ || !focused_ || focusedItem()) return;
    // The button went away (its panel closed, a new one opened): the mark goes on to the first
    // button of what is on screen now, or hides.
    setFocus(nullptr);
    if (focusableItems().empty()) {
        focusShown_ = false;
        return;
    }
    moveFocus(Nav::Next);
}

void Director::drawFocusMark(Renderer& r) {
    if (!focusShown_ || !focused_) return;
    MenuItem* item = focusedItem();
    if (!item) return;
    const Size win = windowSize();
    const float scale = std::max(1.0f, std::min(win.width / 800, win.height / 480));
    const float pad = 4 * scale, t = 3 * scale;
    const Box b = worldBox(item);
    const Vec2 lo{b.lo.x - pad, b.lo.y - pad}, hi{b.hi.x + pad, b.hi.y + pad};
    auto bar = [&](Vec2 at, Size size, Color4 c) {
        Affine m;
        m.tx = at.x;
        m.ty = at.y;
        r.backend().drawSolid(m, size, c);
    };
    const Color4 dark{40, 24, 0, 200}, light{255, 214, 0, 255};
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? scale : 0;  // a dark edge first, the bright frame over it
        const Color4 c = pass == 0 ? dark : light;
        const float w = hi.x - lo.x + 2 * grow, h = hi.y - lo.y + 2 * grow, tt = t + 2 * grow;
        const Vec2 o{lo.x - grow, lo.y - grow};
        bar(o, {w, tt}, c);
        bar({o.x, o.y + h - tt}, {w, tt}, c);
        bar(o, {tt, h}, c);
        bar({o.x + w - tt, o.y}, {tt, h}, c);
    }
}

}  // namespace eng
