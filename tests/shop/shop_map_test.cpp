// The shop over the level map: buying stamina and props with diamonds, the diamonds-short
// prompt, diamond packs through the payment service, and closing back to the map.
#include <gtest/gtest.h>

#include <vector>

#include "MetaKit.h"
#include "ShopKit.h"
#include "common/AllState.h"
#include "level_data/XML_ZhiYing_Load.h"
#include "meta/GameAndroidManager.h"

using shopkit::Buy_Button;

namespace {

class ShopOnMap : public metakit::Meta {
protected:
    void SetUp() override {
        metakit::Meta::SetUp();
        C_Shop_Layer::Forget_Payments();
    }
    // Some tests install a service that holds a reference to their local `asked` vector. That
    // vector is gone once the test body returns, so the service is replaced here before anything
    // else runs.
    void TearDown() override {
        GameAndroidManager::Payment_Service = &GameAndroidManager::Default_Payment_Service;
        C_Shop_Layer::Forget_Payments();
        metakit::Meta::TearDown();
    }
    // A profile with `gold` diamonds on the map, the shop opened by a "+" button (tag 0
    // diamonds, 1 stamina) and switched to `tab`.
    void Open(int gold, int plus, int tab) {
        // The order matters: the profile is written between First_Run and Launch, because the
        // launched game takes its counters from the store. Stamina starts at 6 and the three props
        // at 0, which is what the tests count from.
        First_Run();
        Store_Int("ALL_Gold_Num", gold);
        Store_Int("ALL_TiLi_Num", 6);
        for (const char* key : {"ALL_Prop_Num_ShiShaLou", "ALL_Prop_Num_ZhiHuanKa", "ALL_Prop_Num_CaiSeDan"})
            Store_Int(key, 0);
        Launch();
        To_Map();
        Shop = C_Shop_Layer::Get_Shop_This();
        ASSERT_TRUE(Shop);
        ASSERT_FALSE(h->onScreen(Shop)) << "the shop is built hidden";
        // Any nonzero `plus` presses the stamina button. The shop opens on the tab of the button
        // pressed, so a tab button is needed only when another tab is wanted. That press knows
        // props and diamonds alone, so stamina has to be asked for with `plus` 1.
        Tap((plus ? Map()->TiLi_Jia_Menu : Map()->Gold_Jia_Menu)->getChildren()[0]);
        ASSERT_TRUE(h->onScreen(Shop));
        ASSERT_FALSE(Map()->isVisible());
        if (tab != plus) Tap(shopkit::Button(Shop->Shop_DiTu, tab == 2 ? "BTN_Prop.png" : "BTN_ZuanShi.png"));
    }
    void Close() { Tap(shopkit::Button(Shop->Shop_DiTu, "Back.png")); }
    // The prompt sprite may not exist at all, so the pointer is tested before the screen is asked.
    bool Prompt_Shown() const { return Shop->BuZu_Sprite && h->onScreen(Shop->BuZu_Sprite); }
    bool Banner_Shown() const { return !h->byImage("Back/Buy_True.png").empty(); }
    C_Shop_Layer* Shop = nullptr;
};

// One purchase on a fresh profile. `counter` points at the global the item should raise, so one
// loop can check stamina and props alike. Equal `before` and `after` mean that the purchase must
// be refused.
struct Goods_Case {
    int tab, item, gold;
    int* counter;
    int before, after;  // the counter before and after the press
    int gold_after;
};

TEST_F(ShopOnMap, BuyingWithDiamondsSpendsOnlyWhatThePlayerHas) {
    const std::vector<Goods_Case> cases = {
        {1, 1, 499, &ALL_TiLi_Num, 6, 6, 499},   // one short: the prompt, nothing spent
        {1, 1, 500, &ALL_TiLi_Num, 6, 11, 0},    // exactly enough
        {1, 4, 2600, &ALL_TiLi_Num, 6, 46, 100}, // stamina may pass six
        {2, 3, 299, &ALL_Prop_Num_ShiShaLou, 0, 0, 299},
        {2, 3, 300, &ALL_Prop_Num_ShiShaLou, 0, 1, 0},  // item 3 is the hourglass (type 6)
        {2, 6, 150, &ALL_Prop_Num_ZhiHuanKa, 0, 1, 0},
    };
    // The prices follow from the rows. Stamina item 1 costs 500 and gives 5: 500 diamonds become 0
    // and 6 becomes 11, while 499 buys nothing. Item 4 costs 2500 and gives 40: 2600 becomes 100
    // and 6 becomes 46.
    for (const Goods_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " item " << c.item << " gold " << c.gold);
        Open(c.gold, 1, c.tab);
        ASSERT_EQ(*c.counter, c.before);
        h->clearRecords();
        Tap(Buy_Button(Shop, c.tab, c.item));
        EXPECT_EQ(*c.counter, c.after);
        EXPECT_EQ(ALL_Gold_Num, c.gold_after);
        EXPECT_EQ(shopkit::Shown_Gold(Shop), c.gold_after);
        // A changed counter is taken as the sign of a purchase, and exactly one of the two
        // reactions must follow: the banner after a purchase, the prompt after a refusal.
        const bool bought = c.after != c.before;
        EXPECT_EQ(Prompt_Shown(), !bought);
        EXPECT_EQ(Banner_Shown(), bought);
        if (bought) {
            h->advance(1.1);
            EXPECT_FALSE(Banner_Shown()) << "the banner leaves after a second";
            EXPECT_EQ(ALL_Prop_Num_CaiSeDan, 0) << "no other prop was given";
        }
        // The harness is dropped so the next case launches a new game. `Shop` belongs to the old
        // run until Open fetches it again.
        h.reset();
    }
}

// With 100 diamonds against a price of 500 the prompt must come up. While it shows, the shop's
// back button is off. Yes turns it on again and changes the tab without spending or giving
// anything.
TEST_F(ShopOnMap, ThePromptBlocksBuyingAndItsYesLeadsToTheDiamondPacks) {
    Open(100, 1, 1);
    Tap(Buy_Button(Shop, 1, 1));
    ASSERT_TRUE(Prompt_Shown());
    EXPECT_FALSE(Shop->Back_Menu->isEnabled());
    Tap(shopkit::Button(Shop->BuZu_Sprite, "Back/BTN_Yes.png"));
    EXPECT_FALSE(Prompt_Shown());
    EXPECT_TRUE(Shop->Back_Menu->isEnabled());
    EXPECT_TRUE(h->onScreen(Shop->Node_ZuanShi));
    EXPECT_FALSE(h->onScreen(Shop->Node_TiLi));
    EXPECT_EQ(ALL_Gold_Num, 100);
    EXPECT_EQ(ALL_TiLi_Num, 6);
}

TEST_F(ShopOnMap, APaidPackIsCreditedOnTheNextFrameAndOnlyThen) {
    std::vector<int> asked;
    // This service only notes the request and never answers, so the test itself decides when the
    // success arrives and can look at the shop while it waits.
    GameAndroidManager::Payment_Service = [&asked](int index) { asked.push_back(index); };
    Open(20, 0, 0);
    Tap(Buy_Button(Shop, 0, 3));
    // Goods items count from 1 but the payment index counts from 0, so item 3 asks for index 2.
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_TRUE(Shop->Is_Waiting_Payment());
    h->advance(2);
    EXPECT_EQ(ALL_Gold_Num, 20) << "nothing before the answer";
    // Cleared here so that the sound list checked below holds only what the success itself plays.
    h->clearRecords();
    smsSuccessed();
    EXPECT_EQ(ALL_Gold_Num, 20) << "the answer only marks the pack";
    // The credit is made by the frame, not by the callback: 20 + 2500 gives 2520 after this one
    // step.
    h->step();
    EXPECT_EQ(ALL_Gold_Num, 2520);
    EXPECT_EQ(shopkit::Shown_Gold(Shop), 2520);
    EXPECT_EQ(h->effects(), std::vector<std::string>{"Music/Sound/goumaichenggong.ogg"});
    EXPECT_FALSE(Shop->Is_Waiting_Payment());
    h->advance(1);
    EXPECT_EQ(ALL_Gold_Num, 2520) << "credited once";
    // A second success for the same purchase is no second purchase.
    smsSuccessed();
    h->advance(1);
    EXPECT_EQ(ALL_Gold_Num, 2520) << "a success delivered twice credits once";
    EXPECT_EQ(shopkit::Shown_Gold(Shop), 2520);
}

// A success is credited only against a purchase that waits for its answer: one with no
// purchase waiting (never asked, already answered, already failed) credits nothing.
TEST_F(ShopOnMap, ASuccessWithNoPurchaseWaitingCreditsNothing) {
    std::vector<int> asked;
    GameAndroidManager::Payment_Service = [&asked](int index) { asked.push_back(index); };
    Open(20, 0, 0);
    smsSuccessed();  // out of the blue
    h->advance(1);
    EXPECT_EQ(ALL_Gold_Num, 20);
    Tap(Buy_Button(Shop, 0, 4));
    // A failure is an answer too and ends the wait, so the success right after it finds no
    // purchase to credit.
    smsFail();
    smsSuccessed();  // after the answer for that purchase
    h->advance(1);
    EXPECT_EQ(ALL_Gold_Num, 20);
    EXPECT_EQ(shopkit::Shown_Gold(Shop), 20);
    EXPECT_TRUE(h->effects().empty() || h->effects().back() != "Music/Sound/goumaichenggong.ogg");
    // While one purchase waits for its answer, another is not asked for.
    Tap(Buy_Button(Shop, 0, 1));
    Tap(Buy_Button(Shop, 0, 4));
    // Item 4 was asked for first (index 3) and failed, then item 1 (index 0). The second press on
    // item 4 came while item 1 was waiting and never reached the service.
    EXPECT_EQ(asked, (std::vector<int>{3, 0})) << "one request at a time";
    smsSuccessed();
    h->step();
    // 20 + 700: the success pays the pack that was waiting, not the one pressed last.
    EXPECT_EQ(ALL_Gold_Num, 720) << "the waiting pack, pack 1";
}

TEST_F(ShopOnMap, WithNoPaymentServiceTheConsoleSaysSoInEnglish) {
    Open(0, 0, 0);
    // The service is removed after the shop is open, and the capture begins after that, so nothing
    // printed during the launch can get into the compared text.
    GameAndroidManager::Payment_Service = nullptr;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Tap(Buy_Button(Shop, 0, 1));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "lattice-monsters: the payment service cannot be reached; nothing was charged\n");
    for (unsigned char c : err) EXPECT_LT(c, 0x80) << "plain English";
    h->advance(1);
    EXPECT_EQ(ALL_Gold_Num, 0);
}

// Each case must end the wait by itself, without a success. The first service fails from inside
// the request call, while the press is still being handled; the last has nobody to answer. Only
// the default service puts up a message.
TEST_F(ShopOnMap, AFailedOrImpossiblePaymentCreditsNothingAndNeverFreezesTheShop) {
    struct Case {
        const char* name;
        std::function<void(int)> service;
        size_t messages;
    };
    const std::vector<Case> cases = {
        {"the host says failed", [](int) { smsFail(); }, 0},
        {"this edition's own answer", &GameAndroidManager::Default_Payment_Service, 1},
        {"no payment service at all", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(0, 0, 0);
        GameAndroidManager::Payment_Service = c.service;
        Tap(Buy_Button(Shop, 0, 1));
        h->advance(1);
        EXPECT_EQ(ALL_Gold_Num, 0);
        EXPECT_EQ(shopkit::Shown_Gold(Shop), 0);
        EXPECT_FALSE(Shop->Is_Waiting_Payment()) << "the shop runs on";
        EXPECT_EQ(h->messages().size(), c.messages);
        // The next purchase goes through as usual.
        GameAndroidManager::Payment_Service = &GameAndroidManager::Test_Payment_Service;
        // A working service is put in and the same item pressed again. This shows that the failed
        // try left nothing behind to block it: 0 + 700 gives 700.
        Tap(Buy_Button(Shop, 0, 1));
        h->step();
        EXPECT_EQ(ALL_Gold_Num, 700);
        h.reset();
    }
}

TEST_F(ShopOnMap, ClosingGivesTheMapBackAndTheStoreKeepsThePurchase) {
    Open(0, 1, 1);
    // Opened from the stamina "+": the map is frozen behind the shop.
    EXPECT_FALSE(Map()->Is_Move);
    // Closing has to clear this flag along with the shop's own, or the map would still count the
    // stamina prompt as open.
    Map()->Is_TiLi_BuZu = true;  // as when opened from the stamina prompt
    GameAndroidManager::Payment_Service = &GameAndroidManager::Test_Payment_Service;
    // Two purchases build on each other: the diamond pack gives 700, then stamina item 1 takes 500
    // of it, leaving 200 diamonds and 6 + 5 = 11 stamina.
    Tap(shopkit::Button(Shop->Shop_DiTu, "BTN_ZuanShi.png"));
    Tap(Buy_Button(Shop, 0, 1));
    h->step();
    Tap(shopkit::Button(Shop->Shop_DiTu, "BTN_TiLi.png"));
    Tap(Buy_Button(Shop, 1, 1));
    ASSERT_EQ(ALL_TiLi_Num, 11);
    Close();
    EXPECT_FALSE(h->onScreen(Shop));
    EXPECT_TRUE(h->onScreen(Map()));
    EXPECT_TRUE(Map()->Is_Move);
    EXPECT_FALSE(Map()->Is_Shop_Open);
    EXPECT_FALSE(Map()->Is_TiLi_BuZu);
    EXPECT_TRUE(Map()->Shop_Menu->isEnabled());
    EXPECT_EQ(Shown_Gold(), 200);
    EXPECT_EQ(Shown_Stamina(), 11);
    // What a later launch reads from the file.
    eng::KeyValueStore& store = eng::KeyValueStore::get();
    // Values in memory are dropped and the file is read again, so the numbers below prove that the
    // purchase was written and not just held in memory.
    store.clear();
    store.open(save.file("profile.kv"));
    EXPECT_EQ(store.getInt("ALL_Gold_Num"), 200);
    EXPECT_EQ(store.getInt("ALL_TiLi_Num"), 11);
}

// The waiting purchase has to outlive the shop that asked for it. The success comes on the title
// screen, is kept as a mark, and is turned into diamonds by the frames of the shop built with the
// next map.
TEST_F(ShopOnMap, ASuccessBetweenScenesIsCreditedByTheNextShop) {
    std::vector<int> asked;
    GameAndroidManager::Payment_Service = [&asked](int index) { asked.push_back(index); };
    Open(0, 0, 0);
    Tap(Buy_Button(Shop, 0, 2));
    Close();
    Back_To_Title();
    h->step(2);
    ASSERT_EQ(C_Shop_Layer::Get_Shop_This(), nullptr) << "no shop lives on the title";
    smsSuccessed();
    To_Map();
    ASSERT_TRUE(C_Shop_Layer::Get_Shop_This());
    h->step(2);
    EXPECT_EQ(ALL_Gold_Num, 1400);
    EXPECT_EQ(shopkit::Shown_Gold(C_Shop_Layer::Get_Shop_This()), 1400);
}

}  // namespace

namespace {

// Gives the text of the first label directly under the box. A null box and a box without a label
// both give an empty string, so a missing box fails a text comparison instead of crashing.
std::string Box_Text(eng::Node* box) {
    for (eng::Node* c : box ? box->getChildren() : std::vector<eng::Node*>{})
        if (auto* l = dynamic_cast<eng::Label*>(c)) return l->getString();
    return "";
}

TEST_F(ShopOnMap, TheShopTutorialTakesOneTouchThenEndsForGoodWhenTheShopCloses) {
    // Open is not used here because the lesson needs its own profile: two levels passed, stored
    // before the launch. The shop is then entered by the map's shop button, not by a "+".
    First_Run();
    Store_Int("ALL_GuanQia_TongGuo", 2);
    Store_Int("ALL_Gold_Num", 0);
    Launch();
    To_Map();  // the map's own half of the lesson runs and gives 500 diamonds
    Shop = C_Shop_Layer::Get_Shop_This();
    ASSERT_TRUE(Shop);
    ASSERT_TRUE(Map()->Is_Shop_ZhiYing);
    Tap(Map()->Shop_Menu->getChildren()[0]);
    ASSERT_TRUE(h->onScreen(Shop));
    EXPECT_TRUE(h->onScreen(Shop->Node_DaoJu)) << "the lesson is about props";
    ASSERT_TRUE(Shop->ZhiYing_Box && h->onScreen(Shop->ZhiYing_Box));
    EXPECT_EQ(Box_Text(Shop->ZhiYing_Box), ALL_XML_ZhiYing.Get_ZhiYing_Str(1));
    EXPECT_FALSE(Shop->Back_Menu->isEnabled());

    h->tap({600, 100});  // anywhere
    EXPECT_EQ(Box_Text(Shop->ZhiYing_Box), ALL_XML_ZhiYing.Get_ZhiYing_Str(2));
    EXPECT_FALSE(Shop->ZhiYing_Dim);
    EXPECT_EQ(h->byImage("ZhiYing/ZhiYing_Hand.png").size(), 1u);
    EXPECT_TRUE(Shop->Back_Menu->isEnabled());
    // Props item 1 costs 150 and the player has 500, so it is the lesson that blocks the purchase
    // and not a lack of diamonds.
    Tap(Buy_Button(Shop, 2, 1));
    EXPECT_EQ(ALL_Gold_Num, 500) << "props cannot be bought during the lesson";
    h->tap({600, 100});
    EXPECT_EQ(h->byImage("ZhiYing/ZhiYing_Hand.png").size(), 1u) << "the second step runs once";

    // Closing is what finishes the lesson: the box goes, the map is released and the done flag is
    // saved, which the store read again from its file confirms below.
    Close();
    EXPECT_FALSE(Shop->ZhiYing_Box);
    EXPECT_TRUE(h->byImage("ZhiYing/ZhiYing_StrKuang.png").empty());
    EXPECT_FALSE(Map()->Is_Shop_ZhiYing);
    EXPECT_TRUE(ALL_Shop_ZhiYing);
    EXPECT_EQ(ALL_XML_ZhiYing.Get_V_Size(), 0);
    EXPECT_TRUE(Map()->Is_Move);
    eng::KeyValueStore& store = eng::KeyValueStore::get();
    store.clear();
    store.open(save.file("profile.kv"));
    EXPECT_TRUE(store.getBool("ALL_Shop_ZhiYing"));
}

// Without a mouse: the map's lesson hands over to the shop with Tab and Enter, any key moves
// the shop's lesson on, and Escape closes the shop for good.
TEST_F(ShopOnMap, TheShopTutorialGoesOnWithKeysAlone) {
    First_Run();
    Store_Int("ALL_GuanQia_TongGuo", 2);
    Launch();
    To_Map();
    Shop = C_Shop_Layer::Get_Shop_This();
    ASSERT_TRUE(Map()->Is_Shop_ZhiYing);
    eng::Director& d = eng::Director::get();
    // Focus is moved until it reaches the shop button. The limit of ten presses turns a button
    // that cannot be reached into a failed check instead of an endless loop.
    for (int i = 0; i < 10 && d.focusedItem() != Map()->Shop_Menu->getChildren()[0]; ++i) h->key(eng::Key::Tab);
    ASSERT_EQ(d.focusedItem(), Map()->Shop_Menu->getChildren()[0]) << "the shop is the one button on";
    h->key(eng::Key::Enter);
    ASSERT_TRUE(h->onScreen(Shop));
    ASSERT_EQ(Box_Text(Shop->ZhiYing_Box), ALL_XML_ZhiYing.Get_ZhiYing_Str(1));
    // The same key has two meanings, decided by whether the back button is enabled. The first
    // press only moves the lesson on, which enables the button, so the second press closes the
    // shop.
    h->key(eng::Key::Escape);  // the shop's back is off: the key moves the lesson on instead
    EXPECT_EQ(Box_Text(Shop->ZhiYing_Box), ALL_XML_ZhiYing.Get_ZhiYing_Str(2));
    EXPECT_TRUE(h->onScreen(Shop));
    h->key(eng::Key::Escape);
    EXPECT_FALSE(h->onScreen(Shop)) << "then Escape is the shop's back";
    EXPECT_TRUE(ALL_Shop_ZhiYing);
}

}  // namespace
