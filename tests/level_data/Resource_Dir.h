// A temporary resource root with an "XML" folder, made the engine's root for one test.
#pragma once
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../services/TempDir.h"
#include "engine/Services.h"

class Resource_Dir : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir(dir.file("XML").c_str(), 0755);
        eng::files::setRoot(dir.path());
    }
    void Write(const std::string& name, const std::string& text) { dir.write("XML/" + name, text); }
    TempDir dir;
};

// A level file with one chapter holding `levels` (the GuanQia elements as text).
inline std::string Scene_File(const std::string& levels) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scene><ZhangJie ID=\"1\">" + levels +
           "</ZhangJie></Scene>";
}

// A plain lattice with its default feeder, optionally an entry lattice.
inline std::string Lattice(int x, int y, bool top = false, const std::string& extra = "") {
    return "<Lattice Map_X=\"" + std::to_string(x) + "\" Map_Y=\"" + std::to_string(y) +
           "\" IsNull=\"0\" IsTop=\"" + (top ? "1" : "0") +
           "\"><FatherLattices IsMore=\"0\" LatticeLife=\"0\" IsStone=\"0\" "
           "IsStoneFatherInit=\"0\" FatherIsInit=\"1\"/>" + extra + "</Lattice>";
}

inline std::string Hole(int x, int y) {
    return "<Lattice Map_X=\"" + std::to_string(x) + "\" Map_Y=\"" + std::to_string(y) +
           "\" IsNull=\"1\"/>";
}

// A whole playable board: every cell listed, the top row made of entry lattices.
inline std::string Full_Board() {
    std::string s;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) s += Lattice(x, y, y == 6);
    return s;
}

// A level with the attributes every level needs. `attrs` replaces or adds attributes; a value
// of "-" leaves the attribute out.
using Attrs = std::vector<std::pair<std::string, std::string>>;
inline std::string Level(int id, const Attrs& attrs, const std::string& lattices,
                         bool withLattices = true) {
    Attrs all = {{"ID", std::to_string(id)}, {"MoShi", "1"}, {"MapName_TMX", "TMX/Map_1.tmx"},
                 {"IsRandMonster", "1"}, {"IsTime", "0"}, {"IsRongHe", "0"}, {"StepNum", "20"},
                 {"Prop1_ID", "3"}, {"Prop2_ID", "1"}, {"Prop3_ID", "2"}, {"Prop4_ID", "5"},
                 {"LevelScore1", "1000"}, {"LevelScore2", "2000"}, {"LevelScore3", "3000"},
                 {"SetMonsterID_1", "1|2|3|4|5"}, {"SetMonsterID_2", "1|2|3|4|5"},
                 {"SetMonsterID_3", "1|2|3|4|5"}};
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
    for (const auto& a : all)
        if (a.second != "-") s += " " + a.first + "=\"" + a.second + "\"";
    s += ">";
    if (withLattices) s += "<Lattices>" + lattices + "</Lattices>";
    return s + "</GuanQia>";
}
