// The director: owns the running scene, the frame loop, the back end and the services.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace eng {

class Menu;
class MenuItem;
class Renderer;

class Director {
public:
    static Director& get();

    // The back end must be set before the first scene runs. The director does not own it.
    void setBackend(Backend* b) { backend_ = b; }
    Backend* backend() const { return backend_; }
    Size windowSize() const;

    void runWithScene(Scene* s);
    // The caller has built `s` while the old scene still runs; at the start of the next frame
    // the old scene's exit handlers run, it is released, and `s` enters.
    void replaceScene(Scene* s);
    Scene* runningScene() const { return running_; }

    // One frame, in this fixed order (the order of every callback within a frame):
    //  1. the frame and wall clocks advance by `dt`;
    //  2. a requested scene swap: old scene onExit, old scene released, new scene onEnter;
    //  3. finished background texture loads, one callback per texture, in completion order;
    //  4. queued touches, in arrival order (menus first, then layers topmost first), then
    //     queued keys and controller events as navigation moves (engine/Input.h);
    //  5. timers and per-frame updates, in the order they were scheduled;
    //  6. actions, in the order they were started (each may run several chained steps);
    //  7. drawing; 8. the autorelease pool drains.
    // Timers and actions created during a frame first run in the next one.
    void mainLoop(float dt);
    // The two halves of a frame, for a host that steps the game at a fixed rate and draws once
    // per display frame (a display frame may step the game several times, or not at all):
    // step runs 1 to 6 and what the player's progress gained; draw runs 7 and 8 and changes
    // nothing the game can see, so the same steps give the same game however often it draws.
    // step is false (and nothing ran) while paused or ended.
    bool step(float dt);
    void draw();
    // The headless fast path: passes at once up to `limit` frames of `dt` in which nothing
    // happens but the clocks running, actions moving their nodes and timers that only change
    // pictures (Scheduler::quietFrames): the frames are counted and those timers run, but no
    // action is stepped one frame at a time and nothing is drawn; the actions then show what
    // the last of those frames would have. Returns the frames passed (0 when the next frame
    // has something to do: a touch or key queued, a scene to swap, a texture to deliver, a
    // timer or an action due). The frame after them, stepped with step or mainLoop, is then
    // the same as after as many steps.
    int skipQuietFrames(float dt, int limit);
    // Drawing off: draw() draws nothing (tools that only play).
    void setDrawing(bool draw) { drawing_ = draw; }
    void pause();   // the host went to the background: frames do nothing
    void resume();
    bool isPaused() const { return paused_; }
    void end();     // the game asked to end; the host stops its loop
    bool hasEnded() const { return ended_; }
    // Releases the running scene and every cache (tests and the host at exit).
    void reset();

    double totalTime() const { return total_; }  // game seconds since start (frame clock)
    unsigned frameCount() const { return frames_; }

    // Input from the back end, in window pixels (origin lower left); queued for the next frame.
    // Consecutive touches of one phase in a frame reach the layers as one set.
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);

    // Keys and game controllers (engine/Input.h), queued for the next frame. `repeat`: the key
    // is held and the system repeats it (only the directions repeat).
    void keyPressed(Key k, bool shift = false, bool repeat = false);
    // A letter or digit key ('a'..'z', '0'..'9'; `ctrl`: with Control held), queued for the
    // next frame and offered to the key layers (Layer::onLetter), topmost first. Only tools
    // (the level editor) take them; the game's screens are played with the keys above.
    void letterPressed(char c, bool ctrl = false);
    void padAdded(int pad);
    void padRemoved(int pad);  // its held buttons and stick are let go
    void padButton(int pad, PadButton b, bool down);
    void padAxis(int pad, PadAxis a, float value);
    int padCount() const { return static_cast<int>(pads_.size()); }

    // What reached the game from outside in a frame: every touch, key and controller event
    // queued before the frame began (by a back end, a host's taps, a script), reported as the
    // frame takes it, in the order it takes them (touches first). Touches that the game queues
    // itself while a frame runs (the board cursor's presses) are the consequence of an input
    // already reported, and are left out. Empty: nobody watches.
    struct InputEvent {
        enum Kind { TouchBegan, TouchMoved, TouchEnded, KeyDown, PadAdd, PadRemove, PadDown, PadUp, PadMove } kind = TouchBegan;
        int id = 0;    // the touch's id or the pad's
        Vec2 p;        // touches: window pixels
        Key key = Key::Enter;
        bool shift = false, repeat = false;
        PadButton button = PadButton::A;
        PadAxis axis = PadAxis::LeftX;
        float value = 0;
    };
    void setInputWatcher(std::function<void(const InputEvent&)> watcher) { watcher_ = std::move(watcher); }

    // The keyboard's focus: the button Enter presses while the focus mark shows.
    MenuItem* focusedItem() const;
    bool isFocusShown() const { return focusShown_ && focusedItem() != nullptr; }
    // Every button that takes touches now, in the focus's reading order.
    std::vector<MenuItem*> focusableItems() const;

private:
    Director() = default;
    struct PendingTouch { int phase, id; Vec2 p; bool fromFrame = false; };
    struct TrackedTouch { int id; Vec2 start; Menu* menu; };  // menu null: the layers own it
    struct LayerSet { int phase = 0; std::vector<Touch> touches; };
    void dispatchTouches();
    void dispatchOne(const PendingTouch& e, LayerSet& set);
    void flushLayers(LayerSet& set);
    static void collectTouchTargets(Node* root, std::vector<Menu*>& menus, std::vector<Layer*>& layers);
    void swapScenes();
    void startFrame(float dt);  // the frame number and the clocks, for step and skipQuietFrames
    // Input (Director_Input.cpp).
    struct PendingInput {
        enum Kind { KeyDown, PadAdd, PadRemove, PadDown, PadUp, PadMove, Letter } kind;
        Key key = Key::Enter;
        char letter = 0;
        bool shift = false, repeat = false;
        int pad = 0;
        PadButton button = PadButton::A;
        PadAxis axis = PadAxis::LeftX;
        float value = 0;
        bool fromFrame = false;
    };
    struct PadState {
        int id = 0;
        bool buttons[12] = {};
        float axis[2] = {};
        int stick = -1;       // the direction the stick points (a Nav), -1 none
        int held = -1;        // the direction held on the pad (a Nav), -1 none
        double heldFor = 0;   // seconds it has been held
        double nextRepeat = 0;
    };
    void dispatchInput(float dt);
    void navigate(Nav n);
    bool offerToLayers(Nav n);
    void offerLetter(char c, bool ctrl);
    void moveFocus(Nav n);
    void setFocus(MenuItem* item);
    void padInput(const PendingInput& e);
    void padHold(PadState& p, int direction);
    void settleFocus();
    void drawFocusMark(Renderer& r);
    void watch(const PendingInput& e);
    void resetInput();
    std::vector<PendingInput> input_;
    std::vector<PadState> pads_;
    MenuItem* focused_ = nullptr;  // retained (a node that is gone from the scene is no focus)
    bool focusShown_ = false;
    Backend* backend_ = nullptr;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool paused_ = false, ended_ = false, drawing_ = true;
    bool inFrame_ = false;  // step is running: what is queued now comes from the game itself
    std::function<void(const InputEvent&)> watcher_;
    double total_ = 0;
    unsigned frames_ = 0;
    std::vector<PendingTouch> touches_;
    std::vector<TrackedTouch> tracked_;
};

// The drawing pass: walks the running scene and issues back-end commands.
class Renderer {
public:
    explicit Renderer(Backend& b) : backend_(b) {}
    Backend& backend() { return backend_; }
    void drawScene(Node* root);
    void pushClip(const Rect& windowRect);
    void popClip();

private:
    void visit(Node* n, const Affine& parent, uint8_t opacity);
    Backend& backend_;
    std::vector<Rect> clips_;
};

}  // namespace eng
