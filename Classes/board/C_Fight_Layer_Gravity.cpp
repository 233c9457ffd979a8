// The gravity pass: every emptied cell takes the monster of the nearest filled cell up its
// feeder chain, entry cells create new monsters above the board, the move is counted and the
// next settle pass is scheduled after the longest fall.
#include "board/C_Fight_Layer.h"

#include <algorithm>

#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "level_data/XML_Scene_Load.h"

namespace {
const float Fall_Speed = 400;  // design units per second
}

void C_Fight_Layer::Monster_Down_Request() {
    if (IsDown_Wait || Is_Cleared) return;
    IsDown_Wait = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(Down_Time),
                                    eng::CallFunc::create([this]() { Monster_Down(); })));
}

void C_Fight_Layer::My_List_Swap() {
    auto before = [](const C_Lattice* a, const C_Lattice* b) {
        return a->Map_Y != b->Map_Y ? a->Map_Y < b->Map_Y : a->Map_X < b->Map_X;
    };
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (auto it = V_Lattice.begin(); it != V_Lattice.end(); ++it) {
            auto next = std::next(it);
            if (next == V_Lattice.end()) break;
            if (before(*next, *it)) {
                std::iter_swap(it, next);
                swapped = true;
                break;
            }
        }
    }
}

void C_Fight_Layer::Monster_Down() {
    if (Is_Cleared) return;
    Down_Time = 0.3f;
    No_Move_Possible = false;
    Score_Count();
    // Cells an earlier pass could not fill are tried again (unless something filled them).
    for (C_Lattice* c : V_Lattice_Unfilled)
        if (!c->Monster && c->IsLattice) V_Lattice_PushBack(c);
    V_Lattice_Unfilled.clear();
    My_List_Swap();

    // Cells whose feeder chain finds nothing stay empty and wait for a later pass; they are
    // kept apart from V_Lattice so that they do not keep requesting falls.
    std::vector<C_Lattice*> unfilled;
    auto it = V_Lattice.begin();
    while (it != V_Lattice.end()) {
        C_Lattice* c = *it;
        if (c->Monster) {
            // An internal inconsistency: the pass is abandoned, the rest waits for the next one.
            board::Error_Box("Monster Down is error", "warning");
            V_Lattice.erase(it);
            break;
        }
        if (!c->IsMore) c->Father_Index = 0;
        if (c->IsTop) {
            Spawn_Num[c->Map_X] += 1;
            const eng::Vec2 start = c->Lattice_Point + eng::Vec2(0, 60.0f * Spawn_Num[c->Map_X]);
            C_Monster* m = New_Monster();
            m->Monster_Init(Spawn_MonsterID(false), start, Board_Node, 3, c->Map_X, c->Map_Y, Skill::Plain);
            c->Monster = m;
            Fall_Steps(m).push_back(My_MoveTo(c->Lattice_Point, Fall_Speed, start, 0));
            V_Monster.push_back(m);
        } else {
            std::fill(std::begin(c->Path_Lattice), std::end(c->Path_Lattice), nullptr);
            Down_Lattice_Now = c;
            C_Lattice* s = Find_FatherDown(c);
            if (s && s != c && s->Monster) {
                GetFather(c, s);
                V_Lattice_PushBack(s);
            } else {
                unfilled.push_back(c);
            }
        }
        it = V_Lattice.erase(it);
    }
    Down_Lattice_Now = nullptr;
    V_Lattice_Unfilled = unfilled;
    Run_Falls();

    IsDown_Wait = false;
    if (!IsSettle) {
        IsSettle = true;
        runAction(eng::Sequence::create(eng::DelayTime::create(MoveTime_Max + 0.2f),
                                        eng::CallFunc::create([this]() { ALL_PD_Remove(); })));
    }
    if (!ALL_XML_Scene.Get_IsTime() && IsStep) {
        IsStep = false;
        Step_Num -= 1;
    }
    if (IsTiShi) {
        IsTiShi = false;
        TiShi_Time = 0;
        for (_Map_Lattice_XY& t : TiShi_Lattice) {
            if (C_Lattice* cell = Lattice_At(t.X, t.Y))
                if (cell->Monster) cell->Monster->RunAction_1();
            t = {-1, -1};
        }
    }
}

C_Lattice* C_Fight_Layer::Find_FatherDown(C_Lattice* start) {
    // The chain is walked without recursion and ends: a cell seen twice (a loop through empty
    // cells) or a cell without a feeder stops the search with nothing found.
    bool seen[Map_W][Map_H] = {};
    C_Lattice* L = start;
    while (L) {
        if (seen[L->Map_X][L->Map_Y]) return nullptr;
        seen[L->Map_X][L->Map_Y] = true;

        if (L->IsTop && !L->Monster) {
            Spawn_Num[L->Map_X] += 1;
            const eng::Vec2 at = L->Lattice_Point + eng::Vec2(0, 60.0f * Spawn_Num[L->Map_X]);
            C_Monster* m = New_Monster();
            m->Monster_Init(Spawn_MonsterID(true), at, Board_Node, 3, L->Map_X, L->Map_Y, Skill::Plain);
            L->Monster = m;
            V_Monster.push_back(m);
            return L;
        }
        if (L->IsMore && !L->Monster) {
            // Feeders are used in turn; at most one round over the nine slots.
            bool found = false;
            for (int tries = 0; tries <= C_Lattice::Father_Max && !found; ++tries) {
                L->Father_Index += 1;
                if (L->Father_Index < 0 || L->Father_Index >= C_Lattice::Father_Max ||
                    !L->Father_Lattice[L->Father_Index])
                    L->Father_Index = 0;
                const C_Lattice* f = L->Father_Lattice[L->Father_Index];
                found = f && f->IsLattice && !f->IsStone;
            }
            if (!found) return nullptr;
        }
        if (!L->Monster || L->Monster->IsDead) {
            const int index = L->Father_Index;
            C_Lattice* f = (index >= 0 && index < C_Lattice::Father_Max) ? L->Father_Lattice[index] : nullptr;
            if (!f) return nullptr;
            if (Down_Lattice_Now) {
                for (C_Lattice*& p : Down_Lattice_Now->Path_Lattice)
                    if (!p) { p = f; break; }
            }
            L = f;
            continue;
        }
        return L;
    }
    return nullptr;
}

void C_Fight_Layer::GetFather(C_Lattice* target, C_Lattice* source) {
    C_Monster* m = source->Monster;
    if (!m) return;
    target->Monster = m;
    m->Map_X = target->Map_X;
    m->Map_Y = target->Map_Y;

    // A monster may be moved on again in the same pass (a sideways feeder takes the monster
    // that has just arrived): its new legs continue from the end of its first fall, in the
    // same sequence. Two sequences on one sprite would race, and the longer one would leave
    // the sprite on the lattice it only passed.
    std::vector<eng::Action*>& steps = Fall_Steps(m);
    eng::Vec2 from = !steps.empty() ? source->Lattice_Point
                     : m->Monster_Sprite ? m->Monster_Sprite->getPosition()
                                         : source->Lattice_Point;
    for (int i = C_Lattice::Path_Max - 1; i >= 0; --i) {
        C_Lattice* p = target->Path_Lattice[i];
        if (!p || p->Monster) continue;
        steps.push_back(My_MoveTo(p->Lattice_Point, Fall_Speed, from, 0));
        from = p->Lattice_Point;
    }
    steps.push_back(My_MoveTo(target->Lattice_Point, Fall_Speed, from, 0));
}

std::vector<eng::Action*>& C_Fight_Layer::Fall_Steps(C_Monster* m) {
    for (auto& f : Falls_Of_Pass)
        if (f.first == m) return f.second;
    Falls_Of_Pass.emplace_back(m, std::vector<eng::Action*>{});
    return Falls_Of_Pass.back().second;
}

void C_Fight_Layer::Run_Falls() {
    for (auto& f : Falls_Of_Pass) {
        // The settle pass waits for the whole fall, not only its longest leg: input must not
        // come back while a monster is still on its way along the waypoints.
        float whole = 0;
        for (const eng::Action* step : f.second) whole += step->duration();
        if (MoveTime_Max < whole) MoveTime_Max = whole;
        if (f.first->Monster_Sprite && !f.second.empty()) {
            eng::Action* fall = eng::Sequence::create(f.second);
            fall->setTag(C_Monster::Tag_Move);
            f.first->Monster_Sprite->runAction(fall);
        }
    }
    Falls_Of_Pass.clear();
}

int C_Fight_Layer::Set_MonsterID() {
    const int n = ALL_XML_Scene.GetSetMonsterNum();
    // A level without a set-monster list still gets pieces: the first five colours.
    if (n <= 0) return 1 + board::Rand() % 5;
    return ALL_XML_Scene.GetSetMonsterID(board::Rand() % n);
}

int C_Fight_Layer::Spawn_MonsterID(bool full_choice) {
    int kind = -1;
    if (MoShi == Mode::Merge) {
        const int r = board::Rand() % 100;
        if (r < static_cast<int>(ALL_XML_Scene.Get_HeChengPercent() * 100)) kind = Kind::Merge_1;
    }
    if (full_choice && MoShi == Mode::Collect) {
        for (int k = 1; k <= 3; ++k) {
            const int i = k - 1;
            const int id = ALL_XML_Scene.Get_ShouJiTagID(i);
            const int left = Events().Goal_Left(i);
            if (!IsHave_ShouJi(k)) {
                if (ShouJi_Num(id) < left) kind = id;
            } else if (ALL_XML_Scene.Get_ShouJiTagNum(i) > 0 && left > 0 && id > 0 &&
                       ShouJi_Num(id) < left && board::Rand() % 100 <= 2) {
                kind = id;
            }
        }
    }
    if (kind < 0) kind = Set_MonsterID();
    return kind;
}

bool C_Fight_Layer::IsHave_ShouJi(int slot) {
    if (slot < 1 || slot > 3) return true;
    const int i = slot - 1;
    const int left = Events().Goal_Left(i);
    const int id = ALL_XML_Scene.Get_ShouJiTagID(i);
    return ALL_XML_Scene.Get_ShouJiTagNum(i) <= 0 || left < 1 || id <= 0 || IsHave_ShouJi_2(id);
}

int C_Fight_Layer::ShouJi_Num(int kind) {
    int n = 0;
    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y)
            if (Lattice[x][y].IsLattice && Lattice[x][y].Monster && Lattice[x][y].Monster->Monster_ID == kind) ++n;
    return n;
}

bool C_Fight_Layer::IsHave_ShouJi_2(int kind) { return ShouJi_Num(kind) > 0; }
