// The level editor's screen (lattice-monsters --editor [LEVEL], docs/editor.md): the board as
// the level screen draws it, the tools, the attribute panel, the checker's problems, and the
// Save, Play, New, Undo and Redo buttons, all with keys. The model is Level_Editor.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "meta/Level_Editor.h"
#include "meta/Level_Estimate.h"

class C_Level_Editor : public eng::Layer {
public:
    // Opens the editor's model on `level` (0: the first) of the data's level file. False with
    // `error` when the file cannot be read or lacks the level.
    static bool Start(int level, std::string& error);
    static eng::Scene* scene();
    static C_Level_Editor* create();
    static C_Level_Editor* Get_This();
    static Level_Editor& Model();

    bool init();
    void onExit() override;
    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    bool onLetter(char c, bool ctrl) override;

    // Where a lattice's centre, and the centre of a named button, are in window pixels (tests
    // and the documentation's pictures touch them).
    eng::Vec2 Lattice_Point(int x, int y) const;
    eng::Vec2 Button_Point(const std::string& name) const;
    bool Has_Button(const std::string& name) const;
    // The line of news under the title: what the last action did.
    const std::string& Status() const { return status_; }

    void Save();
    void Play();  // the level as edited, in the real level screen; back here when it ends
    // The bots over `Estimate_Seeds()` seeds in the background; again while it runs: cancel.
    void Estimate();
    static Level_Estimate& Estimator();
    static int& Estimate_Seeds();

private:
    struct Button {
        std::string name;
        eng::Rect rect;  // design points
        std::function<void()> fn;
    };
    void Redraw();
    void Draw_Board();
    void Draw_Panel();
    void Draw_Tools();
    void Add_Button(const std::string& name, const std::string& text, float x, float y, float w, float h,
                    std::function<void()> fn, bool lit = false);
    eng::Label* Text(const std::string& s, float x, float y, float size, eng::Color3 c = {255, 255, 255},
                     eng::Node* parent = nullptr);
    void Box(float x, float y, float w, float h, eng::Color4 c, eng::Node* parent, int z = 0);
    void Act(bool changed, const std::string& what);
    void Draw_Estimate(float y);
    void Estimate_Poll();

    std::vector<Button> buttons_;
    eng::Node* window_ = nullptr;
    eng::Node* board_ = nullptr;
    eng::Node* ui_ = nullptr;
    std::string status_;
    bool confirm_leave_ = false;
};
