/*
 * Looks for states a match board must not be in and describes each as a line of text; an empty
 * list means nothing was found. Board_Watch::Frame drives the checks in order of depth: the links
 * between lattices, records and sprites on each frame, then how long input has been off, and the
 * full look at a board once it is quiet. The order matters, because the later checks read monsters
 * through the lattices and rely on the first one having found no deleted record. Board_Watch keeps
 * its clocks and the last board that passed between frames.
 */
#include "Board_Check.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Move_Finder.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "fight/C_Fight_Scene.h"

namespace testkit {

namespace {

constexpr int W = C_Fight_Layer::Map_W, H = C_Fight_Layer::Map_H;

std::string At(int x, int y) {
    std::ostringstream s;
    s << "lattice (" << x << ", " << y << "): ";
    return s.str();
}

std::string Describe(const C_Monster& m) {
    std::ostringstream s;
    s << "kind " << m.Monster_ID << ", skill " << m.Skill_ID << ", life " << m.Life;
    if (m.IsDead) s << ", dying";
    return s.str();
}

bool Playable(const C_Lattice& c) { return c.IsLattice && !c.IsStone; }

bool Live(const C_Monster& m) { return !m.IsNull() && m.Life > 0 && !m.IsDead; }

// Kinds the settle pass lines up: the colours and the first two merge levels.
bool Lines_Up(int kind) { return (kind >= 1 && kind <= 7) || kind == 11 || kind == 12; }

// Follows the link up or to the right, and gives null where the link is closed or the neighbour is
// a hole, a stone or empty, so a run ends there. Two directions are enough, since a run is counted
// from its first lattice.
const C_Lattice* Linked(const C_Lattice& c, bool up) {
    const C_Lattice* n = up ? (c.IsUp ? c.Up_Lattice : nullptr) : (c.IsRight ? c.Right_Lattice : nullptr);
    return n && Playable(*n) && n->Monster ? n : nullptr;
}

}  // namespace

std::vector<std::string> Check_Board_Frame(C_Fight_Layer& board) {
    std::vector<std::string> problems;
    // A board whose level was left has let go of its records; its sprites go with its scene.
    if (board.IsCleared()) return problems;
    // Sorted once, looked up often, and kept from frame to frame: this runs after every frame
    // of every storm.
    struct Standing {
        const C_Monster* monster;
        int x, y;
        // Orders by address alone, so a search with Standing{m, 0, 0} finds the monster wherever
        // it stands.
        bool operator<(const Standing& o) const { return monster < o.monster; }
    };
    // These keep only their memory between calls; their contents are refilled each time. The
    // records are a copy, so sorting them leaves the board's own order alone.
    static thread_local std::vector<const C_Monster*> records;
    static thread_local std::vector<Standing> on_lattices;
    static thread_local std::vector<const eng::Node*> sprites;
    records.assign(board.V_Monster.begin(), board.V_Monster.end());
    std::sort(records.begin(), records.end());
    on_lattices.clear();
    sprites.clear();
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            const C_Lattice& c = board.Lattice[x][y];
            const C_Monster* m = c.Monster;
            if (!m) continue;
            // Whether the record still exists is asked by address alone: a deleted one must
            // not be read.
            if (!std::binary_search(records.begin(), records.end(), m)) {
                problems.push_back(At(x, y) + "points to a deleted monster record");
                continue;
            }
            if (!Playable(c)) problems.push_back(At(x, y) + (c.IsStone ? "a monster stands on a stone" : "a monster stands on a hole"));
            if (!Live(*m)) problems.push_back(At(x, y) + "holds a removed or invalid monster (" + Describe(*m) + ")");
            if (m->Map_X != x || m->Map_Y != y) {
                std::ostringstream s;
                s << "its monster thinks it is on (" << m->Map_X << ", " << m->Map_Y << ")";
                problems.push_back(At(x, y) + s.str());
            }
            // Entered even when a check above complained, so that one fault does not also bring a
            // report that the record stands nowhere. A monster met on two lattices is entered
            // twice, which the next loop looks for.
            on_lattices.push_back({m, x, y});
            if (m->Monster_Sprite) sprites.push_back(m->Monster_Sprite);
        }
    }
    // Stable, so entries of one monster stay in scan order. A monster on (2, 3) and (5, 1) is
    // reported at (5, 1), naming (2, 3); one on three lattices gives two reports.
    std::stable_sort(on_lattices.begin(), on_lattices.end());
    for (size_t i = 1; i < on_lattices.size(); ++i) {
        if (on_lattices[i].monster != on_lattices[i - 1].monster) continue;
        std::ostringstream s;
        s << "the same monster also stands on (" << on_lattices[i - 1].x << ", " << on_lattices[i - 1].y << ")";
        problems.push_back(At(on_lattices[i].x, on_lattices[i].y) + s.str());
    }
    for (const C_Monster* m : records) {
        if (!Live(*m) || std::binary_search(on_lattices.begin(), on_lattices.end(), Standing{m, 0, 0})) continue;
        std::ostringstream s;
        s << "a live monster record (" << Describe(*m) << ", at (" << m->Map_X << ", " << m->Map_Y
          << ")) stands on no lattice";
        problems.push_back(s.str());
    }
    if (board.Board_Node) {
        std::sort(sprites.begin(), sprites.end());
        // A dying sprite may still be waiting for an action on the board layer to remove it. It
        // counts as left behind only when neither it nor the layer runs an action.
        const bool board_busy = board.numberOfRunningActions() > 0;
        for (const eng::Node* n : board.Board_Node->getChildren()) {
            if (n->getTag() == C_Monster::Sprite_Tag) {
                if (std::binary_search(sprites.begin(), sprites.end(), n)) continue;
                std::ostringstream s;
                s << "a monster sprite at (" << n->getPosition().x << ", " << n->getPosition().y
                  << ") belongs to no monster on a lattice";
                problems.push_back(s.str());
            } else if (n->getTag() == C_Monster::Dying_Sprite_Tag && n->numberOfRunningActions() == 0 && !board_busy) {
                std::ostringstream s;
                s << "a removed monster's sprite at (" << n->getPosition().x << ", " << n->getPosition().y
                  << ") stays on the board";
                problems.push_back(s.str());
            }
        }
    }
    return problems;
}

// While this is false, Frame clears both clocks and skips the quiet check, so a board that has not
// begun, has ended or has a KuangHuan flag set is not blamed for refusing input.
bool Board_In_Play(C_Fight_Layer& board) {
    return !board.IsCleared() && board.IsBegin && board.IsBegin_Btn && board.End_State == Level_End::Playing &&
           !board.KuangHuan_IsBegin && !board.KuangHuan_IsOver;
}

bool Board_Is_Quiet(C_Fight_Layer& board) {
    if (board.IsDown_Wait || board.IsSettle || board.MiNiDan_IsWait || board.TowMiNiDan_IsWait ||
        board.IsTowSkill || board.IsCaiSe_Change || board.ZhiHuanKa_IsRun)
        return false;
    // Fall and settle requests, removals on their way and the swap back's looks run on the
    // board layer itself.
    if (board.numberOfRunningActions() > 0) return false;
    // A running prop makes the board busy unless IsZhiHuanKa or IsXiaoTieChui is set; with one of
    // those the board can still count as quiet.
    if (const C_Fight_Scene* scene = C_Fight_Scene::Get_FightScene_This())
        if (scene->IsPropRun && !scene->IsZhiHuanKa && !scene->IsXiaoTieChui) return false;
    if (board.Board_Node) {
        for (const eng::Node* n : board.Board_Node->getChildren()) {
            if (n->getTag() == C_Monster::Dying_Sprite_Tag) return false;
            // The layer's action count does not cover its children, so the sprites are asked too.
            // Only a move makes a live sprite busy; its other actions do not.
            if (n->getTag() == C_Monster::Sprite_Tag && n->getActionByTag(C_Monster::Tag_Move)) return false;
        }
    }
    return true;
}

// Meant for a board that Check_Board_Frame has passed: the run count below reads neighbouring
// monsters without asking whether their records still exist.
std::vector<std::string> Check_Quiet_Board(C_Fight_Layer& board) {
    std::vector<std::string> problems;
    int bottom = -1;
    // Finds the lowest y at which some column has a lattice or a stone. The break leaves only the
    // inner loop; the bottom < 0 condition ends the outer one. A board with neither keeps -1,
    // which matches no row.
    for (int y = 0; y < H && bottom < 0; ++y)
        for (int x = 0; x < W; ++x)
            if (board.Lattice[x][y].IsLattice || board.Lattice[x][y].IsStone) {
                bottom = y;
                break;
            }
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            const C_Lattice& c = board.Lattice[x][y];
            if (!Playable(c)) continue;
            const C_Monster* m = c.Monster;
            if (!m) {
                problems.push_back(At(x, y) + "empty on a quiet board");
                continue;
            }
            if (!board.Monster_IsLive(m) || !Live(*m)) continue;  // the frame part says so
            const eng::Sprite* s = m->Monster_Sprite;
            const eng::Vec2 p = s->getPosition();
            if (std::fabs(p.x - c.Lattice_Point.x) > 1 || std::fabs(p.y - c.Lattice_Point.y) > 1) {
                std::ostringstream d;
                d << "its monster's sprite stands at (" << p.x << ", " << p.y << "), not at the centre ("
                  << c.Lattice_Point.x << ", " << c.Lattice_Point.y << ")";
                problems.push_back(At(x, y) + d.str());
            }
            if (std::fabs(s->getScaleX() - 1) > 0.01f || std::fabs(s->getScaleY() - 1) > 0.01f)
                problems.push_back(At(x, y) + "its monster's sprite is not at its full size");
            if (!s->isVisible() || s->getParent() != board.Board_Node)
                problems.push_back(At(x, y) + "its monster's sprite is not on the board");
            if (ALL_MoShi == Mode::Collect && Kind::Is_Collectable(m->Monster_ID) && y == bottom)
                problems.push_back(At(x, y) + "a collectable waits on the bottom row");
            if (!Lines_Up(m->Monster_ID)) continue;
            for (bool up : {false, true}) {
                // Counts the lattice itself first, then each linked neighbour of the same kind.
                // Every lattice starts its own count, so a line of four is reported twice, as 4
                // from its first lattice and as 3 from its second.
                int run = 1;
                for (const C_Lattice* n = Linked(c, up); n && n->Monster->Monster_ID == m->Monster_ID; n = Linked(*n, up))
                    ++run;
                if (run >= 3) {
                    std::ostringstream d;
                    d << "a line of " << run << " of kind " << m->Monster_ID << (up ? " upwards" : " rightwards")
                      << " is ready but nothing removes it";
                    problems.push_back(At(x, y) + d.str());
                }
            }
        }
    }
    // A swap that lines something up, or fires a colour bomb or two specials: the player has a
    // move (the board's own search knows only lines, and reshuffles a board without one once
    // its hint finds none).
    if (Find_Moves(board).empty()) problems.push_back("no swap removes anything, and no reshuffle is under way");
    return problems;
}

std::vector<std::string> Board_Watch::Frame(C_Fight_Layer* board, double now) {
    if (!board) return {};
    if (board != board_) {
        // A new board (a retry, another level): its first quiet board is checked in full.
        board_ = board;
        passed_.clear();
        // -1 marks a clock that is not running, so waits measured on the old board do not carry
        // over to the new one.
        quiet_since_ = no_input_since_ = -1;
    }
    ++frames_;
    std::vector<std::string> problems = Check_Board_Frame(*board);
    // Stops here because what follows reads each lattice's monster, which could be a deleted
    // record.
    if (!problems.empty()) return problems;
    const bool in_play = Board_In_Play(*board);
    if (!in_play || board->IsCanTouch) {
        no_input_since_ = -1;
    } else {
        // The clock starts on the first frame without input, and one frame with input, or out of
        // play, clears it. Only an unbroken stretch longer than Stuck_Seconds is reported.
        if (no_input_since_ < 0) no_input_since_ = now;
        if (now - no_input_since_ > Stuck_Seconds) {
            std::ostringstream s;
            s << "the board has taken no input for " << now - no_input_since_ << " game seconds (IsSettle "
              << board->IsSettle << ", IsDown_Wait " << board->IsDown_Wait << ", MiNiDan_IsWait "
              << board->MiNiDan_IsWait << ", TowMiNiDan_IsWait " << board->TowMiNiDan_IsWait << ", IsTowSkill "
              << board->IsTowSkill << ", IsCaiSe_Change " << board->IsCaiSe_Change << ", board actions "
              << board->numberOfRunningActions() << ")";
            problems.push_back(s.str());
            return problems;
        }
    }
    if (!in_play || !Board_Is_Quiet(*board)) {
        quiet_since_ = -1;
        return problems;
    }

    std::vector<std::pair<const void*, int>>& now_on = now_on_;
    now_on.clear();
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const C_Monster* m = board->Lattice[x][y].Monster;
            // The address and the kind with its skill identify what stands on a lattice: kind 3
            // with skill 2 gives 32, an empty lattice null and -1. A monster that changes its kind
            // in place therefore counts as a changed board.
            now_on.emplace_back(m, m ? m->Monster_ID * 10 + m->Skill_ID : -1);
        }
    if (now_on != passed_) {
        ++quiet_checks_;
        problems = Check_Quiet_Board(*board);
        // Only a board without problems is remembered. It is not checked again until something on
        // it changes, while a faulty one is checked and reported on every quiet frame.
        if (problems.empty()) passed_ = now_on;
    }
    if (board->IsCanTouch) {
        quiet_since_ = -1;
    } else {
        if (quiet_since_ < 0) quiet_since_ = now;
        // Either clock is enough. A board that fell quiet on this very frame is reported at once
        // if the last touch is already older than Input_Back_Seconds.
        if (now - last_touch_ > Input_Back_Seconds || now - quiet_since_ > Input_Back_Seconds) {
            std::ostringstream s;
            s << "the board is quiet but has not taken input for " << now - last_touch_
              << " game seconds since the last touch (quiet for " << now - quiet_since_ << " s)";
            problems.push_back(s.str());
        }
    }
    return problems;
}

}  // namespace testkit
