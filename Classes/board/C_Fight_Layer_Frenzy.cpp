// The frenzy finale that turns the moves left into mini bombs and fires every special on the
// board, and the hand-over of a finished level to the result panels.
#include <vector>

#include "board/Board_Services.h"
#include "board/C_Fight_Layer.h"
#include "level_data/XML_Scene_Load.h"

namespace {
constexpr float kBannerWait = 2.0f;     // the frenzy banner shows before the conversions
constexpr float kFlightTime = 1.2f;     // a flight from the move counter reaches its monster
constexpr float kConvertDelay = 1.5f;   // then the specials fire
const eng::Vec2 kMoveCounter(95, 365);  // the HUD's move counter, where the flights start

bool Is_Plain(const C_Monster* m) {
    return m && !m->IsNull() && m->Skill_ID == Skill::Plain && Kind::Is_Colour(m->Monster_ID);
}
}  // namespace

void C_Fight_Layer::KuangHuan(int moves) {
    if (KuangHuan_IsOver || KuangHuan_IsBegin) return;
    KuangHuan_IsBegin = true;
    Step_Count();
    KuangHuan_Step = moves;
    Events().KuangHuan_Banner();
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kBannerWait),
        eng::CallFunc::create([this](eng::Node* n) { KuangHuan_DeleTime(n); })));
}

void C_Fight_Layer::KuangHuan_DeleTime(eng::Node* /*node*/) {
    std::vector<C_Lattice*> candidates;
    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y)
            if (Lattice[x][y].IsLattice && Is_Plain(Lattice[x][y].Monster)) candidates.push_back(&Lattice[x][y]);

    float end_delay = 0;
    for (int k = 0; k < KuangHuan_Step; ++k) {
        if (!candidates.empty()) {
            const size_t i = static_cast<size_t>(My_Random()) % candidates.size();
            C_Lattice* cell = candidates[i];
            candidates.erase(candidates.begin() + static_cast<long>(i));
            end_delay = kConvertDelay;
            Events().Editor_Action(kMoveCounter, cell->Lattice_Point);
            C_Monster* monster = cell->Monster;
            const unsigned serial = monster->Serial;
            runAction(eng::Sequence::create(
                eng::DelayTime::create(kFlightTime),
                eng::CallFunc::create([this, monster, serial](eng::Node* n) { KuangHuan_AC(n, Monster_Get(monster, serial)); })));
        }
        Step_Num -= 1;
        Step_Count();
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(end_delay),
                                    eng::CallFunc::create([this]() { KuangHuan_2(); })));
}

void C_Fight_Layer::KuangHuan_AC(eng::Node* /*node*/, C_Monster* monster) {
    // The monster may have left the board while its flight was on the way.
    if (!Monster_IsOnBoard(monster)) return;
    Monster_GetSkill(Skill::Mini_Bomb, monster);
}

void C_Fight_Layer::KuangHuan_2() {
    bool nothing_fired = true;
    for (int x = 0; x < Map_W; ++x) {
        for (int y = 0; y < Map_H; ++y) {
            C_Monster* m = Lattice[x][y].Monster;
            if (!Lattice[x][y].IsLattice || !m || m->IsNull() || m->Skill_ID != Skill::Colour_Bomb) continue;
            std::vector<int> kinds;
            for (int cx = 0; cx < Map_W; ++cx)
                for (int cy = 0; cy < Map_H; ++cy) {
                    const C_Monster* o = Lattice[cx][cy].Monster;
                    if (Lattice[cx][cy].IsLattice && Is_Plain(o) && o->Monster_ID != CaiSe_MonsterID)
                        kinds.push_back(o->Monster_ID);
                }
            if (kinds.empty()) continue;
            CaiSe_MonsterID = kinds[static_cast<size_t>(My_Random()) % kinds.size()];
            nothing_fired = false;
            V_Monster_Remove(m);
        }
    }
    for (int x = 0; x < Map_W; ++x) {
        for (int y = 0; y < Map_H; ++y) {
            C_Monster* m = Lattice[x][y].Monster;
            if (!Lattice[x][y].IsLattice || !m || m->IsNull()) continue;
            if (m->Skill_ID < Skill::Line_Column || m->Skill_ID > Skill::Mini_Bomb) continue;
            nothing_fired = false;
            V_Monster_Remove(m);
        }
    }
    Monster_Down_Request();
    if (nothing_fired) {
        // A lost level (a boss killed below the pass mark) with nothing to convert and nothing
        // to fire ends like every other lost level: the final check decides, and it never
        // opens the victory panel for a lost level.
        if (End_State == Level_End::Won) Victory();
        else if (!Events().Last_Count_VicOrDef()) Defeated();
    }
    KuangHuan_IsOver = true;
}

void C_Fight_Layer::Victory() {
    int stars = 0;
    if (Score_Num >= ALL_XML_Scene.Get_LevelScore(3)) stars = 3;
    else if (Score_Num >= ALL_XML_Scene.Get_LevelScore(2)) stars = 2;
    else if (Score_Num >= ALL_XML_Scene.Get_LevelScore(1)) stars = 1;
    Events().Victory(stars);
    unscheduleUpdate();
}

void C_Fight_Layer::Defeated() {
    Events().Defeated(!ALL_XML_Scene.Get_IsTime() && Step_Num <= 0);
    unscheduleUpdate();
}
