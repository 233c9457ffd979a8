// The tests' one writer of level files. A TestLevel is a level of the test's own (every lattice
// with its monster, feeders, obstacle layers and stones, the level's attributes) written as
// the level file's XML; the text functions below it write pieces of a file one by one, for the
// loader's tests that need files no TestLevel would write (broken ones too).
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

using Point = std::pair<int, int>;  // a lattice: column, row

struct TestCell {
    int kind = 1;                // MonsterID
    int skill = 1;               // MonsterSkillID
    bool hole = false;           // no lattice here
    bool stone = false;
    int layers = 0;              // obstacle layers (LatticeLife)
    std::optional<bool> entry;   // new monsters enter here; unset: the topmost lattice of its column
    std::optional<Point> feeder;       // the one lattice it is fed from, instead of the one above
    std::vector<Point> feeders;        // several feeders, in order (IsMore)
    std::optional<Point> stone_feeder;  // where a stone here is fed from (IsStoneFatherInit)
};

// Score mode, 20 moves, fixed monsters, no props. The board has no line of three and no move:
// kind 1 + (column + 2 row) mod 5 everywhere.
struct TestLevel {
    int id = 20;
    int mode = 1;                 // MoShi
    bool timed = false;           // IsTime: the level counts `seconds` instead of `steps`
    int steps = 20;
    int seconds = 60;
    int score[3] = {100, 200, 300};
    int props[4] = {0, 0, 0, 0};  // Prop1_ID to Prop4_ID
    std::string map = "TMX/Map_1.tmx";
    bool random_monsters = false;  // IsRandMonster: the start draws from `set_monsters`
    std::string set_monsters = "1|2|3|4|5";  // all three SetMonsterID lists
    std::string extra;            // more GuanQia attributes, written as they are
    TestCell cells[9][7];

    TestLevel();
    TestCell& at(int x, int y) { return cells[x][y]; }
    const TestCell& at(int x, int y) const { return cells[x][y]; }
    void put(int x, int y, int kind, int skill = 1) { cells[x][y].kind = kind; cells[x][y].skill = skill; }
    // A board of one row (the others are holes) with these kinds.
    void onlyBottomRow(const int kinds[9]);
    bool isEntry(int x, int y) const;

    std::string element() const;  // the GuanQia element
    std::string xml() const;      // a whole level file holding this level alone
};

// --- the file as text ---------------------------------------------------------------------------

using Attrs = std::vector<std::pair<std::string, std::string>>;

// A level file with one chapter holding `levels` (GuanQia elements as text).
std::string levelFile(const std::string& levels);
// A GuanQia element with the attributes every level needs (score mode, 20 moves, monsters
// drawn at random from 1 to 5). `attrs` replaces or adds attributes; a value of "-" leaves the
// attribute out. Without `withLattices` there is no Lattices element at all.
std::string levelElement(int id, const Attrs& attrs, const std::string& lattices, bool withLattices = true);
// A lattice fed from the one above, optionally an entry lattice, with `inside` (a Monster
// element, say) after its FatherLattices.
std::string latticeElement(int x, int y, bool entry = false, const std::string& inside = "");
std::string holeElement(int x, int y);
// A whole playable board: every cell a lattice, the top row entries.
std::string fullBoard();

}  // namespace testkit
