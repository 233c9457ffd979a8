// Closing the shop back to the map or the level, and the level's prop bar after purchases.
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Prop_Record.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "level_data/XML_Scene_Load.h"
#include "meta/C_GuanQia_Chouse.h"
#include "meta/C_Shop_Layer.h"

// Hides the shop and gives the screen back to the scene it was opened over, chosen by
// ALL_ThisScene. In the level, the layers are shown again first, then the panel that fits the
// state of play, and last the prop slots and the diamond count, which purchases may have changed.
// On the map, the tutorial is ended and the map's counters, menus and movement are restored.
void C_Shop_Layer::BTN_Back(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    Shop_Vis();
    if (ALL_ThisScene == 1) Close_In_Level();
    else if (ALL_ThisScene == 2) Close_On_Map();
}

void C_Shop_Layer::Close_In_Level() {
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
    if (hud) hud->setVisible(true);
    if (board) board->setVisible(true);
    if (overlay) overlay->setVisible(true);
    if (overlay && board) {
        // With the level over, a shop opened for stamina returns to the result panel alone;
        // otherwise the extra-steps panel is shown as well, each if it exists.
        if (board->End_State != Level_End::Playing) {
            if (overlay->IsTiLi_Shop) {
                if (overlay->Result_DiTu) overlay->Result_DiTu->setVisible(true);
                overlay->IsTiLi_Shop = false;
            } else {
                if (overlay->Step_ZengJia_DiTu) overlay->Step_ZengJia_DiTu->setVisible(true);
                if (overlay->Result_DiTu) overlay->Result_DiTu->setVisible(true);
            }
        } else if (overlay->IsTiLi_Shop) {
            if (overlay->Again_DiTu) overlay->Again_DiTu->setVisible(true);
            // Used up here, so that the next closing is not taken for a return from buying
            // stamina.
            overlay->IsTiLi_Shop = false;
        } else if (hud && hud->IsPause) {
            // Silently: the pause panel does not come back.
            hud->BTN_Pause(nullptr);
        }
    }
    FightScene_PropNum_Count();
    if (hud) hud->Gold_Show();
}

void C_Shop_Layer::Close_On_Map() {
    C_GuanQia_Chouse* map = C_GuanQia_Chouse::Get_GuanQiaChouseScene_This();
    // Comes before the null check, so ZhiYing_End is called even when there is no map.
    ZhiYing_End(map);
    if (!map) return;
    map->setVisible(true);
    // Strictly above 5: at exactly 5 the two timer calls are skipped.
    if (ALL_TiLi_Num > 5) {
        map->GetTiLi_Time_Count();
        map->TiLi_TimeShow();
    }
    // Display and menus are touched only once the map is ready, but the flags below are reset
    // either way, so the map can move again.
    if (map->Is_Ready) {
        map->Gold_Show();
        map->TiLi_Show();
        map->Set_UI_Menus_Enabled(true);
    }
    map->Is_Shop_Open = false;
    map->Is_TiLi_BuZu = false;
    map->Is_Move = true;
}

void C_Shop_Layer::FightScene_PropNum_Count() {
    for (int slot = 1; slot <= 4; ++slot) {
        const Prop_Record* prop = Prop_Record_Of(ALL_XML_Scene.Get_PropID(slot));
        // The null test has to come first, as the count is read through the record. A slot whose
        // prop is not owned is left as drawn: buying only raises counts, so it cannot have changed
        // here.
        if (!prop || *prop->Counter <= 0) continue;
        My_SaveInt(prop->Save_Key, *prop->Counter);
        FightScene_PropNum_Count_2(slot);
    }
}

void C_Shop_Layer::FightScene_PropNum_Count_2(int slot) {
    // The level draws its own slots: the count, and no price tag once one is owned.
    if (C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This()) hud->Prop_Slot_Redraw(slot);
}
