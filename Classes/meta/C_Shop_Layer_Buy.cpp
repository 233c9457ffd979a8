// Buying stamina and props with diamonds, the diamonds-short prompt and the purchase banner.
#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Prop_Record.h"
#include "common/Ui_Helpers.h"
#include "meta/C_Shop_Layer.h"

// Turns a tap on a stamina or prop item into a saved purchase. The handlers supply price, counter
// and gain to Buy_With_Gold, which ends in one of two ways: Buy_True shows a banner for a second,
// or Gold_Buy_TiShi asks whether to go to the diamond tab. Is_Buy_Show and a non-null BuZu_Sprite
// mark the banner and the prompt as up, and both hold off further purchases, so each must be reset
// when its sprite goes.
void C_Shop_Layer::Buy_With_Gold(eng::MenuItem* sender, int price, int* counter, int gain, const char* key,
                                 bool isProp) {
    // Props cannot be bought during the tutorial, while stamina can. A tap refused here makes no
    // sound.
    if (Is_Buy_Show || (isProp && Is_ZhiYing)) return;
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    if (BuZu_Sprite) return;
    // A balance equal to the price is enough: 500 diamonds buy the first stamina pack and leave 0.
    if (ALL_Gold_Num < price) {
        Gold_Buy_TiShi();
        return;
    }
    *counter += gain;
    // The gain is saved before the price is taken, so an interruption between the two saves cannot
    // cost diamonds for nothing.
    My_SaveInt(key, *counter);
    ALL_Gold_Num -= price;
    Gold_Show();  // writes ALL_Gold_Num
    Buy_True();
}

void C_Shop_Layer::BTN_Buy_TiLi_1(eng::MenuItem* s) { Buy_With_Gold(s, 500, &ALL_TiLi_Num, 5, "ALL_TiLi_Num", false); }
void C_Shop_Layer::BTN_Buy_TiLi_2(eng::MenuItem* s) { Buy_With_Gold(s, 800, &ALL_TiLi_Num, 10, "ALL_TiLi_Num", false); }
void C_Shop_Layer::BTN_Buy_TiLi_3(eng::MenuItem* s) { Buy_With_Gold(s, 1400, &ALL_TiLi_Num, 20, "ALL_TiLi_Num", false); }
void C_Shop_Layer::BTN_Buy_TiLi_4(eng::MenuItem* s) { Buy_With_Gold(s, 2500, &ALL_TiLi_Num, 40, "ALL_TiLi_Num", false); }

// A prop is sold one at a time, and its record supplies the price, the counter and the save key.
// An item without a record buys nothing.
void C_Shop_Layer::Buy_Prop(eng::MenuItem* sender, int item) {
    const Prop_Record* prop = Prop_Record_Of(Shop_Item_Prop(item));
    if (prop) Buy_With_Gold(sender, prop->Price, prop->Counter, 1, prop->Save_Key, true);
}

void C_Shop_Layer::BTN_Buy_Prop_1(eng::MenuItem* s) { Buy_Prop(s, 1); }
void C_Shop_Layer::BTN_Buy_Prop_2(eng::MenuItem* s) { Buy_Prop(s, 2); }
void C_Shop_Layer::BTN_Buy_Prop_3(eng::MenuItem* s) { Buy_Prop(s, 3); }
void C_Shop_Layer::BTN_Buy_Prop_4(eng::MenuItem* s) { Buy_Prop(s, 4); }
void C_Shop_Layer::BTN_Buy_Prop_5(eng::MenuItem* s) { Buy_Prop(s, 5); }
void C_Shop_Layer::BTN_Buy_Prop_6(eng::MenuItem* s) { Buy_Prop(s, 6); }
void C_Shop_Layer::BTN_Buy_Prop_7(eng::MenuItem* s) { Buy_Prop(s, 7); }

void C_Shop_Layer::Buy_True() {
    common::Sound("Music/Sound/goumaichenggong.ogg");
    eng::Sprite* banner = common::File_Sprite("Back/Buy_True.png");
    banner->setPosition(400, 240);
    Shop_Root->addChild(banner, 5);
    Is_Buy_Show = true;
    // The timer runs on the banner itself, which is a child of this shop.
    banner->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                            eng::CallFunc::create([this, banner] { Shop_Remove_MySelf(banner); })));
}

void C_Shop_Layer::Shop_Remove_MySelf(eng::Node* banner) {
    if (banner) banner->removeFromParent(true);
    // Cleared even for a null banner; left set, it would block every later purchase.
    Is_Buy_Show = false;
}

void C_Shop_Layer::Gold_Buy_TiShi() {
    // Keeps the tabs and the back button out of reach until the prompt is answered; both answers
    // switch them on again.
    Set_Menus_Enabled(false);
    if (BuZu_Sprite) BuZu_Sprite->removeFromParent(true);
    BuZu_Sprite = common::File_Sprite("Back/Gold_BuZu.png");
    BuZu_Sprite->setPosition(400, 240);
    Shop_Root->addChild(BuZu_Sprite, 5);
    common::Button(BuZu_Sprite, common::File_Sprite("Back/BTN_Yes.png"), {70, 15}, 0,
                   [this](eng::MenuItem* s) { BTN_BuyGoldYes(s); });
    common::Button(BuZu_Sprite, common::File_Sprite("Back/BTN_No.png"), {180, 15}, 0,
                   [this](eng::MenuItem* s) { BTN_BuyGoldNo(s); })
        ->setCancel(true);
}

void C_Shop_Layer::BTN_BuyGoldYes(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    Set_Menus_Enabled(true);
    Show_Tab(0);
    if (BuZu_Sprite) BuZu_Sprite->removeFromParent(true);
    // Buy_With_Gold takes a non-null pointer as a prompt still on screen and would refuse to sell.
    BuZu_Sprite = nullptr;
}

// Unlike the yes answer, this leaves the player on the tab they were buying from.
void C_Shop_Layer::BTN_BuyGoldNo(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    Set_Menus_Enabled(true);
    if (BuZu_Sprite) BuZu_Sprite->removeFromParent(true);
    BuZu_Sprite = nullptr;
}
