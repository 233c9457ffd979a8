// Scenes, layers and the solid colour layer.
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

// Builds autoreleased scenes and layers at the director's window size, so a caller who wants to
// keep one must retain it. The colour layer takes its own size and fills it with a flat colour.
Scene* Scene::create() {
    Scene* s = new Scene;
    s->setContentSize(Director::get().windowSize());
    s->autorelease();
    return s;
}

Layer::Layer() { setContentSize(Director::get().windowSize()); }

Layer* Layer::create() {
    Layer* l = new Layer;
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(Color4 color, float width, float height) {
    LayerColor* l = new LayerColor;
    l->setContentSize({width, height});
    l->setColor({color.r, color.g, color.b});
    // Alpha is kept as node opacity, so it reaches draw already combined with the parents' and
    // also fades the children.
    l->setOpacity(color.a);
    l->autorelease();
    return l;
}

void LayerColor::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    Color3 c = getColor();
    r.backend().drawSolid(world, getContentSize(), Color4{c.r, c.g, c.b, opacity});
}

}  // namespace eng
