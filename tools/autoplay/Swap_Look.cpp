#include "Swap_Look.h"

#include <algorithm>

#include "board/C_Fight_Layer.h"

namespace autoplay {

namespace {

constexpr int W = C_Fight_Layer::Map_W, H = C_Fight_Layer::Map_H;

bool Lines_Up(int kind) { return Kind::Is_Colour(kind) || kind == Kind::Merge_1 || kind == Kind::Merge_2; }

// What the living Board_Glance found.
struct Glance {
    const C_Fight_Layer* board = nullptr;
    const C_Monster* own[W][H] = {};
};
Glance g_glance;

// The board as the eye takes it in: per lattice the kind and special of its monster (-1: no
// monster to play with), with the two swapped lattices exchanged.
class View {
public:
    View(C_Fight_Layer& board, Spot a, Spot b) : board_(board), a_(a), b_(b) {
        if (g_glance.board != &board_) std::fill(&known_[0][0], &known_[0][0] + W * H, false);
    }

    C_Lattice* Cell(int x, int y) const {
        if (x < 0 || x >= W || y < 0 || y >= H) return nullptr;
        C_Lattice* c = &board_.Lattice[x][y];
        return c->IsLattice && !c->IsStone ? c : nullptr;
    }
    const C_Monster* Piece(int x, int y) const {
        if (x == a_.x && y == a_.y) return Own(b_.x, b_.y);
        if (x == b_.x && y == b_.y) return Own(a_.x, a_.y);
        return Own(x, y);
    }
    int Kind(int x, int y) const {
        const C_Monster* m = Piece(x, y);
        return m ? m->Monster_ID : -1;
    }
    int Skill(int x, int y) const {
        const C_Monster* m = Piece(x, y);
        return m ? m->Skill_ID : 0;
    }
    // The lattice a run walks to from (x, y) in `direction` (Dir::): along the links only, as
    // the match rule walks.
    C_Lattice* Next(int x, int y, int direction) const {
        C_Lattice* c = Cell(x, y);
        if (!c) return nullptr;
        C_Lattice* n = nullptr;
        switch (direction) {
        case Dir::Up: n = c->IsUp ? c->Up_Lattice : nullptr; break;
        case Dir::Down: n = c->IsDown ? c->Down_Lattice : nullptr; break;
        case Dir::Left: n = c->IsLeft ? c->Left_Lattice : nullptr; break;
        case Dir::Right: n = c->IsRight ? c->Right_Lattice : nullptr; break;
        default: break;
        }
        return n && n->IsLattice && !n->IsStone ? n : nullptr;
    }
    // The same kind beyond (x, y) in `direction`, appended to `cells`.
    int Run(int x, int y, int direction, int kind, std::vector<Spot>& cells) const {
        int n = 0;
        while (C_Lattice* next = Next(x, y, direction)) {
            if (Kind(next->Map_X, next->Map_Y) != kind) break;
            x = next->Map_X;
            y = next->Map_Y;
            cells.push_back({x, y});
            ++n;
        }
        return n;
    }

private:
    // Each lattice's monster is asked for again and again while the lines are walked: the
    // board's answer is kept for the look.
    const C_Monster* Own(int x, int y) const {
        if (x < 0 || x >= W || y < 0 || y >= H) return nullptr;
        if (g_glance.board == &board_) return g_glance.own[x][y];
        if (!known_[x][y]) {
            known_[x][y] = true;
            C_Lattice* c = Cell(x, y);
            const C_Monster* m = c ? c->Monster : nullptr;
            own_[x][y] = m && board_.Monster_IsOnBoard(m) ? m : nullptr;
        }
        return own_[x][y];
    }
    C_Fight_Layer& board_;
    Spot a_, b_;
    mutable bool known_[W][H];              // without a glance: own_ holds the answer
    mutable const C_Monster* own_[W][H];
};

void Add(std::vector<Spot>& cells, int x, int y) {
    for (const Spot& s : cells)
        if (s.x == x && s.y == y) return;
    cells.push_back({x, y});
}

bool Has(const std::vector<Spot>& cells, int x, int y) {
    return std::any_of(cells.begin(), cells.end(), [&](const Spot& s) { return s.x == x && s.y == y; });
}

// The lines on (x, y) after the swap: the cells they take away, the special left on (x, y).
void Lines_At(const View& v, int x, int y, Look& look, int end, std::vector<Spot>& removed) {
    const int kind = v.Kind(x, y);
    if (!Lines_Up(kind)) return;
    std::vector<Spot> vertical, horizontal;
    const int up = v.Run(x, y, Dir::Up, kind, vertical), down = v.Run(x, y, Dir::Down, kind, vertical);
    const int left = v.Run(x, y, Dir::Left, kind, horizontal), right = v.Run(x, y, Dir::Right, kind, horizontal);
    const bool col = up + down >= 2, row = left + right >= 2;
    if (!col && !row) return;
    look.matches = true;
    if (col) look.line_cells += 1 + up + down;
    if (row) look.line_cells += 1 + left + right;
    if (col)
        for (const Spot& s : vertical) Add(removed, s.x, s.y);
    if (row)
        for (const Spot& s : horizontal) Add(removed, s.x, s.y);
    if (kind == Kind::Merge_1 || kind == Kind::Merge_2) {
        look.merge_kind[end] = kind;  // the piece itself goes up a level and stays
        return;
    }
    const bool special = Skill::Is_Special(v.Skill(x, y));
    int made = 0;
    if (up + down >= 4 || left + right >= 4) made = Skill::Colour_Bomb;
    else if (col && row) made = Skill::Mini_Bomb;
    else if (up + down == 3) made = Skill::Line_Row;
    else if (left + right == 3) made = Skill::Line_Column;
    if (special || made == 0) Add(removed, x, y);  // a special in the line fires with it
    else look.made_skill[end] = made;
}

void Colour(C_Fight_Layer& board, int kind, std::vector<Spot>& removed) {
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const C_Lattice& c = board.Lattice[x][y];
            if (c.IsLattice && !c.IsStone && c.Monster && c.Monster->Monster_ID == kind) Add(removed, x, y);
        }
}

void Box(int cx, int cy, int r, std::vector<Spot>& removed) {
    for (int x = cx - r; x <= cx + r; ++x)
        for (int y = cy - r; y <= cy + r; ++y)
            if (x >= 0 && x < W && y >= 0 && y < H) Add(removed, x, y);
}

void Row(int y, std::vector<Spot>& removed) {
    if (y < 0 || y >= H) return;
    for (int x = 0; x < W; ++x) Add(removed, x, y);
}

void Column(int x, std::vector<Spot>& removed) {
    if (x < 0 || x >= W) return;
    for (int y = 0; y < H; ++y) Add(removed, x, y);
}

// A pair of specials (or a colour bomb with a monster) swapped together; `centre` is where the
// pressed one lands.
void Combination(C_Fight_Layer& board, const C_Monster& p, const C_Monster& q, Spot centre, Look& look,
                 std::vector<Spot>& removed) {
    const int sp = p.Skill_ID, sq = q.Skill_ID;
    auto line = [](int s) { return Skill::Is_Line(s); };
    const int c = centre.x, r = centre.y;
    look.matches = true;
    look.combination = true;
    if (sp == Skill::Colour_Bomb && sq == Skill::Colour_Bomb) {
        for (int y = 0; y < H; ++y) Row(y, removed);
    } else if (sp == Skill::Colour_Bomb || sq == Skill::Colour_Bomb) {
        const C_Monster& other = sp == Skill::Colour_Bomb ? q : p;
        if (other.Skill_ID == Skill::Plain) {
            look.colour_bomb_kind = other.Monster_ID;
            Colour(board, other.Monster_ID, removed);
        } else {
            // Every monster of the partner's colour becomes a special like it and fires.
            std::vector<Spot> same;
            Colour(board, other.Monster_ID, same);
            for (const Spot& s : same) {
                Add(removed, s.x, s.y);
                if (line(other.Skill_ID)) Column(s.x, removed);
                else Box(s.x, s.y, 1, removed);
            }
        }
    } else if (line(sp) && line(sq)) {
        Row(r, removed);
        Column(c, removed);
    } else if (sp == Skill::Mini_Bomb && sq == Skill::Mini_Bomb) {
        Box(c, r, 2, removed);
    } else {
        for (int d = -1; d <= 1; ++d) {
            Row(r + d, removed);
            Column(c + d, removed);
        }
    }
}

}  // namespace

Board_Glance::Board_Glance(C_Fight_Layer& board) {
    g_glance.board = nullptr;  // the view below asks the board itself
    const View v(board, {-1, -1}, {-1, -1});
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) g_glance.own[x][y] = v.Piece(x, y);
    g_glance.board = &board;
}

Board_Glance::~Board_Glance() { g_glance.board = nullptr; }

void Add_Special_Area(C_Fight_Layer& board, int skill, Spot at, std::vector<Spot>& removed) {
    (void)board;
    switch (skill) {
    case Skill::Line_Column: Column(at.x, removed); break;
    case Skill::Line_Row: Row(at.y, removed); break;
    case Skill::Mini_Bomb: Box(at.x, at.y, 1, removed); break;
    default: Add(removed, at.x, at.y); break;
    }
}

Look Look_At_Swap(C_Fight_Layer& board, Spot a, Spot b, bool card) {
    Look look;
    const View v(board, a, b);
    const C_Monster* pa = v.Piece(b.x, b.y);  // the monster now on a's lattice was b's
    const C_Monster* pb = v.Piece(a.x, a.y);
    if (!pa || !pb) return look;
    std::vector<Spot> removed;
    auto treasure_or_merge = [](const C_Monster& m) {
        return Kind::Is_Collectable(m.Monster_ID) || Kind::Is_Merge_Piece(m.Monster_ID);
    };
    const bool both_special = pa->Skill_ID != Skill::Plain && pb->Skill_ID != Skill::Plain;
    const bool colour_pair = (pa->Skill_ID == Skill::Colour_Bomb && !treasure_or_merge(*pb)) ||
                             (pb->Skill_ID == Skill::Colour_Bomb && !treasure_or_merge(*pa));
    if (!card && (both_special || colour_pair)) {
        Combination(board, *pa, *pb, b, look, removed);
    } else {
        // The pressed monster (a's) ends on b, the other on a.
        Lines_At(v, b.x, b.y, look, 0, removed);
        Lines_At(v, a.x, a.y, look, 1, removed);
    }
    // The specials in what goes fire in turn (each once).
    std::vector<Spot> fired;
    for (size_t i = 0; i < removed.size(); ++i) {
        const Spot s = removed[i];
        const int skill = v.Skill(s.x, s.y);
        if (skill < Skill::Line_Column || skill > Skill::Mini_Bomb || Has(fired, s.x, s.y)) continue;
        fired.push_back(s);
        Add_Special_Area(board, skill, s, removed);
    }
    // Only monsters go: holes, stones and empty lattices drop out, and a special's blast spares
    // treasures and merge pieces (a line of merge pieces removes its own).
    std::vector<Spot> kept;
    for (const Spot& s : removed) {
        const int kind = v.Kind(s.x, s.y);
        if (kind < 0) continue;
        if (Kind::Is_Collectable(kind) || Kind::Is_Merge_Piece(kind) || kind == Kind::Colour_Bomb) {
            const bool own_line = (kind == Kind::Merge_1 || kind == Kind::Merge_2) &&
                                  (look.merge_kind[0] == kind || look.merge_kind[1] == kind);
            if (!own_line) continue;
        }
        kept.push_back(s);
    }
    look.removed = std::move(kept);
    return look;
}

}  // namespace autoplay
