// Touch input on the board: the press, the drag that picks a neighbour, the swap with its
// end callbacks, the swap back, and the swap card and hammer when they take over a touch.
#include "board/C_Fight_Layer.h"

#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "common/Prop_Record.h"

namespace {
const float Swap_Time = 0.3f;
}

void C_Fight_Layer::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    if (touches.empty() || Is_Cleared) return;
    const eng::Vec2 raw = convertToNodeSpace(touches.front().location);
    const eng::Vec2 onBoard = raw - Board_Origin;
    TiShi_Remove();

    const Board_Events& screen = Events();
    if (!screen.IsPause() && !screen.IsPropRun()) {
        if (!IsCanTouch || !IsBegin) return;
        if (!TouchToLattice(Touch_Lattice, onBoard)) return;
        if (IsZhiYing) {
            // Taps on a text step are the fight scene's: its layer sees every touch after the
            // board, and one tap must move the guide on by one step only.
            if (!ZhiYing_IsSwapStep()) return;
            ZhiYing_IsTouch = 0;
            if (!ZhiYing_ChouseIsTrue(Touch_Lattice.X, Touch_Lattice.Y)) return;
        }
        Step_Score = 0;
        Combo_Num = 0;
        Events().Move_Begun();
        IsTouching = true;
        Touch_Point = raw;
        return;
    }
    const int armed = screen.Prop_Armed();
    if (armed == Prop::ZhiHuanKa) {
        _Map_Lattice_XY at;
        if (!TouchToLattice(at, onBoard)) return;
        C_Lattice* cell = Lattice_At(at.X, at.Y);
        C_Monster* m = cell ? cell->Monster : nullptr;
        // The card swaps once: taps while its swap is on the way pick nothing.
        if (ZhiHuanKa_IsRun) return;
        if (!m || Kind::Is_Collectable(m->Monster_ID)) return;
        // A first pick that has left its lattice since is forgotten: this tap picks anew.
        if (!Monster_IsOnBoard(Prop_Monster_1)) Prop_Monster_1 = nullptr;
        if (!Prop_Monster_1) {
            Prop_Monster_1 = m;
            if (IsZhiYing && ALL_Chouse_GuanQia == 9 && ZhiYing_Step == 2) ZhiYing_PD_IDJia();
        } else if (Prop_Monster_1 != m) {
            Prop_Monster_2 = m;
            // The swap and the cascade it may start are one move: no other swap meanwhile.
            ZhiHuanKa_IsRun = true;
            IsCanTouch = false;
            Monster_Change(Prop_Monster_1, Prop_Monster_2, false);
            Prop_Monster_1 = Prop_Monster_2 = nullptr;
            Events().ZhiYing_Str_Hide();
            Events().ZhiHuanKa_Picked(IsZhiYing);
        }
        return;
    }

    if (armed == Prop::XiaoTieChui) {
        _Map_Lattice_XY at;
        if (!TouchToLattice(at, onBoard)) return;
        C_Lattice* cell = Lattice_At(at.X, at.Y);
        C_Monster* m = cell ? cell->Monster : nullptr;
        if (!m || m->Monster_ID < Kind::Colour_Bomb || m->Monster_ID > Kind::Colour_Last) return;
        if (m->Skill_ID == Skill::Colour_Bomb) {
            // The bomb fires on a colour that is on the board. Draw cells at random as long as
            // such a colour exists at all (a board without one keeps the previous colour).
            bool any = false;
            for (int x = 0; x < Map_W && !any; ++x)
                for (int y = 0; y < Map_H && !any; ++y) {
                    const C_Monster* o = Lattice[x][y].Monster;
                    any = Lattice[x][y].IsLattice && o && Kind::Is_Colour(o->Monster_ID);
                }
            while (any) {
                const int x = board::Rand() % 9, y = board::Rand() % 7;
                const C_Lattice& c = Lattice[x][y];
                if (c.IsLattice && c.Monster && Kind::Is_Colour(c.Monster->Monster_ID)) {
                    CaiSe_MonsterID = c.Monster->Monster_ID;
                    break;
                }
            }
        }
        // The smash and what falls after it are one move: input comes back with the settle pass.
        IsCanTouch = false;
        V_Monster_Remove(m);
        Monster_Down_Request();
        Events().Prop_Used(Prop::XiaoTieChui);
        if (IsZhiYing && ALL_Chouse_GuanQia == 6) ZhiYing_PD_IDJia();
    }
}

void C_Fight_Layer::onTouchesMoved(const std::vector<eng::Touch>& touches) {
    if (touches.empty() || Is_Cleared) return;
    // A press made before a prop was pressed must not become a swap while the prop works.
    if (Events().IsPause() || Events().IsPropRun()) return;
    if (!IsCanTouch || !IsTouching || !IsBegin) return;
    const eng::Vec2 raw = convertToNodeSpace(touches.front().location);
    const float d = Apoint_Bpoint_Count(raw, Touch_Point);
    if (!(d > 30 * Board_Scale)) return;

    if (MoShi != Mode::Time) IsStep = true;
    Change_HuiDiao_Num = 0;
    const float a = Apoint_Bpoint_AnlgeCount_2(Touch_Point, raw);
    IsTouching = false;
    int direction = 0;
    if (a >= 45 && a <= 135) direction = Dir::Up;
    else if (a >= 135 || a <= -135) direction = Dir::Left;
    else if (a >= -45 && a <= 45) direction = Dir::Right;
    else if (a >= -135 && a <= -45) direction = Dir::Down;
    if (direction == 0) return;  // not a number
    if (IsZhiYing) {
        if (direction != ZhiYing_Direction) return;
        ZhiYing_IsNextDown = true;
        Events().ZhiYing_Str_Hide();
    }
    Monster_PDChange(Touch_Lattice, direction);
}

void C_Fight_Layer::onTouchesEnded(const std::vector<eng::Touch>& touches) {
    (void)touches;
    if (Events().IsPause()) return;
    IsTouching = false;
}

void C_Fight_Layer::Monster_PDChange(_Map_Lattice_XY address, int direction) {
    C_Lattice* from = Lattice_At(address.X, address.Y);
    if (!from) return;
    C_Lattice* to = from->Neighbour(direction);
    if (!to || !to->IsLattice || to->IsStone) return;
    IsCanTouch = false;
    C_Monster* a = to->Monster;
    C_Monster* b = from->Monster;
    if (!a || !b || a->IsNull() || b->IsNull()) {
        IsCanTouch = true;
        return;
    }
    Monster_Change(a, b, false);
}

bool C_Fight_Layer::Monster_Change(C_Monster* a, C_Monster* b, bool back) {
    // Only two monsters standing on their lattices change places: a record that a removal has
    // taken off the board must never be put back on a lattice.
    if (!Monster_IsOnBoard(a) || !Monster_IsOnBoard(b) || a == b) {
        if (ZhiHuanKa_IsRun && !back) {
            ZhiHuanKa_IsRun = false;
            IsCanTouch = true;
        }
        return false;
    }
    C_Lattice* cellA = Lattice_At(a->Map_X, a->Map_Y);
    C_Lattice* cellB = Lattice_At(b->Map_X, b->Map_Y);
    Swap_Monster_1 = a;
    Swap_Monster_2 = b;
    Change_Monster_1 = a;
    Change_Monster_2 = b;
    // The callbacks are counted per swap. An ordinary swap whose first monster matched leaves
    // the count at 1 after its second callback, and only a drag used to reset it: the swap
    // card's first callback then counted as its second.
    if (!back) Change_HuiDiao_Num = 0;

    const unsigned sa = a->Serial, sb = b->Serial;
    auto callback = [this](C_Monster* m, unsigned serial) {
        return eng::CallFunc::create([this, m, serial](eng::Node* n) {
            Monster_Move_HuiDiao(n, Monster_Get(m, serial));
        });
    };
    auto moveA = [&]() { return eng::MoveTo::create(Swap_Time, cellB->Lattice_Point); };
    auto moveB = [&]() { return eng::MoveTo::create(Swap_Time, cellA->Lattice_Point); };
    auto run = [](C_Monster* m, eng::Action* action) {
        action->setTag(C_Monster::Tag_Move);
        m->Monster_Sprite->runAction(action);
    };

    const bool both_special = a->Skill_ID != Skill::Plain && b->Skill_ID != Skill::Plain;
    const auto colour_pair = [](const C_Monster* bomb, const C_Monster* other) {
        return bomb->Skill_ID == Skill::Colour_Bomb && !Kind::Is_Collectable(other->Monster_ID) &&
               !Kind::Is_Merge_Piece(other->Monster_ID);
    };
    if (ZhiHuanKa_IsRun && !back) {
        IsTowSkill = false;
        IsCaiSe_Change = false;
        run(a, eng::Sequence::create(moveA(), callback(a, sa)));
        run(b, eng::Sequence::create(moveB(), eng::DelayTime::create(0.3f), callback(b, sb)));
    } else if (both_special || colour_pair(a, b) || colour_pair(b, a)) {
        if (back) {
            board::Error_Box("TowSkill Change is error", "warning");
            return false;
        }
        if (both_special) {
            IsTowSkill = true;
        } else {
            IsCaiSe_Change = true;
            if (b->Skill_ID == Skill::Colour_Bomb) {
                CaiSe_MonsterID = a->Monster_ID;
            } else {
                CaiSe_MonsterID = b->Monster_ID;
                Change_Monster_1 = b;
                Change_Monster_2 = a;
            }
        }
        run(a, eng::Sequence::create(moveA(), callback(a, sa)));
        run(b, eng::Sequence::create(moveB(), callback(b, sb)));
    } else {
        IsTowSkill = false;
        IsCaiSe_Change = false;
        if (!back) {
            run(a, eng::Sequence::create(moveA(), callback(a, sa)));
            run(b, eng::Sequence::create(moveB(), eng::DelayTime::create(0.05f), callback(b, sb)));
        } else {
            run(a, moveA());
            run(b, moveB());
        }
    }

    // The board holds the final positions at once; the animations only catch up.
    cellA->Monster = b;
    cellB->Monster = a;
    std::swap(a->Map_X, b->Map_X);
    std::swap(a->Map_Y, b->Map_Y);
    return true;
}

void C_Fight_Layer::Monster_Move_HuiDiao(eng::Node* node, C_Monster* monster) {
    (void)node;
    if (Is_Cleared) return;
    if (ZhiHuanKa_IsRun) {
        Monster_Remove_PD(monster, false, false);
        if (++Change_HuiDiao_Num >= 2) {
            Change_HuiDiao_Num = 0;
            ZhiHuanKa_IsRun = false;
            Events().Prop_Used(Prop::ZhiHuanKa);
            // The card may have made no line, or taken the board's last move away: the
            // settle pass searches the board again (and reshuffles it when it must) and gives
            // input back.
            Settle_After_Move();
        }
        return;
    }
    if (IsTowSkill) {
        if (TowSkill_HuiDiao_Num == 0) {
            ++TowSkill_HuiDiao_Num;
            TowSkill_Open(Monster_IsOnBoard(Change_Monster_1) ? Change_Monster_1 : nullptr,
                          Monster_IsOnBoard(Change_Monster_2) ? Change_Monster_2 : nullptr, Tow_From_Skills);
        } else {
            IsTowSkill = false;
            TowSkill_HuiDiao_Num = 0;
        }
        return;
    }
    if (IsCaiSe_Change) {
        if (CaiSe_HuiDiao_Num == 0) {
            ++CaiSe_HuiDiao_Num;
            if (Monster_IsOnBoard(Change_Monster_2)) {
                Skill_Open(Skill::Colour_Bomb, Change_Monster_2);
            } else {
                // The bomb left the board before it arrived.
                Settle_After_Move();
            }
        } else {
            IsCaiSe_Change = false;
            CaiSe_HuiDiao_Num = 0;
        }
        return;
    }
    if (Monster_Remove_PD(monster, false, false)) {
        Change_HuiDiao_Num = 0;
        return;
    }
    if (++Change_HuiDiao_Num < 2) return;
    Change_HuiDiao_Num = 0;
    C_Monster* pair[2] = {Monster_IsOnBoard(Change_Monster_1) ? Change_Monster_1 : nullptr,
                          Monster_IsOnBoard(Change_Monster_2) ? Change_Monster_2 : nullptr};
    if (!pair[0] || !pair[1]) {
        // A partner left the board before its check: there is nothing to swap back, and the
        // board settles from what removed it.
        Settle_After_Move();
        return;
    }
    // Neither monster matched: swap back, play the refused look, then the idle look.
    Monster_Change(pair[0], pair[1], true);
    for (C_Monster* m : pair) {
        if (!m) continue;
        const unsigned serial = m->Serial;
        runAction(eng::Sequence::create(
            eng::DelayTime::create(0.2f),
            eng::CallFunc::create([this, m, serial](eng::Node* n) { Monster_ChangeDef(n, Monster_Get(m, serial)); }),
            eng::DelayTime::create(0.2f),
            eng::CallFunc::create([this, m, serial](eng::Node* n) { Monster_ChangeDef_2(n, Monster_Get(m, serial)); })));
    }
    IsCanTouch = true;
}

void C_Fight_Layer::Monster_ChangeDef(eng::Node* node, C_Monster* monster) {
    (void)node;
    if (Monster_IsOnBoard(monster)) monster->RunAction_3();
}

void C_Fight_Layer::Monster_ChangeDef_2(eng::Node* node, C_Monster* monster) {
    (void)node;
    if (Monster_IsOnBoard(monster)) monster->RunAction_1();
}
