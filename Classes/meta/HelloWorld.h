// The title screen: the first screen of the game and the one the level map's back button
// returns to. Each build re-seeds the random source, reloads the map's button positions and
// the player's profile, starts the title music and shows the start, settings, exit, help and
// about buttons. Settings holds the music and sound switches; exit asks before it ends.
#pragma once
#include "engine/Engine.h"

class HelloWorld : public eng::Layer {
public:
    // --- construction and process-wide access -----------------------------------------------
    static eng::Scene* scene();  // a new title scene; the caller runs it
    static HelloWorld* create();
    static HelloWorld* Get_HelloWorld_This();  // null while no title is alive
    ~HelloWorld() override;
    bool init();
    void My_Init();

    // Touch handling of the five title menus on or off (panels turn it off while open).
    void Set_Menus_Enabled(bool on);
    // False where ending the program is not the game's to do (a web page): no exit button.
    static bool Can_Quit;

    // --- buttons --------------------------------------------------------------------------------
    void BTN_BeginGame(eng::MenuItem* sender);
    void BTN_Set(eng::MenuItem* sender);
    void BTN_Music_Open(eng::MenuItem* sender);
    void BTN_Sound_Open(eng::MenuItem* sender);
    void Btn_Set_Back(eng::MenuItem* sender);
    void BTN_Exit(eng::MenuItem* sender);
    void BTN_Exit_Yes(eng::MenuItem* sender);
    void BTN_Exit_No(eng::MenuItem* sender);
    void BTN_Help(eng::MenuItem* sender);
    void BTN_About(eng::MenuItem* sender);

    // --- intro slides (HelloWorld_CG.cpp) -------------------------------------------------------
    void CG_Init(int slide);
    void CG_BTN_JumpOut(eng::MenuItem* sender);
    void CG_HuiDiao_DD(eng::Node* panel, int& kind);
    void CG_HuiDiao_CG1Blink(eng::Node* panel);
    void CG_HuiDiao_CG1Blink_2(eng::Node* panel);
    void CG_HuiDiao_CG1Blink_3(eng::Node* panel);
    void CG_HuiDiao_CG1Blink_4(eng::Node* panel);
    void CG_HuiDiao_NextCG();
    void CG_HuiDiao_End();

    // --- fields ---------------------------------------------------------------------------------
    eng::Node* Begin_Node = nullptr;   // the title proper, stretched to the window
    eng::Node* CG_Node = nullptr;      // the intro's panels
    eng::Node* CG_BTN_Node = nullptr;  // the intro's skip button
    int CG_DD_Type[20] = {};
    int CG_DD_Num = 0;
    int CG_Page = 0;

    eng::MenuItem* Begin_Item = nullptr;
    eng::Menu* Begin_Menu = nullptr;
    eng::MenuItem* Set_Item = nullptr;
    eng::Menu* Set_Menu = nullptr;
    eng::MenuItem* Exit_Item = nullptr;
    eng::Menu* Exit_Menu = nullptr;
    eng::MenuItem* Help_Item = nullptr;
    eng::Menu* Help_Menu = nullptr;
    eng::MenuItem* About_Item = nullptr;
    eng::Menu* About_Menu = nullptr;

    eng::Sprite* Set_DiTu = nullptr;  // settings panel, kept once built
    eng::MenuItem* Music_Item = nullptr;
    eng::Menu* Music_Menu = nullptr;
    eng::MenuItem* Sound_Item = nullptr;
    eng::Menu* Sound_Menu = nullptr;
    eng::Sprite* Exit_TiShi = nullptr;  // exit prompt, made anew on every press of exit
    eng::Sprite* About_DiTu = nullptr;

private:
    HelloWorld() = default;
    // A switch of the settings panel showing `on`, alone in its own menu on the panel.
    eng::MenuItem* Switch_Item(bool on, eng::Vec2 p, void (HelloWorld::*handler)(eng::MenuItem*),
                               eng::Menu*& menu);
    // Press feedback and the click every title button starts with.
    static void Press(eng::MenuItem* sender);
};
