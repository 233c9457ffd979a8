// Reading one level of "XML/Scene.xml" into the process-wide level record.
#include "level_data/XML_Scene_Load.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/My_Common.h"
#include "engine/Services.h"
#include "level_data/Level_Check.h"
#include "level_data/Xml_Attribute.h"

// Finds one level by chapter and number in the level file's text, copies its attributes into a
// record and lists what is wrong with it. Scene_XML_Load picks the text; Scene_XML_Load_Text fills
// a fresh record through Read_GuanQia, moves it over Scene and then runs Level_Check on it. The
// getters read Scene afterwards, and Refuse_Start turns the problem list into a yes or no for the
// level's start. The parsed document and the substitute text are shared by the whole process; the
// record and the problems belong to the object.
XML_Scene_Load ALL_XML_Scene;

namespace {

bool s_Use_Text = false;
std::string s_Text;

bool On_Board(int x, int y) {
    return x >= 0 && x < XML_Scene_Load::Map_W && y >= 0 && y < XML_Scene_Load::Map_H;
}

// The first match in document order wins, so a later element with the same ID is never reached. A
// null parent gives null.
const TiXmlElement* First_Child_With_ID(const TiXmlElement* parent, const char* name, int id) {
    if (!parent) return nullptr;
    for (const TiXmlElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name))
        if (My_IntAttribute(e, "ID") == id) return e;
    return nullptr;
}

// The level file parsed last, kept with its text: a level's start reads the file twice (the
// check before the scene and the scene itself), and the tools start thousands of levels of
// one file in a process. Parsing the whole file took most of a level's start.
struct Parsed_File {
    std::string text;
    std::unique_ptr<TiXmlDocument> doc;
    bool ok = false;
};

bool s_Keep_Parsed = true;

Parsed_File& Last_Parsed() {
    static Parsed_File last;
    return last;
}

// A failed parse is kept too, with ok false. The result refers to the one shared slot, so a call
// with another text destroys the tree that elements of the old one point into.
const Parsed_File& Parse_Cached(const std::string& xml) {
    Parsed_File& last = Last_Parsed();
    if (!last.doc || last.text != xml) {
        last.doc = std::make_unique<TiXmlDocument>();
        last.ok = Xml_Parse(*last.doc, xml);
        last.text = xml;
    }
    return last;
}

}  // namespace

void XML_Scene_Load::Problem(bool unusable, int x, int y, const std::string& text) {
    Problems.push_back(Level_Problem{unusable, x, y, text});
}

void XML_Scene_Load::Keep_Parsed_File(bool keep) {
    s_Keep_Parsed = keep;
    if (!keep) Last_Parsed() = Parsed_File{};
}

void XML_Scene_Load::Scene_XML_Load(int chapter, int level) {
    Scene_XML_Load_Text(s_Use_Text ? s_Text : LoadXmlFile("XML/Scene.xml"), chapter, level);
}

void XML_Scene_Load::Use_Text_Instead(const std::string& xml) {
    s_Use_Text = true;
    s_Text = xml;
}

void XML_Scene_Load::Clear_Text_Instead() {
    s_Use_Text = false;
    s_Text.clear();
}

// Builds the level in `fresh` and moves it in at the end, so apart from the monster list nothing
// of the previous level survives, even when the level is not found: Scene then holds a default
// record with GuanQia.ID 0.
void XML_Scene_Load::Scene_XML_Load_Text(const std::string& xml, int chapter, int level) {
    Problems.clear();
    IsFound = false;
    Requested = level;
    _Scene_ZhangJie_Xml fresh;
    const Parsed_File& parsed = Parse_Cached(xml);
    // A file that is missing, malformed or cut short reads as one without the level.
    if (parsed.ok) {
        const TiXmlElement* zhangJie = First_Child_With_ID(parsed.doc->RootElement(), "ZhangJie", chapter);
        if (zhangJie) {
            fresh.ID = chapter;
            const TiXmlElement* guanQia = First_Child_With_ID(zhangJie, "GuanQia", level);
            if (guanQia) {
                IsFound = true;
                Read_GuanQia(guanQia, level, fresh.GuanQia);
            }
        }
    } else {
        Problem(true, -1, -1, xml.empty() ? "the level file is missing or empty"
                                          : "the level file is not well-formed XML");
    }
    // A text that failed to parse has already added its own problem; the emptiness test keeps a
    // second one from being added.
    if (!IsFound && Problems.empty()) Problem(true, -1, -1, "the level is not in the file");
    // The list parsed last (this level's, or the previous one when the level was not found).
    std::memcpy(fresh.GuanQia.SetMonsterID, SetMonsterID, sizeof SetMonsterID);
    // Read_GuanQia parsed the drawn list through Scene_SetMonsterID_JieXi, which writes to the
    // members and to the old Scene; without this copy the move below would lose it.
    fresh.GuanQia.SetMonsterNum = SetMonsterNum;
    Scene = std::move(fresh);
    if (IsFound) Level_Check(Scene.GuanQia, Problems);
    // Done last, because zhangJie and guanQia point into this tree while the level is read.
    if (!s_Keep_Parsed) Last_Parsed() = Parsed_File{};
}

// The order matters: MoShi must be set before Read_Targets, which switches on it, and
// IsRandMonster before Read_Lattices, which skips the Monster elements of a random board.
void XML_Scene_Load::Read_GuanQia(const TiXmlElement* e, int level, _Scene_GuanQia_Xml& g) {
    g.ID = level;
    g.MoShi = My_IntAttribute(e, "MoShi");
    const char* map = My_CharAtttibute(e, "MapName_TMX");
    if (!map) Problem(false, -1, -1, "MapName_TMX is missing: the board has no backdrop");
    if (!Xml_CopyText(g.MapName_TMX, sizeof g.MapName_TMX, map))
        Problem(false, -1, -1, "MapName_TMX is longer than 19 characters and was cut");
    g.IsRandMonster = My_BoolAttribute(e, "IsRandMonster");
    g.IsTime = My_BoolAttribute(e, "IsTime");
    g.IsRongHe = My_BoolAttribute(e, "IsRongHe");
    g.Prop1_ID = My_IntAttribute(e, "Prop1_ID");
    g.Prop2_ID = My_IntAttribute(e, "Prop2_ID");
    g.Prop3_ID = My_IntAttribute(e, "Prop3_ID");
    g.Prop4_ID = My_IntAttribute(e, "Prop4_ID");
    if (g.IsTime)
        g.TimeNum = My_IntAttribute(e, "TimeNum");
    else
        g.StepNum = My_IntAttribute(e, "StepNum");
    if (g.MoShi == Mode::Merge) g.HeChengPercent = My_FloatAttribute(e, "HeChengPercent");
    g.LevelScore1 = My_IntAttribute(e, "LevelScore1");
    g.LevelScore2 = My_IntAttribute(e, "LevelScore2");
    g.LevelScore3 = My_IntAttribute(e, "LevelScore3");
    Read_Targets(e, g);

    // Any of the three lists may be drawn at a start, so all three must be there.
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "SetMonsterID_%d", i);
        if (!My_HasAttribute(e, name)) {
            Problem(true, -1, -1, std::string(name) + " is missing");
            continue;
        }
        // Parsed in an object of its own, since the parser overwrites the members SetMonsterID and
        // SetMonsterNum, which are meant for the drawn list.
        XML_Scene_Load scratch;
        scratch.Scene_SetMonsterID_JieXi(My_CharAtttibute(e, name));
        g.SetMonsterLists[i - 1].assign(scratch.SetMonsterID, scratch.SetMonsterID + scratch.SetMonsterNum);
        for (int k = 0; k < scratch.SetMonsterNum; ++k)
            if (!Kind::Is_Kind(scratch.SetMonsterID[k]))
                Problem(true, -1, -1, std::string(name) + " holds " +
                                          std::to_string(scratch.SetMonsterID[k]) +
                                          ", not a monster kind (0 to 13)");
    }
    char name[32];
    // The remainder picks the list: 0 gives SetMonsterID_1 and 2 gives SetMonsterID_3. The draw is
    // made at the load, so loading the same level again may bring another list.
    std::snprintf(name, sizeof name, "SetMonsterID_%d", static_cast<int>(My_Random() % 3 + 1));
    Scene_SetMonsterID_JieXi(My_CharAtttibute(e, name));

    Read_Lattices(e, g);
}

// Reads just the attributes of the level's own mode; Score and Time have none here and leave the
// target fields at 0.
void XML_Scene_Load::Read_Targets(const TiXmlElement* e, _Scene_GuanQia_Xml& g) {
    static const char* const kSuffix[3] = {"", "2", "3"};
    switch (g.MoShi) {
    case Mode::Count: {
        for (int i = 0; i < 3; ++i) g.JiShuTagID[i] = g.JiShuTagNum[i] = -1;
        int k = 0;
        // Packs the valid targets to the front: k moves on only after a count of 1 or more. Counts
        // of 0, 5 and 3 put 5 with JiShuTagID2 in slot 0 and 3 with JiShuTagID3 in slot 1, and
        // slot 2 stays at -1. k rises at most once a round, so the writes stay within slots 0 to
        // 2.
        for (const char* s : kSuffix) {
            std::string num = std::string("JiShuTagNum") + s, id = std::string("JiShuTagID") + s;
            g.JiShuTagNum[k] = My_IntAttribute(e, num.c_str());
            if (g.JiShuTagNum[k] < 1) {
                g.JiShuTagNum[k] = -1;
            } else {
                g.JiShuTagID[k] = My_IntAttribute(e, id.c_str());
                ++k;
            }
        }
        break;
    }
    case Mode::Merge:
        g.HeChengTagNum = My_IntAttribute(e, "HeChengTagNum");
        break;
    case Mode::Unlock:
        g.ObstaclesNum = My_IntAttribute(e, "ObstaclesNum");
        break;
    case Mode::Collect: {
        for (int i = 0; i < 3; ++i) g.ShouJiTagID[i] = g.ShouJiTagNum[i] = -1;
        int k = 0;
        for (const char* s : kSuffix) {
            std::string num = std::string("ShouJiTagNum") + s, id = std::string("ShouJiTagID") + s;
            // Packed as for Count, but a count below 1 stays in its slot until a later one
            // overwrites it: 0, 5, 0 ends as 5, 0, -1. Get_ShouJiTagNum answers -1 for that
            // leftover 0.
            g.ShouJiTagNum[k] = My_IntAttribute(e, num.c_str());
            if (g.ShouJiTagNum[k] >= 1) {
                g.ShouJiTagID[k] = My_IntAttribute(e, id.c_str());
                ++k;
            }
        }
        break;
    }
    case Mode::Boss:
        g.BossLife = My_IntAttribute(e, "BossLife");
        g.BossX = My_IntAttribute(e, "BossX");
        g.BossY = My_IntAttribute(e, "BossY");
        break;
    default:
        break;
    }
}

void XML_Scene_Load::Read_Lattices(const TiXmlElement* e, _Scene_GuanQia_Xml& g) {
    const TiXmlElement* lattices = e->FirstChildElement("Lattices");
    if (!lattices) {
        Problem(true, -1, -1, "the level has no Lattices element");
        return;
    }
    // Counts only stored lattices, so the keys run without gaps even when an element outside the
    // board is dropped.
    int key = 0;
    for (const TiXmlElement* l = lattices->FirstChildElement("Lattice"); l;
         l = l->NextSiblingElement("Lattice")) {
        _Lattice_Xml r;
        r.Map_X = My_IntAttribute(l, "Map_X");
        r.Map_Y = My_IntAttribute(l, "Map_Y");
        r.IsNull = My_BoolAttribute(l, "IsNull");
        if (!On_Board(r.Map_X, r.Map_Y)) {
            // The board has no such cell: the element is dropped so no reader meets it.
            Problem(false, r.Map_X, r.Map_Y, "the lattice lies outside the board and was dropped");
            continue;
        }
        if (!r.IsNull) {
            r.IsTop = My_BoolAttribute(l, "IsTop");
            const TiXmlElement* f = l->FirstChildElement("FatherLattices");
            if (!f) {
                // Nothing of the missing element is read; the cell keeps its default feeder.
                Problem(true, r.Map_X, r.Map_Y, "the lattice has no FatherLattices element");
                r.FatherIsInit = true;
            } else {
                r.IsMore = My_BoolAttribute(f, "IsMore");
                r.LatticeLife = My_IntAttribute(f, "LatticeLife");
                r.IsStone = My_BoolAttribute(f, "IsStone");
                r.IsStoneFatherInit = My_BoolAttribute(f, "IsStoneFatherInit");
                if (r.IsStoneFatherInit) {
                    r.StoneFather_X = My_IntAttribute(f, "StoneFather_X");
                    r.StoneFather_Y = My_IntAttribute(f, "StoneFather_Y");
                }
                if (r.IsMore) {
                    r.FatherIsInit = false;
                    int n = 0;
                    for (const TiXmlElement* c = f->FirstChildElement("FatherLattice"); c;
                         c = c->NextSiblingElement("FatherLattice"), ++n) {
                        // Skips but keeps counting, so the message below can give the real number:
                        // of 11 feeders, keys 0 to 8 are stored and n ends at 11.
                        if (n >= Lattice_Father_Max) continue;
                        r.FatherLattices[n] = {My_IntAttribute(c, "Father_X"),
                                               My_IntAttribute(c, "Father_Y")};
                    }
                    if (n > Lattice_Father_Max)
                        Problem(false, r.Map_X, r.Map_Y,
                                "the lattice lists " + std::to_string(n) + " feeders; those after the first " +
                                    std::to_string(Lattice_Father_Max) + " were dropped");
                } else {
                    r.FatherIsInit = My_BoolAttribute(f, "FatherIsInit");
                    if (!r.FatherIsInit) {
                        r.FatherMap_X = My_IntAttribute(f, "FatherMap_X");
                        r.FatherMap_Y = My_IntAttribute(f, "FatherMap_Y");
                    }
                }
            }
            if (!g.IsRandMonster) {
                const TiXmlElement* m = l->FirstChildElement("Monster");
                if (!m) {
                    // A stone may go without a monster. IsStone is still false when FatherLattices
                    // was missing, so a cell lacking both elements is reported twice.
                    if (!r.IsStone)
                        Problem(true, r.Map_X, r.Map_Y, "the lattice has no Monster element");
                } else {
                    r.MonsterID = My_IntAttribute(m, "MonsterID");
                    r.MonsterSkillID = My_IntAttribute(m, "MonsterSkillID");
                }
            }
        }
        g.Lattices[key++] = std::move(r);
    }
}

// Splits a list such as "1|2|13" at the bars and fills the seven slots from the front: 1, 2, 13,
// then -1 four times, with a count of 3. Null is read as empty text, which still has one piece;
// atoi makes it 0, so the result is the single kind 0.
void XML_Scene_Load::Scene_SetMonsterID_JieXi(const char* text) {
    for (int& v : SetMonsterID) v = -1;
    int count = 0;
    std::string s = text ? text : "";
    size_t pos = 0;
    while (true) {
        size_t bar = s.find('|', pos);
        std::string piece = s.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos);
        if (piece.size() > 3) piece.resize(3);  // a piece is at most three characters
        int value = std::atoi(piece.c_str());
        // A negative value marks a free slot. Once the seven are taken, further pieces find none
        // and are dropped without being counted.
        for (int& slot : SetMonsterID) {
            if (slot < 0) {
                slot = value;
                ++count;
                break;
            }
        }
        // Tested after the piece is stored, so the last one, which has no bar behind it, is not
        // lost. After a closing bar pos equals the size, which substr accepts, so "1|" yields 1
        // and 0.
        if (bar == std::string::npos) break;
        pos = bar + 1;
    }
    SetMonsterNum = count;
    std::memcpy(Scene.GuanQia.SetMonsterID, SetMonsterID, sizeof SetMonsterID);
    Scene.GuanQia.SetMonsterNum = SetMonsterNum;
}

void XML_Scene_Load::Clear_V_Scene() { Scene.GuanQia.MapName_TMX[0] = '\0'; }

const char* XML_Scene_Load::Get_MapName() const { return Scene.GuanQia.MapName_TMX; }

float XML_Scene_Load::Get_HeChengPercent() const {
    return Scene.GuanQia.MoShi == Mode::Merge ? Scene.GuanQia.HeChengPercent : 10000.0f;
}

int XML_Scene_Load::Get_LevelScore(int n) const {
    switch (n) {
    case 1: return Scene.GuanQia.LevelScore1;
    case 2: return Scene.GuanQia.LevelScore2;
    case 3: return Scene.GuanQia.LevelScore3;
    default: return 0;
    }
}

int XML_Scene_Load::Get_PropID(int n) const {
    switch (n) {
    case 1: return Scene.GuanQia.Prop1_ID;
    case 2: return Scene.GuanQia.Prop2_ID;
    case 3: return Scene.GuanQia.Prop3_ID;
    case 4: return Scene.GuanQia.Prop4_ID;
    default: return 0;
    }
}

// Slot getters answer -1 (no target) for a slot index outside 0..2 rather than read past.
int XML_Scene_Load::Get_JiShuTagID(int i) const {
    return i >= 0 && i < 3 ? Scene.GuanQia.JiShuTagID[i] : -1;
}

int XML_Scene_Load::Get_JiShuTagNum(int i) const {
    return i >= 0 && i < 3 ? Scene.GuanQia.JiShuTagNum[i] : -1;
}

int XML_Scene_Load::Get_ShouJiTagID(int i) const {
    return i >= 0 && i < 3 ? Scene.GuanQia.ShouJiTagID[i] : -1;
}

// Only counts from 1 to 99 are handed out: 100 answers -1, as an unused slot does, though the
// record keeps the number.
int XML_Scene_Load::Get_ShouJiTagNum(int i) const {
    if (i < 0 || i >= 3) return -1;
    int n = Scene.GuanQia.ShouJiTagNum[i];
    return n >= 1 && n <= 99 ? n : -1;
}

eng::Vec2 XML_Scene_Load::Get_BossPoint() const {
    return {static_cast<float>(Scene.GuanQia.BossX), static_cast<float>(Scene.GuanQia.BossY)};
}

int XML_Scene_Load::GetSetMonsterID(int i) const {
    return i >= 0 && i < 7 ? Scene.GuanQia.SetMonsterID[i] : -1;
}

// Searches the cells one by one, since the map is keyed by file order and not by position. If two
// lattices share a position, the earlier one answers. The pointer leads into Scene and does not
// outlive the next load.
const _Lattice_Xml* XML_Scene_Load::Find_Lattice(int x, int y) const {
    for (const auto& kv : Scene.GuanQia.Lattices)
        if (kv.second.Map_X == x && kv.second.Map_Y == y) return &kv.second;
    return nullptr;
}

// 0 comes back for a missing cell, a hole and a cell whose Monster was not read, but it is also
// Kind::Colour_Bomb, so this value alone does not show that a monster is there.
int XML_Scene_Load::Get_Monster_ID(int x, int y) const {
    const _Lattice_Xml* r = Find_Lattice(x, y);
    return r ? r->MonsterID : 0;
}

int XML_Scene_Load::Get_MonsterSkill_ID(int x, int y) const {
    const _Lattice_Xml* r = Find_Lattice(x, y);
    return r ? r->MonsterSkillID : 0;
}

int XML_Scene_Load::Get_Lattice_Life(int x, int y) const {
    const _Lattice_Xml* r = Find_Lattice(x, y);
    return r ? r->LatticeLife : 0;
}

bool XML_Scene_Load::GetStoneFatherInit(int x, int y) const {
    const _Lattice_Xml* r = Find_Lattice(x, y);
    return r ? r->IsStoneFatherInit : false;
}

// Leaves fx and fy untouched when there is no such lattice. A lattice whose IsStoneFatherInit is
// off gives 0, 0, which is also a real cell, so ask GetStoneFatherInit first.
void XML_Scene_Load::GetStoneFather(int x, int y, int& fx, int& fy) const {
    const _Lattice_Xml* r = Find_Lattice(x, y);
    if (!r) return;
    fx = r->StoneFather_X;
    fy = r->StoneFather_Y;
}

// Also false before the first load, as IsFound starts out false. Problems mended while loading do
// not count against the level.
bool XML_Scene_Load::Get_IsUsable() const {
    if (!IsFound) return false;
    for (const Level_Problem& p : Problems)
        if (p.Unusable) return false;
    return true;
}

std::string XML_Scene_Load::Unusable_Lines() const {
    std::string out;
    for (const Level_Problem& p : Problems) {
        if (!p.Unusable) continue;
        out += "level " + std::to_string(Requested);
        if (p.X != -1 || p.Y != -1) out += " lattice (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
        out += ": " + p.Text + "\n";
    }
    return out;
}

bool XML_Scene_Load::Refuse_Start() const {
    if (Get_IsUsable()) return false;
    std::fputs(Unusable_Lines().c_str(), stderr);
    eng::messageBox("Level is error", "warning");
    return true;
}
