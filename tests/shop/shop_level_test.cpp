// The shop inside a level: opened from the extra-moves offer and from a running level, it
// hides the level while open and gives the level back as the player left it.
#include "FightKit.h"
#include "MetaKit.h"
#include "ShopKit.h"
#include "common/AllState.h"
#include "fight/Fight_Links.h"
#include "meta/GameAndroidManager.h"
#include "meta/Meta_Links.h"

namespace {

// Runs a real level with the shop linked in and payments answered by a test service, so a purchase
// needs no outside answer.
class ShopInLevel : public fightkit::Fight {
protected:
    void SetUp() override {
        Fight::SetUp();
        C_Shop_Layer::Forget_Payments();
        Shop_Install_Links();
        GameAndroidManager::Payment_Service = &GameAndroidManager::Test_Payment_Service;
    }
    // The payment service and the links are static and outlive the fixture, so they are put back
    // here; otherwise the next test would start with this one's service and shop pointers.
    void TearDown() override {
        GameAndroidManager::Payment_Service = &GameAndroidManager::Default_Payment_Service;
        Fight::TearDown();
        Fight_Links::Shop_Layer = nullptr;
        Meta_Links::Shop_Layer = nullptr;
        Meta_Links::Shop_Open = nullptr;
    }
    C_Shop_Layer* Shop() const { return C_Shop_Layer::Get_Shop_This(); }
    // Not the opposite of Level_Shown: if only one or two of the three layers are visible, both
    // return false, so a half-restored level fails either check.
    bool Level_Hidden() const { return !Hud()->isVisible() && !Board()->isVisible() && !Overlay()->isVisible(); }
    bool Level_Shown() const { return Hud()->isVisible() && Board()->isVisible() && Overlay()->isVisible(); }
    // Reads the digits drawn on the HUD, so a total that changed in ALL_Gold_Num but was not
    // redrawn is caught.
    int Hud_Gold() const { return metakit::Digits_Of(Hud()->Gold_Num_Show, "Score_%d.png"); }
    void Close() { Press(shopkit::Button(Shop()->Shop_DiTu, "Back.png")); }
};

TEST_F(ShopInLevel, TheLevelCarriesAHiddenShopAboveTheOverlay) {
    Start_Playing(fightkit::Level());
    // Stops the test here when there is no shop, since the lines below dereference it.
    ASSERT_TRUE(Shop());
    EXPECT_EQ(Shop()->getParent(), C_Fight_Scene::Get_FightScene_Scene());
    EXPECT_EQ(Shop()->getZOrder(), 3);
    EXPECT_FALSE(Shop()->isVisible());
}

TEST_F(ShopInLevel, APanelsPicturesLoadWhenItOpensAndGoBackWhenItCloses) {
    ALL_ThisScene = 1;
    Start_Playing(fightkit::Level());
    // A texture missing from the cache counts as not loaded, the same as one that is cached but
    // undecoded.
    auto loaded = [](const char* path) {
        const eng::Texture* t = eng::TextureCache::get().find(path);
        return t && t->loaded();
    };
    // Playing shows none of the panels: their sheets wait undecoded.
    for (const char* panel : {"Plist/Shop.png", "Plist/Help.png", "Plist/Pause.png", "Plist/Vic_Def.png"})
        EXPECT_FALSE(loaded(panel)) << panel;
    // Shows that the helper can answer true, so the false results above mean something.
    EXPECT_TRUE(loaded("Plist/Monster.png"));
    ASSERT_TRUE(Fight_Links::Shop_Show(0));
    EXPECT_TRUE(loaded("Plist/Shop.png"));
    Close();
    EXPECT_FALSE(loaded("Plist/Shop.png"));
    EXPECT_TRUE(Level_Shown());
    ASSERT_TRUE(Fight_Links::Shop_Show(1)) << "and it opens again";
    EXPECT_TRUE(loaded("Plist/Shop.png"));
}

TEST_F(ShopInLevel, DiamondsBoughtFromTheExtraMovesOfferPayForTheMoves) {
    ALL_Gold_Num = 0;
    ALL_ThisScene = 1;
    Start_Playing(fightkit::Level());
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    // Sets up a level that has run out of moves without playing it; Step_Count(0) then brings up
    // the offer.
    Board()->Score_Num = 10;
    Board()->Step_Num = 0;
    Hud()->Step_Count(0);
    ASSERT_EQ(Panel(), "extra_moves");
    Press(Find_Button(Overlay()->Step_ZengJia_DiTu, "Sure.png"));
    ASSERT_EQ(Panel(), "diamonds_short");
    Press(Find_Button(Overlay()->Gold_BuZu_DiTu, "Back/BTN_Yes.png"));
    ASSERT_TRUE(Shop()->isVisible());
    EXPECT_TRUE(Level_Hidden());
    EXPECT_TRUE(Shop()->Node_ZuanShi->isVisible());

    Press(shopkit::Buy_Button(Shop(), 0, 2));
    Frame();  // the credit comes with the frame after the answer
    EXPECT_EQ(ALL_Gold_Num, 1400);
    Close();
    EXPECT_FALSE(Shop()->isVisible());
    EXPECT_TRUE(Level_Shown());
    EXPECT_EQ(Panel(), "extra_moves") << "the offer comes back: the level has ended";
    EXPECT_EQ(Hud_Gold(), 1400);
    // Reads the count back from the store, so a credit held only in memory would fail.
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_Gold_Num"), 1400);

    // The same button that led to diamonds_short now pays: 1400 - 1000 leaves 400, and the moves
    // go from 0 to 5.
    Press(Find_Button(Overlay()->Step_ZengJia_DiTu, "Sure.png"));
    EXPECT_EQ(Board()->Step_Num, 5);
    EXPECT_EQ(ALL_Gold_Num, 400);
}

TEST_F(ShopInLevel, APausedLevelRunsOnAfterTheShopWithoutThePausePanel) {
    ALL_Gold_Num = 500;
    ALL_ThisScene = 1;
    Start_Playing(fightkit::Level());
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    Hud()->BTN_Pause(nullptr);
    ASSERT_TRUE(Hud()->IsPause);
    ASSERT_TRUE(Fight_Links::Shop_Show(2));
    EXPECT_TRUE(Level_Hidden());
    // One prop costs 150 here, 500 down to 350, and it is credited within the press, with no extra
    // frame as for diamonds.
    Press(shopkit::Buy_Button(Shop(), 2, 1));
    EXPECT_EQ(ALL_Prop_Num_PaiPaiDan, 1);
    EXPECT_EQ(ALL_Gold_Num, 350);
    Close();
    EXPECT_TRUE(Level_Shown());
    // Closing the shop also clears the pause set before it opened, whereas the extra-moves offer
    // comes back.
    EXPECT_FALSE(Hud()->IsPause);
    EXPECT_EQ(Panel(), "none");
    EXPECT_EQ(Hud_Gold(), 350);
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_Prop_Num_PaiPaiDan"), 1);
}

}  // namespace
