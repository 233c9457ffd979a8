/*
 * Passes the events of play on to two receivers: the HUD scene, which holds the counters, prop
 * flags, pause state and touch, and the overlay, which shows effects, guide texts and result
 * panels. Both are looked up anew on each call and either may be absent; an action for an absent
 * receiver is dropped and a query gets a default answer. Counters live in the scene, so time and
 * goal events change them there first and then let the scene redraw and judge the level. When a
 * level ends, the overlay is called first and the HUD is paused after it.
 */
#include "fight/Fight_Board_Events.h"

#include "board/C_Fight_Layer.h"
#include "common/Prop_Record.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"

namespace {
C_Fight_Scene* Hud() { return C_Fight_Scene::Get_FightScene_This(); }
C_Fight_Layer_2* Overlay() { return C_Fight_Layer_2::Get_FightLayer_2_This(); }

// The HUD's counter of goal `slot` in the level's mode, or null.
int* Goal_Counter(C_Fight_Scene& hud, int slot) {
    // The pointer leads into the HUD itself, so a caller can change the counter in place. Null
    // covers a bad slot, a mode without goals, and slots 1 and 2 in the modes that have one goal.
    if (slot < 0 || slot > 2) return nullptr;
    switch (ALL_MoShi) {
    case Mode::Count: return &hud.Tag_JiShu_Num[slot];
    case Mode::Merge: return slot == 0 ? &hud.Tag_HeCheng_Num : nullptr;
    case Mode::Unlock: return slot == 0 ? &hud.Tag_Obstacles_Num : nullptr;
    case Mode::Collect: return &hud.Tag_ShouJi_Num[slot];
    default: return nullptr;
    }
}

// The end of a level stops play behind the result panel.
void Pause_Behind_Panel() {
    C_Fight_Scene* hud = Hud();
    // BTN_Pause is a toggle, so calling it while paused would resume play; hence the test. The
    // null sender keeps it silent and without the pause panel.
    if (hud && !hud->IsPause) hud->BTN_Pause(nullptr);
}
}  // namespace

Fight_Board_Events& Fight_Board_Events::Get() {
    // One shared table, built on the first call.
    static Fight_Board_Events table;
    return table;
}

// ---- counters ------------------------------------------------------------------------------

void Fight_Board_Events::Score_Count(int score) {
    if (C_Fight_Scene* hud = Hud()) hud->Score_Count(score);
}

void Fight_Board_Events::Step_Count(int moves) {
    if (C_Fight_Scene* hud = Hud()) hud->Step_Count(moves);
}

void Fight_Board_Events::Time_Pass(float seconds) {
    if (C_Fight_Scene* hud = Hud()) {
        // The HUD keeps the time left. It is lowered before Time_Count, which ends a timed level
        // once the value is zero or less.
        hud->Time_Num -= seconds;
        hud->Time_Count(hud->Time_Num);
    }
}

// True while the clock cannot run out soon. With frames of 0.016, 0.05 seconds left is quiet
// (0.018 remains after two frames) but 0.03 is not. Without a HUD there is no clock to empty, so
// the answer is true.
bool Fight_Board_Events::Time_Pass_Is_Quiet(float seconds) const {
    C_Fight_Scene* hud = Hud();
    // Two frames of room: the frame that empties the clock is always a full one.
    return !hud || hud->Time_Num - 2 * seconds > 0;
}

void Fight_Board_Events::Time_Out() {
    if (C_Fight_Scene* hud = Hud()) {
        // The stored time is cleared too, so the field agrees with the zero that Time_Count is
        // given.
        hud->Time_Num = 0;
        hud->Time_Count(0);
    }
}

void Fight_Board_Events::Goal_Done(int slot, int kind) {
    C_Fight_Scene* hud = Hud();
    int* left = hud ? Goal_Counter(*hud, slot) : nullptr;
    if (!left) return;
    *left -= 1;
    // Must follow the decrement: Monster_Num_Count tests the same counters, so when the last open
    // goal goes from 1 to 0 this call marks the level's end. A count below zero is drawn as 0.
    hud->Monster_Num_Count(kind, *left);
}

int Fight_Board_Events::Goal_Left(int slot) const {
    C_Fight_Scene* hud = Hud();
    const int* left = hud ? Goal_Counter(*hud, slot) : nullptr;
    // 0 can mean a finished goal or no such goal.
    return left ? *left : 0;
}

// True means only that a HUD was there to judge. With goals still open it returns true although
// the level has not ended.
bool Fight_Board_Events::Last_Count_VicOrDef() {
    C_Fight_Scene* hud = Hud();
    if (!hud) return false;
    hud->Last_Count_VicOrDef();
    return true;
}

void Fight_Board_Events::Victory(int stars) {
    if (C_Fight_Layer_2* overlay = Overlay()) overlay->Victory(stars);
    Pause_Behind_Panel();
}

void Fight_Board_Events::Defeated(bool moves_ran_out) {
    if (C_Fight_Layer_2* overlay = Overlay()) {
        // Running out of moves brings up Step_ZnegJia_TiShi in place of the defeat panel; the
        // pause follows either way.
        if (moves_ran_out) overlay->Step_ZnegJia_TiShi();
        else overlay->Defeated();
    }
    Pause_Behind_Panel();
}

// ---- pictures ------------------------------------------------------------------------------

void Fight_Board_Events::GetScore_Show(eng::Vec2 at, int points, int colour) {
    if (C_Fight_Layer_2* overlay = Overlay()) overlay->GetScore_Show(at, points, colour);
}

void Fight_Board_Events::Run_HeChengAC(eng::Vec2 at) {
    if (C_Fight_Layer_2* overlay = Overlay()) overlay->Run_HeChengAC(at);
}

void Fight_Board_Events::Run_ObstaclesRemoveAC(eng::Vec2 at) {
    if (C_Fight_Layer_2* overlay = Overlay()) overlay->Run_ObstaclesRemoveAC(at);
}

void Fight_Board_Events::Editor_Action(eng::Vec2 from, eng::Vec2 to) {
    if (C_Fight_Layer_2* overlay = Overlay()) overlay->Editor_Action(from, to);
}

void Fight_Board_Events::KuangHuan_Banner() {
    if (C_Fight_Layer_2* overlay = Overlay()) overlay->MoShi_TiShi(C_Fight_Layer_2::Banner_KuangHuan);
}

int Fight_Board_Events::AC_ChengJiu(int chain, eng::Vec2 at) {
    C_Fight_Layer_2* overlay = Overlay();
    return overlay ? overlay->AC_ChengJiu(chain, at) : 0;
}

void Fight_Board_Events::Move_Begun() {
    // Resets the value so that nothing from the previous move carries over into this one.
    if (C_Fight_Layer_2* overlay = Overlay()) overlay->Last_ChengJiu = -1;
}

// ---- props, pause and input ----------------------------------------------------------------

bool Fight_Board_Events::IsPause() const {
    C_Fight_Scene* hud = Hud();
    return hud && hud->IsPause;
}

bool Fight_Board_Events::IsPropRun() const {
    C_Fight_Scene* hud = Hud();
    return hud && hud->IsPropRun;
}

int Fight_Board_Events::Prop_Armed() const {
    C_Fight_Scene* hud = Hud();
    if (!hud) return 0;
    // At most one prop is reported, and this flag wins if both are set; 0 means none is armed.
    if (hud->IsZhiHuanKa) return Prop::ZhiHuanKa;
    if (hud->IsXiaoTieChui) return Prop::XiaoTieChui;
    return 0;
}

void Fight_Board_Events::ZhiHuanKa_Picked(bool in_tutorial) {
    C_Fight_Scene* hud = Hud();
    if (!hud) return;
    if (hud->ZhiHuanKa_TiShi) {
        hud->ZhiHuanKa_TiShi->removeFromParent();
        // Clearing the pointer keeps a second pick from removing the same node again.
        hud->ZhiHuanKa_TiShi = nullptr;
    }
    // The HUD took touches while the card waited (a tap off the board forgets the first
    // pick); a lesson's guide keeps them.
    if (!in_tutorial) hud->setTouchEnabled(false);
}

void Fight_Board_Events::Prop_Used(int prop) {
    C_Fight_Scene* hud = Hud();
    if (!hud) return;
    // The flag is dropped before Prop_Done, so Prop_Armed no longer reports this prop while the
    // HUD finishes up.
    if (prop == Prop::ZhiHuanKa) hud->IsZhiHuanKa = false;
    if (prop == Prop::XiaoTieChui) hud->IsXiaoTieChui = false;
    hud->Prop_Done();
}

void Fight_Board_Events::Reshuffled() {
    if (C_Fight_Scene* hud = Hud()) hud->IsChongZuKa = false;
}

// ---- the guided tutorial -------------------------------------------------------------------

void Fight_Board_Events::ZhiYing_Begun() {
    if (C_Fight_Scene* hud = Hud()) {
        hud->setTouchEnabled(true);
        // This turns off every HUD menu, so ZhiYing_Prop_Open has to come afterwards to open the
        // one prop a lesson needs.
        hud->Set_Menus_Enabled(false);
    }
}

void Fight_Board_Events::ZhiYing_Str_Show_TiShi(int level, int step) {
    if (C_Fight_Layer_2* overlay = Overlay()) overlay->ZhiYing_Str_Show_TiShi(level, step);
}

void Fight_Board_Events::ZhiYing_Str_Hide() {
    C_Fight_Layer_2* overlay = Overlay();
    if (overlay && overlay->ZhiYing_StrKuang) {
        overlay->ZhiYing_StrKuang->removeFromParent();
        overlay->ZhiYing_StrKuang = nullptr;
    }
}

void Fight_Board_Events::ZhiYing_Prop_Open(int slot) {
    C_Fight_Scene* hud = Hud();
    // Slots count from 1 and the menu array from 0: slot 4 is entry 3. Slots outside 1 to 4 are
    // ignored.
    if (hud && slot >= 1 && slot <= 4 && hud->Prop_Menu[slot - 1]) hud->Prop_Menu[slot - 1]->setEnabled(true);
}

// ---- letterbox -----------------------------------------------------------------------------

bool Fight_Board_Events::Letterbox(float& scale, float& margin, bool& margin_x) const {
    C_Fight_Scene* hud = Hud();
    // On false the three outputs are left untouched, so the caller must check the result before
    // reading them.
    if (!hud || hud->Window_Scale <= 0) return false;
    scale = hud->Window_Scale;
    margin = hud->Window_Move;
    margin_x = hud->Window_IsMoveX;
    return true;
}
