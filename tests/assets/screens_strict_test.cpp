// Every screen that exists, run headless in strict mode over the generated resources and
// the real level file: no picture, sheet frame, tile map, particle file or sound it asks
// for may be missing.
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += "\n  " + n;
    return s;
}

testkit::BootOptions strictBoot(std::function<eng::Scene*()> first) {
    testkit::BootOptions o;
    o.resources = LM_RESOURCES_DIR;
    o.strictAssets = true;
    o.firstScene = std::move(first);
    return o;
}

class LevelScreen : public ::testing::TestWithParam<int> {};

// A level from its loading bar through its opening (story dialogue, tutorial text or mode
// banner) into play, then the pause panel: all 60 levels, so every mode, chapter backdrop,
// tile map, boss, collectable and tutorial is asked for at least once.
TEST_P(LevelScreen, OpensAndPausesWithNothingMissing) {
    const int level = GetParam();
    ALL_W = 1;
    ALL_H = 1;
    ALL_Music = true;
    ALL_Sound = true;
    ALL_NewUser_ZhiYing = 0;  // tutorials of levels 1 to 9 run
    ALL_TiLi_Num = 6;
    ALL_Chouse_GuanQia = level;
    testkit::Harness h(strictBoot([] { return C_Fight_Scene::scene(); }));
    ASSERT_TRUE(h.runUntil([] { return C_Fight_Scene::Get_FightScene_This() && C_Fight_Layer::Get_FightLayer_This(); }, 5))
        << "level " << level << " never built its board";
    h.advance(30);  // dialogue lines type out, the banner comes and goes, the board settles
    h.tap({765, 445});  // the pause button
    h.advance(1);
    EXPECT_TRUE(h.missingAssets().empty()) << "level " << level << " misses:" << joined(h.missingAssets());
    if (C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This()) b->ALL_Fight_Layer_Clear();
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelScreen, ::testing::Range(1, 61));

// The overlay's pictures that only a played level shows: score popups of every colour,
// chain achievements, merge and ice effects, the prop particles, the frenzy banner, the
// extra-moves offer and both result panels.
TEST(LevelOverlay, EffectsAndResultsHaveNothingMissing) {
    ALL_W = 1;
    ALL_H = 1;
    ALL_Sound = true;
    ALL_NewUser_ZhiYing = 60;
    ALL_Chouse_GuanQia = 20;
    testkit::Harness h(strictBoot([] { return C_Fight_Scene::scene(); }));
    ASSERT_TRUE(h.runUntil([] { return C_Fight_Layer_2::Get_FightLayer_2_This() != nullptr; }, 5));
    h.advance(5);
    C_Fight_Layer_2* o = C_Fight_Layer_2::Get_FightLayer_2_This();
    for (int colour = 0; colour <= 9; ++colour) o->GetScore_Show({300, 200}, 1234567890, colour);
    for (int chain = 1; chain <= 18; ++chain) o->AC_ChengJiu(chain, {400, 240});
    o->Run_HeChengAC({400, 240});
    o->Run_ObstaclesRemoveAC({400, 240});
    o->Editor_Action({70, 130}, {400, 240});
    o->MoShi_TiShi(9);
    h.advance(3);
    o->Step_ZnegJia_TiShi();
    h.advance(1);
    o->Defeated();
    h.advance(1);
    EXPECT_TRUE(h.missingAssets().empty()) << "defeat misses:" << joined(h.missingAssets());
    if (C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This()) b->ALL_Fight_Layer_Clear();
}

TEST(LevelOverlay, VictoryPanelHasNothingMissing) {
    ALL_W = 1;
    ALL_H = 1;
    ALL_NewUser_ZhiYing = 60;
    ALL_Chouse_GuanQia = 47;
    testkit::Harness h(strictBoot([] { return C_Fight_Scene::scene(); }));
    ASSERT_TRUE(h.runUntil([] { return C_Fight_Layer_2::Get_FightLayer_2_This() != nullptr; }, 5));
    h.advance(5);
    C_Fight_Layer_2::Get_FightLayer_2_This()->Victory(3);
    h.advance(2);
    EXPECT_TRUE(h.missingAssets().empty()) << "victory misses:" << joined(h.missingAssets());
    if (C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This()) b->ALL_Fight_Layer_Clear();
}

}  // namespace
