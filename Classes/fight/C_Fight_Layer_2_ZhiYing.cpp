// The guided tutorial's text boxes on the overlay: one box per step of levels 1 to 9 with the
// step's text and a hand or arrow that shows what to do; a level's last step gives the
// controls back to the player.
#include <cstddef>

#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"

namespace {

enum Pointer_Kind { None, Hand, Arrow };

struct Pointer {
    Pointer_Kind kind = None;
    eng::Vec2 from, to;  // box coordinates
    float time = 0;      // one way
    int slot = 0;        // 1 to 4: points at that prop slot (from and to found when shown)
};

struct Box {
    eng::Vec2 at;  // in Up_Node
    eng::Vec2 text;
    eng::Size area;
    Pointer pointer[2];
};

const eng::Vec2 Box_Half(120, 65);  // half the box picture

// Design point of a lattice's centre.
eng::Vec2 Cell_Centre(int x, int y) { return {220.0f + 60 * x, 60.0f + 60 * y}; }

// The hand's fingertip is 40 left of and 15 above its picture's centre: the picture sits right
// of and below the monster it points at, and moves from the first cell of a swap to the second.
Pointer Hand_Swap(eng::Vec2 box, int x0, int y0, int x1, int y1) {
    const eng::Vec2 corner = box - Box_Half, offset(40, -15);
    return {Hand, Cell_Centre(x0, y0) + offset - corner, Cell_Centre(x1, y1) + offset - corner, 0.5f};
}

// The prop slot a lesson is about: an arrow from the board's side at a slot of the right
// column; the tapping hand at one of the left column, where an arrow would cross its neighbour.
Pointer To_Slot(int slot) {
    Pointer p;
    p.kind = slot % 2 == 0 ? Arrow : Hand;
    p.time = slot % 2 == 0 ? 0.2f : 0.5f;
    p.slot = slot;
    return p;
}

// The pointer's path in the box's coordinates, towards the slot's button as the HUD shows it.
bool Aim_At_Slot(Pointer& p, const eng::Node* box) {
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    const eng::Node* item = hud ? hud->Prop_Item[p.slot - 1] : nullptr;
    if (!item || !box) return false;
    const eng::Size s = item->getContentSize();
    const eng::Vec2 centre = box->convertToNodeSpace(item->convertToWorldSpace({s.width / 2, s.height / 2}));
    const eng::Vec2 right = box->convertToNodeSpace(item->convertToWorldSpace({s.width, s.height / 2}));
    if (p.kind == Arrow) {  // the arrow's tip is the left end of its 56-unit picture
        p.to = eng::Vec2(right.x + 30, right.y);
        p.from = p.to + eng::Vec2(20, 0);
    } else {  // a tap: the fingertip comes down onto the button
        p.to = centre + eng::Vec2(40, -15);
        p.from = p.to + eng::Vec2(8, -10);
    }
    return true;
}

Pointer Box_Arrow(eng::Vec2 from, eng::Vec2 to) { return {Arrow, from, to, 0.2f}; }

const eng::Vec2 Text_Short(117, 70), Text_Long(117, 61), Text_High(117, 58);
const eng::Size Area_Short(180, 60), Area_Long(180, 100);

// The box of (level, step); false for a level's last step and anything outside the tutorials.
bool Find_Box(int level, int step, Box& b) {
    const eng::Vec2 centre(400, 240), top(460, 390), bottom(400, 120);
    auto box = [&b](eng::Vec2 at, eng::Vec2 text, eng::Size area, Pointer p = {}, Pointer q = {}) {
        b = Box{at, text, area, {p, q}};
        return true;
    };
    switch (level * 10 + step) {
        case 10: return box({300, 150}, Text_Short, Area_Short, {Hand, {320, 140}, {320, 200}, 0.5f});
        case 11: return box({300, 200}, Text_Short, Area_Short, Box_Arrow({-20, 140}, {0, 140}));
        case 12: return box({300, 300}, Text_Long, Area_Long, Box_Arrow({-20, 140}, {0, 140}));
        case 13: return box(centre, Text_Short, Area_Short);

        case 20: return box({240, 370}, Text_High, Area_Long, Hand_Swap({240, 370}, 3, 2, 3, 3));
        case 21: return box({240, 150}, Text_High, Area_Long, {Hand, {320, 140}, {380, 140}, 0.5f});
        case 22: return box(centre, Text_Long, Area_Long);

        case 30: return box(top, Text_High, Area_Long, Hand_Swap(top, 3, 2, 4, 2));
        case 31: return box(top, Text_High, Area_Long, Hand_Swap(top, 4, 1, 4, 2));
        case 32: return box(centre, Text_Long, Area_Long);

        case 40: return box(centre, Text_Long, Area_Long);
        case 41: return box(bottom, Text_Long, Area_Long);
        case 42: return box(bottom, Text_Long, Area_Long, Hand_Swap(bottom, 4, 3, 4, 4));
        case 43: return box(bottom, Text_Long, Area_Long, Hand_Swap(bottom, 4, 4, 5, 4));
        case 44: return box(centre, Text_Long, Area_Long, To_Slot(1));
        case 45: return box(centre, Text_Long, Area_Long);

        case 50: return box(top, Text_Long, Area_Long);
        case 51: return box(top, Text_Long, Area_Long, Hand_Swap(top, 4, 2, 4, 3));
        case 52: return box(centre, Text_Long, Area_Long);

        case 60: return box(top, Text_Long, Area_Long);
        case 61: return box(top, Text_Long, Area_Long, Hand_Swap(top, 6, 2, 6, 3));
        case 62: return box(centre, Text_Long, Area_Long, To_Slot(4));
        case 63: return box(centre, Text_Long, Area_Long);
        case 64: return box(centre, Text_Long, Area_Long);

        case 70: return box({560, 370}, Text_Long, Area_Long, Hand_Swap({560, 370}, 2, 2, 2, 3));
        case 71: return box({560, 370}, Text_Long, Area_Long, Hand_Swap({560, 370}, 1, 3, 2, 3));
        case 72: return box({560, 370}, Text_Long, Area_Long);
        case 73: return box(bottom, Text_Long, Area_Long, Hand_Swap(bottom, 5, 3, 6, 3));
        case 74: return box(centre, Text_Long, Area_Long);

        case 80:
            return box({240, 250}, {117, 63}, Area_Long, Box_Arrow({360, 120}, {340, 120}),
                       Box_Arrow({540, -60}, {510, -60}));
        case 81: return box(centre, Text_Long, Area_Long, To_Slot(1));
        case 82: return box(centre, Text_Long, Area_Long, To_Slot(1));
        case 83: return box(centre, Text_Long, Area_Long);

        case 90: return box(top, Text_Long, Area_Long);
        case 91: return box(top, Text_Long, Area_Long, To_Slot(4));
        case 92: return box(top, Text_Long, Area_Long, To_Slot(4));
        case 93: return box(top, Text_Long, Area_Long);
        case 94: return box(centre, Text_Long, Area_Long);
        default: return false;
    }
}

// The step after the one whose tap ends the tutorial.
const int Last_Step[9] = {4, 3, 3, 6, 3, 5, 5, 4, 5};

}  // namespace

void C_Fight_Layer_2::ZhiYing_Str_Show_TiShi(int level, int step) {
    if (level < 1 || level > 9 || step < 0 || step > 6) return;
    if (ZhiYing_StrStep == step) return;
    ZhiYing_StrStep = step;
    if (ZhiYing_StrKuang) {
        ZhiYing_StrKuang->removeFromParent();
        ZhiYing_StrKuang = nullptr;
    }
    if (step == Last_Step[level - 1]) {
        // The lesson is over: the level goes on as a normal one.
        if (C_Fight_Scene* scene = C_Fight_Scene::Get_FightScene_This()) {
            scene->Set_Menus_Enabled(true);
            scene->setTouchEnabled(false);
        }
        if (C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This()) board->scheduleUpdate();
        return;
    }
    Box b;
    if (!Up_Node || !Find_Box(level, step, b)) return;
    ZhiYing_StrKuang = common::File_Sprite("ZhiYing/ZhiYing_StrKuang.png");
    ZhiYing_StrKuang->setPosition(b.at);
    Up_Node->addChild(ZhiYing_StrKuang, 1);
    eng::Label* text = eng::Label::create(ALL_XML_ZhiYing.Get_ZhiYing_Str(step), "Arial", 20, b.area,
                                          eng::HAlign::Left);
    text->setColor({0, 0, 0});
    text->setPosition(b.text);
    ZhiYing_StrKuang->addChild(text, 1);
    for (Pointer& p : b.pointer) {
        if (p.kind == None || (p.slot && !Aim_At_Slot(p, ZhiYing_StrKuang))) continue;
        eng::Sprite* look = common::File_Sprite(p.kind == Hand ? "ZhiYing/ZhiYing_Hand.png" : "ZhiYing/ZhiYing_JianTou.png");
        look->setPosition(p.from);
        ZhiYing_StrKuang->addChild(look, 1);
        look->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveTo::create(p.time, p.to), eng::MoveTo::create(p.time, p.from))));
    }
}
