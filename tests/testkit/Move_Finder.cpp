/*
 * Lists the swaps that would remove something, gives each a value and picks one to play.
 * Find_Moves tries every piece in four directions and scores a pair either as a combination or by
 * the lines it would form. For the lines it reads the board through Swapped, which exchanges the
 * two cells only while reading, so the board itself is not changed. Stored_Move turns the three
 * cells held in the board's TiShi_Lattice into a move of the same form, and Choose draws among the
 * best. The direction codes are the same throughout: 1 up, 2 left, 3 right, 4 down.
 */
#include "Move_Finder.h"

#include <algorithm>

#include "board/C_Fight_Layer.h"

namespace testkit {

namespace {

// The lattice a drag in `direction` from `cell` lands on, as the board decides it: only along
// a link, onto a playable cell that is not a stone.
C_Lattice* Neighbour(C_Lattice* cell, int direction) {
    C_Lattice* to = nullptr;
    // The flag decides whether a link counts; the pointer is not even looked at when it is false.
    switch (direction) {
    case 1: to = cell->IsUp ? cell->Up_Lattice : nullptr; break;
    case 2: to = cell->IsLeft ? cell->Left_Lattice : nullptr; break;
    case 3: to = cell->IsRight ? cell->Right_Lattice : nullptr; break;
    case 4: to = cell->IsDown ? cell->Down_Lattice : nullptr; break;
    default: break;
    }
    if (!to || !to->IsLattice || to->IsStone) return nullptr;
    return to;
}

// Accepts null, so that the result of Neighbour can be passed straight in. Stones, unplayable
// cells and monsters reporting IsNull all count as no piece.
C_Monster* Piece(C_Lattice* cell) {
    if (!cell || !cell->IsLattice || cell->IsStone || !cell->Monster || cell->Monster->IsNull()) return nullptr;
    return cell->Monster;
}

// Other kinds never form a line, and neither does the -1 that Swapped::Kind gives for a cell
// without a piece.
bool Matches(int kind) { return (kind >= 1 && kind <= 7) || kind == 11 || kind == 12; }

// The board after one swap, seen through the match rule: runs follow the links.
struct Swapped {
    C_Lattice* a;
    C_Lattice* b;
    int Kind(C_Lattice* cell) const {
        // Each of the two cells answers with the other's piece: if `a` holds kind 3 and `b` kind
        // 5, Kind(a) is 5 and Kind(b) is 3.
        C_Lattice* from = cell == a ? b : cell == b ? a : cell;
        C_Monster* m = Piece(from);
        return m ? m->Monster_ID : -1;
    }
    bool Special_In_Run(C_Lattice* cell) const {
        C_Lattice* from = cell == a ? b : cell == b ? a : cell;
        C_Monster* m = Piece(from);
        // A range test, so it depends on the order of the Skill values: inserting or moving one
        // there changes which pieces earn the bonus.
        return m && m->Skill_ID >= Skill::Line_Column && m->Skill_ID <= Skill::Mini_Bomb;
    }
    // Cells beyond `start` in `direction` with its kind; sets `special` when one is a special.
    int Run(C_Lattice* start, int direction, int kind, bool& special) const {
        // `start` itself is not counted. `special` is only ever raised, so one flag can gather the
        // result of several runs.
        int n = 0;
        C_Lattice* cell = start;
        // A drag's direction codes and the links' walk share the same four neighbours.
        while (C_Lattice* next = Link(cell, direction)) {
            if (!next->IsLattice || next->IsStone || Kind(next) != kind) break;
            special = special || Special_In_Run(next);
            ++n;
            cell = next;
        }
        return n;
    }
    static C_Lattice* Link(C_Lattice* cell, int direction) {
        // Unlike Neighbour, follows the link without judging the cell it leads to; Run makes that
        // test.
        switch (direction) {
        case 1: return cell->IsUp ? cell->Up_Lattice : nullptr;
        case 2: return cell->IsLeft ? cell->Left_Lattice : nullptr;
        case 3: return cell->IsRight ? cell->Right_Lattice : nullptr;
        case 4: return cell->IsDown ? cell->Down_Lattice : nullptr;
        default: return nullptr;
        }
    }
    // Points for the lines that form on `cell` after the swap (0: none).
    int Value_At(C_Lattice* cell) const {
        const int kind = Kind(cell);
        if (!Matches(kind)) return 0;
        bool special = Special_In_Run(cell);
        // The 1 is the cell itself, to which the runs on both sides are added.
        const int vertical = 1 + Run(cell, 1, kind, special) + Run(cell, 4, kind, special);
        const int horizontal = 1 + Run(cell, 2, kind, special) + Run(cell, 3, kind, special);
        int value = 0;
        if (vertical >= 3) value += vertical;
        if (horizontal >= 3) value += horizontal;
        if (value == 0) return 0;
        // A plain line of three is worth 3, and a line of five 5 + 5 = 10. A corner of three and
        // three gives 3 + 3 + 3 = 9, and a special in the runs adds 2 more.
        if (vertical >= 5 || horizontal >= 5) value += 5;
        if (vertical >= 3 && horizontal >= 3) value += 3;
        if (special) value += 2;
        return value;
    }
};

}  // namespace

std::vector<Move> Find_Moves(C_Fight_Layer& board) {
    std::vector<Move> out;
    for (int x = 0; x < C_Fight_Layer::Map_W; ++x) {
        for (int y = 0; y < C_Fight_Layer::Map_H; ++y) {
            C_Lattice* from = &board.Lattice[x][y];
            C_Monster* mine = Piece(from);
            if (!mine) continue;
            // Two linked cells are met from both ends, so one swap can be listed twice with
            // opposite directions.
            for (int direction = 1; direction <= 4; ++direction) {
                C_Lattice* to = Neighbour(from, direction);
                C_Monster* other = Piece(to);
                if (!other) continue;
                Move m;
                m.x = x;
                m.y = y;
                m.direction = direction;
                m.tx = to->Map_X;
                m.ty = to->Map_Y;
                const bool both_special = mine->Skill_ID != Skill::Plain && other->Skill_ID != Skill::Plain;
                // A colour bomb pairs with another piece unless that is a collectable or a merge
                // piece. It is asked both ways round below, since either piece may be the bomb.
                auto colour_pair = [](const C_Monster* bomb, const C_Monster* o) {
                    return bomb->Skill_ID == Skill::Colour_Bomb && !(Kind::Is_Collectable(o->Monster_ID) || Kind::Is_Merge_Piece(o->Monster_ID));
                };
                if (both_special || colour_pair(mine, other) || colour_pair(other, mine)) {
                    m.combination = true;
                    // Two specials are worth 50, a colour bomb with a plain piece 30.
                    m.value = 30 + (both_special ? 20 : 0);
                } else {
                    const Swapped s{from, to};
                    // Both ends are scored, as either piece may complete a line where it lands: 3
                    // at one end and 4 at the other make 7. A sum of 0 means no line, and the swap
                    // is dropped.
                    m.value = s.Value_At(from) + s.Value_At(to);
                }
                if (m.value > 0) out.push_back(m);
            }
        }
    }
    return out;
}

bool Stored_Move(C_Fight_Layer& board, Move& move) {
    // Entry 0 is the piece that moves, entries 1 and 2 the cells it should line up with. All three
    // are range-checked before any is used as an index, and `move` is left untouched when the
    // answer is false.
    const _Map_Lattice_XY* e = board.TiShi_Lattice;
    for (int i = 0; i < 3; ++i)
        if (e[i].X < 0 || e[i].X >= C_Fight_Layer::Map_W || e[i].Y < 0 || e[i].Y >= C_Fight_Layer::Map_H) return false;
    C_Lattice* from = &board.Lattice[e[0].X][e[0].Y];
    if (!Piece(from)) return false;
    for (int direction = 1; direction <= 4; ++direction) {
        C_Lattice* to = Neighbour(from, direction);
        if (!Piece(to)) continue;
        int xs[3] = {to->Map_X, e[1].X, e[2].X}, ys[3] = {to->Map_Y, e[1].Y, e[2].Y};
        // Sorting makes the order of the cells irrelevant: (4, 2), (4, 4) and (4, 3) become
        // columns 4, 4, 4 and rows 2, 3, 4, which is a column without gaps.
        std::sort(xs, xs + 3);
        std::sort(ys, ys + 3);
        const bool column = xs[0] == xs[2] && ys[1] == ys[0] + 1 && ys[2] == ys[1] + 1;
        const bool row = ys[0] == ys[2] && xs[1] == xs[0] + 1 && xs[2] == xs[1] + 1;
        if (!column && !row) continue;
        // Resets the fields not set below, so nothing of the caller's earlier move remains.
        move = Move{};
        move.x = e[0].X;
        move.y = e[0].Y;
        move.direction = direction;
        move.tx = to->Map_X;
        move.ty = to->Map_Y;
        // The same value that Value_At gives a plain line of three.
        move.value = 3;
        return true;
    }
    return false;
}

Move Choose(const std::vector<Move>& moves, std::mt19937& rng) {
    int best = 0;
    for (const Move& m : moves) best = std::max(best, m.value);
    std::vector<const Move*> top;
    for (const Move& m : moves)
        if (m.value == best) top.push_back(&m);
    // Must come before the draw: with an empty list, size() - 1 would wrap round to a huge index.
    // The caller gets a default Move instead.
    if (top.empty()) return Move{};
    // Ties are broken evenly by the caller's generator, so the same list and generator state give
    // the same choice.
    return *top[std::uniform_int_distribution<size_t>(0, top.size() - 1)(rng)];
}

}  // namespace testkit
