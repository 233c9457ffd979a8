// The host's frame loops. The game's logic always moves in fixed steps of 1/60 s of game
// time, and a texture loaded in the background is delivered in the step after it was asked
// for: the same inputs at the same steps give the same game, in the window at any display
// rate, in a screenshot run and headless. The window draws once per display frame after as
// many steps as the real time since the last one holds; screenshot and headless runs draw
// after every step.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "Host.h"
#include "fight/LevelScript.h"
#include "sdl/SdlBackend.h"

namespace host {
namespace {

constexpr double kStep = 1.0 / 60;
// The most steps one display frame runs. A stall (a window drag, a debugger, a slow disk) or a
// machine too slow to step at 60 a second must not make the next frame run ever more steps to
// catch up, each frame slower than the last: past this the time is let go, and the game runs
// slower than the clock instead (0.067 s of game time per frame at most, so down to 15 frames
// a second nothing is lost).
constexpr int kMaxStepsPerFrame = 4;
// A frame time this close to a whole number of steps is taken as exactly that many: vsync on
// a 60, 120 or 30 Hz display then gives the same number of steps every frame instead of one
// frame with none and the next with two, which would judder.
constexpr double kSnap = 0.002;

// A tap is a press at its time and the release three frames later.
constexpr long kTapFrames = 3;

long frameOf(double seconds) { return std::lround(seconds / kStep); }

// Runs `frames` fixed steps (or until the game ends when frames < 0). `pump` runs before
// each frame and may stop the run; `lastFrame` runs just before the final frame.
// Returns the number of frames run.
template <class Pump, class Last>
long runSteps(const HostOptions& o, long frames, const FrameHook& beforeFrame, Pump pump, Last lastFrame) {
    eng::Director& d = eng::Director::get();
    long i = 0;
    for (; frames < 0 || i < frames; ++i) {
        if (endingSignal() || !pump()) break;
        for (size_t k = 0; k < o.taps.size(); ++k) {
            const Tap& t = o.taps[k];
            const int id = 100 + static_cast<int>(k);  // never the mouse's or a finger's id
            const eng::Vec2 p = LevelScript::Design_To_Window(eng::Vec2(t.x, t.y), d.windowSize());
            if (frameOf(t.at) == i) d.touchBegan(id, p);
            if (frameOf(t.at) + kTapFrames == i) d.touchEnded(id, p);
        }
        for (const KeyAt& k : o.keys)
            if (frameOf(k.at) == i) d.keyPressed(k.key, k.shift);
        if (i + 1 == frames) lastFrame();
        if (beforeFrame && !beforeFrame(kStep)) break;
        // Background loads finish in the frame after they were asked for, however fast the
        // machine decodes: the same command gives the same frames.
        eng::TextureCache::get().waitUntilDecoded();
        d.mainLoop(static_cast<float>(kStep));
        if (d.hasEnded()) {
            ++i;
            break;
        }
    }
    return i;
}

}  // namespace

WindowedLoop::WindowedLoop(eng::SdlBackend& backend, const HostOptions& o, FrameHook beforeFrame)
    : backend_(backend), options_(o), beforeFrame_(std::move(beforeFrame)), last_(Clock::now()) {}

WindowedLoop::Step WindowedLoop::frame() {
    eng::Director& d = eng::Director::get();
    if (endingSignal() || !backend_.pumpEvents()) return Step::End;
    if (backend_.inBackground()) {
        // The frame loop stands still; coming back starts from a fresh frame time.
        last_ = Clock::now();
        return Step::Background;
    }
    const Clock::time_point now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    for (int n = steps_.due(dt); n > 0; --n)
        if (!this->step()) return Step::End;
    if (!d.isPaused()) d.draw();
    return Step::Drawn;
}

int FrameSteps::due(double dt) {
    dt = std::max(0.0, dt);
    for (int k = 1; k <= kMaxStepsPerFrame; ++k)
        if (std::fabs(dt - k * kStep) < kSnap) dt = k * kStep;
    lag_ += dt;
    int n = 0;
    while (lag_ >= kStep - 1e-9) {
        if (n == kMaxStepsPerFrame) {
            lag_ = 0;  // too far behind: let the time go
            break;
        }
        lag_ -= kStep;
        ++n;
    }
    return n;
}

bool WindowedLoop::step() {
    eng::Director& d = eng::Director::get();
    if (beforeFrame_ && !beforeFrame_(kStep)) return false;
    // Background loads finish in the step after they were asked for, however fast the loader
    // thread is: the level's loading bar takes the same steps at any frame rate.
    eng::TextureCache::get().waitUntilDecoded();
    d.step(static_cast<float>(kStep));
    ++stepped_;
    // --run counts steps as the headless run does: the same game time in both.
    return !d.hasEnded() && !(options_.run >= 0 && stepped_ >= std::max(1L, frameOf(options_.run)));
}

int runWindowed(eng::SdlBackend& backend, const HostOptions& o, const FrameHook& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    const double interval = o.fps > 0 ? 1.0 / o.fps : backend.refreshInterval();
    WindowedLoop loop(backend, o, beforeFrame);
    for (;;) {
        const Clock::time_point start = Clock::now();
        const WindowedLoop::Step step = loop.frame();
        if (step == WindowedLoop::Step::End) break;
        if (step == WindowedLoop::Step::Background) {
            backend.waitForEvent(100);
            continue;
        }
        // With vsync the present waited for the display. Without it (software rendering, a
        // driver that ignores it) a frame takes far less than a refresh: wait out the rest. A
        // rate asked for with --fps is kept whatever the display does.
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (spent < (o.fps > 0 ? interval : interval / 2))
            std::this_thread::sleep_for(std::chrono::duration<double>(interval - spent));
    }
    return 0;
}

int runScreenshot(eng::SdlBackend& backend, const HostOptions& o, const FrameHook& beforeFrame) {
    const long frames = std::max(1L, frameOf(o.after));
    bool closed = false;
    long ran = runSteps(
        o, frames, beforeFrame, [&] { return (closed = !backend.pumpEvents()) == false; },
        [&] { backend.captureNextFrame(); });
    if (ran < frames || !backend.hasCapture()) {
        std::fprintf(stderr, "lattice-monsters: no screenshot: %s after %.2f s of game time\n",
                     endingSignal() ? "a signal ended the run" : closed ? "the window was closed" : "the run ended",
                     ran * kStep);
        return 1;
    }
    if (!eng::SdlBackend::writePng(o.screenshot, backend.captured())) {
        std::fprintf(stderr, "lattice-monsters: cannot write %s\n", o.screenshot.c_str());
        return 1;
    }
    return 0;
}

int runHeadless(const HostOptions& o, const FrameHook& beforeFrame) {
    runSteps(o, o.run >= 0 ? std::max(1L, frameOf(o.run)) : -1L, beforeFrame, [] { return true; }, [] {});
    return 0;
}

}  // namespace host
