// The window remembered between runs: its size and whether it filled the screen, in
// $XDG_CONFIG_HOME/lattice-monsters/window.conf (~/.config/lattice-monsters/window.conf when
// XDG_CONFIG_HOME is unset, empty or not an absolute path). --size and --fullscreen win over
// it; automated runs (--screenshot, --headless, --level) neither read nor write it.
//
//   # lattice-monsters: the window as it was at the last exit
//   width=1024
//   height=600
//   fullscreen=0
#pragma once
#include <string>

#include "HostOptions.h"

namespace host {

struct WindowSettings {
    int width = 800, height = 480;  // screen points, of the window when not full screen
    bool fullscreen = false;
    bool operator==(const WindowSettings& o) const {
        return width == o.width && height == o.height && fullscreen == o.fullscreen;
    }
};

// The file's path; empty when there is no home to keep it in.
std::string windowSettingsPath();

enum class SettingsFile { Missing, Read, Malformed };
// Malformed: anything but the three keys, each once with a value in range; `out` untouched.
SettingsFile readWindowSettings(const std::string& path, WindowSettings& out);
// Writes the whole file anew (a temporary file renamed over it), making its folder.
bool writeWindowSettings(const std::string& path, const WindowSettings& s);

// Whether this run keeps the window settings at all.
bool remembersWindow(const HostOptions& o);
// The window to open: what was saved, then what the command line says. A size asked for
// means a window of that size unless --fullscreen is asked for too.
WindowSettings windowToOpen(const HostOptions& o, const WindowSettings& saved);

}  // namespace host
