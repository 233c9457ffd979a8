// The shared headless harness: boots the engine on the headless back end with a chosen window,
// resource root, save folder, wall-clock time and random seed; advances virtual time in fixed
// frames; plays touches; finds nodes; reads what was heard and shown. See docs/testing.md.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"

namespace testkit {

struct BootOptions {
    eng::Size window{800, 480};
    std::string resources;  // resource root; empty keeps the current one
    std::string saveDir;    // empty: a fresh temporary folder, removed at shutdown
    bool profileInMemory = false;  // no folder at all: the profile lives in memory (tools)
    double wallClock = 1767225600;  // 2026-01-01 00:00:00 UTC
    long seed = 1;                  // srand48: the game's one random source
    float frame = 1.0f / 60;        // length of one virtual frame
    bool strictAssets = false;      // keep missing-asset names for missingAssets()
    bool draw = true;               // false: frames draw nothing (tools that only play)
    std::function<eng::Scene*()> firstScene;  // built after everything else is set up; may be empty
};

class Harness {
public:
    explicit Harness(const BootOptions& options = {});
    ~Harness();  // resets the director, the caches, the store in memory and the records
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- time -------------------------------------------------------------------------------
    void step(int frames = 1);      // whole frames of options.frame seconds
    void advance(double seconds);   // as many whole frames as fit (rounded to the nearest)
    // Steps until `done` holds or `maxSeconds` of virtual time pass; true when it held.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 10);
    // Passes at once up to `maxFrames` frames in which nothing is due (Director::skipQuietFrames)
    // and returns how many; the next step() is then the frame that has something to do.
    int skipQuiet(int maxFrames);
    double time() const;            // game seconds since boot
    float frameLength() const { return frame_; }

    // --- touches (window pixels, origin lower left); each runs one frame -------------------
    void press(eng::Vec2 p, int id = 0);
    void move(eng::Vec2 p, int id = 0);
    void release(eng::Vec2 p, int id = 0);
    void tap(eng::Vec2 p, int id = 0);  // press and release at one place
    void tapOn(const eng::Node* n) { tap(centreOf(n)); }  // at the centre of a node
    // Press at `from`, move in `steps` even steps to `to`, release there.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 4, int id = 0);

    // --- keys and game controllers (engine/Input.h); each runs one frame ----------------------
    void key(eng::Key k, bool shift = false);
    void keys(std::initializer_list<eng::Key> ks);  // one after another, a frame each
    void letter(char c, bool ctrl = false);         // a letter or digit key, then a frame
    void padDown(eng::PadButton b, int pad = 0);
    void padUp(eng::PadButton b, int pad = 0);
    void padPress(eng::PadButton b, int pad = 0) { padDown(b, pad), padUp(b, pad); }
    void padStick(eng::Vec2 xy, int pad = 0);  // the left stick, y up, each axis -1 .. 1

    // --- finding nodes (in the running scene, in drawing order) -----------------------------
    eng::Scene* scene() const;
    std::vector<eng::Node*> findAll(const std::function<bool(eng::Node*)>& pred) const;
    std::vector<eng::Node*> byFrame(const std::string& frameName) const;  // sprites of that frame
    std::vector<eng::Node*> byImage(const std::string& imagePath) const;  // sprites of that file
    std::vector<eng::Node*> byTag(int tag) const;
    std::vector<eng::Node*> byType(const std::string& typeName) const;   // Node::typeName()
    template <class T>
    std::vector<T*> byClass() const {
        std::vector<T*> out;
        for (eng::Node* n : findAll([](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; }))
            out.push_back(static_cast<T*>(n));
        return out;
    }
    eng::Node* first(const std::vector<eng::Node*>& nodes) const { return nodes.empty() ? nullptr : nodes[0]; }
    static bool onScreen(const eng::Node* n) { return n && n->isShownOnScreen(); }
    // Window position of a node's centre (for tapping it).
    static eng::Vec2 centreOf(const eng::Node* n);

    // --- what was heard and shown -------------------------------------------------------------
    eng::HeadlessBackend& backend() { return backend_; }
    // Sound effects and music paths as resource paths (the resource root stripped).
    std::vector<std::string> effects() const;
    std::vector<eng::HeadlessBackend::MusicEvent> music() const;
    const std::vector<eng::HeadlessBackend::Message>& messages() const { return backend_.messages; }
    void clearRecords();
    std::vector<std::string> missingAssets() const;  // names reported missing (strict mode)
    const std::string& saveDir() const { return saveDir_; }

private:
    std::string relative(const std::string& path) const;
    eng::HeadlessBackend backend_;
    std::string saveDir_;
    bool ownSaveDir_ = false;
    float frame_;
};

}  // namespace testkit
