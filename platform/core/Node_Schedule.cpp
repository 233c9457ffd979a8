// A node's actions and timers (stepped by the scheduler in a fixed order).
#include <algorithm>

#include "core/Scheduler.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace eng {

// Gives the action a target, lists it on the node and registers it with the scheduler. The node's
// list holds plain pointers; the counted reference is the one Scheduler::addAction takes.
Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Covers this node too: running an action already in actions_ first takes it out, so it can't
    // be listed twice.
    if (Node* old = action->getTarget()) old->stopAction(action);  // one node at a time
    action->start(this);
    actions_.push_back(action);
    Scheduler::get().addAction(this, action);
    return action;
}

void Node::forgetAction(Action* a) {
    auto it = std::find(actions_.begin(), actions_.end(), a);
    if (it != actions_.end()) actions_.erase(it);
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone, so a stale pointer can't end someone
    // else's action through this node.
    if (!action || action->getTarget() != this) return;
    forgetAction(action);
    Scheduler::get().stopAction(action);
}

void Node::stopActionByTag(int tag) {
    for (Action* a : actions_)
        if (a->getTag() == tag) {
            // stopAction erases from the vector this loop walks, so the loop must end here. Only
            // the first action with the tag is stopped.
            stopAction(a);
            return;
        }
}

void Node::stopAllActions() {
    if (actions_.empty()) return;
    std::vector<Action*> all;
    // Emptying the list first avoids a search and erase for each action. The pointers stay valid
    // because the scheduler releases stopped actions only when it compacts.
    all.swap(actions_);
    for (Action* a : all) Scheduler::get().stopAction(a);
}

Action* Node::getActionByTag(int tag) const {
    for (Action* a : actions_)
        if (a->getTag() == tag) return a;
    return nullptr;
}

int Node::numberOfRunningActions() const { return static_cast<int>(actions_.size()); }

void Node::forgetTimer(Timer* t) {
    auto it = std::find(timers_.begin(), timers_.end(), t);
    if (it != timers_.end()) timers_.erase(it);
    // The scheduler also calls this when a timer has used up its firings, and deletes dead timers
    // later, so no pointer to one may stay behind.
    if (updateTimer_ == t) updateTimer_ = nullptr;
}

void Node::scheduleUpdate() {
    if (updateTimer_) return;
    // No key or callback is needed: for an update timer stepTimers calls the node's update()
    // directly.
    updateTimer_ = Scheduler::get().addTimer(this, std::string(), nullptr, 0, -1, 0, true);
    timers_.push_back(updateTimer_);
}

void Node::unscheduleUpdate() {
    if (!updateTimer_) return;
    // forgetTimer clears updateTimer_, so the pointer is copied for killTimer.
    Timer* t = updateTimer_;
    forgetTimer(t);
    Scheduler::get().killTimer(t);
}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval, int repeat,
                    float delay) {
    unschedule(key);  // scheduling a key again replaces its timer
    Timer* t = Scheduler::get().addTimer(this, key, std::move(fn), interval, repeat, delay, false);
    timers_.push_back(t);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
    // Repeat 0 means no firing after the first. With a delay of 0.5 the timer fires once 0.5 s
    // have built up, then is killed; with no delay it fires on its first step.
    schedule(key, std::move(fn), 0, 0, delay);
}

void Node::scheduleShowing(const std::string& key, std::function<void(float)> fn) {
    schedule(key, std::move(fn));
    // schedule() has just appended the timer, so back() is the new one.
    timers_.back()->showsOnly = true;
}

void Node::unschedule(const std::string& key) {
    for (Timer* t : timers_)
        if (!t->isUpdate && t->key == key) {
            forgetTimer(t);
            Scheduler::get().killTimer(t);
            return;
        }
}

void Node::unscheduleAll() {
    if (timers_.empty()) return;
    std::vector<Timer*> all;
    all.swap(timers_);
    // The update timer was in the swapped list too, and scheduleUpdate() would do nothing while
    // this was set.
    updateTimer_ = nullptr;
    for (Timer* t : all) Scheduler::get().killTimer(t);
}

bool Node::isScheduled(const std::string& key) const {
    for (Timer* t : timers_)
        if (!t->isUpdate && t->key == key) return true;
    return false;
}

// The scheduler skips a paused node without adding to its timers' elapsed time, so after resume()
// they carry on from where they stood.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

}  // namespace eng
