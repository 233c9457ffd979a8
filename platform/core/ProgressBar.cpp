// Bar-type progress display: the visible part of a sprite grows from the midpoint along the
// axes that change.
#include <algorithm>

#include "engine/Director.h"
#include "engine/Widgets.h"

namespace eng {

// A null sprite is accepted: the bar then has an empty visible rect and draws nothing. The content
// size is copied once, here.
ProgressBar* ProgressBar::create(Sprite* sprite) {
    ProgressBar* p = new ProgressBar;
    p->autorelease();
    p->setAnchorPoint({0.5f, 0.5f});
    p->sprite_ = RefPtr<Sprite>(sprite);
    if (sprite) p->setContentSize(sprite->getContentSize());
    return p;
}

void ProgressBar::setPercentage(float p) { percent_ = std::clamp(p, 0.0f, 100.0f); }

// Works out the shown part in frame pixels, measured from the bottom left of the sprite's texture
// rect.
Rect ProgressBar::visibleRect() const {
    if (!sprite_) return Rect();
    Size full = sprite_->getTextureRect().size;
    float f = percent_ / 100.0f;
    auto axis = [&](float len, float rate, float mid, float& origin, float& extent) {
        rate = std::clamp(rate, 0.0f, 1.0f);
        // Rate 1 lets an axis follow the percentage fully, rate 0 keeps it at full length. At rate
        // 0.5 and 50 percent, 0.75 of it shows.
        float frac = (1 - rate) + rate * f;
        extent = len * frac;
        // The midpoint splits the hidden length between both ends. For length 200 at 25 percent,
        // rate 1 and midpoint 0.5, extent is 50 and origin 75.
        origin = std::clamp(mid, 0.0f, 1.0f) * (len - extent);
    };
    Rect r;
    axis(full.width, rate_.x, midpoint_.x, r.origin.x, r.size.width);
    axis(full.height, rate_.y, midpoint_.y, r.origin.y, r.size.height);
    return r;
}

void ProgressBar::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!sprite_ || !sprite_->getTexture() || opacity == 0) return;
    Rect v = visibleRect();
    if (v.size.width <= 0 || v.size.height <= 0) return;
    // The visible rect is turned over within this one: with height 100, the bottom 25 rows start
    // 75 below its top.
    Rect tex = sprite_->getTextureRect();
    QuadCommand q;
    q.texture = sprite_->getTexture()->drawId();
    // Frame pixels run up from the bottom; texture pixels run down from the top.
    q.source = Rect(tex.origin.x + v.origin.x, tex.origin.y + (tex.size.height - v.origin.y - v.size.height),
                    v.size.width, v.size.height);
    // Same size as the source, so the picture is cropped and not squeezed.
    q.size = v.size;
    Affine shift;
    shift.tx = v.origin.x;
    shift.ty = v.origin.y;
    q.world = shift.then(world);
    // The sprite's colour and the bar's are multiplied, with 255 as the neutral value.
    Color3 c = sprite_->getColor();
    Color3 own = getColor();
    q.tint = Color4{static_cast<uint8_t>(c.r * own.r / 255), static_cast<uint8_t>(c.g * own.g / 255),
                    static_cast<uint8_t>(c.b * own.b / 255), opacity};
    q.blend = sprite_->getBlendMode();
    r.backend().drawQuad(q);
}

}  // namespace eng
