// The level start panel: the chosen level's number, its best stars, the props it offers and
// the start button that charges stamina and opens the level.
#include <algorithm>

#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Scene.h"
#include "level_data/XML_Scene_Load.h"
#include "meta/C_GuanQia_Chouse.h"

void C_GuanQia_Chouse::GuanQia_Action_Scene() {
    Set_UI_Menus_Enabled(false);
    Is_Panel_Open = true;
    My_Plist_Load("Plist/Vic_Def.plist");
    Panel_Action = common::Frame_Sprite("Vic_DiTu.png");
    Panel_Action->setPosition(Is_PillarBox ? 400 + Box_Offset : 400, 240);
    Node_Root->addChild(Panel_Action, 10);

    const int stars =
        std::max(0, std::min(3, My_GetInt(common::Fmt("GuanQia_%d_Level", ALL_Chouse_GuanQia))));
    const struct {
        eng::Vec2 p;
        float turn;
    } kStars[3] = {{{55, 250}, -15}, {{175, 270}, 0}, {{295, 250}, 15}};
    for (int i = 0; i < stars; ++i) {
        eng::Sprite* star = common::Frame_Sprite("Vic_Star.png");
        star->setPosition(kStars[i].p);
        star->setRotation(kStars[i].turn);
        Panel_Action->addChild(star, 1);
    }
    GuanQian_Count(Panel_Action, {175, 363});
    common::Button(Panel_Action, common::Frame_Sprite("Shout_Down.png"), {330, 360}, 0,
                   [this](eng::MenuItem* s) { BTN_Shout_Down(s); })
        ->setCancel(true);
    common::Button(Panel_Action, common::File_Sprite("Back/Action.png"), {175, 20}, 0,
                   [this](eng::MenuItem* s) { ActionGame(s); })
        ->setMain(true);
    GuanQia_Prop_Show();
    Panel_Action->addChild(common::Dim_Layer(), -1);
}

void C_GuanQia_Chouse::GuanQian_Count(eng::Node* node, eng::Vec2 p) {
    const std::string digits = common::Digits(ALL_Chouse_GuanQia);
    p.x -= (digits.size() - 1) * 9.5f;
    for (char c : digits) {
        eng::Sprite* d = common::File_Sprite(common::Fmt("Num/GuanQiaNum/%d.png", c - '0'));
        d->setPosition(p);
        node->addChild(d, 1);
        p.x += 19;
    }
}

void C_GuanQia_Chouse::GuanQia_Prop_Show() {
    My_Plist_Load("Plist/Fight_Scene_UI.plist");
    if (ALL_Chouse_GuanQia < 1 || ALL_Chouse_GuanQia > Level_Num) return;
    const int* offer = ALL_GuanQia_Prop_Init[ALL_Chouse_GuanQia - 1];
    for (int i = 0; i < 4; ++i)
        if (offer[i] == 0) return;  // levels 1 and 2 offer none
    // Centred on the panel, far enough apart that four price tags (66 wide) never touch.
    const float step = 74;
    eng::Vec2 p{175 - 1.5f * step, 130};
    for (int i = 0; i < 4; ++i) {
        int count = 0, price = 0;
        GuanQia_Prop_Show_2(count, offer[i], price);
        GuanQia_Prop_Show_3(offer[i], count, price, p);
        p.x += step;
    }
}

void C_GuanQia_Chouse::GuanQia_Prop_Show_2(int& count, int type, int& price) {
    if (const int* owned = ALL_Prop_Num(type)) {
        count = *owned;
        price = ALL_Prop_Price(type);
    }
}

void C_GuanQia_Chouse::GuanQia_Prop_Show_3(int type, int count, int price, eng::Vec2 p) {
    eng::Sprite* icon = common::Frame_Sprite(common::Fmt("BTN_Prop_%d.png", type));
    icon->setPosition(p);
    Panel_Action->addChild(icon, 1);
    auto digit = [](eng::Node* parent, int d, eng::Vec2 at, int z) {
        eng::Sprite* s = common::File_Sprite(common::Fmt("Num/PropNum/%d.png", d));
        s->setPosition(at);
        parent->addChild(s, z);
    };
    if (count < 1) {
        digit(icon, 0, {56, 54}, 0);
        eng::Sprite* tag = common::Frame_Sprite("Prop_Price.png");
        tag->setPosition(32, 10);
        icon->addChild(tag, 0);
        eng::Vec2 at{24, 10};
        for (char c : common::Digits(price)) {
            digit(tag, c - '0', at, 2);
            at.x += 13;
        }
        return;
    }
    const std::string digits = common::Digits(count);
    eng::Vec2 at{56 - (digits.size() - 1) * 16.0f, 54};
    for (char c : digits) {
        digit(icon, c - '0', at, 0);
        at.x += 16;
    }
}

void C_GuanQia_Chouse::BTN_Shout_Down(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    if (Panel_Action) Panel_Action->removeFromParent(true);
    Panel_Action = nullptr;
    Is_Panel_Open = false;
    Is_Chouse = false;
    Set_UI_Menus_Enabled(true);
    Is_Move = true;
}

void C_GuanQia_Chouse::ActionGame(eng::MenuItem* sender) {
    // The scene change is already under way after the first press.
    if (Is_Start) return;
    // A level that breaks the level file's rules is refused before any stamina is spent (the
    // loader reports it and shows its box): started with defaults its board could refill for
    // ever. The panel stays open.
    ALL_XML_Scene.Scene_XML_Load(1, ALL_Chouse_GuanQia);
    if (ALL_XML_Scene.Refuse_Start()) return;
    // A stopped clock (6 or more) costs 2 now; the next map finds it expired and gives one
    // back at once.
    ALL_TiLi_Num -= ALL_Time_GetTiLi == 0 ? 2 : 1;
    My_SaveInt("ALL_TiLi_Num", ALL_TiLi_Num);
    Is_Start = true;
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
    if (ALL_Music && ALL_Music_Title_IsTrue) {
        eng::audio::stopMusic();
        ALL_Music_Title_IsTrue = false;
    }
    ALL_ThisScene = 1;
    eng::Director::get().replaceScene(C_Fight_Scene::scene());
}
