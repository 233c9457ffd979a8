// Timed actions. Time is exact: a finished step hands its overshoot to the next one, so a
// sequence of 0.3 s and 0.05 s ends at 0.35 s whatever the frame length, and a zero-length
// step completes in the step it starts.
#pragma once
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace eng {

class Node;
class Sprite;

// Actions are created autoreleased; a node retains the ones it runs. An action runs on one
// node at a time.
class Action : public Ref {
public:
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    Node* getTarget() const { return target_; }
    bool isDone() const { return done_; }
    virtual float duration() const { return 0; }

    // Engine side: bind to a node, then step. step() consumes up to `dt` seconds and returns
    // the part of it left over once the action finished (0 while it still runs).
    virtual void start(Node* target);
    virtual float step(float dt) = 0;
    virtual void stop() { target_ = nullptr; }

    // The headless fast path (Director::skipQuietFrames) passes frames in which an action
    // only changes what its node shows. quietFrames: how many of the next frames of `dt` the
    // action goes through with nothing but that (no step of it ends, no callback runs), at
    // most `limit`; 0 when something happens in the next one (the default: an action that
    // does not say is never skipped). skipFrames counts that time without showing it;
    // refresh then shows what a normal frame would have shown.
    virtual int quietFrames(float /*dt*/, int /*limit*/) const { return 0; }
    virtual void skipFrames(float /*dt*/, int /*frames*/) {}
    virtual void refresh() {}
    // selfContained: the action only reads and changes its own node's pictures (position,
    // scale, frame, visibility...) and calls nothing back, so the fast path may step it frame
    // by frame in the frames it passes. silentNow: what it runs now changes nothing (a wait).
    virtual bool selfContained() const { return false; }
    virtual bool silentNow() const { return false; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;

private:
    friend class Scheduler;
    bool listed_ = false;  // has an entry in the scheduler's list (maybe stopped, not yet dropped)
};

// An action over a fixed duration that maps elapsed time to progress t in [0, 1].
class IntervalAction : public Action {
public:
    float duration() const override { return duration_; }
    void start(Node* target) override;
    float step(float dt) override;
    int quietFrames(float dt, int limit) const override;
    void skipFrames(float dt, int frames) override;
    void refresh() override;
    // True when starting it again only changes what it shows (it reads nothing of its node):
    // a repeat of it never has anything due, and skipLooping passes `frames` frames of such a
    // repeat, starting it again each time it ends as RepeatForever::step does.
    virtual bool restartsQuietly() const { return false; }
    bool selfContained() const override { return true; }
    void skipLooping(float dt, int frames);

protected:
    explicit IntervalAction(float d) : duration_(d) {}
    virtual void onStart() {}
    virtual void update(float t) = 0;
    virtual void restartQuietly() {
        elapsed_ = 0;
        done_ = false;
    }
    float duration_ = 0;
    double elapsed_ = 0;  // double: long chains of float frame lengths stay exact
    bool endedLast_ = false;  // the last skipped frame ended it (and it started again)
};

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float d, Vec2 to);
protected:
    MoveTo(float d, Vec2 to) : IntervalAction(d), to_(to) {}
    void onStart() override;
    void update(float t) override;
    Vec2 from_, to_;
};
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float d, Vec2 by);
protected:
    MoveBy(float d, Vec2 by) : IntervalAction(d), by_(by) {}
    void onStart() override;
    void update(float t) override;
    Vec2 from_, by_;
};
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
protected:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void onStart() override;
    void update(float t) override;
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float d, float degrees);
protected:
    RotateBy(float d, float a) : IntervalAction(d), by_(a) {}
    void onStart() override;
    void update(float t) override;
    float from_ = 0, by_;
};
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float d, uint8_t opacity);
protected:
    FadeTo(float d, uint8_t o) : IntervalAction(d), to_(o) {}
    void onStart() override;
    void update(float t) override;
    float from_ = 255, to_;
};
struct FadeOut { static FadeTo* create(float d) { return FadeTo::create(d, 0); } };
struct FadeIn { static FadeTo* create(float d) { return FadeTo::create(d, 255); } };
class Blink : public IntervalAction {
public:
    static Blink* create(float d, int blinks);
    void stop() override;  // a stopped blink leaves the node as visible as it found it
protected:
    Blink(float d, int n) : IntervalAction(d), blinks_(n) {}
    void onStart() override;
    void update(float t) override;
    int blinks_;
    bool wasVisible_ = true;
};
class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float d);
protected:
    explicit DelayTime(float d) : IntervalAction(d) {}
    void update(float) override {}
    bool silentNow() const override { return true; }
};
// Cubic Bezier from the current position through two control points to an end point.
struct BezierConfig { Vec2 control1, control2, end; };
class BezierTo : public IntervalAction {
public:
    static BezierTo* create(float d, const BezierConfig& c);
protected:
    BezierTo(float d, const BezierConfig& c) : IntervalAction(d), cfg_(c) {}
    void onStart() override;
    void update(float t) override;
    BezierConfig cfg_;
    Vec2 from_;
};

// Frame animation: a list of sheet frames shown `delay` seconds each, `loops` times.
class Animation : public Ref {
public:
    static Animation* create(std::vector<SpriteFrame> frames, float delayPerFrame, int loops = 1);
    std::vector<SpriteFrame> frames;
    float delay = 0.1f;
    int loops = 1;
    bool restoreOriginalFrame = false;
};
class Animate : public IntervalAction {
public:
    static Animate* create(Animation* anim);
    // Its frame follows from its time alone, and the frame it restores is the one it started
    // from again.
    bool restartsQuietly() const override { return true; }
    void refresh() override;
protected:
    explicit Animate(Animation* a);
    void onStart() override;
    void update(float t) override;
    void restartQuietly() override;
    RefPtr<Animation> anim_;
    SpriteFrame original_;
    Sprite* sprite_ = nullptr;  // the target as a sprite (found once a run)
    int lastIndex_ = -1;
};

class Sequence : public Action {
public:
    static Sequence* create(std::vector<Action*> steps);
    template <class... A>
    static Sequence* create(A*... steps) { return create(std::vector<Action*>{steps...}); }
    ~Sequence() override;
    float duration() const override;
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    int quietFrames(float dt, int limit) const override;
    void skipFrames(float dt, int frames) override;
    void refresh() override;
    bool selfContained() const override;
    bool silentNow() const override;
private:
    std::vector<Action*> steps_;
    size_t current_ = 0;
};
class Spawn : public Action {  // a parallel group; done when its longest member is
public:
    static Spawn* create(std::vector<Action*> members);
    template <class... A>
    static Spawn* create(A*... m) { return create(std::vector<Action*>{m...}); }
    ~Spawn() override;
    float duration() const override;
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    int quietFrames(float dt, int limit) const override;
    void skipFrames(float dt, int frames) override;
    void refresh() override;
    bool selfContained() const override;
    bool silentNow() const override;
private:
    std::vector<Action*> members_;
};
class Repeat : public Action {
public:
    static Repeat* create(Action* inner, int times);
    ~Repeat() override;
    float duration() const override;
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    int quietFrames(float dt, int limit) const override;
    void skipFrames(float dt, int frames) override;
    void refresh() override;
    bool selfContained() const override;
    bool silentNow() const override;
private:
    Action* inner_ = nullptr;
    int times_ = 1, done_count_ = 0;
};
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* inner);
    ~RepeatForever() override;
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    int quietFrames(float dt, int limit) const override;
    void skipFrames(float dt, int frames) override;
    void refresh() override;
    bool selfContained() const override;
    bool silentNow() const override;
private:
    Action* inner_ = nullptr;
    bool instant_ = false;
    IntervalAction* looper_ = nullptr;  // inner_, when it starts again quietly
};

// Instant steps.
class Show : public Action {
public:
    static Show* create();
    float step(float dt) override;
    bool selfContained() const override { return true; }
};
class Hide : public Action {
public:
    static Hide* create();
    float step(float dt) override;
    bool selfContained() const override { return true; }
};
// End callbacks: with no argument, with the node, with the node and one data pointer.
class CallFunc : public Action {
public:
    static CallFunc* create(std::function<void()> fn);
    static CallFunc* create(std::function<void(Node*)> fn);
    static CallFunc* create(std::function<void(Node*, void*)> fn, void* data);
    float step(float dt) override;
private:
    std::function<void(Node*, void*)> fn_;
    void* data_ = nullptr;
};

}  // namespace eng
