// The level map's content: backdrops, level buttons, locks, numbers, stars, the hero and the
// unlock of a newly opened level, and the heads-up bar with the diamond count.
#include <algorithm>

#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Ui_Helpers.h"
#include "level_data/XML_GuanQiaChouse_BtnPoint_Load.h"
#include "meta/C_GuanQia_Chouse.h"
#include "meta/Meta_Links.h"

namespace {
// Builds the map in one pass of My_Init and redraws the parts that change later. Backdrops,
// levels, stars and hero hang on Node_Map, which scrolls; the bar, its counters and the land's
// name hang on Node_UI, which stays put. Level_Point gives the positions of buttons, stars and
// hero alike, so they stay aligned. After a victory that opened a level, the hero's walk ends in
// JieSuo_HuiDiao, which unlocks the level that My_Init drew locked.
const eng::Vec2 kHeroOffset{-40, 40};  // the hero stands up and left of its level's button
}  // namespace

// Clamps to the level range before indexing the zero-based table, so 0 gives level 1 and Level_Num
// + 1 gives the last level.
eng::Vec2 C_GuanQia_Chouse::Level_Point(int level) const {
    level = std::max(1, std::min(Level_Num, level));
    return ALL_XML_ChouseBtn.Point[level - 1];
}

void C_GuanQia_Chouse::My_Init() {
    if (!ALL_Music_Title_IsTrue && ALL_Music) {
        eng::audio::playMusic("Music/Music/title.ogg", true);
        ALL_Music_Title_IsTrue = true;
    }
    setTouchEnabled(true);

    for (int i = 1; i <= 4; ++i) {
        eng::Sprite* bg = common::File_Sprite(common::Fmt("Picture/GuanQiaChouse_BG_%d.png", i));
        bg->setPosition(400 + 800 * (i - 1), 240);
        Node_Map->addChild(bg, 0);
    }
    My_Plist_Load("Plist/GuanQiaChouse.plist");
    eng::TileMap* tiles = eng::TileMap::create("TMX/lvSelect.tmx");
    if (tiles) {
        tiles->setPosition(0, 0);
        Node_Map->addChild(tiles, 1);
    }

    const int passed = ALL_GuanQia_TongGuo;
    // A level opened by the last victory is drawn locked so that it can be unlocked on screen.
    const int opened = ALL_IsOpenNew_GuanQia ? passed - 1 : passed;
    for (int n = 1; n <= Level_Num; ++n) {
        const eng::Vec2 p = Level_Point(n);
        Btn_GuanQia[n - 1] =
            common::Button(Node_Map, common::Frame_Sprite("GuanQia_Chouse_Btn.png"), p, 2,
                           [this](eng::MenuItem* s) { Btn_GuanQiaChouse(s); }, n);
        Menu_GuanQia[n - 1] = static_cast<eng::Menu*>(Btn_GuanQia[n - 1]->getParent());
        if (n - 1 > opened) {
            Menu_GuanQia[n - 1]->setEnabled(false);
            Lock_Sprite[n - 1] = common::Frame_Sprite("GuanQia_Chouse_Lock.png");
            Lock_Sprite[n - 1]->setPosition(p);
            Node_Map->addChild(Lock_Sprite[n - 1], 2);
        } else {
            GuanQia_Num_Show(p, n);
        }
    }

    // The keyboard's mark first lands on the level to play next.
    Btn_GuanQia[(passed < Level_Num ? passed + 1 : 1) - 1]->setMain(true);

    int heroLevel = passed + 1;
    if (ALL_IsOpenNew_GuanQia) heroLevel = passed;
    else if (passed >= Level_Num) heroLevel = 1;
    Hero_Sprite = common::Frame_Sprite("GuanQia_Chouse_Hero.png");
    Hero_Sprite->setPosition(Level_Point(heroLevel) + kHeroOffset);
    Node_Map->addChild(Hero_Sprite, 4);

    bool scrolled = false;
    if (ALL_IsOpenNew_GuanQia) {
        ALL_IsOpenNew_GuanQia = 0;
        if (passed < Level_Num) {
            Hero_Sprite->runAction(eng::Sequence::create(
                eng::DelayTime::create(0.2f),
                eng::MoveTo::create(1.0f, Level_Point(passed + 1) + kHeroOffset),
                eng::CallFunc::create([this] { JieSuo_HuiDiao(); })));
        } else {
            // The last level was won: the hero walks back to level 1 while the map rolls home.
            Hero_Sprite->runAction(eng::MoveTo::create(1.0f, Level_Point(1) + kHeroOffset));
            Node_Map->setPositionX(-2400);
            Node_Map->runAction(eng::MoveTo::create(1.0f, {0, 0}));
            scrolled = true;
        }
    }

    GuanQia_Star_Show();
    UI_Init();
    GetTiLi_Time_Count();
    TiLi_TimeShow();
    Is_Ready = true;

    if (!scrolled) {
        // The next level to play sits in the middle of the screen.
        float x = 0;
        if (passed < Level_Num) {
            x = 400 - int(Level_Point(passed + 1).x);
            if (x >= 0) x = 0;
            else if (x < -2399) x = -2345;
            else if (passed == 55) x = -2325;
        }
        Node_Map->setPositionX(x);
    }
    ZhangJie_Show();
    scheduleUpdate();
    // The shop tutorial after level 2 needs the shop; without one the map stays as it is.
    if (passed == 2 && !ALL_Shop_ZhiYing && Meta_Links::Shop_Open) Shop_ZhiYing();
}

void C_GuanQia_Chouse::GuanQia_Num_Show(eng::Vec2 p, int n) {
    p.y += 10;
    const std::string digits = common::Digits(n);
    // Shifts two digits to centre them: for 12 the 1 sits 9 left of the button's centre and the 2
    // sits 10 right of it.
    if (digits.size() > 1) p.x -= 9;
    for (char c : digits) {
        eng::Sprite* d = common::File_Sprite(common::Fmt("Num/GuanQiaNum/%d.png", c - '0'));
        d->setPosition(p);
        Node_Map->addChild(d, 2);
        p.x += 19;
    }
}

void C_GuanQia_Chouse::GuanQia_Star_Show() {
    const int passed = std::min(ALL_GuanQia_TongGuo, int(Level_Num));
    for (int n = 1; n <= passed; ++n) {
        // A damaged store never draws more than the three stars a level can earn.
        const int s = std::max(0, std::min(3, My_GetInt(common::Fmt("GuanQia_%d_Level", n))));
        // Centres the row, with stars 20 apart: three stand at -20, 0 and +20, two at -10 and +10.
        eng::Vec2 p = Level_Point(n) + eng::Vec2(-(s - 1) * 10.0f, -15);
        for (int i = 0; i < s; ++i) {
            eng::Sprite* star = common::Frame_Sprite("GuanQia_Chouse_Star.png");
            star->setPosition(p);
            Node_Map->addChild(star, 3);
            p.x += 20;
        }
    }
}

void C_GuanQia_Chouse::JieSuo_HuiDiao() {
    // The hero has just arrived, so taking its offset away gives the centre of the newly opened
    // button.
    const eng::Vec2 p = Hero_Sprite->getPosition() - kHeroOffset;
    eng::Sprite* effect = common::Frame_Sprite("GuanQia_Chouse_JieSuoTeXiao.png");
    effect->setPosition(p);
    Node_Map->addChild(effect, 3);
    effect->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::RotateBy::create(2.0f, 360), eng::FadeOut::create(2.0f)),
        eng::CallFunc::create([this, effect] { JieSuo_HuiDiao_2(effect); })));
    common::Sound("Music/Sound/jiesuo.ogg");
    const int next = ALL_GuanQia_TongGuo + 1;
    if (next <= Level_Num) {
        if (Lock_Sprite[next - 1]) Lock_Sprite[next - 1]->removeFromParent(true);
        Lock_Sprite[next - 1] = nullptr;
        if (Menu_GuanQia[next - 1]) Menu_GuanQia[next - 1]->setEnabled(true);
        // My_Init leaves the number out on locked levels, so it is added now.
        GuanQia_Num_Show(Level_Point(next), next);
    }
}

void C_GuanQia_Chouse::JieSuo_HuiDiao_2(eng::Node* effect) {
    if (effect) effect->removeFromParent(true);
}

// Builds the bar from a table that ties each button to its handler and to the member that keeps
// its menu for Set_UI_Menus_Enabled. The shop's depth of 10 keeps it above the tutorial's dimmer
// at 8.
void C_GuanQia_Chouse::UI_Init() {
    struct Btn {
        const char* frame;
        eng::Vec2 p;
        int z;
        int tag;
        void (C_GuanQia_Chouse::*handler)(eng::MenuItem*);
        eng::Menu** menu;
    };
    const Btn buttons[] = {
        {"GuanQia_Chouse_Set.png", {30, 30}, 1, -1, &C_GuanQia_Chouse::Btn_Set, &Set_Menu},
        {"GuanQia_Chouse_Back.png", {770, 30}, 1, -1, &C_GuanQia_Chouse::Btn_Back, &Back_Menu},
        {"GuanQia_Chouse_Shop.png", {770, 380}, 10, -1, &C_GuanQia_Chouse::Btn_Shop, &Shop_Menu},
        {"GuanQia_Chouse_Jia.png", {132, 450}, 1, 1, &C_GuanQia_Chouse::Btn_TianJia, &TiLi_Jia_Menu},
        {"GuanQia_Chouse_Jia.png", {770, 450}, 1, 0, &C_GuanQia_Chouse::Btn_TianJia, &Gold_Jia_Menu},
    };
    eng::Sprite* tiLiPlate = common::Frame_Sprite("GuanQia_Chouse_TiLiDiTu.png");
    tiLiPlate->setPosition(80, 450);
    Node_UI->addChild(tiLiPlate, 0);
    eng::Sprite* goldPlate = common::Frame_Sprite("GuanQia_Chouse_GoldDiTu.png");
    goldPlate->setPosition(720, 450);
    Node_UI->addChild(goldPlate, 0);
    for (const Btn& b : buttons) {
        // The table is local and gone by the time a button is pressed, so the lambda keeps its own
        // copy of the handler.
        auto handler = b.handler;
        eng::MenuItem* item =
            common::Button(Node_UI, common::Frame_Sprite(b.frame), b.p, b.z,
                           [this, handler](eng::MenuItem* s) { (this->*handler)(s); }, b.tag);
        *b.menu = static_cast<eng::Menu*>(item->getParent());
        if (b.menu == &Back_Menu) item->setCancel(true);  // Escape on the map: back to the title
    }
    Gold_Show();
    TiLi_Show();
    ZhangJie_Show();
}

int C_GuanQia_Chouse::ZhangJie_In_View() const {
    // The map x at mid-screen picks one of four lands 800 wide: position 0 gives 400 and land 1,
    // -1000 gives 1400 and land 2. The clamp covers a map moved past its ends.
    const float middle = 400 - (Node_Map ? Node_Map->getPositionX() : 0);
    return std::max(1, std::min(4, static_cast<int>(middle / 800) + 1));
}

void C_GuanQia_Chouse::ZhangJie_Show() {
    const int land = ZhangJie_In_View();
    // update calls this every frame, so the sprite is replaced just when the land changes.
    if (land == ZhangJie_Shown && ZhangJie_Sprite) return;
    if (ZhangJie_Sprite) ZhangJie_Sprite->removeFromParent(true);
    ZhangJie_Sprite = common::Frame_Sprite(common::Fmt("GuanQia_Chouse_ZhangJie_%d.png", land));
    ZhangJie_Sprite->setPosition(400, 26);
    Node_UI->addChild(ZhangJie_Sprite, 0);
    ZhangJie_Shown = land;
}

void C_GuanQia_Chouse::Set_UI_Menus_Enabled(bool on) {
    for (eng::Menu* m : {Set_Menu, Back_Menu, Shop_Menu, TiLi_Jia_Menu, Gold_Jia_Menu})
        if (m) m->setEnabled(on);
    // The open levels' buttons too: behind a panel they would refuse a press anyway, and the
    // keyboard's focus mark stays on the panel's own buttons.
    for (int n = 1; n <= Level_Num; ++n)
        if (Menu_GuanQia[n - 1]) Menu_GuanQia[n - 1]->setEnabled(on && !Lock_Sprite[n - 1]);
    // The land's name is for the open map; a panel over it has the bottom middle to itself.
    if (ZhangJie_Sprite) ZhangJie_Sprite->setVisible(on);
}

void C_GuanQia_Chouse::Gold_Show() {
    My_Plist_Load("Plist/Num.plist");
    if (Gold_Num_Show) Gold_Num_Show->removeFromParent(true);
    Gold_Num_Show = nullptr;
    // Drawing also saves the count, and the tutorial's gift relies on that.
    My_SaveInt("ALL_Gold_Num", ALL_Gold_Num);
    const std::string digits = common::Digits(ALL_Gold_Num);
    eng::Vec2 p{21, 9};
    for (size_t i = 0; i < digits.size(); ++i) {
        eng::Sprite* d = common::Frame_Sprite(common::Fmt("Score_%d.png", digits[i] - '0'));
        // The first digit is the parent of the others, so removing it clears the whole number. For
        // 350 the 3 stands at x 696, with the 5 and 0 at 21 and 35 inside it.
        if (i == 0) {
            d->setPosition(696, 450);
            Node_UI->addChild(d, 3);
            Gold_Num_Show = d;
        } else {
            d->setPosition(p);
            Gold_Num_Show->addChild(d, 0);
            p.x += 14;
        }
    }
}
