// Timed actions over a duration, and the instant ones.
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "core/Scheduler.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {

namespace {
// Changes a node over time or at once. After start() binds the target, step() turns elapsed time
// into a fraction for update(), which interval actions apply to values captured in onStart(), and
// returns the part of the frame left unused. A second path moves only the clock over many frames
// and lets refresh() draw the result once; it must agree with what step() would have shown.
template <class T>
T* autoreleased(T* a) {
    a->autorelease();
    return a;
}
}  // namespace

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

// --- interval actions ---------------------------------------------------------------------------

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    // Runs last, because the subclasses read their starting values from target_, which is set
    // above.
    onStart();
}

float IntervalAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // With 0.49 s elapsed of 0.5, a step of 0.02 ends the action and hands back about 0.01. The
    // slack can end it slightly early, which makes the remainder negative, hence the clamp to 0. A
    // zero duration also ends here, before the division below.
    if (elapsed_ + kTimeSlack >= duration_) {
        float over = static_cast<float>(elapsed_ - duration_);
        update(1.0f);
        done_ = true;
        return over > 0 ? over : 0;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

// The frames before the one in which step() ends the action.
int IntervalAction::quietFrames(float dt, int limit) const {
    return done_ ? 0 : framesBefore(elapsed_, duration_, dt, limit);
}

void IntervalAction::skipFrames(float dt, int frames) {
    // Has no check for the end, so the caller must pass no more frames than quietFrames() allows.
    elapsed_ += static_cast<double>(frames) * dt;
    endedLast_ = false;
}

void IntervalAction::skipLooping(float dt, int frames) {
    // For a duration of 0.5 and three frames of 0.2, two frames are quiet; the third reaches 0.6,
    // restarts the action and steps it by the 0.1 left over.
    while (frames > 0) {
        const int quiet = quietFrames(dt, frames);
        if (quiet > 0) {
            // The qualified name calls this class's version even if a subclass overrides
            // skipFrames().
            IntervalAction::skipFrames(dt, quiet);
            frames -= quiet;
            continue;
        }
        // The frame that ends it, as the repeat steps it: the step ends it, it starts again
        // and is stepped with what the frame had left, and so on.
        --frames;
        float step = dt;
        for (;;) {
            elapsed_ += step;
            if (elapsed_ + kTimeSlack < duration_) {
                endedLast_ = false;
                break;
            }
            const float over = static_cast<float>(elapsed_ - duration_);
            restartQuietly();
            if (over <= 0) {
                // The frame ended exactly on the boundary, so refresh() must show the finished
                // state although the clock has already restarted.
                endedLast_ = true;
                break;
            }
            step = over;
        }
    }
}

void IntervalAction::refresh() {
    if (done_ || duration_ <= 0) return;
    // A frame that ended it showed its end; it started again without a step.
    if (endedLast_) update(1.0f);
    else update(static_cast<float>(elapsed_ / duration_));
}

MoveTo* MoveTo::create(float d, Vec2 to) { return autoreleased(new MoveTo(d, to)); }
// Captured at the start, not at creation, so a move begins wherever earlier actions left the node.
void MoveTo::onStart() { from_ = target_->getPosition(); }
void MoveTo::update(float t) { target_->setPosition(from_ + (to_ - from_) * t); }

MoveBy* MoveBy::create(float d, Vec2 by) { return autoreleased(new MoveBy(d, by)); }
void MoveBy::onStart() { from_ = target_->getPosition(); }
// Computed from the captured start, so rounding does not build up, but position changes made by
// others meanwhile are overwritten.
void MoveBy::update(float t) { target_->setPosition(from_ + by_ * t); }

ScaleTo* ScaleTo::create(float d, float s) { return autoreleased(new ScaleTo(d, s, s)); }
ScaleTo* ScaleTo::create(float d, float sx, float sy) { return autoreleased(new ScaleTo(d, sx, sy)); }
void ScaleTo::onStart() {
    fromX_ = target_->getScaleX();
    fromY_ = target_->getScaleY();
}
void ScaleTo::update(float t) {
    target_->setScaleX(fromX_ + (toX_ - fromX_) * t);
    target_->setScaleY(fromY_ + (toY_ - fromY_) * t);
}

RotateBy* RotateBy::create(float d, float degrees) { return autoreleased(new RotateBy(d, degrees)); }
void RotateBy::onStart() { from_ = target_->getRotation(); }
void RotateBy::update(float t) { target_->setRotation(from_ + by_ * t); }

FadeTo* FadeTo::create(float d, uint8_t o) { return autoreleased(new FadeTo(d, o)); }
void FadeTo::onStart() { from_ = target_->getOpacity(); }
void FadeTo::update(float t) {
    // Worked out in float so that fading down can go below the start, then clamped and rounded:
    // 255 to 0 at half time gives 128.
    float o = from_ + (to_ - from_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(o, 0.0f, 255.0f))));
}

// At least one blink keeps the division by blinks_ in update() valid.
Blink* Blink::create(float d, int blinks) { return autoreleased(new Blink(d, blinks < 1 ? 1 : blinks)); }
void Blink::onStart() { wasVisible_ = target_->isVisible(); }
void Blink::update(float t) {
    if (t >= 1.0f) {
        target_->setVisible(wasVisible_);
        return;
    }
    float slice = 1.0f / blinks_;
    float m = std::fmod(t, slice);
    // Each slice is hidden first, then visible: with two blinks the node is hidden up to t = 0.25
    // and shown until just before 0.5.
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    // Stopping in a hidden half would otherwise leave the node invisible.
    if (target_) target_->setVisible(wasVisible_);
    IntervalAction::stop();
}

DelayTime* DelayTime::create(float d) { return autoreleased(new DelayTime(d)); }

BezierTo* BezierTo::create(float d, const BezierConfig& c) { return autoreleased(new BezierTo(d, c)); }
void BezierTo::onStart() { from_ = target_->getPosition(); }
void BezierTo::update(float t) {
    float u = 1 - t;
    // The weights add up to 1 (at t = 0.5 they are 1/8, 3/8, 3/8, 1/8), and the control points are
    // positions, not offsets from the start.
    float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    Vec2 p = from_ * b0 + cfg_.control1 * b1 + cfg_.control2 * b2 + cfg_.end * b3;
    target_->setPosition(p);
}

Animation* Animation::create(std::vector<SpriteFrame> frames, float delayPerFrame, int loops) {
    Animation* a = new Animation;
    a->frames = std::move(frames);
    a->delay = delayPerFrame;
    a->loops = loops < 1 ? 1 : loops;
    a->autorelease();
    return a;
}

Animate::Animate(Animation* a)
    : IntervalAction(a ? a->delay * a->frames.size() * a->loops : 0), anim_(a) {}
Animate* Animate::create(Animation* anim) { return autoreleased(new Animate(anim)); }
void Animate::onStart() {
    lastIndex_ = -1;
    // On a target that is not a Sprite this is null: the time still runs, but update() draws
    // nothing.
    Sprite* s = sprite_ = dynamic_cast<Sprite*>(target_);
    original_ = s && s->getTexture() ? SpriteFrame{s->frameName(), RefPtr<Texture>(s->getTexture()), s->getTextureRect()}
                                     : SpriteFrame{};
}
void Animate::restartQuietly() {
    IntervalAction::restartQuietly();
    // Forgetting the index makes the next update() set its frame even if the number matches the
    // last one shown.
    lastIndex_ = -1;
}

void Animate::refresh() {
    IntervalAction::refresh();
    if (endedLast_) lastIndex_ = -1;  // as the start after the end left it
}

void Animate::update(float t) {
    Sprite* s = sprite_;
    if (!s || !anim_ || anim_->frames.empty()) return;
    int n = static_cast<int>(anim_->frames.size());
    if (t >= 1.0f) {
        // Restoring needs a texture captured in onStart(); without one the last frame stays.
        if (anim_->restoreOriginalFrame && original_.texture) s->setFrame(original_);
        else if (lastIndex_ != n - 1) s->setFrame(anim_->frames[n - 1]);
        lastIndex_ = n - 1;
        return;
    }
    int total = n * anim_->loops;
    // With three frames and two loops, t = 0.7 gives step 4 of 6, so frame 1. The min keeps
    // rounding near t = 1 from wrapping back to frame 0.
    int i = std::min(static_cast<int>(t * total), total - 1) % n;
    if (i != lastIndex_) {
        s->setFrame(anim_->frames[i]);
        lastIndex_ = i;
    }
}

// --- instant actions ---------------------------------------------------------------------------

Show* Show::create() { return autoreleased(new Show); }
// An instant action uses no time, so it returns the whole dt for whatever follows in the same
// frame.
float Show::step(float dt) {
    target_->setVisible(true);
    done_ = true;
    return dt;
}

Hide* Hide::create() { return autoreleased(new Hide); }
float Hide::step(float dt) {
    target_->setVisible(false);
    done_ = true;
    return dt;
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    CallFunc* c = new CallFunc;
    // The wrapper is itself never empty, so the check in step() cannot catch an empty callback; it
    // is tested inside instead.
    c->fn_ = [f = std::move(fn)](Node*, void*) { if (f) f(); };
    return autoreleased(c);
}
CallFunc* CallFunc::create(std::function<void(Node*)> fn) {
    CallFunc* c = new CallFunc;
    c->fn_ = [f = std::move(fn)](Node* n, void*) { if (f) f(n); };
    return autoreleased(c);
}
CallFunc* CallFunc::create(std::function<void(Node*, void*)> fn, void* data) {
    CallFunc* c = new CallFunc;
    c->fn_ = std::move(fn);
    // Kept as a raw pointer, so what it points to must still be valid when the callback uses it.
    c->data_ = data;
    return autoreleased(c);
}
float CallFunc::step(float dt) {
    done_ = true;  // before the call: the callback may stop or restart things
    if (fn_) fn_(target_, data_);
    return dt;
}

}  // namespace eng
