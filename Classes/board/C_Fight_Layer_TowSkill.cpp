// Two specials swapped into each other: the six combined effects, chosen from the two skills.
#include "board/C_Fight_Layer.h"

#include "board/Board_Services.h"
#include "board/Board_Util.h"

// Plays out the combined effect of two specials. TowSkill_Open picks the centre, works out the
// combination from the two skill ids when the caller gives none, and calls one handler; afterwards
// it requests the drop. The handlers start their effects, then score and remove monsters or turn
// plain ones into new specials. Those that sweep an area go cell by cell through TowSkill_Clear.
// TowMiNiDan_IsWait is kept between calls and marks a bomb pair whose second blast is still due.
void C_Fight_Layer::TowSkill_Clear(int x, int y) {
    C_Lattice* c = Lattice_At(x, y);
    if (!c || !c->IsLattice || !c->Monster || !Kind::Is_Colour(c->Monster->Monster_ID)) return;
    C_Monster* m = c->Monster;
    Skill_Score(m);
    V_Monster_Remove(m);
}

void C_Fight_Layer::TowSkill_Score_Remove(C_Monster* a, C_Monster* b) {
    // Scoring has a loop of its own so that both partners still hold their Skill_ID, and neither
    // has been removed, while the other is scored. The second loop tests again for null partners
    // before it resets and removes them.
    for (C_Monster* m : {a, b}) {
        if (m && !m->IsNull()) Skill_Score(m);
    }
    for (C_Monster* m : {a, b}) {
        if (!m || m->IsNull()) continue;
        m->Skill_ID = Skill::Plain;
        V_Monster_Remove(m);
    }
}

void C_Fight_Layer::TowSkill_Open(C_Monster* a, C_Monster* b, int combination) {
    const bool from_swap = combination == Tow_From_Skills;
    // After a swap the effect is centred on b. With an explicit combination it is centred on a,
    // and b may then be null for Tow_Bombs, whose handler never receives it.
    C_Monster* centre = from_swap ? b : a;
    if (!a || a->IsNull() || !centre || centre->IsNull() || (from_swap && (!b || b->IsNull()))) {
        // A partner has left the board; a waiting second phase is dropped so that the board
        // can settle.
        TowMiNiDan_IsWait = false;
        Monster_Down_Request();
        return;
    }
    // The ids must be read here, before a handler runs, because the handlers reset Skill_ID to
    // Plain.
    if (from_swap) combination = TowSkill_Combination(a->Skill_ID, b->Skill_ID);
    switch (combination) {
    case Tow_Lines: TowSkill_Lines(a, b, centre); break;
    case Tow_Line_Bomb: TowSkill_Line_Bomb(a, b, centre); break;
    case Tow_Bombs: TowSkill_Bombs(a, centre); break;
    case Tow_Line_Colour_Bomb: TowSkill_Line_Colour_Bomb(a, b); break;
    case Tow_Bomb_Colour_Bomb: TowSkill_Bomb_Colour_Bomb(a, b); break;
    case Tow_Colour_Bombs: TowSkill_Colour_Bombs(a, b); break;
    default: board::Error_Box("TowSkill_Open is error", "warning"); break;
    }
    Monster_Down_Request();
}

int C_Fight_Layer::TowSkill_Combination(int sa, int sb) {
    auto in = [](int s, std::initializer_list<int> set) {
        for (int v : set) if (s == v) return true;
        return false;
    };
    const int line = Skill::Line_Column, row = Skill::Line_Row, bomb = Skill::Mini_Bomb, colour = Skill::Colour_Bomb;
    // Equal pairs are tested first because the set tests below would accept them too: two bombs
    // both lie in {line, row, bomb} and would come out as Tow_Line_Bomb. What reaches the sets is
    // a mixed pair in either order, so row with bomb and bomb with row give the same result.
    if (Skill::Is_Line(sa) && Skill::Is_Line(sb)) return Tow_Lines;
    if (sa == bomb && sb == bomb) return Tow_Bombs;
    if (sa == colour && sb == colour) return Tow_Colour_Bombs;
    if (in(sa, {line, row, bomb}) && in(sb, {line, row, bomb})) return Tow_Line_Bomb;
    if (in(sa, {line, row, colour}) && in(sb, {line, row, colour})) return Tow_Line_Colour_Bomb;
    if (in(sa, {bomb, colour}) && in(sb, {bomb, colour})) return Tow_Bomb_Colour_Bomb;
    return Tow_From_Skills;  // no combination: the caller reports it
}

void C_Fight_Layer::TowSkill_Lines(C_Monster* a, C_Monster* b, C_Monster* centre) {
    // The position is copied before the centre is removed, so the sweeps below do not depend on
    // the monster any more.
    const int c = centre->Map_X, r = centre->Map_Y;
    Skill_Open_Action(true, Effect_Row, centre, nullptr);
    Skill_Open_Action(true, Effect_Column, centre, nullptr);
    TowSkill_Score_Remove(a, b);
    for (int x = 0; x < Map_W; ++x) TowSkill_Clear(x, r);
    for (int y = 0; y < Map_H; ++y) TowSkill_Clear(c, y);
}

void C_Fight_Layer::TowSkill_Line_Bomb(C_Monster* a, C_Monster* b, C_Monster* centre) {
    const int c = centre->Map_X, r = centre->Map_Y;
    Skill_Open_Action(true, Effect_Row, centre, nullptr);
    Skill_Open_Action(true, Effect_Column, centre, nullptr);
    // The beams of the neighbouring rows and columns start at the first colour monster of each.
    auto first_in_row = [this](int y) -> C_Monster* {
        for (int x = 0; x < Map_W; ++x) {
            C_Monster* m = Lattice[x][y].Monster;
            if (m && Kind::Is_Colour(m->Monster_ID)) return m;
        }
        return nullptr;
    };
    auto first_in_column = [this](int x) -> C_Monster* {
        for (int y = 0; y < Map_H; ++y) {
            C_Monster* m = Lattice[x][y].Monster;
            if (m && Kind::Is_Colour(m->Monster_ID)) return m;
        }
        return nullptr;
    };
    auto beam = [this](C_Monster* m, int effect) {
        if (m) Skill_Open_Action(false, effect, m, nullptr);
    };
    // These flags keep the finders inside the board, since they index Lattice directly without a
    // bounds check. With the centre at column 0, row 3, rows 2 to 4 and columns 0 and 1 are hit,
    // and there is no column to the left.
    const bool above = r + 1 <= Map_H - 1, below = r - 1 >= 0;
    const bool leftwards = c - 1 >= 0, rightwards = c + 1 <= Map_W - 1;
    // The beams start before anything is removed, while the lines still hold their monsters. A
    // line without a colour monster yields null and gets no beam.
    if (above) beam(first_in_row(r + 1), Effect_Row);
    if (below) beam(first_in_row(r - 1), Effect_Row);
    if (leftwards) beam(first_in_column(c - 1), Effect_Column);
    if (rightwards) beam(first_in_column(c + 1), Effect_Column);
    TowSkill_Score_Remove(a, b);
    for (int x = 0; x < Map_W; ++x) {
        TowSkill_Clear(x, r);
        if (below) TowSkill_Clear(x, r - 1);
        if (above) TowSkill_Clear(x, r + 1);
    }
    for (int y = 0; y < Map_H; ++y) {
        TowSkill_Clear(c, y);
        if (leftwards) TowSkill_Clear(c - 1, y);
        if (rightwards) TowSkill_Clear(c + 1, y);
    }
}

void C_Fight_Layer::TowSkill_Bombs(C_Monster* a, C_Monster* centre) {
    const int c = centre->Map_X, r = centre->Map_Y;
    Skill_Open_Action(true, Effect_Blast, centre, nullptr);
    Skill_Score(a);
    a->Skill_ID = Skill::Plain;
    V_Monster_Remove(a);
    // The blast covers 5 x 5 cells without its centre: around column 4, row 3 that is columns 2 to
    // 6 and rows 1 to 5, 24 cells. After a swap the spared centre is b, which has to survive for
    // the second blast.
    for (int x = c - 2; x <= c + 2; ++x)
        for (int y = r - 2; y <= r + 2; ++y)
            if (Lattice_At(x, y) && !(x == c && y == r)) TowSkill_Clear(x, y);
    // Two phases: the first blast leaves the second waiting for the next settle pass.
    if (!TowMiNiDan_IsWait) {
        TowMiNiDan_IsWait = true;
    } else {
        // Clearing the flag lets the next bomb pair begin with its first phase again.
        TowMiNiDan_IsWait = false;
        Skill_Score(a);
        a->Skill_ID = Skill::Plain;
        V_Monster_Remove(a);
    }
}

void C_Fight_Layer::TowSkill_Line_Colour_Bomb(C_Monster* a, C_Monster* b) {
    // The line and its colour are picked before the removal, which resets both skills to Plain and
    // would make the two partners indistinguishable.
    C_Monster* line = Skill::Is_Line(a->Skill_ID) ? a : b;
    const int colour = line->Monster_ID;
    TowSkill_Score_Remove(a, b);
    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y) {
            C_Monster* m = Lattice[x][y].IsLattice ? Lattice[x][y].Monster : nullptr;
            // Monsters that already carry a skill keep it; only plain ones of the line's colour
            // are converted.
            if (!m || m->Skill_ID != Skill::Plain || m->Monster_ID != colour) continue;
            Monster_GetSkill(My_Random() % 2 == 0 ? Skill::Line_Column : Skill::Line_Row, m);
            Skill_Open_Action(false, Effect_Beam, line, m);
        }
}

void C_Fight_Layer::TowSkill_Bomb_Colour_Bomb(C_Monster* a, C_Monster* b) {
    C_Monster* bomb = a->Skill_ID == Skill::Mini_Bomb ? a : b;
    C_Monster* caise = a->Skill_ID == Skill::Mini_Bomb ? b : a;
    const int colour = bomb->Monster_ID;
    Skill_Score(caise);
    caise->Skill_ID = Skill::Plain;
    V_Monster_Remove(caise);
    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y) {
            C_Monster* m = Lattice[x][y].IsLattice ? Lattice[x][y].Monster : nullptr;
            // The swapped bomb is not removed and still has its Mini_Bomb skill, so this test
            // passes over it.
            if (!m || m->Skill_ID != Skill::Plain || m->Monster_ID != colour) continue;
            Monster_GetSkill(Skill::Mini_Bomb, m);
            Skill_Open_Action(true, Effect_Beam, bomb, m);
        }
}

void C_Fight_Layer::TowSkill_Colour_Bombs(C_Monster* a, C_Monster* b) {
    board::Sound("Music/Sound/caise.ogg");
    TowSkill_Score_Remove(a, b);
    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y) TowSkill_Clear(x, y);
}
