/*
 * Builds level files by joining text, from single lattices up to a whole file. TestLevel::xml
 * wraps element, which turns the 9 by 7 cells into lattice elements and hands them with the
 * level's attributes to levelElement, where they override the defaults. The free functions can
 * also be called alone to make partial or unusual files. Nothing is parsed, validated or escaped
 * on the way, so values must already be fit for an XML attribute.
 */
#include "TestLevel.h"

#include <sstream>

namespace testkit {

namespace {

// The value goes in unescaped, so a quote or an ampersand in it would break the file.
std::string Attr(const std::string& name, const std::string& value) { return " " + name + "=\"" + value + "\""; }
std::string Attr(const std::string& name, int value) { return Attr(name, std::to_string(value)); }

// A lattice's element with its FatherLattices attributes and children written out.
std::string Lattice_Text(int x, int y, bool entry, const std::string& fathers, const std::string& fatherChildren,
                         const std::string& inside) {
    std::string s = "<Lattice" + Attr("Map_X", x) + Attr("Map_Y", y) + Attr("IsNull", 0) +
                    Attr("IsTop", entry ? 1 : 0) + "><FatherLattices" + fathers;
    // Without child elements the FatherLattices tag closes itself; otherwise the children go
    // between its opening and closing tags.
    s += fatherChildren.empty() ? "/>" : ">" + fatherChildren + "</FatherLattices>";
    return s + inside + "</Lattice>";
}

// The same attributes that TestLevel::element writes for a cell with no feeders, layers or stone.
const char* const kDefaultFathers = " IsMore=\"0\" LatticeLife=\"0\" IsStone=\"0\" IsStoneFatherInit=\"0\" FatherIsInit=\"1\"";

}  // namespace

// --- text ----------------------------------------------------------------------------------------

std::string levelFile(const std::string& levels) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scene><ZhangJie ID=\"1\">" + levels +
           "</ZhangJie></Scene>";
}

std::string levelElement(int id, const Attrs& attrs, const std::string& lattices, bool withLattices) {
    Attrs all = {{"ID", std::to_string(id)}, {"MoShi", "1"}, {"MapName_TMX", "TMX/Map_1.tmx"},
                 {"IsRandMonster", "1"}, {"IsTime", "0"}, {"IsRongHe", "0"}, {"StepNum", "20"},
                 {"Prop1_ID", "3"}, {"Prop2_ID", "1"}, {"Prop3_ID", "2"}, {"Prop4_ID", "5"},
                 {"LevelScore1", "1000"}, {"LevelScore2", "2000"}, {"LevelScore3", "3000"},
                 {"SetMonsterID_1", "1|2|3|4|5"}, {"SetMonsterID_2", "1|2|3|4|5"},
                 {"SetMonsterID_3", "1|2|3|4|5"}};
    // Overriding in place keeps each default's position and avoids writing an attribute twice,
    // which XML forbids. Names not among the defaults are added at the end.
    for (const auto& a : attrs) {
        bool replaced = false;
        for (auto& b : all)
            if (b.first == a.first) {
                b.second = a.second;
                replaced = true;
            }
        if (!replaced) all.push_back(a);
    }
    std::string s = "<GuanQia";
    // The "-" mark is applied only after merging, so it can remove a default: {"StepNum", "-"}
    // yields an element without StepNum.
    for (const auto& a : all)
        if (a.second != "-") s += Attr(a.first, a.second);
    s += ">";
    if (withLattices) s += "<Lattices>" + lattices + "</Lattices>";
    return s + "</GuanQia>";
}

std::string latticeElement(int x, int y, bool entry, const std::string& inside) {
    return Lattice_Text(x, y, entry, kDefaultFathers, "", inside);
}

std::string holeElement(int x, int y) {
    return "<Lattice" + Attr("Map_X", x) + Attr("Map_Y", y) + Attr("IsNull", 1) + "/>";
}

std::string fullBoard() {
    std::string s;
    // Row 6 is the top, so only its lattices are marked as entries.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) s += latticeElement(x, y, y == 6);
    return s;
}

// --- TestLevel -----------------------------------------------------------------------------------

TestLevel::TestLevel() {
    // Stepping one column changes the kind by 1 and one row by 2, modulo 5, so adjacent cells
    // always differ. (0,0) gets 1, (1,0) gets 2, (0,1) gets 3, and (4,3) wraps round to 1.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) cells[x][y].kind = 1 + (x + 2 * y) % 5;
}

void TestLevel::onlyBottomRow(const int kinds[9]) {
    for (int x = 0; x < 9; ++x) {
        // Row 0 is the bottom. With only holes above, its cells become entries by themselves
        // unless `entry` says otherwise.
        for (int y = 1; y < 7; ++y) cells[x][y].hole = true;
        cells[x][0].kind = kinds[x];
    }
}

// A hole is never an entry, even if `entry` is set. Failing an explicit choice, a cell qualifies
// when all cells above it are holes: with a hole at row 6, the entry moves to row 5.
bool TestLevel::isEntry(int x, int y) const {
    const TestCell& c = cells[x][y];
    if (c.hole) return false;
    if (c.entry) return *c.entry;
    for (int above = y + 1; above < 7; ++above)
        if (!cells[x][above].hole) return false;
    return true;
}

std::string TestLevel::element() const {
    const Attrs attrs = {
        {"ID", std::to_string(id)}, {"MoShi", std::to_string(mode)}, {"MapName_TMX", map},
        {"IsRandMonster", random_monsters ? "1" : "0"}, {"IsTime", timed ? "1" : "0"},
        {"TimeNum", std::to_string(seconds)}, {"StepNum", std::to_string(steps)},
        {"Prop1_ID", std::to_string(props[0])}, {"Prop2_ID", std::to_string(props[1])},
        {"Prop3_ID", std::to_string(props[2])}, {"Prop4_ID", std::to_string(props[3])},
        {"LevelScore1", std::to_string(score[0])}, {"LevelScore2", std::to_string(score[1])},
        {"LevelScore3", std::to_string(score[2])}, {"SetMonsterID_1", set_monsters},
        {"SetMonsterID_2", set_monsters}, {"SetMonsterID_3", set_monsters}};
    std::string lattices;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) {
            const TestCell& c = cells[x][y];
            if (c.hole) {
                lattices += holeElement(x, y);
                continue;
            }
            std::string fathers = Attr("IsMore", c.feeders.empty() ? 0 : 1) + Attr("LatticeLife", c.layers) +
                                  Attr("IsStone", c.stone ? 1 : 0) + Attr("IsStoneFatherInit", c.stone_feeder ? 1 : 0);
            if (c.stone_feeder)
                fathers += Attr("StoneFather_X", c.stone_feeder->first) + Attr("StoneFather_Y", c.stone_feeder->second);
            // Either kind of feeder turns FatherIsInit off. A single feeder is written as
            // attributes, while a list becomes child elements in the order given, with IsMore set
            // to 1.
            fathers += Attr("FatherIsInit", c.feeder || !c.feeders.empty() ? 0 : 1);
            if (c.feeder) fathers += Attr("FatherMap_X", c.feeder->first) + Attr("FatherMap_Y", c.feeder->second);
            std::string children;
            for (const Point& f : c.feeders)
                children += "<FatherLattice" + Attr("Father_X", f.first) + Attr("Father_Y", f.second) + "/>";
            const std::string monster =
                "<Monster" + Attr("MonsterID", c.kind) + Attr("MonsterSkillID", c.skill) + "/>";
            lattices += Lattice_Text(x, y, isEntry(x, y), fathers, children, monster);
        }
    // `extra` is raw text: it goes in as the last attributes.
    std::string e = levelElement(id, attrs, lattices);
    // The first '>' ends the GuanQia opening tag, provided no attribute value contains one. This
    // text skips the merging in levelElement, so it must not repeat an attribute already written
    // there.
    if (!extra.empty()) e.insert(e.find('>'), " " + extra);
    return e;
}

std::string TestLevel::xml() const { return levelFile(element()); }

}  // namespace testkit
