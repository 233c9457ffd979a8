// The title screen as the player meets it: first launch, the way to the map and back, the
// settings switches that outlive the process, and the exit that saves before it ends.
#include <gtest/gtest.h>

#include "MetaKit.h"
#include "common/AllState.h"
#include "common/My_Common.h"
#include "meta/Game_Entry.h"
#include "meta/Meta_Links.h"

using metakit::Meta;

namespace {

std::vector<std::string> Music_Played(const testkit::Harness& h) {
    std::vector<std::string> out;
    for (const auto& e : h.music()) out.push_back(e.action + " " + e.path);
    return out;
}

bool Shown(const testkit::Harness& h, const std::string& frame) {
    for (eng::Node* n : h.byFrame(frame))
        if (testkit::Harness::onScreen(n)) return true;
    return false;
}

}  // namespace

TEST_F(Meta, FirstLaunchShowsTheTitleWithItsMusicAndAFreshProfile) {
    Launch();
    ASSERT_TRUE(Title());
    for (const char* f : {"BG.png", "Title.png", "Begin.png", "Set.png", "Exit.png", "Help.png", "About.png"})
        EXPECT_TRUE(Shown(*h, f)) << f;
    EXPECT_EQ(Music_Played(*h), std::vector<std::string>{"play Music/Music/title.ogg"});
    EXPECT_TRUE(h->music()[0].loop);
    EXPECT_EQ(ALL_TiLi_Num, 6);
    EXPECT_EQ(ALL_GuanQia_TongGuo, 0);
    EXPECT_FLOAT_EQ(ALL_W, 1);
    EXPECT_FLOAT_EQ(ALL_H, 1);
}

TEST_F(Meta, TheTitleScalesToTheWindow) {
    h.reset();
    Meta_Install_Links();
    testkit::BootOptions o;
    o.resources = LM_RESOURCES_DIR;
    o.saveDir = save.path();
    o.window = {1600, 720};
    o.firstScene = [] { return HelloWorld::scene(); };
    h.reset(new testkit::Harness(o));
    h->step();
    EXPECT_FLOAT_EQ(ALL_W, 2.0f);
    EXPECT_FLOAT_EQ(ALL_H, 1.5f);
    EXPECT_FLOAT_EQ(Title()->Begin_Node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(Title()->Begin_Node->getScaleY(), 1.5f);
    // The start button sits at (400, 180) of the design space, stretched.
    const eng::Vec2 c = h->centreOf(Title()->Begin_Item);
    EXPECT_NEAR(c.x, 800, 1);
    EXPECT_NEAR(c.y, 270, 1);
}

TEST_F(Meta, BackFromTheMapShowsTheTitleAgainWithoutRestartingAnything) {
    int intros = 0;
    Meta_Links::Intro_Start = [&intros] {
        ++intros;
        // Stands for the slides having run to their end.
        HelloWorld::Get_HelloWorld_This()->Begin_Node->setVisible(true);
    };
    Launch();
    EXPECT_EQ(intros, 1);
    EXPECT_NE(Game_Entry::State_Json().find("\"scene\": \"title\""), std::string::npos);
    To_Map();
    EXPECT_NE(Game_Entry::State_Json().find("\"scene\": \"map\""), std::string::npos);
    Back_To_Title();
    h->step(30);
    EXPECT_EQ(intros, 1) << "the intro plays once per process";
    EXPECT_TRUE(Title()->Begin_Node->isVisible());
    EXPECT_EQ(Music_Played(*h), std::vector<std::string>{"play Music/Music/title.ogg"})
        << "the title music plays on across title and map";
    EXPECT_EQ(ALL_LastScene, 2);
    EXPECT_EQ(ALL_ThisScene, 0);
}

TEST_F(Meta, MusicSwitchedOffStaysOffAfterTheStoreIsReloaded) {
    Launch();
    Tap(Title()->Set_Item);
    ASSERT_TRUE(Title()->Set_DiTu && Title()->Set_DiTu->isShownOnScreen());
    EXPECT_TRUE(Shown(*h, "Music_Open.png"));
    Tap(Title()->Music_Item);
    EXPECT_FALSE(ALL_Music);
    EXPECT_EQ(h->music().back().action, "stop");
    EXPECT_EQ(Title()->Music_Item->normalImage()->frameName(), "Music_Down.png");
    // Back, then a new process (the exit saved the store).
    Tap(Title()->Set_DiTu->getChildren()[1]->getChildren()[0]);  // the panel's back button
    EXPECT_FALSE(Title()->Set_DiTu->isVisible());
    Tap(Title()->Exit_Item);
    Tap(Title()->Exit_TiShi->getChildren()[1]->getChildren()[0]);
    ASSERT_TRUE(eng::Director::get().hasEnded());

    Launch();
    EXPECT_FALSE(ALL_Music);
    EXPECT_TRUE(h->music().empty()) << "no music with music off";
    Tap(Title()->Set_Item);
    EXPECT_EQ(Title()->Music_Item->normalImage()->frameName(), "Music_Down.png");
    Tap(Title()->Music_Item);
    EXPECT_EQ(Music_Played(*h), std::vector<std::string>{"play Music/Music/title.ogg"});
    EXPECT_TRUE(ALL_Music_Title_IsTrue);
}

TEST_F(Meta, TheClickOfTheSoundSwitchIsHeardBeforeTheSwitchChanges) {
    Launch();
    Tap(Title()->Set_Item);
    h->clearRecords();
    Tap(Title()->Sound_Item);  // turns sound off: this press still clicks
    EXPECT_FALSE(ALL_Sound);
    EXPECT_EQ(h->effects(), std::vector<std::string>{"Music/Sound/button.ogg"});
    h->clearRecords();
    Tap(Title()->Sound_Item);  // turns it on: this press was made in silence
    EXPECT_TRUE(ALL_Sound);
    EXPECT_TRUE(h->effects().empty());
    EXPECT_EQ(Title()->Sound_Item->normalImage()->frameName(), "Music_Open.png");
}

TEST_F(Meta, ExitAsksFirstAndNoGoesBackToTheTitle) {
    Launch();
    Tap(Title()->Exit_Item);
    ASSERT_TRUE(Title()->Exit_TiShi && Title()->Exit_TiShi->isShownOnScreen());
    // While the prompt is up the title buttons do not react.
    Tap(Title()->Begin_Item);
    h->step(3);
    EXPECT_TRUE(Title() && h->scene() == Title()->getParent());
    EXPECT_EQ(ALL_ThisScene, 0);
    Tap(Title()->Exit_TiShi->getChildren()[2]->getChildren()[0]);  // "no"
    EXPECT_EQ(Title()->Exit_TiShi, nullptr);
    EXPECT_TRUE(h->byImage("Back/ExitGame_TiShi.png").empty());
    EXPECT_FALSE(eng::Director::get().hasEnded());
    Tap(Title()->Begin_Item);
    EXPECT_EQ(ALL_ThisScene, 2);
}

// In a web page the game cannot end the program (closing the tab is the player's way out).
TEST_F(Meta, WhereTheGameCannotQuitTheTitleHasNoExitButton) {
    HelloWorld::Can_Quit = false;
    Launch();
    HelloWorld::Can_Quit = true;
    ASSERT_TRUE(Title());
    EXPECT_FALSE(Shown(*h, "Exit.png"));
    EXPECT_EQ(Title()->Exit_Item, nullptr);
    for (const char* f : {"Begin.png", "Set.png", "Help.png", "About.png"}) EXPECT_TRUE(Shown(*h, f)) << f;
    h->tap({750, 30});  // where the exit button would be (window = design at 800 x 480)
    EXPECT_EQ(Title()->Exit_TiShi, nullptr);
    Title()->Set_Menus_Enabled(false);  // as every panel does: copes with the missing exit menu
    Title()->Set_Menus_Enabled(true);
    Tap(Title()->Begin_Item);
    EXPECT_EQ(ALL_ThisScene, 2);
}

TEST_F(Meta, ExitConfirmedWritesTheProfileOutBeforeTheGameEnds) {
    Launch();
    To_Map();
    Back_To_Title();
    ALL_Gold_Num = 0;
    My_SaveInt("ALL_Gold_Num", 321);  // a change the store holds only in memory
    Tap(Title()->Exit_Item);
    Tap(Title()->Exit_TiShi->getChildren()[1]->getChildren()[0]);  // "yes"
    EXPECT_TRUE(eng::Director::get().hasEnded());
    eng::KeyValueStore reread;
    reread.open(save.file("profile.kv"));
    EXPECT_EQ(reread.getInt("ALL_Gold_Num"), 321);
    EXPECT_TRUE(reread.getBool("ALL_First"));
}

TEST_F(Meta, HelpWithoutItsPagesLeavesTheTitleUsable) {
    Launch();
    Tap(Title()->Help_Item);
    EXPECT_TRUE(Title()->Begin_Menu->isEnabled());
    EXPECT_TRUE(Title()->Set_Menu->isEnabled());
    bool shown = false;
    Meta_Links::Help_Show = [&shown] { return shown = true; };
    Tap(Title()->Help_Item);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Title()->Begin_Menu->isEnabled()) << "the help pages own the screen until they close";
}

TEST_F(Meta, AboutShowsItsPictureOverTheTitleUntilItsBackButtonIsPressed) {
    Launch();
    Tap(Title()->About_Item);
    eng::Sprite* panel = Title()->About_DiTu;
    ASSERT_TRUE(panel);
    EXPECT_TRUE(testkit::Harness::onScreen(panel));
    ASSERT_EQ(h->byImage("Back/AboutUs.png").size(), 1u);
    EXPECT_TRUE(testkit::Harness::onScreen(h->byImage("Back/AboutUs.png")[0]));
    for (eng::Menu* m : {Title()->Begin_Menu, Title()->Set_Menu, Title()->Exit_Menu,
                         Title()->Help_Menu, Title()->About_Menu})
        EXPECT_FALSE(m->isEnabled());
    // The title's start button does nothing while the panel is up.
    Tap(Title()->Begin_Item);
    EXPECT_TRUE(Title());
    EXPECT_FALSE(Map());

    std::vector<eng::Node*> backs;
    for (eng::Node* n : h->byFrame("Back.png"))
        if (testkit::Harness::onScreen(n)) backs.push_back(n);
    ASSERT_EQ(backs.size(), 1u);
    Tap(backs[0]);
    EXPECT_FALSE(testkit::Harness::onScreen(panel));
    EXPECT_FALSE(Shown(*h, "Help_DiTu.png"));
    for (eng::Menu* m : {Title()->Begin_Menu, Title()->Set_Menu, Title()->Exit_Menu,
                         Title()->Help_Menu, Title()->About_Menu})
        EXPECT_TRUE(m->isEnabled());

    Tap(Title()->About_Item);
    EXPECT_EQ(Title()->About_DiTu, panel) << "the panel is kept and shown again, not rebuilt";
    EXPECT_TRUE(testkit::Harness::onScreen(panel));
    EXPECT_EQ(h->byImage("Back/AboutUs.png").size(), 1u);
    EXPECT_FALSE(Title()->Begin_Menu->isEnabled());
}
