// The map's shop tutorial: once level 2 is passed the next map build greys all but the shop
// button, gives 500 diamonds and points at the shop; closing the shop ends it for good.
#include <gtest/gtest.h>

#include "MetaKit.h"
#include "common/AllState.h"
#include "level_data/XML_ZhiYing_Load.h"
#include "meta/C_Shop_Layer.h"

using metakit::Meta;

namespace {

std::string Box_Text(eng::Node* box) {
    for (eng::Node* c : box ? box->getChildren() : std::vector<eng::Node*>{})
        if (auto* l = dynamic_cast<eng::Label*>(c)) return l->getString();
    return "";
}

int Saved_Gold(const testkit::TempDir& save) {
    EXPECT_TRUE(eng::KeyValueStore::get().flush());
    eng::KeyValueStore reread;
    reread.open(save.file("profile.kv"));
    return reread.getInt("ALL_Gold_Num");
}

class ShopTutorial : public Meta {
protected:
    // A profile past level 2 with `gold` diamonds, on the map.
    void On_Map_After_Level_Two(int gold) {
        First_Run();
        Store_Int("ALL_GuanQia_TongGuo", 2);
        Store_Int("ALL_Gold_Num", gold);
        Launch();
        To_Map();
    }
    bool Tutorial_Shown() const {
        for (eng::Node* n : h->byImage("ZhiYing/ZhiYing_StrKuang.png"))
            if (testkit::Harness::onScreen(n)) return true;
        return false;
    }
};

TEST_F(ShopTutorial, RunsOnceGivingFiveHundredDiamondsWithOnlyTheShopButtonLive) {
    On_Map_After_Level_Two(40);
    ASSERT_TRUE(Map()->Is_Shop_ZhiYing);
    EXPECT_EQ(Shown_Gold(), 540);
    EXPECT_EQ(Saved_Gold(save), 540);
    ASSERT_TRUE(Map()->ZhiYing_Box && testkit::Harness::onScreen(Map()->ZhiYing_Box));
    EXPECT_FALSE(Box_Text(Map()->ZhiYing_Box).empty());
    EXPECT_EQ(Box_Text(Map()->ZhiYing_Box), ALL_XML_ZhiYing.Get_ZhiYing_Str(0));
    ASSERT_EQ(h->byImage("ZhiYing/ZhiYing_Hand.png").size(), 1u);
    eng::Node* hand = h->byImage("ZhiYing/ZhiYing_Hand.png")[0];
    h->advance(0.5);
    EXPECT_NEAR(hand->getPosition().y, 170, 2) << "the hand points down at the shop";
    h->advance(0.5);
    EXPECT_NEAR(hand->getPosition().y, 200, 2);

    // Everything else is dead: the heads-up buttons and the levels.
    for (eng::Menu* m : {Map()->Set_Menu, Map()->Back_Menu, Map()->TiLi_Jia_Menu, Map()->Gold_Jia_Menu})
        EXPECT_FALSE(m->isEnabled());
    EXPECT_TRUE(Map()->Shop_Menu->isEnabled());
    Tap(Map()->Set_Menu->getChildren()[0]);
    EXPECT_FALSE(Map()->Set_DiTu);
    Tap_Level(3);
    EXPECT_FALSE(Map()->Panel_Action);

    // The shop takes the lesson over; the map's own dimmer and box go.
    Tap(Map()->Shop_Menu->getChildren()[0]);
    C_Shop_Layer* shop = C_Shop_Layer::Get_Shop_This();
    ASSERT_TRUE(shop && testkit::Harness::onScreen(shop));
    EXPECT_FALSE(Map()->ZhiYing_Box);
    EXPECT_FALSE(Map()->ZhiYing_Dim);
    ASSERT_TRUE(shop->ZhiYing_Box && testkit::Harness::onScreen(shop->ZhiYing_Box));
    EXPECT_EQ(h->byImage("ZhiYing/ZhiYing_StrKuang.png").size(), 1u);
    h->tap({600, 100});
    Tap(shop->Back_Menu->getChildren()[0]);
    EXPECT_FALSE(Tutorial_Shown());
    EXPECT_FALSE(Map()->Is_Shop_ZhiYing);
    for (eng::Menu* m : {Map()->Set_Menu, Map()->Back_Menu, Map()->Shop_Menu, Map()->TiLi_Jia_Menu, Map()->Gold_Jia_Menu})
        EXPECT_TRUE(m->isEnabled());

    // Gone for good: not on the next map build, and no second gift.
    Back_To_Title();
    To_Map();
    EXPECT_FALSE(Map()->Is_Shop_ZhiYing);
    EXPECT_FALSE(Tutorial_Shown());
    EXPECT_TRUE(Map()->Back_Menu->isEnabled());
    EXPECT_EQ(Shown_Gold(), 540);
}

TEST_F(ShopTutorial, WaitsForLevelTwo) {
    for (int passed : {1, 3}) {
        First_Run();
        Store_Int("ALL_GuanQia_TongGuo", passed);
        Launch();
        To_Map();
        EXPECT_FALSE(Map()->Is_Shop_ZhiYing) << passed;
        EXPECT_FALSE(Tutorial_Shown()) << passed;
        EXPECT_EQ(Shown_Gold(), 0) << passed;
    }
}

TEST_F(ShopTutorial, AGameEndedBeforeTheShopIsClosedShowsTheLessonAgainButGivesNoSecondGift) {
    On_Map_After_Level_Two(0);
    EXPECT_EQ(Saved_Gold(save), 500);
    Launch();  // the next process over the same profile
    To_Map();
    EXPECT_TRUE(Tutorial_Shown()) << "the lesson is only done once the shop is closed";
    EXPECT_EQ(Shown_Gold(), 500);
    EXPECT_EQ(Saved_Gold(save), 500);
}

}  // namespace
