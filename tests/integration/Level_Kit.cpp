#include "Level_Kit.h"

#include <cmath>
#include <sstream>

#include "LevelRun.h"
#include "LevelScript.h"

namespace levelkit {

Level::Level() {
    score[0] = 100000;
    score[1] = 200000;
    score[2] = 300000;
}

Level_Run::Level_Run(const Level& level, long seed) {
    // The generated art and sounds are linked in; the level file is the test's own.
    dir_.linkFrom(LM_RESOURCES_DIR, {"XML/Scene.xml"});
    dir_.write("XML/Scene.xml", level.xml());

    auto run = std::make_shared<LevelRun>();
    LevelRun::Options o;
    o.level = level.id;
    o.seeded = true;
    o.seed = seed;
    testkit::BootOptions boot;
    boot.resources = dir_.path();
    boot.seed = seed;
    boot.firstScene = [run, o]() -> eng::Scene* {
        std::string error;
        return run->Prepare(o, error) ? run->Build_Scene() : nullptr;
    };
    harness_ = std::make_unique<testkit::Harness>(boot);
}

Level_Run::~Level_Run() {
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

std::string Settled_Board_Fault(C_Fight_Layer& board) {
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
