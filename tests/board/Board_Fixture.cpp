#include "Board_Fixture.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "AllState.h"
#include "XML_Scene_Load.h"

Test_Level::Test_Level() {
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) {
            Cells[x][y].Kind = 1 + (x + 2 * y) % 5;  // no two neighbours alike, no move
            Cells[x][y].Top = y == 6;
        }
}

void Test_Level::Spare_Move() {
    Put(7, 2, 7);
    Put(8, 1, 7);
    Put(8, 0, 7);
}

std::string Test_Level::Xml() const {
    std::ostringstream o;
    o << "<Levels><ZhangJie ID=\"1\"><GuanQia ID=\"" << Id << "\" MoShi=\"" << Mode
      << "\" MapName_TMX=\"\" IsRandMonster=\"0\" IsTime=\"" << (Is_Time ? 1 : 0)
      << "\" IsRongHe=\"0\" Prop1_ID=\"1\" Prop2_ID=\"2\" Prop3_ID=\"3\" Prop4_ID=\"5\" ";
    if (Is_Time) o << "TimeNum=\"" << Time << "\" ";
    else o << "StepNum=\"" << Steps << "\" ";
    o << "LevelScore1=\"1000\" LevelScore2=\"2000\" LevelScore3=\"3000\" SetMonsterID_1=\"" << Set_List
      << "\" SetMonsterID_2=\"" << Set_List << "\" SetMonsterID_3=\"" << Set_List << "\" " << Extra
      << "><Lattices>\n";
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) {
            const Cell& c = Cells[x][y];
            o << "<Lattice Map_X=\"" << x << "\" Map_Y=\"" << y << "\" IsNull=\"" << (c.Hole ? 1 : 0)
              << "\" IsTop=\"" << (c.Top ? 1 : 0) << "\">";
            if (!c.Hole) {
                o << "<FatherLattices IsMore=\"" << (c.More ? 1 : 0) << "\" LatticeLife=\"" << c.Life
                  << "\" IsStone=\"" << (c.Stone ? 1 : 0) << "\" IsStoneFatherInit=\"" << (c.Stone_Father ? 1 : 0)
                  << "\" StoneFather_X=\"" << c.Stone_Father_X << "\" StoneFather_Y=\"" << c.Stone_Father_Y
                  << "\" FatherIsInit=\"" << (c.Father_Set || c.More ? 0 : 1) << "\" FatherMap_X=\""
                  << c.Father_X << "\" FatherMap_Y=\"" << c.Father_Y << "\">";
                for (const auto& f : c.Fathers)
                    o << "<FatherLattice Father_X=\"" << f.first << "\" Father_Y=\"" << f.second << "\"/>";
                o << "</FatherLattices><Monster MonsterID=\"" << c.Kind << "\" MonsterSkillID=\"" << c.Skill
                  << "\"/>";
            }
            o << "</Lattice>\n";
        }
    o << "</Lattices></GuanQia></ZhangJie></Levels>\n";
    return o.str();
}

void Board_Test::SetUp() {
    Use_Window({800, 480});
    ALL_Sound = true;
    ALL_IsAgain = false;
}

void Board_Test::Use_Window(eng::Size window) {
    H.reset();
    testkit::BootOptions o;
    o.resources = LM_RESOURCES_DIR;
    o.seed = 7;
    o.window = window;
    H = std::make_unique<testkit::Harness>(o);
    ALL_W = window.width / 800;
    ALL_H = window.height / 480;
}

void Board_Test::TearDown() {
    if (Board) Board->ALL_Fight_Layer_Clear();
    Board = nullptr;
    Scene = nullptr;
    H.reset();
    Resources.reset();
}

void Board_Test::Play_In_Fight_Scene(const Test_Level& level) {
    namespace fs = std::filesystem;
    Resources = std::make_unique<testkit::TempDir>();
    Resources->write("XML/Scene.xml", level.Xml());
    const fs::path art(LM_RESOURCES_DIR);
    const fs::path root(Resources->path());
    if (fs::exists(art)) {
        for (const auto& e : fs::directory_iterator(art)) {
            if (e.path().filename() == "XML") {
                for (const auto& f : fs::directory_iterator(e.path()))
                    if (f.path().filename() != "Scene.xml") fs::create_symlink(f.path(), root / "XML" / f.path().filename());
            } else {
                fs::create_symlink(e.path(), root / e.path().filename());
            }
        }
    }
    eng::files::setRoot(Resources->path());
    ALL_Chouse_GuanQia = level.Id;
    ALL_NewUser_ZhiYing = 60;  // no guided tutorial
    eng::Director::get().runWithScene(C_Fight_Scene::scene());
    ASSERT_TRUE(H->runUntil([] {
        C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This();
        return b && b->IsBegin_Btn;
    }, 15)) << "the level never started";
    Board = C_Fight_Layer::Get_FightLayer_This();
}

C_Fight_Scene* Board_Test::Hud() const { return C_Fight_Scene::Get_FightScene_This(); }

void Board_Test::Build(const Test_Level& level) {
    ALL_XML_Scene.Scene_XML_Load_Text(level.Xml(), 1, level.Id);
    ASSERT_TRUE(ALL_XML_Scene.Get_IsFound());
    ALL_MoShi = level.Mode;
    Scene = eng::Scene::create();
    Board = C_Fight_Layer::create();
    ASSERT_NE(Board, nullptr);
    Scene->addChild(Board, 1);
    eng::Director::get().runWithScene(Scene);
    Run(0.6);  // the opening slide
}

void Board_Test::Start() {
    Board->IsBegin = true;
    Board->IsBegin_Btn = true;
    C_Fight_Layer::BeginActin_HuiDiao();
}

void Board_Test::Run(double seconds) { H->advance(seconds); }

double Board_Test::Run_Until_Quiet(double limit) {
    const double start = H->time();
    H->runUntil([this] { return Board->IsCanTouch && !Board->IsSettle && !Board->IsDown_Wait; }, limit);
    return H->time() - start;
}

eng::Vec2 Board_Test::Screen(int x, int y) const {
    return Board->Board_Origin + eng::Vec2(30 + 60.0f * x, 30 + 60.0f * y) * Board->Board_Scale;
}

void Board_Test::Drag(int x, int y, float degrees, float pixels) {
    const eng::Vec2 p = Screen(x, y);
    const float a = degrees * 3.14159265f / 180;
    const eng::Vec2 q = p + eng::Vec2(std::cos(a), std::sin(a)) * pixels;
    H->press(p);
    H->move(q);
    H->release(q);
}

void Board_Test::Swap(int x, int y, int direction) {
    static const float degrees[5] = {0, 90, 180, 0, -90};
    Drag(x, y, degrees[direction], 40 * Board->Board_Scale);
}

C_Monster* Board_Test::Monster(int x, int y) const { return Board->Lattice[x][y].Monster; }

int Board_Test::Kind(int x, int y) const {
    const C_Monster* m = Monster(x, y);
    return m ? m->Monster_ID : -1;
}

int Board_Test::Skill(int x, int y) const {
    const C_Monster* m = Monster(x, y);
    return m ? m->Skill_ID : -1;
}
