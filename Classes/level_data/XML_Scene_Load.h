// The level file "XML/Scene.xml" and the record of the one level being played.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "level_data/Level_Codes.h"

class TiXmlElement;

// One feeder of a lattice, in file order.
struct _Scene_FatherLattice_Xml {
    int Father_X = 0;
    int Father_Y = 0;
};

// One "Lattice" element. Fields whose attribute is not read for this lattice hold 0 or false.
struct _Lattice_Xml {
    int Map_X = 0;
    int Map_Y = 0;
    bool IsNull = false;
    bool IsMore = false;
    bool FatherIsInit = false;
    int FatherMap_X = 0;
    int FatherMap_Y = 0;
    int LatticeLife = 0;
    bool IsStone = false;
    bool IsTop = false;
    int MonsterSkillID = 0;
    int MonsterID = 0;
    std::map<int, _Scene_FatherLattice_Xml> FatherLattices;  // at most Lattice_Father_Max
    bool IsStoneFatherInit = false;
    int StoneFather_X = 0;
    int StoneFather_Y = 0;
};

// One "GuanQia" element. Fields whose attribute is not read for this level hold 0 or false.
struct _Scene_GuanQia_Xml {
    int ID = 0;
    char MapName_TMX[20] = {0};  // cut to fit when the file gives a longer name
    int MoShi = 0;  // Mode::
    bool IsRandMonster = false;
    int TimeNum = 0;
    int StepNum = 0;
    float HeChengPercent = 0;
    bool IsTime = false;
    bool IsRongHe = false;
    int LevelScore1 = 0;
    int LevelScore2 = 0;
    int LevelScore3 = 0;
    int JiShuTagID[3] = {0, 0, 0};
    int JiShuTagNum[3] = {0, 0, 0};
    int HeChengTagNum = 0;
    int ShouJiTagID[3] = {0, 0, 0};
    int ShouJiTagNum[3] = {0, 0, 0};
    int BossX = 0;
    int BossY = 0;
    int BossLife = 0;
    int ObstaclesNum = 0;
    int Prop1_ID = 0;
    int Prop2_ID = 0;
    int Prop3_ID = 0;
    int Prop4_ID = 0;
    int SetMonsterID[7] = {0, 0, 0, 0, 0, 0, 0};
    int SetMonsterNum = 0;
    // All three lists as the file gives them (SetMonsterID_1..3; empty when missing): the
    // start draws one of them into SetMonsterID, the writer and the editor need all three.
    std::vector<int> SetMonsterLists[3];
    std::map<int, _Lattice_Xml> Lattices;  // keys 0..n-1 in file order, holes included
};

struct _Scene_ZhangJie_Xml {
    int ID = 0;
    _Scene_GuanQia_Xml GuanQia;
};

// Something wrong with a level as the file gives it. `Unusable` problems make the level
// unplayable (see docs/levels.md); the others were mended while loading.
struct Level_Problem {
    bool Unusable = true;
    int X = -1, Y = -1;  // the lattice concerned, or -1 for the level as a whole
    std::string Text;
};

class XML_Scene_Load {
public:
    static constexpr int Map_W = 9;               // columns 0..8
    static constexpr int Map_H = 7;               // rows 0..6
    static constexpr int Lattice_Father_Max = 9;  // feeders one lattice may list

    // Reads level `level` of chapter `chapter` from "XML/Scene.xml" into this record,
    // replacing the previous level entirely.
    void Scene_XML_Load(int chapter, int level);
    // While set, Scene_XML_Load reads this text instead of "XML/Scene.xml": the level editor
    // plays the level being edited, saved or not, in the real level screen. Clear_Text_Instead
    // goes back to the file.
    static void Use_Text_Instead(const std::string& xml);
    // Whether the parsed level file is kept from one read to the next (the default, for the
    // tools that start thousands of levels in a process). The game starts a level now and
    // then, and would keep the file's tree (some 8 MiB) resident all the while: it turns the
    // keeping off.
    static void Keep_Parsed_File(bool keep);
    static void Clear_Text_Instead();
    // The same from the text of a level file (the level checker reads files by path).
    void Scene_XML_Load_Text(const std::string& xml, int chapter, int level);
    void Scene_SetMonsterID_JieXi(const char* text);
    void Clear_V_Scene();

    int Get_GuanQiaNum() const { return Scene.GuanQia.ID; }
    int Get_MoShi() const { return Scene.GuanQia.MoShi; }
    const char* Get_MapName() const;  // never null; "" when there is no map name
    bool Get_IsRandMonster() const { return Scene.GuanQia.IsRandMonster; }
    bool Get_IsTime() const { return Scene.GuanQia.IsTime; }
    bool Get_IsRongHe() const { return Scene.GuanQia.IsRongHe; }
    float Get_TimeNum() const { return static_cast<float>(Scene.GuanQia.TimeNum); }
    int Get_StepNum() const { return Scene.GuanQia.StepNum; }
    float Get_HeChengPercent() const;
    int Get_LevelScore(int n) const;
    int Get_PropID(int n) const;
    int Get_JiShuTagID(int i) const;
    int Get_JiShuTagNum(int i) const;
    int Get_HeChengNum() const { return Scene.GuanQia.HeChengTagNum; }
    int Get_ShouJiTagID(int i) const;
    int Get_ShouJiTagNum(int i) const;
    int Get_ObstaclesNum() const { return Scene.GuanQia.ObstaclesNum; }
    int Get_BossLife() const { return Scene.GuanQia.BossLife; }
    eng::Vec2 Get_BossPoint() const;
    int GetSetMonsterNum() const { return Scene.GuanQia.SetMonsterNum; }
    int GetSetMonsterID(int i) const;
    std::map<int, _Lattice_Xml> Get_Lattice() const { return Scene.GuanQia.Lattices; }
    int Get_Monster_ID(int x, int y) const;
    int Get_MonsterSkill_ID(int x, int y) const;
    int Get_Lattice_Life(int x, int y) const;
    bool GetStoneFatherInit(int x, int y) const;
    void GetStoneFather(int x, int y, int& fx, int& fy) const;

    // Whether the level was found and can be played, and what is wrong with it.
    bool Get_IsFound() const { return IsFound; }
    bool Get_IsUsable() const;
    const std::vector<Level_Problem>& Get_Problems() const { return Problems; }
    // The level start's guard (docs/levels.md): false for a usable level. For an unusable one
    // it prints each problem on standard error, shows the message box "Level is error"
    // (title "warning") and returns true; the caller then gives back the stamina the start
    // took and returns to the level map instead of building the board.
    bool Refuse_Start() const;
    // One line per problem that makes the level unusable: "level N: text" or
    // "level N lattice (x, y): text", each ending in a newline.
    std::string Unusable_Lines() const;

    _Scene_ZhangJie_Xml Scene;  // the chapter with the one level last loaded

private:
    const _Lattice_Xml* Find_Lattice(int x, int y) const;
    void Read_GuanQia(const TiXmlElement* e, int level, _Scene_GuanQia_Xml& g);
    void Read_Targets(const TiXmlElement* e, _Scene_GuanQia_Xml& g);
    void Read_Lattices(const TiXmlElement* e, _Scene_GuanQia_Xml& g);
    void Problem(bool unusable, int x, int y, const std::string& text);

    int SetMonsterID[7] = {-1, -1, -1, -1, -1, -1, -1};  // the list last parsed
    int SetMonsterNum = 0;
    bool IsFound = false;
    int Requested = 0;  // the level number last asked for
    std::vector<Level_Problem> Problems;
};

extern XML_Scene_Load ALL_XML_Scene;
