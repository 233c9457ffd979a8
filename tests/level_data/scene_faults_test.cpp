// Broken level files: the loader never crashes, mends what it can, and says whether the level
// can still be played.
#include <gtest/gtest.h>

#include "Harness.h"
#include "ResourceDir.h"
#include "level_data/XML_Scene_Load.h"

namespace {

// Writes level text to the temporary root and loads it back from there. One loader serves all
// loads of a test, so these tests also rely on a new load dropping the level and the problems of
// the one before.
class BrokenLevel : public ResourceDir {
protected:
    // The level is looked up in chapter 1, and an `id` that `levels` does not contain makes the
    // load end as not found.
    void Load(const std::string& levels, int id = 1) {
        Write("Scene.xml", levelFile(levels));
        loader.Scene_XML_Load(1, id);
    }
    // Text is matched in part, but the severity must be exact, so a warning never passes for an
    // unusable level. An `x` of -2 means any position; it cannot clash with the loader's own
    // values, -1 for the whole board and -999999 for a missing coordinate. Only `x` switches the
    // position check on, so `y` has to be given with it.
    bool Has_Problem(const std::string& part, bool unusable, int x = -2, int y = -2) const {
        for (const Level_Problem& p : loader.Get_Problems())
            if (p.Text.find(part) != std::string::npos && p.Unusable == unusable &&
                (x == -2 || (p.X == x && p.Y == y)))
                return true;
        return false;
    }
    std::string Problems() const {
        std::string s;
        for (const Level_Problem& p : loader.Get_Problems())
            s += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ") " + p.Text + "\n";
        return s;
    }
    XML_Scene_Load loader;
};

}  // namespace

TEST_F(BrokenLevel, MalformedFilesLoadAsNotFound) {
    const std::string good = levelFile(levelElement(1, {}, fullBoard()));
    const std::string files[] = {
        good.substr(0, good.size() / 2),   // cut short
        good.substr(0, good.size() - 12),  // cut just before the end
        "garbage \x01\x02",
        "",
        "<Scene><ZhangJie ID=\"1\"><GuanQia ID=\"1\" MoShi=\"1\" MoShi=\"2\"/></ZhangJie></Scene>",
        good + "\xD2",                               // ends inside a character
        good.substr(0, 60) + std::string(1, '\0') + good.substr(60),  // a NUL byte inside
        good.substr(0, 60) + "\xC0\xAF" + good.substr(60),             // not UTF-8
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text.substr(0, 40));
        // Loads a good level from memory first, so the loader has something to lose. Without this
        // the checks below would pass on a fresh loader that never clears anything.
        loader.Scene_XML_Load_Text(levelFile(levelElement(1, {}, fullBoard())), 1, 1);
        ASSERT_TRUE(loader.Get_IsFound());
        Write("Scene.xml", text);
        loader.Scene_XML_Load(1, 1);
        EXPECT_FALSE(loader.Get_IsFound());
        EXPECT_FALSE(loader.Get_IsUsable());
        EXPECT_EQ(loader.Get_GuanQiaNum(), 0);  // nothing of the previous level is left
        EXPECT_TRUE(loader.Get_Lattice().empty());
    }
}

TEST_F(BrokenLevel, AMissingFileLoadsAsNotFound) {
    loader.Scene_XML_Load_Text(levelFile(levelElement(1, {}, fullBoard())), 1, 1);
    loader.Scene_XML_Load(1, 1);  // no XML/Scene.xml under the root
    EXPECT_FALSE(loader.Get_IsFound());
    EXPECT_TRUE(loader.Get_Lattice().empty());
}

TEST_F(BrokenLevel, ALongMapNameIsCutToItsBuffer) {
    // The buffer keeps 19 characters and the NUL, so the name ends after "Map". The cut is only a
    // warning and the level stays usable.
    Load(levelElement(1, {{"MapName_TMX", "TMX/A_Very_Long_Map_Name.tmx"}}, fullBoard()));
    EXPECT_STREQ(loader.Get_MapName(), "TMX/A_Very_Long_Map");
    EXPECT_TRUE(Has_Problem("MapName_TMX", false));
    EXPECT_TRUE(loader.Get_IsUsable());
}

TEST_F(BrokenLevel, MissingElementsReadAsAbsent) {
    struct Case {
        const char* what;
        std::string level;
        const char* problem;
    };
    // This lattice has no child elements at all, while noMonster below lacks only its Monster.
    // That one matters just when IsRandMonster is 0, because the pieces then come from the file.
    const std::string noFeeders = "<Lattice Map_X=\"0\" Map_Y=\"0\" IsNull=\"0\" IsTop=\"1\"/>";
    const std::string noMonster = latticeElement(0, 0, true);
    const Case cases[] = {
        {"no Lattices", levelElement(1, {}, "", false), "no Lattices element"},
        {"no FatherLattices", levelElement(1, {}, noFeeders), "no FatherLattices element"},
        {"no Monster on a fixed level", levelElement(1, {{"IsRandMonster", "0"}}, noMonster),
         "no Monster element"},
        {"no chosen list", levelElement(1, {{"SetMonsterID_2", "-"}}, fullBoard()),
         "SetMonsterID_2 is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.level);
        // Found and usable are separate answers: the level was in the file, but it cannot be
        // played.
        EXPECT_TRUE(loader.Get_IsFound());
        EXPECT_FALSE(loader.Get_IsUsable());
        EXPECT_TRUE(Has_Problem(c.problem, true)) << Problems();
    }
    // The lattice without feeders keeps its default feeder; nothing of it reads as garbage.
    Load(levelElement(1, {}, noFeeders));
    auto map = loader.Get_Lattice();
    ASSERT_EQ(map.size(), 1u);
    EXPECT_TRUE(map[0].FatherIsInit);
    // The default has to be 0 here, not the -999999 that reading a missing attribute gives.
    EXPECT_EQ(map[0].LatticeLife, 0);
    EXPECT_TRUE(map[0].IsTop);
}

TEST_F(BrokenLevel, LatticesOffTheBoardAreDropped) {
    // Columns run from 0 to 8 and rows from 0 to 6, so 9, -1 and row 7 each miss by one. The
    // lattice without coordinates reads as -999999 twice and is dropped by the same rule.
    Load(levelElement(1, {},
                      latticeElement(0, 0, true) + latticeElement(9, 0) + latticeElement(-1, 3) +
                          latticeElement(4, 7) + "<Lattice IsNull=\"0\"/>" + latticeElement(1, 0, true)));
    auto map = loader.Get_Lattice();
    // Keys count the lattices that were kept, not their place in the file: the last element is the
    // sixth listed and gets key 1.
    ASSERT_EQ(map.size(), 2u);  // keys stay 0..n-1
    EXPECT_EQ(map[0].Map_X, 0);
    EXPECT_EQ(map[1].Map_X, 1);
    EXPECT_TRUE(Has_Problem("outside the board", false, 9, 0));
    EXPECT_TRUE(Has_Problem("outside the board", false, 4, 7));
    EXPECT_TRUE(Has_Problem("outside the board", false, -999999, -999999));
}

TEST_F(BrokenLevel, FeedersBeyondNineAreDropped) {
    std::string feeders;
    // The remainder keeps every feeder on the board (columns 0 to 8, then 0 to 2 again), so the
    // last three are dropped for their number and not for their position.
    for (int i = 0; i < 12; ++i) feeders += "<FatherLattice Father_X=\"" + std::to_string(i % 9) +
                                            "\" Father_Y=\"6\"/>";
    Load(levelElement(1, {}, "<Lattice Map_X=\"4\" Map_Y=\"5\" IsNull=\"0\" IsTop=\"0\"><FatherLattices "
                             "IsMore=\"1\" LatticeLife=\"0\" IsStone=\"0\" IsStoneFatherInit=\"0\">" +
                          feeders + "</FatherLattices></Lattice>"));
    auto map = loader.Get_Lattice();
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].FatherLattices.size(), 9u);
    EXPECT_EQ(map[0].FatherLattices.rbegin()->first, 8);
    // The report gives the 12 feeders found in the file, not the 9 that were kept.
    EXPECT_TRUE(Has_Problem("12 feeders", false, 4, 5)) << Problems();
}

TEST_F(BrokenLevel, AttributesTheModeNeedsMustBeThere) {
    struct Case { const char* what; Attrs attrs; const char* problem; };
    // Each row spoils a level that is otherwise usable, by leaving an attribute out with "-", by
    // giving a bad value, or by choosing a mode without all it needs. In "collect too many", for
    // example, kind 8 is allowed and only the count of 120 is wrong, and "boss" gives BossX but no
    // BossY.
    const Case cases[] = {
        {"moves", {{"StepNum", "-"}}, "StepNum is missing"},
        {"time", {{"IsTime", "1"}}, "TimeNum is missing"},
        {"mode", {{"MoShi", "9"}}, "not a mode"},
        {"pass mark", {{"LevelScore1", "-"}}, "LevelScore1 is missing"},
        {"prop", {{"Prop3_ID", "-"}}, "Prop3_ID is missing"},
        {"count kind", {{"MoShi", "3"}, {"JiShuTagNum", "4"}}, "JiShuTagID is missing"},
        {"count none", {{"MoShi", "3"}}, "no JiShuTagNum target"},
        {"merge", {{"MoShi", "4"}, {"HeChengTagNum", "3"}}, "HeChengPercent is missing"},
        {"unlock", {{"MoShi", "5"}}, "ObstaclesNum is missing"},
        {"collect kind", {{"MoShi", "6"}, {"ShouJiTagNum", "3"}, {"ShouJiTagID", "4"}}, "not 8 to 10"},
        {"collect too many", {{"MoShi", "6"}, {"ShouJiTagNum", "120"}, {"ShouJiTagID", "8"}},
         "more than 99"},
        {"boss", {{"MoShi", "7"}, {"BossLife", "10"}, {"BossX", "1"}}, "BossY is missing"},
        {"list kind", {{"SetMonsterID_1", "1|99"}, {"SetMonsterID_2", "1|99"},
                       {"SetMonsterID_3", "1|99"}}, "not a monster kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(levelElement(1, c.attrs, fullBoard()));
        EXPECT_FALSE(loader.Get_IsUsable());
        EXPECT_TRUE(Has_Problem(c.problem, true)) << Problems();
    }
}

TEST_F(BrokenLevel, EveryCellMustRefillFromAnEntryLattice) {
    // Builds a lattice whose FatherIsInit of 0 replaces the default feeder with (fx, fy). Appended
    // after the full board it lists its cell a second time, and the cases below need this later
    // element to be the one that counts.
    auto feeder = [](int x, int y, int fx, int fy) {
        return "<Lattice Map_X=\"" + std::to_string(x) + "\" Map_Y=\"" + std::to_string(y) +
               "\" IsNull=\"0\" IsTop=\"0\"><FatherLattices IsMore=\"0\" LatticeLife=\"0\" "
               "IsStone=\"0\" IsStoneFatherInit=\"0\" FatherIsInit=\"0\" FatherMap_X=\"" +
               std::to_string(fx) + "\" FatherMap_Y=\"" + std::to_string(fy) + "\"/></Lattice>";
    };
    std::string allHoles;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) allHoles += holeElement(x, y);
    // `x` and `y` are where the problem must be reported, with -1, -1 for one that concerns the
    // board as a whole.
    struct Case { const char* what; std::string lattices; int x, y; const char* problem; };
    const Case cases[] = {
        // without entry lattices the top row has nowhere to take monsters from
        {"no entry lattice", "", 0, 6, "no feeder and is no entry lattice"},
        {"a circle", fullBoard() + feeder(3, 2, 3, 1) + feeder(3, 1, 3, 2), 3, 2, "circle"},
        {"off the board", fullBoard() + feeder(5, 0, 9, 0), 5, 0, "off the board"},
        {"every feeder a hole",
         fullBoard() + holeElement(2, 1) +
             "<Lattice Map_X=\"2\" Map_Y=\"0\" IsNull=\"0\" IsTop=\"0\"><FatherLattices IsMore=\"1\" "
             "LatticeLife=\"0\" IsStone=\"0\" IsStoneFatherInit=\"0\"><FatherLattice Father_X=\"2\" "
             "Father_Y=\"1\"/></FatherLattices></Lattice>",
         2, 0, "no feeder that is a playable lattice"},
        {"holes everywhere", allHoles, -1, -1, "holes cover the whole board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(levelElement(1, {}, c.lattices));
        EXPECT_FALSE(loader.Get_IsUsable());
        EXPECT_TRUE(Has_Problem(c.problem, true, c.x, c.y)) << Problems();
    }
    // Through a hole along its default feeder is fine.
    Load(levelElement(1, {}, fullBoard() + holeElement(4, 3)));
    EXPECT_TRUE(loader.Get_IsUsable()) << Problems();
}

TEST_F(BrokenLevel, FixedPieceLevelsNeedAKindOnEveryPlayableCell) {
    std::string lattices;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y)
            lattices += latticeElement(x, y, y == 6, "<Monster MonsterID=\"2\" MonsterSkillID=\"1\"/>");
    // With IsRandMonster at 0 all 63 cells take their piece from the file, and here each one has
    // kind 2.
    Load(levelElement(1, {{"IsRandMonster", "0"}}, lattices));
    EXPECT_TRUE(loader.Get_IsUsable()) << Problems();

    std::string missing = lattices;
    // The first match belongs to (0, 0), where the loops start. Only MonsterID is taken out, so
    // the Monster element is still there and the report differs from that for a missing element.
    size_t at = missing.find("<Monster MonsterID=\"2\"");
    missing.replace(at, std::string("<Monster MonsterID=\"2\"").size(), "<Monster");
    Load(levelElement(1, {{"IsRandMonster", "0"}}, missing));
    EXPECT_TRUE(Has_Problem("MonsterID is missing", true, 0, 0)) << Problems();

    // Just (0, 6) is listed here. A cell without a Lattice element has no source for its piece on
    // such a level, and (1, 6) is one of the 62 checked for this.
    Load(levelElement(1, {{"IsRandMonster", "0"}}, latticeElement(0, 6, true, "<Monster MonsterID=\"1\" MonsterSkillID=\"1\"/>")));
    EXPECT_TRUE(Has_Problem("no Lattice element gives this cell's monster", true, 1, 6)) << Problems();
}

TEST_F(BrokenLevel, AnUnusableLevelRefusesToStartWithAMessage) {
    // The harness records message boxes so that they can be inspected. Its resources are the same
    // folder that Load writes to, and an empty scene is enough to boot with.
    testkit::BootOptions o;
    o.resources = dir.path();
    o.firstScene = [] { return eng::Scene::create(); };
    testkit::Harness h(o);
    Load(levelElement(1, {}, fullBoard()));
    // A usable level must start silently, which also leaves the message list empty for the count
    // of one further down.
    EXPECT_FALSE(loader.Refuse_Start());
    EXPECT_TRUE(h.messages().empty());

    Load(levelElement(1, {{"StepNum", "-"}}, fullBoard()));
    ::testing::internal::CaptureStderr();
    // Capturing starts after the load, so the text compared is only what the refusal itself
    // writes. The exact problem goes to stderr, while the player gets the short general message.
    EXPECT_TRUE(loader.Refuse_Start());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "level 1: StepNum is missing\n");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Level is error");
    EXPECT_EQ(h.messages()[0].title, "warning");

    // A level that was not found is refused too, though the file itself is in order.
    Load(levelElement(1, {}, fullBoard()), 7);  // not in the file
    EXPECT_TRUE(loader.Refuse_Start());
}
