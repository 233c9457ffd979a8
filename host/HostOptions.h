// The command line of the lattice-monsters host. Each option is one entry of the table in
// HostOptions.cpp (name, argument, help text, how it sets the fields below): adding an
// option means adding a field here and an entry there.
#pragma once
#include <string>
#include <vector>

#include "engine/Input.h"

namespace host {

// A press and release at a design position (800 x 480, origin lower left) at a game time.
struct Tap {
    float x = 0, y = 0;
    double at = 0;  // seconds of game time
};

// A key pressed at a game time (the screenshot's way of showing the keyboard's marks).
struct KeyAt {
    eng::Key key = eng::Key::Enter;
    bool shift = false;
    double at = 0;
};

struct HostOptions {
    std::string dataDir;   // resource root; empty: the built or installed Resources/
    std::string saveDir;   // where profile.kv lives; empty: the default place
    bool logSaves = false; // a line on standard error for every write of the profile
    int width = 800, height = 480;
    bool sizeGiven = false;  // --size was asked for (it wins over the remembered window)
    bool fullscreen = false;
    bool mute = false;
    double fps = 0;          // frames drawn a second in the window; 0: the display's rate
    bool testPayments = false;  // every diamond pack purchase is answered as paid
    bool help = false, version = false;

    // Automation: fixed 1/60 s steps of game time on a virtual clock.
    std::string screenshot;  // PNG written after `after` seconds, then the program ends
    double after = -1;
    std::vector<Tap> taps;
    std::vector<KeyAt> keys;
    bool headless = false;   // no window at all, as fast as possible
    double run = -1;         // seconds of game time to run, then end (-1: until the game ends)
    double epoch = -1;       // start of the virtual wall clock, seconds since 1970 (-1: default)

    // One level directly (docs/automation.md).
    int level = 0;           // 1 to 60; 0: the usual first screen
    bool seeded = false;     // --seed given: the random source is fixed
    long seed = 0;
    std::string script;      // timed inputs played into the level
    std::string dump;        // JSON picture of the level written when the run ends
    std::string record;      // the last level played, as a script, written when the game ends

    // The level editor (docs/editor.md).
    bool editor = false;
    int editorLevel = 0;     // 0: the level file's first level

    bool automated() const { return headless || !screenshot.empty(); }
};

// False with a message for the user when the command line is wrong.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);
std::string hostUsage();

}  // namespace host
