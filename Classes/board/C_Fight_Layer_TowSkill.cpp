// Two specials swapped into each other: the six combined effects, chosen from the two skills.
#include "C_Fight_Layer.h"

#include "Board_Services.h"
#include "Board_Util.h"

namespace {
bool Is_Colour(int kind) { return kind >= 1 && kind <= 7; }
bool Line(int s) { return s == 2 || s == 3; }
}  // namespace

void C_Fight_Layer::TowSkill_Clear(int x, int y) {
    C_Lattice* c = Lattice_At(x, y);
    if (!c || !c->IsLattice || !c->Monster || !Is_Colour(c->Monster->Monster_ID)) return;
    C_Monster* m = c->Monster;
    Skill_Score(m);
    V_Monster_Remove(m);
}

void C_Fight_Layer::TowSkill_Score_Remove(C_Monster* a, C_Monster* b) {
    for (C_Monster* m : {a, b}) {
        if (m && !m->IsNull()) Skill_Score(m);
    }
    for (C_Monster* m : {a, b}) {
        if (!m || m->IsNull()) continue;
        m->Skill_ID = 1;
        V_Monster_Remove(m);
    }
}

void C_Fight_Layer::TowSkill_Open(C_Monster* a, C_Monster* b, int combination) {
    const bool from_swap = combination <= 0;
    C_Monster* centre = from_swap ? b : a;
    if (!a || a->IsNull() || !centre || centre->IsNull() || (from_swap && (!b || b->IsNull()))) {
        // A partner has left the board; a waiting second phase is dropped so that the board
        // can settle.
        TowMiNiDan_IsWait = false;
        Monster_Down_Request();
        return;
    }
    if (from_swap) {
        const int sa = a->Skill_ID, sb = b->Skill_ID;
        auto in = [](int s, std::initializer_list<int> set) {
            for (int v : set) if (s == v) return true;
            return false;
        };
        if (Line(sa) && Line(sb)) combination = 1;
        else if (sa == 4 && sb == 4) combination = 3;
        else if (sa == 5 && sb == 5) combination = 6;
        else if (in(sa, {2, 3, 4}) && in(sb, {2, 3, 4})) combination = 2;
        else if (in(sa, {2, 3, 5}) && in(sb, {2, 3, 5})) combination = 4;
        else if (in(sa, {4, 5}) && in(sb, {4, 5})) combination = 5;
    }
    const int c = centre->Map_X, r = centre->Map_Y;

    switch (combination) {
    case 1:
        Skill_Open_Action(true, 2, centre, nullptr);
        Skill_Open_Action(true, 3, centre, nullptr);
        TowSkill_Score_Remove(a, b);
        for (int x = 0; x < Map_W; ++x) TowSkill_Clear(x, r);
        for (int y = 0; y < Map_H; ++y) TowSkill_Clear(c, y);
        break;
    case 2: {
        Skill_Open_Action(true, 2, centre, nullptr);
        Skill_Open_Action(true, 3, centre, nullptr);
        auto first_in_row = [this](int y) -> C_Monster* {
            for (int x = 0; x < Map_W; ++x) {
                C_Monster* m = Lattice[x][y].Monster;
                if (m && Is_Colour(m->Monster_ID)) return m;
            }
            return nullptr;
        };
        auto first_in_column = [this](int x) -> C_Monster* {
            for (int y = 0; y < Map_H; ++y) {
                C_Monster* m = Lattice[x][y].Monster;
                if (m && Is_Colour(m->Monster_ID)) return m;
            }
            return nullptr;
        };
        if (r + 1 <= 6) if (C_Monster* m = first_in_row(r + 1)) Skill_Open_Action(false, 2, m, nullptr);
        if (r - 1 >= 0) if (C_Monster* m = first_in_row(r - 1)) Skill_Open_Action(false, 2, m, nullptr);
        if (c - 1 >= 0) if (C_Monster* m = first_in_column(c - 1)) Skill_Open_Action(false, 3, m, nullptr);
        if (c + 1 <= 8) if (C_Monster* m = first_in_column(c + 1)) Skill_Open_Action(false, 3, m, nullptr);
        TowSkill_Score_Remove(a, b);
        for (int x = 0; x < Map_W; ++x) {
            TowSkill_Clear(x, r);
            if (r - 1 >= 0) TowSkill_Clear(x, r - 1);
            if (r + 1 <= 6) TowSkill_Clear(x, r + 1);
        }
        for (int y = 0; y < Map_H; ++y) {
            TowSkill_Clear(c, y);
            if (c - 1 >= 0) TowSkill_Clear(c - 1, y);
            if (c + 1 <= 8) TowSkill_Clear(c + 1, y);
        }
        break;
    }
    case 3:
        Skill_Open_Action(true, 4, centre, nullptr);
        Skill_Score(a);
        a->Skill_ID = 1;
        V_Monster_Remove(a);
        for (int x = c - 2; x <= c + 2; ++x)
            for (int y = r - 2; y <= r + 2; ++y)
                if (Lattice_At(x, y) && !(x == c && y == r)) TowSkill_Clear(x, y);
        if (!TowMiNiDan_IsWait) {
            TowMiNiDan_IsWait = true;
        } else {
            TowMiNiDan_IsWait = false;
            Skill_Score(a);
            a->Skill_ID = 1;
            V_Monster_Remove(a);
        }
        break;
    case 4: {
        C_Monster* line = Line(a->Skill_ID) ? a : b;
        const int colour = line->Monster_ID;
        TowSkill_Score_Remove(a, b);
        for (int x = 0; x < Map_W; ++x)
            for (int y = 0; y < Map_H; ++y) {
                C_Monster* m = Lattice[x][y].IsLattice ? Lattice[x][y].Monster : nullptr;
                if (!m || m->Skill_ID != 1 || m->Monster_ID != colour) continue;
                Monster_GetSkill(My_Random() % 2 == 0 ? 2 : 3, m);
                Skill_Open_Action(false, 5, line, m);
            }
        break;
    }
    case 5: {
        C_Monster* bomb = a->Skill_ID == 4 ? a : b;
        C_Monster* caise = a->Skill_ID == 4 ? b : a;
        const int colour = bomb->Monster_ID;
        Skill_Score(caise);
        caise->Skill_ID = 1;
        V_Monster_Remove(caise);
        for (int x = 0; x < Map_W; ++x)
            for (int y = 0; y < Map_H; ++y) {
                C_Monster* m = Lattice[x][y].IsLattice ? Lattice[x][y].Monster : nullptr;
                if (!m || m->Skill_ID != 1 || m->Monster_ID != colour) continue;
                Monster_GetSkill(4, m);
                Skill_Open_Action(true, 5, bomb, m);
            }
        break;
    }
    case 6:
        board::Sound("Music/Sound/caise.ogg");
        TowSkill_Score_Remove(a, b);
        for (int x = 0; x < Map_W; ++x)
            for (int y = 0; y < Map_H; ++y) TowSkill_Clear(x, y);
        break;
    default:
        board::Error_Box("TowSkill_Open is error", "warning");
        break;
    }
    Monster_Down_Request();
}
