// The level overlay: the mode banner that opens play, score popups, chain bonus and
// achievements, effect animations, the prop flight, the victory and defeat panels, the pause
// panel and the extra-moves offer. Everything it shows sits in Down_Node / Up_Node, which carry
// the letterbox of the scene's Window_Node.
#pragma once
#include <vector>

#include "engine/Engine.h"

class C_Fight_Layer_2 : public eng::Layer {
public:
    static C_Fight_Layer_2* create();
    // Null while no overlay is alive: every caller tests the result.
    static C_Fight_Layer_2* Get_FightLayer_2_This();
    ~C_Fight_Layer_2() override;
    bool init();
    void My_InIt();

    void update(float dt) override;
    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    bool onNav(eng::Nav move) override;  // a pick hurries a dialogue line, as a tap does

    // --- banner, popups and effects -----------------------------------------------------------
    // The banners: a level's mode (Mode::Score ... Mode::Boss), a mixed level's, the frenzy's.
    static constexpr int Banner_RongHe = 8;
    static constexpr int Banner_KuangHuan = 9;
    void MoShi_TiShi(int banner);
    void Remove_MySelf_MoShiTiShi(eng::Node* node);
    void Remove_Self(eng::Node* node);
    void GetScore_Show(eng::Vec2 p, int points, int colour);
    int AC_ChengJiu(int chain, eng::Vec2 p);  // returns the chain bonus added to the score
    void Run_HeChengAC(eng::Vec2 p);
    void Run_ObstaclesRemoveAC(eng::Vec2 p);
    void Editor_Action(eng::Vec2 from, eng::Vec2 to);

    // --- victory and defeat -------------------------------------------------------------------
    void Victory(int stars);
    void Defeated();
    void BTN_Next(eng::MenuItem* sender);
    void BTN_Again(eng::MenuItem* sender);
    void BTN_Again_Back(eng::MenuItem* sender);
    void BTN_Again_Sure(eng::MenuItem* sender);
    void BTN_TiLiBuy_YES(eng::MenuItem* sender);
    void BTN_TiLiBuy_NO(eng::MenuItem* sender);
    void BTN_Def_Again(eng::MenuItem* sender);
    void BTN_Def_TiLiBuy_YES(eng::MenuItem* sender);
    void BTN_Def_TiLiBuy_NO(eng::MenuItem* sender);
    void BTN_GoShop(eng::MenuItem* sender);
    void BTN_Shout_Down(eng::MenuItem* sender);
    void BTN_BackToGuanQiaChouse(eng::MenuItem* sender);
    void BTN_BackToGuanQiaChouse_Yes(eng::MenuItem* sender);
    void BTN_BackToGuanQiaChouse_No(eng::MenuItem* sender);
    void VicScore_Count(eng::Node* parent, eng::Vec2 p, int value);
    void GuanQian_Count(eng::Node* parent, eng::Vec2 p);

    // --- pause panel and extra moves ------------------------------------------------------------
    void Pause_Show();
    void Pause_Remove();
    void BTN_PauseBack(eng::MenuItem* sender);
    void BTN_Music_Open(eng::MenuItem* sender);
    void BTN_Sound_Open(eng::MenuItem* sender);
    // Writes the level's record so far for a bug report (fight/LevelRecording.h); the button
    // then says whether it was saved.
    void BTN_Save_Replay(eng::MenuItem* sender);
    void Step_ZnegJia_TiShi();
    void Step_ZnegJia_Price_Show(eng::Node* parent);
    void Step_ZengJia_Sure(eng::MenuItem* sender);
    void Step_ZengJia_Back(eng::MenuItem* sender);
    void Btn_Buy_Gold_Yes(eng::MenuItem* sender);
    void Btn_Buy_Gold_No(eng::MenuItem* sender);

    // --- story dialogue (C_Fight_Layer_2_Speak.cpp) -----------------------------------------
    void Speak_Show();    // shows line Speak_Line
    void Speak_Show_2();  // one typing step
    // The speaker's name on its own plate at the top of the bubble.
    void Name_Plate(eng::Sprite* bubble, const std::string& who, bool left);
    int Speak_Line = 0;
    char Speak_Str[1024] = {0};
    int Speak_Pos = 0;
    float Speak_Time = 0;
    float Speak_Speed = 0.2f;
    int Speak_ID = 0;
    eng::Vec2 Speak_Point;
    eng::Sprite* Speaker_1 = nullptr;
    eng::Sprite* Speaker_2 = nullptr;
    eng::Sprite* Speak_Kuang_1 = nullptr;
    eng::Sprite* Speak_Kuang_2 = nullptr;

    // --- fields ---------------------------------------------------------------------------------
    eng::Node* Down_Node = nullptr;
    eng::Node* Up_Node = nullptr;
    int Last_ChengJiu = -1;
    // The achievement words on screen, each with the place its whole rise takes (retained
    // while listed): a new word goes where it fits inside the frame and off the others.
    struct ChengJiu_Word {
        eng::Sprite* sprite;
        eng::Rect room;
    };
    std::vector<ChengJiu_Word> ChengJiu_Words;
    eng::Vec2 ChengJiu_Place(eng::Vec2 wanted, eng::Size size);
    void ChengJiu_Forget(eng::Node* word);

    eng::Sprite* Result_DiTu = nullptr;
    bool Result_IsVictory = false;  // which of the two result panels Result_DiTu is
    eng::Sprite* Again_DiTu = nullptr;
    eng::Sprite* TiLi_BuZu_DiTu = nullptr;
    bool IsTiLi_Shop = false;
    eng::Sprite* Back_TiShi_DiTu = nullptr;
    eng::Sprite* Pause_DiTu = nullptr;
    eng::Sprite* Step_ZengJia_DiTu = nullptr;
    eng::MenuItem* Music_Item = nullptr;
    eng::Menu* Music_Menu = nullptr;
    eng::MenuItem* Sound_Item = nullptr;
    eng::Menu* Sound_Menu = nullptr;
    eng::MenuItem* Replay_Item = nullptr;
    std::string Replay_File;  // where "Save replay" wrote the record last ("" none yet)
    eng::Sprite* Gold_BuZu_DiTu = nullptr;
    eng::LayerColor* Help_Dim = nullptr;
    eng::Sprite* ZhiYing_StrKuang = nullptr;  // the tutorial's text box (tutorial code)
    int ZhiYing_StrStep = -1;                 // the step whose text box was shown last
    // The text box of a tutorial step (C_Fight_Layer_2_ZhiYing.cpp); a level's last step gives
    // the controls back instead.
    void ZhiYing_Str_Show_TiShi(int level, int step);

    // Restart and leave, shared by the result and pause buttons.
    void Restart_Level();
    void Go_To_Level_Map();
    void Start_TiLi_Clock();  // the stamina regeneration clock restart at exactly 5

private:
    C_Fight_Layer_2() = default;
    // A panel sprite at (400, 240) in Up_Node with the grey dimming layer behind it.
    eng::Sprite* Make_Panel(eng::Sprite* panel, int z, bool dim);
    // A zoom button alone in a menu on `parent`, at p in the parent's corner coordinates.
    eng::MenuItem* Add_Button(eng::Node* parent, eng::Sprite* look, eng::Vec2 p,
                              void (C_Fight_Layer_2::*handler)(eng::MenuItem*), int tag = -1);
    void Remove_Node(eng::Sprite*& node);
    void Show_TiLi_BuZu(void (C_Fight_Layer_2::*yes)(eng::MenuItem*),
                        void (C_Fight_Layer_2::*no)(eng::MenuItem*));
    void Click(eng::MenuItem* sender);  // press feedback and the click sound
    void Ending_Story();
};
