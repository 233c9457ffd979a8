// Sprites: a textured quad from an image file or a sheet frame.
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/Services.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

// The pool gives up one reference at its next drain, so whoever keeps the sprite must hold their
// own by then.
Sprite* Sprite::createEmpty() {
    Sprite* s = new Sprite;
    s->autorelease();
    return s;
}

// Never returns null: if the texture can't be had, the sprite keeps its path but has no picture.
Sprite* Sprite::create(const std::string& imagePath) {
    Sprite* s = createEmpty();
    s->imagePath_ = imagePath;
    if (Texture* t = TextureCache::get().add(imagePath)) s->setTexture(t);
    return s;
}

Sprite* Sprite::createLater(const std::string& imagePath) {
    Sprite* s = createEmpty();
    s->imagePath_ = imagePath;
    // The texture may come back before its pixels are loaded; the sprite takes it at once, so its
    // rect and content size come from what size() reports now.
    Texture* t = TextureCache::get().addUnloaded(imagePath);
    if (!t) return s;
    s->setTexture(t);
    // Loading is requested only when still needed, and no callback is passed since the sprite
    // already holds the texture.
    if (!t->loaded()) TextureCache::get().addAsync(imagePath, nullptr);
    return s;
}

Sprite* Sprite::createWithFrameName(const std::string& name) {
    Sprite* s = createEmpty();
    s->setFrameName(name);
    return s;
}

Sprite* Sprite::createWithFrame(const SpriteFrame& frame) {
    Sprite* s = createEmpty();
    s->setFrame(frame);
    return s;
}

void Sprite::setFrame(const SpriteFrame& frame) {
    tex_ = frame.texture;
    rect_ = frame.rect;
    frameName_ = frame.name;
    // A named frame replaces the image path as the sprite's source; a nameless one leaves the path
    // in place.
    if (!frame.name.empty()) imagePath_.clear();
    setContentSize(rect_.size);
}

bool Sprite::setFrameName(const std::string& name) {
    const SpriteFrame* f = SpriteFrameCache::get().frame(name);
    if (!f) {
        assets::reportMissing("frame " + name);
        frameName_ = name;  // keeps its name so that it can still be found, and draws nothing
        return false;
    }
    setFrame(*f);
    return true;
}

// Shows the whole texture and resets the content size to match. Null gives an empty rect, and
// draw() then returns early.
void Sprite::setTexture(Texture* tex) {
    tex_ = RefPtr<Texture>(tex);
    rect_ = tex ? Rect(0, 0, tex->size().width, tex->size().height) : Rect();
    setContentSize(rect_.size);
}

// Also resets the content size, so a caller who wants the part stretched must set the size
// afterwards.
void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!tex_ || opacity == 0) return;
    QuadCommand q;
    q.texture = tex_->drawId();
    q.source = rect_;
    // The quad takes the content size, not the rect's: a 32 by 32 rect on a 64 by 64 sprite is
    // drawn at double size.
    q.size = getContentSize();
    q.world = world;
    Color3 c = getColor();
    q.tint = Color4{c.r, c.g, c.b, opacity};
    q.blend = blend_;
    q.flipX = isFlipX();
    r.backend().drawQuad(q);
}

}  // namespace eng
