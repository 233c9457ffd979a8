// What the board tells the screen it plays in, and the little it asks of it: the one table of
// calls between a board and the rest of a level. The level screen implements it
// (fight/Fight_Board_Events.h forwards to the HUD, C_Fight_Scene, and the overlay,
// C_Fight_Layer_2, under the names the calls have there); a board made without one runs
// alone, with every call below doing nothing and every question answered "no".
//
// The board keeps its own rules: score, moves, matches, specials, the frenzy. What it hands
// out here is either a picture (a screen without pictures may ignore it) or one of the level's
// counters that the screen keeps (the goals, the clock, the end of the level). A headless
// implementation, with no screen at all, keeps those counters and ignores the pictures.
#pragma once
#include "engine/Types.h"

class Board_Events {
public:
    virtual ~Board_Events() = default;

    // ---- the level's counters: the screen keeps them and decides the level's end ------------
    // A decision is handed back by setting the board's End_State (Level_End::) and calling
    // its KuangHuan / Victory / Defeated, as C_Fight_Scene_Counters.cpp does.
    virtual void Score_Count(int /*score*/) {}     // the score is now `score`
    virtual void Step_Count(int /*moves*/) {}      // moves left (levels with moves only)
    virtual void Time_Pass(float /*seconds*/) {}   // a timed level's clock ran for `seconds`
    // The clock running `seconds` more would only change the pictures of it: the level would
    // not run out of time (the headless fast path passes such frames at once).
    virtual bool Time_Pass_Is_Quiet(float /*seconds*/) const { return true; }
    virtual void Time_Out() {}                     // a timed level's clock is over at once
    // One more of the level's goal `slot` (0 to 2) is done: in count mode a monster of the
    // counted colour `kind` went, in collect mode the collectable `kind` was collected, in
    // merge and unlock mode (slot 0, kind -1) a level-3 piece merged or an obstacle cleared.
    virtual void Goal_Done(int /*slot*/, int /*kind*/) {}
    // What goal `slot` still asks for (collect mode: the board spawns collectables by it).
    virtual int Goal_Left(int /*slot*/) const { return 0; }
    // The board is quiet after a lost level's last move: the final check of the goals. False
    // when nothing keeps the counters (the board then hands the level to Defeated itself
    // where it must).
    virtual bool Last_Count_VicOrDef() { return false; }
    // The level is over: the result panels (the board has stopped its own update).
    virtual void Victory(int /*stars*/) {}
    virtual void Defeated(bool /*moves_ran_out*/) {}  // out of moves: the extra-moves offer

    // ---- pictures: the screen shows them, nothing of the game depends on them -----------
    virtual void GetScore_Show(eng::Vec2 /*at*/, int /*points*/, int /*colour*/) {}
    virtual void Run_HeChengAC(eng::Vec2 /*at*/) {}          // a merge
    virtual void Run_ObstaclesRemoveAC(eng::Vec2 /*at*/) {}  // a stone broke
    virtual void Editor_Action(eng::Vec2 /*from*/, eng::Vec2 /*to*/) {}  // a prop's flight
    virtual void KuangHuan_Banner() {}                       // the frenzy begins
    // The achievement word of chain count `chain` (the board's Combo_Num) at `at`, and the
    // chain bonus: the first call for a new count adds C_Fight_Layer::ChengJiu_Bonus() to the
    // score and returns it; a call for the count of the previous call adds and returns 0.
    // (The bonus is part of the score: an implementation without pictures keeps the last
    // count and calls ChengJiu_Bonus for a new one, as the overlay does.) Without an
    // implementation there is no bonus.
    virtual int AC_ChengJiu(int /*chain*/, eng::Vec2 /*at*/) { return 0; }
    // A press on the board may start a move: the next AC_ChengJiu starts a new chain.
    virtual void Move_Begun() {}

    // ---- props, pause and input ----------------------------------------------------------------
    virtual bool IsPause() const { return false; }    // the pause panel is open
    virtual bool IsPropRun() const { return false; }  // a prop is being used: no swaps
    // The prop that waits for taps on the board: Prop::ZhiHuanKa (two picks to swap) or
    // Prop::XiaoTieChui (one to smash), else 0.
    virtual int Prop_Armed() const { return 0; }
    virtual void ZhiHuanKa_Picked(bool /*in_tutorial*/) {}  // the swap card's two picks are made
    virtual void Prop_Used(int /*prop*/) {}  // the swap card's swap or the hammer's smash is over
    virtual void Reshuffled() {}             // the board was reshuffled (by the card or when dead)

    // ---- the guided tutorial (levels 1 to 9) ---------------------------------------------------
    virtual void ZhiYing_Begun() {}  // the screen's menus go off, its touches on
    virtual void ZhiYing_Str_Show_TiShi(int /*level*/, int /*step*/) {}  // the step's text box
    virtual void ZhiYing_Str_Hide() {}                 // the text box goes (the step is done)
    virtual void ZhiYing_Prop_Open(int /*slot*/) {}    // a prop lesson's prop slot works again

    // ---- the letterbox of the design frame ---------------------------------------------------
    // The screen's window scale and margin (horizontal when `margin_x`); false while it has
    // none, and the board computes them from the window itself.
    virtual bool Letterbox(float& /*scale*/, float& /*margin*/, bool& /*margin_x*/) const { return false; }
};
