// The shop overlay: diamond packs bought with real money through the host's payment service,
// stamina packs and props bought with diamonds. One lives in the level map scene and one in
// every level scene; it is built hidden while the scene loads and shown on a tab on request.
//
// Files: C_Shop_Layer.cpp (building, showing, tabs, the diamond count, the live pointer and
// the hooks), _Buy.cpp (buying with diamonds, the diamonds-short prompt, the purchase banner),
// _Pay.cpp (diamond packs: the payment request, its result and the per-frame credit),
// _Close.cpp (closing back to the map or the level, the level's prop bar), _ZhiYing.cpp (the
// shop tutorial's second half).
#pragma once
#include <vector>

#include "engine/Engine.h"

class C_GuanQia_Chouse;

class C_Shop_Layer : public eng::Layer {
public:
    // Diamonds each pack gives, by pack number 1 to 4.
    static constexpr int Pack_Gold[5] = {0, 700, 1400, 2500, 6000};

    // --- construction and process-wide access -----------------------------------------------
    static C_Shop_Layer* create();
    // The shop of the running scene, or null while none is alive (between scenes, before the
    // scene's loading built it). Never names a destroyed shop.
    static C_Shop_Layer* Get_Shop_This();
    ~C_Shop_Layer() override;
    bool init();
    void My_InIt();

    // --- showing and tabs (0 diamonds, 1 stamina, 2 props) -----------------------------------
    void Shop_Show(int tab);
    void Shop_Vis();
    void Show_Tab(int tab);
    void Gold_Show();
    void JiaGeXianShi(eng::Node* item, int price);
    void BTN_ZuanShi(eng::MenuItem* sender);
    void BTN_TiLi(eng::MenuItem* sender);
    void BTN_DaoJu(eng::MenuItem* sender);
    // The three tab menus and the back menu on or off.
    void Set_Menus_Enabled(bool on);

    // --- buying with diamonds ------------------------------------------------------------------
    void BTN_Buy_TiLi_1(eng::MenuItem* sender);
    void BTN_Buy_TiLi_2(eng::MenuItem* sender);
    void BTN_Buy_TiLi_3(eng::MenuItem* sender);
    void BTN_Buy_TiLi_4(eng::MenuItem* sender);
    void BTN_Buy_Prop_1(eng::MenuItem* sender);
    void BTN_Buy_Prop_2(eng::MenuItem* sender);
    void BTN_Buy_Prop_3(eng::MenuItem* sender);
    void BTN_Buy_Prop_4(eng::MenuItem* sender);
    void BTN_Buy_Prop_5(eng::MenuItem* sender);
    void BTN_Buy_Prop_6(eng::MenuItem* sender);
    void BTN_Buy_Prop_7(eng::MenuItem* sender);
    void Buy_True();
    void Shop_Remove_MySelf(eng::Node* banner);
    void Gold_Buy_TiShi();
    void BTN_BuyGoldYes(eng::MenuItem* sender);
    void BTN_BuyGoldNo(eng::MenuItem* sender);

    // --- diamond packs ---------------------------------------------------------------------------
    void BTN_Buy_ZuanShi_1(eng::MenuItem* sender);
    void BTN_Buy_ZuanShi_2(eng::MenuItem* sender);
    void BTN_Buy_ZuanShi_3(eng::MenuItem* sender);
    void BTN_Buy_ZuanShi_4(eng::MenuItem* sender);
    void BTN_Buy_ZuanShi_1_DidBuy();
    void BTN_Buy_ZuanShi_2_DidBuy();
    void BTN_Buy_ZuanShi_3_DidBuy();
    void BTN_Buy_ZuanShi_4_DidBuy();
    void buy();
    void update(float dt) override;
    bool updateIsQuiet(float dt) const override;
    // The host's answer to the pending payment. Both only mark and restart the update; a
    // success that finds no live shop is kept and credited by the next shop that is built.
    static void sms_successed();
    static void sms_fail();
    // A payment request is out and the per-frame update waits for its answer.
    bool Is_Waiting_Payment() const { return Is_Waiting; }
    // No payment asked for and none unclaimed (a fresh process; tests).
    static void Forget_Payments();

    // --- closing ---------------------------------------------------------------------------------
    void BTN_Back(eng::MenuItem* sender);
    void FightScene_PropNum_Count();
    void FightScene_PropNum_Count_2(int slot);

    // --- the shop tutorial (map only): step 0 the first text over a dimmer, step 1 (the next
    // touch) the second text and the hand pointing at the back button ---------------------
    void ZhiYing_Str_Show(int step);
    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    // The tutorial's first step waits for a touch anywhere; a key or pad button does as well.
    bool onNav(eng::Nav move) override;
    // Ends the tutorial for good (the shop is being closed on the map).
    void ZhiYing_End(C_GuanQia_Chouse* map);

    // --- fields ---------------------------------------------------------------------------------
    eng::Node* Shop_Root = nullptr;
    eng::Node* Node_ZuanShi = nullptr;
    eng::Node* Node_TiLi = nullptr;
    eng::Node* Node_DaoJu = nullptr;
    eng::Sprite* Shop_DiTu = nullptr;
    eng::Sprite* Gold_Sprite = nullptr;
    eng::Menu* Tab_Menu[3] = {};
    eng::Menu* Back_Menu = nullptr;
    int Tab = 0;  // the tab on screen
    int Buy_Type = 0;
    bool Is_Paid = false;
    bool Is_Buy_Show = false;
    eng::Sprite* BuZu_Sprite = nullptr;
    bool Is_ZhiYing = false;
    eng::LayerColor* ZhiYing_Dim = nullptr;
    eng::Sprite* ZhiYing_Box = nullptr;

private:
    C_Shop_Layer() = default;
    bool Is_Waiting = false;
    // The shared steps of buying stamina or a prop with diamonds; `gain` is added to
    // `*counter`, written under `key`.
    void Buy_With_Gold(eng::MenuItem* sender, int price, int* counter, int gain, const char* key,
                       bool isProp);
    // The prop tab's item numbers are not the prop types: item 3 is the hourglass (type 6),
    // and so on. The prop of item 1 to 7; 0 for any other item.
    static int Shop_Item_Prop(int item);
    // Buys one of the prop of item 1 to 7 at its price (Prop_Record.h).
    void Buy_Prop(eng::MenuItem* sender, int item);
    void Buy_Pack(eng::MenuItem* sender, int pack);
    void Credit_Pack(int pack);
    void Close_In_Level();
    void Close_On_Map();
    // One goods item of a tab: picture, price digits and buy button.
    void Add_Goods(eng::Node* tab, const char* frame, int n, eng::Vec2 p, int price,
                   void (C_Shop_Layer::*buyHandler)(eng::MenuItem*));
};

// Points the map's and the level's shop hooks at this shop.
void Shop_Install_Links();
