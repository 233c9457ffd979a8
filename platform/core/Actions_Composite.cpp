// Actions made of actions: sequence, parallel group, repeats. Each hands the time its finished
// member did not use on to the next member, so chains end exactly on time.
#include <algorithm>

#include "engine/Actions.h"

namespace eng {

namespace {
// Takes the list by value, drops the null entries and retains what remains, so the loops over
// `steps_` and `members_` need no null checks. Each retain here is paired with a release in the
// owner's destructor.
std::vector<Action*> retained(std::vector<Action*> list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (Action* a : list) a->retain();
    return list;
}
}  // namespace

// --- sequence ----------------------------------------------------------------------------------

Sequence* Sequence::create(std::vector<Action*> steps) {
    Sequence* s = new Sequence;
    s->steps_ = retained(std::move(steps));
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    for (Action* a : steps_) a->release();
}

float Sequence::duration() const {
    float d = 0;
    for (Action* a : steps_) d += a->duration();
    return d;
}

// Only the first step starts here; step() starts each later one once the step before it is done.
void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    if (!steps_.empty()) steps_[0]->start(target);
}

// With steps of 0.3 s and 0.5 s and a `dt` of 0.4, the first step hands back 0.1, and the second
// is started and stepped by that 0.1 in the same call. An empty sequence is done at once and
// returns all of `dt`.
float Sequence::step(float dt) {
    while (current_ < steps_.size()) {
        Action* a = steps_[current_];
        float left = a->step(dt);
        // This test has to come before the advance below, or the next step would be started on a
        // null target.
        if (!target_) return 0;  // a callback stopped us
        if (!a->isDone()) return 0;
        // After the last step `current_` equals the size of the list, the state that the other
        // methods test for before they index `steps_`.
        if (++current_ < steps_.size()) steps_[current_]->start(target_);
        dt = left;
    }
    done_ = true;
    return dt;
}

void Sequence::stop() {
    // Steps before `current_` are done and those after it have not started, so at most this one
    // needs stopping, and only while it still has a target.
    if (current_ < steps_.size() && steps_[current_]->getTarget()) steps_[current_]->stop();
    Action::stop();
}

int Sequence::quietFrames(float dt, int limit) const {
    return current_ < steps_.size() ? steps_[current_]->quietFrames(dt, limit) : 0;
}
void Sequence::skipFrames(float dt, int frames) {
    if (current_ < steps_.size()) steps_[current_]->skipFrames(dt, frames);
}
void Sequence::refresh() {
    if (current_ < steps_.size()) steps_[current_]->refresh();
}

// --- parallel group -------------------------------------------------------------------------------

Spawn* Spawn::create(std::vector<Action*> members) {
    Spawn* s = new Spawn;
    s->members_ = retained(std::move(members));
    s->autorelease();
    return s;
}

Spawn::~Spawn() {
    for (Action* a : members_) a->release();
}

float Spawn::duration() const {
    float d = 0;
    for (Action* a : members_) d = std::max(d, a->duration());
    return d;
}

void Spawn::start(Node* target) {
    Action::start(target);
    for (Action* a : members_) a->start(target);
}

// With members of 0.2 s and 0.5 s and a `dt` of 0.6, the leftovers are 0.4 and 0.1, and the group
// returns 0.1. An empty group is done at once and returns all of `dt`.
float Spawn::step(float dt) {
    bool all = true;
    float left = dt;  // the member that finishes last leaves the least time over
    for (Action* a : members_) {
        // A member that finished in an earlier frame must not be stepped again, and it has no say
        // in this frame's leftover.
        if (a->isDone()) continue;
        float l = a->step(dt);
        if (!target_) return 0;
        if (a->isDone()) left = std::min(left, l);
        else all = false;
    }
    if (!all) return 0;
    done_ = true;
    return left;
}

void Spawn::stop() {
    for (Action* a : members_)
        if (a->getTarget()) a->stop();
    Action::stop();
}

int Spawn::quietFrames(float dt, int limit) const {
    int quiet = limit;
    bool running = false;
    for (Action* a : members_)
        if (!a->isDone()) {
            running = true;
            // The count found so far is passed on as the limit, so no member looks further ahead
            // than the group can skip.
            quiet = std::min(quiet, a->quietFrames(dt, quiet));
        }
    // With no member running the answer is 0, not `limit`, which leaves it to an ordinary step()
    // to set `done_`.
    return running ? quiet : 0;
}
void Spawn::skipFrames(float dt, int frames) {
    for (Action* a : members_)
        if (!a->isDone()) a->skipFrames(dt, frames);
}
void Spawn::refresh() {
    for (Action* a : members_)
        if (!a->isDone()) a->refresh();
}

// --- repeats ---------------------------------------------------------------------------------------

Repeat* Repeat::create(Action* inner, int times) {
    Repeat* r = new Repeat;
    r->inner_ = inner;
    if (inner) inner->retain();
    // A count of 0 or below becomes 1, so the inner action runs at least once.
    r->times_ = times < 1 ? 1 : times;
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

float Repeat::duration() const { return inner_ ? inner_->duration() * times_ : 0; }

void Repeat::start(Node* target) {
    Action::start(target);
    done_count_ = 0;
    if (inner_) inner_->start(target);
}

// With an inner action of 0.5 s, three repeats and a `dt` of 1.2, two runs finish in this call and
// the third is stepped by the remaining 0.2.
float Repeat::step(float dt) {
    if (!inner_) {
        done_ = true;
        return dt;
    }
    for (;;) {
        float left = inner_->step(dt);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        if (++done_count_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->start(target_);
        dt = left;
        // With no time left, an inner action that has a length waits, already restarted, for the
        // next frame. One of no length goes on looping, so all its repeats happen in this call;
        // `times_` bounds the loop.
        if (dt <= 0 && inner_->duration() > 0) return 0;
    }
}

void Repeat::stop() {
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

int Repeat::quietFrames(float dt, int limit) const { return inner_ ? inner_->quietFrames(dt, limit) : 0; }
void Repeat::skipFrames(float dt, int frames) {
    if (inner_) inner_->skipFrames(dt, frames);
}
void Repeat::refresh() {
    if (inner_) inner_->refresh();
}

RepeatForever* RepeatForever::create(Action* inner) {
    RepeatForever* r = new RepeatForever;
    r->inner_ = inner;
    if (inner) inner->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    // An inner action of no length runs once a frame rather than without end.
    instant_ = !inner_ || inner_->duration() <= 0;
    // `looper_` is the same object as `inner_` under another type and holds no reference of its
    // own. It stays null unless the inner action is an interval action with a length that may
    // restart quietly.
    looper_ = instant_ ? nullptr : dynamic_cast<IntervalAction*>(inner_);
    if (looper_ && !looper_->restartsQuietly()) looper_ = nullptr;
    if (inner_) inner_->start(target);
}

// Never sets `done_` and always returns 0, as there is no end after which time could be left over.
// Without an inner action it simply does nothing each frame.
float RepeatForever::step(float dt) {
    if (!inner_) return 0;
    for (;;) {
        float left = inner_->step(dt);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        // The restart comes before the return below, so the inner action is ready to be stepped in
        // the next frame.
        inner_->start(target_);
        if (instant_ || left <= 0) return 0;
        dt = left;
    }
}

void RepeatForever::stop() {
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

int RepeatForever::quietFrames(float dt, int limit) const {
    if (looper_) return limit;  // starting it again is nothing but a picture
    return inner_ && !instant_ ? inner_->quietFrames(dt, limit) : 0;
}
void RepeatForever::skipFrames(float dt, int frames) {
    // This choice must match quietFrames(): with a looper the promised frames may run past the end
    // of the inner action, so they go to skipLooping() instead of skipFrames().
    if (looper_) looper_->skipLooping(dt, frames);
    else if (inner_) inner_->skipFrames(dt, frames);
}
void RepeatForever::refresh() {
    if (inner_) inner_->refresh();
}

// --- what the fast path may step frame by frame ------------------------------------------------

namespace {
// Looks at the whole list, including members that are done or not yet started, whereas silentNow()
// asks only about those at work. An empty list passes.
bool All_Self_Contained(const std::vector<Action*>& list) {
    for (const Action* a : list)
        if (!a->selfContained()) return false;
    return true;
}
}  // namespace

bool Sequence::selfContained() const { return All_Self_Contained(steps_); }
bool Sequence::silentNow() const { return current_ < steps_.size() && steps_[current_]->silentNow(); }
bool Spawn::selfContained() const { return All_Self_Contained(members_); }
// Members that are done are passed over, so a group with none left running counts as silent.
bool Spawn::silentNow() const {
    for (const Action* a : members_)
        if (!a->isDone() && !a->silentNow()) return false;
    return true;
}
bool Repeat::selfContained() const { return inner_ && inner_->selfContained(); }
bool Repeat::silentNow() const { return inner_ && inner_->silentNow(); }
bool RepeatForever::selfContained() const { return inner_ && inner_->selfContained(); }
bool RepeatForever::silentNow() const { return inner_ && !instant_ && inner_->silentNow(); }

}  // namespace eng
