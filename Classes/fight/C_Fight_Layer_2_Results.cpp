// Victory and defeat: the two result panels with stars, score, reward and saved progress, the
// retry confirmation and its stamina rules, the stamina-short prompt, the back-to-map
// confirmation and the ending story after the last level.
#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"

using common::File_Sprite;
using common::Frame_Sprite;

namespace {
int Level_Number() { return ALL_XML_Scene.Get_GuanQiaNum(); }
// Without a board the score counts as 0, so the victory panel can still be drawn.
int Board_Score() {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    return board ? board->Score_Num : 0;
}
}  // namespace

// --- panels ------------------------------------------------------------------------------------------

void C_Fight_Layer_2::Victory(int s) {
    // A panel already on screen ends the call. This matters beyond the picture, as a second run
    // would add stamina again.
    if (Result_DiTu) return;
    common::Sound("Music/Sound/win.ogg");
    My_Plist_Load("Plist/Vic_Def.plist");
    Result_DiTu = Make_Panel(Frame_Sprite("Vic_DiTu.png"), 5, false);
    Result_IsVictory = true;
    // Tag 100 marks the victory panel's close button. BTN_Shout_Down serves both result panels and
    // tells them apart by it, so the tag must match there.
    Add_Button(Result_DiTu, Frame_Sprite("Shout_Down.png"), {330, 360}, &C_Fight_Layer_2::BTN_Shout_Down, 100)
        ->setCancel(true);
    if (s >= 1 && s <= 3) common::Sound(common::Fmt("Music/Sound/star_%d.ogg", s));
    const eng::Vec2 star_at[3] = {{55, 250}, {175, 270}, {295, 250}};
    const float star_turn[3] = {-15, 0, 15};
    // Draws one star for each earned, up to three, from left to right; the outer two lean 15
    // degrees. With s at 0 no star appears and no star sound plays.
    for (int k = 0; k < 3 && k < s; ++k) {
        eng::Sprite* star = Frame_Sprite("Vic_Star.png");
        star->setPosition(star_at[k]);
        star->setRotation(star_turn[k]);
        Result_DiTu->addChild(star, 1);
    }
    // A won level gives its start's stamina back.
    ALL_TiLi_Num += 1;
    My_SaveInt("ALL_TiLi_Num", ALL_TiLi_Num);
    GuanQian_Count(Result_DiTu, {175, 363});

    eng::Sprite* score_label = Frame_Sprite("Vic_DeFen.png");
    score_label->setPosition(100, 120);
    Result_DiTu->addChild(score_label, 1);
    eng::Sprite* gold_label = Frame_Sprite("Vic_ZuanShi.png");
    gold_label->setPosition(140, 145);
    Result_DiTu->addChild(gold_label, 1);
    common::Sound("Music/Sound/score.ogg");
    // The digits are children of the score label, so their positions count from its corner and not
    // the panel's. The reward below hangs on the same label.
    VicScore_Count(score_label, {70, 12}, Board_Score());

    const int level = Level_Number();
    const std::string best_key = common::Fmt("GuanQia_%d_Level", level);
    // The saved value is the best star count so far for this level, not a score.
    const int best = My_GetInt(best_key);
    if (s > best) {
        // Only stars beyond the best are paid, 50 each. Going from 1 star to 3 pays 100, and
        // winning again with 3 pays nothing, so replaying a level cannot earn the same stars
        // twice.
        const int reward = (s - best) * 50;
        VicScore_Count(score_label, {95, 68}, reward);
        ALL_Gold_Num += reward;
        // The HUD's count behind the panel shows the reward too (and writes it).
        if (C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This()) hud->Gold_Show();
        else My_SaveInt("ALL_Gold_Num", ALL_Gold_Num);
        My_SaveInt(best_key, s);
    } else {
        // The reward row is still filled, with a plain 0.
        VicScore_Count(score_label, {95, 68}, 0);
    }

    Add_Button(Result_DiTu, Frame_Sprite("Next.png"), {100, 20}, &C_Fight_Layer_2::BTN_Next)->setMain(true);
    Add_Button(Result_DiTu, Frame_Sprite("Again.png"), {250, 20}, &C_Fight_Layer_2::BTN_Again);

    // Only a win beyond the furthest level passed moves the progress and sets the new-level flag.
    // With 6 passed, winning level 7 does both, while winning level 5 again does neither.
    if (level > ALL_GuanQia_TongGuo) {
        ALL_GuanQia_TongGuo = level;
        My_SaveInt("ALL_GuanQia_TongGuo", ALL_GuanQia_TongGuo);
        ALL_IsOpenNew_GuanQia = 1;
    }
    // Records the level as taught. Remove_MySelf_MoShiTiShi compares against this, so the guide
    // does not open again when the level is replayed.
    if (level > ALL_NewUser_ZhiYing) {
        ALL_NewUser_ZhiYing = level;
        My_SaveInt("ALL_NewUser_ZhiYing", ALL_NewUser_ZhiYing);
    }
    Result_DiTu->addChild(common::Dim_Layer(), -1);
}

// Shows the defeat panel once. Stamina is not lowered here; the current amount is only saved.
void C_Fight_Layer_2::Defeated() {
    if (Result_DiTu) return;
    common::Sound("Music/Sound/lose.ogg");
    My_Plist_Load("Plist/Vic_Def.plist");
    Result_DiTu = Make_Panel(Frame_Sprite("Def_DiTu.png"), 5, false);
    Result_IsVictory = false;
    GuanQian_Count(Result_DiTu, {155, 193});
    // Made without the victory panel's tag, so closing a defeat leads to the map even on level 60.
    Add_Button(Result_DiTu, Frame_Sprite("Shout_Down.png"), {305, 195}, &C_Fight_Layer_2::BTN_Shout_Down)->setCancel(true);
    eng::Sprite* text = Frame_Sprite("Def_Str.png");
    text->setPosition(160, 110);
    Result_DiTu->addChild(text, 0);
    Add_Button(Result_DiTu, Frame_Sprite("Again.png"), {80, 20}, &C_Fight_Layer_2::BTN_Def_Again);
    Add_Button(Result_DiTu, Frame_Sprite("GoShop.png"), {235, 20}, &C_Fight_Layer_2::BTN_GoShop);
    My_SaveInt("ALL_TiLi_Num", ALL_TiLi_Num);
    // Only the exact value 5 starts the clock; a lower amount does not start it again here.
    // BTN_Again_Sure and the way back to the map follow the same rule.
    if (ALL_TiLi_Num == 5) Start_TiLi_Clock();
    Result_DiTu->addChild(common::Dim_Layer(), -1);
}

// Writes a number from p to the right, 22 apart, with each digit counting up to its value. Every
// digit runs its own sequence, so small ones settle earlier than large ones.
void C_Fight_Layer_2::VicScore_Count(eng::Node* parent, eng::Vec2 p, int value) {
    if (!parent) return;
    const std::string digits = common::Digits(value);
    for (size_t k = 0; k < digits.size(); ++k) {
        const int d = digits[k] - '0';
        eng::Sprite* s = File_Sprite(common::Fmt("Num/VicNum/%d.png", d));
        s->setPosition(p.x + 22.0f * k, p.y);
        parent->addChild(s, 1);
        // Rolls through the pictures 0 .. d and stays on d.
        std::vector<eng::Action*> steps;
        // A digit 3 steps through pictures 0, 1, 2 and 3 with three waits of 0.02 s, 0.06 s in
        // all. No wait follows the last picture, and a digit 0 has a single step.
        for (int r = 0; r <= d; ++r) {
            const std::string pic = common::Fmt("Num/VicNum/%d.png", r);
            // The name is captured by value because the callback runs after this loop pass has
            // ended. If a picture cannot be loaded, the sprite keeps the one it has.
            steps.push_back(eng::CallFunc::create([pic](eng::Node* n) {
                if (eng::Texture* t = eng::TextureCache::get().add(pic))
                    static_cast<eng::Sprite*>(n)->setTexture(t);
            }));
            if (r < d) steps.push_back(eng::DelayTime::create(0.02f));
        }
        s->runAction(eng::Sequence::create(steps));
    }
}

// Centres the level number on p.x with digits 19 apart. Level 60 at x 175 puts them at 165.5 and
// 184.5.
void C_Fight_Layer_2::GuanQian_Count(eng::Node* parent, eng::Vec2 p) {
    if (!parent) return;
    const std::string digits = common::Digits(Level_Number());
    const float x0 = p.x - 9.5f * (digits.size() - 1);
    for (size_t k = 0; k < digits.size(); ++k) {
        eng::Sprite* s = File_Sprite(common::Fmt("Num/GuanQiaNum/%d.png", digits[k] - '0'));
        s->setPosition(x0 + 19.0f * k, p.y);
        parent->addChild(s, 1);
    }
}

// --- buttons ---------------------------------------------------------------------------------------

void C_Fight_Layer_2::Ending_Story() {
    if (!Fight_Links::Story_Show) {
        // No dialogue to tell yet: the last level ends on the map like any other.
        Go_To_Level_Map();
        return;
    }
    // Touch goes on before the story is asked for, so that taps can hurry the dialogue. If the
    // story does not start, it goes off again and the map opens instead.
    setTouchEnabled(true);
    if (!Fight_Links::Story_Show(5)) {
        setTouchEnabled(false);
        Go_To_Level_Map();
    }
}

// Level 60 is the last one, and its win leads to the ending story.
void C_Fight_Layer_2::BTN_Next(eng::MenuItem* sender) {
    Click(sender);
    if (ALL_Chouse_GuanQia == 60) Ending_Story();
    else Go_To_Level_Map();
}

// On level 60 only the victory panel's close button, known by its tag, leads to the story; every
// other case goes to the map. A null sender counts as untagged.
void C_Fight_Layer_2::BTN_Shout_Down(eng::MenuItem* sender) {
    Click(sender);
    if (ALL_Chouse_GuanQia == 60 && sender && sender->getTag() == 100) Ending_Story();
    else Go_To_Level_Map();
}

// Shared by the pause panel and the victory panel. A level already won restarts at once, while
// leaving one in progress asks first, because BTN_Again_Sure takes stamina for it.
void C_Fight_Layer_2::BTN_Again(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    if (sender) common::Sound("Music/Sound/button.ogg");
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (board && board->End_State == Level_End::Won) {
        Restart_Level();
        return;
    }
    // Hidden only, so that BTN_Again_Back can return to the same pause panel.
    if (Pause_DiTu) Pause_DiTu->setVisible(false);
    My_Plist_Load("Plist/Pause.plist");
    Remove_Node(Again_DiTu);
    Again_DiTu = Make_Panel(Frame_Sprite("Pause_DiTu.png"), 10, true);
    Add_Button(Again_DiTu, Frame_Sprite("Back.png"), {200, 200}, &C_Fight_Layer_2::BTN_Again_Back)->setCancel(true);
    Add_Button(Again_DiTu, File_Sprite("Back/BTN_Sure.png"), {105, 5}, &C_Fight_Layer_2::BTN_Again_Sure);
    eng::Sprite* text = File_Sprite("Back/Again_TiShi.png");
    text->setPosition(105, 105);
    Again_DiTu->addChild(text, 0);
}

void C_Fight_Layer_2::BTN_Again_Back(eng::MenuItem* sender) {
    Click(sender);
    Remove_Node(Again_DiTu);
    if (Pause_DiTu) Pause_DiTu->setVisible(true);
}

// Takes one stamina for giving up the running level and restarts it, or shows the shortage prompt.
// The button sound belongs to the accepted retry alone.
void C_Fight_Layer_2::BTN_Again_Sure(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    // At least 2 are needed, so one is left after the charge: 2 becomes 1 and the level restarts,
    // while 1 is refused.
    if (ALL_TiLi_Num > 1) {
        common::Sound("Music/Sound/button.ogg");
        ALL_TiLi_Num -= 1;
        My_SaveInt("ALL_TiLi_Num", ALL_TiLi_Num);
        if (ALL_TiLi_Num == 5) Start_TiLi_Clock();
        // Set before the restart, so that it already holds while Restart_Level runs.
        ALL_IsAgain = true;
        Restart_Level();
        return;
    }
    if (Again_DiTu) Again_DiTu->setVisible(false);
    Show_TiLi_BuZu(&C_Fight_Layer_2::BTN_TiLiBuy_YES, &C_Fight_Layer_2::BTN_TiLiBuy_NO);
}

// One prompt serves two places. The callers pass the handlers, so "no" leads back to the retry
// question from the pause side and to the result panel from the defeat side.
void C_Fight_Layer_2::Show_TiLi_BuZu(void (C_Fight_Layer_2::*yes)(eng::MenuItem*),
                                     void (C_Fight_Layer_2::*no)(eng::MenuItem*)) {
    Remove_Node(TiLi_BuZu_DiTu);
    // With one life left the prompt must not say none is left: a retry only needs more.
    TiLi_BuZu_DiTu = Make_Panel(File_Sprite(ALL_TiLi_Num >= 1 ? "Back/TiLi_BuZu_Again.png" : "Back/TiLi_BuZu.png"), 10, true);
    Add_Button(TiLi_BuZu_DiTu, File_Sprite("Back/BTN_Yes.png"), {70, 10}, yes);
    Add_Button(TiLi_BuZu_DiTu, File_Sprite("Back/BTN_No.png"), {170, 10}, no)->setCancel(true);
}

void C_Fight_Layer_2::BTN_TiLiBuy_YES(eng::MenuItem* sender) {
    Click(sender);
    // Without a shop the prompt stays: "no" still leads back.
    if (!Fight_Links::Shop_Show) return;
    Remove_Node(TiLi_BuZu_DiTu);
    // Notes that the shop was opened from a stamina prompt. Both stamina prompts set it and pass 1
    // to the shop, where the diamond paths pass 0.
    IsTiLi_Shop = true;
    Fight_Links::Shop_Show(1);
}

// Brings back the retry question that BTN_Again_Sure hid.
void C_Fight_Layer_2::BTN_TiLiBuy_NO(eng::MenuItem* sender) {
    Click(sender);
    if (Again_DiTu) Again_DiTu->setVisible(true);
    Remove_Node(TiLi_BuZu_DiTu);
}

// Retries after a defeat. A single stamina is enough and none is taken here, unlike
// BTN_Again_Sure, which needs two and takes one. With none left the result panel is hidden behind
// the prompt.
void C_Fight_Layer_2::BTN_Def_Again(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    if (ALL_TiLi_Num > 0) {
        common::Sound("Music/Sound/button.ogg");
        Restart_Level();
        return;
    }
    if (Result_DiTu) Result_DiTu->setVisible(false);
    Show_TiLi_BuZu(&C_Fight_Layer_2::BTN_Def_TiLiBuy_YES, &C_Fight_Layer_2::BTN_Def_TiLiBuy_NO);
}

// The defeat side's counterpart of BTN_TiLiBuy_YES, with the same check first, so the prompt
// survives when there is no shop.
void C_Fight_Layer_2::BTN_Def_TiLiBuy_YES(eng::MenuItem* sender) {
    Click(sender);
    if (!Fight_Links::Shop_Show) return;
    Remove_Node(TiLi_BuZu_DiTu);
    IsTiLi_Shop = true;
    Fight_Links::Shop_Show(1);
}

// Shows the result panel again, so the player can still choose the shop, the map or another try.
void C_Fight_Layer_2::BTN_Def_TiLiBuy_NO(eng::MenuItem* sender) {
    Click(sender);
    Remove_Node(TiLi_BuZu_DiTu);
    if (Result_DiTu) Result_DiTu->setVisible(true);
}

void C_Fight_Layer_2::BTN_GoShop(eng::MenuItem* sender) {
    Click(sender);
    // Tested before hiding the panel, or the player would be left with nothing to press.
    if (!Fight_Links::Shop_Show) return;
    if (Result_DiTu) Result_DiTu->setVisible(false);
    Fight_Links::Shop_Show(0);
}

// Asks before leaving the level. The pause panel is hidden beneath the question and returns if the
// answer is no.
void C_Fight_Layer_2::BTN_BackToGuanQiaChouse(eng::MenuItem* sender) {
    Click(sender);
    Remove_Node(Back_TiShi_DiTu);
    Back_TiShi_DiTu = Make_Panel(File_Sprite("Back/Back_ToGuanQiaChouse_TiShi.png"), 10, true);
    if (Pause_DiTu) Pause_DiTu->setVisible(false);
    Add_Button(Back_TiShi_DiTu, File_Sprite("Back/BTN_Yes.png"), {50, 10},
               &C_Fight_Layer_2::BTN_BackToGuanQiaChouse_Yes);
    Add_Button(Back_TiShi_DiTu, File_Sprite("Back/BTN_No.png"), {200, 10},
               &C_Fight_Layer_2::BTN_BackToGuanQiaChouse_No)
        ->setCancel(true);
}

void C_Fight_Layer_2::BTN_BackToGuanQiaChouse_Yes(eng::MenuItem* sender) {
    Click(sender);
    // Without a map to go to, nothing is stopped or saved and the question stays open.
    if (!Fight_Links::Level_Map) return;
    if (ALL_Music) eng::audio::stopMusic();
    // Stamina is saved, and the clock started if it stands at 5, before the level is left. Nothing
    // is given back here, unlike after a win.
    My_SaveInt("ALL_TiLi_Num", ALL_TiLi_Num);
    if (ALL_TiLi_Num == 5) Start_TiLi_Clock();
    Go_To_Level_Map();
}

void C_Fight_Layer_2::BTN_BackToGuanQiaChouse_No(eng::MenuItem* sender) {
    Click(sender);
    Remove_Node(Back_TiShi_DiTu);
    if (Pause_DiTu) Pause_DiTu->setVisible(true);
}
