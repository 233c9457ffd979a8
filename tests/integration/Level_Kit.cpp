/*
 * Boots a level of the test's own on the headless harness and plays it with real touches. The
 * level text goes into a private resource folder, and the harness gets a callback that prepares
 * the level and builds its scene; after that the running board is reached through Board(), which
 * can be null. A single swap needs a board that takes input, so wait for that first. A script
 * instead counts time from the call, so it belongs right after construction, and its run stops at
 * the first frame with a problem. The sprite checks suit a board at rest: in the middle of a fall
 * they report a fault.
 */
#include "Level_Kit.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Profiles.h"
#include "common/AllState.h"
#include "fight/LevelScript.h"
#include "meta/LevelRun.h"

namespace fs = std::filesystem;

namespace levelkit {

Level::Level() {
    score[0] = 100000;
    score[1] = 200000;
    score[2] = 300000;
}

// A file that cannot be opened gives an empty text, not an error.
std::string Kept_Level_File(const std::string& name) {
    std::ifstream f(fs::path(LM_SOURCE_DIR) / "tests" / "integration" / "levels" / name);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

Level_Run::Level_Run(const Level& level, long seed) { Boot(level.xml(), level.id, seed, Player{}); }

Level_Run::Level_Run(const std::string& level_file, int level, long seed, Player player) {
    Boot(level_file, level, seed, player);
}

void Level_Run::Boot(const std::string& level_file, int level, long seed, Player player) {
    // The generated art and sounds are linked in; the level file is the test's own.
    dir_.linkFrom(LM_RESOURCES_DIR, {"XML/Scene.xml"});
    dir_.write("XML/Scene.xml", level_file);

    // The callback below keeps a copy of this pointer, so the LevelRun lives on after Boot() for
    // as long as the callback does.
    auto run = std::make_shared<LevelRun>();
    LevelRun::Options o;
    o.level = level;
    o.seeded = true;
    o.seed = seed;
    testkit::BootOptions boot;
    boot.resources = dir_.path();
    boot.seed = seed;
    boot.firstScene = [run, o, player]() -> eng::Scene* {
        std::string error;
        if (!run->Prepare(o, error)) return nullptr;
        if (player.props) testkit::Write_Props_Profile(player.guides_seen);
        eng::Scene* scene = run->Build_Scene();
        // Set last, so that nothing written by Prepare(), the props profile or the scene's
        // building can replace it.
        ALL_NewUser_ZhiYing = player.guides_seen;
        return scene;
    };
    harness_ = std::make_unique<testkit::Harness>(boot);
}

Level_Run::~Level_Run() {
    // The board is cleared while the harness still exists. The folder outlives both, as dir_ is
    // destroyed after this body.
    if (C_Fight_Layer* b = Board()) b->ALL_Fight_Layer_Clear();
    harness_.reset();
}

bool Level_Run::Until_Input(double limit) {
    return harness_->runUntil(
        [this] {
            C_Fight_Layer* b = Board();
            return b && b->IsBegin && b->IsCanTouch;
        },
        limit);
}

void Level_Run::Swap(int column, int row, int dc, int dr) {
    const eng::Vec2 a = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(column, row));
    const eng::Vec2 b = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(column + dc, row + dr));
    harness_->press(a);
    harness_->move(b);
    harness_->release(b);
}

std::vector<std::string> Level_Run::Play_Script(const std::string& text, double more) {
    LevelScript script;
    std::string error;
    if (!script.Parse(text, error)) return {"the script: " + error};
    // As the host plays it: before each frame, the events due by the frame's end; the script's
    // clock starts with the level.
    const double frame = harness_->frameLength();
    const double end = script.End_Time() + more;
    size_t sent = 0;
    // `elapsed` is the end of the coming frame. Half a frame of slack keeps rounding in the sum
    // from dropping the last one.
    for (double elapsed = frame; elapsed <= end + frame / 2; elapsed += frame) {
        script.Step(elapsed);
        const auto& events = script.Events();
        bool touched = false;
        // Parse() refuses times that go backwards, so one running index finds the newly due
        // events. The watch is told of a touch before it checks the frame that touch acts on.
        for (; sent < events.size() && events[sent].time <= elapsed; ++sent) touched = true;
        if (touched) watch_.Touched(harness_->time());
        harness_->step();
        std::vector<std::string> problems = watch_.Frame(Board(), harness_->time());
        if (!problems.empty()) return problems;
    }
    return {};
}

std::string Settled_Board_Fault(C_Fight_Layer& board) {
    // Asked first, because the sprites can all be at rest while a fall is still due.
    if (board.IsDown_Wait) return "a fall is still pending";
    return Sprite_Fault(board);
}

std::string Sprite_Fault(C_Fight_Layer& board) {
    std::ostringstream s;
    for (int x = 0; x < C_Fight_Layer::Map_W; ++x) {
        for (int y = 0; y < C_Fight_Layer::Map_H; ++y) {
            const C_Lattice& c = board.Lattice[x][y];
            if (!c.IsLattice || c.IsStone) continue;
            s << "lattice (" << x << ", " << y << "): ";
            if (!c.Monster || !c.Monster->Monster_Sprite) return s.str() + "empty";
            const eng::Vec2 p = c.Monster->Monster_Sprite->getPosition();
            // Half a unit on either axis counts as rest: for a centre at x 340, a sprite at 340.4
            // passes and one at 340.6 is reported.
            if (std::fabs(p.x - c.Lattice_Point.x) > 0.5f || std::fabs(p.y - c.Lattice_Point.y) > 0.5f) {
                s << "sprite at (" << p.x << ", " << p.y << ") on its way to (" << c.Lattice_Point.x << ", "
                  << c.Lattice_Point.y << ")";
                return s.str();
            }
            s.str("");
        }
    }
    return "";
}

}  // namespace levelkit
