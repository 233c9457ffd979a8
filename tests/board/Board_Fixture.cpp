/*
 * Boots a headless engine, hands it a level as XML text and drives the resulting board through
 * window gestures and virtual time. SetUp boots first; then Build and Start make a bare board, or
 * Play_In_Fight_Scene goes through the game's own scene. The gesture and reading helpers
 * dereference the board, so they come after either.
 */
#include "Board_Fixture.h"

#include <cmath>

#include "common/AllState.h"
#include "level_data/XML_Scene_Load.h"

BoardLevel::BoardLevel() {
    id = 2;
    map = "";
    set_monsters = "8";
    score[0] = 1000;
    score[1] = 2000;
    score[2] = 3000;
    props[0] = 1;
    props[1] = 2;
    props[2] = 3;
    props[3] = 5;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) cells[x][y].entry = y == 6;
}

void BoardLevel::Spare_Move() {
    put(7, 2, 7);
    put(8, 1, 7);
    put(8, 0, 7);
}

void BoardTest::SetUp() {
    Use_Window({800, 480});
    ALL_Sound = true;
    ALL_IsAgain = false;
}

// The old harness goes first: assigning from make_unique alone would build the new one while the
// old still lived. A 1600 x 960 window sets both scale globals to 2.
void BoardTest::Use_Window(eng::Size window) {
    H.reset();
    testkit::BootOptions o;
    o.resources = LM_RESOURCES_DIR;
    o.seed = 7;
    o.window = window;
    H = std::make_unique<testkit::Harness>(o);
    ALL_W = window.width / 800;
    ALL_H = window.height / 480;
}

// The board is cleared while its engine still exists; the resource directory goes last because the
// engine's file root may point into it.
void BoardTest::TearDown() {
    if (Board) Board->ALL_Fight_Layer_Clear();
    Board = nullptr;
    Scene = nullptr;
    H.reset();
    Resources.reset();
}

void BoardTest::Play_In_Fight_Scene(const BoardLevel& level) {
    Resources = std::make_unique<testkit::TempDir>();
    Resources->linkFrom(LM_RESOURCES_DIR, {"XML/Scene.xml"});
    Resources->write("XML/Scene.xml", level.xml());
    eng::files::setRoot(Resources->path());
    ALL_Chouse_GuanQia = level.id;
    ALL_NewUser_ZhiYing = 60;  // no guided tutorial
    eng::Director::get().runWithScene(C_Fight_Scene::scene());
    ASSERT_TRUE(H->runUntil([] {
        C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This();
        return b && b->IsBegin_Btn;
    }, 15)) << "the level never started";
    Board = C_Fight_Layer::Get_FightLayer_This();
}

C_Fight_Scene* BoardTest::Hud() const { return C_Fight_Scene::Get_FightScene_This(); }

void BoardTest::Build(const BoardLevel& level, Board_Events* events) {
    ALL_XML_Scene.Scene_XML_Load_Text(level.xml(), 1, level.id);
    ASSERT_TRUE(ALL_XML_Scene.Get_IsFound());
    ALL_MoShi = level.mode;
    Scene = eng::Scene::create();
    Board = C_Fight_Layer::create(events);
    ASSERT_NE(Board, nullptr);
    Scene->addChild(Board, 1);
    eng::Director::get().runWithScene(Scene);
    Run(0.6);  // the opening slide
}

void BoardTest::Start() {
    Board->IsBegin = true;
    Board->IsBegin_Btn = true;
    C_Fight_Layer::BeginActin_HuiDiao();
}

void BoardTest::Run(double seconds) { H->advance(seconds); }

// A time-out does not fail the test: the wait's result is dropped, so only a returned time near
// `limit` shows it.
double BoardTest::Run_Until_Quiet(double limit) {
    const double start = H->time();
    H->runUntil([this] { return Board->IsCanTouch && !Board->IsSettle && !Board->IsDown_Wait; }, limit);
    return H->time() - start;
}

// Only the offset is scaled, not the origin: (4, 2) is (270, 150) board units from it.
eng::Vec2 BoardTest::Screen(int x, int y) const {
    return Board->Board_Origin + eng::Vec2(30 + 60.0f * x, 30 + 60.0f * y) * Board->Board_Scale;
}

void BoardTest::Drag(int x, int y, float degrees, float pixels) {
    const eng::Vec2 p = Screen(x, y);
    const float a = degrees * 3.14159265f / 180;
    const eng::Vec2 q = p + eng::Vec2(std::cos(a), std::sin(a)) * pixels;
    H->press(p);
    H->move(q);
    H->release(q);
}

// From the centre a cell's edge is 30 units away, so 40 ends inside the neighbour. Slot 0 of the
// table is filler, as directions start at 1.
void BoardTest::Swap(int x, int y, int direction) {
    static const float degrees[5] = {0, 90, 180, 0, -90};
    Drag(x, y, degrees[direction], 40 * Board->Board_Scale);
}

C_Monster* BoardTest::Monster(int x, int y) const { return Board->Lattice[x][y].Monster; }

int BoardTest::Kind(int x, int y) const {
    const C_Monster* m = Monster(x, y);
    return m ? m->Monster_ID : -1;
}

int BoardTest::Skill(int x, int y) const {
    const C_Monster* m = Monster(x, y);
    return m ? m->Skill_ID : -1;
}
