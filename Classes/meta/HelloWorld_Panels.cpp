// The title's settings panel (music and sound switches), its about panel and its exit prompt.
#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Ui_Helpers.h"
#include "meta/HelloWorld.h"

namespace {
// The same track HelloWorld::init starts, so switching music on here gives the title its usual
// piece.
const char* const kTitleMusic = "Music/Music/title.ogg";
}  // namespace

// Needs Set_DiTu to exist. The button's parent is its own menu, handed back through `menu` so that
// a switch handler can remove the old picture and its item together before building the new one.
eng::MenuItem* HelloWorld::Switch_Item(bool on, eng::Vec2 p,
                                       void (HelloWorld::*handler)(eng::MenuItem*),
                                       eng::Menu*& menu) {
    eng::MenuItem* item =
        common::Button(Set_DiTu, common::Frame_Sprite(on ? "Music_Open.png" : "Music_Down.png"), p, 0,
                       [this, handler](eng::MenuItem* s) { (this->*handler)(s); });
    menu = static_cast<eng::Menu*>(item->getParent());
    return item;
}

void HelloWorld::BTN_Set(eng::MenuItem* sender) {
    Press(sender);
    Set_Menus_Enabled(false);
    My_Plist_Load("Plist/Pause.plist");
    // A panel built earlier is only shown again. Its switches are still right, because each switch
    // handler rebuilds its own picture when the setting changes.
    if (Set_DiTu) {
        Set_DiTu->setVisible(true);
        return;
    }
    Set_DiTu = common::Frame_Sprite("Pause_DiTu.png");
    Set_DiTu->setPosition(400, 240);
    Begin_Node->addChild(Set_DiTu, 5);
    // The final 1 is the tag by which Btn_Set_Back knows that the settings panel is the one to
    // hide.
    common::Button(Set_DiTu, common::Frame_Sprite("Back.png"), {200, 200}, 0,
                   [this](eng::MenuItem* s) { Btn_Set_Back(s); }, 1)
        ->setCancel(true);
    eng::Sprite* music = common::Frame_Sprite("Music_Sp.png");
    music->setPosition(70, 130);
    Set_DiTu->addChild(music, 1);
    eng::Sprite* sound = common::Frame_Sprite("Sound_Sp.png");
    sound->setPosition(70, 80);
    Set_DiTu->addChild(sound, 1);
    Music_Item = Switch_Item(ALL_Music, {150, 130}, &HelloWorld::BTN_Music_Open, Music_Menu);
    Sound_Item = Switch_Item(ALL_Sound, {150, 80}, &HelloWorld::BTN_Sound_Open, Sound_Menu);
    // Order -1 puts the dimming layer beneath the panel's other children, which use 0 or more.
    Set_DiTu->addChild(common::Dim_Layer(), -1);
}

void HelloWorld::BTN_Music_Open(eng::MenuItem* sender) {
    // The click belongs to this press, so it is heard before the switch changes.
    Press(sender);
    // The pressed item sits in this menu, so the sender must not be used after this point.
    if (Music_Menu) Music_Menu->removeFromParent(true);
    Music_Item = nullptr;
    Music_Menu = nullptr;
    if (ALL_Music) {
        ALL_Music = false;
        My_SaveBool("ALL_Music", false);
        Music_Item = Switch_Item(false, {150, 130}, &HelloWorld::BTN_Music_Open, Music_Menu);
        eng::audio::stopMusic();
        // Records that the title music is no longer playing. HelloWorld::init starts the track
        // only while this is false, so a later title can start it once music is on again; left
        // true, that title would stay silent.
        ALL_Music_Title_IsTrue = false;
    } else {
        ALL_Music = true;
        My_SaveBool("ALL_Music", true);
        Music_Item = Switch_Item(true, {150, 130}, &HelloWorld::BTN_Music_Open, Music_Menu);
        eng::audio::playMusic(kTitleMusic, true);
        ALL_Music_Title_IsTrue = true;
    }
}

void HelloWorld::BTN_Sound_Open(eng::MenuItem* sender) {
    Press(sender);
    if (Sound_Menu) Sound_Menu->removeFromParent(true);
    // Flipped before the save and the rebuild, so both use the new value: from true, false is
    // stored and the new switch shows Music_Down.png.
    ALL_Sound = !ALL_Sound;
    My_SaveBool("ALL_Sound", ALL_Sound);
    Sound_Item = Switch_Item(ALL_Sound, {150, 80}, &HelloWorld::BTN_Sound_Open, Sound_Menu);
}

// Serves both panels: tag 1 hides the settings, and any other tag or a null sender hides the about
// panel. The panel is hidden rather than removed, so its next opening reuses it, and the title
// menus that the opening turned off come back on.
void HelloWorld::Btn_Set_Back(eng::MenuItem* sender) {
    Press(sender);
    eng::Sprite* panel = sender && sender->getTag() == 1 ? Set_DiTu : About_DiTu;
    if (panel) panel->setVisible(false);
    Set_Menus_Enabled(true);
}

void HelloWorld::BTN_About(eng::MenuItem* sender) {
    Press(sender);
    Set_Menus_Enabled(false);
    My_Plist_Load("Plist/Pause.plist");
    // Built on the first press and reused afterwards, as its content does not change.
    if (About_DiTu) {
        About_DiTu->setVisible(true);
        return;
    }
    About_DiTu = common::Frame_Sprite("Help_DiTu.png");
    About_DiTu->setPosition(400, 240);
    Begin_Node->addChild(About_DiTu, 5);
    // The back button keeps the default tag: that is how Btn_Set_Back tells it from the
    // settings panel's.
    common::Button(About_DiTu, common::Frame_Sprite("Back.png"), {370, 330}, 1,
                   [this](eng::MenuItem* s) { Btn_Set_Back(s); })
        ->setCancel(true);
    eng::Sprite* picture = common::File_Sprite("Back/AboutUs.png");
    picture->setPosition(200, 180);
    About_DiTu->addChild(picture, 0);
    About_DiTu->addChild(common::Dim_Layer(), -1);
}

void HelloWorld::BTN_Exit(eng::MenuItem* sender) {
    Press(sender);
    // With the title menus off, a second press of exit cannot stack another prompt and overwrite
    // Exit_TiShi while the first is still up.
    Set_Menus_Enabled(false);
    Exit_TiShi = common::File_Sprite("Back/ExitGame_TiShi.png");
    Exit_TiShi->setPosition(400, 240);
    Begin_Node->addChild(Exit_TiShi, 5);
    common::Button(Exit_TiShi, common::File_Sprite("Back/BTN_Yes.png"), {70, 0}, 0,
                   [this](eng::MenuItem* s) { BTN_Exit_Yes(s); });
    common::Button(Exit_TiShi, common::File_Sprite("Back/BTN_No.png"), {180, 0}, 0,
                   [this](eng::MenuItem* s) { BTN_Exit_No(s); })
        ->setCancel(true);
    Exit_TiShi->addChild(common::Dim_Layer(), -1);
}

void HelloWorld::BTN_Exit_Yes(eng::MenuItem* sender) {
    Press(sender);
    // Every change is already on disk (the store writes at the end of each frame).
    eng::Director::get().end();
}

void HelloWorld::BTN_Exit_No(eng::MenuItem* sender) {
    Press(sender);
    // Unlike the settings and about panels, the prompt is removed, since BTN_Exit builds a new one
    // each time. The sender belongs to it, so Press has to come first.
    if (Exit_TiShi) Exit_TiShi->removeFromParent(true);
    Exit_TiShi = nullptr;
    Set_Menus_Enabled(true);
}
