// The guided tutorial of levels 1 to 9, board side: the dimming layer and the lesson cells lifted
// above it, which touches and drags a lesson step accepts, and the step tables. The text boxes
// belong to the overlay (C_Fight_Layer_2_ZhiYing.cpp). The tables only make sense with the fixed
// boards of levels 1 to 9 in our level file.
#include "board/C_Fight_Layer.h"

#include <initializer_list>

#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "level_data/XML_Scene_Load.h"

namespace {

const int Z_Normal = 3;
const int Z_Dim = 9;
const int Z_Lesson = 10;

struct Cell {
    int x, y;
};

// A demonstrated swap: either of its two cells may start it, each towards the other. A step
// that demonstrates one direction only has no second cell (b.x < 0).
struct Swap_Step {
    int level, step;
    Cell a;
    int a_dir;  // Dir:: towards b
    Cell b;
    int b_dir;
};

const Swap_Step Swap_Steps[] = {
    {1, 0, {4, 3}, Dir::Up, {4, 4}, Dir::Down},
    {2, 0, {3, 2}, Dir::Up, {3, 3}, Dir::Down},
    {2, 1, {3, 3}, Dir::Right, {4, 3}, Dir::Left},
    {3, 0, {3, 2}, Dir::Right, {4, 2}, Dir::Left},
    {3, 1, {4, 1}, Dir::Up, {4, 2}, Dir::Down},
    {4, 2, {4, 3}, Dir::Up, {4, 4}, Dir::Down},
    {4, 3, {4, 4}, Dir::Right, {-1, -1}, 0},
    {5, 1, {4, 2}, Dir::Up, {4, 3}, Dir::Down},
    {6, 1, {6, 2}, Dir::Up, {6, 3}, Dir::Down},
    {7, 0, {2, 2}, Dir::Up, {2, 3}, Dir::Down},
    {7, 1, {1, 3}, Dir::Right, {2, 3}, Dir::Left},
    {7, 3, {5, 3}, Dir::Right, {6, 3}, Dir::Left},
};

// Steps a tap anywhere moves on from, per level (index level - 1).
const std::initializer_list<int> Text_Steps[9] = {{1, 2}, {}, {}, {0, 1}, {0}, {0}, {2}, {0, 1}, {0, 1}};
// The step whose tap ends the tutorial; the step after it is the level's last, which gives the
// controls back.
const int End_Step[9] = {3, 2, 2, 5, 2, 4, 4, 3, 4};

// The lesson cells drawn above the dimming from the start.
const std::initializer_list<Cell> Lesson_Cells[9] = {
    {{4, 3}, {6, 4}, {5, 4}, {4, 4}},
    {{3, 2}, {2, 3}, {4, 3}, {5, 3}, {3, 3}},
    {{3, 2}, {4, 3}, {4, 2}, {5, 2}, {6, 2}, {4, 4}},
    {},
    {},
    {},
    {{1, 3}, {2, 2}, {3, 3}, {2, 3}},
    {{3, 4}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}},
    {},
};

// What leaving a step changes: cells that go back below the dimming, then cells lifted above it.
struct Step_Change {
    int level, step;
    std::initializer_list<Cell> down, up;
};

const Step_Change Step_Changes[] = {
    {1, 0, {{4, 3}}, {}},
    {2, 0, {{3, 2}}, {{3, 3}, {4, 2}, {4, 3}, {4, 4}}},
    {2, 1, {{4, 3}}, {}},
    {3, 0, {{3, 2}}, {{3, 1}, {4, 1}, {5, 1}}},
    {4, 1, {}, {{4, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}},
    {4, 2, {{4, 3}}, {{4, 4}, {5, 4}}},
    {5, 0, {}, {{4, 3}, {4, 2}}},
    {6, 0, {}, {{6, 3}, {6, 2}}},
    {7, 0, {{2, 2}}, {{1, 3}, {2, 3}, {1, 1}, {1, 2}}},
    {7, 1, {{2, 3}}, {}},
    {7, 2, {}, {{5, 3}, {6, 3}}},
    {8, 0, {{3, 4}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}, {}},
};

bool Is_Tutorial_Level(int level) { return level >= 1 && level <= 9; }

const Swap_Step* Find_Swap(int level, int step) {
    for (const Swap_Step& s : Swap_Steps)
        if (s.level == level && s.step == step) return &s;
    return nullptr;
}

bool Is_Text_Step(int level, int step) {
    if (!Is_Tutorial_Level(level)) return false;
    for (int s : Text_Steps[level - 1])
        if (s == step) return true;
    return false;
}

// Steps that wait for the player to press a prop: the prop buttons are off during a tutorial,
// so the one the step asks for is switched back on, or the guide could never go on.
struct Prop_Step {
    int level, step, slot;
};
const Prop_Step Prop_Steps[] = {{4, 4, 1}, {6, 2, 4}, {8, 2, 1}, {9, 2, 4}};

void Open_Prop_Of_Step(Board_Events& screen, int level, int step) {
    for (const Prop_Step& p : Prop_Steps)
        if (p.level == level && p.step == step) screen.ZhiYing_Prop_Open(p.slot);
}

}  // namespace

int C_Fight_Layer::ZhiYing_GetCeng(int x, int y) {
    const int level = ALL_XML_Scene.Get_GuanQiaNum();
    if (ALL_NewUser_ZhiYing >= level || !Is_Tutorial_Level(ALL_Chouse_GuanQia)) return Z_Normal;
    if (!ZhiYing_Ceng && Board_Node) {
        ZhiYing_Ceng = eng::LayerColor::create({125, 125, 125, 125}, 2000 * ALL_W, 2000 * ALL_H);
        ZhiYing_Ceng->setPosition(-1000 * ALL_W, -1000 * ALL_H);
        Board_Node->addChild(ZhiYing_Ceng, Z_Dim);
    }
    for (const Cell& c : Lesson_Cells[ALL_Chouse_GuanQia - 1])
        if (c.x == x && c.y == y) return Z_Lesson;
    // Hidden until play begins: the board slides in and the banner shows undimmed.
    if (ZhiYing_Ceng) ZhiYing_Ceng->setVisible(false);
    return Z_Normal;
}

void C_Fight_Layer::ZhiYing_Begin() {
    const int level = ALL_XML_Scene.Get_GuanQiaNum();
    if (!Is_Tutorial_Level(ALL_Chouse_GuanQia) || ALL_NewUser_ZhiYing >= level) return;
    // The prop a lesson teaches, for this lesson only: the stock is not saved here.
    int* lesson_prop = nullptr;
    switch (ALL_Chouse_GuanQia) {
        case 4: lesson_prop = &ALL_Prop_Num_ShiShaLou; break;
        case 6: lesson_prop = &ALL_Prop_Num_XiaoTieChui; break;
        case 8: lesson_prop = &ALL_Prop_Num_ChongZuKa; break;
        case 9: lesson_prop = &ALL_Prop_Num_ZhiHuanKa; break;
        default: break;
    }
    if (lesson_prop) *lesson_prop = *lesson_prop > 0 ? *lesson_prop + 1 : 1;
    if (ZhiYing_Ceng) ZhiYing_Ceng->setVisible(true);
    IsZhiYing = true;
    Events().ZhiYing_Begun();
}

bool C_Fight_Layer::ZhiYing_IsSwapStep() const {
    return IsZhiYing && Find_Swap(ALL_Chouse_GuanQia, ZhiYing_Step) != nullptr;
}

bool C_Fight_Layer::ZhiYing_ChouseIsTrue(int x, int y) {
    if (ZhiYing_IsTouch == 1) {
        ZhiYing_IsTouch = 2;
        // The fight scene sees a touch after the board: when the board has just moved the guide
        // on with it (the hammer's smash), the same touch must not move it on again.
        if (ZhiYing_Advance_Time == eng::Director::get().totalTime()) return false;
    }
    const int level = ALL_Chouse_GuanQia;
    if (!Is_Tutorial_Level(level)) return false;
    if (const Swap_Step* s = Find_Swap(level, ZhiYing_Step)) {
        if (s->a.x == x && s->a.y == y) {
            ZhiYing_Direction = s->a_dir;
            return true;
        }
        if (s->b.x >= 0 && s->b.x == x && s->b.y == y) {
            ZhiYing_Direction = s->b_dir;
            return true;
        }
        return false;
    }
    if (Is_Text_Step(level, ZhiYing_Step)) {
        ZhiYing_PD_IDJia();
        return false;
    }
    if (ZhiYing_Step == End_Step[level - 1]) {
        ZhiYing_PD_IDJia();
        IsZhiYing = false;
        if (ZhiYing_Ceng) {
            ZhiYing_Ceng->removeFromParent();
            ZhiYing_Ceng = nullptr;
        }
        return false;
    }
    return false;  // the step waits for a prop action or a settle
}

void C_Fight_Layer::ZhiYing_PD_IDJia() {
    ZhiYing_IsNextDown = false;
    const int level = ALL_Chouse_GuanQia;
    if (!Is_Tutorial_Level(level) || ZhiYing_Step < 0 || ZhiYing_Step > End_Step[level - 1]) return;
    auto set_z = [this](const Cell& c, int z) {
        C_Lattice* cell = Lattice_At(c.x, c.y);
        C_Monster* m = cell ? cell->Monster : nullptr;
        if (!m || !m->Monster_Sprite) return;
        if (eng::Node* parent = m->Monster_Sprite->getParent()) parent->reorderChild(m->Monster_Sprite, z);
    };
    for (const Step_Change& ch : Step_Changes) {
        if (ch.level != level || ch.step != ZhiYing_Step) continue;
        for (const Cell& c : ch.down) set_z(c, Z_Normal);
        for (const Cell& c : ch.up) set_z(c, Z_Lesson);
    }
    ++ZhiYing_Step;
    ZhiYing_Advance_Time = eng::Director::get().totalTime();
    Open_Prop_Of_Step(Events(), level, ZhiYing_Step);
    ZhiYing_Str_Show();
}

void C_Fight_Layer::ZhiYing_Str_Show() {
    Events().ZhiYing_Str_Show_TiShi(ALL_Chouse_GuanQia, ZhiYing_Step);
}
