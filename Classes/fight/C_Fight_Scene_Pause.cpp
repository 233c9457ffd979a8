// The pause toggle of the HUD (with its panel when pressed, silent when called by the game)
// and the help button.
#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"

void C_Fight_Scene::Set_Menus_Enabled(bool on) {
    for (eng::Menu* m : Prop_Menu)
        if (m) m->setEnabled(on);
    if (Pause_Menu) Pause_Menu->setEnabled(on);
    if (Help_Menu) Help_Menu->setEnabled(on);
}

void C_Fight_Scene::BTN_Pause(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    // The opening banner and dialogue cannot be paused.
    if (!board || !board->IsBegin_Btn) return;
    if (sender) common::Sound("Music/Sound/button.ogg");
    C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
    const bool timed = ALL_XML_Scene.Get_IsTime();
    if (!IsPause) {
        Pause_Start(board, sender != nullptr);
    } else {
        IsPause = false;
        Set_Menus_Enabled(true);
        if (timed) board->scheduleUpdate();
        if (sender && overlay) overlay->Pause_Remove();
    }
}

void C_Fight_Scene::Pause_Start(C_Fight_Layer* board, bool withPanel) {
    IsPause = true;
    Set_Menus_Enabled(false);
    if (ALL_XML_Scene.Get_IsTime()) board->unscheduleUpdate();
    C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
    if (withPanel && overlay) overlay->Pause_Show();
}

void C_Fight_Scene::Pause_For_Background() {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    // Only where the player could press pause: in play, with no panel open (a panel turns the
    // pause button off) and not paused already.
    if (IsPause || !board || !board->IsBegin_Btn || !Pause_Menu || !Pause_Menu->isEnabled()) return;
    Pause_Start(board, true);
}

void C_Fight_Scene::BTN_Help(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board) return;
    board->TiShi_Remove();
    if (!board->IsBegin_Btn) return;
    // Without help pages the button does nothing more: pausing or hiding the pause panel
    // would leave the player with nothing to close.
    if (!Fight_Links::Help_Show) return;
    common::Sound("Music/Sound/button.ogg");
    C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
    const bool fromPause = sender && sender->getTag() != 0;
    if (!fromPause) {
        if (!IsPause) BTN_Pause(nullptr);
    } else if (overlay && overlay->Pause_DiTu) {
        overlay->Pause_DiTu->setVisible(false);
    }
    if (!Fight_Links::Help_Show(fromPause)) return;
    if (overlay) {
        if (overlay->Help_Dim) overlay->Help_Dim->removeFromParent();
        overlay->Help_Dim = common::Dim_Layer();
        overlay->addChild(overlay->Help_Dim, 100);
    }
}
