// Scenes, touch-receiving layers and the full-window colour layer.
#pragma once
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 location;       // window pixels, origin lower left
    Vec2 startLocation;  // where this touch began
};

class Scene : public Node {
public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }
};

// A full-window node that can receive touches that no menu claimed.
class Layer : public Node {
public:
    static Layer* create();
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Each is called with every touch of one event; layers get them topmost first.
    virtual void onTouchesBegan(const std::vector<Touch>& /*touches*/) {}
    virtual void onTouchesMoved(const std::vector<Touch>& /*touches*/) {}
    virtual void onTouchesEnded(const std::vector<Touch>& /*touches*/) {}
    // Keys and game controllers as navigation moves (engine/Input.h): shown layers that take
    // them get each move topmost first, until one returns true.
    void setKeyEnabled(bool on) { keyEnabled_ = on; }
    bool isKeyEnabled() const { return keyEnabled_; }
    virtual bool onNav(Nav /*move*/) { return false; }
    // A letter or digit key (Director::letterPressed); true when the layer took it.
    virtual bool onLetter(char /*c*/, bool /*ctrl*/) { return false; }
    const char* typeName() const override { return "Layer"; }
    Layer* asLayer() override { return this; }

protected:
    Layer();

private:
    bool touchEnabled_ = false;
    bool keyEnabled_ = false;
};

// A solid RGBA rectangle (the dimming backdrop behind panels).
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4 color, float width, float height);
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
    const char* typeName() const override { return "LayerColor"; }
};

}  // namespace eng
