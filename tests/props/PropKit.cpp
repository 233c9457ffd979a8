/*
 * Runs the fight scene on a level of the test's choice and turns slot presses and cell taps into
 * input for it. Begin puts the offered kinds into a copy of the level, writes that file, opens the
 * window and starts the scene, in that order, then steps until loading is complete and a board
 * exists; Play goes on until the board takes touches. Asset checking is strict from SetUp to
 * TearDown, which reports missing names before clearing them. The stock globals are zeroed at both
 * ends, so no count leaks into the next test.
 */
#include "PropKit.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "fight/Fight_Services.h"
#include "fight/LevelScript.h"

namespace propkit {

void Props::SetUp() {
    Fight::SetUp();
    for (int k = 1; k <= 7; ++k) *ALL_Prop_Num(k) = 0;
    eng::assets::setStrict(true);
    eng::assets::clearMissing();
}

void Props::TearDown() {
    EXPECT_TRUE(eng::assets::missing().empty()) << "a prop screen names an asset that is not generated";
    for (const auto& m : eng::assets::missing()) ADD_FAILURE() << "missing: " << m.first;
    eng::assets::clearMissing();
    eng::assets::setStrict(false);
    for (int k = 1; k <= 7; ++k) *ALL_Prop_Num(k) = 0;
    Fight::TearDown();
}

void Props::Set_Stock(int kind, int count) {
    *ALL_Prop_Num(kind) = count;
    // Indexed by kind, so entry 0 is a filler and kind must lie in 1 to 7. Kind 5, for example, is
    // saved under ALL_Prop_Num_ZhiHuanKa as well as set in memory.
    static const char* const names[8] = {"", "PaiPaiDan", "MiNiDan", "CaiSeDan", "ChongZuKa",
                                         "ZhiHuanKa", "ShiShaLou", "XiaoTieChui"};
    My_SaveInt(std::string("ALL_Prop_Num_") + names[kind], count);
}

namespace {
void Launch(fightkit::Fight* f, int id) {
    ALL_W = 1;
    ALL_H = 1;
    ALL_Chouse_GuanQia = id;
    ALL_ThisScene = 1;
    srand48(1);
    eng::Director::get().runWithScene(C_Fight_Scene::scene());
    (void)f;
}
}  // namespace

void Props::Play(const fightkit::Level& level, const int offer[4]) {
    Begin(level, offer);
    ASSERT_TRUE(Step_Until([this] { return Board() && Board()->IsBegin_Btn && Board()->IsCanTouch; }, 10));
}

void Props::Begin(const fightkit::Level& level, const int offer[4]) {
    fightkit::Level offered = level;
    for (int k = 0; k < 4; ++k) offered.props[k] = offer[k];
    // The test boards are drawn on the game's own first map.
    if (offered.map == "TMX/Map_1.tmx") offered.map = "TMX/Fight_1.tmx";
    Write_Level(offered);
    Open_Window({800, 480});
    Launch(this, level.id);
    ASSERT_TRUE(Step_Until([this] { return Hud() && Hud()->Load_Count == Hud()->Load_Max && Board(); }, 10));
}

void Props::Play_Real_Level(int id) {
    std::ifstream in(std::string(LM_RESOURCES_DIR) + "/XML/Scene.xml");
    root->write("XML/Scene.xml", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    Open_Window({800, 480});
    Launch(this, id);
    ASSERT_TRUE(Step_Until([this] { return Hud() && Hud()->Load_Count == Hud()->Load_Max; }, 10));
}

void Props::Press_Slot(int slot) {
    ASSERT_NE(Hud()->Prop_Item[slot - 1], nullptr) << "slot " << slot << " has no button";
    Press(Hud()->Prop_Item[slot - 1]);
}

void Props::Tap_Lattice(int column, int row) { Tap(LevelScript::Lattice_Centre(column, row)); }

C_Monster* Props::At(int column, int row) const {
    C_Monster* m = Board()->Lattice[column][row].Monster;
    // A cell without a monster and one whose monster is IsNull() both give null, which Kind_At
    // reports as -1.
    return m && !m->IsNull() ? m : nullptr;
}

int Props::Kind_At(int column, int row) const {
    const C_Monster* m = At(column, row);
    return m ? m->Monster_ID : -1;
}

std::vector<int> Props::Kinds() const {
    std::vector<int> k;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y)
            if (Board()->Lattice[x][y].IsLattice) k.push_back(Kind_At(x, y));
    std::sort(k.begin(), k.end());
    return k;
}

}  // namespace propkit
