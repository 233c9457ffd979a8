// The level with keys or a game controller: a cursor over the board that the directions move
// from lattice to lattice. A pick presses the monster under the cursor exactly as a finger
// would (the board, the guide and the props' aiming see an ordinary touch); when the board
// holds that press for a swap, the next direction drags it onto the neighbour that way, and a
// second pick or Back lets it go; Back also puts back a prop that waits for its target.
// Whatever the cursor does not take (Tab, Enter on a marked button, Escape when nothing is held
// or armed) is the focus mark's (engine/Input.h).
#include <cstdlib>

#include "board/C_Fight_Layer.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"
#include "fight/LevelDump.h"
#include "fight/LevelScript.h"

namespace {
eng::Vec2 Window_Point(int x, int y) { return LevelScript::Design_To_Window(LevelScript::Lattice_Centre(x, y)); }
}  // namespace

bool C_Fight_Scene::Cursor_Can_Play() const {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
    if (!board || !overlay || !board->IsBegin || board->End_State != Level_End::Playing || IsPause) return false;
    return !overlay->Speaker_1 && LevelDump::Open_Panel() == "none";
}

bool C_Fight_Scene::onNav(eng::Nav move) {
    if (!Cursor_Can_Play()) {
        if (Cursor_Held) Cursor_Release(LevelScript::Lattice_Centre(Cursor_X, Cursor_Y));
        if (Cursor_Sprite) Cursor_Sprite->setVisible(false);
        return false;
    }
    const bool first = !Cursor_Sprite;
    Cursor_Show();
    if (eng::isDirection(move)) {
        const int dx = move == eng::Nav::Left ? -1 : move == eng::Nav::Right ? 1 : 0;
        const int dy = move == eng::Nav::Down ? -1 : move == eng::Nav::Up ? 1 : 0;
        if (Cursor_Held) {
            // The held monster is dragged onto its neighbour and let go there: a swap.
            const eng::Vec2 to = LevelScript::Lattice_Centre(Cursor_X + dx, Cursor_Y + dy);
            eng::Director::get().touchMoved(kCursorTouch, LevelScript::Design_To_Window(to));
            Cursor_Release(to);
        } else if (!first) {
            Cursor_Step(dx, dy);  // the first key only shows where the cursor is
        }
        return true;
    }
    if (move == eng::Nav::Pick) {
        if (Cursor_Held) Cursor_Release(LevelScript::Lattice_Centre(Cursor_X, Cursor_Y));
        else Cursor_Press();
        return true;
    }
    if (move == eng::Nav::Back && Cursor_Held) {
        Cursor_Release(LevelScript::Lattice_Centre(Cursor_X, Cursor_Y));
        return true;
    }
    if (move == eng::Nav::Back && Prop_Can_Disarm(Armed_Slot)) {
        Prop_Disarm(Armed_Slot);  // an armed prop waits for a target: Back puts it back
        return true;
    }
    return false;
}

void C_Fight_Scene::Cursor_Show() {
    C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!overlay || !overlay->Up_Node || !board) return;
    if (!Cursor_Sprite) {
        // Over the board, below the guide's boxes and the panels of the overlay.
        Cursor_Sprite = eng::Sprite::create("ZhiYing/Board_Cursor.png");
        overlay->Up_Node->addChild(Cursor_Sprite, 0);
        if (!board->Lattice_At(Cursor_X, Cursor_Y)) Cursor_Step(0, 0);
    }
    Cursor_Sprite->setVisible(true);
    Cursor_Sprite->setPosition(LevelScript::Lattice_Centre(Cursor_X, Cursor_Y));
}

void C_Fight_Scene::Cursor_Step(int dx, int dy) {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board) return;
    // The next lattice that way, over holes; none: the cursor stays. (0, 0): the nearest one.
    if (dx == 0 && dy == 0) {
        int best = -1;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y)
                if (board->Lattice_At(x, y)) {
                    const int d = std::abs(x - Cursor_X) + std::abs(y - Cursor_Y);
                    if (best < 0 || d < best) best = d, Cursor_X = x, Cursor_Y = y;
                }
    } else {
        for (int x = Cursor_X + dx, y = Cursor_Y + dy; x >= 0 && x < 9 && y >= 0 && y < 7; x += dx, y += dy)
            if (board->Lattice_At(x, y)) {
                Cursor_X = x;
                Cursor_Y = y;
                break;
            }
    }
    if (Cursor_Sprite) Cursor_Sprite->setPosition(LevelScript::Lattice_Centre(Cursor_X, Cursor_Y));
}

void C_Fight_Scene::Cursor_Press() {
    const eng::Vec2 at = Window_Point(Cursor_X, Cursor_Y);
    eng::Director::get().touchBegan(kCursorTouch, at);
    // The press reaches the board in the next frame. If the board holds it for a swap, the
    // cursor holds it too; anything else (a guide's text step, a prop's target, a refused
    // lattice) was a tap, and the press ends at once.
    scheduleOnce("cursor_press", [this, at](float) {
        C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
        if (board && board->IsTouching) {
            Cursor_Held = true;
            if (Cursor_Sprite)
                Cursor_Sprite->runAction(eng::RepeatForever::create(
                    eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.12f), eng::ScaleTo::create(0.25f, 1.0f))));
        } else {
            eng::Director::get().touchEnded(kCursorTouch, at);
        }
    }, 0);
}

void C_Fight_Scene::Cursor_Release(eng::Vec2 design) {
    eng::Director::get().touchEnded(kCursorTouch, LevelScript::Design_To_Window(design));
    Cursor_Held = false;
    if (Cursor_Sprite) {
        Cursor_Sprite->stopAllActions();
        Cursor_Sprite->setScale(1);
    }
}
