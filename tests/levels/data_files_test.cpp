// The game's own data files, as the game loads them: every level usable, the tutorials'
// boards fit their lessons, the dialogues, tutorial texts and map buttons all there.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/Services.h"
#include "level_data/XML_GuanQiaChouse_BtnPoint_Load.h"
#include "level_data/XML_Scene_Load.h"
#include "level_data/XML_Speak_Load.h"
#include "level_data/XML_ZhiYing_Load.h"

namespace {

class DataFiles : public ::testing::Test {
protected:
    // The committed files, not the build's copy: the test proves what is in the repository.
    void SetUp() override { eng::files::setRoot(std::string(LM_SOURCE_DIR) + "/Resources"); }

    XML_Scene_Load Load(int level) {
        XML_Scene_Load s;
        s.Scene_XML_Load(1, level);
        return s;
    }
};

const _Lattice_Xml* Find(const XML_Scene_Load& s, int x, int y) {
    for (const auto& kv : s.Scene.GuanQia.Lattices)
        if (kv.second.Map_X == x && kv.second.Map_Y == y) return &kv.second;
    return nullptr;
}

bool Playable(const XML_Scene_Load& s, int x, int y) {
    const _Lattice_Xml* c = Find(s, x, y);
    return c && !c->IsNull && !c->IsStone;
}

TEST_F(DataFiles, EveryLevelLoadsWithoutAProblem) {
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        XML_Scene_Load s = Load(n);
        ASSERT_TRUE(s.Get_IsFound());
        EXPECT_TRUE(s.Get_IsUsable());
        for (const Level_Problem& p : s.Get_Problems())
            ADD_FAILURE() << "(" << p.X << ", " << p.Y << ") " << p.Text;
        EXPECT_EQ(s.Get_GuanQiaNum(), n);
        EXPECT_EQ(std::string(s.Get_MapName()),
                  "TMX/Fight_" + std::to_string((n - 1) / 15 + 1) + ".tmx");
        EXPECT_EQ(s.Scene.GuanQia.Lattices.size(), 63u) << "every lattice described once";
    }
}

TEST_F(DataFiles, EveryModeIsPlayedAndEveryChapterEndsWithABoss) {
    std::set<int> modes;
    for (int n = 1; n <= 60; ++n) modes.insert(Load(n).Get_MoShi());
    EXPECT_EQ(modes, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    for (int n : {15, 30, 45, 60}) EXPECT_EQ(Load(n).Get_MoShi(), 7) << "level " << n;
}

// Only timed levels can use the hourglass, so it is offered exactly there.
TEST_F(DataFiles, TheHourglassIsOfferedExactlyOnTimedLevels) {
    for (int n = 1; n <= 60; ++n) {
        XML_Scene_Load s = Load(n);
        bool hourglass = false;
        for (int slot = 1; slot <= 4; ++slot) hourglass |= s.Get_PropID(slot) == 6;
        EXPECT_EQ(hourglass, s.Get_IsTime()) << "level " << n;
    }
}

// A fixed board must not start with a line: it would vanish before the lesson begins.
TEST_F(DataFiles, FixedBoardsStartWithoutALine) {
    for (int n = 1; n <= 60; ++n) {
        XML_Scene_Load s = Load(n);
        if (s.Get_IsRandMonster()) continue;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y) {
                if (!Playable(s, x, y)) continue;
                int k = s.Get_Monster_ID(x, y);
                auto same = [&](int xx, int yy) {
                    return Playable(s, xx, yy) && s.Get_Monster_ID(xx, yy) == k;
                };
                EXPECT_FALSE(x <= 6 && same(x + 1, y) && same(x + 2, y))
                    << "level " << n << " row line at (" << x << ", " << y << ")";
                EXPECT_FALSE(y <= 4 && same(x, y + 1) && same(x, y + 2))
                    << "level " << n << " column line at (" << x << ", " << y << ")";
            }
    }
}

// The tutorials' first demonstrated swaps: after exchanging the two pieces, the listed
// lattices hold one kind, which is the match the tutorial points at.
struct Lesson {
    int level;
    int ax, ay, bx, by;         // the two lattices the tutorial lets the player swap
    std::vector<std::pair<int, int>> line;  // lattices that then hold one kind
};

TEST_F(DataFiles, TutorialSwapsMakeTheTaughtMatch) {
    const Lesson lessons[] = {
        {1, 4, 3, 4, 4, {{4, 4}, {5, 4}, {6, 4}}},
        {2, 3, 2, 3, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {3, 3, 2, 4, 2, {{4, 2}, {5, 2}, {6, 2}, {4, 3}, {4, 4}}},
        {4, 4, 3, 4, 4, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}},
        {5, 4, 2, 4, 3, {{3, 3}, {4, 3}, {5, 3}}},
        {5, 4, 2, 4, 3, {{3, 2}, {4, 2}, {5, 2}}},
        {6, 6, 2, 6, 3, {{6, 3}, {7, 3}, {8, 3}}},
        {7, 2, 2, 2, 3, {{1, 3}, {2, 3}, {3, 3}}},
    };
    for (const Lesson& l : lessons) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        XML_Scene_Load s = Load(l.level);
        ASSERT_FALSE(s.Get_IsRandMonster());
        auto kind = [&](int x, int y) {
            if (x == l.ax && y == l.ay) return s.Get_Monster_ID(l.bx, l.by);
            if (x == l.bx && y == l.by) return s.Get_Monster_ID(l.ax, l.ay);
            return s.Get_Monster_ID(x, y);
        };
        int k = kind(l.line[0].first, l.line[0].second);
        EXPECT_GE(k, 1);
        EXPECT_LE(k, 7);
        for (auto [x, y] : l.line) EXPECT_EQ(kind(x, y), k) << "(" << x << ", " << y << ")";
    }
}

TEST_F(DataFiles, TutorialPropsSitInTheSlotsTheLessonsUse) {
    EXPECT_TRUE(Load(4).Get_IsTime());
    EXPECT_EQ(Load(4).Get_PropID(1), 6);  // hourglass
    EXPECT_EQ(Load(6).Get_PropID(4), 7);  // hammer
    EXPECT_EQ(Load(8).Get_PropID(1), 4);  // reshuffle card
    EXPECT_EQ(Load(9).Get_PropID(4), 5);  // swap card
    // level 6's colour bomb is walled in by stones, so the hammer is the way to fire it
    XML_Scene_Load s = Load(6);
    EXPECT_EQ(s.Get_MonsterSkill_ID(0, 0), 5);
    EXPECT_FALSE(Playable(s, 1, 0));
    EXPECT_FALSE(Playable(s, 0, 1));
}

TEST_F(DataFiles, FiveDialoguesOfTwoSpeakers) {
    XML_Speak_Load speak;
    for (int n = 1; n <= 5; ++n) {
        speak.XML_Speaker_Load(n);
        EXPECT_GE(speak.Get_V_Size(), 3) << "dialogue " << n;
        for (int i = 0; i < speak.Get_V_Size(); ++i) {
            EXPECT_STRNE(speak.Get_Name(i), "");
            EXPECT_STRNE(speak.Get_Str(i), "");
            EXPECT_TRUE(speak.Get_Name_ID(i) == 1 || speak.Get_Name_ID(i) == 2);
        }
    }
}

TEST_F(DataFiles, EveryTutorialStepHasItsText) {
    // the steps before each tutorial's last one show a text
    const std::pair<int, int> needed[] = {{1, 4}, {2, 3}, {3, 3}, {4, 6}, {5, 3},
                                          {6, 5}, {7, 5}, {8, 4}, {9, 5}, {100, 3}};
    XML_ZhiYing_Load texts;
    for (auto [tutorial, count] : needed) {
        texts.XML_ZhiYin_Load(tutorial);
        EXPECT_EQ(texts.Get_V_Size(), count) << "tutorial " << tutorial;
        for (int i = 0; i < texts.Get_V_Size(); ++i) EXPECT_STRNE(texts.Get_ZhiYing_Str(i), "");
    }
}

TEST_F(DataFiles, MapButtonsAreClearOfEachOther) {
    XML_GuanQiaChouse_BtnPoint_Load btn;
    btn.GuanQiaBtnXML_Load();
    ASSERT_TRUE(btn.IsLoad);
    for (int i = 0; i < 60; ++i) {
        const eng::Vec2& p = btn.Point[i];
        EXPECT_GE(p.x, 40);
        EXPECT_LE(p.x, 3160);
        EXPECT_GE(p.y, 80);
        EXPECT_LE(p.y, 390);
        EXPECT_EQ(static_cast<int>(p.x) / 800, i / 15) << "level " << i + 1 << " on its backdrop";
        for (int j = i + 1; j < 60; ++j)
            EXPECT_GE(std::hypot(p.x - btn.Point[j].x, p.y - btn.Point[j].y), 80)
                << "levels " << i + 1 << " and " << j + 1;
    }
}

}  // namespace
