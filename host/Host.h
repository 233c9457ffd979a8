// The pieces of the lattice-monsters host: where its files are and its frame loops.
// main.cpp names the first scene.
#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "HostOptions.h"
#include "engine/Engine.h"

namespace eng {
class SdlBackend;
}

namespace host {

// --- files (HostPaths.cpp) --------------------------------------------------------------------
// The data beside the program (installed: ../share/lattice-monsters; built: ../Resources); empty
// when there is none.
std::string defaultDataDir();
bool isDirectory(const std::string& path);

// --- signals (HostSignals.cpp) ----------------------------------------------------------------
// SIGTERM, SIGINT and SIGHUP ask the frame loop to end after the frame it is in, so that the
// game leaves the way it does when its window is closed: the profile written, nothing left
// behind. SIGXFSZ is ignored: a file grown over the size limit fails its write (and the player
// is told) instead of killing the game in the middle of it.
void installSignalHandlers();
int endingSignal();  // the signal that asked the run to end, 0 while none has

// --- frame loops (HostLoop.cpp); each returns the process exit code ---------------------------
// Runs before every frame with that frame's game time (after the frame's taps are queued);
// returning false ends the run before that frame (the level automation of --level uses it).
// Empty: nothing runs.
using FrameHook = std::function<bool(double dt)>;
// How many fixed 1/60 s steps of the game a display frame runs, from the real time since the
// previous one: the time is banked and stepped in whole steps. A time within 2 ms of a whole
// number of steps counts as exactly that (vsync at 60, 120 or 30 Hz steps evenly); at most 4
// steps a frame, and what a frame cannot catch up on is let go (the game then runs slower than
// the clock instead of ever further behind).
class FrameSteps {
public:
    int due(double realSeconds);

private:
    double lag_ = 0;  // real time not yet stepped
};
// One display frame of the window at a time: as many fixed 1/60 s steps of the game as the
// real time since the last frame holds (a few at most), then one drawing; in the background
// nothing runs. runWindowed calls it in a loop; a browser calls it once per animation frame.
// The hook runs before every step, with 1/60.
class WindowedLoop {
public:
    enum class Step { Drawn, Background, End };
    WindowedLoop(eng::SdlBackend& backend, const HostOptions& o, FrameHook beforeFrame = {});
    Step frame();  // End: the window was closed, the game ended or --run is over

private:
    bool step();  // false: the run is over
    using Clock = std::chrono::steady_clock;
    eng::SdlBackend& backend_;
    const HostOptions& options_;
    FrameHook beforeFrame_;
    Clock::time_point last_;
    FrameSteps steps_;
    long stepped_ = 0;  // steps run
};
// The window at the display's rate (or --fps) until it is closed or the game ends.
int runWindowed(eng::SdlBackend& backend, const HostOptions& o, const FrameHook& beforeFrame = {});
// Fixed 1/60 s steps of game time, taps at their times, then the PNG of the last frame.
int runScreenshot(eng::SdlBackend& backend, const HostOptions& o, const FrameHook& beforeFrame = {});
// Fixed steps as fast as possible on any back end (the headless one).
int runHeadless(const HostOptions& o, const FrameHook& beforeFrame = {});

}  // namespace host
