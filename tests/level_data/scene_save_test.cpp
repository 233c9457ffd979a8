// The level file writer against the loader and against our own level file (which is
// tools/levelgen's output, held to its table by levelgen_up_to_date): what the loader reads,
// the writer writes back byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "engine/Services.h"
#include "level_data/XML_Scene_Load.h"
#include "level_data/XML_Scene_Save.h"

namespace {

std::string Our_File() {
    std::string text;
    // The path starts at the source tree, so no resource root has to be set first. The read's
    // result is not looked at here; SetUp refuses an empty text for the fixture's tests.
    eng::files::readWholeFile(std::string(LM_SOURCE_DIR) + "/Resources/XML/Scene.xml", text);
    return text;
}

// Parses chapter 1 of the text with a fresh loader on each call, so nothing carries over between
// levels. A level that is not found is a non-fatal failure, because gtest's ASSERT macros cannot
// be used in a function that returns a value; the caller then goes on with whatever the loader
// holds.
_Scene_GuanQia_Xml Level(const std::string& file, int id) {
    XML_Scene_Load loader;
    loader.Scene_XML_Load_Text(file, 1, id);
    EXPECT_TRUE(loader.Get_IsFound()) << "level " << id;
    return loader.Scene.GuanQia;
}

class SceneSave : public ::testing::Test {
protected:
    void SetUp() override {
        original = Our_File();
        ASSERT_FALSE(original.empty());
        numbers = Scene_Level_Numbers(original, 1);
        // Keeps the loops over the numbers from passing on an empty list; the test that adds level
        // 61 also counts on 60 levels being there.
        ASSERT_EQ(numbers.size(), 60u);
    }
    std::string original;
    std::vector<int> numbers;
};

}  // namespace

TEST_F(SceneSave, EveryLevelReadAndWrittenBackLeavesTheFileByteForByte) {
    std::string file = original;
    for (int id : numbers) {
        std::string error;
        // The level comes from the untouched original, while the writes pile up in one text.
        // Comparing after each write names the first level that differs.
        ASSERT_TRUE(Scene_Put_Level(file, 1, Level(original, id), error)) << error;
        ASSERT_EQ(file, original) << "level " << id << " did not write back as it was";
    }
}

TEST_F(SceneSave, AnEditedLevelChangesAloneAndReadsBackAsEdited) {
    _Scene_GuanQia_Xml g = Level(original, 23);
    // Only the limit this level plays by grows by 7: the time on a timed level, the moves
    // otherwise.
    g.StepNum = g.IsTime ? g.StepNum : g.StepNum + 7;
    g.TimeNum = g.IsTime ? g.TimeNum + 7 : g.TimeNum;
    g.LevelScore3 += 100;
    g.Lattices[0].IsNull = true;  // the top left corner becomes a hole
    g.SetMonsterLists[1] = {1, 3, 5};
    std::string file = original, error;
    ASSERT_TRUE(Scene_Put_Level(file, 1, g, error)) << error;
    ASSERT_NE(file, original);

    const _Scene_GuanQia_Xml back = Level(file, 23);
    EXPECT_EQ(back.StepNum, g.StepNum);
    EXPECT_EQ(back.TimeNum, g.TimeNum);
    EXPECT_EQ(back.LevelScore3, g.LevelScore3);
    EXPECT_TRUE(back.Lattices.at(0).IsNull);
    EXPECT_EQ(back.SetMonsterLists[1], (std::vector<int>{1, 3, 5}));
    // Comparing the written form also covers the fields not checked one by one above.
    EXPECT_EQ(Scene_Level_Xml(back), Scene_Level_Xml(g));
    for (int id : numbers) {
        if (id == 23) continue;
        EXPECT_EQ(Scene_Level_Xml(Level(file, id)), Scene_Level_Xml(Level(original, id))) << id;
    }

    // Writing the old level back restores the file.
    ASSERT_TRUE(Scene_Put_Level(file, 1, Level(original, 23), error)) << error;
    EXPECT_EQ(file, original);
}

TEST_F(SceneSave, ALevelNumberNotInTheChapterIsAddedAfterItsLastLevel) {
    _Scene_GuanQia_Xml g = Level(original, 60);
    // The number inside the level, not an argument, tells the writer where it goes, so a copy of
    // level 60 becomes a new level 61.
    g.ID = 61;
    std::string file = original, error;
    ASSERT_TRUE(Scene_Put_Level(file, 1, g, error)) << error;
    const std::vector<int> now = Scene_Level_Numbers(file, 1);
    ASSERT_EQ(now.size(), 61u);
    EXPECT_EQ(now.back(), 61);
    EXPECT_EQ(Scene_Level_Xml(Level(file, 61)), Scene_Level_Xml(g));
    // All text before the new element must be the old text up to the chapter's closing tag, plus a
    // line break and four spaces of indent.
    EXPECT_EQ(file.substr(0, file.find("<GuanQia ID=\"61\"")),
              original.substr(0, original.rfind("\n  </ZhangJie>")) + "\n    ");
}

TEST(SceneSaveText, ValuesThatNeedQuotingReadBackAsTheyWere) {
    const std::string file = Our_File();
    // Markup characters, then double quotes, then both kinds of quote at once, where changing the
    // delimiter alone would not be enough.
    for (const char* name : {"TMX/a&b<c>.tmx", "say \"hi\"", "it's \"x\""}) {
        _Scene_GuanQia_Xml g = Level(file, 5);
        std::snprintf(g.MapName_TMX, sizeof g.MapName_TMX, "%s", name);
        std::string out = file, error;
        ASSERT_TRUE(Scene_Put_Level(out, 1, g, error)) << error;
        EXPECT_STREQ(Level(out, 5).MapName_TMX, name);
    }
}

// An unclosed text, an empty one, an absent chapter and a self-closed chapter, which has no inside
// to put a level in. Each must be refused with its reason and the text left unchanged.
TEST(SceneSaveText, AFileItCannotPlaceTheLevelInIsLeftAsItWas) {
    const _Scene_GuanQia_Xml g = Level(Our_File(), 1);
    const struct {
        const char* file;
        int chapter;
        const char* why;
    } cases[] = {
        {"<Scene><ZhangJie ID=\"1\">", 1, "not well-formed"},
        {"", 1, "not well-formed"},
        {"<Scene><ZhangJie ID=\"1\"></ZhangJie></Scene>", 2, "no chapter 2"},
        {"<Scene><ZhangJie ID=\"1\"/></Scene>", 1, "empty element"},
    };
    for (const auto& c : cases) {
        std::string file = c.file, error;
        EXPECT_FALSE(Scene_Put_Level(file, c.chapter, g, error)) << c.file;
        EXPECT_EQ(file, c.file);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(SceneSaveText, AChapterWithoutLevelsTakesTheFirstAndCommentsAreNoLevels) {
    _Scene_GuanQia_Xml g = Level(Our_File(), 1);
    // The commented-out element carries the same number as the level being written, so a plain
    // text search would take it for an existing level 1.
    std::string file = "<Scene><!-- <GuanQia ID=\"1\"> --><ZhangJie ID=\"1\"></ZhangJie></Scene>", error;
    ASSERT_TRUE(Scene_Put_Level(file, 1, g, error)) << error;
    EXPECT_EQ(Scene_Level_Numbers(file, 1), std::vector<int>{1});
    EXPECT_EQ(Scene_Level_Xml(Level(file, 1)), Scene_Level_Xml(g));
}

TEST(SceneSaveFile, WritesWholeAndReportsAFolderItCannotWriteIn) {
    testkit::TempDir dir;
    const std::string path = dir.file("Scene.xml");
    std::string error, back;
    ASSERT_TRUE(Scene_Write_File(path, "<Scene/>\n", error)) << error;
    ASSERT_TRUE(eng::files::readWholeFile(path, back));
    EXPECT_EQ(back, "<Scene/>\n");
    // No temporary file may stay beside the target after a successful write.
    EXPECT_FALSE(eng::files::readWholeFile(path + ".tmp", back));

    // Missing parent folders are not created; the error has to carry the system's own reason.
    EXPECT_FALSE(Scene_Write_File(dir.file("no/such/folder/Scene.xml"), "x", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}
