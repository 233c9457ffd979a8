// The prop bar of the level: four slots of the level's offer with the stock or the price, the
// rules of when a prop may be used, spending and saving the stock, and what each prop does to
// the board. The swap card and the hammer are aimed by the board's touch handler.
#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "common/Prop_Record.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"

using common::File_Sprite;
using common::Frame_Sprite;

namespace {
// Two by two in the panel's frame: slots 1 and 2 at y 116, slots 3 and 4 at y 44. Slots count from
// 1, so the index is slot - 1.
const eng::Vec2 kSlotButton[4] = {{45, 116}, {125, 116}, {45, 44}, {125, 44}};
// Where a prop's flight starts, in the overlay's frame.
const eng::Vec2 kSlotOrigin[4] = {{70, 130}, {150, 130}, {70, 56}, {150, 56}};
// Seconds from drawing a monster to giving it its skill; the overlay's flight starts at the same
// moment.
const float kMakeSpecialTime = 1.2f;
const float kReshuffleTime = 1.7f;
const int kHourglassSeconds = 30;

// Must hold before ALL_Prop_Num or Prop_Record_Of is used, as their results are dereferenced
// without a null test.
bool Is_Prop_Kind(int kind) { return kind >= Prop::First && kind <= Prop::Last; }
bool Is_Slot(int slot) { return slot >= 1 && slot <= 4; }

// A monster leaves this set as soon as its Skill_ID changes. Prop_Open relies on that to keep from
// drawing the same one twice.
bool Is_Plain(const C_Lattice& c) {
    const C_Monster* m = c.Monster;
    return c.IsLattice && m && !m->IsNull() && m->Skill_ID == Skill::Plain && Kind::Is_Colour(m->Monster_ID);
}

// Up and to the right of the button: slot 1 gives (45 + 25, 116 + 20) = (70, 136).
eng::Vec2 Count_Point(int slot) { return kSlotButton[slot - 1] + eng::Vec2(25, 20); }
}  // namespace

int C_Fight_Scene::Plain_Monster_Count() const {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board) return 0;
    int n = 0;
    for (auto& column : board->Lattice)
        for (const C_Lattice& c : column)
            if (Is_Plain(c)) ++n;
    return n;
}

// Draws a number in one of two ways, a negative value showing as 0. As a price each digit is a
// separate child of `parent`, so the number goes only when the parent goes. As a stock count the
// later digits hang from the first, so removing the returned sprite takes away the whole number;
// the caller keeps that pointer and passes it back as `old`.
eng::Sprite* C_Fight_Scene::Prop_NumShow(int value, eng::Sprite* old, eng::Vec2 p, eng::Node* parent,
                                         bool asPrice) {
    if (!parent) return nullptr;
    const std::string digits = common::Digits(value < 0 ? 0 : value);
    if (asPrice) {
        eng::Sprite* first = nullptr;
        for (size_t j = 0; j < digits.size(); ++j) {
            eng::Sprite* d = File_Sprite(common::Fmt("Num/PropNum/%d.png", digits[j] - '0'));
            d->setPosition(p + eng::Vec2(14.0f * j, 0));
            parent->addChild(d, 1);
            if (!first) first = d;
        }
        return first;
    }
    // With p.x = 70, one digit lands at 70 + 2 - 0 = 72, and the first of two digits at 72 - (28 -
    // 14) = 58.
    if (old) old->removeFromParent();
    // The number ends where a single digit would: longer numbers grow to the left.
    p = p + eng::Vec2(2, 2) - eng::Vec2(14.0f * digits.size() - 14, 0);
    eng::Sprite* first = nullptr;
    for (size_t j = 0; j < digits.size(); ++j) {
        eng::Sprite* d = File_Sprite(common::Fmt("Num/PropNum/%d.png", digits[j] - '0'));
        if (!first) {
            d->setPosition(p);
            parent->addChild(d, 3);
            first = d;
        } else {
            // Placed in the first digit's own frame, not the panel's: the second digit is at x 21,
            // the third at 35.
            d->setPosition(21 + 14.0f * (j - 1), 10);
            first->addChild(d, 1);
        }
    }
    return first;
}

// Replaces any tag the slot has. The price digits are children of the tag, so removing the tag is
// enough to clear them.
void C_Fight_Scene::Prop_Price_Tag(int slot, int kind) {
    if (!Prop_Ditu || !Is_Slot(slot)) return;
    if (Prop_Price_Show[slot - 1]) Prop_Price_Show[slot - 1]->removeFromParent();
    eng::Sprite* tag = Frame_Sprite("Prop_Price.png");
    tag->setPosition(kSlotButton[slot - 1] + eng::Vec2(0, -20));
    Prop_Ditu->addChild(tag, 3);
    Prop_Price_Show[slot - 1] = tag;
    Prop_NumShow(ALL_Prop_Price(kind), nullptr, {25, 10}, tag, true);
}

// Brings the count and the price tag in line with the stock. Prop_Disarm needs it when a refund
// lifts the stock from 0 to 1: the count is redrawn and the tag goes. A slot whose button was
// never built is skipped.
void C_Fight_Scene::Prop_Slot_Redraw(int slot) {
    if (!Prop_Ditu || !Is_Slot(slot) || !Prop_Item[slot - 1]) return;
    const int kind = ALL_XML_Scene.Get_PropID(slot);
    if (!Is_Prop_Kind(kind)) return;
    const int stock = *ALL_Prop_Num(kind);
    // Prop_NumShow removes the old sprite, so the stored pointer has to be replaced by the one it
    // returns.
    Prop_Num_Show[slot - 1] = Prop_NumShow(stock, Prop_Num_Show[slot - 1], Count_Point(slot), Prop_Ditu, false);
    if (stock < 1) {
        Prop_Price_Tag(slot, kind);
    } else if (Prop_Price_Show[slot - 1]) {
        Prop_Price_Show[slot - 1]->removeFromParent();
        Prop_Price_Show[slot - 1] = nullptr;
    }
}

// The callback captures the slot, not the kind; BTN_Prop looks the kind up again at each press.
// The menu is kept so that pausing and the lessons can switch this one button on and off.
void C_Fight_Scene::UI_PropBTN_Init(eng::Vec2 p, int kind, eng::Sprite* panel, int slot) {
    if (!panel || !Is_Slot(slot) || !Is_Prop_Kind(kind)) return;
    eng::Sprite* normal = Frame_Sprite(common::Fmt("BTN_Prop_%d.png", kind));
    eng::Sprite* pressed = Frame_Sprite(common::Fmt("BTN_Prop_%d.png", kind));
    pressed->setColor({140, 140, 140});
    auto* item = eng::MenuItem::create(normal, pressed, [this, slot](eng::MenuItem* s) {
        switch (slot) {
        case 1: BTN_Prop_1(s); break;
        case 2: BTN_Prop_2(s); break;
        case 3: BTN_Prop_3(s); break;
        default: BTN_Prop_4(s); break;
        }
    });
    item->setPosition(p);
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    panel->addChild(menu, 0);
    Prop_Item[slot - 1] = item;
    Prop_Menu[slot - 1] = menu;

    const int stock = *ALL_Prop_Num(kind);
    Prop_Num_Show[slot - 1] = Prop_NumShow(stock > 0 ? stock : 0, nullptr, Count_Point(slot), panel, false);
    if (stock < 1) Prop_Price_Tag(slot, kind);
}

void C_Fight_Scene::BTN_Prop_1(eng::MenuItem*) { BTN_Prop(1); }
void C_Fight_Scene::BTN_Prop_2(eng::MenuItem*) { BTN_Prop(2); }
void C_Fight_Scene::BTN_Prop_3(eng::MenuItem*) { BTN_Prop(3); }
void C_Fight_Scene::BTN_Prop_4(eng::MenuItem*) { BTN_Prop(4); }

// A press passes through these steps in order: clear the board's hint, check that play is on,
// advance a lesson, take back an armed prop, and only then test and spend. The hint goes even when
// the press is refused afterwards.
void C_Fight_Scene::BTN_Prop(int slot) {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board) return;
    board->TiShi_Remove();
    if (board->End_State != Level_End::Playing || !board->IsBegin_Btn) return;

    // The prop lessons of the tutorial levels.
    if (board->IsZhiYing) {
        C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
        auto remove_text = [overlay] {
            if (overlay && overlay->ZhiYing_StrKuang) {
                overlay->ZhiYing_StrKuang->removeFromParent();
                overlay->ZhiYing_StrKuang = nullptr;
            }
        };
        // Each lesson answers to one slot on one level: slot 1 on levels 4 and 8, slot 4 on levels
        // 6 and 9. The slot's menu is turned off so that another press does not advance the lesson
        // again. There is no return here, so the same press goes on to use the prop.
        eng::Menu* menu = Prop_Menu[slot - 1];
        if (slot == 1 && ALL_Chouse_GuanQia == 4) {
            board->ZhiYing_PD_IDJia();
            if (menu) menu->setEnabled(false);
        } else if (slot == 1 && ALL_Chouse_GuanQia == 8) {
            board->ZhiYing_IsNextDown = true;
            if (menu) menu->setEnabled(false);
            remove_text();
        } else if (slot == 4 && ALL_Chouse_GuanQia == 6) {
            board->ZhiYing_PD_IDJia();
            if (menu) menu->setEnabled(false);
        } else if (slot == 4 && ALL_Chouse_GuanQia == 9) {
            board->ZhiYing_IsNextRemove = true;
            remove_text();
            if (menu) menu->setEnabled(false);
        }
    }

    common::Sound("Music/Sound/button.ogg");
    // This comes before the use test, because an armed prop keeps IsPropRun set and
    // Porp_PD_IsCanUse would refuse the press that should take it back.
    if (Prop_Can_Disarm(slot)) {
        Prop_Disarm(slot);
        return;
    }
    const int kind = ALL_XML_Scene.Get_PropID(slot);
    if (Porp_PD_IsCanUse(kind)) PropBTN_Count(kind, slot);
}

// --- armed props ---------------------------------------------------------------------------------

void C_Fight_Scene::Prop_Arm(int slot, int kind) {
    // Has to come first: it resets Armed_Slot to 0 and drops the former glow, hint and check.
    Prop_Armed_Clear();
    if (!Prop_Ditu || !Is_Slot(slot)) return;
    Armed_Slot = slot;
    Armed_Glow = Frame_Sprite("Prop_Armed.png");
    Armed_Glow->setPosition(kSlotButton[slot - 1]);
    // Depth 2 puts the glow over the button's menu (0) and under the count and the price tag (3).
    Prop_Ditu->addChild(Armed_Glow, 2);
    Armed_Glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(0.4f, 110), eng::FadeTo::create(0.4f, 255))));
    if (kind == Prop::XiaoTieChui && UI_Node) {
        XiaoTieChui_TiShi = File_Sprite("ZhiYing/XiaoTieChui_TiShi.png");
        XiaoTieChui_TiShi->setPosition(420, 17);
        UI_Node->addChild(XiaoTieChui_TiShi, 1);
    }
    // The board ends the use (the smash, the swap) by clearing the prop's flag.
    schedule("prop_armed", [this](float) {
        if (!IsZhiHuanKa && !IsXiaoTieChui) Prop_Armed_Clear();
    });
}

// Armed_Slot is 0 while nothing is armed, which matches none of the slots 1 to 4.
bool C_Fight_Scene::Prop_Can_Disarm(int slot) const {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    // Not in a lesson (it waits for the prop's use), nor once a swap card's swap is on its way.
    return board && slot == Armed_Slot && !board->IsZhiYing && !board->ZhiHuanKa_IsRun &&
           (IsZhiHuanKa || IsXiaoTieChui);
}

// Undoes what PropBTN_Count_2 and Prop_Open did for an armed prop: lowers its flag, forgets the
// picks, frees the prop lock and gives the unit back. With one owned, arming leaves 0 and a price
// tag; disarming restores 1 and removes the tag.
void C_Fight_Scene::Prop_Disarm(int slot) {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    const int kind = ALL_XML_Scene.Get_PropID(slot);
    if (!board || !Is_Prop_Kind(kind)) return;
    if (IsZhiHuanKa) {
        IsZhiHuanKa = false;
        board->Prop_Monster_1 = board->Prop_Monster_2 = nullptr;
        if (ZhiHuanKa_TiShi) ZhiHuanKa_TiShi->removeFromParent();
        ZhiHuanKa_TiShi = nullptr;
        setTouchEnabled(false);
    }
    IsXiaoTieChui = false;
    Prop_Done();
    // The unit was taken when the prop was armed, not when it struck, so taking it back adds one.
    int& owned = *ALL_Prop_Num(kind);
    owned += 1;
    My_SaveInt(Prop_Record_Of(kind)->Save_Key, owned);
    Prop_Slot_Redraw(slot);
    Prop_Armed_Clear();
    eng::KeyValueStore::get().flush();
}

// May be called with nothing armed: the pointers are tested, then nulled. The swap card's hint is
// not handled here; Prop_Disarm or Fight_Board_Events::ZhiHuanKa_Picked takes it down.
void C_Fight_Scene::Prop_Armed_Clear() {
    unschedule("prop_armed");
    if (Armed_Glow) Armed_Glow->removeFromParent();
    if (XiaoTieChui_TiShi) XiaoTieChui_TiShi->removeFromParent();
    Armed_Glow = XiaoTieChui_TiShi = nullptr;
    Armed_Slot = 0;
}

bool C_Fight_Scene::Porp_PD_IsCanUse(int kind) {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board || !board->IsCanTouch) return false;
    // One prop at a time: a second one pressed while the first is still being applied (or
    // armed) would leave its own flag set with nothing left to clear it.
    if (IsPropRun || IsPause) return false;
    // The limits match the number of monsters Prop_Open changes: 3, 2 and 1. With two plain
    // monsters left PaiPaiDan is refused and MiNiDan allowed. Extra time makes sense only on a
    // timed level.
    switch (kind) {
    case Prop::PaiPaiDan: return Plain_Monster_Count() > 2;
    case Prop::MiNiDan: return Plain_Monster_Count() > 1;
    case Prop::CaiSeDan: return Plain_Monster_Count() >= 1;
    case Prop::ChongZuKa: return !IsChongZuKa;
    case Prop::ZhiHuanKa: return !IsZhiHuanKa;
    case Prop::ShiShaLou: return ALL_XML_Scene.Get_IsTime();
    case Prop::XiaoTieChui: return !IsXiaoTieChui;
    default: return false;
    }
}

void C_Fight_Scene::PropBTN_Count(int kind, int slot) {
    if (!Is_Prop_Kind(kind)) return;
    PropBTN_Count_2(*ALL_Prop_Num(kind), slot, kind);
}

// Either leads to the shop or spends one unit and opens the prop. Callers are expected to have
// asked Porp_PD_IsCanUse first; nothing here repeats that test.
void C_Fight_Scene::PropBTN_Count_2(int stock, int slot, int kind) {
    if (!Is_Prop_Kind(kind) || !Is_Slot(slot)) return;
    if (stock < 1) {
        // None owned: the shop's prop page. Without a shop the bar stays as it is.
        if (!Fight_Links::Shop_Show) return;
        // BTN_Pause is a toggle, so the code remembers whether this call did the pausing. If the
        // shop does not open, only that pause is undone.
        const bool paused_here = !IsPause;
        if (paused_here) BTN_Pause(nullptr);
        if (!Fight_Links::Shop_Show(2) && paused_here && IsPause) BTN_Pause(nullptr);
        return;
    }
    if (kind == Prop::ZhiHuanKa) {
        if (ZhiHuanKa_TiShi) ZhiHuanKa_TiShi->removeFromParent();
        ZhiHuanKa_TiShi = File_Sprite("ZhiYing/ZhiHuan_Ka_TiShi.png");
        ZhiHuanKa_TiShi->setPosition(420, 17);
        if (UI_Node) UI_Node->addChild(ZhiHuanKa_TiShi, 1);
        else addChild(ZhiHuanKa_TiShi, 1);
        // A tap off the board then forgets the first pick.
        setTouchEnabled(true);
    }
    // Payment is saved before the prop takes effect. With a stock of 1, owned becomes 0 and the
    // price tag appears beside the count.
    int& owned = *ALL_Prop_Num(kind);
    owned = stock - 1;
    My_SaveInt(Prop_Record_Of(kind)->Save_Key, owned);
    if (owned == 0) Prop_Price_Tag(slot, kind);
    Prop_Open(kind, slot);
    if (Prop_Ditu) Prop_Num_Show[slot - 1] = Prop_NumShow(owned, Prop_Num_Show[slot - 1], Count_Point(slot), Prop_Ditu, false);
}

// Ends a prop's turn. Until it runs, Porp_PD_IsCanUse refuses further props and the pause button
// stays off.
void C_Fight_Scene::Prop_Done() {
    IsPropRun = false;
    if (Pause_Menu) Pause_Menu->setEnabled(true);
}

// Takes the prop lock and starts the effect. When Prop_Done releases the lock depends on the kind:
// at once for the added time, after a delay for the special monsters and the reshuffle, and for an
// armed prop when the board reports its use or the player takes it back.
void C_Fight_Scene::Prop_Open(int kind, int slot) {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board || !Is_Slot(slot)) return;
    IsPropRun = true;
    if (Pause_Menu) Pause_Menu->setEnabled(false);
    const eng::Vec2 origin = kSlotOrigin[slot - 1];
    C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();

    switch (kind) {
    case Prop::PaiPaiDan:
    case Prop::MiNiDan:
    case Prop::CaiSeDan: {
        const int count = kind == Prop::PaiPaiDan ? 3 : kind == Prop::MiNiDan ? 2 : 1;
        // For PaiPaiDan the column skill is only a provisional mark; its callback draws row or
        // column.
        const int skill = kind == Prop::PaiPaiDan  ? Skill::Line_Column
                          : kind == Prop::MiNiDan ? Skill::Mini_Bomb
                                                  : Skill::Colour_Bomb;
        for (int i = 0; i < count; ++i) {
            // Use was allowed only with enough plain monsters, and each pick stops being plain
            // at once, so the draw always ends; the check keeps it so if the board changed.
            if (Plain_Monster_Count() == 0) break;
            C_Lattice* cell = nullptr;
            // Draws x from 0 to 8 and y from 0 to 6 until the cell holds a plain monster, so
            // missing cells and special monsters just cost another draw.
            do {
                cell = board->Lattice_At(static_cast<int>(My_Random() % 9), static_cast<int>(My_Random() % 7));
            } while (!cell || !Is_Plain(*cell));
            C_Monster* m = cell->Monster;
            const unsigned serial = m->Serial;
            m->Skill_ID = skill;
            if (overlay) overlay->Editor_Action(origin, cell->Lattice_Point);
            runAction(eng::Sequence::create(
                eng::DelayTime::create(kMakeSpecialTime), eng::CallFunc::create([this, kind, m, serial](eng::Node* n) {
                    // The record may be gone by now; its address may even hold a new one.
                    C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This();
                    // A monster that is gone arrives as null. The callback still runs, because it
                    // also has to call Prop_Done.
                    C_Monster* same = b ? b->Monster_Get(m, serial) : nullptr;
                    if (kind == Prop::PaiPaiDan) Prop_HuiDiao_PaiPaiDan(n, same);
                    else if (kind == Prop::MiNiDan) Prop_HuiDiao_MiNiDan(n, same);
                    else Prop_HuiDiao_CaiSeDan(n, same);
                })));
        }
        break;
    }
    case Prop::ChongZuKa:
        IsChongZuKa = true;
        // The reshuffled board is settled again before the player may swap: input comes back
        // with that settle pass, which is the board's one scheduled pass meanwhile.
        board->IsCanTouch = false;
        board->ALL_Monster_Change();
        // If a settle pass is already pending, it serves this reshuffle too and no second one is
        // queued.
        if (!board->IsSettle) {
            board->IsSettle = true;
            board->runAction(eng::Sequence::create(
                eng::DelayTime::create(kReshuffleTime), eng::CallFunc::create([board](eng::Node*) { board->ALL_PD_Remove(); })));
        }
        // This releases only the prop lock. IsChongZuKa is lowered separately, by
        // Fight_Board_Events::Reshuffled.
        runAction(eng::Sequence::create(eng::DelayTime::create(kReshuffleTime),
                                        eng::CallFunc::create([this](eng::Node* n) { Prop_HuiDiao_ChongZuKard(n); })));
        break;
    case Prop::ZhiHuanKa:
        // The flag must be up before Prop_Arm starts its check, which removes the glow as soon as
        // it finds both flags down.
        IsZhiHuanKa = true;
        Prop_Arm(slot, kind);
        break;
    case Prop::ShiShaLou:
        if (ALL_XML_Scene.Get_IsTime()) {
            // Both values grow so that the time left cannot pass the maximum: 50 of 60 becomes 80
            // of 90, where raising only the first would give 80 of 60.
            Time_Num += kHourglassSeconds;
            Time_Max += kHourglassSeconds;
        }
        Prop_Done();
        Time_Count(Time_Num);
        break;
    case Prop::XiaoTieChui:
        IsXiaoTieChui = true;
        Prop_Arm(slot, kind);
        break;
    default: Prop_Done(); break;
    }
}

namespace {
// The monster picked 1.2 s ago, if it is still on the board.
bool Still_There(C_Monster* m) {
    // True also means the board exists, so the callbacks below fetch it again without a null test.
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    return board && board->Monster_IsOnBoard(m);
}
}  // namespace

// An odd draw gives the row skill, an even one the column skill. Prop_Done stands outside the
// test, so the lock is released even if the monster has gone.
void C_Fight_Scene::Prop_HuiDiao_PaiPaiDan(eng::Node*, C_Monster* m) {
    if (Still_There(m))
        C_Fight_Layer::Get_FightLayer_This()->Monster_GetSkill(My_Random() % 2 ? Skill::Line_Row : Skill::Line_Column, m);
    Prop_Done();
}

void C_Fight_Scene::Prop_HuiDiao_MiNiDan(eng::Node*, C_Monster* m) {
    if (Still_There(m)) C_Fight_Layer::Get_FightLayer_This()->Monster_GetSkill(Skill::Mini_Bomb, m);
    Prop_Done();
}

void C_Fight_Scene::Prop_HuiDiao_CaiSeDan(eng::Node*, C_Monster* m) {
    if (Still_There(m)) C_Fight_Layer::Get_FightLayer_This()->Monster_GetSkill(Skill::Colour_Bomb, m);
    Prop_Done();
}

void C_Fight_Scene::Prop_HuiDiao_ChongZuKard(eng::Node*) { Prop_Done(); }
