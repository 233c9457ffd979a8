// Buttons and menus. A touch that begins on an enabled item of an enabled menu whose every
// ancestor is visible is claimed by that menu: the item shows its pressed look while held and
// its callback runs on release inside the item; no layer sees that touch.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace eng {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;
    // Normal and pressed looks from two sprites (pressed may be null: the normal one is reused).
    static MenuItem* create(Sprite* normal, Sprite* pressed, Callback cb);
    static MenuItem* createFromImage(const std::string& normalPath, const std::string& pressedPath, Callback cb);
    static MenuItem* createFromFrames(const std::string& normalFrame, const std::string& pressedFrame, Callback cb);
    // One look that zooms to 1.1x while pressed (the game's standard button).
    static MenuItem* createZoom(Sprite* look, Callback cb);

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // The way back of its screen or panel (close, "no", back, pause): Escape presses it.
    void setCancel(bool c) { cancel_ = c; }
    bool isCancel() const { return cancel_; }
    // The button a player most likely wants next (a title's Play, a panel's Start or Next): the
    // focus mark shows there first when it comes onto a screen or panel.
    void setMain(bool m) { main_ = m; }
    bool isMain() const { return main_; }
    bool isPressed() const { return pressed_; }
    void activate();  // runs the callback as a release would
    Sprite* normalImage() const { return normal_; }
    Sprite* pressedImage() const { return pressed_img_; }
    void setNormalImage(Sprite* s);

    // Menu side.
    void press();
    void unpress();
    bool hitTest(Vec2 worldPoint) const;
    const char* typeName() const override { return "MenuItem"; }

protected:
    MenuItem();

private:
    Callback cb_;
    Sprite* normal_ = nullptr;
    Sprite* pressed_img_ = nullptr;
    bool enabled_ = true, pressed_ = false, zoom_ = false, cancel_ = false, main_ = false;
    float baseScale_ = 1;
};

class Menu : public Node {
public:
    static Menu* create(std::vector<MenuItem*> items = {});
    ~Menu() override;
    template <class... I>
    static Menu* create(MenuItem* first, I*... rest) { return create(std::vector<MenuItem*>{first, rest...}); }
    void setEnabled(bool e) { enabled_ = e; }  // a disabled menu takes no touches
    bool isEnabled() const { return enabled_; }

    // Called by the touch dispatcher; began returns true when the menu claims the touch.
    bool touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);
    const char* typeName() const override { return "Menu"; }
    Menu* asMenu() override { return this; }

protected:
    Menu() = default;

private:
    MenuItem* itemAt(Vec2 world) const;
    bool enabled_ = true;
    MenuItem* active_ = nullptr;
};

}  // namespace eng
