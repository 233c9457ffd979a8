// The shop's building, showing, tabs, diamond count, live pointer and hooks.
#include "meta/C_Shop_Layer.h"

#include <algorithm>

#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Prop_Record.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Links.h"
#include "meta/C_GuanQia_Chouse.h"
#include "meta/Meta_Links.h"

namespace {

// The live shop, set by init() and cleared by the destructor. Open_Shop reaches the shop through
// it, so it is null whenever no shop exists.
C_Shop_Layer* s_This = nullptr;

// Shows or hides the level's HUD, board and overlay, each if it exists.
void Level_Layers_Visible(bool on) {
    if (C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This()) hud->setVisible(on);
    if (C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This()) board->setVisible(on);
    if (C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This()) overlay->setVisible(on);
}

// Both open hooks end here. False means that there is no shop yet, or that My_InIt() has not built
// its root, and then nothing on screen changes.
bool Open_Shop(int tab) {
    C_Shop_Layer* shop = C_Shop_Layer::Get_Shop_This();
    if (!shop || !shop->Shop_Root) return false;
    shop->Shop_Show(tab);
    return true;
}

}  // namespace

constexpr int C_Shop_Layer::Pack_Gold[5];

// Turns a position on the prop tab into a prop number. Positions 1 and 2 map to themselves, but
// the rest are reordered: 3 gives prop 6, 4 gives 7, 5 gives 3. Index 0 is padding, and a position
// outside 1 to 7 returns 0.
int C_Shop_Layer::Shop_Item_Prop(int item) {
    static const int kProp[8] = {0, 1, 2, 6, 7, 3, 5, 4};
    return item >= 1 && item <= 7 ? kProp[item] : 0;
}

C_Shop_Layer* C_Shop_Layer::create() { return eng::createNode(new C_Shop_Layer()); }

C_Shop_Layer* C_Shop_Layer::Get_Shop_This() { return s_This; }

C_Shop_Layer::~C_Shop_Layer() {
    // A newer shop may already have taken over the pointer, and destroying the older one must not
    // clear it.
    if (s_This == this) s_This = nullptr;
}

bool C_Shop_Layer::init() {
    s_This = this;
    setVisible(false);
    setKeyEnabled(true);  // the tutorial's first step
    My_InIt();
    return true;
}

void C_Shop_Layer::My_InIt() {
    My_Plist_Frames("Plist/Shop.plist");  // built hidden: the pictures load when it opens
    My_Plist_Load("Plist/Num.plist");
    Buy_Type = 0;
    Is_Paid = Is_Buy_Show = Is_ZhiYing = false;
    // Gold_Show() below removes whatever Gold_Sprite points at, so it has to be null before that
    // first call.
    BuZu_Sprite = Gold_Sprite = ZhiYing_Box = nullptr;
    ZhiYing_Dim = nullptr;

    // The same uniform scale and letterbox as the map and the level around it.
    const eng::Size win = eng::Director::get().windowSize();
    Shop_Root = eng::Node::create();
    // The smaller scale fits the whole 800x480 design in the window, and the spare space is split
    // evenly. With ALL_W 2, ALL_H 1.5 and a window 1600 wide, the shop is 1200 wide and starts at
    // x 200.
    Shop_Root->setScale(std::min(ALL_W, ALL_H));
    if (ALL_W > ALL_H) Shop_Root->setPosition((win.width - 800 * ALL_H) / 2, 0);
    else Shop_Root->setPosition(0, (win.height - 480 * ALL_W) / 2);
    addChild(Shop_Root, 0);

    Node_ZuanShi = eng::Node::create();
    Node_TiLi = eng::Node::create();
    Node_DaoJu = eng::Node::create();
    for (eng::Node* tab : {Node_ZuanShi, Node_TiLi, Node_DaoJu}) Shop_Root->addChild(tab, 2);

    Shop_DiTu = common::Frame_Sprite("Shop_DiTu.png");
    Shop_DiTu->setPosition(400, 240);
    Shop_Root->addChild(Shop_DiTu, 1);
    Gold_Show();

    const char* tabLooks[3] = {"BTN_ZuanShi.png", "BTN_TiLi.png", "BTN_Prop.png"};
    void (C_Shop_Layer::*tabHandlers[3])(eng::MenuItem*) = {&C_Shop_Layer::BTN_ZuanShi, &C_Shop_Layer::BTN_TiLi,
                                                            &C_Shop_Layer::BTN_DaoJu};
    for (int i = 0; i < 3; ++i) {
        // Copied for each pass and captured by value, since the lambda is called long after the
        // loop and tabHandlers are gone.
        auto handler = tabHandlers[i];
        eng::MenuItem* item = common::Button(Shop_DiTu, common::Frame_Sprite(tabLooks[i]), {65.0f + 120 * i, 380}, 1,
                                             [this, handler](eng::MenuItem* s) { (this->*handler)(s); });
        // The menu around the button is kept, not the item, because Set_Menus_Enabled() switches
        // whole menus. The cast is unchecked and relies on common::Button giving the item a Menu
        // as parent.
        Tab_Menu[i] = static_cast<eng::Menu*>(item->getParent());
    }
    eng::MenuItem* back = common::Button(Shop_DiTu, common::Frame_Sprite("Back.png"), {750, 440}, 1,
                                         [this](eng::MenuItem* s) { BTN_Back(s); });
    back->setCancel(true);
    Back_Menu = static_cast<eng::Menu*>(back->getParent());

    const char* headers[3] = {"ZuanShi_Line.png", "TiLi_Line.png", "Prop_Line.png"};
    eng::Node* tabs[3] = {Node_ZuanShi, Node_TiLi, Node_DaoJu};
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* line = common::Frame_Sprite(headers[i]);
        line->setPosition(400, 350);
        tabs[i]->addChild(line, 1);
    }

    // Column k counts from 1, so the centres lie at x 100, 295, 490 and 685. The prop tab fills
    // the upper row with goods 1 to 4 and the lower with 5 to 7, passed as columns 1 to 3.
    auto row1 = [](int k) { return eng::Vec2{100.0f + 195 * (k - 1), 275}; };
    auto row2 = [](int k) { return eng::Vec2{100.0f + 195 * (k - 1), 135}; };
    Add_Goods(Node_ZuanShi, "ZuanShi_%d.png", 1, row1(1), 6, &C_Shop_Layer::BTN_Buy_ZuanShi_1);
    Add_Goods(Node_ZuanShi, "ZuanShi_%d.png", 2, row1(2), 10, &C_Shop_Layer::BTN_Buy_ZuanShi_2);
    Add_Goods(Node_ZuanShi, "ZuanShi_%d.png", 3, row1(3), 15, &C_Shop_Layer::BTN_Buy_ZuanShi_3);
    Add_Goods(Node_ZuanShi, "ZuanShi_%d.png", 4, row1(4), 30, &C_Shop_Layer::BTN_Buy_ZuanShi_4);
    Add_Goods(Node_TiLi, "TiLi_%d.png", 1, row1(1), 500, &C_Shop_Layer::BTN_Buy_TiLi_1);
    Add_Goods(Node_TiLi, "TiLi_%d.png", 2, row1(2), 800, &C_Shop_Layer::BTN_Buy_TiLi_2);
    Add_Goods(Node_TiLi, "TiLi_%d.png", 3, row1(3), 1400, &C_Shop_Layer::BTN_Buy_TiLi_3);
    Add_Goods(Node_TiLi, "TiLi_%d.png", 4, row1(4), 2500, &C_Shop_Layer::BTN_Buy_TiLi_4);
    using Buy = void (C_Shop_Layer::*)(eng::MenuItem*);
    const Buy props[7] = {&C_Shop_Layer::BTN_Buy_Prop_1, &C_Shop_Layer::BTN_Buy_Prop_2, &C_Shop_Layer::BTN_Buy_Prop_3,
                          &C_Shop_Layer::BTN_Buy_Prop_4, &C_Shop_Layer::BTN_Buy_Prop_5, &C_Shop_Layer::BTN_Buy_Prop_6,
                          &C_Shop_Layer::BTN_Buy_Prop_7};
    // The picture and the handler follow the shop position n, while the price comes from the prop
    // behind it: position 3 shows Prop_3.png but costs what prop 6 costs.
    for (int n = 1; n <= 7; ++n)
        Add_Goods(Node_DaoJu, "Prop_%d.png", n, n <= 4 ? row1(n) : row2(n - 4),
                  Prop_Record_Of(Shop_Item_Prop(n))->Price, props[n - 1]);
    Show_Tab(0);

    scheduleUpdate();
}

// The price and the Buy button are children of the picture, which is a child of the tab, so
// Show_Tab() hides or shows them together. The number n picks the frame and is also handed to the
// button.
void C_Shop_Layer::Add_Goods(eng::Node* tab, const char* frame, int n, eng::Vec2 p, int price,
                             void (C_Shop_Layer::*buyHandler)(eng::MenuItem*)) {
    eng::Sprite* item = common::Frame_Sprite(common::Fmt(frame, n));
    item->setPosition(p);
    tab->addChild(item, 1);
    JiaGeXianShi(item, price);
    common::Button(item, common::Frame_Sprite("Buy.png"), {126, 30}, 1,
                   [this, buyHandler](eng::MenuItem* s) { (this->*buyHandler)(s); }, n);
}

// One sprite per decimal digit, 13 apart from the left: 1400 puts its digits at x 35, 48, 61 and
// 74 within the item.
void C_Shop_Layer::JiaGeXianShi(eng::Node* item, int price) {
    if (!item) return;
    const std::string digits = common::Digits(price);
    for (size_t i = 0; i < digits.size(); ++i) {
        eng::Sprite* d = common::Frame_Sprite(common::Fmt("PropNum_%d.png", digits[i] - '0'));
        d->setPosition(35.0f + 13 * i, 20);
        item->addChild(d, 1);
    }
}

// Hides what lies behind according to ALL_ThisScene: 1 is the level, 2 the map, and another value
// hides nothing. The pictures are loaded before the layer becomes visible, and the diamond count
// is redrawn because it may have changed since the last opening.
void C_Shop_Layer::Shop_Show(int tab) {
    if (ALL_ThisScene == 1) Level_Layers_Visible(false);
    else if (ALL_ThisScene == 2)
        if (C_GuanQia_Chouse* map = C_GuanQia_Chouse::Get_GuanQiaChouseScene_This()) map->setVisible(false);
    My_Plist_Load("Plist/Shop.plist");
    Gold_Show();
    setVisible(true);
    Show_Tab(tab);
}

// Undoes the load made by Shop_Show(). It does not bring back the level or map hidden there, so
// the code that closes the shop has to do so.
void C_Shop_Layer::Shop_Vis() {
    setVisible(false);
    My_Plist_Release("Plist/Shop.plist");
}

void C_Shop_Layer::Show_Tab(int tab) {
    // An unknown tab number falls back to the diamonds, so one tab is always visible.
    if (tab < 0 || tab > 2) tab = 0;
    Tab = tab;
    Node_ZuanShi->setVisible(tab == 0);
    Node_TiLi->setVisible(tab == 1);
    Node_DaoJu->setVisible(tab == 2);
}

// Saves the diamond count and rebuilds its digits. The first digit hangs on Shop_Root and the
// others are its children, so removing Gold_Sprite removes the whole number. For 250, the 2 is at
// (55, 440), and the 5 and 0 are at x 21 and 35 inside it.
void C_Shop_Layer::Gold_Show() {
    if (Gold_Sprite) Gold_Sprite->removeFromParent(true);
    Gold_Sprite = nullptr;
    My_SaveInt("ALL_Gold_Num", ALL_Gold_Num);
    const std::string digits = common::Digits(ALL_Gold_Num);
    for (size_t i = 0; i < digits.size(); ++i) {
        eng::Sprite* d = common::Frame_Sprite(common::Fmt("Score_%d.png", digits[i] - '0'));
        if (i == 0) {
            d->setPosition(55, 440);
            Shop_Root->addChild(d, 1);
            Gold_Sprite = d;
        } else {
            d->setPosition(21.0f + 14 * (i - 1), 9);
            Gold_Sprite->addChild(d, 1);
        }
    }
}

// Covers the three tab buttons and Back only. The Buy buttons made by Add_Goods() are not recorded
// here and keep their state.
void C_Shop_Layer::Set_Menus_Enabled(bool on) {
    for (eng::Menu* m : Tab_Menu)
        if (m) m->setEnabled(on);
    if (Back_Menu) Back_Menu->setEnabled(on);
}

void C_Shop_Layer::BTN_ZuanShi(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    Show_Tab(0);
}

void C_Shop_Layer::BTN_TiLi(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    Show_Tab(1);
}

void C_Shop_Layer::BTN_DaoJu(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    Show_Tab(2);
}

// Fills in the hooks through which the map and the level create and open the shop, so it must run
// before either uses them. Both sides share Open_Shop, which acts on the shop initialised last.
void Shop_Install_Links() {
    Meta_Links::Shop_Layer = []() -> eng::Layer* { return C_Shop_Layer::create(); };
    Meta_Links::Shop_Open = Open_Shop;
    Fight_Links::Shop_Layer = []() -> eng::Layer* { return C_Shop_Layer::create(); };
    Fight_Links::Shop_Show = Open_Shop;
}
