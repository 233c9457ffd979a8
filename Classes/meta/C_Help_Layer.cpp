// The help pages' build, paging by drag and the close button, which hands the screen back to
// the title's buttons, to the level's pause panel or to play.
#include "meta/C_Help_Layer.h"

#include <cmath>

#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "meta/HelloWorld.h"

namespace {
// Keeps three help pages side by side on one strip and slides that strip behind a fixed clip
// window. A drag runs through onTouchesBegan, onTouchesMoved and onTouchesEnded, which move the
// strip with the finger and add up the distance; onTouchesEnded and onNav then leave it to
// NodeMove to pick the page and settle the strip. Showing and hiding only switch visibility, so
// the page survives. BTN_Back reads ALL_ThisScene and IsFrom_Pause to decide what to give control
// back to.
C_Help_Layer* s_This = nullptr;

// Cancels the page's own offset inside the strip so that its centre lands on design x 400. Page 2
// gives -200, and its picture sits at 600 in the strip: -200 + 600 = 400.
float Strip_X(int page) { return 600.0f - 400.0f * page; }
float Dot_X(int page) { return 150.0f + 50.0f * (page - 1); }
}  // namespace

C_Help_Layer* C_Help_Layer::create() { return eng::createNode(new C_Help_Layer()); }

C_Help_Layer* C_Help_Layer::Get_Help_This() { return s_This; }

C_Help_Layer::~C_Help_Layer() {
    // A newer layer may have registered itself before this one is destroyed, so the pointer is
    // cleared only while it still names this layer.
    if (s_This == this) s_This = nullptr;
}

bool C_Help_Layer::init() {
    s_This = this;
    My_InIt();
    setVisible(false);
    return true;
}

void C_Help_Layer::My_InIt() {
    IsFrom_Pause = false;
    Move_Total = 0;
    Page_Num = 1;
    setTouchEnabled(true);
    setKeyEnabled(true);  // only while shown: a hidden layer gets no keys

    const eng::Size window = eng::Director::get().windowSize();
    if (ALL_W <= ALL_H) {
        Window_Scale = ALL_W;
        Window_IsMoveX = false;
        Window_Move = (window.height - 480 * ALL_W) / 2;
    } else {
        Window_Scale = ALL_H;
        Window_IsMoveX = true;
        Window_Move = (window.width - 800 * ALL_H) / 2;
    }
    Window_Node = eng::Node::create();
    Window_Node->setScale(Window_Scale);
    if (Window_IsMoveX) Window_Node->setPosition(Window_Move, 0);
    else Window_Node->setPosition(0, Window_Move);
    addChild(Window_Node);

    // The pages' window in whole window pixels; the strip, the backdrop and the close button
    // all stay inside it whatever the drag.
    float x = 200 * Window_Scale, y = 60 * Window_Scale;
    if (Window_IsMoveX) x += Window_Move;
    else y += Window_Move;
    setClipRect(eng::Rect{std::trunc(x), std::trunc(y), std::trunc(400 * Window_Scale),
                          std::trunc(360 * Window_Scale)});

    Page_Node = eng::Node::create();
    Page_Node->setPosition(200, 55);
    Window_Node->addChild(Page_Node, 2);
    My_Plist_Frames("Plist/Help.plist");  // built hidden: the pictures load when it opens
    Help_DiTu = common::Frame_Sprite("Help_DiTu.png");
    Help_DiTu->setPosition(400, 240);
    Window_Node->addChild(Help_DiTu, 1);
    for (int n = 1; n <= 3; ++n) {
        eng::Sprite* page = common::Frame_Sprite(common::Fmt("Help_Str_%d.png", n));
        page->setPosition(200 + 400.0f * (n - 1), 180);
        Page_Node->addChild(page, 0);
        eng::Sprite* dot = common::Frame_Sprite("Help_Page_Vis.png");
        dot->setPosition(Dot_X(n), 20);
        Help_DiTu->addChild(dot, 0);
    }
    Page_Show = common::Frame_Sprite("Help_Page_Show.png");
    Page_Show->setPosition(Dot_X(1), 20);
    Help_DiTu->addChild(Page_Show, 1);
    common::Button(Help_DiTu, common::Frame_Sprite("Help_ShoutDown.png"), {373, 333}, 0,
                   [this](eng::MenuItem* s) { BTN_Back(s); })
        ->setCancel(true);
}

void C_Help_Layer::Help_Show() {
    My_Plist_Load("Plist/Help.plist");
    setVisible(true);
}

void C_Help_Layer::Help_Remove() {
    setVisible(false);
    My_Plist_Release("Plist/Help.plist");
}

void C_Help_Layer::BTN_Back(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    if (ALL_ThisScene == 1) {
        C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
        C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
        // Coming from the pause panel, only the panel is shown again and the level's pause state
        // is not touched. Otherwise a paused level is handed to BTN_Pause.
        if (IsFrom_Pause) {
            if (overlay && overlay->Pause_DiTu) overlay->Pause_DiTu->setVisible(true);
        } else if (hud && hud->IsPause) {
            hud->BTN_Pause(nullptr);
        }
        Help_Remove();
        if (overlay && overlay->Help_Dim) {
            overlay->Help_Dim->removeFromParent();
            // The pointer must not outlive the removed dimmer, as the next close tests it.
            overlay->Help_Dim = nullptr;
        }
    } else if (ALL_ThisScene == 0) {
        Help_Remove();
        if (HelloWorld* title = HelloWorld::Get_HelloWorld_This()) title->Set_Menus_Enabled(true);
    }
}

// The page stops at 1 and 3 without wrapping, but the slide runs in every case. A drag past page 3
// therefore springs back to x -600, and stay uses the same slide to undo a short drag.
void C_Help_Layer::NodeMove(bool next, bool stay) {
    if (!stay) {
        if (next && Page_Num < 3) ++Page_Num;
        else if (!next && Page_Num > 1) --Page_Num;
    }
    // A slide still running would pull the strip towards its old target alongside the new one.
    Page_Node->stopAllActions();
    Page_Node->runAction(eng::MoveTo::create(0.2f, {Strip_X(Page_Num), 55}));
    Page_Show->setPosition(Dot_X(Page_Num), 20);
}

// A left or right move counts as handled even on the first or last page, where the page does not
// change.
bool C_Help_Layer::onNav(eng::Nav move) {
    if (move != eng::Nav::Left && move != eng::Nav::Right) return false;
    NodeMove(move == eng::Nav::Right, false);
    return true;
}

void C_Help_Layer::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    if (touches.empty()) return;
    Last_Point = convertToNodeSpace(touches[0].location);
}

void C_Help_Layer::onTouchesMoved(const std::vector<eng::Touch>& touches) {
    if (touches.empty()) return;
    const eng::Vec2 p = convertToNodeSpace(touches[0].location);
    const float dx = p.x - Last_Point.x;
    // Moving the reference point on makes each dx just the step since the last event.
    Last_Point = p;
    Page_Node->setPositionX(Page_Node->getPositionX() + dx);
    Move_Total += dx;
}

void C_Help_Layer::onTouchesEnded(const std::vector<eng::Touch>& /*touches*/) {
    // The sum is signed and net: steps of -50 and -40 give -90 and turn to the next page, while
    // 100 right and 100 back give 0 and stay. Exactly 80 either way is still too short.
    if (Move_Total < -80) NodeMove(true, false);
    else if (Move_Total > 80) NodeMove(false, false);
    else NodeMove(false, true);
    // onTouchesBegan does not reset the sum, so it has to be cleared here or the next drag would
    // start with this one's distance.
    Move_Total = 0;
}
