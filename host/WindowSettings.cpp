// The remembered window: where its file lives, reading it strictly and writing it atomically.
#include "WindowSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// Carries the window's size and full-screen state from one run to the next in a small key=value
// text file, and works out which window a run opens. The reader gathers values in a local copy and
// hands them over only once the whole file has passed, so a bad file never half-changes the
// caller's settings. The writer makes the folders, fills a temporary file beside the target and
// renames it into place.
bool isAbsolute(const char* p) { return p && p[0] == '/'; }

// Makes every folder of `dir` that is missing.
bool makeDirs(const std::string& dir) {
    for (size_t i = 1; i <= dir.size(); ++i) {
        // Cuts the path at each slash and at its end: "/a/b" makes "/a", then "/a/b". Starting at
        // 1 skips the empty prefix before a leading slash.
        if (i < dir.size() && dir[i] != '/') continue;
        const std::string part = dir.substr(0, i);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool toNumber(const std::string& s, int lo, int hi, int& out) {
    // Six digits at most keep atoi within int; the digit check below also refuses signs and
    // spaces.
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::atoi(s.c_str());
    return out >= lo && out <= hi;
}

}  // namespace

std::string windowSettingsPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (isAbsolute(xdg)) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!isAbsolute(home)) return "";
        base = std::string(home) + "/.config";
    }
    return base + "/lattice-monsters/window.conf";
}

SettingsFile readWindowSettings(const std::string& path, WindowSettings& out) {
    std::ifstream in(path);
    if (!in) return SettingsFile::Missing;
    WindowSettings s;
    std::set<std::string> seen;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return SettingsFile::Malformed;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // A repeated key fails here and an unknown one in the chain below, so three entries at the
        // end mean exactly the three known keys.
        if (!seen.insert(key).second) return SettingsFile::Malformed;
        int n = 0;
        if (key == "width" && toNumber(value, 64, 16384, n)) s.width = n;
        else if (key == "height" && toNumber(value, 64, 16384, n)) s.height = n;
        else if (key == "fullscreen" && toNumber(value, 0, 1, n)) s.fullscreen = n == 1;
        else return SettingsFile::Malformed;
    }
    if (in.bad() || seen.size() != 3) return SettingsFile::Malformed;
    out = s;
    return SettingsFile::Read;
}

bool writeWindowSettings(const std::string& path, const WindowSettings& s) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || !makeDirs(path.substr(0, slash))) return false;
    std::ostringstream text;
    text << "# lattice-monsters: the window as it was at the last exit\n"
         << "width=" << s.width << "\nheight=" << s.height << "\nfullscreen=" << (s.fullscreen ? 1 : 0) << "\n";
    const std::string tmp = path + ".tmp";
    {
        std::ofstream outFile(tmp, std::ios::trunc);
        outFile << text.str();
        outFile.flush();
        // Checked after the flush, since a full disk may show only when buffered text is really
        // written. The enclosing block closes the stream before the rename.
        if (!outFile) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    // The temporary file shares the target's folder, so the rename stays on one file system and
    // replaces the old file in one step.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool remembersWindow(const HostOptions& o) { return !o.automated() && o.level == 0 && o.script.empty(); }

WindowSettings windowToOpen(const HostOptions& o, const WindowSettings& saved) {
    WindowSettings w = saved;
    if (o.sizeGiven) {
        w.width = o.width;
        w.height = o.height;
        w.fullscreen = false;
    }
    if (o.fullscreen) w.fullscreen = true;
    return w;
}

}  // namespace host
