// The browser edition's program: the page (shell.html) has mounted the player's profile folder
// from IndexedDB and turned its address's query string into a command line before this runs.
// The browser owns the frame loop, so main sets up the game and hands one frame at a time to
// emscripten_set_main_loop; main's stack is gone after that, so everything lives on the heap.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Host.h"
#include "engine/Engine.h"
#include "meta/Game_Entry.h"
#include "sdl/SdlBackend.h"

namespace {

// Where the page put things: the packaged data, and the folder it keeps in IndexedDB.
constexpr const char* kDataDir = "/data";
constexpr const char* kProfileDir = "/profile";

struct WebGame {
    host::HostOptions options;
    Game_Entry game;
    eng::SdlBackend window;
    std::unique_ptr<host::WindowedLoop> loop;
    bool ended = false;
};
WebGame* s_game = nullptr;

// The page shows the words instead of the game (or under it).
void tellPage(const std::string& words) {
    std::fprintf(stderr, "lattice-monsters: %s\n", words.c_str());
    MAIN_THREAD_EM_ASM({ if (Module.showProblem) Module.showProblem(UTF8ToString($0)); }, words.c_str());
}

// The store has written the profile file: the page copies the folder into IndexedDB.
void profileWritten() {
    MAIN_THREAD_EM_ASM({ if (Module.syncProfile) Module.syncProfile(); });
}

// Options of the desktop program that mean nothing in a page: its files, window and automation
// belong to the page here.
std::string unsuitable(const host::HostOptions& o) {
    if (!o.dataDir.empty()) return "data";
    if (!o.saveDir.empty()) return "save";
    if (o.sizeGiven) return "size";
    if (o.fullscreen) return "fullscreen";
    if (o.automated()) return o.headless ? "headless" : "screenshot";
    if (o.run >= 0) return "run";
    if (!o.script.empty()) return "script";
    if (!o.dump.empty()) return "dump";
    if (o.help || o.version) return o.help ? "help" : "version";
    return "";
}

void endGame() {
    WebGame& g = *s_game;
    g.ended = true;
    emscripten_cancel_main_loop();
    g.game.Finish();
    eng::Director::get().reset();
    eng::KeyValueStore::get().flush();
    profileWritten();
    g.window.shutdownAudio();
    tellPage("The game has ended. Reload the page to play again.");
}

void frame() {
    if (s_game->ended) return;
    if (s_game->loop->frame() == host::WindowedLoop::Step::End) endGame();
}

}  // namespace

extern "C" {

// The JSON picture of the game (docs/automation.md), for the page's tests. The text stays
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lm_state_json() {
    static std::string json;
    json = Game_Entry::State_Json();
    return json.c_str();
}

// The page is going away or out of sight: whatever the profile file does not hold yet is
// written (and so copied into IndexedDB).
EMSCRIPTEN_KEEPALIVE int lm_flush_profile() { return eng::KeyValueStore::get().flush() ? 1 : 0; }

}  // extern "C"

int main(int argc, char** argv) {
    s_game = new WebGame;  // never freed: the page lives as long as the game
    WebGame& g = *s_game;
    std::string error;
    if (!host::parseHostOptions(argc, argv, g.options, error)) {
        tellPage("the page's address asks for something the game does not know: " + error);
        return 2;
    }
    const std::string refused = unsuitable(g.options);
    if (!refused.empty()) {
        tellPage("the page's address asks for \"" + refused + "\", which the game in a browser cannot do");
        return 2;
    }

    eng::files::setRoot(kDataDir);
    eng::KeyValueStore& store = eng::KeyValueStore::get();
    store.open(std::string(kProfileDir) + "/profile.kv");
    const bool logSaves = g.options.logSaves;
    store.setWriteLog([logSaves](const std::string& line) {
        if (logSaves) std::fprintf(stderr, "lattice-monsters: profile %s\n", line.c_str());
        if (line.rfind("saved", 0) == 0) profileWritten();
    });

    Game_Entry::Options go;
    go.test_payments = g.options.testPayments;
    go.seeded = g.options.seeded;
    go.seed = g.options.seed;
    go.level = g.options.level;
    go.can_quit = false;  // a page is closed by its browser: an exit button would only freeze it
    if (!g.game.Prepare(go, error)) {
        tellPage(error);
        return g.game.Level_Refused() ? 1 : 2;
    }

    eng::SdlConfig config;  // the page sizes the canvas; SDL follows it
    config.onBackground = [] { s_game->game.Went_To_Background(); };
    if (!g.window.start(config, error)) {
        tellPage(error);
        return 1;
    }
    eng::Director::get().setBackend(&g.window);
    if (g.options.mute) eng::audio::setMuted(true);
    eng::Director::get().runWithScene(g.game.First_Scene());
    host::FrameHook hook;
    if (g.game.Runs_Level()) hook = [](double dt) { return !s_game->game.Tick(dt); };
    g.loop.reset(new host::WindowedLoop(g.window, g.options, hook));
    MAIN_THREAD_EM_ASM({ if (Module.gameStarted) Module.gameStarted(); });
    // At the browser's display rate; main does not return (its stack is unwound).
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
