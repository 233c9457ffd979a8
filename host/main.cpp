// lattice-monsters: the desktop host. It reads the command line, points the engine at the
// game data and the player's profile, opens the window (or the headless back end), names the
// first scene and runs the frame loop; at the end (a signal included) the profile is written
// and audio shut down.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Host.h"
#include "WindowSettings.h"
#include "headless/HeadlessBackend.h"
#include "meta/Game_Entry.h"
#include "sdl/SdlBackend.h"

#ifndef LM_VERSION
#define LM_VERSION "0"
#endif

namespace {

// Automated runs start their virtual wall clock here unless --epoch says otherwise, so that
// the same command gives the same frames on any day: 2026-01-01 00:00:00 UTC.
constexpr double kDefaultEpoch = 1767225600.0;

// Pictures are large, short-lived buffers (a decoded file, its copy in the window's layout):
// glibc's allocator would raise its mmap threshold after the first is freed and keep the
// next ones in arenas it never gives back, one of them the loader thread's own. A fixed
// threshold maps each picture on its own and returns it to the system when freed, and one
// arena serves both threads.
void Keep_Memory_Lean() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}

// Runs its body when the scope it lives in is left, by whichever return.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F body) : body_(std::move(body)) {}
    ~ScopeExit() { body_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F body_;
};

// The window file and the back end the run draws on (one of the two).
struct Screen {
    std::string settingsPath;  // empty: this run does not remember its window
    std::unique_ptr<eng::SdlBackend> window;
    std::unique_ptr<eng::HeadlessBackend> headless;
};

// The command line: -1 to go on, else the exit code (--help, --version or a mistake).
int readCommandLine(int argc, char** argv, host::HostOptions& o) {
    std::string error;
    if (!host::parseHostOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "lattice-monsters: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(host::hostUsage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("lattice-monsters %s\n", LM_VERSION);
        return 0;
    }
    return -1;
}

bool pointAtGameData(const host::HostOptions& o) {
    const std::string data = o.dataDir.empty() ? host::defaultDataDir() : o.dataDir;
    if (data.empty()) {
        std::fprintf(stderr, "lattice-monsters: no game data beside the program (expected ../share/lattice-monsters "
                             "or, in a build, ../Resources; or use --data DIR)\n");
        return false;
    }
    if (!host::isDirectory(data)) {
        std::fprintf(stderr, "lattice-monsters: no game data in %s\n", data.c_str());
        return false;
    }
    eng::files::setRoot(data);
    return true;
}

// An automated run or a script's (a replay in the window too) without --save plays on a fresh
// profile of its own that lives in memory only: it neither touches the player's progress nor
// depends on it (the same command gives the same pictures), and however it ends it leaves
// nothing on disk.
void openProfile(const host::HostOptions& o) {
    eng::KeyValueStore& store = eng::KeyValueStore::get();
    if (!o.saveDir.empty()) store.open(o.saveDir + "/profile.kv");
    else if (o.automated() || !o.script.empty()) store.openInMemory();
    else store.open(eng::KeyValueStore::defaultPath());
    if (o.logSaves)
        store.setWriteLog([](const std::string& line) { std::fprintf(stderr, "lattice-monsters: profile %s\n", line.c_str()); });
    if (o.automated()) eng::clock::setVirtual(o.epoch >= 0 ? o.epoch : kDefaultEpoch);
}

// The game's side of the start: a level run's options and its level are checked before any
// window opens. 0, or the exit code.
int prepareGame(const host::HostOptions& o, Game_Entry& game) {
    Game_Entry::Options go;
    go.test_payments = o.testPayments;
    go.seeded = o.seeded;
    go.seed = o.seed;
    go.level = o.level;
    go.script_file = o.script;
    go.run_seconds = o.run;
    go.dump_file = o.dump;
    go.record_file = o.record;
    go.editor = o.editor;
    go.editor_level = o.editorLevel;
    std::string error;
    if (game.Prepare(go, error)) return 0;
    std::fprintf(stderr, "lattice-monsters: %s\n", error.c_str());
    return game.Level_Refused() ? 1 : 2;
}

// The window as the player left it last time, unless this run is automated.
host::WindowSettings rememberedWindow(const host::HostOptions& o, const std::string& settingsPath) {
    if (settingsPath.empty()) return host::windowToOpen(o, {o.width, o.height, false});
    host::WindowSettings saved;
    if (host::readWindowSettings(settingsPath, saved) == host::SettingsFile::Malformed) {
        std::fprintf(stderr, "lattice-monsters: %s is damaged; it is written anew\n", settingsPath.c_str());
        host::writeWindowSettings(settingsPath, saved);
    }
    return host::windowToOpen(o, saved);
}

bool openScreen(const host::HostOptions& o, const host::WindowSettings& opened, Screen& screen) {
    if (o.headless) {
        screen.headless.reset(new eng::HeadlessBackend(eng::Size(float(o.width), float(o.height))));
        screen.headless->setRecording(false);  // nobody listens: a long run stays flat
        eng::Director::get().setBackend(screen.headless.get());
        return true;
    }
    eng::SdlConfig config;
    config.width = opened.width;
    config.height = opened.height;
    config.fullscreen = opened.fullscreen;
    if (!o.screenshot.empty()) {
        // Pictures for docs and tests: software rendering is the same on every machine,
        // nothing waits on a display, no sound plays and no message box blocks.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
        config.hidden = !o.fullscreen;  // a hidden window is never made full screen
        config.vsync = false;
        config.audio = false;
        config.modalMessages = false;
        config.followFocus = false;
        config.controllers = false;  // a pad lying on the desk must not change a picture
    }
    std::unique_ptr<eng::SdlBackend> window(new eng::SdlBackend);
    std::string error;
    if (!window->start(config, error)) {
        std::fprintf(stderr, "lattice-monsters: %s\n", error.c_str());
        return false;
    }
    screen.window = std::move(window);
    eng::Director::get().setBackend(screen.window.get());
    return true;
}

// The engine lets go of everything while the back end lives (the running scene's exit code
// saves what it saves), whatever the profile does not hold yet is written (a failure is told by
// the store), and the window's size is remembered for next time.
void shutDown(Screen& screen) {
    eng::Director::get().reset();
    eng::KeyValueStore::get().flush();
    if (eng::Backend* b = eng::Director::get().backend()) b->shutdownAudio();
    if (screen.window && !screen.settingsPath.empty()) {
        const eng::Size size = screen.window->windowedSize();
        // A window shrunk below the smallest size the file keeps is remembered at that size.
        host::WindowSettings left{std::max(64, static_cast<int>(size.width)), std::max(64, static_cast<int>(size.height)),
                                  screen.window->isFullscreen()};
        if (!host::writeWindowSettings(screen.settingsPath, left))
            std::fprintf(stderr, "lattice-monsters: cannot write %s\n", screen.settingsPath.c_str());
    }
    eng::Director::get().setBackend(nullptr);
    screen.window.reset();
    screen.headless.reset();
}

// The first scene (one level directly, or the usual first screen) and the frame loop until it
// ends; the exit code.
int runFrames(const host::HostOptions& o, Game_Entry& game, Screen& screen) {
    eng::Director::get().runWithScene(game.First_Scene());
    host::FrameHook hook;
    if (game.Runs_Level()) hook = [&game](double dt) { return !game.Tick(dt); };

    int code = 0;
    if (o.headless) code = host::runHeadless(o, hook);
    else if (!o.screenshot.empty()) code = host::runScreenshot(*screen.window, o, hook);
    else code = host::runWindowed(*screen.window, o, hook);
    if (!game.Finish()) {
        std::fprintf(stderr, "lattice-monsters: cannot write %s\n", game.Unwritten_File().c_str());
        code = 1;
    }
    return code;
}

// From the window's opening on, however the run ends (window closed, the game ended, time ran
// out, a signal, or a window that would not open), it ends through shutDown.
int play(const host::HostOptions& o, Game_Entry& game) {
    Screen screen;
    screen.settingsPath = host::remembersWindow(o) ? host::windowSettingsPath() : "";
    const host::WindowSettings opened = rememberedWindow(o, screen.settingsPath);
    ScopeExit atEnd([&screen] { shutDown(screen); });
    if (!openScreen(o, opened, screen)) return 1;
    if (o.mute) eng::audio::setMuted(true);
    return runFrames(o, game, screen);
}

}  // namespace

int main(int argc, char** argv) {
    Keep_Memory_Lean();
    host::HostOptions o;
    if (int code = readCommandLine(argc, argv, o); code >= 0) return code;
    host::installSignalHandlers();
    if (!pointAtGameData(o)) return 1;
    openProfile(o);
    Game_Entry game;
    if (int code = prepareGame(o, game)) return code;
    const int code = play(o, game);
    if (int sig = host::endingSignal()) return 128 + sig;
    return code;
}
