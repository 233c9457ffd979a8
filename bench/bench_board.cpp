// How long the board's main steps take: a settle pass on a full random board, the move search
// on a board with one move left, and one whole move (swap to last settle) in virtual time.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "Harness.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "level_data/XML_Scene_Load.h"

namespace {

// A level of kinds given by `kind(x, y)`; rows 6 are entry cells; refills from `set`.
template <class F>
std::string Level_Xml(bool random, const std::string& set, F kind) {
    // The IDs 1 and 2 must match the numbers Board_Run passes to Scene_XML_Load_Text.
    std::ostringstream o;
    o << "<L><ZhangJie ID=\"1\"><GuanQia ID=\"2\" MoShi=\"1\" MapName_TMX=\"\" IsRandMonster=\""
      << (random ? 1 : 0) << "\" IsTime=\"0\" IsRongHe=\"0\" StepNum=\"999\" LevelScore1=\"1\""
      << " LevelScore2=\"2\" LevelScore3=\"3\" SetMonsterID_1=\"" << set << "\" SetMonsterID_2=\"" << set
      << "\" SetMonsterID_3=\"" << set << "\"><Lattices>";
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) {
            o << "<Lattice Map_X=\"" << x << "\" Map_Y=\"" << y << "\" IsNull=\"0\" IsTop=\"" << (y == 6)
              << "\"><FatherLattices IsMore=\"0\" LatticeLife=\"0\" IsStone=\"0\" FatherIsInit=\"1\"/>"
              << "<Monster MonsterID=\"" << kind(x, y) << "\" MonsterSkillID=\"1\"/></Lattice>";
        }
    o << "</Lattices></GuanQia></ZhangJie></L>";
    return o.str();
}

// Equal kinds never lie one or two cells apart in a row or column: a step in x adds 1 and a step
// in y adds 2, modulo 5. A swap moves one piece into a line with two others, so no single swap can
// make three. For example (0, 0) is 1, (1, 0) is 2 and (0, 1) is 3.
int No_Move(int x, int y) { return 1 + (x + 2 * y) % 5; }

struct Board_Run {
    testkit::Harness h;
    C_Fight_Layer* board = nullptr;
    explicit Board_Run(const std::string& xml) : h(Options()) {
        // The level data must be loaded before the board is created from it.
        ALL_XML_Scene.Scene_XML_Load_Text(xml, 1, 2);
        ALL_MoShi = 1;
        ALL_Sound = false;
        eng::Scene* scene = eng::Scene::create();
        board = C_Fight_Layer::create();
        scene->addChild(board, 1);
        eng::Director::get().runWithScene(scene);
        h.advance(0.6);
        // The flags are forced and the callback is called by hand, so play begins without a
        // player's tap.
        board->IsBegin = board->IsBegin_Btn = true;
        C_Fight_Layer::BeginActin_HuiDiao();
        Settle();
    }
    // The harness is a member, so it outlives this body and is still up while the board is
    // cleared.
    ~Board_Run() { board->ALL_Fight_Layer_Clear(); }
    static testkit::BootOptions Options() {
        testkit::BootOptions o;
        o.resources = LM_RESOURCES_DIR;
        return o;
    }
    void Settle() {
        h.runUntil([this] { return board->IsCanTouch && !board->IsSettle && !board->IsDown_Wait; }, 60);
    }
    // Centre of a cell of 60 units: (3, 3) gives (210, 210) before the board's scale and origin
    // are applied.
    eng::Vec2 Screen(int x, int y) const {
        return board->Board_Origin + eng::Vec2(30 + 60.0f * x, 30 + 60.0f * y) * board->Board_Scale;
    }
};

void BM_Settle_Pass_Full_Random_Board(benchmark::State& state) {
    Board_Run run(Level_Xml(true, "1|2|3|4|5", No_Move));
    for (auto _ : state) {
        // Raised before each pass, so that every iteration enters with the same flag.
        run.board->IsSettle = true;
        run.board->ALL_PD_Remove();
        benchmark::DoNotOptimize(run.board->IsCanTouch);
    }
}
BENCHMARK(BM_Settle_Pass_Full_Random_Board);

void BM_Move_Search_One_Move_Left(benchmark::State& state) {
    // The one move is the last the search can reach: (8, 4) down onto (8, 2), (8, 1).
    Board_Run run(Level_Xml(false, "8", [](int x, int y) {
        // (8, 3) keeps kind 5, so the 7s are not a line until (8, 4) is swapped with it.
        if (x == 8 && (y == 4 || y == 2 || y == 1)) return 7;
        return No_Move(x, y);
    }));
    for (auto _ : state) benchmark::DoNotOptimize(run.board->ALL_PD_Remove_Lattice());
}
BENCHMARK(BM_Move_Search_One_Move_Left);

void BM_Whole_Move_At_60_Fps(benchmark::State& state) {
    const std::string xml = Level_Xml(false, "1|2|3|4|5", [](int x, int y) {
        // Swapping (3, 3) with (4, 3) lines up three 6s in column 4. The 7s offer another move,
        // (7, 2) onto (8, 2), in columns that first match does not touch.
        if ((x == 4 && (y == 2 || y == 4)) || (x == 3 && y == 3)) return 6;
        if (x == 7 && y == 2) return 7;
        if (x == 8 && y <= 1) return 7;
        return No_Move(x, y);
    });
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A new board for each iteration, since the move changes it. The inner block destroys
            // it while the timer is paused, so neither building nor teardown is measured.
            Board_Run run(xml);
            const eng::Vec2 p = run.Screen(3, 3);
            state.ResumeTiming();
            run.h.press(p);
            run.h.move(p + eng::Vec2(40, 0));
            run.h.release(p + eng::Vec2(40, 0));
            run.Settle();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Whole_Move_At_60_Fps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
