/*
 * Copies the running level's goal, budget, score and props from the board, the HUD and the level
 * data into a Situation, and answers questions about that copy. Read_Situation has to succeed
 * first; the other methods use only the copied values, so they do not follow the game until it is
 * read again.
 */
#include <algorithm>

#include "Bot.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "common/Prop_Record.h"
#include "fight/C_Fight_Scene.h"
#include "level_data/XML_Scene_Load.h"

namespace autoplay {

int Situation::Goal_Left() const {
    int n = 0;
    // Clamping each goal keeps an overshot one from hiding another: 3, -2 and 1 leave 4, not 2.
    for (int v : goal_left) n += std::max(0, v);
    return n;
}

bool Situation::Goal_Met() const {
    switch (mode) {
    case Mode::Count:
    case Mode::Merge:
    case Mode::Unlock:
    case Mode::Collect: return Goal_Left() == 0;
    case Mode::Boss: return boss_life <= 0;
    // Any other mode is met at the first score threshold.
    default: return score >= thresholds[0];
    }
}

double Situation::Budget_Left() const {
    if (budget <= 0) return 0;
    // A fraction from 0 to 1: 12 of 30 moves left gives 0.4. The double avoids integer division.
    const double left = timed ? seconds_left : moves_left;
    return std::clamp(left / budget, 0.0, 1.0);
}

int Situation::Prop_Slot(int kind) const {
    // Returns a slot counted from 1, so 0 can mean none in stock.
    for (int s = 0; s < 4; ++s)
        if (prop_kind[s] == kind && prop_stock[s] > 0) return s + 1;
    return 0;
}

bool Read_Situation(int level, Situation& s) {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    if (!board || !hud) return false;
    // Resets only after the null check, so a failed read leaves the caller's value alone and
    // entries skipped below hold no old data.
    s = Situation{};
    s.board = board;
    s.level = level;
    s.mode = ALL_MoShi;
    s.timed = ALL_XML_Scene.Get_IsTime();
    s.moves_left = board->Step_Num;
    s.seconds_left = hud->Time_Num;
    s.budget = s.timed ? hud->Time_Max : ALL_XML_Scene.Get_StepNum();
    s.score = board->Score_Num;
    for (int n = 0; n < 3; ++n) s.thresholds[n] = ALL_XML_Scene.Get_LevelScore(n + 1);
    switch (s.mode) {
    case Mode::Count:
        for (int i = 0; i < 3; ++i) {
            // An unused goal is skipped without shifting the rest, so index i matches the HUD's
            // counters.
            if (ALL_XML_Scene.Get_JiShuTagNum(i) < 1) continue;
            s.goal_kind[i] = ALL_XML_Scene.Get_JiShuTagID(i);
            s.goal_left[i] = std::max(0, hud->Tag_JiShu_Num[i]);
        }
        break;
    case Mode::Merge: s.goal_left[0] = std::max(0, hud->Tag_HeCheng_Num); break;
    case Mode::Unlock: s.goal_left[0] = std::max(0, hud->Tag_Obstacles_Num); break;
    case Mode::Collect:
        for (int i = 0; i < 3; ++i) {
            if (ALL_XML_Scene.Get_ShouJiTagNum(i) < 1) continue;
            s.goal_kind[i] = ALL_XML_Scene.Get_ShouJiTagID(i);
            s.goal_left[i] = std::max(0, hud->Tag_ShouJi_Num[i]);
        }
        break;
    case Mode::Boss: s.boss_life = board->Boss_Life; break;
    default: break;
    }
    for (int slot = 1; slot <= 4; ++slot) {
        const int kind = ALL_XML_Scene.Get_PropID(slot);
        if (!Prop_Record_Of(kind) || !hud->Prop_Item[slot - 1]) continue;
        s.prop_kind[slot - 1] = kind;
        s.prop_stock[slot - 1] = std::max(0, *ALL_Prop_Num(kind));
    }
    // Copies at most seven kinds: a count of 9 becomes 7.
    s.fall_kinds_n = std::min(7, ALL_XML_Scene.GetSetMonsterNum());
    for (int i = 0; i < s.fall_kinds_n; ++i) s.fall_kinds[i] = ALL_XML_Scene.GetSetMonsterID(i);
    return true;
}

}  // namespace autoplay
