/*
 * Builds test levels as XML and plays them through the real scene on a headless back end. Each
 * test gets a private resource folder and store file, a fixed clock and reset global state; Start
 * then writes the level, opens the window, seeds the random numbers and runs the scene until it
 * has loaded. Touches and waiting both go through Frame, so virtual time moves only when a test
 * steps it. TearDown takes all of this apart again, the scene before the back end it draws on.
 */
#include "FightKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Fight_Links.h"
#include "Fight_Services.h"
#include "LevelDump.h"
#include "LevelScript.h"

namespace fs = std::filesystem;

namespace fightkit {

// A step right changes the kind by 1 and a step up by 2, modulo 5, so no two neighbours match in
// the base pattern. The two cells set afterwards were kinds 2 and 5.
Level::Level() {
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) cells[x][y].kind = 1 + (x + 2 * y) % 5;
    cells[1][0].kind = 1;  // (0,0) and (1,0) are a pair of kind 1 ...
    cells[2][1].kind = 1;  // ... and (2,1) moved down completes it
}

// Holes below the cell do not matter, and a column made only of holes has no entry cell.
bool Level::Is_Entry(int x, int y) const {
    if (cells[x][y].hole) return false;
    for (int above = y + 1; above < 7; ++above)
        if (!cells[x][above].hole) return false;
    return true;
}

// Row 0 becomes the entry row by itself, because Is_Entry then finds nothing but holes above it.
void Level::Only_Bottom_Row(const int kinds[9]) {
    for (int x = 0; x < 9; ++x) {
        for (int y = 1; y < 7; ++y) cells[x][y].hole = true;
        cells[x][0].kind = kinds[x];
    }
}

// The extra text goes unchanged into the GuanQia tag, so it must be well-formed attributes that do
// not repeat the ones written here. A hole still gets its Lattice element, but without the
// obstacle and monster inside.
std::string Level::Xml() const {
    std::ostringstream x;
    x << "<Root><ZhangJie ID=\"1\"><GuanQia ID=\"" << id << "\" MoShi=\"" << mode
      << "\" MapName_TMX=\"TMX/Map_1.tmx\" IsRandMonster=\"0\" IsTime=\"" << (timed ? 1 : 0)
      << "\" IsRongHe=\"0\" Prop1_ID=\"0\" Prop2_ID=\"0\" Prop3_ID=\"0\" Prop4_ID=\"0\" TimeNum=\"" << seconds
      << "\" StepNum=\"" << steps << "\" LevelScore1=\"" << score[0] << "\" LevelScore2=\"" << score[1]
      << "\" LevelScore3=\"" << score[2] << "\" SetMonsterID_1=\"" << set_monsters << "\" SetMonsterID_2=\""
      << set_monsters << "\" SetMonsterID_3=\"" << set_monsters << "\" " << extra << "><Lattices>";
    for (int cx = 0; cx < 9; ++cx) {
        for (int cy = 0; cy < 7; ++cy) {
            const Cell& c = cells[cx][cy];
            x << "<Lattice Map_X=\"" << cx << "\" Map_Y=\"" << cy << "\" IsNull=\"" << (c.hole ? 1 : 0)
              << "\" IsTop=\"" << (Is_Entry(cx, cy) ? 1 : 0) << "\">";
            if (!c.hole) {
                x << "<FatherLattices IsMore=\"0\" LatticeLife=\"" << c.layers << "\" IsStone=\""
                  << (c.stone ? 1 : 0) << "\" IsStoneFatherInit=\"0\" FatherIsInit=\"1\"/>"
                  << "<Monster MonsterID=\"" << c.kind << "\" MonsterSkillID=\"" << c.skill << "\"/>";
            }
            x << "</Lattice>";
        }
    }
    x << "</Lattices></GuanQia></ZhangJie></Root>\n";
    return x.str();
}

void Fight::SetUp() {
    // The process id and the counter together keep folders apart, both between test programs
    // running side by side and between tests in one program.
    static int serial = 0;
    root_dir = (fs::temp_directory_path() /
                ("lm_fight_" + std::to_string(::getpid()) + "_" + std::to_string(++serial)))
                   .string();
    fs::remove_all(root_dir);
    fs::create_directories(root_dir + "/XML");
    // The generated art and sounds are linked in; the level file is the test's own.
    const fs::path res(LM_RESOURCES_DIR);
    // The XML folder is a real one with its files linked singly, leaving out Scene.xml. Were the
    // whole folder or that file a link, Write_Level would overwrite the level file in the shared
    // resources.
    if (fs::exists(res)) {
        for (const auto& e : fs::directory_iterator(res)) {
            const std::string name = e.path().filename().string();
            if (name == "XML") {
                for (const auto& f : fs::directory_iterator(e.path()))
                    if (f.path().filename() != "Scene.xml")
                        fs::create_symlink(f.path(), fs::path(root_dir) / "XML" / f.path().filename());
            } else {
                fs::create_symlink(e.path(), fs::path(root_dir) / name);
            }
        }
    }
    store_file = root_dir + "/profile.kv";
    eng::clock::setVirtual(1767000000.0);  // a fixed day for the stamina clock
    eng::files::setRoot(root_dir);
    // Cleared before it is opened, so that nothing from an earlier test mixes with the new file.
    eng::KeyValueStore::get().clear();
    eng::KeyValueStore::get().open(store_file);
    // A fresh profile as the first run leaves it.
    ALL_Music = true;
    ALL_Sound = true;
    ALL_Gold_Num = 0;
    ALL_TiLi_Num = 6;
    ALL_GuanQia_TongGuo = 0;
    ALL_NewUser_ZhiYing = 60;  // no tutorial in these levels
    ALL_IsOpenNew_GuanQia = 0;
    ALL_Time_GetTiLi = 0;
    ALL_IsAgain = false;
    Fight_Links::Level_Map = nullptr;
    Fight_Links::Shop_Show = nullptr;
    Fight_Links::Help_Show = nullptr;
    Fight_Links::Story_Show = nullptr;
}

// The order matters: the board is cleared and the scene dropped while the back end still exists,
// and the director lets go of the back end before it is deleted. A test that never started a level
// has no board.
void Fight::TearDown() {
    if (C_Fight_Layer* b = Board()) b->ALL_Fight_Layer_Clear();
    eng::Director::get().reset();
    eng::Director::get().setBackend(nullptr);
    delete backend;
    backend = nullptr;
    Fight_Links::Level_Map = nullptr;
    Fight_Links::Shop_Show = nullptr;
    Fight_Links::Help_Show = nullptr;
    Fight_Links::Story_Show = nullptr;
    eng::KeyValueStore::get().clear();
    eng::clock::useReal();
    // With an error code the removal cannot throw, so a file that will not go does not fail the
    // test.
    std::error_code ec;
    fs::remove_all(root_dir, ec);
}

void Fight::Write_Level(const Level& level) {
    std::ofstream f(root_dir + "/XML/Scene.xml", std::ios::trunc);
    f << level.Xml();
}

// The first call creates the back end; later ones only resize it, so the sounds and messages it
// has recorded are kept.
void Fight::Open_Window(eng::Size window) {
    if (!backend) {
        backend = new eng::HeadlessBackend(window);
        eng::Director::get().setBackend(backend);
    }
    backend->setWindowSize(window);
}

// The level file, window, scale factors and level number must all be set before the scene is
// created. The scale is relative to 800 x 480: a 1200 x 720 window gives 1.5 for both. Seeding
// comes last, so the same seed meets the same sequence of draws.
void Fight::Start(const Level& level, eng::Size window, long seed) {
    Write_Level(level);
    Open_Window(window);
    ALL_W = window.width / 800.0f;
    ALL_H = window.height / 480.0f;
    ALL_Chouse_GuanQia = level.id;
    ALL_ThisScene = 1;
    srand48(seed);
    eng::Director::get().runWithScene(C_Fight_Scene::scene());
    ASSERT_TRUE(Step_Until([this] { return Hud() && Hud()->Load_Count == 14; }, 10))
        << "the level's textures never finished loading";
}

void Fight::Start_Playing(const Level& level, eng::Size window, long seed) {
    Start(level, window, seed);
    ASSERT_TRUE(Step_Until([this] { return Board() && Board()->IsBegin_Btn; }, 10));
}

void Fight::Frame() {
    // Background loads finish before the frame that delivers them: the run does not depend on
    // how fast the loader thread is.
    eng::TextureCache::get().waitUntilDecoded();
    eng::Director::get().mainLoop(static_cast<float>(kFrame));
}

void Fight::Step(double seconds) {
    // The added half rounds to the nearest frame; without it a quotient such as 29.9999 would lose
    // a frame. Step(0.5) runs 30.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
}

// Press and release fall in separate frames, so the game gets to update while the finger is down.
void Fight::Tap(eng::Vec2 design) {
    const eng::Vec2 p = LevelScript::Design_To_Window(design);
    eng::Director::get().touchBegan(0, p);
    Frame();
    eng::Director::get().touchEnded(0, p);
    Frame();
}

// The finger goes down on the first lattice, moves to the neighbour and lifts there, with a frame
// after each event. The column and row steps give the direction: (2, 1, 0, -1) drags lattice (2,
// 1) down.
void Fight::Swap(int column, int row, int dc, int dr) {
    const eng::Vec2 a = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(column, row));
    const eng::Vec2 b = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(column + dc, row + dr));
    eng::Director::get().touchBegan(0, a);
    Frame();
    eng::Director::get().touchMoved(0, b);
    Frame();
    eng::Director::get().touchEnded(0, b);
    Frame();
}

void Fight::Press(eng::MenuItem* item) {
    ASSERT_NE(item, nullptr);
    // The item's centre is converted to world space and used directly as the touch point; a
    // design-to-window conversion on top would scale it twice.
    const eng::Vec2 p = item->convertToWorldSpace(
        eng::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
    eng::Director::get().touchBegan(0, p);
    Frame();
    eng::Director::get().touchEnded(0, p);
    Frame();
}

// Searches depth first, a node before its children, so the first match in tree order wins. The
// cast relies on the exact type name, and the look may be either a sheet frame or an image file.
eng::MenuItem* Fight::Find_Button(eng::Node* root, const std::string& look) {
    if (!root) return nullptr;
    if (std::string(root->typeName()) == "MenuItem") {
        auto* item = static_cast<eng::MenuItem*>(root);
        if (eng::Sprite* s = item->normalImage())
            if (s->frameName() == look || s->imagePath() == look) return item;
    }
    for (eng::Node* c : root->getChildren())
        if (eng::MenuItem* found = Find_Button(c, look)) return found;
    return nullptr;
}

void Fight::Reload_Store() {
    // A failed flush returns before the clear. After the clear, the values can only come from the
    // file, so one that was never written out shows up as missing.
    ASSERT_TRUE(eng::KeyValueStore::get().flush());
    eng::KeyValueStore::get().clear();
    eng::KeyValueStore::get().open(store_file);
}

int Fight::Stored_Int(const std::string& key) { return eng::KeyValueStore::get().getInt(key); }

std::string Fight::Panel() const { return LevelDump::Open_Panel(); }

// Compares endings, so a short name also counts longer names that end in it. The size test comes
// first because the subtraction would wrap for a shorter path.
int Fight::Effects_Named(const std::string& name) const {
    int n = 0;
    for (const std::string& e : backend->effects)
        if (e.size() >= name.size() && e.compare(e.size() - name.size(), name.size(), name) == 0) ++n;
    return n;
}

// Passes over lattices without a monster and monsters that are null, and gives 0 when there is no
// board.
int Fight::Count_Skill(int skill) const {
    int n = 0;
    if (C_Fight_Layer* b = Board())
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y)
                if (b->Lattice[x][y].Monster && !b->Lattice[x][y].Monster->IsNull() &&
                    b->Lattice[x][y].Monster->Skill_ID == skill)
                    ++n;
    return n;
}

}  // namespace fightkit
