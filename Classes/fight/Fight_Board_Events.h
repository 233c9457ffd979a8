// The level screen's side of the board's table of calls (Board_Events.h): each call goes to the
// live HUD (C_Fight_Scene) or overlay (C_Fight_Layer_2), the method of the same design name
// where there is one, and does nothing while that layer is gone. The fight scene hands it to
// the board it builds.
#pragma once
#include "board/Board_Events.h"

class Fight_Board_Events final : public Board_Events {
public:
    static Fight_Board_Events& Get();  // the one table (it keeps no state of its own)

    void Score_Count(int score) override;
    void Step_Count(int moves) override;
    void Time_Pass(float seconds) override;
    bool Time_Pass_Is_Quiet(float seconds) const override;
    void Time_Out() override;
    void Goal_Done(int slot, int kind) override;
    int Goal_Left(int slot) const override;
    bool Last_Count_VicOrDef() override;
    void Victory(int stars) override;
    void Defeated(bool moves_ran_out) override;

    void GetScore_Show(eng::Vec2 at, int points, int colour) override;
    void Run_HeChengAC(eng::Vec2 at) override;
    void Run_ObstaclesRemoveAC(eng::Vec2 at) override;
    void Editor_Action(eng::Vec2 from, eng::Vec2 to) override;
    void KuangHuan_Banner() override;
    int AC_ChengJiu(int chain, eng::Vec2 at) override;
    void Move_Begun() override;

    bool IsPause() const override;
    bool IsPropRun() const override;
    int Prop_Armed() const override;
    void ZhiHuanKa_Picked(bool in_tutorial) override;
    void Prop_Used(int prop) override;
    void Reshuffled() override;

    void ZhiYing_Begun() override;
    void ZhiYing_Str_Show_TiShi(int level, int step) override;
    void ZhiYing_Str_Hide() override;
    void ZhiYing_Prop_Open(int slot) override;

    bool Letterbox(float& scale, float& margin, bool& margin_x) const override;
};
