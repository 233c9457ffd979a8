// The level select map: a scrolling map four screens wide with one button per level, locks on
// the levels not yet open, best stars under the passed ones, the hero at the next level to
// play and a heads-up bar (settings, back, shop, stamina and diamonds). It runs the stamina
// clock, plays the unlock of a newly opened level and opens the level start panel.
//
// Files: C_GuanQia_Chouse.cpp (scene, loading, touches, leaving), _Map.cpp (map content and
// heads-up bar), _Buttons.cpp (heads-up buttons, settings, prompts), _TiLi.cpp (the stamina
// clock), _Panel.cpp (the level start panel), _ZhiYing.cpp (the shop tutorial's first half).
#pragma once
#include <vector>

#include "engine/Engine.h"

class C_GuanQia_Chouse : public eng::Layer {
public:
    static constexpr int Level_Num = 60;
    static constexpr float TiLi_Window = 1800;  // seconds of wall-clock time per stamina point

    // --- construction and process-wide access -----------------------------------------------
    static eng::Scene* scene();  // a new map scene; the caller runs it
    static C_GuanQia_Chouse* create();
    static C_GuanQia_Chouse* Get_GuanQiaChouseScene_This();  // null while no map is alive
    ~C_GuanQia_Chouse() override;
    bool init();

    // --- loading ------------------------------------------------------------------------------
    void Null_Init();
    void Loat_Init();
    void Load_HuiDiao(eng::Texture* sender);

    // --- map and heads-up bar -------------------------------------------------------------------
    void My_Init();
    void UI_Init();
    void GuanQia_Num_Show(eng::Vec2 p, int n);
    void GuanQia_Star_Show();
    void Gold_Show();
    void JieSuo_HuiDiao();
    void JieSuo_HuiDiao_2(eng::Node* effect);
    // The five heads-up menus (settings, back, shop, both "+") on or off.
    void Set_UI_Menus_Enabled(bool on);
    // The ribbon in the heads-up bar names the land in the middle of the screen (1 to 4).
    void ZhangJie_Show();
    // A level button the keyboard's focus mark is on is scrolled into the screen.
    void Scroll_To_Focus();
    int ZhangJie_In_View() const;
    eng::Vec2 Level_Point(int level) const;  // the button point of level 1 to 60, map units

    // --- buttons --------------------------------------------------------------------------------
    void Btn_GuanQiaChouse(eng::MenuItem* sender);
    void Btn_Buy_Gold_Yes(eng::MenuItem* sender);
    void Btn_Buy_Gold_No(eng::MenuItem* sender);
    void Btn_Set(eng::MenuItem* sender);
    void Btn_Set_Back(eng::MenuItem* sender);
    void BTN_Music_Open(eng::MenuItem* sender);
    void BTN_Sound_Open(eng::MenuItem* sender);
    void Btn_Back(eng::MenuItem* sender);
    void Btn_Shop(eng::MenuItem* sender);
    void ShopTiShi_Remove_MySelf(eng::Node* hint);
    void Btn_TianJia(eng::MenuItem* sender);

    // --- stamina clock --------------------------------------------------------------------------
    void GetTiLi_Time_Count();
    // Stamina and seconds left in the current window after the time from the stored stamp
    // (first six) to now (last six), starting from ALL_TiLi_Num.
    static void Tow_Time_Count(int y1, int mo1, int d1, int h1, int mi1, int s1, int y2, int mo2,
                               int d2, int h2, int mi2, int s2, int& tiLi, int& secondsLeft);
    void TiLi_TimeShow();
    void TiLi_Show();
    void update(float dt) override;
    void onExit() override;

    // --- level start panel ----------------------------------------------------------------------
    void GuanQia_Action_Scene();
    void GuanQian_Count(eng::Node* node, eng::Vec2 p);
    void GuanQia_Prop_Show();
    static void GuanQia_Prop_Show_2(int& count, int type, int& price);
    void GuanQia_Prop_Show_3(int type, int count, int price, eng::Vec2 p);
    void BTN_Shout_Down(eng::MenuItem* sender);
    void ActionGame(eng::MenuItem* sender);

    // --- shop tutorial (once, after level 2) ---------------------------------------------------
    void Shop_ZhiYing();
    void ZhiYing_Str_Show(int step);
    void ZhiYing_Remove();  // the map's dimmer and text box, when the shop takes the lesson over

    // --- touches ----------------------------------------------------------------------------------
    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;

    // --- fields ---------------------------------------------------------------------------------
    eng::Node* Node_Root = nullptr;
    bool Is_PillarBox = false;
    float Box_Offset = 0;
    eng::Node* Node_Map = nullptr;
    eng::Node* Node_UI = nullptr;
    eng::MenuItem* Btn_GuanQia[Level_Num] = {};
    eng::Menu* Menu_GuanQia[Level_Num] = {};
    eng::Sprite* Lock_Sprite[Level_Num] = {};
    eng::Sprite* Hero_Sprite = nullptr;
    eng::Vec2 Last_Touch;
    bool Is_Move = true;
    bool Is_Chouse = false;
    bool Is_Panel_Open = false;
    bool Is_Shop_Open = false;
    bool Is_Set_Open = false;
    bool Is_TiLi_BuZu = false;
    bool Is_Start = false;
    bool Is_Shop_ZhiYing = false;
    bool Is_Ready = false;  // the map content exists (loading is over)
    eng::Menu* Set_Menu = nullptr;
    eng::Menu* Back_Menu = nullptr;
    eng::Menu* Shop_Menu = nullptr;
    eng::Menu* TiLi_Jia_Menu = nullptr;
    eng::Menu* Gold_Jia_Menu = nullptr;
    eng::Sprite* ZhangJie_Sprite = nullptr;
    int ZhangJie_Shown = 0;
    eng::Sprite* Gold_Num_Show = nullptr;
    eng::Sprite* TiLi_Num_Show = nullptr;
    eng::Sprite* TiLi_Time_Show = nullptr;
    eng::Sprite* TiLi_BuZu = nullptr;
    eng::Sprite* Set_DiTu = nullptr;
    eng::Menu* Music_Menu = nullptr;
    eng::Menu* Sound_Menu = nullptr;
    eng::Sprite* Panel_Action = nullptr;
    eng::LayerColor* ZhiYing_Dim = nullptr;
    eng::Sprite* ZhiYing_Box = nullptr;
    int Load_Count = 0;
    int Load_Max = 0;
    eng::ProgressBar* Load_Bar = nullptr;

private:
    C_GuanQia_Chouse() = default;
    eng::Menu* Switch_Menu(bool on, eng::Vec2 p, void (C_GuanQia_Chouse::*handler)(eng::MenuItem*));
};
