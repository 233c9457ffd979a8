// The overlay's lifecycle, its two letterboxed containers, the opening of the level (story or
// banner) and the panel and button helpers its other files share.
#include "fight/C_Fight_Layer_2.h"

#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"

namespace {
C_Fight_Layer_2* s_This = nullptr;

// The story dialogue that opens a chapter's first level, and its once-only key.
int Opening_Story(int level, const char** key) {
    switch (level) {
    case 1: *key = "ALL_Speak_IsTrue_0"; return 1;
    case 16: *key = "ALL_Speak_IsTrue_1"; return 2;
    case 31: *key = "ALL_Speak_IsTrue_2"; return 3;
    case 46: *key = "ALL_Speak_IsTrue_3"; return 4;
    default: *key = nullptr; return 0;
    }
}
}  // namespace

C_Fight_Layer_2* C_Fight_Layer_2::create() { return eng::createNode(new C_Fight_Layer_2()); }

C_Fight_Layer_2* C_Fight_Layer_2::Get_FightLayer_2_This() { return s_This; }

C_Fight_Layer_2::~C_Fight_Layer_2() {
    if (s_This == this) s_This = nullptr;
    for (ChengJiu_Word& w : ChengJiu_Words) w.sprite->release();
}

bool C_Fight_Layer_2::init() {
    s_This = this;
    setKeyEnabled(true);  // a dialogue's lines hurry on a pick too
    My_InIt();
    return true;
}

void C_Fight_Layer_2::My_InIt() {
    Down_Node = Up_Node = nullptr;
    Last_ChengJiu = -1;
    Result_DiTu = Again_DiTu = TiLi_BuZu_DiTu = Back_TiShi_DiTu = Pause_DiTu = nullptr;
    Step_ZengJia_DiTu = Gold_BuZu_DiTu = ZhiYing_StrKuang = nullptr;
    ZhiYing_StrStep = -1;
    IsTiLi_Shop = false;
    Result_IsVictory = false;
    Music_Item = Sound_Item = Replay_Item = nullptr;
    Music_Menu = Sound_Menu = nullptr;
    Help_Dim = nullptr;

    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    eng::Vec2 at;
    float scale = 1;
    if (hud && hud->Window_Node) {
        at = hud->Window_Node->getPosition();
        scale = hud->Window_Node->getScale();
    }
    Down_Node = eng::Node::create();
    Down_Node->setPosition(at);
    Down_Node->setScale(scale);
    addChild(Down_Node, 1);
    Up_Node = eng::Node::create();
    Up_Node->setPosition(at);
    Up_Node->setScale(scale);
    addChild(Up_Node, 2);

    const int level = ALL_XML_Scene.Get_GuanQiaNum();
    const int opening_banner = ALL_XML_Scene.Get_IsRongHe() ? Banner_RongHe : ALL_XML_Scene.Get_MoShi();
    const char* key = nullptr;
    const int story = Opening_Story(level, &key);
    if (story && !My_GetBool(key) && Fight_Links::Story_Show) {
        setTouchEnabled(true);
        if (Fight_Links::Story_Show(story)) {
            My_SaveBool(key, true);
            return;
        }
        setTouchEnabled(false);
    }
    // Without a dialogue to show, a story level opens like a replay whose dialogue was seen.
    MoShi_TiShi(opening_banner);
}

// --- shared helpers ----------------------------------------------------------------------------

eng::Sprite* C_Fight_Layer_2::Make_Panel(eng::Sprite* panel, int z, bool dim) {
    panel->setPosition(400, 240);
    if (Up_Node) Up_Node->addChild(panel, z);
    if (dim) panel->addChild(common::Dim_Layer(), -1);
    return panel;
}

eng::MenuItem* C_Fight_Layer_2::Add_Button(eng::Node* parent, eng::Sprite* look, eng::Vec2 p,
                                           void (C_Fight_Layer_2::*handler)(eng::MenuItem*), int tag) {
    return common::Button(parent, look, p, 0, [this, handler](eng::MenuItem* s) { (this->*handler)(s); },
                          tag);
}

void C_Fight_Layer_2::Remove_Node(eng::Sprite*& node) {
    if (node) {
        node->removeFromParent();
        node = nullptr;
    }
}

void C_Fight_Layer_2::Click(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
}

void C_Fight_Layer_2::Restart_Level() {
    // The old board is stopped on every way out, not only after a confirmed retry: its
    // pending steps would otherwise still run in this frame against the new level's HUD.
    if (C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This()) {
        board->unscheduleAll();
        board->unscheduleUpdate();
        board->stopAllActions();
        board->ALL_Fight_Layer_Clear();
    }
    ALL_ThisScene = 1;
    eng::Director::get().replaceScene(C_Fight_Scene::scene());
}

void C_Fight_Layer_2::Go_To_Level_Map() {
    // Nothing is torn down when there is nowhere to go.
    if (!Fight_Links::Level_Map) return;
    if (C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This()) {
        board->unscheduleAll();
        board->unscheduleUpdate();
        board->stopAllActions();
        board->ALL_Fight_Layer_Clear();
    }
    ALL_ThisScene = 2;
    if (eng::Scene* next = Fight_Links::Level_Map()) eng::Director::get().replaceScene(next);
}

void C_Fight_Layer_2::Start_TiLi_Clock() {
    // The pair written is "now" and the countdown as it stood; the map credits from it.
    UserXml_Save_TiLi_Clock(ALL_Time_GetTiLi);
    ALL_Time_GetTiLi = 1800;
}
