/*
 * Checks the level loader by writing a small XML file, loading one level from it and reading the
 * record back through the getters. Tests built on the SceneLoad fixture share one loader across
 * the loads they make, so a second load also shows whether anything of the previous level
 * survives. Most of them take a default level from the builders and override just the attributes
 * under test, so the expected values lean on those defaults. The monster list parser is also
 * tested directly, with text passed in and no file.
 */
#include <gtest/gtest.h>

#include "ResourceDir.h"
#include "common/My_Common.h"
#include "level_data/Level_Check.h"
#include "level_data/XML_Scene_Load.h"

namespace {

// GoogleTest builds a new fixture for each test, so the loader starts fresh there but carries its
// state from one Load to the next within a test.
class SceneLoad : public ResourceDir {
protected:
    // Loads level `id` of chapter 1 from a file holding `levels`.
    XML_Scene_Load& Load(const std::string& levels, int id = 1) {
        // The file must be written before the load, which reads it from disk; a later call
        // replaces it.
        Write("Scene.xml", levelFile(levels));
        loader.Scene_XML_Load(1, id);
        return loader;
    }
    // An x of -2 accepts a problem at any position, and y is then ignored. With any other x both
    // coordinates must match.
    bool Has_Problem(const std::string& part, int x = -2, int y = -2) const {
        for (const Level_Problem& p : loader.Get_Problems())
            if (p.Text.find(part) != std::string::npos && (x == -2 || (p.X == x && p.Y == y)))
                return true;
        return false;
    }
    // Used as failure text: GoogleTest evaluates the streamed part only when the check fails, so
    // it costs nothing on a pass.
    std::string Problems() const {
        std::string s;
        for (const Level_Problem& p : loader.Get_Problems())
            s += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ") " + p.Text + "\n";
        return s;
    }
    XML_Scene_Load loader;
};

}  // namespace

TEST_F(SceneLoad, AGoodLevelReadsWholeAndIsUsable) {
    Load(levelElement(1, {}, fullBoard()));
    EXPECT_TRUE(loader.Get_IsFound());
    EXPECT_TRUE(loader.Get_IsUsable()) << Problems();
    EXPECT_EQ(loader.Get_GuanQiaNum(), 1);
    EXPECT_EQ(loader.Get_MoShi(), 1);
    EXPECT_STREQ(loader.Get_MapName(), "TMX/Map_1.tmx");
    EXPECT_TRUE(loader.Get_IsRandMonster());
    EXPECT_EQ(loader.Get_StepNum(), 20);
    EXPECT_EQ(loader.Get_LevelScore(1), 1000);
    EXPECT_EQ(loader.Get_LevelScore(3), 3000);
    EXPECT_EQ(loader.Get_PropID(1), 3);
    EXPECT_EQ(loader.Get_PropID(4), 5);
    // One entry for each cell of a board of 9 columns by 7 rows.
    EXPECT_EQ(loader.Get_Lattice().size(), 63u);
    // The loader draws one of three lists, so a fixed count holds only while the default lists are
    // equally long.
    EXPECT_EQ(loader.GetSetMonsterNum(), 5);
}

TEST_F(SceneLoad, TimeLevelsReadTheClockAndNotTheMoves) {
    Load(levelElement(1, {{"IsTime", "1"}, {"TimeNum", "90"}}, fullBoard()));
    EXPECT_TRUE(loader.Get_IsTime());
    EXPECT_FLOAT_EQ(loader.Get_TimeNum(), 90.0f);
    // The default level gives 20 moves, as the test above shows, so 0 comes from the time setting.
    EXPECT_EQ(loader.Get_StepNum(), 0);
}

TEST_F(SceneLoad, LevelScoreOutsideOneToThreeIsZero) {
    Load(levelElement(1, {}, fullBoard()));
    // Scores are numbered from 1, so 0 and 4 are the nearest numbers outside the range on either
    // side.
    EXPECT_EQ(loader.Get_LevelScore(0), 0);
    EXPECT_EQ(loader.Get_LevelScore(4), 0);
}

TEST_F(SceneLoad, MergePercentOnlyForMergeLevels) {
    struct Case { const char* moShi; float expect; };
    // The attributes are the same in each pass and only the mode changes: mode 4 takes 0.3 from
    // the file, the others give 10000 although the file holds 0.3.
    for (const Case& c : {Case{"4", 0.3f}, {"1", 10000.0f}, {"3", 10000.0f}}) {
        SCOPED_TRACE(c.moShi);
        Load(levelElement(1, {{"MoShi", c.moShi}, {"HeChengPercent", "0.3"}, {"HeChengTagNum", "5"},
                              {"JiShuTagNum", "5"}, {"JiShuTagID", "2"}}, fullBoard()));
        EXPECT_FLOAT_EQ(loader.Get_HeChengPercent(), c.expect);
    }
    // The loader still holds the last case, mode 3, whose file does give HeChengTagNum as 5.
    EXPECT_EQ(loader.Get_HeChengNum(), 0);  // read only in merge mode
}

// A target that is absent or has number 0 takes no slot, and later ones move down with their IDs.
// In the last case the first target is 0, so the second (2 of ID 6) lands in slot 0 and the third
// (3 of ID 7) in slot 1. Slots left over read -1 for both number and ID.
TEST_F(SceneLoad, CountTargetsPackIntoTheFirstSlots) {
    struct Case {
        Attrs attrs;
        int num[3], id[3];
    };
    const Case cases[] = {
        {{{"JiShuTagNum2", "10"}, {"JiShuTagID2", "4"}}, {10, -1, -1}, {4, -1, -1}},
        {{{"JiShuTagNum", "5"}, {"JiShuTagID", "1"}, {"JiShuTagNum3", "7"}, {"JiShuTagID3", "3"}},
         {5, 7, -1}, {1, 3, -1}},
        {{{"JiShuTagNum", "0"}, {"JiShuTagID", "1"}, {"JiShuTagNum2", "2"}, {"JiShuTagID2", "6"},
          {"JiShuTagNum3", "3"}, {"JiShuTagID3", "7"}},
         {2, 3, -1}, {6, 7, -1}},
    };
    for (const Case& c : cases) {
        Attrs a = c.attrs;
        // Added to a copy because the cases are const; each of them runs in mode 3.
        a.push_back({"MoShi", "3"});
        Load(levelElement(1, a, fullBoard()));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(loader.Get_JiShuTagNum(i), c.num[i]);
            EXPECT_EQ(loader.Get_JiShuTagID(i), c.id[i]);
        }
    }
}

TEST_F(SceneLoad, CollectTargetsPackAndReportOnlyOneToNinetyNine) {
    Load(levelElement(1, {{"MoShi", "6"}, {"ShouJiTagNum", "0"}, {"ShouJiTagNum2", "5"},
                          {"ShouJiTagID2", "9"}}, fullBoard()));
    // The first target is 0 and is skipped, so the second one fills slot 0.
    EXPECT_EQ(loader.Get_ShouJiTagNum(0), 5);
    EXPECT_EQ(loader.Get_ShouJiTagID(0), 9);
    EXPECT_EQ(loader.Get_ShouJiTagNum(1), -1);
    EXPECT_EQ(loader.Get_ShouJiTagNum(2), -1);

    struct Case { const char* num; int expect; };
    // 1 and 99 are the ends of the accepted range and 100 is the first number past it. Unlike 0, a
    // number that is too large keeps its slot and ID but reads as -1.
    for (const Case& c : {Case{"120", -1}, {"99", 99}, {"1", 1}, {"100", -1}}) {
        SCOPED_TRACE(c.num);
        Load(levelElement(1, {{"MoShi", "6"}, {"ShouJiTagNum", c.num}, {"ShouJiTagID", "8"}}, fullBoard()));
        EXPECT_EQ(loader.Get_ShouJiTagNum(0), c.expect);
        EXPECT_EQ(loader.Get_ShouJiTagID(0), 8);  // the slot is used either way
    }
}

TEST_F(SceneLoad, BossAndUnlockLevelsReadTheirTargets) {
    Load(levelElement(1, {{"MoShi", "7"}, {"BossLife", "300"}, {"BossX", "400"}, {"BossY", "380"}},
                      fullBoard()));
    EXPECT_EQ(loader.Get_BossLife(), 300);
    EXPECT_FLOAT_EQ(loader.Get_BossPoint().x, 400);
    EXPECT_FLOAT_EQ(loader.Get_BossPoint().y, 380);
    Load(levelElement(1, {{"MoShi", "5"}, {"ObstaclesNum", "12"}, {"BossLife", "300"}}, fullBoard()));
    EXPECT_EQ(loader.Get_ObstaclesNum(), 12);
    // This file gives BossLife too, and the level before had 300, so 0 shows the value is neither
    // read in mode 5 nor left over.
    EXPECT_EQ(loader.Get_BossLife(), 0);
}

TEST(SetMonsterList, SplitsAtBarsAndKeepsAtMostSeven) {
    struct Case { const char* text; std::vector<int> expect; };
    // An empty piece counts as 0, so a closing bar adds an entry, a lone bar gives two, and empty
    // or null text gives one. Pieces after the seventh are dropped. In "1234|5" the 4 is lost and
    // does not run into the next piece.
    const Case cases[] = {
        {"1|2|3", {1, 2, 3}},
        {"1|2|", {1, 2, 0}},
        {"", {0}},
        {nullptr, {0}},
        {"1|2|3|4|5|6|7|1|2", {1, 2, 3, 4, 5, 6, 7}},
        {"4", {4}},
        {"1234|5", {123, 5}},  // a piece is at most three characters
        {"|", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        // A new loader for each case, so no entry of an earlier list can stand in for a missing
        // one.
        XML_Scene_Load loader;
        loader.Scene_SetMonsterID_JieXi(c.text);
        ASSERT_EQ(loader.GetSetMonsterNum(), static_cast<int>(c.expect.size()));
        // Goes through all seven slots, since those past the end of the list must read -1.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(loader.GetSetMonsterID(i), i < static_cast<int>(c.expect.size()) ? c.expect[i] : -1);
    }
}

// The three lists differ in length, so the count alone tells which was drawn: 3 entries start with
// 1, 2 start with 4, and a single entry is 6.
TEST_F(SceneLoad, EachStartDrawsOneOfTheThreeLists) {
    std::string file = levelElement(1, {{"SetMonsterID_1", "1|2|3"}, {"SetMonsterID_2", "4|5"},
                                        {"SetMonsterID_3", "6"}}, fullBoard());
    // Seeded before the first load so that the draws, and with them the last check, repeat from
    // run to run.
    My_Random_Seed(42);
    bool seen[4] = {};
    for (int i = 0; i < 60; ++i) {
        Load(file);
        int n = loader.GetSetMonsterNum();
        // Must stop the test on failure, because n indexes two arrays of four below.
        ASSERT_TRUE(n >= 1 && n <= 3);
        seen[n] = true;
        const int first[4] = {0, 6, 4, 1};  // the first kind of the list of that length
        EXPECT_EQ(loader.GetSetMonsterID(0), first[n]);
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST_F(SceneLoad, LatticeLookupsTakeTheFirstMatchByColumnAndRow) {
    std::string lattices =
        latticeElement(2, 3, false, "<Monster MonsterID=\"4\" MonsterSkillID=\"2\"/>") +
        "<Lattice Map_X=\"2\" Map_Y=\"3\" IsNull=\"0\" IsTop=\"0\"><FatherLattices IsMore=\"0\" "
        "LatticeLife=\"2\" IsStone=\"0\" IsStoneFatherInit=\"0\" FatherIsInit=\"1\"/>"
        "<Monster MonsterID=\"6\" MonsterSkillID=\"1\"/></Lattice>" +
        "<Lattice Map_X=\"5\" Map_Y=\"1\" IsNull=\"0\" IsTop=\"0\"><FatherLattices IsMore=\"0\" "
        "LatticeLife=\"1\" IsStone=\"1\" IsStoneFatherInit=\"1\" StoneFather_X=\"6\" "
        "StoneFather_Y=\"2\" FatherIsInit=\"1\"/><Monster MonsterID=\"3\" MonsterSkillID=\"1\"/>"
        "</Lattice>";
    Load(levelElement(1, {{"IsRandMonster", "0"}}, lattices));
    EXPECT_EQ(loader.Get_Monster_ID(2, 3), 4);
    EXPECT_EQ(loader.Get_MonsterSkill_ID(2, 3), 2);
    // The duplicate of this cell has life 2, so 0 can only come from the first element.
    EXPECT_EQ(loader.Get_Lattice_Life(2, 3), 0);
    EXPECT_EQ(loader.Get_Lattice_Life(5, 1), 1);
    EXPECT_TRUE(loader.GetStoneFatherInit(5, 1));
    // Preset to a value the file does not hold, so outputs that were never written can be told
    // from ones that were.
    int fx = -5, fy = -5;
    loader.GetStoneFather(5, 1, fx, fy);
    EXPECT_EQ(fx, 6);
    EXPECT_EQ(fy, 2);
    // no element for the cell: 0, false, outputs untouched
    EXPECT_EQ(loader.Get_Monster_ID(0, 0), 0);
    EXPECT_EQ(loader.Get_MonsterSkill_ID(0, 0), 0);
    EXPECT_EQ(loader.Get_Lattice_Life(0, 0), 0);
    EXPECT_FALSE(loader.GetStoneFatherInit(0, 0));
    fx = fy = -5;
    loader.GetStoneFather(0, 0, fx, fy);
    EXPECT_EQ(fx, -5);
    EXPECT_EQ(fy, -5);
    // the map keeps file order, and the duplicate is reported
    auto map = loader.Get_Lattice();
    ASSERT_EQ(map.size(), 3u);
    // Keys follow the order in the file from 0, so 1 is the duplicate: it stays in the map
    // although the lookups by cell pass over it.
    EXPECT_EQ(map[1].MonsterID, 6);
    EXPECT_TRUE(Has_Problem("second Lattice element", 2, 3));
}

TEST_F(SceneLoad, FeedersAreReadInFileOrder) {
    std::string lattices =
        "<Lattice Map_X=\"4\" Map_Y=\"0\" IsNull=\"0\" IsTop=\"0\"><FatherLattices IsMore=\"1\" "
        "LatticeLife=\"0\" IsStone=\"0\" IsStoneFatherInit=\"0\" FatherIsInit=\"1\">"
        "<FatherLattice Father_X=\"3\" Father_Y=\"1\"/><FatherLattice Father_X=\"5\" Father_Y=\"1\"/>"
        "</FatherLattices></Lattice>"
        "<Lattice Map_X=\"4\" Map_Y=\"1\" IsNull=\"0\" IsTop=\"0\"><FatherLattices IsMore=\"0\" "
        "LatticeLife=\"0\" IsStone=\"0\" IsStoneFatherInit=\"0\" FatherIsInit=\"0\" "
        "FatherMap_X=\"3\" FatherMap_Y=\"2\"/></Lattice>" + holeElement(4, 2);
    Load(levelElement(1, {}, lattices));
    auto map = loader.Get_Lattice();
    ASSERT_EQ(map.size(), 3u);
    EXPECT_TRUE(map[0].IsMore);
    EXPECT_FALSE(map[0].FatherIsInit);  // a list replaces the default whatever the flag says
    ASSERT_EQ(map[0].FatherLattices.size(), 2u);
    // Both feeders are in row 1, so the column shows their order: 3 is listed before 5.
    EXPECT_EQ(map[0].FatherLattices[0].Father_X, 3);
    EXPECT_EQ(map[0].FatherLattices[1].Father_X, 5);
    // This cell has no list, so its flag of 0 stands and the single feeder comes from its own
    // attributes.
    EXPECT_FALSE(map[1].FatherIsInit);
    EXPECT_EQ(map[1].FatherMap_X, 3);
    EXPECT_EQ(map[1].FatherMap_Y, 2);
    EXPECT_TRUE(map[2].IsNull);
    EXPECT_FALSE(map[2].IsTop);
}

TEST_F(SceneLoad, AReloadReplacesTheWholeRecord) {
    // Level 2 gives the same list three times so that the random draw cannot change the result.
    // Level 1 sets a boss and its own map, which level 2 leaves at the defaults.
    std::string file = levelElement(1, {{"MoShi", "7"}, {"BossLife", "50"}, {"BossX", "1"},
                                        {"BossY", "2"}, {"MapName_TMX", "TMX/Boss.tmx"}}, fullBoard()) +
                       levelElement(2, {{"SetMonsterID_1", "6|7"}, {"SetMonsterID_2", "6|7"},
                                        {"SetMonsterID_3", "6|7"}}, latticeElement(0, 0, true));
    Load(file, 1);
    // The later check for 0 proves something only if 50 was really read first.
    ASSERT_EQ(loader.Get_BossLife(), 50);
    Load(file, 2);
    EXPECT_EQ(loader.Get_GuanQiaNum(), 2);
    EXPECT_EQ(loader.Get_BossLife(), 0);
    EXPECT_STREQ(loader.Get_MapName(), "TMX/Map_1.tmx");
    EXPECT_EQ(loader.Get_Lattice().size(), 1u);
    EXPECT_EQ(loader.GetSetMonsterNum(), 2);

    // A level that is not there: an empty level, the last list kept, and not playable.
    Load(file, 9);
    EXPECT_FALSE(loader.Get_IsFound());
    EXPECT_FALSE(loader.Get_IsUsable());
    EXPECT_EQ(loader.Get_GuanQiaNum(), 0);
    EXPECT_EQ(loader.Get_MoShi(), 0);
    EXPECT_EQ(loader.Get_StepNum(), 0);
    EXPECT_STREQ(loader.Get_MapName(), "");
    EXPECT_TRUE(loader.Get_Lattice().empty());
    EXPECT_EQ(loader.GetSetMonsterNum(), 2);
    EXPECT_EQ(loader.GetSetMonsterID(0), 6);
}

TEST_F(SceneLoad, OnlyTheFirstChapterWithTheNumberIsSearched) {
    // Written directly because Load always asks for chapter 1. Level 2 stands only in the second
    // chapter with that number, so it must not be found.
    Write("Scene.xml", "<S><ZhangJie ID=\"1\">" + levelElement(1, {}, fullBoard()) +
                           "</ZhangJie><ZhangJie ID=\"1\">" + levelElement(2, {}, fullBoard()) +
                           "</ZhangJie></S>");
    loader.Scene_XML_Load(1, 2);
    EXPECT_FALSE(loader.Get_IsFound());
    loader.Scene_XML_Load(2, 1);
    EXPECT_FALSE(loader.Get_IsFound());
    // Shows that the file itself is readable, and that a failed search does not spoil the next
    // load.
    loader.Scene_XML_Load(1, 1);
    EXPECT_TRUE(loader.Get_IsFound());
}

TEST_F(SceneLoad, ClearingLeavesNoMapName) {
    Load(levelElement(1, {}, fullBoard()));
    loader.Clear_V_Scene();
    // A null pointer would fail here too, so the name must remain a valid empty string.
    EXPECT_STREQ(loader.Get_MapName(), "");
    EXPECT_EQ(loader.Get_StepNum(), 20);  // the rest stays readable
}
