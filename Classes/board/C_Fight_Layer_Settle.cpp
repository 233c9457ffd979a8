// The settle pass (second blasts, cascade scan, end of level, move search), the reshuffle of
// a dead board, the idle hint and the board's per-frame update.
#include "board/C_Fight_Layer.h"

#include <algorithm>
#include <cstdint>

#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "level_data/XML_Scene_Load.h"

namespace {

bool Skipped_By_Search(int kind) { return kind == Kind::Colour_Bomb || Kind::Is_Collectable(kind); }

// Two cells relative to the target of a move, by pattern 1 to 6: two above, two below, two
// to the left, two to the right, one below and one above, one to the left and one to the right.
struct Pattern {
    int dx1, dy1, dx2, dy2;
};
const Pattern Patterns[7] = {{0, 0, 0, 0},  {0, 1, 0, 2},   {0, -1, 0, -2}, {-1, 0, -2, 0},
                             {1, 0, 2, 0},  {0, -1, 0, 1},  {-1, 0, 1, 0}};

// The four moves of a monster in the order the search tries them, each with the two patterns
// it may not use because they would need the moving monster's own cell.
struct Move_Way {
    int direction, skipA, skipB;
};
const Move_Way Move_Ways[4] = {{Dir::Up, 2, 5}, {Dir::Down, 1, 5}, {Dir::Left, 4, 6}, {Dir::Right, 3, 6}};

// The move search runs after every settled move, every reshuffle round and every hint
// refresh, so it first looks at the board as bit masks: one bit a cell, column by column (bit
// 7 x + y), which is the order the search tries the cells in. The masks only rule cells out;
// the cells they leave are tried one by one as before, so the move found is the same.
using Cells = std::uint64_t;
constexpr int Rows = C_Fight_Layer::Map_H;
static_assert(C_Fight_Layer::Map_W * Rows < 64, "one bit a cell");
constexpr Cells All_Cells = (Cells(1) << (C_Fight_Layer::Map_W * Rows)) - 1;
constexpr Cells Row_Cells(int y) {
    Cells m = 0;
    for (int x = 0; x < C_Fight_Layer::Map_W; ++x) m |= Cells(1) << (x * Rows + y);
    return m;
}
constexpr Cells Bottom_Row = Row_Cells(0);
constexpr Cells Top_Row = Row_Cells(Rows - 1);
constexpr Cells Columns_Before(int x) { return (Cells(1) << (x * Rows)) - 1; }

// A cell's bit set when its neighbour on that side is in `m` (none beyond the board's edge).
constexpr Cells Above_In(Cells m) { return (m >> 1) & ~Top_Row; }
constexpr Cells Below_In(Cells m) { return (m << 1) & ~Bottom_Row & All_Cells; }
constexpr Cells Left_In(Cells m) { return (m << Rows) & All_Cells; }
constexpr Cells Right_In(Cells m) { return m >> Rows; }

// Kinds the masks are kept for; a board with any other kind is searched cell by cell.
constexpr int Mask_Kinds = 16;

// The links are left to the cell-by-cell check: the board only cuts one towards a hole,
// which is no target anyway.
struct Board_Masks {
    Cells target = 0;               // cells a swap can use: playable, no stone, a monster
    Cells line[Mask_Kinds] = {};    // playable cells holding that kind, which a line can use
    Cells source[Mask_Kinds] = {};  // cells whose monster of that kind the search moves
    unsigned kinds = 0;             // kinds with a source
};

// Adds columns [from, to) to the masks; false when a monster's kind is outside the masks.
bool Read_Columns(const C_Lattice (&lattice)[C_Fight_Layer::Map_W][Rows], int from, int to, Board_Masks& b) {
    for (int x = from; x < to; ++x)
        for (int y = 0; y < Rows; ++y) {
            const C_Lattice& c = lattice[x][y];
            const C_Monster* m = c.Monster;
            if (!m) continue;
            const Cells bit = Cells(1) << (x * Rows + y);
            if (c.IsLattice && !c.IsStone) b.target |= bit;
            const int kind = m->Monster_ID;
            // A skipped kind is never moved, and a line only counts monsters of the moved kind.
            if (Skipped_By_Search(kind)) continue;
            if (kind < 0 || kind >= Mask_Kinds) return false;
            b.source[kind] |= bit;
            if (c.IsLattice) b.line[kind] |= bit;
            b.kinds |= 1u << kind;
        }
    return true;
}

// The sources among `source` whose swap onto a target lines them up with two of `line` in one
// of the patterns the direction allows.
Cells Sources_With_A_Move(Cells line, Cells source, Cells target) {
    const Cells above = Above_In(line), below = Below_In(line), left = Left_In(line), right = Right_In(line);
    const Cells two_above = above & Above_In(above), two_below = below & Below_In(below);
    const Cells two_left = left & Left_In(left), two_right = right & Right_In(right);
    const Cells up_down = above & below, left_right = left & right;
    const Cells up = target & (two_above | two_left | two_right | left_right);
    const Cells down = target & (two_below | two_left | two_right | left_right);
    const Cells to_left = target & (two_above | two_below | two_left | up_down);
    const Cells to_right = target & (two_above | two_below | two_right | up_down);
    return source & (Above_In(up) | Below_In(down) | Left_In(to_left) | Right_In(to_right));
}

// Every cell the masks read so far leave as one that may have a move.
Cells Cells_To_Try(const Board_Masks& b) {
    Cells cells = 0;
    for (unsigned kinds = b.kinds; kinds; kinds &= kinds - 1) {
        const int kind = __builtin_ctz(kinds);
        cells |= Sources_With_A_Move(b.line[kind], b.source[kind], b.target);
    }
    return cells;
}

// The first move of the monster of `kind` on (x, y), in the search's order of ways and
// patterns, into the board's TiShi_Lattice: the swap goes along a link onto a cell the swap can
// use (it exists, is no stone and holds a monster; a "move" into a stone would keep a dead
// board from being reshuffled), and lines it up with two playable cells holding `kind`.
bool First_Move_Of(C_Fight_Layer& board, int x, int y, int kind) {
    auto holds = [&board, kind](int cx, int cy) {
        const C_Lattice* c = board.Lattice_At(cx, cy);
        return c && c->IsLattice && c->Monster && c->Monster->Monster_ID == kind;
    };
    const C_Lattice& from = board.Lattice[x][y];
    for (const Move_Way& way : Move_Ways) {
        const C_Lattice* target = from.Neighbour(way.direction);
        if (!target || !target->IsLattice || target->IsStone || !target->Monster) continue;
        for (int p = 1; p <= 6; ++p) {
            if (p == way.skipA || p == way.skipB) continue;
            const Pattern& pt = Patterns[p];
            const int x1 = target->Map_X + pt.dx1, y1 = target->Map_Y + pt.dy1;
            const int x2 = target->Map_X + pt.dx2, y2 = target->Map_Y + pt.dy2;
            if (!holds(x1, y1) || !holds(x2, y2)) continue;
            board.TiShi_Lattice[0] = {x, y};
            board.TiShi_Lattice[1] = {x1, y1};
            board.TiShi_Lattice[2] = {x2, y2};
            return true;
        }
    }
    return false;
}

}  // namespace

void C_Fight_Layer::ALL_PD_Remove() {
    if (Is_Cleared) return;
    IsSettle = false;
    std::fill(std::begin(Spawn_Num), std::end(Spawn_Num), 0);
    MoveTime_Max = 0;

    bool quiet = false;
    if (MiNiDan_IsWait) {
        MiNiDan_IsWait = false;
        Delete_Removed_Monsters();
        if (Fire_Waiting_Bombs()) Monster_Down_Request();
        else quiet = true;
    } else if (TowMiNiDan_IsWait) {
        TowSkill_Open(Monster_IsOnBoard(Change_Monster_2) ? Change_Monster_2 : nullptr, nullptr, Tow_Bombs);
    } else {
        Delete_Removed_Monsters();
        // A collectable collected on the bottom row is no match, but it empties its cell and
        // requests a fall: the board is not quiet (no move search, no reshuffle) until that
        // fall has filled the cell and its own settle pass has run.
        if (Scan_For_Matches() || IsDown_Wait) Monster_Down_Request();
        else quiet = true;
    }
    if (quiet) Settle_Quiet_Board();
    IsTiShi_PD = false;
}

void C_Fight_Layer::Delete_Removed_Monsters() {
    for (auto it = V_Monster.begin(); it != V_Monster.end();) {
        if ((*it)->Life <= 0) {
            delete *it;
            it = V_Monster.erase(it);
        } else {
            ++it;
        }
    }
}

bool C_Fight_Layer::Fire_Waiting_Bombs() {
    // Blasting changes the board; collect the waiting bombs first, then fire them.
    std::vector<std::pair<C_Monster*, unsigned>> waiting;
    for (C_Monster* m : V_Monster)
        if (Monster_IsOnBoard(m) && m->Life == 1 && m->Skill_ID == Skill::Mini_Bomb) waiting.emplace_back(m, m->Serial);
    bool fired = false;
    for (auto& w : waiting) {
        C_Monster* m = Monster_Get(w.first, w.second);
        if (!Monster_IsOnBoard(m) || m->Life != 1 || m->Skill_ID != Skill::Mini_Bomb) continue;
        Skill_Open(Skill::Mini_Bomb, m);
        fired = true;
    }
    return fired;
}

bool C_Fight_Layer::Scan_For_Matches() {
    // The scan may remove monsters ahead in the list; their records stay until the next pass,
    // so the walk over a snapshot never meets a deleted record.
    std::vector<C_Monster*> scan(V_Monster.begin(), V_Monster.end());
    bool any = false;
    for (C_Monster* m : scan) {
        if (!Monster_IsOnBoard(m) || m->Skill_ID == Skill::Colour_Bomb) continue;
        if (Monster_Remove_PD(m, true, true)) any = true;
    }
    return any;
}

void C_Fight_Layer::Settle_Quiet_Board() {
    Delete_Removed_Monsters();
    if (!IsTiShi_PD && End_State != Level_End::Playing && !IsDown_Wait) Settle_Level_End();
    else if (End_State == Level_End::Playing && !KuangHuan_IsOver) Settle_Next_Move();
}

void C_Fight_Layer::Settle_Level_End() {
    if (End_State == Level_End::Won) {
        if (KuangHuan_IsOver) Victory();
        else KuangHuan(Step_Num);
    } else if (Step_Num >= 1) {
        KuangHuan(Step_Num);
    } else {
        Events().Last_Count_VicOrDef();
    }
}

void C_Fight_Layer::Settle_Next_Move() {
    if (ALL_PD_Remove_Lattice()) {
        if (End_State == Level_End::Playing) {
            Step_Count();
            IsCanTouch = true;
            if (IsZhiYing && ZhiYing_IsNextDown) ZhiYing_PD_IDJia();
        }
        return;
    }
    // The reshuffle and the settle pass after it are the board's: no swap may run into them
    // (the hint's refresh finds a dead board while input is on).
    IsCanTouch = false;
    ++Reshuffle_Count;
    ALL_Monster_Change();
    if (ALL_PD_Remove_Lattice()) {
        if (!IsSettle) {
            IsSettle = true;
            runAction(eng::Sequence::create(eng::DelayTime::create(1.7f),
                                            eng::CallFunc::create([this]() { ALL_PD_Remove(); })));
        }
    } else if (!ALL_IsAgain) {
        Settle_No_Move_Possible();
    }
}

void C_Fight_Layer::Settle_No_Move_Possible() {
    // No move can ever be made on this board (fewer than three plain colour monsters, or no
    // cells a swap could line up): rather than wait for ever, the level ends as if its moves
    // (or its time) had run out.
    for (_Map_Lattice_XY& t : TiShi_Lattice) t = {-1, -1};
    No_Move_Possible = true;
    if (!ALL_XML_Scene.Get_IsTime()) {
        Step_Num = 0;
        Step_Count();
    } else {
        Events().Time_Out();
    }
}

// ---- possible-move search ------------------------------------------------------------------

bool C_Fight_Layer::ALL_PD_Remove_Lattice() {
    // Column by column, bottom to top: the first cell with a move gives the hint. A cell's
    // moves reach three columns on either side, so the first column is settled once four are
    // read; on a busy board it nearly always has a move, and the rest is never read.
    Board_Masks masks;
    Cells tried = 0;
    int read = 0;
    for (const int columns : {4, Map_W}) {
        const Cells settled = columns == Map_W ? All_Cells : Columns_Before(columns - 3);
        const bool masked = Read_Columns(Lattice, read, columns, masks);
        for (Cells cells = (masked ? Cells_To_Try(masks) & settled : All_Cells) & ~tried; cells; cells &= cells - 1) {
            const int i = __builtin_ctzll(cells);
            const int x = i / Map_H, y = i % Map_H;
            const C_Monster* m = Lattice[x][y].Monster;
            if (!m || Skipped_By_Search(m->Monster_ID)) continue;
            if (First_Move_Of(*this, x, y, m->Monster_ID)) return true;
        }
        if (!masked) return false;  // every cell left has been tried
        tried = settled;
        read = columns;
    }
    return false;
}

// ---- reshuffle -----------------------------------------------------------------------------

void C_Fight_Layer::ALL_Monster_Change_2(C_Lattice* a, C_Lattice* b) {
    std::swap(a->Monster, b->Monster);
    if (a->Monster) { a->Monster->Map_X = a->Map_X; a->Monster->Map_Y = a->Map_Y; }
    if (b->Monster) { b->Monster->Map_X = b->Map_X; b->Monster->Map_Y = b->Map_Y; }
}

void C_Fight_Layer::ALL_Monster_Change_3(C_Lattice* lattice) {
    C_Monster* m = lattice->Monster;
    if (!m || !m->Monster_Sprite) return;
    eng::Sprite* s = m->Monster_Sprite;
    const eng::Vec2 up = s->getPosition() + eng::Vec2(0, 15);
    eng::Action* shuffle = eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.3f, 0.7f), eng::MoveTo::create(0.3f, up)),
        eng::DelayTime::create(0.3f),
        eng::Spawn::create(eng::ScaleTo::create(0.3f, 1.0f), eng::MoveTo::create(0.3f, lattice->Lattice_Point)));
    shuffle->setTag(C_Monster::Tag_Move);
    s->runAction(shuffle);
}

void C_Fight_Layer::ALL_Monster_Change() {
    if (ALL_IsAgain) return;
    auto usable = [this](int x, int y) {
        const C_Lattice& c = Lattice[x][y];
        return c.IsLattice && c.Monster && !c.IsChange;
    };
    bool any = false;
    for (int x = 0; x < Map_W && !any; ++x)
        for (int y = 0; y < Map_H && !any; ++y) any = Lattice[x][y].IsLattice && Lattice[x][y].Monster;

    // A bounded number of reshuffles; a board that still has no move then gets plain monsters
    // re-coloured from the level's set-monster list so that one move exists.
    for (int round = 0; any && round < Reshuffle_Max; ++round) {
        for (auto& column : Lattice)
            for (C_Lattice& c : column) c.IsChange = false;
        for (int x = 0; x < Map_W; ++x)
            for (int y = 0; y < Map_H; ++y) {
                if (!usable(x, y)) continue;
                int rx, ry;
                do {
                    rx = board::Rand() % 9;
                    ry = board::Rand() % 7;
                } while (!usable(rx, ry));
                ALL_Monster_Change_2(&Lattice[x][y], &Lattice[rx][ry]);
                Lattice[x][y].IsChange = true;
                Lattice[rx][ry].IsChange = true;
            }
        if (ALL_PD_Remove_Lattice()) break;
    }
    if (any && !ALL_PD_Remove_Lattice()) Recolour_For_Move();

    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y) {
            C_Lattice& c = Lattice[x][y];
            if (!c.IsChange || !c.Monster) continue;
            c.IsChange = false;
            ALL_Monster_Change_3(&c);
        }
    Events().Reshuffled();
}

bool C_Fight_Layer::Recolour_For_Move() {
    // Colours the level may use.
    std::vector<int> colours;
    for (int i = 0; i < ALL_XML_Scene.GetSetMonsterNum(); ++i) {
        const int k = ALL_XML_Scene.GetSetMonsterID(i);
        if (Kind::Is_Colour(k)) colours.push_back(k);
    }
    if (colours.empty()) return false;
    auto holds = [](const C_Lattice* c) { return c && c->IsLattice && !c->IsStone && c->Monster; };
    auto plain = [&holds](const C_Lattice* c) {
        return holds(c) && c->Monster->Skill_ID == Skill::Plain && Kind::Is_Colour(c->Monster->Monster_ID);
    };

    // Every move's shape on this board's lattices: the cell whose monster moves, the two cells
    // it would line up with, and the neighbour it is swapped with.
    struct Shape {
        C_Lattice* cells[3];
        C_Lattice* target;
        int plain_now;
    };
    std::vector<Shape> shapes;
    std::vector<C_Lattice*> plains;
    for (int x = 0; x < Map_W; ++x)
        for (int y = 0; y < Map_H; ++y) {
            C_Lattice* M = &Lattice[x][y];
            if (plain(M)) plains.push_back(M);
            if (!holds(M)) continue;
            for (const Move_Way& way : Move_Ways) {
                C_Lattice* target = M->Neighbour(way.direction);
                if (!holds(target)) continue;
                for (int p = 1; p <= 6; ++p) {
                    if (p == way.skipA || p == way.skipB) continue;
                    const Pattern& pt = Patterns[p];
                    C_Lattice* a = Lattice_At(target->Map_X + pt.dx1, target->Map_Y + pt.dy1);
                    C_Lattice* b = Lattice_At(target->Map_X + pt.dx2, target->Map_Y + pt.dy2);
                    if (!holds(a) || !holds(b)) continue;
                    shapes.push_back({{M, a, b}, target, plain(M) + plain(a) + plain(b)});
                }
            }
        }
    // Without three plain colour monsters, or without a shape of a move, no move can be made.
    if (shapes.empty() || plains.size() < 3) return false;

    // A shape that already holds the most plain monsters, so that as few pieces as possible move.
    int best = 0;
    for (const Shape& s : shapes) best = std::max(best, s.plain_now);
    std::vector<const Shape*> fitting;
    for (const Shape& s : shapes)
        if (s.plain_now == best) fitting.push_back(&s);
    const Shape& shape = *fitting[board::Rand() % fitting.size()];

    // Plain monsters from elsewhere change places with whatever stands on the shape's other
    // cells, the way the reshuffle exchanges any two cells.
    auto in_shape = [&shape](const C_Lattice* c) {
        return c == shape.cells[0] || c == shape.cells[1] || c == shape.cells[2];
    };
    std::vector<C_Lattice*> spare;
    for (C_Lattice* c : plains)
        if (!in_shape(c)) spare.push_back(c);
    for (C_Lattice* c : shape.cells) {
        if (plain(c)) continue;
        const size_t i = board::Rand() % spare.size();
        ALL_Monster_Change_2(c, spare[i]);
        c->IsChange = true;
        spare[i]->IsChange = true;
        spare.erase(spare.begin() + static_cast<long>(i));
    }

    // One colour for the three, another than the swap partner's where the list allows, so the
    // partner does not complete a line of its own before the player moves.
    std::vector<int> choice;
    for (int k : colours)
        if (k != shape.target->Monster->Monster_ID) choice.push_back(k);
    if (choice.empty()) choice = colours;
    const int kind = choice[board::Rand() % choice.size()];
    for (C_Lattice* c : shape.cells) {
        C_Monster* m = c->Monster;
        if (m->Monster_ID == kind) continue;
        const eng::Vec2 at = m->Monster_Sprite ? m->Monster_Sprite->getPosition() : c->Lattice_Point;
        const int z = m->Monster_Sprite ? m->Monster_Sprite->getZOrder() : 3;
        m->Remove_MySelf();
        m->Action_State = C_Monster::State_None;
        m->Monster_Init(kind, at, Board_Node, z, c->Map_X, c->Map_Y, Skill::Plain);
        c->IsChange = true;
    }
    return ALL_PD_Remove_Lattice();
}

void C_Fight_Layer::Settle_After_Move() {
    if (!V_Lattice.empty()) {
        Monster_Down_Request();
    } else if (!IsDown_Wait && !IsSettle) {
        IsSettle = true;
        ALL_PD_Remove();
    }
}

// ---- idle hint and frame update ------------------------------------------------------------

void C_Fight_Layer::TiShi_Remove() {
    TiShi_Time = 0;
    if (!IsTiShi) return;
    IsTiShi = false;
    int n = 0;
    for (int x = 0; x < Map_W && n < 3; ++x)
        for (int y = 0; y < Map_H && n < 3; ++y) {
            C_Monster* m = Lattice[x][y].Monster;
            if (m && m->Action_State == C_Monster::State_Hint) { m->RunAction_1(); ++n; }
        }
}

bool C_Fight_Layer::TiShi_IsAccepted() {
    const int x0 = TiShi_Lattice[0].X, y0 = TiShi_Lattice[0].Y;
    const int x1 = TiShi_Lattice[1].X, y1 = TiShi_Lattice[1].Y;
    const int x2 = TiShi_Lattice[2].X, y2 = TiShi_Lattice[2].Y;
    auto usable = [this](int x, int y) {
        const C_Lattice* c = Lattice_At(x, y);
        return c && c->Monster && !c->IsStone;
    };
    auto kind = [this](int x, int y) {
        const C_Lattice* c = Lattice_At(x, y);
        return c && c->Monster ? c->Monster->Monster_ID : -1;
    };
    const bool all_on_board = x0 >= 0 && y0 >= 0 && x1 >= 0 && y1 >= 0 && x2 >= 0 && y2 >= 0;
    const bool one_kind = all_on_board && kind(x0, y0) >= 0 && kind(x0, y0) == kind(x1, y1) &&
                          kind(x1, y1) == kind(x2, y2);
    if (one_kind && x0 == x1 && x1 != x2 && usable(x0, y2)) return true;  // A1
    if (x1 == x2 && x0 != x1 && usable(x1, y0)) return true;              // A2
    if (x0 == x2 && x0 != x1 && usable(x0, y1)) return true;              // A3
    if (y0 == y1 && y0 != y2 && usable(x2, y0)) return true;              // A4
    if (y1 == y2 && y0 != y1 && usable(x0, y2)) return true;              // A5
    if (y0 == y2 && y0 != y1 && usable(x1, y2)) return true;              // A6
    if (x0 == x1 && x1 == x2) {                                           // A7, both ways
        if (y1 - y0 == 2 && usable(x0, y1 - 1)) return true;
        if (y2 - y1 == 2 && usable(x0, y2 - 1)) return true;
        if (y0 - y1 == 2 && usable(x0, y1 + 1)) return true;  // downwards onto a pair below
    }
    if (y0 == y1 && y1 == y2) {                                           // A8, both ways
        if (x1 - x0 == 2 && usable(x1 - 1, y0)) return true;
        if (x2 - x1 == 2 && usable(x2 - 1, y0)) return true;
        if (x0 - x1 == 2 && usable(x1 + 1, y0)) return true;  // leftwards onto a pair on the left
    }
    return false;
}

// The hint belongs to a settled board waiting for the player, never to a cascade: it is due
// after five idle seconds.
bool C_Fight_Layer::Hint_Is_Due(float idle) const {
    return idle > 5 && !IsZhiYing && !IsTiShi && End_State == Level_End::Playing && IsCanTouch && !No_Move_Possible;
}

// The next update only counts the idle time and runs the clock: the hint cannot be due (two
// frames of room) and the clock cannot run out.
bool C_Fight_Layer::updateIsQuiet(float dt) const {
    if (Is_Cleared) return true;
    if (Hint_Is_Due(TiShi_Time + 2 * dt)) return false;
    return !ALL_XML_Scene.Get_IsTime() || Events().Time_Pass_Is_Quiet(dt);
}

void C_Fight_Layer::update(float dt) {
    if (Is_Cleared) return;
    TiShi_Time += dt;
    if (Hint_Is_Due(TiShi_Time)) {
        if (TiShi_IsAccepted()) {
            IsTiShi = true;
            for (const _Map_Lattice_XY& t : TiShi_Lattice) {
                C_Lattice* c = Lattice_At(t.X, t.Y);
                if (!c || !c->Monster) {
                    IsTiShi = false;
                    TiShi_Time = 0;
                    break;
                }
                c->Monster->RunAction_2();
            }
        } else {
            for (_Map_Lattice_XY& t : TiShi_Lattice) t = {-1, -1};
            if (!IsSettle && !MiNiDan_IsWait && IsCanTouch) {
                IsSettle = true;
                IsTiShi_PD = true;
                ALL_PD_Remove();
            }
        }
    }
    if (ALL_XML_Scene.Get_IsTime()) Events().Time_Pass(dt);
}
