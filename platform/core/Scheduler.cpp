// The frame's timers and actions. Both lists keep their order of arrival, which is the
// order of the callbacks within a frame. Anything added during frame N first runs in frame
// N+1 (it did not exist for the time that frame covers). A target is retained while its
// callback runs, so a callback may remove (and free) its own node.
#include "core/Scheduler.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Node.h"

namespace eng {

int framesBefore(double elapsed, double need, float dt, int limit) {
    if (dt <= 0 || limit <= 0) return 0;
    const double d = dt;
    auto reached_by = [&](long j) { return elapsed + static_cast<double>(j) * d + kTimeSlack >= need; };
    const double room = (need - kTimeSlack - elapsed) / d;
    long j = room <= 0 ? 0 : std::min(static_cast<long>(room), static_cast<long>(limit));
    while (j > 0 && reached_by(j)) --j;
    while (j < limit && !reached_by(j + 1)) ++j;
    return static_cast<int>(j);
}

Scheduler& Scheduler::get() {
    static Scheduler* s = new Scheduler;  // never destroyed, like the director
    return *s;
}

void Scheduler::addAction(Node* /*target*/, Action* a) {
    if (a->listed_) {
        // Stopped and run again before its old entry was dropped: reuse that entry, or it
        // would be stepped twice a frame.
        for (Entry& e : actions_)
            if (e.action == a) {
                e.stamp = frame;
                return;
            }
    }
    a->retain();
    a->listed_ = true;
    actions_.push_back({a, frame});
}

// Stopped actions and killed timers leave the lists at the end of the next pass: compacting
// at every stop would make tearing down a scene of thousands of actions quadratic.
void Scheduler::stopAction(Action* a) {
    a->stop();
    actionsDirty_ = true;
}

Timer* Scheduler::addTimer(Node* target, std::string key, std::function<void(float)> fn,
                           float interval, int repeat, float delay, bool isUpdate) {
    Timer* t = new Timer;
    t->target = target;
    t->key = std::move(key);
    t->fn = std::move(fn);
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->isUpdate = isUpdate;
    t->stamp = frame;
    timers_.push_back(t);
    return t;
}

void Scheduler::killTimer(Timer* t) {
    t->dead = true;
    t->target = nullptr;
    timersDirty_ = true;
}

void Scheduler::stepTimers(float dt) {
    ++stepping_;
    // Index loop: callbacks may schedule more timers (appended, not run this frame).
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (t->dead || t->stamp >= frame) continue;
        Node* n = t->target;
        if (!n->isRunning() || n->isPaused()) continue;
        n->retain();
        if (t->isUpdate) {
            n->update(dt);
        } else if (t->interval <= 0 && t->delay <= 0) {
            // Every frame.
            t->fn(dt);
            if (!t->dead && t->repeat >= 0 && ++t->fired > t->repeat) n->forgetTimer(t), killTimer(t);
        } else {
            t->elapsed += dt;
            while (!t->dead) {
                double need = t->due();
                if (need <= 0) need = 0;
                if (t->elapsed + kTimeSlack < need) break;
                t->elapsed -= need;
                if (t->elapsed < 0) t->elapsed = 0;
                t->fn(need > 0 ? static_cast<float>(need) : dt);
                if (t->dead) break;
                ++t->fired;
                if (t->repeat >= 0 && t->fired > t->repeat) {
                    n->forgetTimer(t);
                    killTimer(t);
                    break;
                }
                if (t->interval <= 0) break;  // after its delay an every-frame timer fires once a frame
            }
        }
        n->release();
    }
    --stepping_;
    if (timersDirty_ && !stepping_) compactTimers();
}

// One step of `a` on its target `n`; an action that ends is taken off its node. The node is held
// for the step, since an action's last step may remove it from its parent.
void Scheduler::stepOn(Action* a, Node* n, float dt) {
    n->retain();
    a->step(dt);
    if (a->getTarget() == n && a->isDone()) {
        n->forgetAction(a);
        a->stop();
        actionsDirty_ = true;
    }
    n->release();
}

void Scheduler::stepActions(float dt) {
    ++stepping_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        Entry e = actions_[i];
        if (e.stamp >= frame) continue;
        Action* a = e.action;
        Node* n = a->getTarget();
        if (!n || !n->isRunning() || n->isPaused()) continue;
        stepOn(a, n, dt);
    }
    --stepping_;
    if (actionsDirty_ && !stepping_) compactActions();
}

namespace {
bool Steps(const Node* n) { return n && n->isRunning() && !n->isPaused(); }
}  // namespace

int Scheduler::quietFrames(float dt, int limit) {
    // The node's actions all only change its pictures, or wait: any of them may be stepped
    // frame by frame while the others are passed at once.
    auto Own_Pictures_Only = [](const Node* n) {
        for (const Action* a : n->actions_)
            if (!a->selfContained() && !a->silentNow()) return false;
        return true;
    };
    int quiet = limit;
    // Those that may be stepped are set aside with how long they would stay quiet themselves.
    std::vector<std::pair<size_t, int>> steppable;
    for (size_t i = 0; i < actions_.size(); ++i) {
        Entry& e = actions_[i];
        e.stepped = false;
        if (quiet <= 0) return 0;
        const Action* a = e.action;
        if (!Steps(a->getTarget())) continue;
        const int q = a->quietFrames(dt, quiet);
        if (q < quiet && a->selfContained() && Own_Pictures_Only(a->getTarget())) steppable.emplace_back(i, q);
        else quiet = std::min(quiet, q);
    }
    for (const Timer* t : timers_) {
        if (quiet <= 0) return 0;
        if (t->dead || !Steps(t->target) || t->isUpdate) continue;
        const double need = t->due();
        if (need <= 0) continue;  // an every-frame timer: everyFrameQuiet's
        quiet = framesBefore(t->elapsed, need, dt, quiet);  // the frames before stepTimers fires it
    }
    quiet = std::max(0, quiet);
    for (const auto& [i, q] : steppable)
        if (q < quiet) actions_[i].stepped = true;
    return quiet;
}

void Scheduler::stepQuietActions(float dt) {
    ++stepping_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        Entry& e = actions_[i];
        if (!e.stepped) continue;
        Action* a = e.action;
        Node* n = a->getTarget();
        if (!Steps(n)) continue;
        stepOn(a, n, dt);
    }
    --stepping_;
}

bool Scheduler::everyFrameQuiet(float dt) const {
    for (const Timer* t : timers_) {
        if (t->dead || !Steps(t->target)) continue;
        if (t->isUpdate) {
            if (!t->target->updateIsQuiet(dt)) return false;
            continue;
        }
        const double need = t->due();
        if (need <= 0 && !t->showsOnly) return false;
    }
    return true;
}

void Scheduler::skipActions(float dt, int frames) {
    if (frames > 0) {
        for (const Entry& e : actions_)
            if (!e.stepped && Steps(e.action->getTarget())) e.action->skipFrames(dt, frames);
        for (const Entry& e : actions_)
            if (!e.stepped && Steps(e.action->getTarget())) e.action->refresh();
    }
    for (Entry& e : actions_) e.stepped = false;
    if (actionsDirty_ && !stepping_) compactActions();
}

void Scheduler::compactActions() {
    actionsDirty_ = false;
    size_t w = 0;
    for (size_t r = 0; r < actions_.size(); ++r) {
        if (actions_[r].action->getTarget()) {
            actions_[w++] = actions_[r];
        } else {
            actions_[r].action->listed_ = false;
            actions_[r].action->release();
        }
    }
    actions_.resize(w);
}

void Scheduler::compactTimers() {
    timersDirty_ = false;
    auto dead = [](Timer* t) {
        if (!t->dead) return false;
        delete t;
        return true;
    };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
}

void Scheduler::clear() {
    for (Entry& e : actions_) {
        if (Node* n = e.action->getTarget()) n->forgetAction(e.action);
        e.action->stop();
        e.action->listed_ = false;
        e.action->release();
    }
    actions_.clear();
    for (Timer* t : timers_) {
        if (t->target) t->target->forgetTimer(t);
        delete t;
    }
    timers_.clear();
    actionsDirty_ = timersDirty_ = false;
}

}  // namespace eng
