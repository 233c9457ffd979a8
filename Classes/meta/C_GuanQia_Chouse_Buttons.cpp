// The level map's buttons: a level, the stamina prompt, settings with its switches, back to
// the title, the shop and the two "+" shortcuts.
#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Ui_Helpers.h"
#include "meta/C_GuanQia_Chouse.h"
#include "meta/C_Shop_Layer.h"
#include "meta/HelloWorld.h"
#include "meta/Meta_Links.h"

namespace {
// Answers presses on the level map and its panels. A handler that opens something over the map
// stops it through Is_Move and raises a flag; the level buttons test such flags before acting,
// because Set_UI_Menus_Enabled covers just the five bar menus. Closing the settings or the stamina
// prompt undoes this: menus on, flag down, Is_Move true again. The settings panel is built once
// and then hidden and shown, while the stamina prompt is built anew each time.
void Click() { common::Sound("Music/Sound/button.ogg"); }
}  // namespace

void C_GuanQia_Chouse::Btn_GuanQiaChouse(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    // Is_Chouse stays set from the choice of a level until BTN_Shout_Down closes the start panel,
    // so a second press cannot stack another panel. During the shop tutorial the levels do not
    // react either.
    if (!sender || Is_Chouse || Is_Shop_ZhiYing) return;
    // One panel at a time: a second prompt over the first would leave the first on screen
    // with nothing to close it.
    if (Is_Shop_Open || Is_Set_Open || Is_Panel_Open || Is_TiLi_BuZu) return;
    Click();
    if (ALL_TiLi_Num >= 1) {
        // The tag is the level number given in My_Init. It has to be stored first, since the start
        // panel reads ALL_Chouse_GuanQia for its number, stars and props.
        ALL_Chouse_GuanQia = sender->getTag();
        GuanQia_Action_Scene();
        Is_Move = false;
        Is_Chouse = true;
        return;
    }
    Is_Move = false;
    Is_TiLi_BuZu = true;
    Set_UI_Menus_Enabled(false);
    TiLi_BuZu = common::File_Sprite("Back/TiLi_BuZu.png");
    TiLi_BuZu->setPosition(400, 240);
    Node_Root->addChild(TiLi_BuZu, 5);
    common::Button(TiLi_BuZu, common::File_Sprite("Back/BTN_Yes.png"), {70, 10}, 0,
                   [this](eng::MenuItem* s) { Btn_Buy_Gold_Yes(s); });
    common::Button(TiLi_BuZu, common::File_Sprite("Back/BTN_No.png"), {170, 10}, 0,
                   [this](eng::MenuItem* s) { Btn_Buy_Gold_No(s); })
        ->setCancel(true);
}

void C_GuanQia_Chouse::Btn_Buy_Gold_Yes(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    Click();
    // Without a shop the prompt stays, and its "no" closes it.
    if (!Meta_Links::Shop_Open || !Meta_Links::Shop_Open(1)) return;
    // The menus are still disabled and the map still stopped from when the prompt opened, so just
    // the shop flag is added here.
    Is_Shop_Open = true;
    if (TiLi_BuZu) TiLi_BuZu->removeFromParent(true);
    TiLi_BuZu = nullptr;
}

void C_GuanQia_Chouse::Btn_Buy_Gold_No(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    Click();
    if (TiLi_BuZu) TiLi_BuZu->removeFromParent(true);
    TiLi_BuZu = nullptr;
    Is_TiLi_BuZu = false;
    Set_UI_Menus_Enabled(true);
    Is_Move = true;
}

// Builds one switch on the settings panel, so Set_DiTu must exist. The menu around the item is
// returned because the toggles remove the whole menu before they draw the switch in its new state.
eng::Menu* C_GuanQia_Chouse::Switch_Menu(bool on, eng::Vec2 p,
                                         void (C_GuanQia_Chouse::*handler)(eng::MenuItem*)) {
    eng::MenuItem* item =
        common::Button(Set_DiTu, common::Frame_Sprite(on ? "Music_Open.png" : "Music_Down.png"), p, 0,
                       [this, handler](eng::MenuItem* s) { (this->*handler)(s); });
    return static_cast<eng::Menu*>(item->getParent());
}

void C_GuanQia_Chouse::Btn_Set(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    Click();
    Set_UI_Menus_Enabled(false);
    Is_Set_Open = true;
    Is_Move = false;
    My_Plist_Load("Plist/Pause.plist");
    // A panel built earlier is shown again as it was; its switches are current because each toggle
    // rebuilds its own.
    if (Set_DiTu) {
        Set_DiTu->setVisible(true);
        return;
    }
    Set_DiTu = common::Frame_Sprite("Pause_DiTu.png");
    Set_DiTu->setPosition(Is_PillarBox ? 400 + Box_Offset : 400, 240);
    Node_Root->addChild(Set_DiTu, 5);
    common::Button(Set_DiTu, common::Frame_Sprite("Back.png"), {200, 200}, 0,
                   [this](eng::MenuItem* s) { Btn_Set_Back(s); })
        ->setCancel(true);
    eng::Sprite* music = common::Frame_Sprite("Music_Sp.png");
    music->setPosition(70, 130);
    Set_DiTu->addChild(music, 1);
    eng::Sprite* sound = common::Frame_Sprite("Sound_Sp.png");
    sound->setPosition(70, 80);
    Set_DiTu->addChild(sound, 1);
    Music_Menu = Switch_Menu(ALL_Music, {150, 130}, &C_GuanQia_Chouse::BTN_Music_Open);
    Sound_Menu = Switch_Menu(ALL_Sound, {150, 80}, &C_GuanQia_Chouse::BTN_Sound_Open);
    // As a child of the panel, the dimmer is hidden and shown together with it.
    Set_DiTu->addChild(common::Dim_Layer(), -1);
}

void C_GuanQia_Chouse::Btn_Set_Back(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    Click();
    if (Set_DiTu) Set_DiTu->setVisible(false);
    Set_UI_Menus_Enabled(true);
    Is_Set_Open = false;
    Is_Move = true;
}

void C_GuanQia_Chouse::BTN_Music_Open(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    Click();
    // The pressed item goes with this menu, so sender must not be used below.
    if (Music_Menu) Music_Menu->removeFromParent(true);
    ALL_Music = !ALL_Music;
    My_SaveBool("ALL_Music", ALL_Music);
    if (ALL_Music) {
        eng::audio::playMusic("Music/Music/title.ogg", true);
        // This flag has to match what is playing: My_Init starts the title music when it is false,
        // and ActionGame stops the music when it is true.
        ALL_Music_Title_IsTrue = true;
    } else {
        eng::audio::stopMusic();
        ALL_Music_Title_IsTrue = false;
    }
    Music_Menu = Switch_Menu(ALL_Music, {150, 130}, &C_GuanQia_Chouse::BTN_Music_Open);
}

void C_GuanQia_Chouse::BTN_Sound_Open(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    Click();
    if (Sound_Menu) Sound_Menu->removeFromParent(true);
    ALL_Sound = !ALL_Sound;
    My_SaveBool("ALL_Sound", ALL_Sound);
    Sound_Menu = Switch_Menu(ALL_Sound, {150, 80}, &C_GuanQia_Chouse::BTN_Sound_Open);
}

void C_GuanQia_Chouse::Btn_Back(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    Click();
    ALL_LastScene = 2;
    ALL_ThisScene = 0;
    // The title reloads the profile, and with it the older stored countdown, before this map
    // is taken down: the live one travels in ALL_TiLi_Time.
    ALL_TiLi_Time = ALL_Time_GetTiLi;
    // Makes GetTiLi_Time_Count take ALL_TiLi_Time as its base instead of ALL_Time_GetTiLi, which
    // the title overwrites.
    IsBack = true;
    eng::Director::get().replaceScene(HelloWorld::scene());
}

void C_GuanQia_Chouse::Btn_Shop(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    Click();
    if (ALL_GuanQia_TongGuo > 1) {
        // During the map's shop tutorial the shop opens on its props and carries the lesson on.
        if (!Meta_Links::Shop_Open || !Meta_Links::Shop_Open(Is_Shop_ZhiYing ? 2 : 0)) return;
        if (Is_Shop_ZhiYing) {
            // The shop can be looked up once Shop_Open has succeeded. It takes over the lesson
            // text, and the map's own box and dimmer are removed.
            if (C_Shop_Layer* shop = C_Shop_Layer::Get_Shop_This()) shop->ZhiYing_Str_Show(0);
            ZhiYing_Remove();
        }
        Set_UI_Menus_Enabled(false);
        Is_Shop_Open = true;
        Is_Move = false;
        return;
    }
    // The shop opens after level 2; until then a hint says so for a second.
    eng::Sprite* hint = common::File_Sprite("Back/Shop_TiShi.png");
    hint->setPosition(400, 240);
    Node_Root->addChild(hint, 5);
    // The menus stay enabled, so repeated presses can put several hints up; each timer holds its
    // own sprite and removes that one.
    hint->runAction(eng::Sequence::create(
        eng::DelayTime::create(1.0f),
        eng::CallFunc::create([this, hint] { ShopTiShi_Remove_MySelf(hint); })));
}

void C_GuanQia_Chouse::ShopTiShi_Remove_MySelf(eng::Node* hint) {
    if (hint) hint->removeFromParent(true);
}

void C_GuanQia_Chouse::Btn_TianJia(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    Click();
    // The tag comes from the table in UI_Init: 1 for the stamina plus, 0 for the diamond plus.
    // State changes after a successful opening, so a refused one leaves the map usable.
    if (!sender || !Meta_Links::Shop_Open || !Meta_Links::Shop_Open(sender->getTag())) return;
    Set_UI_Menus_Enabled(false);
    Is_Shop_Open = true;
    Is_Move = false;
}
