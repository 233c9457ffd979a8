// The board of one level: 9 x 7 lattices, the monsters on them and the whole move cycle
// (touch, swap, match, removal, gravity, settle, specials, combinations, obstacles, stones,
// boss, frenzy). The bodies are split by concern:
//   C_Fight_Layer.cpp          construction, opening, tear-down, clipping, lattice lookup
//   C_Fight_Layer_Touch.cpp    touch handlers, swap and swap back
//   C_Fight_Layer_Match.cpp    match check, removal, scoring, popups
//   C_Fight_Layer_Gravity.cpp  gravity pass, feeder search, spawning
//   C_Fight_Layer_Settle.cpp   settle pass, move search, reshuffle, idle hint, frame update
//   C_Fight_Layer_Skill.cpp    specials and their effects
//   C_Fight_Layer_TowSkill.cpp two specials swapped together
//   C_Fight_Layer_Stone.cpp    obstacle layers and stones
//   C_Fight_Layer_Boss.cpp     the boss
//   C_Fight_Layer_Frenzy.cpp   the frenzy finale, victory and defeat hand-over
//   C_Fight_Layer_ZhiYing.cpp  guided-tutorial hooks
#pragma once
#include <list>
#include <utility>
#include <vector>

#include "board/Board_Codes.h"
#include "board/Board_Events.h"
#include "board/C_Lattice.h"
#include "board/C_Monster.h"
#include "board/Monster_List.h"
#include "engine/Engine.h"

class C_Fight_Layer : public eng::Layer {
public:
    static constexpr int Map_W = 9;  // columns
    static constexpr int Map_H = 7;  // rows

    // ---- board state, in declaration order -------------------------------------------------
    C_Monster* Prop_Monster_1 = nullptr;  // monsters chosen with the swap card
    C_Monster* Prop_Monster_2 = nullptr;
    eng::Node* Board_Node = nullptr;      // parent of every board sprite, in design units
    float Board_Scale = 1;                // window scale of the fight scene
    eng::Vec2 Board_Origin;               // screen pixels of the board's lower-left corner (190, 30)
    _Map_Lattice_XY Touch_Lattice;        // lattice under the press
    _Map_Lattice_XY TiShi_Lattice[3];     // the move found by the last move search
    eng::Vec2 Touch_Point;                // press position in pixels
    C_Lattice Lattice[Map_W][Map_H];      // [column][row]
    int Clip_H = 450;                     // clip rectangle, design units
    int Clip_W = 0;
    eng::Vec2 Clip_Point;
    int ZhiYing_Step = 0;                 // tutorial step
    bool IsBegin = false;                 // opening over, board touches considered
    bool IsCanTouch = false;              // board settled, a swap is accepted
    bool IsTouching = false;              // a press waits for its drag
    int Check_Num = 0;                    // swap-time match checks of the current swap
    int Spawn_Num[Map_W] = {};            // new monsters per column in the current settle cycle
    int Change_HuiDiao_Num = 0;           // swap end callbacks run (ordinary swap, swap card)
    bool MiNiDan_IsWait = false;          // a mini bomb waits for its second blast
    bool TowMiNiDan_IsWait = false;       // a double blast waits for its second phase
    bool IsTowSkill = false;              // a swap of two specials is being resolved
    int TowSkill_HuiDiao_Num = 0;
    bool IsCaiSe_Change = false;          // a colour-bomb swap is being resolved
    int CaiSe_HuiDiao_Num = 0;
    int CaiSe_MonsterID = 0;              // colour a firing colour bomb removes
    bool IsDown_Wait = false;             // a gravity pass is scheduled
    bool IsTiShi = false;                 // the idle hint is showing
    float Down_Time = 0.3f;               // delay before the next gravity pass
    float MoveTime_Max = 0;               // longest timed move since the last settle pass
    C_Monster* Change_Monster_1 = nullptr;  // the swap pair (combination, colour bomb, swap back)
    C_Monster* Change_Monster_2 = nullptr;
    float TiShi_Time = 0;                 // idle seconds
    bool IsStep = false;                  // a move must be counted
    int ShouJi_Count[3] = {};             // per collect slot, lowered on each collection
    int Boss_Life = 0;
    eng::Sprite* Boss_Sprite = nullptr;
    eng::Sprite* Boss_Hit_Sprite = nullptr;
    eng::ProgressBar* Boss_Life_Bar = nullptr;
    int MoShi = 0;                        // copy of the level mode (Mode::)
    int Score_Num = 0;                    // the level score
    int Step_Num = 0;                     // moves left
    int Combo_Num = 0;                    // matches and specials fired in the current move
    int Step_Score = 0;                   // base points of the latest match of the move
    Monster_List V_Monster;               // owner of every monster record, in creation order
    C_Monster* Swap_Monster_1 = nullptr;  // the two monsters of the current swap
    C_Monster* Swap_Monster_2 = nullptr;
    std::list<C_Lattice*> V_Lattice;      // cells emptied since the last refill
    bool IsTiShi_PD = false;              // the current settle pass is a hint refresh
    int ZhiYing_IsTouch = 0;              // tutorial touch gate: 0, 1 or 2
    bool ZhiYing_IsNextDown = false;
    bool ZhiYing_IsNextRemove = false;
    bool IsZhiYing = false;               // a guided tutorial runs
    int ZhiYing_Direction = 0;            // drag direction (Dir::) a tutorial step accepts
    eng::LayerColor* ZhiYing_Ceng = nullptr;  // tutorial dimming layer
    C_Lattice* Down_Lattice_Now = nullptr;    // cell being filled by the feeder search
    bool IsSettle = false;                // a settle pass is scheduled or running
    bool KuangHuan_IsOver = false;
    bool KuangHuan_IsBegin = false;
    int KuangHuan_Step = 0;
    int End_State = Level_End::Playing;   // Level_End:: playing, won or lost
    bool IsBegin_Btn = false;             // opening over, the fight scene's buttons work
    bool ZhiHuanKa_IsRun = false;         // the swap card's swap is on its way (no more picks)
    int Reshuffle_Count = 0;              // boards without a move reshuffled (the card's not counted)

    // Reshuffles of one dead board before plain monsters are re-coloured (see docs/board.md).
    static constexpr int Reshuffle_Max = 20;
    // The popup colour of points that belong to no colour (merges, collectables, stones): the
    // overlay draws it with its own digits.
    static constexpr int Popup_No_Colour = 8;

    // ---- construction and lifecycle (C_Fight_Layer.cpp) --------------------------------------
    // A board for the level in ALL_XML_Scene that reports to `events` (the level screen's
    // table of calls); with none it runs alone. `events` must outlive the board.
    static C_Fight_Layer* create(Board_Events* events = nullptr);
    Board_Events& Events() const;  // the table given to create, or one that does nothing
    static C_Fight_Layer* Get_FightLayer_This();  // the live board built last, or null
    bool init();                                   // the build step run by create
    void Plist_Init();
    void My_Init();
    void Num_Init();
    void Xml_Num_Init();
    void Lattice_Init();
    void Monster_Init();
    void Begin_Action();
    static void BeginActin_HuiDiao();
    void ALL_Fight_Layer_Clear();
    void onEnter() override;
    void onExit() override;
    ~C_Fight_Layer() override;

    bool TouchToLattice(_Map_Lattice_XY& address, eng::Vec2 point);
    void Monster_RandRunAction_1(eng::Node* node, C_Monster* monster);
    void Clip_Update();  // applies the clip rectangle to the layer's drawing
    // The cell at (x, y), or null outside the board.
    C_Lattice* Lattice_At(int x, int y) {  // null off the board
        return x < 0 || x >= Map_W || y < 0 || y >= Map_H ? nullptr : &Lattice[x][y];
    }
    // A new monster record owned by this board (the caller initialises it and appends it to
    // V_Monster).
    C_Monster* New_Monster();
    // True when `monster` is a record of this board that has not been deleted. Every stored
    // reference that may outlive its monster (the swap pair, the swap-card picks, delayed
    // callbacks) is checked with this before it is touched.
    bool Monster_IsLive(const C_Monster* monster) const;
    // True when `monster` is a live record that still stands on its own lattice. A monster
    // that a removal has taken off the board is never checked, scored, swapped or turned into
    // a special again, even while its record waits for the settle pass to delete it.
    bool Monster_IsOnBoard(const C_Monster* monster) const;
    // `monster` when it is still that live record (same serial), otherwise null.
    C_Monster* Monster_Get(C_Monster* monster, unsigned serial) const;
    bool IsCleared() const { return Is_Cleared; }

    // ---- touch and swap (C_Fight_Layer_Touch.cpp) ---------------------------------------------
    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;
    void Monster_PDChange(_Map_Lattice_XY address, int direction);  // direction: Dir::
    // False (and nothing moves) unless both stand on their lattices.
    bool Monster_Change(C_Monster* a, C_Monster* b, bool back);
    void Monster_Move_HuiDiao(eng::Node* node, C_Monster* monster);
    void Monster_ChangeDef(eng::Node* node, C_Monster* monster);
    void Monster_ChangeDef_2(eng::Node* node, C_Monster* monster);

    // ---- matching, removal and scoring (C_Fight_Layer_Match.cpp) ------------------------------
    bool Monster_Remove_PD(C_Monster* monster, bool all, bool collect);
    int Monster_Remove_PD_2(C_Monster* monster, int direction);  // same-kind run towards Dir::
    C_Monster* Monster_Remove(int up, int down, int left, int right, C_Monster* monster, int code,
                              bool remove_self);
    void V_Monster_Remove(C_Monster* monster);
    void V_Lattice_PushBack(C_Lattice* lattice);
    void Lattice_GetScore(int x, int y, int points, int kind, eng::Vec2 offset);
    eng::Vec2 Score_Point_Count(int a, int b, bool horizontal);
    void Score_Count();
    void Step_Count();
    // The chain bonus of the current move, added to the score and returned: every shape or
    // special after the first of a move earns the latest match's base points once more per
    // earlier one (Step_Score x (Combo_Num - 1)); nothing for the first.
    int ChengJiu_Bonus();
    void HeCheng_3_Remove(C_Monster* monster);
    void Remove_Monster_HuiDiao(eng::Node* node, C_Monster* monster);
    void Monster_Dead_Remove(eng::Node* node, eng::Sprite* sprite);
    void GetScore_Show_Now(C_Lattice* lattice);  // shows a cell's pending popup and clears it

    // ---- gravity and refill (C_Fight_Layer_Gravity.cpp) ---------------------------------------
    void Monster_Down();
    void Monster_Down_Request();  // schedules one gravity pass after Down_Time
    void My_List_Swap();
    C_Lattice* Find_FatherDown(C_Lattice* lattice);
    void GetFather(C_Lattice* target, C_Lattice* source);
    bool IsHave_ShouJi(int slot);
    int ShouJi_Num(int kind);
    bool IsHave_ShouJi_2(int kind);
    int Spawn_MonsterID(bool full_choice);  // kind of a new monster at an entry cell
    int Set_MonsterID();  // a random kind from the level's set-monster list

    // ---- settle, move search, reshuffle, hint (C_Fight_Layer_Settle.cpp) ----------------------
    void ALL_PD_Remove();
    bool ALL_PD_Remove_Lattice();  // true when a move exists; its cells go to TiShi_Lattice
    void ALL_Monster_Change();
    void ALL_Monster_Change_2(C_Lattice* a, C_Lattice* b);
    void ALL_Monster_Change_3(C_Lattice* lattice);
    void TiShi_Remove();
    void update(float dt) override;
    bool updateIsQuiet(float dt) const override;
    bool Hint_Is_Due(float idle) const;  // after `idle` seconds without a touch
    bool TiShi_IsAccepted();  // the stored move still fits the board
    // The end of a move that is not an ordinary swap back: the fall that a removal asked for
    // settles the board, or, when nothing was removed, a settle pass runs now.
    void Settle_After_Move();
    // Re-colours three plain monsters from the level's set-monster list so that one swap
    // lines them up; false when the board has no such cells (it can never have a move).
    bool Recolour_For_Move();

    // ---- specials (C_Fight_Layer_Skill.cpp) ---------------------------------------------------
    // The effect pictures of Skill_Open_Action.
    static constexpr int Effect_Row = 2;     // a row being cleared
    static constexpr int Effect_Column = 3;  // a column being cleared
    static constexpr int Effect_Blast = 4;   // a mini bomb's blast
    static constexpr int Effect_Beam = 5;    // a colour bomb's beam to one target
    void Monster_GetSkill(int code, C_Monster* monster);  // code: Skill::Line_Column ... Merge_To_3
    void Skill_Open(int skill, C_Monster* monster);
    void Skill_Open_Action(bool strong, int effect, C_Monster* from, C_Monster* to);
    void Skill_Score(C_Monster* monster);  // the cell-scoring rule of every skill
    void Remove_Self(eng::Node* node);
    void Show_Self(eng::Node* node);

    // ---- combinations (C_Fight_Layer_TowSkill.cpp) --------------------------------------------
    // The combinations of two specials swapped together; TowSkill_Open with Tow_From_Skills
    // picks one from the two skills (the swap), the settle pass names the bombs' second phase.
    static constexpr int Tow_From_Skills = -1;
    static constexpr int Tow_Lines = 1;             // two line specials
    static constexpr int Tow_Line_Bomb = 2;         // a line special and a mini bomb
    static constexpr int Tow_Bombs = 3;             // two mini bombs (two phases)
    static constexpr int Tow_Line_Colour_Bomb = 4;  // a line special and a colour bomb
    static constexpr int Tow_Bomb_Colour_Bomb = 5;  // a mini bomb and a colour bomb
    static constexpr int Tow_Colour_Bombs = 6;      // two colour bombs
    void TowSkill_Open(C_Monster* a, C_Monster* b, int combination);
    void TowSkill_Clear(int x, int y);                      // clear one cell
    void TowSkill_Score_Remove(C_Monster* a, C_Monster* b);  // score and remove a, then b
    static int TowSkill_Combination(int skill_a, int skill_b);  // Tow_From_Skills: none
    void TowSkill_Lines(C_Monster* a, C_Monster* b, C_Monster* centre);      // its row and column
    void TowSkill_Line_Bomb(C_Monster* a, C_Monster* b, C_Monster* centre);  // three rows, three columns
    void TowSkill_Bombs(C_Monster* a, C_Monster* centre);                    // 5 x 5, twice
    void TowSkill_Line_Colour_Bomb(C_Monster* a, C_Monster* b);  // the line's colour turns to lines
    void TowSkill_Bomb_Colour_Bomb(C_Monster* a, C_Monster* b);  // the bomb's colour turns to bombs
    void TowSkill_Colour_Bombs(C_Monster* a, C_Monster* b);      // the whole board

    // ---- obstacles and stones (C_Fight_Layer_Stone.cpp) ---------------------------------------
    void Stone_Remove(C_Monster* monster);
    void Stone_Remove_2(C_Lattice* lattice);

    // ---- boss (C_Fight_Layer_Boss.cpp) --------------------------------------------------------
    void Boss_Init();
    void BossLife_Count(int points);
    void Boss_Hit();
    void Boss_Dead_Remove(eng::Node* node);

    // ---- frenzy finale and result hand-over (C_Fight_Layer_Frenzy.cpp) ------------------------
    void KuangHuan(int moves);
    void KuangHuan_DeleTime(eng::Node* node);
    void KuangHuan_AC(eng::Node* node, C_Monster* monster);
    void KuangHuan_2();
    void Victory();
    void Defeated();

    // ---- guided tutorial hooks (C_Fight_Layer_ZhiYing.cpp) ------------------------------------
    int ZhiYing_GetCeng(int x, int y);
    void ZhiYing_Begin();              // at the start of play: runs the level's tutorial when due
    bool ZhiYing_IsSwapStep() const;   // the current step demonstrates a swap
    bool ZhiYing_ChouseIsTrue(int x, int y);
    void ZhiYing_PD_IDJia();
    double ZhiYing_Advance_Time = -1;  // game time of the last advance (one touch, one step)
    void ZhiYing_Str_Show();

    // ---- geometry of the letterboxed design frame (read from the fight scene when present) ----
    float Window_Scale() const;
    float Window_Move() const;
    bool Window_IsMoveX() const;

protected:
    C_Fight_Layer();

private:
    // ---- the match check's steps (C_Fight_Layer_Match.cpp) -----------------------------------
    // What the check of one monster finds where it stands, taken before anything is removed (a
    // special made on it changes its kind).
    struct Match_Check {
        C_Monster* monster = nullptr;
        int x = 0, y = 0, kind = 0;
        eng::Vec2 at;                           // its cell's point, where popups are placed
        int up = 0, down = 0, left = 0, right = 0;  // same-kind runs from it
        bool special = false;                   // it carries a special, which fires
        int vertical() const { return up + down; }
        int horizontal() const { return left + right; }
    };
    Match_Check Match_Check_Of(C_Monster* monster);
    void Collect_At_Bottom(C_Monster* monster);       // a collectable on the bottom row goes
    bool Match_Merge_Piece(const Match_Check& check);  // a merge piece in a run of three
    bool Match_Colour(const Match_Check& check);       // classify the shape, then remove and score
    void Match_Long_Line(const Match_Check& check);    // five or more: a colour bomb
    void Match_Crossing(const Match_Check& check);     // L, T or +: a mini bomb
    void Match_Short_Line(const Match_Check& check);   // three, or four: a line special
    void Match_Score(const Match_Check& check, int points, eng::Vec2 offset);  // points and popup
    void Check_Done(bool all);  // the fall request and the swap's check count

    // ---- the settle pass's steps (C_Fight_Layer_Settle.cpp) ----------------------------------
    void Delete_Removed_Monsters();  // the records of monsters whose life is gone
    bool Fire_Waiting_Bombs();       // mini bombs' second blasts; false: none was waiting
    bool Scan_For_Matches();         // every monster's match check; true: something matched
    void Settle_Quiet_Board();       // nothing falls: the level's end, or the next move
    void Settle_Level_End();         // the frenzy finale, the victory or the last chance
    void Settle_Next_Move();         // input back on, or a reshuffle of a board without a move
    void Settle_No_Move_Possible();  // the level ends as if out of moves or time

    Board_Events* Events_Sink = nullptr;  // null: the board runs alone
    bool Is_Cleared = false;      // ALL_Fight_Layer_Clear has run: the board is inert
    unsigned Monster_Serial = 0;  // serial of the last monster record made
    std::vector<C_Lattice*> V_Lattice_Unfilled;  // emptied cells no feeder chain could fill yet
    bool No_Move_Possible = false;  // the last reshuffle found no move at all; no hint until the board changes
    // The falls of the gravity pass being run, one sequence of steps per monster, started
    // together when the walk is over (a monster moved twice in one pass falls on in one go).
    std::vector<std::pair<C_Monster*, std::vector<eng::Action*>>> Falls_Of_Pass;
    std::vector<eng::Action*>& Fall_Steps(C_Monster* m);
    void Run_Falls();
};
