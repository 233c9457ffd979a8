// The shop tutorial's first half: once, on the map build after level 2 is passed, the map
// greys everything but the shop button, gives 500 diamonds to spend and points at the shop.
// Pressing the shop button hands the lesson to the shop, which ends it for good when closed.
#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Ui_Helpers.h"
#include "level_data/XML_ZhiYing_Load.h"
#include "meta/C_GuanQia_Chouse.h"
#include "meta/C_Shop_Layer.h"

namespace {
// The gift is marked in the store together with the diamonds it adds, so a game that ends
// before the shop is closed (which is what finishes the lesson) shows the lesson again but
// does not give the diamonds twice.
const char* const kGiftGiven = "ALL_Shop_ZhiYing_Gift";
constexpr int kGift = 500;
}  // namespace

void C_GuanQia_Chouse::Shop_ZhiYing() {
    ALL_XML_ZhiYing.XML_ZhiYin_Load(100);
    Is_Shop_ZhiYing = true;
    for (eng::Menu* m : {Set_Menu, Back_Menu, TiLi_Jia_Menu, Gold_Jia_Menu})
        if (m) m->setEnabled(false);
    // The shop button sits at depth 10, above the dimmer: the only lit, live control.
    ZhiYing_Dim = common::Dim_Layer();
    Node_UI->addChild(ZhiYing_Dim, 8);
    ZhiYing_Str_Show(0);
}

void C_GuanQia_Chouse::ZhiYing_Str_Show(int step) {
    if (step != 0) return;
    if (!My_GetBool(kGiftGiven)) {
        ALL_Gold_Num += kGift;
        My_SaveBool(kGiftGiven, true);
        Gold_Show();  // writes ALL_Gold_Num
        if (C_Shop_Layer* shop = C_Shop_Layer::Get_Shop_This()) shop->Gold_Show();
    }
    ZhiYing_Box = common::File_Sprite("ZhiYing/ZhiYing_StrKuang.png");
    ZhiYing_Box->setPosition(400, 240);
    Node_UI->addChild(ZhiYing_Box, 11);
    eng::Label* text = eng::Label::create(ALL_XML_ZhiYing.Get_ZhiYing_Str(0), "Arial", 20,
                                          {180, 60}, eng::HAlign::Left);
    text->setColor({0, 0, 0});
    text->setPosition(117, 73);
    ZhiYing_Box->addChild(text, 1);
    eng::Sprite* hand = common::File_Sprite("ZhiYing/ZhiYing_Hand.png");
    hand->setScale(0.5f);
    hand->setPosition(500, 200);
    ZhiYing_Box->addChild(hand, 2);
    hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(0.5f, {500, 170}), eng::MoveTo::create(0.5f, {500, 200}))));
}

void C_GuanQia_Chouse::ZhiYing_Remove() {
    if (ZhiYing_Dim) ZhiYing_Dim->removeFromParent(true);
    ZhiYing_Dim = nullptr;
    if (ZhiYing_Box) ZhiYing_Box->removeFromParent(true);
    ZhiYing_Box = nullptr;
}
