// The host's command-line table and parser.
#include "HostOptions.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace host {
namespace {

// One row of the command line, which both parseHostOptions and hostUsage read, so an option added
// to the table is parsed and listed in the help with no other change. The parser finds the row by
// name, takes a value in the way arg demands and runs set at once. A setter judges only its own
// value; rules between options wait until the whole line has been read.
struct Option {
    const char* name;
    // A leading '[' marks a value that may be left out, as in "[LEVEL]"; other text makes the
    // value required. The text is also printed in the usage and in the error messages.
    const char* arg;  // null: a flag
    // May hold several lines split by '\n'; hostUsage indents each one to the same column.
    const char* help;
    // Sets the option from its argument; false when the argument is unusable.
    std::function<bool(HostOptions&, const std::string&)> set;
};

// The whole text must be a number: "1.5x" leaves end on the x and is refused. "nan", "inf" and an
// overflow such as "1e999" fail isfinite; a NaN would otherwise slip past range checks like `when
// < 0`. out may be overwritten even when the result is false.
bool toDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Digits only, so no sign, space or negative number gets through. Nine digits at most (999999999)
// keep atoi within a 32-bit int. out is left alone on refusal.
bool toInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::atoi(s.c_str());
    return true;
}

// "800x480" splits at index 3 into "800" and "480". A second x, as in "800x480x2", stays in the
// height and makes toInt refuse it. Each side must lie within 64 to 16384, both ends included.
bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    if (!toInt(s.substr(0, x), w) || !toInt(s.substr(x + 1), h)) return false;
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

// "X,Y@T": design position and game time.
bool parseTap(const std::string& s, Tap& t) {
    size_t comma = s.find(','), at = s.find('@');
    if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
    double x = 0, y = 0, when = 0;
    if (!toDouble(s.substr(0, comma), x) || !toDouble(s.substr(comma + 1, at - comma - 1), y) ||
        !toDouble(s.substr(at + 1), when) || when < 0)
        return false;
    // Written only after all three numbers have parsed, so a refused tap leaves t as it was.
    t.x = static_cast<float>(x), t.y = static_cast<float>(y), t.at = when;
    return true;
}

// "NAME@T": a key the game knows and a game time.
bool parseKey(const std::string& s, KeyAt& k) {
    // k.at is filled before the name is checked, so after a false result k may be half set; the
    // --key setter then drops it.
    const size_t at = s.find('@');
    if (at == std::string::npos || !toDouble(s.substr(at + 1), k.at) || k.at < 0) return false;
    const std::string name = s.substr(0, at);
    // Names match exactly, in lower case. "shift+tab" is the same key as "tab" with the shift flag
    // set.
    static const struct { const char* name; eng::Key key; bool shift; } names[] = {
        {"up", eng::Key::Up, false},       {"down", eng::Key::Down, false},   {"left", eng::Key::Left, false},
        {"right", eng::Key::Right, false}, {"enter", eng::Key::Enter, false}, {"space", eng::Key::Space, false},
        {"escape", eng::Key::Escape, false}, {"tab", eng::Key::Tab, false}, {"shift+tab", eng::Key::Tab, true},
    };
    for (const auto& n : names)
        if (name == n.name) {
            k.key = n.key;
            k.shift = n.shift;
            return true;
        }
    return false;
}

// Built on the first call and kept for the whole run, so the row pointer that parseHostOptions
// holds stays valid.
const std::vector<Option>& table() {
    static const std::vector<Option> options = {
        {"--data", "DIR", "game data (resource root); default: ../share/lattice-monsters beside\n"
                       "the program, or in a build ../Resources",
         [](HostOptions& o, const std::string& a) { o.dataDir = a; return !a.empty(); }},
        {"--save", "DIR", "where the profile lives; default: $XDG_DATA_HOME/lattice-monsters,\n"
                          "else ~/.local/share/lattice-monsters",
         [](HostOptions& o, const std::string& a) { o.saveDir = a; return !a.empty(); }},
        {"--log-saves", nullptr, "a line on standard error for every write of the profile\n"
                                 "(\"profile writing SUM: KEY=VALUE ...\", then \"profile saved ...\")",
         [](HostOptions& o, const std::string&) { o.logSaves = true; return true; }},
        {"--size", "WxH", "window size in screen points (default 800x480)",
         [](HostOptions& o, const std::string& a) { return o.sizeGiven = parseSize(a, o.width, o.height); }},
        {"--fullscreen", nullptr, "fill the screen",
         [](HostOptions& o, const std::string&) { o.fullscreen = true; return true; }},
        {"--mute", nullptr, "no music and no sound effects",
         [](HostOptions& o, const std::string&) { o.mute = true; return true; }},
        {"--fps", "N", "in the window: draw at most N frames a second (default: the display's\n"
                       "rate); the game moves at the same pace and in the same steps whatever N is",
         [](HostOptions& o, const std::string& a) { return toDouble(a, o.fps) && o.fps >= 1 && o.fps <= 1000; }},
        {"--test-payments", nullptr, "development: answer every diamond pack purchase as paid",
         [](HostOptions& o, const std::string&) { o.testPayments = true; return true; }},
        {"--screenshot", "FILE", "run, save a PNG of the window after --after seconds of game time, end",
         [](HostOptions& o, const std::string& a) { o.screenshot = a; return !a.empty(); }},
        {"--after", "SECONDS", "game time before the screenshot",
         [](HostOptions& o, const std::string& a) { return toDouble(a, o.after) && o.after >= 0; }},
        {"--tap", "X,Y@T", "press and release at design position X,Y (800x480, origin lower left)\n"
                           "at T seconds of game time; may be repeated",
         [](HostOptions& o, const std::string& a) {
             Tap t;
             if (!parseTap(a, t)) return false;
             // Repeated taps add up, whereas a repeated --size or --level replaces the earlier
             // value. The index in this list also sets the touch id in runSteps (100 + index),
             // which keeps overlapping taps apart.
             o.taps.push_back(t);
             return true;
         }},
        {"--key", "NAME@T", "press a key at T seconds of game time: up, down, left, right, enter,\n"
                            "space, escape, tab or shift+tab; may be repeated",
         [](HostOptions& o, const std::string& a) {
             KeyAt k;
             if (!parseKey(a, k)) return false;
             // The order need not follow time, since runSteps goes through the whole list each
             // frame. Keys due in the same frame are pressed in command-line order.
             o.keys.push_back(k);
             return true;
         }},
        {"--headless", nullptr, "no window, no sound: run on the headless back end as fast as possible",
         [](HostOptions& o, const std::string&) { o.headless = true; return true; }},
        {"--run", "SECONDS", "run this much game time, then end",
         [](HostOptions& o, const std::string& a) { return toDouble(a, o.run) && o.run >= 0; }},
        {"--epoch", "SECONDS", "with --screenshot or --headless: the virtual wall clock's start,\n"
                               "seconds since 1970 (default 2026-01-01 00:00 UTC)",
         [](HostOptions& o, const std::string& a) { return toDouble(a, o.epoch) && o.epoch >= 0; }},
        {"--editor", "[LEVEL]", "the level editor on LEVEL of the game data's level file (default: its first);\n"
                                "saving writes the data's XML/Scene.xml (docs/editor.md)",
         [](HostOptions& o, const std::string& a) {
             o.editor = true;
             // An empty argument means no level was named and leaves editorLevel untouched; "0" is
             // refused.
             return a.empty() || (toInt(a, o.editorLevel) && o.editorLevel >= 1);
         }},
        {"--level", "N", "start level N (1 to 60) directly",
         [](HostOptions& o, const std::string& a) { return toInt(a, o.level) && o.level >= 1 && o.level <= 60; }},
        {"--seed", "S", "fix the random source, 0 to 4294967295 (the same seed and inputs give\n"
                        "the same game)",
         [](HostOptions& o, const std::string& a) {
             // srand48 keeps 32 bits of its seed: a recording's seed is one of those.
             if (a.empty() || a.size() > 10 || a.find_first_not_of("0123456789") != std::string::npos) return false;
             // Ten digits at most cannot overflow unsigned long long, so the next line can compare
             // exactly: 4294967295 passes, 4294967296 does not.
             const unsigned long long s = std::strtoull(a.c_str(), nullptr, 10);
             if (s > 4294967295ULL) return false;
             // A flag of its own, because 0 is a valid seed and could not also mean "none given".
             o.seeded = true;
             o.seed = static_cast<long>(s);
             return true;
         }},
        {"--script", "FILE", "play the timed inputs of FILE into a level (docs/automation.md): the\n"
                             "level of --level, or the one a recording names; without --run the run\n"
                             "ends at the script's end, else when it is done and the board is quiet",
         [](HostOptions& o, const std::string& a) { o.script = a; return !a.empty(); }},
        {"--record", "FILE", "write the last level played (its level, seed and every input) to FILE\n"
                             "when the game ends, as a script that --script replays exactly",
         [](HostOptions& o, const std::string& a) { o.record = a; return !a.empty(); }},
        {"--dump", "FILE", "write a JSON picture of the game (the level in play) to FILE when the\n"
                           "run ends",
         [](HostOptions& o, const std::string& a) { o.dump = a; return !a.empty(); }},
        {"--help", nullptr, "this text",
         [](HostOptions& o, const std::string&) { o.help = true; return true; }},
        {"--version", nullptr, "the game's version",
         [](HostOptions& o, const std::string&) { o.version = true; return true; }},
    };
    return options;
}

}  // namespace

// Applies the words from left to right, then checks the combinations. It stops at the first
// problem with error set, and out then keeps whatever earlier options wrote. --help does not cut
// this short: later words must still be valid.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i], inlineArg;
        bool hasInline = false;
        // Only the first '=' splits, so "--data=/a=b" gives the value "/a=b". hasInline tells
        // "--data=" (an empty value, which the setter refuses) from "--data", which takes the next
        // word.
        size_t eq = word.find('=');
        if (word.rfind("--", 0) == 0 && eq != std::string::npos) {  // --size=800x480
            inlineArg = word.substr(eq + 1);
            word = word.substr(0, eq);
            hasInline = true;
        }
        const Option* opt = nullptr;
        for (const Option& o : table())
            if (word == o.name) opt = &o;
        if (!opt) {
            error = "unknown option " + word + " (see --help)";
            return false;
        }
        std::string arg;
        const bool optional = opt->arg && opt->arg[0] == '[';
        if (optional) {
            // An optional value is the next word only when it is a number.
            if (hasInline) arg = inlineArg;
            else if (i + 1 < argc && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9') arg = argv[++i];
        } else if (opt->arg) {
            // The next word is taken whatever it starts with, so "--tap -5,10@1" works. The ++i
            // keeps it from being read as an option itself.
            if (hasInline) {
                arg = inlineArg;
            } else if (i + 1 < argc) {
                arg = argv[++i];
            } else {
                error = word + " needs " + opt->arg;
                return false;
            }
        } else if (hasInline) {
            error = word + " takes no value";
            return false;
        }
        if (!opt->set(out, arg)) {
            // opt->arg is not null here, because the setters of all flags return true; a flag
            // whose setter could fail would need its own message.
            error = "bad value for " + word + ": \"" + arg + "\" (expected " + opt->arg + ")";
            return false;
        }
    }
    // These checks run after the loop so that the order of options does not matter. A negative
    // after means "not given", since its setter refuses negative numbers.
    if (!out.screenshot.empty() && out.after < 0) {
        error = "--screenshot needs --after SECONDS";
        return false;
    }
    if (out.after >= 0 && out.screenshot.empty()) {
        error = "--after only goes with --screenshot FILE";
        return false;
    }
    // Only runSteps plays taps and keys; WindowedLoop does not look at them.
    if ((!out.taps.empty() || !out.keys.empty()) && !out.automated()) {
        error = "--tap and --key only go with --screenshot or --headless";
        return false;
    }
    if (out.epoch >= 0 && !out.automated()) {
        error = "--epoch only goes with --screenshot or --headless";
        return false;
    }
    // A level of 0 counts as not given, as --level accepts 1 to 60 only.
    if (out.editor && (out.level || !out.script.empty() || !out.record.empty())) {
        error = "--editor plays no level of its own: it takes no --level, --script or --record";
        return false;
    }
    if (out.headless && !out.screenshot.empty()) {
        error = "--headless draws nothing: it cannot take a --screenshot";
        return false;
    }
    return true;
}

std::string hostUsage() {
    std::ostringstream s;
    s << "usage: lattice-monsters [options]\n\n";
    for (const Option& o : table()) {
        std::string head = std::string("  ") + o.name + (o.arg ? std::string(" ") + o.arg : "");
        s << head;
        std::string help = o.help;
        size_t pos = 0;
        bool first = true;
        // The `<=` prints one line even for an empty help text; after the last line pos is size +
        // 1, which ends the loop.
        while (pos <= help.size()) {
            size_t nl = help.find('\n', pos);
            if (nl == std::string::npos) nl = help.size();
            size_t col = first ? head.size() : 0;
            // Help text starts at column 26: "  --mute" is 8 characters and gets 18 spaces, a
            // continuation line gets 26. A head of 26 or more still gets one space.
            s << std::string(col < 26 ? 26 - col : 1, ' ') << help.substr(pos, nl - pos) << "\n";
            first = false;
            pos = nl + 1;
        }
    }
    s << "\nEnvironment: SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy\n"
         "runs --screenshot with no display at all.\n";
    return s.str();
}

}  // namespace host
