#include "fight/LevelRecording.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/My_Common.h"
#include "engine/Services.h"
#include "fight/C_Fight_Scene.h"
#include "fight/LevelScript.h"

namespace {

struct Record {
    bool started = false;
    int level = 0;
    unsigned long long state = 0;  // the random source's 48 bits when the level's scene was built
    unsigned first_frame = 0;  // the director's frame count when the level's scene was built
    eng::Size window;
    std::vector<std::string> profile;  // "KEY VALUE" of every saved value as the level began
    std::vector<std::string> lines;
};

Record& The_Record() {
    static Record r;
    return r;
}

// The level's game time of the step running now: its first step is 1/60 s.
double Level_Time() {
    return (eng::Director::get().frameCount() - The_Record().first_frame) / 60.0;
}

void Note(const eng::Director::InputEvent& in) {
    Record& r = The_Record();
    // Only what reaches the level's own scene: the map's touches before it and after it are
    // not the level's.
    eng::Scene* level = C_Fight_Scene::Get_FightScene_Scene();
    if (!r.started || !level || eng::Director::get().runningScene() != level) return;
    LevelScript::Event e;
    e.time = Level_Time();
    using In = eng::Director::InputEvent;
    switch (in.kind) {
    case In::TouchBegan:
    case In::TouchMoved:
    case In::TouchEnded:
        e.phase = in.kind == In::TouchBegan   ? LevelScript::Event::Press
                  : in.kind == In::TouchMoved ? LevelScript::Event::Move
                                              : LevelScript::Event::Release;
        e.touch = in.id;
        e.design = LevelScript::Window_To_Design(in.p);
        break;
    case In::KeyDown:
        // A held key's repeats move only when they are directions, as a press of it would.
        if (in.repeat && in.key != eng::Key::Up && in.key != eng::Key::Down && in.key != eng::Key::Left &&
            in.key != eng::Key::Right)
            return;
        e.phase = LevelScript::Event::Key;
        e.key = in.key;
        e.shift = in.shift && in.key == eng::Key::Tab;
        break;
    case In::PadAdd: e.phase = LevelScript::Event::Pad_Added; break;
    case In::PadRemove: e.phase = LevelScript::Event::Pad_Removed; break;
    case In::PadDown: e.phase = LevelScript::Event::Pad_Press; break;
    case In::PadUp: e.phase = LevelScript::Event::Pad_Release; break;
    case In::PadMove: e.phase = LevelScript::Event::Pad_Stick; break;
    }
    e.pad = in.id;
    e.button = in.button;
    e.axis = in.axis;
    e.value = in.value;
    r.lines.push_back(LevelScript::Line(e));
}

}  // namespace

void LevelRecording::Note_Background() {
    Record& r = The_Record();
    eng::Scene* level = C_Fight_Scene::Get_FightScene_Scene();
    if (!r.started || !level || eng::Director::get().runningScene() != level) return;
    LevelScript::Event e;
    e.phase = LevelScript::Event::Background;
    e.time = Level_Time() + 1.0 / 60;  // between steps: the next one is the first to see it
    r.lines.push_back(LevelScript::Line(e));
}

void LevelRecording::Start(int level) {
    Record& r = The_Record();
    r = Record();
    r.started = true;
    r.level = level;
    r.first_frame = eng::Director::get().frameCount();
    r.window = eng::Director::get().windowSize();
    // The random source is only read, never moved: recording changes no game.
    const My_Random_State state = My_Random_Get_State();
    r.state = (static_cast<unsigned long long>(state.Xi[2]) << 32) | (static_cast<unsigned long long>(state.Xi[1]) << 16) |
              state.Xi[0];
    // The profile decides much of a level: the props in stock, the gold, the dialogues and
    // lessons already seen. A value a script line cannot hold (a space in it) is left out.
    for (const auto& [key, value] : eng::KeyValueStore::get().values()) {
        if (key.empty() || value.empty() || (key + value).find_first_of(" \t#") != std::string::npos) continue;
        r.profile.push_back(key + " " + value);
    }
    eng::Director::get().setInputWatcher(Note);
}

bool LevelRecording::Has_Level() { return The_Record().started; }
int LevelRecording::Level() { return The_Record().level; }

std::string LevelRecording::Seed_Line() {
    const unsigned long long state = The_Record().state;
    // srand48(S) leaves the state at S * 65536 + 0x330E: such a state is told by its seed.
    if ((state & 0xFFFF) == 0x330E) return "seed " + std::to_string(state >> 16);
    return "seed48 " + std::to_string(state);
}

std::string LevelRecording::Text() {
    const Record& r = The_Record();
    if (!r.started) return "";
    char head[256];
    std::snprintf(head, sizeof head,
                  "# lattice-monsters: a game of level %d, played in a %d x %d window. Replay it with\n"
                  "#   lattice-monsters --script THIS_FILE\n"
                  "level %d\n",
                  r.level, static_cast<int>(r.window.width), static_cast<int>(r.window.height), r.level);
    std::string s = head + Seed_Line() + "\n";
    for (const std::string& p : r.profile) s += "profile " + p + "\n";
    for (const std::string& line : r.lines) s += line + "\n";
    // While the level is still in play the record says how far it went, so that a replay runs
    // to the very step the record was written in (the player's report may be about what
    // happened after the last input).
    eng::Scene* level = C_Fight_Scene::Get_FightScene_Scene();
    if (level && eng::Director::get().runningScene() == level) {
        s += "at " + LevelScript::Time_Text(Level_Time()) + " end\n";
    }
    return s;
}

bool LevelRecording::Write(const std::string& path) {
    if (!Has_Level()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << Text();
    f.close();
    return static_cast<bool>(f);
}

std::string LevelRecording::Save_Replay() {
    const std::string profile = eng::KeyValueStore::get().path();
    if (!Has_Level() || profile.empty()) return "";
    const std::filesystem::path folder = std::filesystem::path(profile).parent_path() / "replays";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const time_t now = static_cast<time_t>(std::floor(eng::clock::now()));
    struct tm utc {};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string stem = "level-" + std::to_string(Level()) + "-" + stamp;
    // Two saves in one second keep both.
    std::filesystem::path file = folder / (stem + ".txt");
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n)
        file = folder / (stem + "-" + std::to_string(n) + ".txt");
    return Write(file.string()) ? file.string() : "";
}

void LevelRecording::Reset() {
    The_Record() = Record();
    eng::Director::get().setInputWatcher({});
}
