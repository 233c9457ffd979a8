// The pause panel with its music and sound switches, and the offer of five more moves for
// 1000 diamonds when a move level runs out of moves.
#include <cstdio>

#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"
#include "fight/LevelRecording.h"

using common::File_Sprite;
using common::Frame_Sprite;

namespace {
// Step_ZengJia_Sure adds this number, but the offer draws the fixed picture 5Step.png, so a change
// here needs a new picture as well.
constexpr int kExtraMoves = 5;
// Both the digits on the offer and the charge come from this constant, so they cannot drift apart.
constexpr int kExtraMovesPrice = 1000;
// The pause panel's rows, from the top of its 210 x 210: the two switches, "Save replay", then
// help, retry and the map along the bottom edge.
constexpr float kMusicRow = 150, kSoundRow = 105, kReplayRow = 60;
}  // namespace

// Builds the panel afresh on each call, with the switches drawn from the current settings. The
// items and menus it stores are used by the switch and replay handlers, and Pause_Remove clears
// them.
void C_Fight_Layer_2::Pause_Show() {
    // The panel's pictures live in the pause sheet, which nothing else of the level loads.
    My_Plist_Load("Plist/Pause.plist");
    Remove_Node(Pause_DiTu);
    Pause_DiTu = Make_Panel(Frame_Sprite("Pause_DiTu.png"), 10, false);
    eng::Sprite* music = Frame_Sprite("Music_Sp.png");
    music->setPosition(70, kMusicRow);
    Pause_DiTu->addChild(music, 1);
    eng::Sprite* sound = Frame_Sprite("Sound_Sp.png");
    sound->setPosition(70, kSoundRow);
    Pause_DiTu->addChild(sound, 1);
    Add_Button(Pause_DiTu, Frame_Sprite("Back.png"), {200, 200}, &C_Fight_Layer_2::BTN_PauseBack)->setCancel(true);
    Music_Item = Add_Button(Pause_DiTu, Frame_Sprite(ALL_Music ? "Music_Open.png" : "Music_Down.png"),
                            {150, kMusicRow}, &C_Fight_Layer_2::BTN_Music_Open);
    // The button sits in a menu of its own. Keeping that menu lets BTN_Music_Open take away the
    // button and its wrapper together before building the new one.
    Music_Menu = static_cast<eng::Menu*>(Music_Item->getParent());
    Sound_Item = Add_Button(Pause_DiTu, Frame_Sprite(ALL_Sound ? "Music_Open.png" : "Music_Down.png"),
                            {150, kSoundRow}, &C_Fight_Layer_2::BTN_Sound_Open);
    Sound_Menu = static_cast<eng::Menu*>(Sound_Item->getParent());
    Replay_Item = Add_Button(Pause_DiTu, Frame_Sprite("Save_Replay.png"), {105, kReplayRow},
                             &C_Fight_Layer_2::BTN_Save_Replay);
    // The handler belongs to the HUD and not to this layer, so it goes through a lambda. The HUD
    // is looked up at the press, and without one the button does nothing.
    common::Button(Pause_DiTu, Frame_Sprite("BTN_Help.png"), {10, 10}, 0,
                   [](eng::MenuItem* s) {
                      if (C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This()) hud->BTN_Help(s);
                  },
                  1);
    Add_Button(Pause_DiTu, Frame_Sprite("Pause_Again.png"), {105, 5}, &C_Fight_Layer_2::BTN_Again);
    Add_Button(Pause_DiTu, File_Sprite("Back/BTN_BackTo_GuanQiaChouse.png"), {200, 10},
               &C_Fight_Layer_2::BTN_BackToGuanQiaChouse);
    Pause_DiTu->addChild(common::Dim_Layer(), -1);
}

// Takes the panel down and clears the pointers to its children, which go with it. Whether it was
// shown is noted before the removal, so the sheet is released only for a panel that existed.
void C_Fight_Layer_2::Pause_Remove() {
    const bool shown = Pause_DiTu != nullptr;
    Remove_Node(Pause_DiTu);
    if (shown && !Result_DiTu) My_Plist_Release("Plist/Pause.plist");  // a result panel uses it too
    Music_Item = Sound_Item = Replay_Item = nullptr;
    Music_Menu = Sound_Menu = nullptr;
}

// Resumes the level: the HUD's pause flag and menus are restored first and the panel goes last.
// HUD and board are checked separately, so one missing does not hold back the other.
void C_Fight_Layer_2::BTN_PauseBack(eng::MenuItem* sender) {
    Click(sender);
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (hud) {
        hud->IsPause = false;
        hud->Set_Menus_Enabled(true);
    }
    // Only a timed level needs its update running again; other levels are left as they are.
    if (board && ALL_XML_Scene.Get_IsTime()) board->scheduleUpdate();
    Pause_Remove();
}

// Flips the setting, saves it and stops or starts the music to match. The button is replaced and
// not repainted: the old menu goes first, and the new one is made after the flip so that its
// picture shows the new state.
void C_Fight_Layer_2::BTN_Music_Open(eng::MenuItem* sender) {
    Click(sender);
    if (!Pause_DiTu) return;
    if (Music_Menu) Music_Menu->removeFromParent();
    if (ALL_Music) {
        ALL_Music = false;
        My_SaveBool("ALL_Music", false);
        eng::audio::stopMusic();
    } else {
        ALL_Music = true;
        My_SaveBool("ALL_Music", true);
        // The track is chosen again from the level number, so switching music on starts this
        // level's own piece.
        eng::audio::playMusic(C_Fight_Scene::Level_Music(ALL_XML_Scene.Get_GuanQiaNum()), true);
    }
    Music_Item = Add_Button(Pause_DiTu, Frame_Sprite(ALL_Music ? "Music_Open.png" : "Music_Down.png"),
                            {150, kMusicRow}, &C_Fight_Layer_2::BTN_Music_Open);
    Music_Menu = static_cast<eng::Menu*>(Music_Item->getParent());
}

// Works like BTN_Music_Open, but only the flag changes: there is no running track to stop or start
// here.
void C_Fight_Layer_2::BTN_Sound_Open(eng::MenuItem* sender) {
    Click(sender);  // by the value before the switch
    if (!Pause_DiTu) return;
    if (Sound_Menu) Sound_Menu->removeFromParent();
    ALL_Sound = !ALL_Sound;
    My_SaveBool("ALL_Sound", ALL_Sound);
    Sound_Item = Add_Button(Pause_DiTu, Frame_Sprite(ALL_Sound ? "Music_Open.png" : "Music_Down.png"),
                            {150, kSoundRow}, &C_Fight_Layer_2::BTN_Sound_Open);
    Sound_Menu = static_cast<eng::Menu*>(Sound_Item->getParent());
}

// Saves the replay and replaces the button with a picture of the outcome. An empty name from
// Save_Replay means failure, and it decides both the log line and the picture.
void C_Fight_Layer_2::BTN_Save_Replay(eng::MenuItem* sender) {
    Click(sender);
    if (!Pause_DiTu || !Replay_Item) return;
    Replay_File = LevelRecording::Save_Replay();
    if (Replay_File.empty()) std::fprintf(stderr, "lattice-monsters: the replay could not be saved\n");
    else std::fprintf(stderr, "lattice-monsters: replay saved as %s\n", Replay_File.c_str());
    // The button gives way to what happened; a second save needs the panel opened again.
    Replay_Item->getParent()->removeFromParent();
    // Cleared because the item has just gone with its menu; the check at the top then turns away
    // any further call until Pause_Show makes a new button.
    Replay_Item = nullptr;
    eng::Sprite* told = Frame_Sprite(Replay_File.empty() ? "Replay_Not_Saved.png" : "Replay_Saved.png");
    told->setPosition(105, kReplayRow);
    Pause_DiTu->addChild(told, 1);
}

// --- extra moves ----------------------------------------------------------------------------------

void C_Fight_Layer_2::Step_ZnegJia_TiShi() {
    // One offer at a time, and none once a result is on screen.
    if (Step_ZengJia_DiTu || Result_DiTu) return;
    // The same sheet serves the result panels; Defeated asks for it again if the offer is turned
    // down.
    My_Plist_Load("Plist/Vic_Def.plist");
    Step_ZengJia_DiTu = Make_Panel(Frame_Sprite("Pause_DiTu.png"), 1, false);
    eng::Sprite* text = Frame_Sprite("Step_Down_Str.png");
    text->setPosition(105, 180);
    Step_ZengJia_DiTu->addChild(text, 1);
    eng::Sprite* five = Frame_Sprite("5Step.png");
    five->setPosition(105, 105);
    Step_ZengJia_DiTu->addChild(five, 1);
    Step_ZnegJia_Price_Show(Step_ZengJia_DiTu);
    Add_Button(Step_ZengJia_DiTu, Frame_Sprite("Back.png"), {205, 205}, &C_Fight_Layer_2::Step_ZengJia_Back)
        ->setCancel(true);
    Add_Button(Step_ZengJia_DiTu, Frame_Sprite("Sure.png"), {105, 20}, &C_Fight_Layer_2::Step_ZengJia_Sure);
    Step_ZengJia_DiTu->addChild(common::Dim_Layer(), -1);
}

// Writes the price from left to right, 13 apart: 1000 puts its digits at x 100, 113, 126 and 139.
void C_Fight_Layer_2::Step_ZnegJia_Price_Show(eng::Node* parent) {
    if (!parent) return;
    const std::string digits = common::Digits(kExtraMovesPrice);
    for (size_t k = 0; k < digits.size(); ++k) {
        eng::Sprite* d = Frame_Sprite(common::Fmt("PropNum_%d.png", digits[k] - '0'));
        d->setPosition(100 + 13.0f * k, 70);
        parent->addChild(d, 1);
    }
}

// Accepts the offer. With enough diamonds it returns the level to play, adds the moves and then
// takes the price; otherwise it puts the shortage prompt in place of the offer.
void C_Fight_Layer_2::Step_ZengJia_Sure(eng::MenuItem* sender) {
    Click(sender);
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    if (!board || !hud) return;
    // The same as at least 1000: a player with exactly 1000 can buy, one with 999 cannot.
    if (ALL_Gold_Num > kExtraMovesPrice - 1) {
        board->scheduleUpdate();
        board->Step_Num += kExtraMoves;
        // Set before the settle pass below, which must find a level in play and not one that has
        // ended.
        board->End_State = Level_End::Playing;
        hud->Step_Count(board->Step_Num);
        Remove_Node(Step_ZengJia_DiTu);
        if (hud->IsPause) hud->BTN_Pause(nullptr);
        // Input comes back through a settle pass: it finds the move the player will make (or
        // reshuffles the board, or ends the level again if the board can have no move).
        board->Settle_After_Move();
        // Charged only on this path and saved at once. A player with 1200 goes on with 200, and
        // the HUD's count is refreshed after the change.
        ALL_Gold_Num -= kExtraMovesPrice;
        My_SaveInt("ALL_Gold_Num", ALL_Gold_Num);
        hud->Gold_Show();
        return;
    }
    // Hidden and not removed, so that Btn_Buy_Gold_No can bring the same offer back.
    if (Step_ZengJia_DiTu) Step_ZengJia_DiTu->setVisible(false);
    Remove_Node(Gold_BuZu_DiTu);
    Gold_BuZu_DiTu = Make_Panel(File_Sprite("Back/Gold_BuZu.png"), 1, false);
    Add_Button(Gold_BuZu_DiTu, File_Sprite("Back/BTN_Yes.png"), {70, 10}, &C_Fight_Layer_2::Btn_Buy_Gold_Yes);
    Add_Button(Gold_BuZu_DiTu, File_Sprite("Back/BTN_No.png"), {170, 10}, &C_Fight_Layer_2::Btn_Buy_Gold_No)
        ->setCancel(true);
}

// The shop link is tested before the prompt is removed. With no shop the prompt stays, and "no"
// still leads back to the offer.
void C_Fight_Layer_2::Btn_Buy_Gold_Yes(eng::MenuItem* sender) {
    Click(sender);
    if (!Fight_Links::Shop_Show) return;
    Remove_Node(Gold_BuZu_DiTu);
    Fight_Links::Shop_Show(0);
}

// Undoes the step into the prompt: the prompt goes and the hidden offer returns, leaving the
// player free to accept or refuse it.
void C_Fight_Layer_2::Btn_Buy_Gold_No(eng::MenuItem* sender) {
    Click(sender);
    Remove_Node(Gold_BuZu_DiTu);
    if (Step_ZengJia_DiTu) Step_ZengJia_DiTu->setVisible(true);
}

// Refusing the moves is what loses the level: the offer is removed and Defeated puts up its panel.
// From then on Result_DiTu keeps a new offer from opening.
void C_Fight_Layer_2::Step_ZengJia_Back(eng::MenuItem* sender) {
    Click(sender);
    Remove_Node(Step_ZengJia_DiTu);
    Defeated();
}
