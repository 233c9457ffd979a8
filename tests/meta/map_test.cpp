// The level map as the player meets it: loading, locks and stars, the hero, dragging, the
// level start panel with its props, starting a level and coming back after a win.
#include <gtest/gtest.h>

#include <algorithm>

#include "MetaKit.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "common/My_Common.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"

using metakit::Meta;

namespace {

int Count_Shown(const std::vector<eng::Node*>& nodes) {
    int n = 0;
    for (eng::Node* x : nodes) n += testkit::Harness::onScreen(x) ? 1 : 0;
    return n;
}

std::vector<eng::Node*> Under(eng::Node* root, const std::function<bool(eng::Node*)>& pred) {
    std::vector<eng::Node*> out;
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (pred(n)) out.push_back(n);
        for (eng::Node* c : n->getChildren()) walk(c);
    };
    if (root) walk(root);
    return out;
}

bool Has_Frame(eng::Node* n, const std::string& f) {
    auto* s = dynamic_cast<eng::Sprite*>(n);
    return s && s->frameName() == f;
}

bool Has_Image(eng::Node* n, const std::string& p) {
    auto* s = dynamic_cast<eng::Sprite*>(n);
    return s && s->imagePath() == p;
}

}  // namespace

class MapScreen : public Meta {
protected:
    // The level scene is running and has built its board.
    bool In_Level() {
        return h->runUntil([] { return C_Fight_Scene::Get_FightScene_This() && C_Fight_Layer::Get_FightLayer_This() &&
                                       C_Fight_Layer_2::Get_FightLayer_2_This(); }, 10) &&
               h->scene() == C_Fight_Scene::Get_FightScene_Scene();
    }
    // Presses the start button of the open panel.
    void Start() {
        ASSERT_TRUE(Map()->Panel_Action);
        for (eng::Node* n : Under(Map()->Panel_Action, [](eng::Node* n) { return Has_Image(n, "Back/Action.png"); }))
            return Tap(n);
        FAIL() << "no start button";
    }
    void Drag_Map(float dx) { h->drag({400, 20}, {400 + dx, 20}, 4); }
};

TEST_F(MapScreen, AFreshProfileOpensLevelOneOnlyWithSixStamina) {
    Launch();
    Tap(Title()->Begin_Item);
    // The loading bar comes first and fills with the six sheets.
    ASSERT_TRUE(Map());
    ASSERT_TRUE(Map()->Load_Bar);
    EXPECT_EQ(Map()->Load_Bar->getPercentage(), 0);
    h->step();
    EXPECT_TRUE(h->scene() == Map()->getParent());
    ASSERT_TRUE(h->runUntil([this] { return Map()->Is_Ready; }, 2));
    EXPECT_TRUE(h->byImage("Back/loading.png").empty());

    EXPECT_EQ(Count_Shown(h->byFrame("GuanQia_Chouse_Lock.png")), 59);
    EXPECT_EQ(Map()->Lock_Sprite[0], nullptr);
    EXPECT_TRUE(Map()->Menu_GuanQia[0]->isEnabled());
    for (int n = 2; n <= 60; ++n) EXPECT_FALSE(Map()->Menu_GuanQia[n - 1]->isEnabled()) << n;
    EXPECT_TRUE(h->byFrame("GuanQia_Chouse_Star.png").empty());
    EXPECT_EQ(Count_Shown(h->byImage("Num/GuanQiaNum/1.png")), 1);
    EXPECT_EQ(Shown_Stamina(), 6);
    EXPECT_EQ(Shown_Countdown(), "max");
    EXPECT_EQ(Shown_Gold(), 0);
    EXPECT_EQ(Map()->Hero_Sprite->getPosition(), Map()->Level_Point(1) + eng::Vec2(-40, 40));
    EXPECT_EQ(Map()->Node_Map->getPositionX(), 0);
    EXPECT_EQ(ALL_ThisScene, 2);
}

TEST_F(MapScreen, DraggingScrollsWithinTheMapAndIgnoresAMoveThatWouldLeaveIt) {
    Launch();
    To_Map();
    Drag_Map(+100);
    EXPECT_EQ(Map()->Node_Map->getPositionX(), 0) << "the left edge does not move right";
    Drag_Map(-300);
    EXPECT_FLOAT_EQ(Map()->Node_Map->getPositionX(), -300);
    Map()->Node_Map->setPositionX(-2300);
    h->press({400, 20});
    h->move({220, 20});  // would reach -2480: ignored whole
    EXPECT_FLOAT_EQ(Map()->Node_Map->getPositionX(), -2300);
    h->move({200, 20});  // 20 more from the last touch: allowed
    h->release({200, 20});
    EXPECT_FLOAT_EQ(Map()->Node_Map->getPositionX(), -2320);
}

TEST_F(MapScreen, LevelOnePanelShowsItsNumberNoStarsNoPropsAndCloses) {
    Launch();
    To_Map();
    Tap_Level(1);
    ASSERT_TRUE(Map()->Panel_Action && Map()->Panel_Action->isShownOnScreen());
    EXPECT_EQ(ALL_Chouse_GuanQia, 1);
    EXPECT_EQ(metakit::Digits_Of(Under(Map()->Panel_Action, [](eng::Node* n) {
                  return Has_Image(n, "Num/GuanQiaNum/1.png");
              }).at(0), "Num/GuanQiaNum/%d.png"), 1);
    EXPECT_TRUE(Under(Map()->Panel_Action, [](eng::Node* n) { return Has_Frame(n, "Vic_Star.png"); }).empty());
    EXPECT_TRUE(Under(Map()->Panel_Action, [](eng::Node* n) {
                    auto* s = dynamic_cast<eng::Sprite*>(n);
                    return s && s->frameName().rfind("BTN_Prop_", 0) == 0;
                }).empty());
    EXPECT_FALSE(Map()->Back_Menu->isEnabled());
    Drag_Map(-200);
    EXPECT_EQ(Map()->Node_Map->getPositionX(), 0) << "the map does not move under a panel";

    for (eng::Node* n : Under(Map()->Panel_Action, [](eng::Node* n) { return Has_Frame(n, "Shout_Down.png"); })) {
        Tap(n);
        break;
    }
    EXPECT_EQ(Map()->Panel_Action, nullptr);
    EXPECT_TRUE(h->byFrame("Vic_DiTu.png").empty());
    EXPECT_TRUE(Map()->Back_Menu->isEnabled());
    EXPECT_EQ(ALL_TiLi_Num, 6) << "closing the panel costs nothing";
}

TEST_F(MapScreen, ThePanelOffersTheLevelsPropsWithOwnedCountsOrPrices) {
    First_Run();
    Store_Int("ALL_GuanQia_TongGuo", 40);
    Store_Int("GuanQia_40_Level", 2);
    Store_Int("ALL_Prop_Num_ChongZuKa", 12);  // prop 4
    Launch();
    To_Map();
    EXPECT_EQ(Count_Shown(h->byFrame("GuanQia_Chouse_Star.png")), 2) << "two stars under level 40";
    EXPECT_EQ(Count_Shown(h->byFrame("GuanQia_Chouse_Lock.png")), 19);
    Tap_Level(40);
    ASSERT_TRUE(Map()->Panel_Action);
    EXPECT_EQ(Under(Map()->Panel_Action, [](eng::Node* n) { return Has_Frame(n, "Vic_Star.png"); }).size(), 2u);

    struct Want {
        int type;
        int shown;  // the number on the icon
        int price;  // -1: no price tag
    };
    const Want want[4] = {{4, 12, -1}, {3, 0, 300}, {6, 0, 300}, {5, 0, 150}};
    std::vector<eng::Node*> icons = Under(Map()->Panel_Action, [](eng::Node* n) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        return s && s->frameName().rfind("BTN_Prop_", 0) == 0;
    });
    ASSERT_EQ(icons.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* icon = static_cast<eng::Sprite*>(icons[i]);
        EXPECT_EQ(icon->frameName(), "BTN_Prop_" + std::to_string(want[i].type) + ".png");
        EXPECT_EQ(icon->getPosition(), eng::Vec2(175 + 74.0f * (i - 1.5f), 130)) << "centred, 74 apart";
        std::string number, price;
        for (eng::Node* c : icon->getChildren()) {
            auto* s = static_cast<eng::Sprite*>(c);
            if (s->frameName() == "Prop_Price.png") {
                for (eng::Node* d : s->getChildren())
                    price += static_cast<eng::Sprite*>(d)->imagePath()[12];
            } else {
                number += s->imagePath()[12];  // "Num/PropNum/<d>.png"
            }
        }
        EXPECT_EQ(number, std::to_string(want[i].shown));
        EXPECT_EQ(price, want[i].price < 0 ? "" : std::to_string(want[i].price));
    }
}

TEST_F(MapScreen, WithNoStaminaALevelShowsThePromptOnceAndNoClosesIt) {
    First_Run();
    Store_Int("ALL_TiLi_Num", 0);
    Launch();
    To_Map();
    Tap_Level(1);
    EXPECT_EQ(Map()->Panel_Action, nullptr);
    EXPECT_EQ(Count_Shown(h->byImage("Back/TiLi_BuZu.png")), 1);
    Tap_Level(1);
    EXPECT_EQ(Count_Shown(h->byImage("Back/TiLi_BuZu.png")), 1) << "a second tap stacks no second prompt";
    EXPECT_FALSE(Map()->Set_Menu->isEnabled());
    Tap(Map()->TiLi_BuZu->getChildren()[1]->getChildren()[0]);  // "no"
    EXPECT_TRUE(h->byImage("Back/TiLi_BuZu.png").empty());
    EXPECT_TRUE(Map()->Set_Menu->isEnabled());
    EXPECT_TRUE(Map()->Is_Move);
}

TEST_F(MapScreen, TheShopBeforeLevelTwoIsPassedShowsAHintForASecond) {
    Launch();
    To_Map();
    Tap(Map()->Shop_Menu->getChildren()[0]);
    EXPECT_EQ(Count_Shown(h->byImage("Back/Shop_TiShi.png")), 1);
    h->advance(0.8);
    EXPECT_EQ(Count_Shown(h->byImage("Back/Shop_TiShi.png")), 1);
    h->advance(0.3);
    EXPECT_TRUE(h->byImage("Back/Shop_TiShi.png").empty());
}

TEST_F(MapScreen, SettingsOnTheMapSwitchMusicOffAndKeepItOff) {
    Launch();
    To_Map();
    Tap(Map()->Set_Menu->getChildren()[0]);
    ASSERT_TRUE(Map()->Set_DiTu && Map()->Set_DiTu->isShownOnScreen());
    Tap(Map()->Music_Menu->getChildren()[0]);
    EXPECT_FALSE(ALL_Music);
    EXPECT_EQ(h->music().back().action, "stop");
    EXPECT_FALSE(My_GetBool("ALL_Music"));
    Tap(Map()->Set_DiTu->getChildren()[1]->getChildren()[0]);  // the panel's back button
    EXPECT_FALSE(Map()->Set_DiTu->isVisible());
    Back_To_Title();
    EXPECT_FALSE(ALL_Music) << "the title reloads the switch as it was left";
}

// Starting a level: what it costs depends on whether the clock runs.
struct Start_Case {
    int stamina;
    int countdown;   // stored with a stamp of now; 0 = the clock is stopped
    int in_level;    // stamina while the level runs
    int on_map;      // stamina back on the map
    const char* shown;  // countdown shown back on the map
};

class StartLevel : public MapScreen, public ::testing::WithParamInterface<Start_Case> {};

TEST_P(StartLevel, ChargesOnceAndOpensTheLevel) {
    const Start_Case c = GetParam();
    First_Run();
    Store_Int("ALL_TiLi_Num", c.stamina);
    Store_Stamp(metakit::kEpoch, c.countdown);
    Launch();
    To_Map();
    Tap_Level(1);
    ASSERT_TRUE(Map()->Panel_Action);
    eng::Node* start = Under(Map()->Panel_Action, [](eng::Node* n) { return Has_Image(n, "Back/Action.png"); }).at(0);
    h->press(h->centreOf(start));
    h->release(h->centreOf(start));  // the first press swaps the scenes at the next frame...
    Map()->ActionGame(nullptr);      // ...a second one in the meantime changes nothing
    EXPECT_EQ(ALL_TiLi_Num, c.in_level);
    EXPECT_EQ(My_GetInt("ALL_TiLi_Num"), c.in_level);
    EXPECT_EQ(h->music().back().action, "stop") << "the title music stops for the level";
    ASSERT_TRUE(In_Level());
    EXPECT_EQ(ALL_ThisScene, 1);
    EXPECT_EQ(ALL_Chouse_GuanQia, 1);
    EXPECT_EQ(ALL_TiLi_Num, c.in_level);

    // Quit the level from its pause panel.
    C_Fight_Layer_2::Get_FightLayer_2_This()->BTN_BackToGuanQiaChouse_Yes(nullptr);
    ASSERT_TRUE(h->runUntil([this] { return Map() && Map()->Is_Ready; }, 5));
    h->step();
    EXPECT_EQ(Shown_Stamina(), c.on_map);
    EXPECT_EQ(Shown_Countdown().substr(0, 3), std::string(c.shown).substr(0, 3));
}

INSTANTIATE_TEST_SUITE_P(Clock, StartLevel,
                         ::testing::Values(
                             // stopped at 6: 2 now, 1 back at once on the map (net 1), fresh window
                             Start_Case{6, 0, 4, 5, "29:"},
                             // running: 1, the window goes on where it stood
                             Start_Case{4, 1200, 3, 3, "19:"}));

TEST_F(MapScreen, AFirstWinOpensTheNextLevelOnTheMapWithItsUnlock) {
    Launch();
    To_Map();
    Tap_Level(1);
    eng::Node* start = Under(Map()->Panel_Action, [](eng::Node* n) { return Has_Image(n, "Back/Action.png"); }).at(0);
    Tap(start);
    ASSERT_TRUE(In_Level());
    C_Fight_Layer_2::Get_FightLayer_2_This()->Victory(3);
    C_Fight_Layer_2::Get_FightLayer_2_This()->BTN_Shout_Down(nullptr);
    ASSERT_TRUE(h->runUntil([this] { return Map() && Map()->Is_Ready; }, 5));
    h->clearRecords();

    // Level 2 is still locked while the hero walks from level 1.
    EXPECT_TRUE(Map()->Lock_Sprite[1] && Map()->Lock_Sprite[1]->isShownOnScreen());
    EXPECT_FALSE(Map()->Menu_GuanQia[1]->isEnabled());
    EXPECT_EQ(Map()->Hero_Sprite->getPosition(), Map()->Level_Point(1) + eng::Vec2(-40, 40));
    EXPECT_EQ(Count_Shown(h->byFrame("GuanQia_Chouse_Star.png")), 3);
    EXPECT_EQ(Shown_Stamina(), 6) << "4 in the level, 1 back for the win, 1 from the expired clock";
    EXPECT_EQ(Shown_Gold(), 150);
    EXPECT_EQ(ALL_IsOpenNew_GuanQia, 0);

    h->advance(1.3);
    EXPECT_EQ(Map()->Hero_Sprite->getPosition(), Map()->Level_Point(2) + eng::Vec2(-40, 40));
    EXPECT_EQ(Map()->Lock_Sprite[1], nullptr);
    EXPECT_TRUE(Map()->Menu_GuanQia[1]->isEnabled());
    EXPECT_EQ(Count_Shown(h->byFrame("GuanQia_Chouse_JieSuoTeXiao.png")), 1);
    EXPECT_EQ(Count_Shown(h->byImage("Num/GuanQiaNum/2.png")), 1);
    EXPECT_EQ(h->effects(), std::vector<std::string>{"Music/Sound/jiesuo.ogg"});
    h->advance(2.1);
    EXPECT_TRUE(h->byFrame("GuanQia_Chouse_JieSuoTeXiao.png").empty()) << "the effect fades and goes";

    // The next build shows level 2 open with no animation.
    Back_To_Title();
    To_Map();
    EXPECT_EQ(Map()->Lock_Sprite[1], nullptr);
    EXPECT_EQ(Map()->Hero_Sprite->getPosition(), Map()->Level_Point(2) + eng::Vec2(-40, 40));
    EXPECT_EQ(Map()->Hero_Sprite->numberOfRunningActions(), 0);
}

// The map opens with the next level to play in the middle of the screen, within its range.
struct Scroll_Case {
    int passed;
    float x;  // kCentred: the next level's button in the middle of the screen
};
constexpr float kCentred = 1;

class InitialScroll : public MapScreen, public ::testing::WithParamInterface<Scroll_Case> {};

TEST_P(InitialScroll, CentresTheNextLevel) {
    First_Run();
    Store_Int("ALL_GuanQia_TongGuo", GetParam().passed);
    Launch();
    To_Map();
    const float x = GetParam().x == kCentred ? 400 - int(Map()->Level_Point(GetParam().passed + 1).x) : GetParam().x;
    EXPECT_FLOAT_EQ(Map()->Node_Map->getPositionX(), x);
    const int hero = GetParam().passed >= 60 ? 1 : GetParam().passed + 1;
    EXPECT_EQ(Map()->Hero_Sprite->getPosition(), Map()->Level_Point(hero) + eng::Vec2(-40, 40));
}

INSTANTIATE_TEST_SUITE_P(Progress, InitialScroll,
                         ::testing::Values(Scroll_Case{0, 0},          // level 1 is left of the middle
                                           Scroll_Case{40, kCentred},   // level 41 in the middle
                                           Scroll_Case{55, -2345},     // level 56 lies past the end
                                           Scroll_Case{59, -2345},
                                           Scroll_Case{60, 0}));       // all done: back at the start

TEST_F(MapScreen, WinningTheLastLevelRollsTheMapHomeWhileTheHeroWalksToLevelOne) {
    First_Run();
    Store_Int("ALL_GuanQia_TongGuo", 60);
    Launch();
    ALL_IsOpenNew_GuanQia = 1;  // as the victory on level 60 leaves it
    To_Map();
    EXPECT_FLOAT_EQ(Map()->Node_Map->getPositionX(), -2400);
    EXPECT_EQ(Count_Shown(h->byFrame("GuanQia_Chouse_Lock.png")), 0);
    h->advance(1.1);
    EXPECT_FLOAT_EQ(Map()->Node_Map->getPositionX(), 0);
    EXPECT_EQ(Map()->Hero_Sprite->getPosition(), Map()->Level_Point(1) + eng::Vec2(-40, 40));
    const std::vector<std::string> heard = h->effects();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Music/Sound/jiesuo.ogg"), 0)
        << "there is no level 61 to unlock";
}

// A broken level in the level file is refused at its start button: no stamina is spent, the
// box says why, and the player stays on the map.
TEST_F(MapScreen, ABrokenLevelIsRefusedBeforeAnyStaminaIsSpent) {
    Launch();
    To_Map();
    Tap_Level(1);
    ASSERT_TRUE(Map()->Panel_Action);
    eng::Node* start = Under(Map()->Panel_Action, [](eng::Node* n) { return Has_Image(n, "Back/Action.png"); }).at(0);
    const int stamina = ALL_TiLi_Num;
    testkit::TempDir broken;
    ::mkdir(broken.file("XML").c_str(), 0755);
    broken.write("XML/Scene.xml", "<Scene><ZhangJie ID=\"1\"><GuanQia ID=\"1\" MoShi=\"1\"></GuanQia></ZhangJie>");
    const std::string root = eng::files::root();
    eng::files::setRoot(broken.path());
    Map()->ActionGame(nullptr);
    eng::files::setRoot(root);
    h->step(3);
    EXPECT_EQ(ALL_TiLi_Num, stamina);
    EXPECT_EQ(My_GetInt("ALL_TiLi_Num"), stamina);
    ASSERT_FALSE(h->messages().empty());
    EXPECT_EQ(h->messages().back().text, "Level is error");
    EXPECT_EQ(ALL_ThisScene, 2);
    EXPECT_TRUE(Map() && Map()->Panel_Action) << "the panel stays open";
    // The real level file starts the same level at once.
    h->tapOn(start);
    EXPECT_TRUE(In_Level());
}
