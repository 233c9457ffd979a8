// The help pages: three pictures of the rules paged by dragging sideways, three dots for the
// page shown and a close button. One lives hidden in the title scene and one in each level
// scene; it keeps its page between openings. Everything it draws is clipped to the pages'
// window, the design rectangle from (200, 60) to (600, 420).
#pragma once
#include <vector>

#include "engine/Engine.h"

class C_Help_Layer : public eng::Layer {
public:
    static C_Help_Layer* create();
    // The help layer of the scene built last; null while none is alive.
    static C_Help_Layer* Get_Help_This();
    ~C_Help_Layer() override;
    bool init();
    void My_InIt();

    void Help_Show();
    void Help_Remove();
    void BTN_Back(eng::MenuItem* sender);
    // Changes the page (next or previous) or keeps it (stay), and slides the strip there.
    void NodeMove(bool next, bool stay);

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;
    bool onNav(eng::Nav move) override;  // left and right turn the pages, as a drag does

    float Window_Scale = 1;
    bool Window_IsMoveX = false;
    float Window_Move = 0;
    eng::Node* Window_Node = nullptr;
    eng::Node* Page_Node = nullptr;
    eng::Sprite* Help_DiTu = nullptr;
    eng::Sprite* Page_Show = nullptr;
    eng::Vec2 Last_Point;
    float Move_Total = 0;
    int Page_Num = 1;
    bool IsFrom_Pause = false;

private:
    C_Help_Layer() = default;
};
