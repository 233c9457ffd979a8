// The match check of one monster (shape, special left behind, points, popup), the single
// removal every path uses, the collection of collectables, and the score popups.
#include "board/C_Fight_Layer.h"

#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "level_data/XML_Scene_Load.h"

// Finds the match around one monster and turns it into points, a special piece and emptied cells.
// The runs of equal kinds are counted in four directions, leaving out the monster itself, and
// Monster_Remove_PD tests the largest shapes first. Monster_Remove then sweeps the runs, and
// V_Monster_Remove empties each cell and queues it in V_Lattice, from which the fall pass refills
// the board. The runs must be counted before anything is removed, because the count reads the live
// cells. Points pass through Lattice_GetScore, which also feeds the boss damage, while the callers
// add to Score_Num themselves.
int C_Fight_Layer::Monster_Remove_PD_2(C_Monster* monster, int direction) {
    if (!monster) return 0;
    C_Lattice* cell = Lattice_At(monster->Map_X, monster->Map_Y);
    int run = 0;
    while (cell) {
        C_Lattice* next = cell->Neighbour(direction);
        if (!next || !next->IsLattice || next->IsStone || !next->Monster) break;
        if (next->Monster->Monster_ID != monster->Monster_ID) break;
        ++run;
        cell = next;
    }
    return run;
}

// Moves the popup from the monster towards the middle of its run, 30 units for each cell by which
// one side is longer. With 2 above and 0 below, d is -60 and the popup rises by 60, since up is
// positive y. Equal sides need no shift.
eng::Vec2 C_Fight_Layer::Score_Point_Count(int a, int b, bool horizontal) {
    if (a == b) return {0, 0};
    const float d = 30.0f * (b - a);
    return horizontal ? eng::Vec2(d, 0) : eng::Vec2(0, -d);
}

// Points add up on the cell until GetScore_Show_Now shows and clears them, while the offset and
// kind of the last call win. A cell that took 1000 for its layer and then 80 for a match shows
// 1080.
void C_Fight_Layer::Lattice_GetScore(int x, int y, int points, int kind, eng::Vec2 offset) {
    C_Lattice* c = Lattice_At(x, y);
    if (!c || !c->IsLattice) return;
    c->GetScore_Num += points;
    c->GetScore_Point = c->Lattice_Point + offset;
    BossLife_Count(points);
    c->GetScore_MonsterID = kind;
}

void C_Fight_Layer::GetScore_Show_Now(C_Lattice* lattice) {
    if (!lattice) return;
    Events().GetScore_Show(lattice->GetScore_Point, lattice->GetScore_Num, lattice->GetScore_MonsterID);
    lattice->GetScore_Num = 0;
    lattice->GetScore_MonsterID = 0;
}

C_Monster* C_Fight_Layer::Monster_Remove(int up, int down, int left, int right, C_Monster* monster,
                                         int code, bool remove_self) {
    if (!monster || monster->IsNull()) return nullptr;
    // The new special is given before the sweep. A code outside this range leaves the piece as it
    // is.
    if (code >= Skill::Line_Column && code <= Skill::Merge_To_3) Monster_GetSkill(code, monster);
    const int x = monster->Map_X, y = monster->Map_Y;
    auto sweep = [this](int x0, int y0, int dx, int dy, int n) {
        for (int i = 1; i <= n; ++i) {
            C_Lattice* c = Lattice_At(x0 + dx * i, y0 + dy * i);
            if (!c) break;
            // The cell is read afresh at each step, because an earlier removal in this sweep may
            // have set off a special that emptied it. An empty cell is passed over, but the
            // board's edge ends the arm.
            C_Monster* o = c->Monster;
            if (!o) continue;
            if (o->Monster_ID == Kind::Colour_Bomb || Kind::Is_Collectable(o->Monster_ID)) continue;
            V_Monster_Remove(o);
        }
    };
    sweep(x, y, 0, 1, up);
    sweep(x, y, 0, -1, down);
    sweep(x, y, -1, 0, left);
    sweep(x, y, 1, 0, right);
    if (remove_self && monster->Monster_ID != Kind::Colour_Bomb && !Kind::Is_Collectable(monster->Monster_ID) &&
        !Kind::Is_Merge_Piece(monster->Monster_ID)) {
        V_Monster_Remove(monster);
        return nullptr;
    }
    return monster;
}

bool C_Fight_Layer::Monster_Remove_PD(C_Monster* m, bool all, bool collect) {
    if (IsZhiYing && ZhiYing_IsNextRemove) {
        ZhiYing_IsNextRemove = false;
        ZhiYing_PD_IDJia();
    }
    if (!m || m->IsNull()) return false;
    if (!all) ++Check_Num;

    bool matched = false;
    const int kind = m->Monster_ID;
    if (!Monster_IsOnBoard(m)) {
        // It has left its lattice (a special fired by its partner's line removed it before its
        // own check): it counts as a check of its swap, but is never matched or scored, for
        // its old cell is no longer its own.
    } else if (ALL_MoShi == Mode::Collect && Kind::Is_Collectable(kind)) {
        if (collect) Collect_At_Bottom(m);
    } else if (kind == Kind::Merge_1 || kind == Kind::Merge_2) {
        matched = Match_Merge_Piece(Match_Check_Of(m));
    } else if (Kind::Is_Colour(kind)) {
        matched = Match_Colour(Match_Check_Of(m));
    }
    Check_Done(all);
    // A match restarts the idle hint's clock and stops its shaking, as a touch does.
    if (matched) TiShi_Remove();
    return matched;
}

C_Fight_Layer::Match_Check C_Fight_Layer::Match_Check_Of(C_Monster* m) {
    Match_Check c;
    c.monster = m;
    c.x = m->Map_X;
    c.y = m->Map_Y;
    c.kind = m->Monster_ID;
    c.at = Lattice[c.x][c.y].Lattice_Point;
    c.up = Monster_Remove_PD_2(m, Dir::Up);
    c.down = Monster_Remove_PD_2(m, Dir::Down);
    c.left = Monster_Remove_PD_2(m, Dir::Left);
    c.right = Monster_Remove_PD_2(m, Dir::Right);
    // A special fires instead of being made another (a fixed piece of the level file may carry
    // code 6 as its skill: it counts as one).
    c.special = m->Skill_ID >= Skill::Line_Column && m->Skill_ID <= Skill::Merge_To_2;
    return c;
}

void C_Fight_Layer::Collect_At_Bottom(C_Monster* m) {
    const int kind = m->Monster_ID;
    int bottom = -1;
    for (int y = 0; y < Map_H && bottom < 0; ++y)
        for (int x = 0; x < Map_W; ++x)
            if (Lattice[x][y].IsLattice || Lattice[x][y].IsStone) { bottom = y; break; }
    if (m->Map_Y != bottom) return;
    Lattice_GetScore(m->Map_X, m->Map_Y, 2000, Popup_No_Colour, {0, 0});
    Score_Num += 2000;
    board::Sound(board::Fmt("Music/Sound/shouji_%d.ogg", kind - Kind::Collectable_First + 1));
    for (int i = 0; i < 3; ++i) {
        if (kind != ALL_XML_Scene.Get_ShouJiTagID(i)) continue;
        ShouJi_Count[i] -= 1;
        Events().Goal_Done(i, kind);
        break;
    }
    V_Monster_Remove(m);
}

bool C_Fight_Layer::Match_Merge_Piece(const Match_Check& c) {
    C_Monster* m = c.monster;
    const int code = c.kind == Kind::Merge_1 ? Skill::Merge_To_2 : Skill::Merge_To_3;
    eng::Vec2 offset;
    bool merged = false;
    if (c.vertical() >= 2) {
        Monster_Remove(c.up, c.down, 0, 0, m, code, false);
        offset = Score_Point_Count(c.up, c.down, false);
        merged = true;
    }
    if (c.horizontal() >= 2) {
        // A piece lined up both ways merges once: the second run only goes.
        Monster_Remove(0, 0, c.left, c.right, m, merged ? Skill::Plain : code, false);
        offset = Score_Point_Count(c.left, c.right, true);
        merged = true;
    }
    if (!merged) return false;
    const int points = code == Skill::Merge_To_2 ? 1000 : 2000;
    Score_Num += points;
    Step_Score = points;
    Lattice_GetScore(m->Map_X, m->Map_Y, points, Popup_No_Colour, offset);
    GetScore_Show_Now(Lattice_At(m->Map_X, m->Map_Y));
    return true;
}

bool C_Fight_Layer::Match_Colour(const Match_Check& c) {
    // Only the colours match. Runs of colour bombs, collectables or level-3 merge pieces
    // remove nothing, so they are not counted as matches (a "match" that removes nothing
    // would hold the board in its settle loop for ever).
    const int up = c.up, down = c.down, left = c.left, right = c.right;
    const int vertical = c.vertical(), horizontal = c.horizontal();
    if (vertical >= 4 || horizontal >= 4) {
        ++Combo_Num;
        Match_Long_Line(c);
    } else if (((up >= 2 || down >= 2) && (left >= 2 || right >= 2)) ||
               (left >= 1 && right >= 1 && (up >= 2 || down >= 2)) ||
               (up >= 1 && down >= 1 && (left >= 2 || right >= 2)) ||
               (up >= 1 && down >= 1 && left >= 1 && right >= 1)) {
        ++Combo_Num;
        Match_Crossing(c);
    } else if (vertical == 2 || vertical == 3 || horizontal == 2 || horizontal == 3) {
        ++Combo_Num;
        Match_Short_Line(c);
    } else {
        return false;
    }
    return true;
}

void C_Fight_Layer::Match_Score(const Match_Check& c, int points, eng::Vec2 offset) {
    Score_Num += points;
    Step_Score = points;
    const int chain = Events().AC_ChengJiu(Combo_Num, c.at + offset);
    Lattice_GetScore(c.x, c.y, chain + points, c.kind, offset);
    GetScore_Show_Now(Lattice_At(c.x, c.y));
}

void C_Fight_Layer::Match_Long_Line(const Match_Check& c) {
    C_Monster* m = c.monster;
    const int vertical = c.vertical(), horizontal = c.horizontal();
    const int made = c.special ? Skill::Plain : Skill::Colour_Bomb;
    if (horizontal >= 4) {
        Monster_Remove(0, 0, c.left, c.right, m, made, c.special);
        Match_Score(c, horizontal > 5 ? 380 : 280, Score_Point_Count(c.left, c.right, true));
    } else {
        Monster_Remove(c.up, c.down, 0, 0, m, made, c.special);
        Match_Score(c, vertical > 5 ? 380 : 280, Score_Point_Count(c.up, c.down, false));
    }
    // The crossing run of a line of six or more goes too, for 80 points more; its popup waits
    // for the cell's monster to go.
    auto arm = [&](int u, int d, int l, int r) {
        Monster_Remove(u, d, l, r, m, Skill::Plain, false);
        Score_Num += 80;
        Step_Score = 80;
        const int chain = Events().AC_ChengJiu(Combo_Num, c.at);
        Lattice_GetScore(c.x, c.y, chain + 80, c.kind, {0, 0});
    };
    if (vertical <= 4 && horizontal > 4 && vertical >= 2) arm(c.up, c.down, 0, 0);
    if (vertical > 4 && horizontal >= 2) arm(0, 0, c.left, c.right);
}

void C_Fight_Layer::Match_Crossing(const Match_Check& c) {
    if (c.special) Monster_Remove(c.up, c.down, c.left, c.right, c.monster, Skill::Plain, true);
    else Monster_Remove(c.up, c.down, c.left, c.right, c.monster, Skill::Mini_Bomb, false);
    const int n = c.up + c.down + c.left + c.right;
    Match_Score(c, 180 + (n > 4 ? (n - 4) * 100 : 0), {0, 0});
}

void C_Fight_Layer::Match_Short_Line(const Match_Check& c) {
    C_Monster* m = c.monster;
    if (c.vertical() == 2) {
        Monster_Remove(c.up, c.down, 0, 0, m, Skill::Plain, true);
        Match_Score(c, 80, Score_Point_Count(c.up, c.down, false));
    } else if (c.vertical() == 3) {
        Monster_Remove(c.up, c.down, 0, 0, m, c.special ? Skill::Plain : Skill::Line_Row, c.special);
        Match_Score(c, 120, Score_Point_Count(c.up, c.down, false));
    } else if (c.horizontal() == 2) {
        Monster_Remove(0, 0, c.left, c.right, m, Skill::Plain, true);
        Match_Score(c, 80, Score_Point_Count(c.left, c.right, true));
    } else {
        Monster_Remove(0, 0, c.left, c.right, m, c.special ? Skill::Plain : Skill::Line_Column, c.special);
        Match_Score(c, 120, Score_Point_Count(c.left, c.right, true));
    }
}

void C_Fight_Layer::Check_Done(bool all) {
    // A swap's checks ask for the fall after the second of them (or when neither of its
    // monsters is left to check); a settle pass's checks, or one outside any swap, at once.
    auto request = [this]() {
        if (!V_Lattice.empty() && !IsDown_Wait) Monster_Down_Request();
    };
    if (all) {
        request();
    } else if (!Swap_Monster_1 && !Swap_Monster_2) {
        Check_Num = 0;
        request();
    } else if (Check_Num == 2) {
        Check_Num = 0;
        request();
    } else {
        const bool invalid1 = !Monster_IsOnBoard(Change_Monster_1);
        const bool invalid2 = !Monster_IsOnBoard(Change_Monster_2);
        if (invalid1 && invalid2) {
            Check_Num = 0;
            request();
        }
    }
}

// Takes one life from the monster and, when none is left, empties its cell at once. The skill
// opens even if the monster survives the hit.
void C_Fight_Layer::V_Monster_Remove(C_Monster* m) {
    if (!m || m->IsNull()) return;
    C_Lattice* cell = Lattice_At(m->Map_X, m->Map_Y);
    // Only the monster standing on its cell can be removed: a record that already left the
    // board (or whose cell holds another monster) is not removed twice.
    if (!cell || cell->Monster != m) return;
    if (m->Skill_ID == Skill::Mini_Bomb && IsTowSkill && m->Life == 1) return;
    if (Kind::Is_Colour(m->Monster_ID)) board::Sound(board::Fmt("Music/Sound/xiaochu_%d.ogg", m->Monster_ID));
    // The cell's own layer loses one life per removal, whatever happens to the monster. A
    // LatticeLife of 2 takes two removals, pays 1000 for each and plays the breaking sound on the
    // second.
    if (cell->LatticeLife > 0) {
        cell->LatticeLife -= 1;
        cell->Lattice_Life_Count();
        if (cell->LatticeLife == 0) board::Sound("Music/Sound/ice_break.ogg");
        Lattice_GetScore(m->Map_X, m->Map_Y, 1000, m->Monster_ID, {0, 0});
        Score_Num += 1000;
    }
    // A mini bomb loses no life here, so one with life left is still on its cell when Skill_Open
    // receives it.
    if (m->Skill_ID != Skill::Mini_Bomb) m->Life -= 1;
    if (m->Life < 1) {
        if (Swap_Monster_1 && Swap_Monster_1 == m) Swap_Monster_1 = nullptr;
        if (Swap_Monster_2 && Swap_Monster_2 == m) Swap_Monster_2 = nullptr;
        if (!m->IsDead) {
            m->Monster_Remove();
            // The sprite is held by reference for its last half second, as the cell can be
            // refilled before then.
            eng::RefPtr<eng::Sprite> sprite(m->Monster_Sprite);
            runAction(eng::Sequence::create(
                eng::DelayTime::create(0.5f),
                eng::CallFunc::create([this, sprite](eng::Node* n) { Monster_Dead_Remove(n, sprite.get()); })));
            V_Lattice_PushBack(cell);
        }
    }
    // For a monster that has died, the cell is already empty here. A skill that reaches back to it
    // is stopped by the test of cell->Monster above, so it cannot fire twice.
    Skill_Open(m->Skill_ID, m);
    Stone_Remove(m);
}

void C_Fight_Layer::V_Lattice_PushBack(C_Lattice* lattice) {
    if (!lattice) return;
    // The monster is cleared even if the cell is already queued, because Monster_Down abandons its
    // pass on a queued cell that still holds one. A caller moving a monster must therefore place
    // it in its new cell first, as GetFather does.
    lattice->Monster = nullptr;
    for (C_Lattice* c : V_Lattice)
        if (c->Map_X == lattice->Map_X && c->Map_Y == lattice->Map_Y) return;
    V_Lattice.push_back(lattice);
}

void C_Fight_Layer::Score_Count() { Events().Score_Count(Score_Num); }

void C_Fight_Layer::Step_Count() {
    if (ALL_XML_Scene.Get_IsTime()) return;
    Events().Step_Count(Step_Num);
}

int C_Fight_Layer::ChengJiu_Bonus() {
    if (Combo_Num < 2) return 0;
    // A step of 80 points at combo 3 adds 160; the first match of a chain adds nothing.
    const int bonus = Step_Score * (Combo_Num - 1);
    Score_Num += bonus;
    return bonus;
}

void C_Fight_Layer::HeCheng_3_Remove(C_Monster* monster) {
    if (!monster) return;
    // The serial is noted now so that the record can be checked against it after the delay; if
    // Monster_Get then returns null, nothing is removed.
    const unsigned serial = monster->Serial;
    runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f),
        eng::CallFunc::create([this, monster, serial](eng::Node* n) {
            Remove_Monster_HuiDiao(n, Monster_Get(monster, serial));
        })));
}

void C_Fight_Layer::Remove_Monster_HuiDiao(eng::Node* node, C_Monster* monster) {
    (void)node;
    if (monster) V_Monster_Remove(monster);
}

void C_Fight_Layer::Monster_Dead_Remove(eng::Node* node, eng::Sprite* sprite) {
    (void)node;
    if (sprite) sprite->removeFromParent();
}
