// A level file and a few swaps: a usable level (1 to 60) of any bytes is started the way
// `lattice-monsters --level N` starts it, on the headless engine with virtual time, and
// played: the swaps the input names, each followed by time for the board to settle.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "FuzzKit.h"
#include "Harness.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "fight/LevelScript.h"
#include "level_data/XML_Scene_Load.h"
#include "meta/LevelRun.h"
#include "meta/Meta_Links.h"

namespace {
struct Swap {
    int x, y, dx, dy;
};

bool Ready() {
    C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This();
    return b && (b->End_State != 0 || (b->IsBegin && b->IsCanTouch && !b->IsSettle && !b->IsDown_Wait));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    static const int kDir[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    Swap swaps[3];
    for (Swap& s : swaps) {
        s.x = in.ConsumeIntegralInRange(0, 8);
        s.y = in.ConsumeIntegralInRange(0, 6);
        const int d = in.ConsumeIntegralInRange(0, 3);
        s.dx = kDir[d][0], s.dy = kDir[d][1];
    }
    const std::string xml = in.ConsumeRemainingBytesAsString();
    const int level = fuzzkit::First_Level(xml);
    if (level < 1 || level > 60) return 0;
    {
        XML_Scene_Load check;
        check.Scene_XML_Load_Text(xml, 1, level);
        if (!check.Get_IsUsable()) return 0;  // refused before anything is built (its own tests)
    }
    fuzzkit::Write(fuzzkit::kLevelFile, reinterpret_cast<const uint8_t*>(xml.data()), xml.size());

    ALL_State_Reset();
    Meta_Install_Links();
    LevelRun run;
    LevelRun::Options o;
    o.level = level;
    o.seeded = true;
    o.seed = 1;
    testkit::BootOptions boot;
    boot.resources = fuzzkit::Root();
    boot.profileInMemory = true;
    boot.frame = 1.0f / 30;
    boot.firstScene = [&]() -> eng::Scene* {
        std::string error;
        if (!run.Prepare(o, error)) return nullptr;
        eng::Scene* scene = run.Build_Scene();
        ALL_NewUser_ZhiYing = 60;  // the levels themselves, not their guides
        return scene;
    };
    {
        testkit::Harness h(boot);
        h.backend().setRecording(false);
        if (h.runUntil(Ready, 8)) {
            for (const Swap& s : swaps) {
                const eng::Vec2 a = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(s.x, s.y));
                const eng::Vec2 b = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(s.x + s.dx, s.y + s.dy));
                h.press(a);
                h.move(b);
                h.release(b);
                h.step(2);
                if (!h.runUntil(Ready, 8)) break;
            }
        }
        if (C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This()) b->ALL_Fight_Layer_Clear();
    }
    return 0;
}
