/*
 * Starts one level in the test harness and plays it through simulated pointer input. The
 * constructor hands Boot's options to the harness, whose first-scene callback prepares the run,
 * builds the scene and sets the prop stock. A caller then checks Error, waits for the board, and
 * drags or taps. Board, HUD and prop counts are reached through globals, so two sessions in one
 * process would share them.
 */
#include "Session.h"

#include <algorithm>

#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "common/Prop_Record.h"
#include "fight/C_Fight_Scene.h"
#include "fight/LevelScript.h"
#include "level_data/XML_Scene_Load.h"
#include "meta/Meta_Links.h"

namespace autoplay {

// harness_ is declared last, so run_ and error_ already exist when Boot's callback, which holds
// `this`, uses them.
Level_Session::Level_Session(int level, long seed, const std::string& resources, int props)
    : harness_(Boot(level, seed, resources, props)) {}

testkit::BootOptions Level_Session::Boot(int level, long seed, const std::string& resources, int props) {
    Meta_Install_Links();
    testkit::BootOptions boot;
    boot.resources = resources;
    boot.seed = seed;
    boot.profileInMemory = true;  // nothing on disk, nothing left behind however the run ends
    boot.firstScene = [this, level, seed, props]() -> eng::Scene* {
        LevelRun::Options lo;
        lo.level = level;
        lo.seeded = true;
        lo.seed = seed;
        if (!run_.Prepare(lo, error_)) return nullptr;
        eng::Scene* scene = run_.Build_Scene();
        // The bot plays the levels themselves, as a player who has seen their guides (the
        // guides have tests of their own); the board is built later, once its art is in.
        ALL_NewUser_ZhiYing = 60;
        Give_Props(props);
        return scene;
    };
    return boot;
}

bool Level_Session::Wait_Ready(double seconds) {
    // Looks the board up afresh on each check, since it is built only after the scene; null counts
    // as not ready.
    return harness_.runUntil([] { return Board_Ready(C_Fight_Layer::Get_FightLayer_This()); }, seconds);
}

void Level_Session::Drag(int x, int y, int tx, int ty) {
    harness_.press(LevelScript::Design_To_Window(LevelScript::Lattice_Centre(x, y)));
    harness_.move(LevelScript::Design_To_Window(LevelScript::Lattice_Centre(tx, ty)));
    harness_.release(LevelScript::Design_To_Window(LevelScript::Lattice_Centre(tx, ty)));
}

void Level_Session::Tap_Lattice(int x, int y) {
    harness_.tap(LevelScript::Design_To_Window(LevelScript::Lattice_Centre(x, y)));
}

bool Level_Session::Tap_Prop(int kind) {
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    if (!hud) return false;
    // Slots count from 1 and Prop_Item from 0: slot 3 is Prop_Item[2].
    for (int slot = 1; slot <= 4; ++slot)
        if (ALL_XML_Scene.Get_PropID(slot) == kind && hud->Prop_Item[slot - 1]) {
            harness_.tap(testkit::Harness::centreOf(hud->Prop_Item[slot - 1]));
            return true;
        }
    return false;
}

void Give_Props(int n) {
    // Clearing comes first so no earlier stock remains. The count is assigned, not added, so a
    // kind in two slots still gets n; a negative n gives 0.
    for (int kind = Prop::First; kind <= Prop::Last; ++kind) *ALL_Prop_Num(kind) = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const int kind = ALL_XML_Scene.Get_PropID(slot);
        if (Prop_Record_Of(kind)) *ALL_Prop_Num(kind) = std::max(0, n);
    }
}

bool Board_Ready(C_Fight_Layer* board) {
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    return board && hud && board->IsBegin && board->IsBegin_Btn && board->IsCanTouch && !board->IsSettle &&
           !board->IsDown_Wait && board->End_State == Level_End::Playing && !hud->IsPause && !hud->IsPropRun && !board->IsZhiYing;
}

eng::Vec2 Window_To_Design(eng::Vec2 window) {
    // Two mapped corners give offset and scale. If they land on (100, 0) and (1700, 960), the
    // scale is 2 and window point (500, 200) becomes (200, 100). The x scale also serves y, so the
    // mapping must be uniform.
    const eng::Vec2 o = LevelScript::Design_To_Window({0, 0});
    const eng::Vec2 one = LevelScript::Design_To_Window({800, 480});
    const float scale = (one.x - o.x) / 800.0f;
    return {(window.x - o.x) / scale, (window.y - o.y) / scale};
}

eng::MenuItem* Find_Button(eng::Node* root, const std::string& frame) {
    if (!root) return nullptr;
    for (eng::Node* child : root->getChildren()) {
        // An item is tested before its own children, so the first match in depth-first order wins.
        if (auto* item = dynamic_cast<eng::MenuItem*>(child))
            if (item->normalImage() && item->normalImage()->frameName() == frame) return item;
        if (eng::MenuItem* found = Find_Button(child, frame)) return found;
    }
    return nullptr;
}

}  // namespace autoplay
