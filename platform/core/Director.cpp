// The director: the running scene, scene swaps and the frame loop.
#include "engine/Director.h"

#include "core/Scheduler.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "engine/Texture.h"

namespace eng {

Director& Director::get() {
    // Never destroyed: nothing of the engine runs during static destruction at exit, when
    // the back end and the caches may already be gone.
    static Director* d = new Director;
    return *d;
}

Size Director::windowSize() const { return backend_ ? backend_->windowSize() : Size{800, 480}; }

void Director::runWithScene(Scene* s) {
    if (!s) return;
    if (running_) {
        replaceScene(s);
        return;
    }
    s->retain();
    running_ = s;
    running_->onEnter();
    memory::giveBackFree();
}

void Director::replaceScene(Scene* s) {
    if (!s || s == next_) return;
    if (!running_) {
        runWithScene(s);
        return;
    }
    s->retain();
    if (next_) next_->release();  // a second request in the same frame wins
    next_ = s;
}

void Director::swapScenes() {
    // The old scene is still the running one while its exit handlers run.
    Scene* incoming = next_;
    next_ = nullptr;
    if (Scene* old = running_) {
        old->onExit();
        old->cleanup();
        running_ = nullptr;
        old->release();
    }
    running_ = incoming;
    running_->onEnter();
    memory::giveBackFree();
}

void Director::mainLoop(float dt) {
    if (step(dt)) draw();
}

bool Director::step(float dt) {
    if (paused_ || ended_) return false;
    inFrame_ = true;
    startFrame(dt);
    Scheduler& sched = Scheduler::get();

    if (next_) swapScenes();
    TextureCache::get().deliverFinished();
    dispatchTouches();
    dispatchInput(dt);
    sched.stepTimers(dt);
    sched.stepActions(dt);
    // A focused button that went away hands the focus on now, not when it is next drawn: which
    // button Enter presses must not depend on how often the display draws.
    settleFocus();
    // Whatever this frame changed in the player's progress is on disk before it is drawn.
    KeyValueStore::get().commit();
    drainAutoreleasePool();
    inFrame_ = false;
    return true;
}

// A frame begins: its number, and the game's clock and the engine's move on by `dt`.
void Director::startFrame(float dt) {
    ++frames_;
    Scheduler::get().frame = frames_;
    total_ += dt;
    clock::advance(dt);
}

void Director::draw() {
    if (backend_ && drawing_) {
        backend_->beginFrame();
        Renderer r(*backend_);
        r.drawScene(running_);
        drawFocusMark(r);
        backend_->endFrame();
    }
    drainAutoreleasePool();
}

int Director::skipQuietFrames(float dt, int limit) {
    if (paused_ || ended_ || next_ || limit <= 0 || !touches_.empty() || !input_.empty()) return 0;
    for (const PadState& p : pads_)
        if (p.held >= 0) return 0;  // a held direction repeats
    if (TextureCache::get().pendingCount() > 0) return 0;
    Scheduler& sched = Scheduler::get();
    const int quiet = sched.quietFrames(dt, limit);
    int passed = 0;
    inFrame_ = true;
    while (passed < quiet && sched.everyFrameQuiet(dt)) {
        startFrame(dt);
        sched.stepTimers(dt);  // the every-frame ones run; the others only count the time
        sched.stepQuietActions(dt);
        ++passed;
    }
    sched.skipActions(dt, passed);
    KeyValueStore::get().commit();
    drainAutoreleasePool();
    inFrame_ = false;
    return passed;
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }
void Director::end() { ended_ = true; }

void Director::reset() {
    touches_.clear();
    resetInput();
    for (TrackedTouch& t : tracked_)
        if (t.menu) t.menu->release();
    tracked_.clear();
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* s = running_;
        running_ = nullptr;
        s->onExit();
        s->cleanup();
        s->release();
    }
    drainAutoreleasePool();
    KeyValueStore::get().commit();  // what the scene's exit code saved
    TextureCache::get().cancelAsync();
    SpriteFrameCache::get().removeAll();
    TextureCache::get().removeAll();
    Scheduler::get().clear();
    drainAutoreleasePool();
    paused_ = ended_ = inFrame_ = false;
    drawing_ = true;
    total_ = 0;
    frames_ = 0;
    Scheduler::get().frame = 0;
}

}  // namespace eng
