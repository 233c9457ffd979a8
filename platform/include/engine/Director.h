// The director: owns the running scene, the frame loop, the back end and the services.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Scene.h"

namespace eng {

class Menu;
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
    //  4. queued touches, in arrival order (menus first, then layers topmost first);
    //  5. timers and per-frame updates, in the order they were scheduled;
    //  6. actions, in the order they were started (each may run several chained steps);
    //  7. drawing; 8. the autorelease pool drains.
    // Timers and actions created during a frame first run in the next one.
    void mainLoop(float dt);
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

private:
    Director() = default;
    struct PendingTouch { int phase, id; Vec2 p; };
    struct TrackedTouch { int id; Vec2 start; Menu* menu; };  // menu null: the layers own it
    struct LayerSet { int phase = 0; std::vector<Touch> touches; };
    void dispatchTouches();
    void dispatchOne(const PendingTouch& e, LayerSet& set);
    void flushLayers(LayerSet& set);
    static void collectTouchTargets(Node* root, std::vector<Menu*>& menus, std::vector<Layer*>& layers);
    void swapScenes();
    Backend* backend_ = nullptr;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool paused_ = false, ended_ = false;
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
