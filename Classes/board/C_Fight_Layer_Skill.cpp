// Specials: how a monster becomes one, what each fires when it is removed (line, mini bomb,
// colour bomb) and the effect pictures of the skills.
#include "board/C_Fight_Layer.h"

#include "board/Board_Services.h"
#include "board/Board_Util.h"

// Turns a monster that stays on the board into a special by rewriting its fields and then starting
// the look for the code. Line and mini bomb codes change Skill_ID alone, so the monster keeps its
// kind and can still line up with others of its colour.
void C_Fight_Layer::Monster_GetSkill(int code, C_Monster* m) {
    // A monster taken off the board keeps its look to the end of its removal: a special's
    // look given to it now would stay drawn over the board with nothing left to remove it.
    if (!Monster_IsOnBoard(m)) return;
    switch (code) {
    case Skill::Line_Column:
    case Skill::Line_Row:
    case Skill::Mini_Bomb:
        m->Skill_ID = code;
        m->RunAction_Skill(code);
        break;
    // Monster_ID changes too, which takes the piece out of its old colour: the move search skips
    // this kind as a starting piece.
    case Skill::Colour_Bomb:
        m->Skill_ID = Skill::Colour_Bomb;
        m->Monster_ID = Kind::Colour_Bomb;
        m->RunAction_Skill(Skill::Colour_Bomb);
        break;
    // Merges change the kind and leave Skill_ID as it was.
    case Skill::Merge_To_2:
        m->Monster_ID = Kind::Merge_2;
        m->RunAction_Skill(Skill::Merge_To_2);
        break;
    case Skill::Merge_To_3:
        m->Monster_ID = Kind::Merge_3;
        m->RunAction_Skill(Skill::Merge_To_3);
        break;
    default:
        board::Error_Box("Monster_GetSkill is error", "warning");
        break;
    }
}

// Gives 80 points for a monster's cell unless its GetScore_Num is already non-zero, so overlapping
// blasts do not pay twice for a cell that has its score. Called before V_Monster_Remove, while the
// monster's position and kind still describe the hit.
void C_Fight_Layer::Skill_Score(C_Monster* m) {
    C_Lattice* c = Lattice_At(m->Map_X, m->Map_Y);
    if (!c || c->GetScore_Num != 0) return;
    Lattice_GetScore(m->Map_X, m->Map_Y, 80, m->Monster_ID, {0, 0});
    Score_Num += 80;
}

// Fires one skill from the cell of m. Anything but Plain raises the combo first, so a mini bomb
// counts at both of its blasts. The line cases remove the other monsters in the line and leave m
// and the fall request to the caller.
void C_Fight_Layer::Skill_Open(int skill, C_Monster* m) {
    if (!m || m->IsNull()) return;
    if (skill != Skill::Plain) {
        ++Combo_Num;
        Events().AC_ChengJiu(Combo_Num, m->Monster_Sprite->getPosition());
    }
    const int c = m->Map_X, r = m->Map_Y;
    // Scores and removes one neighbour. Empty cells, cells off the board, m itself and kinds that
    // are not colours are passed over.
    auto hit = [this, m](int x, int y, bool spare_waiting_bomb) {
        C_Lattice* cell = Lattice_At(x, y);
        if (!cell) return;
        C_Monster* o = cell->Monster;
        if (!o || !Kind::Is_Colour(o->Monster_ID) || o == m) return;
        if (spare_waiting_bomb && o->Skill_ID == Skill::Mini_Bomb && o->Life == 1) return;
        Skill_Score(o);
        V_Monster_Remove(o);
    };
    switch (skill) {
    case Skill::Plain:
        break;
    case Skill::Line_Column:
        Skill_Open_Action(false, Effect_Column, m, nullptr);
        for (int y = 0; y < Map_H; ++y)
            if (y != r) hit(c, y, false);
        break;
    case Skill::Line_Row:
        Skill_Open_Action(false, Effect_Row, m, nullptr);
        for (int x = 0; x < Map_W; ++x)
            if (x != c) hit(x, r, false);
        break;
    case Skill::Mini_Bomb: {
        // A bomb goes off twice. With Life 2 it sets the flag, drops to 1, clears its neighbours
        // and stays in its cell. The next settle pass clears the flag and calls again: Life drops
        // to 0 and the bomb goes too. Until then this check turns away a further call for a bomb
        // that has already blasted once.
        if (MiNiDan_IsWait && m->Life == 1) return;
        if (m->Life == 2) MiNiDan_IsWait = true;
        Skill_Open_Action(false, Effect_Blast, m, nullptr);
        m->Life -= 1;
        static const int around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                         {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        // Passing true spares adjacent bombs at Life 1, which still have their own second blast to
        // come.
        for (const auto& d : around) hit(c + d[0], r + d[1], true);
        if (m->Life < 1) {
            C_Lattice* own = Lattice_At(c, r);
            // The hits above may have changed the board, so the cell must still hold m. Skill_ID
            // becomes Plain before the removal so that the bomb is not fired once more by it.
            if (own && own->Monster == m && Kind::Is_Colour(m->Monster_ID)) {
                m->Skill_ID = Skill::Plain;
                Skill_Score(m);
                V_Monster_Remove(m);
            }
        }
        // While IsTowSkill is set, the fall is not requested from here.
        if (!IsTowSkill) Monster_Down_Request();
        break;
    }
    case Skill::Colour_Bomb: {
        // Targets are the monsters of kind CaiSe_MonsterID, which must be set before the call.
        // They are gathered before any beam starts, so the scan sees the board unchanged.
        std::vector<C_Monster*> targets;
        for (int x = 0; x < Map_W; ++x)
            for (int y = 0; y < Map_H; ++y) {
                C_Lattice& cell = Lattice[x][y];
                if (cell.IsLattice && cell.Monster && cell.Monster->Monster_ID == CaiSe_MonsterID)
                    targets.push_back(cell.Monster);
            }
        // Beams start before m is removed, because each one reads the position of its sprite.
        for (C_Monster* t : targets) Skill_Open_Action(false, Effect_Beam, m, t);
        C_Lattice* own = Lattice_At(c, r);
        if (own && own->Monster == m && m->Monster_ID <= Kind::Colour_Last) {
            m->Skill_ID = Skill::Plain;
            Skill_Score(m);
            V_Monster_Remove(m);
        }
        Monster_Down_Request();
        break;
    }
    default:
        board::Error_Box("Skill_Open is error", "warning");
        break;
    }
}

// Draws a skill's picture on Board_Node. Row, column and blast are pictures alone, placed at the
// cell of from, which must therefore stand on a valid cell. A beam also acts on its target: strong
// fires the target's skill at once, otherwise the target is removed when the beam arrives.
void C_Fight_Layer::Skill_Open_Action(bool strong, int effect, C_Monster* from, C_Monster* to) {
    if (!from || from->IsNull() || from->Monster_ID > Kind::Colour_Last || !Board_Node) return;
    C_Lattice* at = Lattice_At(from->Map_X, from->Map_Y);
    auto remove_self = [this]() { return eng::CallFunc::create([this](eng::Node* n) { Remove_Self(n); }); };
    switch (effect) {
    case Effect_Row:
    case Effect_Column: {
        board::Sound("Music/Sound/line.ogg");
        eng::Sprite* beam = board::Frame_Sprite(board::Fmt("PPD_Remove_%d.png", strong ? 10 : from->Monster_ID));
        beam->setPosition(at->Lattice_Point);
        beam->setScale(2);
        beam->setVisible(false);
        if (effect == Effect_Column) beam->setRotation(90);
        Board_Node->addChild(beam, 4);
        // Hidden for 0.2 s, then shown and squeezed to a thin line over 0.5 s. The scaling follows
        // the sprite's own axes, so it also suits the column's turned beam.
        beam->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.2f), eng::CallFunc::create([this](eng::Node* n) { Show_Self(n); }),
            eng::ScaleTo::create(0.5f, 2.0f, 0.02f), remove_self()));
        break;
    }
    case Effect_Blast: {
        board::Sound("Music/Sound/boom.ogg");
        eng::Sprite* blast = board::Frame_Sprite("MND_Remove_AC_1.png");
        blast->setPosition(at->Lattice_Point);
        blast->setScale(strong ? 1.0f : 0.7f);
        Board_Node->addChild(blast, 4);
        std::vector<std::string> names;
        for (int i = 1; i <= 8; ++i) names.push_back(board::Fmt("MND_Remove_AC_%d.png", i));
        blast->runAction(eng::Sequence::create(board::Frames_Animate(names, 0.03f, 1), remove_self()));
        break;
    }
    case Effect_Beam: {
        if (!to || to->IsNull()) return;
        board::Sound("Music/Sound/caise.ogg");
        const eng::Vec2 a = from->Monster_Sprite->getPosition();
        const eng::Vec2 b = to->Monster_Sprite->getPosition();
        eng::Sprite* beam = board::Frame_Sprite("CCD_Remove.png");
        // Anchored at the middle of its left edge, the beam grows from a towards b instead of
        // spreading both ways from its centre.
        beam->setAnchorPoint({0, 0.5f});
        beam->setPosition(a);
        beam->setRotation(-Apoint_Bpoint_AnlgeCount_2(a, b));
        beam->setScaleX(0);
        Board_Node->addChild(beam, 4);
        // Scale 1 stands for a length of 200: a length of 400 gives 400 / 200 = 2.
        auto* stretch = eng::ScaleTo::create(0.1f, Apoint_Bpoint_Count(a, b) / 200, 1);
        if (strong) {
            // Both positions were read above, since this call may take the target off the board.
            Skill_Open(to->Skill_ID, to);
            beam->runAction(eng::Sequence::create(stretch, eng::DelayTime::create(0.1f),
                                                  eng::FadeOut::create(0.2f), remove_self()));
        } else {
            // The same rule as Skill_Score, paid when the beam starts, about 0.2 s before the
            // target is removed.
            C_Lattice* target = Lattice_At(to->Map_X, to->Map_Y);
            if (target && target->GetScore_Num == 0) {
                Lattice_GetScore(to->Map_X, to->Map_Y, 80, to->Monster_ID, {0, 0});
                Score_Num += 80;
            }
            // A settle pass may delete the target's record before the callback runs. The callback
            // therefore looks it up again by pointer and serial rather than using the stored
            // pointer directly.
            const unsigned serial = to->Serial;
            beam->runAction(eng::Sequence::create(
                stretch, eng::DelayTime::create(0.1f),
                eng::CallFunc::create([this, to, serial](eng::Node* n) { Remove_Monster_HuiDiao(n, Monster_Get(to, serial)); }),
                eng::FadeOut::create(0.2f), remove_self()));
        }
        break;
    }
    default:
        break;
    }
}

// Last step of the effect sequences: it detaches the finished sprite from Board_Node, where it
// would otherwise remain.
void C_Fight_Layer::Remove_Self(eng::Node* node) {
    if (node) node->removeFromParent();
}

void C_Fight_Layer::Show_Self(eng::Node* node) {
    if (node) node->setVisible(true);
}
