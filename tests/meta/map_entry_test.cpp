// Every way into the level map finds what the map needs, not only the way through the title:
// a level started directly (as the host's --level does) leaves for the map from its panels.
#include <gtest/gtest.h>

#include "MetaKit.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "level_data/XML_GuanQiaChouse_BtnPoint_Load.h"
#include "meta/LevelRun.h"
#include "meta/Meta_Links.h"

using metakit::Meta;

class MapEntry : public Meta {
protected:
    // Level `level` started directly on a fresh profile, with no title ever built.
    void Start_Level_Directly(int level) {
        h.reset();
        ALL_State_Reset();
        ALL_XML_ChouseBtn = XML_GuanQiaChouse_BtnPoint_Load();  // as in a fresh process
        Meta_Install_Links();
        LevelRun::Options lo;
        lo.level = level;
        std::string error;
        eng::files::setRoot(LM_RESOURCES_DIR);  // the run's level checks read the level file
        ASSERT_TRUE(run_.Prepare(lo, error)) << error;
        testkit::BootOptions o;
        o.resources = LM_RESOURCES_DIR;
        o.saveDir = save.path();
        o.strictAssets = true;
        o.firstScene = [this] { return run_.Build_Scene(); };
        h.reset(new testkit::Harness(o));
        ASSERT_TRUE(h->runUntil([] { return C_Fight_Layer::Get_FightLayer_This() && C_Fight_Layer_2::Get_FightLayer_2_This(); }, 10));
    }
    void Expect_Level_Buttons_On_Their_Points() {
        ASSERT_TRUE(h->runUntil([this] { return Map() && Map()->Is_Ready && h->scene() == Map()->getParent(); }, 5));
        XML_GuanQiaChouse_BtnPoint_Load file;
        file.GuanQiaBtnXML_Load();
        ASSERT_TRUE(file.IsLoad);
        for (int n = 1; n <= 60; ++n) {
            ASSERT_TRUE(Map()->Btn_GuanQia[n - 1]) << n;
            EXPECT_EQ(Map()->Btn_GuanQia[n - 1]->getPosition(), file.Point[n - 1]) << "level " << n;
        }
        EXPECT_TRUE(testkit::Harness::onScreen(Map()->Btn_GuanQia[0]));
        EXPECT_GT(Map()->Btn_GuanQia[0]->getPosition().x, 0) << "level 1 sits on the road, not in the corner";
    }
    LevelRun run_;
};

TEST_F(MapEntry, BackToTheMapFromALevelStartedDirectlyShowsEveryLevelButton) {
    Start_Level_Directly(12);
    C_Fight_Layer_2::Get_FightLayer_2_This()->BTN_BackToGuanQiaChouse_Yes(nullptr);
    Expect_Level_Buttons_On_Their_Points();
}

TEST_F(MapEntry, TheVictoryPanelOfALevelStartedDirectlyLeadsToAFullMap) {
    Start_Level_Directly(12);
    C_Fight_Layer::Get_FightLayer_This()->End_State = Level_End::Won;
    C_Fight_Layer_2::Get_FightLayer_2_This()->Victory(3);
    C_Fight_Layer_2::Get_FightLayer_2_This()->BTN_Next(nullptr);
    Expect_Level_Buttons_On_Their_Points();
}
