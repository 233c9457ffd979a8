// The pieces of the lattice-monsters host: where its files are and its frame loops.
// main.cpp names the first scene.
#pragma once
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
// The window at the display's rate: real time, elapsed time clamped, background pauses.
int runWindowed(eng::SdlBackend& backend, const HostOptions& o, const FrameHook& beforeFrame = {});
// Fixed 1/60 s steps of game time, taps at their times, then the PNG of the last frame.
int runScreenshot(eng::SdlBackend& backend, const HostOptions& o, const FrameHook& beforeFrame = {});
// Fixed steps as fast as possible on any back end (the headless one).
int runHeadless(const HostOptions& o, const FrameHook& beforeFrame = {});

// Design position (800 x 480) to window pixels with the uniform letterbox scale.
eng::Vec2 designToWindow(eng::Vec2 design, eng::Size window);

}  // namespace host
