// The pieces of the lattice-monsters host: where its files are, its frame loops and the
// demo scene. main.cpp names the first scene.
#pragma once
#include <functional>
#include <functional>
#include <string>

#include "HostOptions.h"
#include "engine/Engine.h"

namespace eng {
class SdlBackend;
}

namespace host {

// --- files (HostPaths.cpp) --------------------------------------------------------------------
std::string defaultDataDir();  // the built Resources/, else Resources/ beside bin/
bool isDirectory(const std::string& path);
// A fresh directory for an automated run's profile, removed by removeTree at the end.
std::string makeTempDir();
void removeTree(const std::string& dir);

// --- frame loops (HostLoop.cpp); each returns the process exit code ---------------------------
// Runs after every frame with that frame's game time; true ends the run (a script is done).
using FrameHook = std::function<bool(double dt)>;
// The window at the display's rate: real time, elapsed time clamped, background pauses.
int runWindowed(eng::SdlBackend& backend, const HostOptions& o, const FrameHook& afterFrame = {});
// Fixed 1/60 s steps of game time, taps at their times, then the PNG of the last frame.
int runScreenshot(eng::SdlBackend& backend, const HostOptions& o, const FrameHook& afterFrame = {});
// Fixed steps as fast as possible on any back end (the headless one).
int runHeadless(const HostOptions& o, const FrameHook& afterFrame = {});

// Runs before every frame of every loop with that frame's game time; returning false ends the
// run (the level automation of --level sets it). Empty: nothing runs.
extern std::function<bool(double dt)> frameHook;

// Design position (800 x 480) to window pixels with the uniform letterbox scale.
eng::Vec2 designToWindow(eng::Vec2 design, eng::Size window);

// --- scenes ------------------------------------------------------------------------------------
// DemoScene.cpp: a small scene built from the engine alone, shown until the game's title exists.
eng::Scene* createDemoScene();

}  // namespace host
