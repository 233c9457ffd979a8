// The level screen's root layer: loading behind the bar, the letterbox, the HUD, the level
// counters that decide win and loss, and the pause toggle. The board (C_Fight_Layer) and the
// overlay (C_Fight_Layer_2) sit above it in the same scene.
#pragma once
#include <vector>

#include "engine/Engine.h"
#include "fight/Star_Bar_Scale.h"

class C_Fight_Layer;
class C_Monster;

class C_Fight_Scene : public eng::Layer {
public:
    // --- construction and process-wide access -----------------------------------------------
    static eng::Scene* scene();  // new fight scene for ALL_Chouse_GuanQia; the caller runs it
    static C_Fight_Scene* create();
    // Null while no fight scene is alive: every caller tests the result.
    static C_Fight_Scene* Get_FightScene_This();
    static eng::Scene* Get_FightScene_Scene();
    ~C_Fight_Scene() override;
    bool init();

    // --- build steps ------------------------------------------------------------------------
    void Loat_Init();
    void Load_HuiDiao(eng::Texture* sender);
    void FightScene_Init();
    void My_InIt();
    void NULL_Init();
    void XML_NumInit();
    void Window_InIt();
    void UI_InIt();
    void LoadNum_Init() {}

    // --- HUD ----------------------------------------------------------------------------------
    void Score_Bar_Count();
    // Where the level's star markers stand on the bar and how far a score fills it.
    static fight::Star_Bar_Scale Star_Scale();
    void Gold_Show();
    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    // Keys and pads on the board (C_Fight_Scene_Keys.cpp): a cursor the directions move over
    // the lattices; a pick presses the monster under it (through the board's own touch
    // handling, as a finger would) and a direction then drags it onto that neighbour.
    bool onNav(eng::Nav move) override;
    static constexpr int kCursorTouch = 90;  // the touch id the cursor's presses use

    // --- level counters -------------------------------------------------------------------------
    void Score_Count(int score);
    void Step_Count(int moves);
    void Time_Count(float seconds);
    void Monster_Num_Count(int id, int count);
    void Last_Count_VicOrDef();
    void Tag_Show();
    void Tag_Show_JiShuMoShi_Show(int id, eng::Vec2 icon, int count, eng::Vec2 numPoint, int slot);
    void Tag_Show_JiShuMoShi_Show_2(int count, eng::Vec2 numPoint, int slot);

    // --- pause and help (sender may be null: a silent toggle) ---------------------------------
    void BTN_Pause(eng::MenuItem* sender);
    void BTN_Help(eng::MenuItem* sender);
    // The game went to the background (a hidden browser tab): in play, the pause panel opens as
    // if pause was pressed (silently), so the player comes back to it and not to a running clock.
    void Pause_For_Background();
    // Enables or disables the HUD menus (pause, help, the prop slots that exist).
    void Set_Menus_Enabled(bool on);

    // --- in-level props (C_Fight_Scene_Prop.cpp) ------------------------------------------------
    // Builds slot `slot` (1 to 4) of the prop panel for prop `kind`; a kind outside 1 to 7 leaves
    // the slot empty.
    void UI_PropBTN_Init(eng::Vec2 p, int kind, eng::Sprite* panel, int slot);
    // Draws a number with the prop digits: a stock count (replacing `old`, order 3) or a price
    // (every digit a child of `parent` at order 1). Returns the first digit's sprite.
    eng::Sprite* Prop_NumShow(int value, eng::Sprite* old, eng::Vec2 p, eng::Node* parent, bool asPrice);
    // Redraws a built slot from the stock: its count, and its price tag when none is owned
    // (after a lesson lent its prop, after the shop, after a disarmed prop came back).
    void Prop_Slot_Redraw(int slot);
    void BTN_Prop_1(eng::MenuItem* sender);
    void BTN_Prop_2(eng::MenuItem* sender);
    void BTN_Prop_3(eng::MenuItem* sender);
    void BTN_Prop_4(eng::MenuItem* sender);
    bool Porp_PD_IsCanUse(int kind);
    void PropBTN_Count(int kind, int slot);
    void PropBTN_Count_2(int stock, int slot, int kind);
    void Prop_Open(int kind, int slot);
    void Prop_HuiDiao_PaiPaiDan(eng::Node* node, C_Monster* monster);
    void Prop_HuiDiao_MiNiDan(eng::Node* node, C_Monster* monster);
    void Prop_HuiDiao_CaiSeDan(eng::Node* node, C_Monster* monster);
    void Prop_HuiDiao_ChongZuKard(eng::Node* node);
    // Ends a prop use: normal moves and the pause button come back.
    void Prop_Done();

    // --- fields ---------------------------------------------------------------------------------
    eng::ProgressBar* Load_Bar = nullptr;
    int Load_Max = 0;
    int Load_Count = 0;
    eng::Node* Window_Node = nullptr;
    eng::Node* UI_Node = nullptr;
    float Window_Scale = 0;
    float Window_Move = 0;
    bool Window_IsMoveX = false;
    eng::Sprite* Prop_Ditu = nullptr;
    bool IsPause = false;
    eng::MenuItem* Pause_Item = nullptr;
    eng::Menu* Pause_Menu = nullptr;
    eng::MenuItem* Help_Item = nullptr;
    eng::Menu* Help_Menu = nullptr;
    int Time_Max = 0;
    float Time_Num = 0;
    eng::ProgressBar* Time_Bar = nullptr;
    eng::ProgressBar* Star_Bar = nullptr;
    eng::Sprite* Star_True[3] = {};
    eng::Sprite* Step_TiShi = nullptr;
    eng::Sprite* Score_Num_Show = nullptr;
    int Score_Shown = 0;  // the value the score digits show (it rolls towards the score)
    int Score_Roll_From = 0, Score_Roll_To = 0;
    float Score_Roll_Time = 0;
    static constexpr float kScoreRollTime = 0.45f;  // as long as a digit's roll from 0 to 9
    eng::Sprite* Step_Num_Show = nullptr;
    eng::Sprite* Time_Num_Show = nullptr;
    int Time_Shown = -1;  // the whole seconds Time_Num_Show shows
    eng::Sprite* Gold_Num_Show = nullptr;
    eng::Vec2 Tag_Point[3];
    eng::Vec2 Tag_Num_Point[3];
    eng::Sprite* Tag_Num_Show[3] = {};
    int Tag_JiShu_Num[3] = {};
    int Tag_HeCheng_Num = 0;
    int Tag_Obstacles_Num = 0;
    int Tag_ShouJi_Num[3] = {};

    // In-level prop state: the prop slots are built by the props code; this layer only clears
    // it before each build and enables or disables the slot menus with the pause.
    eng::MenuItem* Prop_Item[4] = {};
    eng::Menu* Prop_Menu[4] = {};
    eng::Sprite* Prop_Num_Show[4] = {};
    eng::Sprite* Prop_Price_Show[4] = {};
    bool IsPropRun = false;
    bool IsChongZuKa = false;
    bool IsZhiHuanKa = false;
    bool IsXiaoTieChui = false;
    eng::Sprite* ZhiHuanKa_TiShi = nullptr;
    // A prop that waits for its target (swap card, hammer) is armed from slot Armed_Slot: the
    // slot glows and a hint says what to tap; a second press on the slot puts it back.
    int Armed_Slot = 0;
    eng::Sprite* Armed_Glow = nullptr;
    eng::Sprite* XiaoTieChui_TiShi = nullptr;

    // The board cursor: the lattice it is on, whether its monster is held (pressed, waiting
    // for a direction), and its picture (made when the keys are first used in the level).
    int Cursor_X = 4, Cursor_Y = 3;
    bool Cursor_Held = false;
    eng::Sprite* Cursor_Sprite = nullptr;

    // Level music by level number (bgm_1 for 1-15 ... bgm_4 above 45).
    static const char* Level_Music(int level);

private:
    C_Fight_Scene() = default;
    // The end procedures shared by the counters.
    void Level_Win();
    void Level_TimeOut_Win();
    void Level_Lose();
    void Level_Mark(int endState);
    bool Score_Reaches_Pass() const;
    // The shared body of the four prop buttons.
    void BTN_Prop(int slot);
    // Pauses play (menus off, a time level's clock stopped), with the panel or without.
    void Pause_Start(C_Fight_Layer* board, bool withPanel);
    void Prop_Arm(int slot, int kind);
    bool Prop_Can_Disarm(int slot) const;
    void Prop_Disarm(int slot);  // the unit spent on arming goes back to the stock
    void Prop_Armed_Clear();     // the glow and the hammer's hint go (used or put back)
    bool Cursor_Can_Play() const;
    void Cursor_Show();
    void Cursor_Step(int dx, int dy);
    void Cursor_Press();
    void Cursor_Release(eng::Vec2 design);
    // Plain monsters (a colour 1 to 7 with no skill) on existing lattices.
    int Plain_Monster_Count() const;
    void Prop_Price_Tag(int slot, int kind);
    bool Goals_Left() const;  // a goal counter of the mode is above 0 (modes 3 to 6)
    // A digit row centred on p under UI_Node; returns the first digit sprite.
    eng::Sprite* Draw_Number(int value, eng::Vec2 p, int firstZ, int restZ);
    // The score's digits as `value` (kept in Score_Shown); the roll calls it every frame.
    void Score_Draw(int value);
};
