// Level rules: the attributes each mode and flag needs, the ranges the board can draw, and the
// feeder graph, which must lead every cell to an entry lattice (the board's refill follows it
// and would otherwise never end or step off the board).
#include "level_data/Level_Check.h"

#include <string>

#include "common/Prop_Record.h"
#include "level_data/Xml_Attribute.h"

namespace {

const int W = XML_Scene_Load::Map_W;
const int H = XML_Scene_Load::Map_H;

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

bool On_Board(int x, int y) { return x >= 0 && x < W && y >= 0 && y < H; }

// Checks one level in the order Run gives: Build must come before Fixed_Monsters and Feeders,
// since both read the Board it fills. The record and the problem list are held by reference and
// must outlive the checker.
struct Checker {
    const _Scene_GuanQia_Xml& g;
    std::vector<Level_Problem>& out;

    Checker(const _Scene_GuanQia_Xml& level, std::vector<Level_Problem>& problems)
        : g(level), out(problems) {}

    // Bad makes the level unusable, while Note only reports and leaves it playable. The cell (-1,
    // -1) stands for the level as a whole.
    void Bad(int x, int y, const std::string& text) { out.push_back({true, x, y, text}); }
    void Note(int x, int y, const std::string& text) { out.push_back({false, x, y, text}); }

    // Absence is tested first, so the message can tell a missing attribute from one that is
    // present but too small.
    void Need_Positive(int value, const char* name) {
        if (value == Xml_Absent_Int)
            Bad(-1, -1, std::string(name) + " is missing");
        else if (value < 1)
            Bad(-1, -1, std::string(name) + " must be at least 1 (is " + std::to_string(value) + ")");
    }
    // For values where any number that is present will do, zero and negatives included.
    void Need_Given(int value, const char* name) {
        if (value == Xml_Absent_Int) Bad(-1, -1, std::string(name) + " is missing");
    }

    void Level_Attributes() {
        if (g.MoShi == Xml_Absent_Int)
            Bad(-1, -1, "MoShi is missing");
        else if (g.MoShi < Mode::First || g.MoShi > Mode::Last)
            Bad(-1, -1, "MoShi " + std::to_string(g.MoShi) + " is not a mode (1 to 7)");
        // Only the limit that applies is checked, because the loader reads just one of the two:
        // TimeNum when IsTime is set, StepNum otherwise.
        if (g.IsTime)
            Need_Positive(g.TimeNum, "TimeNum");
        else
            Need_Positive(g.StepNum, "StepNum");
        Need_Positive(g.LevelScore1, "LevelScore1");
        Need_Positive(g.LevelScore2, "LevelScore2");
        Need_Positive(g.LevelScore3, "LevelScore3");
        const int props[4] = {g.Prop1_ID, g.Prop2_ID, g.Prop3_ID, g.Prop4_ID};
        for (int i = 0; i < 4; ++i) {
            std::string name = "Prop" + std::to_string(i + 1) + "_ID";
            if (props[i] == Xml_Absent_Int)
                Bad(-1, -1, name + " is missing");
            else if (props[i] < 0 || props[i] > Prop::Last)
                Bad(-1, -1, name + " " + std::to_string(props[i]) + " is not a prop (0 to 7)");
        }
        // Score and time levels need nothing beyond the checks above, so they take the default
        // branch. A MoShi outside the modes lands there too, already reported.
        switch (g.MoShi) {
        case Mode::Count:
            // The last argument 0 switches the upper limit off for count targets. Collect targets
            // get 99, the largest number Get_ShouJiTagNum passes on.
            Targets("JiShu", g.JiShuTagNum, g.JiShuTagID, Kind::Colour_First, Kind::Colour_Last, 0);
            break;
        case Mode::Merge:
            // The range test is written as a negation so that a value that is not a number fails
            // it as well.
            if (g.HeChengPercent == Xml_Absent_Float)
                Bad(-1, -1, "HeChengPercent is missing");
            else if (!(g.HeChengPercent >= 0 && g.HeChengPercent <= 1))
                Bad(-1, -1, "HeChengPercent must lie in 0 to 1");
            Need_Positive(g.HeChengTagNum, "HeChengTagNum");
            break;
        case Mode::Unlock: Need_Positive(g.ObstaclesNum, "ObstaclesNum"); break;
        case Mode::Collect:
            Targets("ShouJi", g.ShouJiTagNum, g.ShouJiTagID, Kind::Collectable_First, Kind::Collectable_Last, 99);
            break;
        case Mode::Boss:
            Need_Positive(g.BossLife, "BossLife");
            Need_Given(g.BossX, "BossX");
            Need_Given(g.BossY, "BossY");
            break;
        default: break;
        }
    }

    // Count and collect targets: at least one, each with a kind in [lo, hi] and, when `most`
    // is not 0, a number of at most `most` (the HUD reports larger ones as no target).
    void Targets(const char* what, const int* num, const int* id, int lo, int hi, int most) {
        int used = 0;
        for (int k = 0; k < 3; ++k) {
            // A number below 1, such as the -1 the loader stores for an unused slot, means no
            // target here and is no error in itself. Only a level with all three slots unused is
            // reported, after the loop.
            if (num[k] < 1) continue;
            ++used;
            std::string name = std::string(what) + " target " + std::to_string(k + 1);
            if (most && num[k] > most)
                Bad(-1, -1, name + ": " + std::to_string(num[k]) + " is more than " + std::to_string(most));
            if (id[k] == Xml_Absent_Int)
                Bad(-1, -1, name + ": its " + what + "TagID is missing");
            else if (id[k] < lo || id[k] > hi)
                Bad(-1, -1, name + ": kind " + std::to_string(id[k]) + " is not " +
                                std::to_string(lo) + " to " + std::to_string(hi));
        }
        if (used == 0) Bad(-1, -1, std::string("no ") + what + "TagNum target of 1 or more");
    }

    // --- the board as the board builds it from the record ---
    struct Cell_State {
        // The defaults describe a cell without a Lattice element: playable and no entry. A hole
        // has both Lattice and Stone false; a stone has only Stone set.
        bool Lattice = true, Stone = false, Top = false, More = false;
        int Feeders[XML_Scene_Load::Lattice_Father_Max][2];
        int Feeder_Num = 0;
        // Points into the level's own container. Find_Lattice walks that container in the same
        // order, so both settle on the same record when a cell has several.
        const _Lattice_Xml* First = nullptr;  // the record the lookups answer from
    };
    Cell_State Board[W][H];

    // Works in two passes: every cell first gets the one above it as its feeder, so (4, 2) is fed
    // from (4, 3) and the top row from nothing; then the records override that.
    void Build() {
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                Cell_State& c = Board[x][y];
                if (y < H - 1) {
                    c.Feeders[0][0] = x;
                    c.Feeders[0][1] = y + 1;
                    c.Feeder_Num = 1;
                }
            }
        for (const auto& kv : g.Lattices) {
            const _Lattice_Xml& r = kv.second;
            // Protects the index into Board. Read_Lattices drops such records, but this function
            // does not rely on it.
            if (!On_Board(r.Map_X, r.Map_Y)) continue;
            Cell_State& c = Board[r.Map_X][r.Map_Y];
            if (c.First)
                Note(r.Map_X, r.Map_Y, "a second Lattice element for this cell: the board "
                                       "applies both, the level lookups only the first");
            else
                c.First = &r;
            // A hole's remaining fields are not applied, yet the cell keeps the feeder it already
            // had, and a single-feeder walk may pass through it.
            if (r.IsNull) {
                c.Lattice = false;
                continue;
            }
            if (r.IsTop) c.Top = true;
            if (r.IsStone) {
                c.Lattice = false;
                c.Stone = true;
            }
            // FatherIsInit set means the record names no feeder of its own, so the one from above
            // stays. When it is clear, the record's list or single feeder replaces the default.
            if (!r.FatherIsInit) {
                if (r.IsMore) {
                    c.More = true;
                    // The count restarts at 0 so the list replaces the default feeder instead of
                    // adding to it. A list with no entries therefore leaves the cell with no
                    // feeder at all.
                    c.Feeder_Num = 0;
                    for (const auto& f : r.FatherLattices) {
                        if (c.Feeder_Num >= XML_Scene_Load::Lattice_Father_Max) break;
                        c.Feeders[c.Feeder_Num][0] = f.second.Father_X;
                        c.Feeders[c.Feeder_Num][1] = f.second.Father_Y;
                        ++c.Feeder_Num;
                    }
                } else {
                    c.More = false;
                    c.Feeders[0][0] = r.FatherMap_X;
                    c.Feeders[0][1] = r.FatherMap_Y;
                    c.Feeder_Num = 1;
                }
            }
        }
    }

    void Lattice_Attributes() {
        for (const auto& kv : g.Lattices) {
            const _Lattice_Xml& r = kv.second;
            // Holes are passed over because the loader reads neither life nor feeders for them.
            if (r.IsNull || !On_Board(r.Map_X, r.Map_Y)) continue;
            const int x = r.Map_X, y = r.Map_Y;
            if (r.LatticeLife == Xml_Absent_Int)
                Bad(x, y, "LatticeLife is missing");
            else if (r.LatticeLife < 0 || r.LatticeLife > 2)
                Bad(x, y, "LatticeLife " + std::to_string(r.LatticeLife) + " is not 0, 1 or 2");
            if (r.IsStoneFatherInit && !On_Board(r.StoneFather_X, r.StoneFather_Y))
                Bad(x, y, "the stone's feeder " + Cell(r.StoneFather_X, r.StoneFather_Y) +
                              " is missing or off the board");
        }
    }

    void Fixed_Monsters() {
        // With random pieces the loader reads no Monster elements, so there is nothing to compare.
        if (g.IsRandMonster) return;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const Cell_State& c = Board[x][y];
                if (!c.Lattice || c.Stone) continue;  // no starting monster there
                if (!c.First) {
                    Bad(x, y, "fixed-piece level: no Lattice element gives this cell's monster");
                    continue;
                }
                const _Lattice_Xml& r = *c.First;
                if (r.IsNull || r.IsStone) continue;  // reported as a duplicate above
                if (r.MonsterID == Xml_Absent_Int)
                    Bad(x, y, "fixed-piece level: MonsterID is missing");
                else if (!Kind::Is_Kind(r.MonsterID))
                    Bad(x, y, "MonsterID " + std::to_string(r.MonsterID) + " is not 0 to 13");
                // Skills start at 1 for plain, whereas kinds start at 0 for the colour bomb.
                // MonsterSkillID 0 is therefore an error although MonsterID 0 is not.
                if (r.MonsterSkillID == Xml_Absent_Int)
                    Bad(x, y, "fixed-piece level: MonsterSkillID is missing");
                else if (r.MonsterSkillID < Skill::Plain || r.MonsterSkillID > Skill::Last)
                    Bad(x, y, "MonsterSkillID " + std::to_string(r.MonsterSkillID) + " is not 1 to 7");
            }
    }

    // Refill walks from an empty cell up its feeders until it meets an entry lattice or a
    // monster. With every cell empty the walk must still end at an entry lattice.
    enum Mark { Unknown, Visiting, Good, Broken };
    // Shared by the walks from all start cells, so each cell is decided once. Zero initialisation
    // makes every mark Unknown, and Why keeps the reason for each Broken cell.
    Mark Marks[W][H] = {};
    std::string Why[W][H];

    // Depth-first walk along the feeders. If (2, 3) is fed by (2, 4) and that one by (2, 3), both
    // are Visiting when the walk comes back to (2, 3); it reports a circle and both become Broken.
    // Recursion goes no deeper than the number of cells, since a marked cell answers at once.
    bool Reaches_Entry(int x, int y, std::string& why) {
        // Must come before the marks are touched, because feeder coordinates come straight from
        // the level file and would index outside the arrays.
        if (!On_Board(x, y)) {
            why = "it leads off the board to " + Cell(x, y);
            return false;
        }
        Mark& m = Marks[x][y];
        if (m == Good) return true;
        if (m == Broken) {
            why = Why[x][y];
            return false;
        }
        if (m == Visiting) {
            why = "it runs in a circle through " + Cell(x, y);
            return false;
        }
        const Cell_State& c = Board[x][y];
        // An entry lattice ends the walk before its own feeders are looked at, so whatever they
        // name does not matter here.
        if (c.Top) {
            m = Good;
            return true;
        }
        // Has to be set before the recursion; without it a circle of feeders would recurse without
        // end.
        m = Visiting;
        bool ok = true;
        if (c.More) {
            // Feeders are taken in turn, skipping holes and stones; each usable one must lead on.
            int usable = 0;
            for (int i = 0; i < c.Feeder_Num && ok; ++i) {
                int fx = c.Feeders[i][0], fy = c.Feeders[i][1];
                if (!On_Board(fx, fy)) {
                    // an empty slot ends the turn; the board starts over from the first feeder
                    why = "feeder " + Cell(fx, fy) + " of " + Cell(x, y) + " is off the board";
                    ok = false;
                    break;
                }
                const Cell_State& f = Board[fx][fy];
                // Skipped feeders are not counted as usable, so a list made only of holes and
                // stones fails below even though each entry lies on the board.
                if (!f.Lattice || f.Stone) continue;
                ++usable;
                ok = Reaches_Entry(fx, fy, why);
            }
            if (ok && usable == 0) {
                why = Cell(x, y) + " lists no feeder that is a playable lattice";
                ok = false;
            }
        } else if (c.Feeder_Num == 0) {
            // Only a top-row cell gets here: it is not marked IsTop and its record names no
            // feeder.
            why = "it ends at " + Cell(x, y) + ", which has no feeder and is no entry lattice";
            ok = false;
        } else {
            // Unlike a list, a single feeder is followed even when it is a hole or a stone; the
            // walk then goes on through that cell's own feeder.
            ok = Reaches_Entry(c.Feeders[0][0], c.Feeders[0][1], why);
        }
        // Caching is sound even for circles: one failure fails every cell on the path back to the
        // start, so no cell is marked Broken that could still reach an entry.
        m = ok ? Good : Broken;
        if (!ok) Why[x][y] = why;
        return ok;
    }

    void Feeders() {
        int present = 0;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const Cell_State& c = Board[x][y];
                // Holes need no refill, but stones are walked like playable cells.
                if (!c.Lattice && !c.Stone) continue;
                ++present;
                std::string why;
                if (!Reaches_Entry(x, y, why))
                    Bad(x, y, "refill can never reach an entry lattice: " + why);
            }
        if (present == 0) Bad(-1, -1, "holes cover the whole board");
    }

    void Run() {
        Level_Attributes();
        Build();
        Lattice_Attributes();
        Fixed_Monsters();
        Feeders();
    }
};

}  // namespace

// Adds to `out` without clearing it, so problems the loader has already recorded stay in front.
void Level_Check(const _Scene_GuanQia_Xml& g, std::vector<Level_Problem>& out) {
    Checker c(g, out);
    c.Run();
}
