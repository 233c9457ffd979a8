/*
 * Plays levels on the game's own board and reports where they differ from what their files or
 * lessons promise. Check_Boards makes a list of jobs, one opening per level and several seeded
 * games per lesson, and runs them over the worker pool. Each job opens its own Level_Session; a
 * lesson then goes through its Step table, where Judge_Step waits for, acts on and inspects the
 * board. Problems travel as text: an empty string or an empty vector means that the check passed.
 * A session must have reported no error and the board must take input before anything is judged.
 */
#include "Level_Checks.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <utility>

#include "Move_Finder.h"
#include "Pool.h"
#include "Session.h"
#include "Swap_Look.h"
#include "board/C_Fight_Layer.h"
#include "fight/C_Fight_Scene.h"
#include "level_data/XML_Scene_Load.h"

namespace autoplay {

namespace {

constexpr int W = C_Fight_Layer::Map_W, H = C_Fight_Layer::Map_H;
// The longest wait for the board to take input again; a board that needs more is reported as a
// problem or, after a colour bomb, judged as it stands.
constexpr double kReadySeconds = 40;

// What a swap of a lesson makes, as the match checks of its two monsters find it.
enum class Shape { Three_H, Three_V, Four_H, Four_V, L, Five, Colour_Bomb };

const char* Shape_Name(Shape s) {
    switch (s) {
    case Shape::Three_H: return "three in a row";
    case Shape::Three_V: return "three in a column";
    case Shape::Four_H: return "four in a row";
    case Shape::Four_V: return "four in a column";
    case Shape::L: return "an L";
    case Shape::Five: return "five";
    case Shape::Colour_Bomb: return "a colour bomb fired";
    }
    return "?";
}

// The special a shape leaves on its lattice (0: none).
int Special_Of(Shape s) {
    switch (s) {
    case Shape::Four_H: return 2;
    case Shape::Four_V: return 3;
    case Shape::L: return 4;
    case Shape::Five: return 5;
    // Lines of three leave nothing behind. Colour_Bomb also ends up here, but Judge_Swap handles
    // that shape before it asks for a special.
    default: return 0;
    }
}

struct Expect {
    int x, y;  // where the line's monster stands after the swap (x < 0: anywhere)
    Shape shape;
};

struct Step {
    // The kind decides which fields count: Swap and Card use both lattices, `expect` and
    // `both_ways`; Locked and Hammer use only `a`; Few_Moves uses `lo` and `hi`; Reshuffle and
    // No_Ordinary_Five use none.
    enum class Kind { Swap, Card, Hammer, Locked, Reshuffle, Few_Moves, No_Ordinary_Five };
    Kind kind;
    Spot a{}, b{};
    std::vector<Expect> expect{};
    bool both_ways = true;  // the guide takes the drag from either of its lattices
    int lo = 0, hi = 0;     // Few_Moves: how many different swaps the board may offer
};

using K = Step::Kind;

// What each lesson of levels 1 to 9 teaches, step by step: the swaps are the guide's own
// (C_Fight_Layer_ZhiYing.cpp); the prop lessons use the prop the guide lends.
const std::vector<Step>& Lesson(int level) {
    // Indexed by level, hence the empty entry 0. The steps of a lesson build on each other: in
    // level 4 the first swap leaves a special on (4, 4), and the second drags it from there to (5,
    // 4). Changing a lattice in one step can therefore break the step after it.
    static const std::vector<Step> lessons[10] = {
        {},
        {{K::Swap, {4, 3}, {4, 4}, {{4, 4, Shape::Three_H}}}},
        {{K::Swap, {3, 2}, {3, 3}, {{3, 3, Shape::Four_H}}}, {K::Swap, {3, 3}, {4, 3}, {{4, 3, Shape::Three_V}}}},
        {{K::Swap, {3, 2}, {4, 2}, {{4, 2, Shape::L}}}, {K::Swap, {4, 1}, {4, 2}, {{4, 1, Shape::Three_H}}}},
        {{K::Swap, {4, 3}, {4, 4}, {{4, 4, Shape::Five}}},
         {K::Swap, {4, 4}, {5, 4}, {{-1, -1, Shape::Colour_Bomb}}, false}},
        {{K::Swap, {4, 2}, {4, 3}, {{4, 2, Shape::Three_H}, {4, 3, Shape::Three_H}}}},
        {{K::Swap, {6, 2}, {6, 3}, {{6, 3, Shape::Three_H}}}, {K::Locked, {0, 0}}, {K::Hammer, {0, 0}}},
        {{K::Swap, {2, 2}, {2, 3}, {{2, 3, Shape::Three_H}}},
         {K::Swap, {1, 3}, {2, 3}, {{1, 3, Shape::Three_V}}},
         {K::Swap, {5, 3}, {6, 3}, {{6, 3, Shape::Three_V}}}},
        {{K::Few_Moves, {}, {}, {}, true, 1, 2}, {K::Reshuffle}},
        {{K::No_Ordinary_Five}, {K::Card, {4, 3}, {7, 0}, {{4, 3, Shape::Five}}}},
    };
    // Static, because the function returns a reference; levels without a lesson get this empty
    // list, which Check_Lesson takes as nothing to check.
    static const std::vector<Step> none;
    return level >= 1 && level <= 9 ? lessons[level] : none;
}

// The monster that can be acted on at a lattice, or null when the place is outside the map, not
// playable, a stone, empty, or holds a monster that is no longer on the board. Callers may pass
// any coordinates.
C_Monster* Piece(C_Fight_Layer& board, int x, int y) {
    if (x < 0 || x >= W || y < 0 || y >= H) return nullptr;
    C_Lattice& c = board.Lattice[x][y];
    if (!c.IsLattice || c.IsStone || !c.Monster || !board.Monster_IsOnBoard(c.Monster)) return nullptr;
    return c.Monster;
}

// A monster followed through a swap by its record and serial (a freed record's address is
// soon reused).
struct Followed {
    C_Monster* record = nullptr;
    unsigned serial = 0;
    int skill = 0;
    int life = 0;
    // The serial tells the followed monster from a later one in the same record. Read through
    // `record` only after this returned true, as the checks below do; `skill` and `life` keep the
    // values from before the swap and can be read at any time.
    bool On_Board(C_Fight_Layer& board) const {
        return record && board.Monster_Get(record, serial) && board.Monster_IsOnBoard(record);
    }
};

Followed Follow(C_Fight_Layer& board, int x, int y) {
    Followed f;
    if (C_Monster* m = Piece(board, x, y)) f = {m, m->Serial, m->Skill_ID, m->Life};
    return f;
}

// The different swaps the board takes (a swap found from both of its lattices counts once).
std::vector<testkit::Move> Distinct_Swaps(C_Fight_Layer& board) {
    std::vector<testkit::Move> out;
    std::set<std::pair<int, int>> seen;
    for (const testkit::Move& m : testkit::Find_Moves(board)) {
        // Each lattice becomes one number, and the smaller goes first in the pair. The drag from
        // (3, 2) to (4, 2) and the one back both give {3H + 2, 4H + 2}, so only the one found
        // first is kept.
        const int a = m.x * H + m.y, b = m.tx * H + m.ty;
        if (seen.insert({std::min(a, b), std::max(a, b)}).second) out.push_back(m);
    }
    return out;
}

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// A swap's outcome, right after the match checks of its two monsters (before anything falls):
// the specials it left and the lines it took, against what the lesson expects.
std::string Judge_Swap(Level_Session& session, const Step& step, bool card, long seed) {
    C_Fight_Layer& board = *C_Fight_Layer::Get_FightLayer_This();
    // Both monsters are recorded before the drag, since afterwards they have changed places or are
    // gone. `first` belongs to step.a and `second` to step.b whichever way the drag goes, so the
    // later checks need not know about `flip`.
    const Followed first = Follow(board, step.a.x, step.a.y), second = Follow(board, step.b.x, step.b.y);
    if (!first.record || !second.record) return "no monster to swap on " + At(step.a.x, step.a.y) + " or " + At(step.b.x, step.b.y);
    // Either lattice may start the guide's drag: odd seeds press the other one.
    const bool flip = step.both_ways && seed % 2 == 1;
    const Spot from = flip ? step.b : step.a, to = flip ? step.a : step.b;
    const int score_before = board.Score_Num;
    if (card) {
        // The card is chosen on the prop bar first, then the two lattices are tapped in the order
        // of the drag.
        if (!session.Tap_Prop(5)) return "the level offers no swap card";
        session.Tap_Lattice(from.x, from.y);
        session.Tap_Lattice(to.x, to.y);
    } else {
        session.Drag(from.x, from.y, to.x, to.y);
    }
    testkit::Harness& h = session.Harness();
    // Stops at the moment the matches are settled and nothing has fallen yet, because falling
    // monsters could make lines and specials of their own. The second condition ends the wait for
    // a swap that was turned down: the board takes input again and the score has not moved.
    h.runUntil([&] { return board.IsDown_Wait || (Board_Ready(&board) && board.Score_Num == score_before); }, 3);
    // Refused means all of this together: nothing is about to fall, the score is unchanged and the
    // first monster is still on the lattice it started from.
    if (!board.IsDown_Wait && board.Score_Num == score_before && first.On_Board(board) &&
        first.record->Map_X == step.a.x && first.record->Map_Y == step.a.y)
        return "the swap " + At(from.x, from.y) + " onto " + At(to.x, to.y) + " was refused";

    // The specials the swap left: its two monsters, now on each other's lattice.
    std::set<std::pair<std::string, int>> made, wanted;
    // Only a skill that changed counts, so a special that was merely moved by the swap is not
    // taken for a new one. The position is read after the swap, to match the lattices in the
    // lesson table.
    for (const Followed* f : {&first, &second})
        if (f->On_Board(board) && f->record->Skill_ID != f->skill && f->record->Skill_ID >= Skill::Line_Column)
            made.insert({At(f->record->Map_X, f->record->Map_Y), f->record->Skill_ID});
    std::ostringstream problems;
    bool colour_bomb = false;
    for (const Expect& e : step.expect) {
        if (e.shape == Shape::Colour_Bomb) {
            colour_bomb = true;
            continue;
        }
        if (const int special = Special_Of(e.shape)) {
            wanted.insert({At(e.x, e.y), special});
            continue;
        }
        // A line of three: the monster the swap brought onto its lattice went with it (a mini
        // bomb among them fires first and goes with its second blast).
        const Followed& onto = (e.x == step.b.x && e.y == step.b.y) ? first : second;
        // The line is missing only if the monster is still there with the same skill and life. A
        // changed skill means that a special was made instead, and the comparison of the two sets
        // reports that.
        if (onto.On_Board(board) && onto.record->Skill_ID == onto.skill && onto.record->Life == onto.life)
            problems << "no " << Shape_Name(e.shape) << " on " << At(e.x, e.y) << "; ";
    }
    // The sets must be equal, so a special too many is a problem as well: where a lesson wants
    // plain threes, a swap that makes four is reported.
    if (made != wanted) {
        auto list = [](const std::set<std::pair<std::string, int>>& s) {
            std::string t;
            for (const auto& [cell, skill] : s) t += (t.empty() ? "" : ", ") + std::string("special ") + std::to_string(skill) + " on " + cell;
            return t.empty() ? std::string("no special") : t;
        };
        problems << "the swap made " << list(made) << ", the lesson wants " << list(wanted) << "; ";
    }
    if (colour_bomb) {
        // Unlike the other shapes, a fired bomb is judged only after the board has settled. Which
        // of the two was the bomb is known from the skill recorded before the swap.
        session.Wait_Ready(kReadySeconds);
        const Followed& bomb = first.skill == Skill::Colour_Bomb ? first : second;
        if (bomb.skill != Skill::Colour_Bomb) problems << "neither swapped monster is a colour bomb; ";
        else if (bomb.On_Board(board)) problems << "the colour bomb did not fire; ";
    }
    std::string p = problems.str();
    // Every problem ends in "; ", so the last two characters are cut off.
    if (p.size() >= 2) p.resize(p.size() - 2);
    return p;
}

// Carries out one step and returns its problem, or an empty string. The board must be taking input
// on entry; Check_Lesson waits for that before each call.
std::string Judge_Step(Level_Session& session, const Step& step, long seed) {
    C_Fight_Layer& board = *C_Fight_Layer::Get_FightLayer_This();
    switch (step.kind) {
    case K::Swap: return Judge_Swap(session, step, false, seed);
    case K::Card: return Judge_Swap(session, step, true, seed);
    case K::Locked: {
        const C_Monster* m = Piece(board, step.a.x, step.a.y);
        if (!m || m->Skill_ID != Skill::Colour_Bomb) return "no colour bomb on " + At(step.a.x, step.a.y);
        // Locked in means that none of the four neighbours is a playable lattice without a stone.
        // For a bomb on (0, 0) only (1, 0) and (0, 1) lie on the map, so those two decide.
        static const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : around) {
            const int x = step.a.x + d[0], y = step.a.y + d[1];
            if (x >= 0 && x < W && y >= 0 && y < H && board.Lattice[x][y].IsLattice && !board.Lattice[x][y].IsStone)
                return "the colour bomb on " + At(step.a.x, step.a.y) + " can be swapped with " + At(x, y);
        }
        return "";
    }
    case K::Hammer: {
        const Followed target = Follow(board, step.a.x, step.a.y);
        if (!target.record) return "nothing to hammer on " + At(step.a.x, step.a.y);
        // The stones next to the target are noted before the hammer falls, because afterwards a
        // cleared lattice no longer shows that it held one. Diagonal neighbours are not looked at.
        std::vector<Spot> stones;
        static const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : around) {
            const int x = step.a.x + d[0], y = step.a.y + d[1];
            if (x >= 0 && x < W && y >= 0 && y < H && board.Lattice[x][y].IsStone) stones.push_back({x, y});
        }
        if (!session.Tap_Prop(7)) return "the level offers no hammer";
        session.Tap_Lattice(step.a.x, step.a.y);
        // The blast may well finish the level's goal: then the board never takes input again.
        if (!session.Harness().runUntil([&] { return Board_Ready(&board) || board.End_State != Level_End::Playing; }, kReadySeconds))
            return "the board never took input again after the hammer";
        if (target.On_Board(board)) return "the hammer left the monster on " + At(step.a.x, step.a.y);
        for (const Spot& s : stones)
            if (board.Lattice[s.x][s.y].IsStone) return "the stone on " + At(s.x, s.y) + " still stands";
        return "";
    }
    case K::Reshuffle: {
        if (!session.Tap_Prop(4)) return "the level offers no reshuffle card";
        // Two steps pass before the wait, so that readiness is not read at the very moment of the
        // tap, when the board may still look as it did before.
        session.Harness().step(2);
        if (!session.Wait_Ready(kReadySeconds)) return "the board never took input again after the reshuffle card";
        if (testkit::Find_Moves(board).empty()) return "the reshuffled board has no move";
        return "";
    }
    case K::Few_Moves: {
        // Counts each pair of lattices once, whichever way it can be dragged. Both bounds are
        // allowed: level 8 passes with one or two swaps.
        const size_t n = Distinct_Swaps(board).size();
        if (n < static_cast<size_t>(step.lo) || n > static_cast<size_t>(step.hi))
            return std::to_string(n) + " different swaps, the lesson wants " + std::to_string(step.lo) + " to " +
                   std::to_string(step.hi);
        return "";
    }
    // Tries every swap on the board as it stands before the card is used, so that a five can come
    // only from the card. The loop relies on Look_At_Swap leaving the board as it was.
    case K::No_Ordinary_Five:
        for (const testkit::Move& m : Distinct_Swaps(board)) {
            const Look look = Look_At_Swap(board, {m.x, m.y}, {m.tx, m.ty});
            if (look.made_skill[0] == Skill::Colour_Bomb || look.made_skill[1] == Skill::Colour_Bomb)
                return "the ordinary swap " + At(m.x, m.y) + " onto " + At(m.tx, m.ty) + " already makes five";
        }
        return "";
    }
    return "";
}

}  // namespace

std::vector<std::string> Check_Opening(int level, const std::string& resources, int& moves) {
    // Set first, so that every early return leaves -1. Check_Boards counts a level as a fixed
    // board only when this is 0 or more.
    moves = -1;
    Level_Session session(level, 1, resources, 0);
    if (!session.Error().empty()) return {session.Error()};
    if (!session.Wait_Ready(kReadySeconds)) return {"the board never takes input"};
    // A board filled at random has no written opening to compare with, so it passes without a
    // count.
    if (ALL_XML_Scene.Get_IsRandMonster()) return {};
    C_Fight_Layer& board = *C_Fight_Layer::Get_FightLayer_This();
    std::vector<std::string> problems;
    // Nobody has made a move yet, so any score can only come from a line that was already there.
    if (board.Score_Num != 0) problems.push_back("a line is ready at the start: the opening scored " + std::to_string(board.Score_Num));
    if (board.Reshuffle_Count > 0) problems.push_back("the board's move search finds no move at the start: it was reshuffled");
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const C_Lattice& c = board.Lattice[x][y];
            if (!c.IsLattice || c.IsStone) continue;
            const C_Monster* m = c.Monster;
            const int kind = ALL_XML_Scene.Get_Monster_ID(x, y), skill = ALL_XML_Scene.Get_MonsterSkill_ID(x, y);
            if (!m || m->Monster_ID != kind || m->Skill_ID != skill) {
                problems.push_back("lattice " + At(x, y) + " is not as the file gives it");
                // Leaves only the inner loop: at most one wrong lattice is reported for each x,
                // which keeps a shifted board from flooding the output.
                break;
            }
        }
    moves = static_cast<int>(Distinct_Swaps(board).size());
    return problems;
}

std::vector<std::string> Check_Lesson(int level, long seed, const std::string& resources) {
    const std::vector<Step>& steps = Lesson(level);
    if (steps.empty()) return {};
    Level_Session session(level, seed, resources, 1);
    if (!session.Error().empty()) return {session.Error()};
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!session.Wait_Ready(kReadySeconds)) return {"step " + std::to_string(i) + ": the board never takes input"};
        const std::string problem = Judge_Step(session, steps[i], seed);
        // The first failing step ends the lesson, since the later ones start from the board that
        // this one should have left. Steps are numbered from 0.
        if (!problem.empty()) return {"step " + std::to_string(i) + ": " + problem};
    }
    return {};
}

bool Check_Boards(int first, int last, int games, const std::string& resources, int jobs) {
    struct Job {
        int level;
        long seed;  // 0: the opening
    };
    std::vector<Job> list;
    for (int l = first; l <= last; ++l) list.push_back({l, 0});
    // Lessons exist for levels 1 to 9 only, so the range is cut to those. Levels 8 to 12 with 3
    // games give 5 openings and 2 * 3 lessons, 11 jobs. Seeds start at 1 because 0 marks an
    // opening; with at least two games both directions of a drag are tried.
    for (int l = std::max(first, 1); l <= std::min(last, 9); ++l)
        for (long s = 1; s <= games; ++s) list.push_back({l, s});
    std::vector<std::string> lines(list.size());
    int problems = 0, fixed = 0;
    Run_Pool(
        static_cast<int>(list.size()), jobs,
        [&](int i) {
            const Job& j = list[i];
            std::vector<std::string> p;
            int moves = -1;
            if (j.seed == 0) p = Check_Opening(j.level, resources, moves);
            else p = Check_Lesson(j.level, j.seed, resources);
            // A job's result is one string: the count of swaps, then each problem after a tab. "4"
            // is a fixed board with four swaps and no problem. Problem texts must not contain
            // tabs, or one would be counted as several.
            std::string line = std::to_string(moves);
            for (const std::string& s : p) line += "\t" + s;
            return line;
        },
        [&](int i, bool ok, const std::string& line) { lines[i] = ok ? line : "-1\tthe check died: " + line; });
    for (size_t i = 0; i < list.size(); ++i) {
        const Job& j = list[i];
        std::istringstream in(lines[i]);
        std::string field;
        std::getline(in, field, '\t');
        const int moves = std::atoi(field.c_str());
        const std::string where =
            "level " + std::to_string(j.level) + (j.seed ? " seed " + std::to_string(j.seed) + ": lesson" : ": opening");
        // Lesson lines also begin with -1, as do openings that are random or failed early; only
        // fixed boards reach this count.
        if (j.seed == 0 && moves >= 0) {
            ++fixed;
            std::printf("level %d: fixed board, %d different swaps at the start\n", j.level, moves);
        }
        while (std::getline(in, field, '\t')) {
            ++problems;
            std::printf("PROBLEM %s: %s\n", where.c_str(), field.c_str());
        }
    }
    std::printf("%d levels opened (%d fixed boards), %d lesson games: %d problem(s)\n", last - first + 1, fixed,
                static_cast<int>(list.size()) - (last - first + 1), problems);
    return problems == 0;
}

}  // namespace autoplay
