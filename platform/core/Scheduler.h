// Internal: the frame's two ordered lists, timers (in scheduling order) and running actions
// (in the order they were started). Entries are never looked up by key while stepping.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Node;

struct Timer {
    Node* target = nullptr;
    std::string key;
    std::function<void(float)> fn;
    float interval = 0, delay = 0;
    int repeat = -1;  // extra firings after the first; -1 for ever
    int fired = 0;
    double elapsed = 0;
    bool isUpdate = false, dead = false;
    bool showsOnly = false;  // an every-frame timer that only changes what its node shows
    unsigned stamp = 0;  // frame in which it was scheduled: it joins the next frame
    // What it waits for next: its delay before it first fires, then its interval.
    double due() const { return (fired == 0 && delay > 0) ? delay : interval; }
};

// Timers and timed actions compare times with a microsecond of slack, so that float frame
// lengths that add up to an interval or a duration (60 frames of 1/60 s) reach it on that frame.
constexpr double kTimeSlack = 1e-6;

// How many of the next frames of `dt` (at most `limit`) pass before the one in which a time
// standing at `elapsed` reaches `need`. elapsed plus j frame lengths is the sum the frames would
// make one at a time: a float frame length has 24 significant bits, so the sums stay exact in a
// double for as long as a timer or an action can run.
int framesBefore(double elapsed, double need, float dt, int limit);

class Scheduler {
public:
    static Scheduler& get();

    void addAction(Node* target, Action* a);  // retains
    void stopAction(Action* a);               // marks it dead; released when the pass compacts
    Timer* addTimer(Node* target, std::string key, std::function<void(float)> fn, float interval,
                    int repeat, float delay, bool isUpdate);
    void killTimer(Timer* t);

    void stepTimers(float dt);
    void stepActions(float dt);
    void clear();  // drops everything (director reset)

    // The headless fast path (Director::skipQuietFrames). quietFrames: how many of the next
    // frames of `dt` (at most `limit`) pass without an action ending a step or calling back and
    // without a timer with an interval or a delay firing. everyFrameQuiet: every timer that runs
    // each frame would, in the next frame, only count time and change pictures (Timer::showsOnly,
    // Node::updateIsQuiet). skipActions: `frames` frames of every action that would have been
    // stepped, counted at once, then shown as a normal frame would show them.
    // Actions that only change their own node's pictures, on a node whose other actions do the
    // same or wait, are not counted against the jump when they would cut it short: quietFrames
    // lists them, stepQuietActions steps them in each frame passed (as stepActions would), and
    // skipActions leaves them out.
    int quietFrames(float dt, int limit);
    bool everyFrameQuiet(float dt) const;
    void stepQuietActions(float dt);
    void skipActions(float dt, int frames);
    size_t actionCount() const { return actions_.size(); }

    unsigned frame = 0;  // the director's frame number

private:
    struct Entry { Action* action; unsigned stamp; bool stepped = false; };
    void compactActions();
    void stepOn(Action* a, Node* n, float dt);
    void compactTimers();
    std::vector<Entry> actions_;
    std::vector<Timer*> timers_;
    bool actionsDirty_ = false, timersDirty_ = false;
    int stepping_ = 0;
};

}  // namespace eng
