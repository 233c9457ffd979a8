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

// Returns true only for a match or merge; collecting a piece returns false. With all set, the
// check stands apart from a swap and asks for the fall at once. Otherwise Check_Num holds the fall
// back until both swapped monsters have been checked.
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
        if (collect) {
            // The bottom is the lowest used row of the whole board, stones included, not of the
            // column. A collectable resting at the end of a shorter column is therefore not taken.
            int bottom = -1;
            for (int y = 0; y < Map_H && bottom < 0; ++y)
                for (int x = 0; x < Map_W; ++x)
                    if (Lattice[x][y].IsLattice || Lattice[x][y].IsStone) { bottom = y; break; }
            if (m->Map_Y == bottom) {
                Lattice_GetScore(m->Map_X, m->Map_Y, 2000, Popup_No_Colour, {0, 0});
                Score_Num += 2000;
                board::Sound(board::Fmt("Music/Sound/shouji_%d.ogg", kind - Kind::Collectable_First + 1));
                for (int i = 0; i < 3; ++i) {
                    if (kind != ALL_XML_Scene.Get_ShouJiTagID(i)) continue;
                    ShouJi_Count[i] -= 1;
                    Events().Goal_Done(i, kind);
                    // Stopping at the first fitting slot makes one piece count towards one goal
                    // only.
                    break;
                }
                V_Monster_Remove(m);
            }
        }
    } else if (kind == Kind::Merge_1 || kind == Kind::Merge_2) {
        const int up = Monster_Remove_PD_2(m, Dir::Up), down = Monster_Remove_PD_2(m, Dir::Down);
        const int left = Monster_Remove_PD_2(m, Dir::Left), right = Monster_Remove_PD_2(m, Dir::Right);
        const int code = kind == Kind::Merge_1 ? Skill::Merge_To_2 : Skill::Merge_To_3;
        eng::Vec2 offset;
        bool merged = false;
        // Two neighbours plus the monster itself make three in line.
        if (up + down >= 2) {
            Monster_Remove(up, down, 0, 0, m, code, false);
            offset = Score_Point_Count(up, down, false);
            merged = true;
        }
        if (left + right >= 2) {
            // A piece lined up both ways merges once: the second run only goes.
            Monster_Remove(0, 0, left, right, m, merged ? Skill::Plain : code, false);
            offset = Score_Point_Count(left, right, true);
            merged = true;
        }
        if (merged) {
            matched = true;
            // A merge both ways is paid once, and its popup takes the offset of the horizontal
            // run.
            const int points = code == Skill::Merge_To_2 ? 1000 : 2000;
            Score_Num += points;
            Step_Score = points;
            Lattice_GetScore(m->Map_X, m->Map_Y, points, Popup_No_Colour, offset);
            GetScore_Show_Now(Lattice_At(m->Map_X, m->Map_Y));
        }
    } else if (Kind::Is_Colour(kind)) {
        // Only the colours match. Runs of colour bombs, collectables or level-3 merge pieces
        // remove nothing, so they are not counted as matches (a "match" that removes nothing
        // would hold the board in its settle loop for ever).
        const int up = Monster_Remove_PD_2(m, Dir::Up), down = Monster_Remove_PD_2(m, Dir::Down);
        const int left = Monster_Remove_PD_2(m, Dir::Left), right = Monster_Remove_PD_2(m, Dir::Right);
        const int vertical = up + down, horizontal = left + right;
        // A special fires instead of being made another (a fixed piece of the level file may
        // carry code 6 as its skill: it counts as one).
        const bool special = m->Skill_ID >= Skill::Line_Column && m->Skill_ID <= Skill::Merge_To_2;
        // The position is noted now because the score is booked after the removal, when the
        // monster may have left its cell.
        const int x = m->Map_X, y = m->Map_Y;
        const eng::Vec2 at = Lattice[x][y].Lattice_Point;

        auto score = [&](int base, int extra, eng::Vec2 offset) {
            Score_Num += base + extra;
            // ChengJiu_Bonus works from Step_Score and Combo_Num, so both are set before the event
            // goes out. The chain value it returns goes into the popup and boss damage, and is not
            // added to Score_Num here.
            Step_Score = base + extra;
            const int chain = Events().AC_ChengJiu(Combo_Num, at + offset);
            Lattice_GetScore(x, y, chain + base + extra, kind, offset);
            GetScore_Show_Now(Lattice_At(x, y));
        };

        if (vertical >= 4 || horizontal >= 4) {
            ++Combo_Num;
            int base;
            eng::Vec2 offset;
            if (horizontal >= 4) {
                Monster_Remove(0, 0, left, right, m, special ? Skill::Plain : Skill::Colour_Bomb, special);
                // Left 2 and right 2 make five in a row for 280; it takes six neighbours, seven in
                // a row, to earn 380.
                base = horizontal > 5 ? 380 : 280;
                offset = Score_Point_Count(left, right, true);
            } else {
                Monster_Remove(up, down, 0, 0, m, special ? Skill::Plain : Skill::Colour_Bomb, special);
                base = vertical > 5 ? 380 : 280;
                offset = Score_Point_Count(up, down, false);
            }
            score(base, 0, offset);
            auto arm = [&](int u, int d, int l, int r) {
                Monster_Remove(u, d, l, r, m, Skill::Plain, false);
                Score_Num += 80;
                Step_Score = 80;
                const int chain = Events().AC_ChengJiu(Combo_Num, at);
                Lattice_GetScore(x, y, chain + 80, kind, {0, 0});  // shown when the cell's monster goes
            };
            // With 5 neighbours across and 2 up or down, the row pays 280 and the crossing column
            // goes too for another 80.
            if (vertical <= 4 && horizontal > 4 && vertical >= 2) arm(up, down, 0, 0);
            if (vertical > 4 && horizontal >= 2) arm(0, 0, left, right);
            matched = true;
        } else if (((up >= 2 || down >= 2) && (left >= 2 || right >= 2)) ||
                   (left >= 1 && right >= 1 && (up >= 2 || down >= 2)) ||
                   (up >= 1 && down >= 1 && (left >= 2 || right >= 2)) ||
                   (up >= 1 && down >= 1 && left >= 1 && right >= 1)) {
            ++Combo_Num;
            if (special) Monster_Remove(up, down, left, right, m, Skill::Plain, true);
            else Monster_Remove(up, down, left, right, m, Skill::Mini_Bomb, false);
            // The shapes accepted here have at least 4 neighbours. Up 2, left 1 and right 2 give n
            // = 5, so the score is 180 + 100 = 280.
            const int n = up + down + left + right;
            score(180, n > 4 ? (n - 4) * 100 : 0, {0, 0});
            matched = true;
        } else if (vertical == 2 || vertical == 3 || horizontal == 2 || horizontal == 3) {
            // If both axes held two or more, a branch above has already taken the shape. Only one
            // axis is a run here, and a single equal neighbour on the other axis stays.
            ++Combo_Num;
            if (vertical == 2) {
                Monster_Remove(up, down, 0, 0, m, Skill::Plain, true);
                score(80, 0, Score_Point_Count(up, down, false));
            } else if (vertical == 3) {
                // Four in a column leave a Line_Row special in the monster's place, and four in a
                // row leave a Line_Column. A monster that is already special is removed with its
                // run instead.
                Monster_Remove(up, down, 0, 0, m, special ? Skill::Plain : Skill::Line_Row, special);
                score(120, 0, Score_Point_Count(up, down, false));
            } else if (horizontal == 2) {
                Monster_Remove(0, 0, left, right, m, Skill::Plain, true);
                score(80, 0, Score_Point_Count(left, right, true));
            } else {
                Monster_Remove(0, 0, left, right, m, special ? Skill::Plain : Skill::Line_Column, special);
                score(120, 0, Score_Point_Count(left, right, true));
            }
            matched = true;
        }
    }

    // Fall request and swap bookkeeping.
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
        // When both monsters of the swap have left the board, the fall is requested without
        // waiting for the second check.
        const bool invalid1 = !Monster_IsOnBoard(Change_Monster_1);
        const bool invalid2 = !Monster_IsOnBoard(Change_Monster_2);
        if (invalid1 && invalid2) {
            Check_Num = 0;
            request();
        }
    }

    if (matched) {
        // A match restarts the hint timer and takes up to three hinted monsters out of their hint
        // state.
        TiShi_Time = 0;
        if (IsTiShi) {
            IsTiShi = false;
            int n = 0;
            for (int x = 0; x < Map_W && n < 3; ++x)
                for (int y = 0; y < Map_H && n < 3; ++y) {
                    C_Monster* o = Lattice[x][y].Monster;
                    if (o && o->Action_State == C_Monster::State_Hint) { o->RunAction_1(); ++n; }
                }
        }
    }
    return matched;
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
