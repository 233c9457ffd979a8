// The two policies without look-ahead: the greedy one the bot started with, and the casual
// player who plays for the level's goal and reaches for a prop where one helps.
#include <algorithm>
#include <cmath>

#include "Bot.h"
#include "Swap_Look.h"
#include "board/C_Fight_Layer.h"
#include "common/Prop_Record.h"
#include "level_data/Level_Codes.h"

namespace autoplay {

namespace {

constexpr int W = C_Fight_Layer::Map_W, H = C_Fight_Layer::Map_H;

// The modes whose goal is a count on the board (colours, merges, obstacle layers, collectables).
bool Goal_Mode(int mode) { return mode >= Mode::Count && mode <= Mode::Collect; }

class Greedy_Policy : public Policy {
public:
    Action Decide(const Situation& s, std::mt19937& rng) override {
        Action a;
        std::vector<testkit::Move> moves = testkit::Find_Moves(*s.board);
        if (moves.empty()) return a;
        a.type = Action::Type::Swap;
        a.swap = testkit::Choose(moves, rng);
        a.value = a.swap.value;
        return a;
    }
};

const C_Monster* Piece_At(C_Fight_Layer& board, int x, int y) {
    if (x < 0 || x >= W || y < 0 || y >= H) return nullptr;
    const C_Lattice& c = board.Lattice[x][y];
    if (!c.IsLattice || c.IsStone || !c.Monster || !board.Monster_IsOnBoard(c.Monster)) return nullptr;
    return c.Monster;
}

// The lowest row that holds a lattice or a stone: a treasure on it is collected.
int Bottom_Row(C_Fight_Layer& board) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (board.Lattice[x][y].IsLattice || board.Lattice[x][y].IsStone) return y;
    return 0;
}

// How much a set of removed monsters (and the specials left behind) does for the level, as a
// player who plays for the goal would weigh it.
class Judge {
public:
    explicit Judge(const Situation& s) : s_(s), board_(*s.board), bottom_(Bottom_Row(*s.board)) {}

    double Value(const Look& look) const {
        if (!look.matches) return 0;
        double v = static_cast<double>(look.removed.size());
        double specials = 0;
        for (int skill : look.made_skill)
            specials += skill == Skill::Colour_Bomb ? 10 : skill == Skill::Mini_Bomb ? 6 : Skill::Is_Line(skill) ? 4 : 0;
        // Specials made late may never be used on a goal level; on the others the frenzy fires them.
        const bool goal_mode = Goal_Mode(s_.mode);
        v += specials * (goal_mode ? 0.4 + s_.Budget_Left() : 1.0);
        v += Goal(look);
        // Lines low on the board let more fall, and what falls may line up again.
        int lowest = H;
        for (const Spot& p : look.removed) lowest = std::min(lowest, p.y);
        if (lowest < H) v += 0.15 * (H - 1 - lowest);
        return v;
    }

    // The goal's part alone.
    double Goal(const Look& look) const {
        constexpr double G = 5;
        double v = 0;
        switch (s_.mode) {
        case Mode::Count: {
            for (int i = 0; i < 3; ++i) {
                if (s_.goal_kind[i] < 1 || s_.goal_left[i] <= 0) continue;
                int n = 0;
                for (const Spot& p : look.removed) {
                    const C_Monster* m = Piece_At(board_, p.x, p.y);
                    if (m && m->Monster_ID == s_.goal_kind[i]) ++n;
                }
                v += G * std::min(n, s_.goal_left[i]);
            }
            break;
        }
        case Mode::Merge:
            for (int k : look.merge_kind) v += k == Kind::Merge_2 ? 6 * G : k == Kind::Merge_1 ? 2.5 * G : 0;
            break;
        case Mode::Unlock: {
            std::vector<Spot> stones;
            for (const Spot& p : look.removed) {
                const C_Lattice& c = board_.Lattice[p.x][p.y];
                if (c.LatticeLife > 0 && !c.IsStone_NoLife) v += 1.5 * G;
                static const int around[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
                for (const auto& d : around) {
                    const int x = p.x + d[0], y = p.y + d[1];
                    if (x < 0 || x >= W || y < 0 || y >= H || !board_.Lattice[x][y].IsStone) continue;
                    if (std::none_of(stones.begin(), stones.end(), [&](const Spot& q) { return q.x == x && q.y == y; }))
                        stones.push_back({x, y});
                }
            }
            v += 0.7 * G * static_cast<double>(stones.size());
            break;
        }
        case Mode::Collect:
            for (int x = 0; x < W; ++x)
                for (int y = bottom_ + 1; y < H; ++y) {
                    const C_Monster* t = Piece_At(board_, x, y);
                    if (!t || !Wanted_Treasure(t->Monster_ID)) continue;
                    int below = 0;
                    for (const Spot& p : look.removed)
                        if (p.x == x && p.y < y) ++below;
                    if (below == 0) continue;
                    v += 1.5 * G * below;
                    if (below >= y - bottom_) v += 4 * G;  // it lands on the bottom row
                }
            break;
        case Mode::Boss:
            // Every point hurts the boss: bigger clears and specials matter most.
            v += 0.5 * static_cast<double>(look.removed.size());
            break;
        default:
            break;
        }
        return v;
    }

    bool Wanted_Treasure(int kind) const {
        for (int i = 0; i < 3; ++i)
            if (s_.goal_kind[i] == kind && s_.goal_left[i] > 0) return true;
        return false;
    }

private:
    const Situation& s_;
    C_Fight_Layer& board_;
    int bottom_;
};

struct Scored {
    Action action;
    double goal = 0;
};

class Casual_Policy : public Policy {
public:
    Action Decide(const Situation& s, std::mt19937& rng) override {
        const Board_Glance glance(*s.board);  // the board stands still while the bot decides
        const Judge judge(s);
        std::uniform_real_distribution<double> jitter(0, 0.5);
        Scored best;
        for (const testkit::Move& m : testkit::Find_Moves(*s.board)) {
            const Look look = Look_At_Swap(*s.board, {m.x, m.y}, {m.tx, m.ty});
            if (!look.matches) continue;
            const double v = judge.Value(look) + jitter(rng);
            if (best.action.type == Action::Type::None || v > best.action.value) {
                best.action.type = Action::Type::Swap;
                best.action.swap = m;
                best.action.value = v;
                best.goal = judge.Goal(look);
            }
        }
        if (best.action.type == Action::Type::None) {
            // The bot's look found nothing: the board's own stored move, if any.
            testkit::Move stored;
            if (testkit::Stored_Move(*s.board, stored)) {
                best.action.type = Action::Type::Swap;
                best.action.swap = stored;
                best.action.why = "the board's stored move";
            }
        }
        Action prop;
        if (Prop_Worth_It(s, judge, best, prop)) return prop;
        return best.action;
    }

private:
    // A prop, when the level offers one the player owns and it does more than the best swap.
    static bool Prop_Worth_It(const Situation& s, const Judge& judge, const Scored& best, Action& out) {
        const bool goal_mode = Goal_Mode(s.mode);
        const bool behind = !s.Goal_Met();
        const double left = s.Budget_Left();
        // The hourglass when the clock is nearly out and the goal is not reached.
        if (s.timed && behind && s.seconds_left < 12) {
            if (const int slot = s.Prop_Slot(Prop::ShiShaLou)) return Use(out, slot, Prop::ShiShaLou, "the clock runs out");
        }
        // The swap card where it makes far more than any ordinary swap (a colour bomb, the goal).
        if (const int slot = s.Prop_Slot(Prop::ZhiHuanKa)) {
            Action card;
            if (Best_Card_Swap(s, judge, card) &&
                card.value > best.action.value * 1.6 + 8 && (left < 0.6 || card.value > 25)) {
                card.slot = slot;
                return Use(out, slot, Prop::ZhiHuanKa, "the swap card does more", &card);
            }
        }
        // The hammer on the lattice that holds the goal up, once the moves grow few.
        if (const int slot = s.Prop_Slot(Prop::XiaoTieChui)) {
            Action smash;
            if (left < 0.35 && behind && Best_Smash(s, judge, smash) && smash.value > best.goal + 4) {
                return Use(out, slot, Prop::XiaoTieChui, "the hammer where the goal is stuck", &smash);
            }
        }
        // Specials on the board for the last stretch of a level that is not yet won.
        if (left < 0.3 && behind) {
            for (int kind : {Prop::CaiSeDan, Prop::MiNiDan, Prop::PaiPaiDan})
                if (const int slot = s.Prop_Slot(kind)) return Use(out, slot, kind, "specials for the last moves");
        }
        // The reshuffle card when no swap helps the goal at all.
        if (goal_mode && behind && best.goal <= 0 && left < 0.8) {
            if (const int slot = s.Prop_Slot(Prop::ChongZuKa)) return Use(out, slot, Prop::ChongZuKa, "nothing helps the goal");
        }
        return false;
    }

    static bool Use(Action& out, int slot, int kind, const char* why, const Action* aim = nullptr) {
        out = aim ? *aim : Action{};
        out.type = Action::Type::Prop;
        out.slot = slot;
        out.prop = kind;
        out.why = why;
        return true;
    }

    // The swap card's best pair: any two monsters anywhere, treasures excepted.
    static bool Best_Card_Swap(const Situation& s, const Judge& judge, Action& out) {
        C_Fight_Layer& board = *s.board;
        std::vector<Spot> cells;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const C_Monster* m = Piece_At(board, x, y);
                if (m && !Kind::Is_Collectable(m->Monster_ID)) cells.push_back({x, y});
            }
        // A pair can only line up where, after the swap, one of the two has a neighbour of its
        // new kind along a link (the first step of the look's runs): the others are passed over
        // without a look.
        int kind[W][H];
        std::vector<Spot> links[W][H];
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const C_Monster* m = Piece_At(board, x, y);
                kind[x][y] = m ? m->Monster_ID : -1;
                const C_Lattice& c = board.Lattice[x][y];
                if (!c.IsLattice || c.IsStone) continue;
                const C_Lattice* next[4] = {c.IsUp ? c.Up_Lattice : nullptr, c.IsDown ? c.Down_Lattice : nullptr,
                                            c.IsLeft ? c.Left_Lattice : nullptr, c.IsRight ? c.Right_Lattice : nullptr};
                for (const C_Lattice* n : next)
                    if (n && n->IsLattice && !n->IsStone) links[x][y].push_back({n->Map_X, n->Map_Y});
            }
        auto may_line = [&](Spot at, Spot other) {
            const int now = kind[other.x][other.y];
            if (!(now >= 1 && now <= 7) && now != 11 && now != 12) return false;
            for (const Spot& n : links[at.x][at.y]) {
                const int k = n.x == other.x && n.y == other.y ? kind[at.x][at.y] : kind[n.x][n.y];
                if (k == now) return true;
            }
            return false;
        };
        bool found = false;
        for (size_t i = 0; i < cells.size(); ++i)
            for (size_t j = i + 1; j < cells.size(); ++j) {
                const C_Monster* p = Piece_At(board, cells[i].x, cells[i].y);
                const C_Monster* q = Piece_At(board, cells[j].x, cells[j].y);
                if (p->Monster_ID == q->Monster_ID && p->Skill_ID == q->Skill_ID) continue;
                if (!may_line(cells[i], cells[j]) && !may_line(cells[j], cells[i])) continue;
                const Look look = Look_At_Swap(board, cells[i], cells[j], true);
                if (!look.matches) continue;
                const double v = judge.Value(look);
                if (!found || v > out.value) {
                    found = true;
                    out.value = v;
                    out.x1 = cells[i].x;
                    out.y1 = cells[i].y;
                    out.x2 = cells[j].x;
                    out.y2 = cells[j].y;
                }
            }
        return found;
    }

    // The hammer's best lattice: the monster whose going (and whose special's blast) does most
    // for the goal. It takes colours and colour bombs only.
    static bool Best_Smash(const Situation& s, const Judge& judge, Action& out) {
        C_Fight_Layer& board = *s.board;
        bool found = false;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const C_Monster* m = Piece_At(board, x, y);
                if (!m || m->Monster_ID < Kind::Colour_Bomb || m->Monster_ID > Kind::Colour_Last) continue;
                Look look;
                look.matches = true;
                if (m->Skill_ID == Skill::Colour_Bomb) {
                    look.removed.push_back({x, y});
                } else {
                    Add_Special_Area(board, m->Skill_ID, {x, y}, look.removed);
                    if (m->Skill_ID < Skill::Line_Column || m->Skill_ID > Skill::Mini_Bomb) look.removed = {{x, y}};
                }
                const double v = judge.Goal(look) + 0.1 * look.removed.size();
                if (!found || v > out.value) {
                    found = true;
                    out.value = v;
                    out.x1 = x;
                    out.y1 = y;
                }
            }
        return found;
    }
};

}  // namespace

bool Is_Policy_Name(const std::string& name) { return name == "greedy" || name == "casual"; }

std::unique_ptr<Policy> Make_Policy(const std::string& name) {
    if (name == "greedy") return std::make_unique<Greedy_Policy>();
    if (name == "casual") return std::make_unique<Casual_Policy>();
    return nullptr;
}

}  // namespace autoplay
