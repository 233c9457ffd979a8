// The title's story screens: the intro slides on the first title of a process and the help
// pages over the title.
#include <gtest/gtest.h>

#include <memory>

#include "Harness.h"
#include "common/AllState.h"
#include "fight/Fight_Links.h"
#include "meta/C_Help_Layer.h"
#include "meta/HelloWorld.h"
#include "meta/Meta_Links.h"
#include "meta/Story_Links.h"

namespace {

// Owns one engine at a time through h and measures time from t0, so a test calls Boot before it
// uses Until, T or Panels. A test may boot several times; each boot drops the previous engine
// first.
class Title : public ::testing::Test {
protected:
    void SetUp() override { ALL_State_Reset(); }
    void TearDown() override {
        // The missing assets are read from the harness, so this comes before the reset. The engine
        // then goes before the hooks are cleared, so no title runs on without them.
        if (h) {
            std::string names;
            for (const std::string& m : h->missingAssets()) names += "\n  " + m;
            EXPECT_TRUE(names.empty()) << "missing assets:" << names;
        }
        h.reset();
        Meta_Links::Intro_Start = nullptr;
        Meta_Links::Help_Show = nullptr;
        Fight_Links::Help_Layer = nullptr;
        Fight_Links::Help_Show = nullptr;
        Fight_Links::Story_Show = nullptr;
        ALL_State_Reset();
    }
    void Boot(eng::Size window = {800, 480}) {
        h.reset();  // one engine at a time
        Story_Install_Links();
        testkit::BootOptions o;
        o.resources = LM_RESOURCES_DIR;
        o.strictAssets = true;
        o.window = window;
        o.firstScene = [] { return HelloWorld::scene(); };
        h.reset(new testkit::Harness(o));
        // One step is taken before t0 is read, so the times given to Until count from the end of
        // the first frame.
        h->step();
        t0 = h->time();
    }
    // Steps until `seconds` after the title was built.
    void Until(double seconds) { h->advance(seconds - (h->time() - t0)); }
    HelloWorld* T() const { return HelloWorld::Get_HelloWorld_This(); }
    C_Help_Layer* Help() const { return C_Help_Layer::Get_Help_This(); }
    // -1 means the intro is gone, which keeps it apart from a slide that has no panels.
    int Panels() const { return T()->CG_Node ? static_cast<int>(T()->CG_Node->getChildren().size()) : -1; }

    std::unique_ptr<testkit::Harness> h;
    double t0 = 0;
};

TEST_F(Title, TheIntroPlaysItsFourSlidesOverTheHiddenTitleOnce) {
    Boot();
    ASSERT_NE(T(), nullptr);
    EXPECT_FALSE(T()->Begin_Node->isVisible());
    EXPECT_EQ(T()->CG_Page, 1);
    EXPECT_EQ(Panels(), 4) << "a slide's panels are all set up at its start";
    EXPECT_NE(h->first(h->byImage("CG/CG_BTN.png")), nullptr);

    // The first panel comes in from the left and bounces on to the right where it lands.
    Until(0.2);
    // Three samples catch the bounce: within 20 of the resting place at 0.2 s, beyond it (over
    // 190) at 0.3 s, and exactly on 185 at 1.0 s. The middle one would fail if the panel simply
    // stopped where it lands.
    EXPECT_NEAR(h->first(h->byImage("CG/CG1_1.png"))->getPositionX(), 185, 20);
    Until(0.3);
    EXPECT_GT(h->first(h->byImage("CG/CG1_1.png"))->getPositionX(), 190);
    Until(1.0);
    EXPECT_FLOAT_EQ(h->first(h->byImage("CG/CG1_1.png"))->getPositionX(), 185);
    // The second panel's caption shows half a second after it lands, on the panel.
    Until(1.45);
    EXPECT_TRUE(h->byImage("CG/CG1_2_1.png").empty());
    Until(1.6);
    ASSERT_EQ(h->byImage("CG/CG1_2_1.png").size(), 1u);
    EXPECT_EQ(h->byImage("CG/CG1_2_1.png")[0]->getParent(), h->first(h->byImage("CG/CG1_2.png")));

    // Slides change 6.5, 5.4 and 13.3 s apart; the last one gives way to the title after 3.8 s.
    const struct {
        // Running sums of the gaps: 6.5, then 6.5 + 5.4 = 11.9, then 11.9 + 13.3 = 25.2. The title
        // is due at 25.2 + 3.8 = 29.0, hence the look at 29.05 below. Each change is checked 0.05
        // s before and after it is due.
        double at;
        int page, panels;
    } changes[] = {{6.5, 2, 5}, {11.9, 3, 8}, {25.2, 4, 3}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.page);
        Until(c.at - 0.05);
        EXPECT_EQ(T()->CG_Page, c.page - 1);
        Until(c.at + 0.05);
        EXPECT_EQ(T()->CG_Page, c.page);
        EXPECT_EQ(Panels(), c.panels);
    }
    EXPECT_FALSE(T()->Begin_Node->isVisible());
    Until(29.05);
    EXPECT_TRUE(T()->Begin_Node->isVisible());
    EXPECT_EQ(T()->CG_Node, nullptr);
    EXPECT_EQ(T()->CG_BTN_Node, nullptr);
    EXPECT_EQ(T()->CG_DD_Num, 20);
    EXPECT_TRUE(h->byImage("CG/CG_BTN.png").empty());

    // Back from the map: the title comes without the intro.
    ALL_LastScene = 2;
    // ALL_LastScene is set before the new title is built, and T() is asked again after the steps
    // because the title from before the change is no longer the current one.
    eng::Director::get().replaceScene(HelloWorld::scene());
    h->step(2);
    EXPECT_TRUE(T()->Begin_Node->isVisible());
    EXPECT_TRUE(h->byImage("CG/CG_BTN.png").empty());
    EXPECT_TRUE(h->byImage("CG/CG1_1.png").empty());
}

TEST_F(Title, TheFirstFrameWaitsOnlyForTheIntrosFirstPicturesTheRestDecodeWhileItPlays) {
    Story_Install_Links();
    testkit::BootOptions o;
    o.resources = LM_RESOURCES_DIR;
    o.strictAssets = true;
    o.firstScene = [] { return HelloWorld::scene(); };
    // Boot is not used here because it takes a step, and the checks below need the state before
    // that first step.
    h.reset(new testkit::Harness(o));  // built, not yet drawn
    auto loaded = [](const char* path) {
        // The cache can know a texture that is not decoded yet, so being found is not enough. A
        // path the cache does not know also counts as not loaded.
        const eng::Texture* t = eng::TextureCache::get().find(path);
        return t && t->loaded();
    };
    const char* const first[] = {"CG/CG_BTN.png", "CG/CG1_1.png"};
    const char* const later[] = {"Plist/Begin_UI.png", "CG/CG1_2.png", "CG/CG1_3.png", "CG/CG1_4.png"};
    for (const char* p : first) EXPECT_TRUE(loaded(p)) << p;
    for (const char* p : later) {
        EXPECT_FALSE(loaded(p)) << p;
        EXPECT_NE(eng::TextureCache::get().find(p), nullptr) << p << ": known by its size";
    }
    EXPECT_GT(eng::TextureCache::get().pendingCount(), 0);
    h->step();
    for (const char* p : later) EXPECT_TRUE(loaded(p)) << p << " arrives with the next frame";
    EXPECT_EQ(h->first(h->byImage("CG/CG1_2.png"))->getContentSize(), eng::Size(332, 240));
}

TEST_F(Title, SkippingTheIntroShowsTheTitleAtOnceAndNothingOfTheIntroFollows) {
    // The slides change at 6.5, 11.9 and 25.2 s, so these moments fall on slides 1, 2 and 3.
    for (double when : {0.5, 7.0, 20.0}) {
        SCOPED_TRACE(when);
        h.reset();
        ALL_State_Reset();
        Boot();
        Until(when);
        // Drops the sounds recorded so far, so the list checked below holds only what the tap
        // caused.
        h->clearRecords();
        h->tapOn(h->first(h->byImage("CG/CG_BTN.png")));
        EXPECT_TRUE(T()->Begin_Node->isVisible());
        EXPECT_EQ(T()->CG_Node, nullptr);
        EXPECT_TRUE(h->effects().empty()) << "the skip button makes no click";
        const int page = T()->CG_Page;
        // Longer than the whole intro of 29 s, so a slide change still scheduled after the skip
        // would show up as a new CG_Page or a leftover picture.
        h->advance(30);
        EXPECT_EQ(T()->CG_Page, page);
        EXPECT_TRUE(h->findAll([](eng::Node* n) {
                         return std::string(n->typeName()) == "Sprite" &&
                                static_cast<eng::Sprite*>(n)->imagePath().rfind("CG/", 0) == 0;
                     }).empty());
        // The title's buttons answer.
        h->tapOn(T()->Help_Item);
        EXPECT_TRUE(Help()->isVisible());
    }
}

TEST_F(Title, HelpPagesFollowTheDragAndCloseBackToTheTitle) {
    ALL_LastScene = 2;  // no intro
    Boot();
    ASSERT_NE(Help(), nullptr);
    EXPECT_EQ(Help()->getParent(), h->scene());
    EXPECT_FALSE(Help()->isVisible()) << "built hidden";
    h->tapOn(T()->Help_Item);
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_FALSE(T()->Begin_Menu->isEnabled());

    // Drags of more than 80 change the page; exactly 80, or past the ends, snap back.
    const struct {
        // Each row starts from the page the row before left: -80 stays on 1, -81 goes to 2, -200
        // to 3, and -300 finds no further page. Back again, 80 stays on 3, 81 goes to 2, 120 to 1,
        // and 200 stays. The order of the rows matters.
        float dx;
        int page;
    } drags[] = {{-80, 1}, {-81, 2}, {-200, 3}, {-300, 3}, {80, 3}, {81, 2}, {120, 1}, {200, 1}, {0, 1}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.dx);
        h->drag({450, 200}, {450 + d.dx, 200}, 4);
        EXPECT_EQ(Help()->Page_Num, d.page);
        // The page marker moves at once, to 150, 200 or 250. The pages themselves get 0.25 s to
        // slide and then rest at 200, -200 or -600 for pages 1, 2 and 3.
        EXPECT_FLOAT_EQ(Help()->Page_Show->getPositionX(), 150 + 50 * (d.page - 1));
        h->advance(0.25);
        EXPECT_FLOAT_EQ(Help()->Page_Node->getPositionX(), 600 - 400 * d.page);
    }
    // Leaves the help on page 2, so that reopening it on that page can be told from starting over
    // on page 1.
    h->drag({450, 200}, {300, 200}, 4);
    h->advance(0.25);
    ASSERT_EQ(Help()->Page_Num, 2);

    eng::Node* close = h->first(h->byFrame("Help_ShoutDown.png"));
    ASSERT_NE(close, nullptr);
    h->clearRecords();
    h->tapOn(close);
    EXPECT_FALSE(Help()->isVisible());
    EXPECT_TRUE(T()->Begin_Menu->isEnabled());
    EXPECT_TRUE(T()->Help_Menu->isEnabled());
    EXPECT_EQ(h->effects(), std::vector<std::string>{"Music/Sound/button.ogg"});
    // It opens again on the page it was left on.
    h->tapOn(T()->Help_Item);
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_EQ(Help()->Page_Num, 2);
}

// Without a mouse: the arrows turn the pages, Escape closes them; the title's keys come back.
TEST_F(Title, HelpPagesTurnWithTheArrowsAndCloseWithEscape) {
    ALL_LastScene = 2;  // no intro
    Boot();
    h->tapOn(T()->Help_Item);
    ASSERT_TRUE(Help()->isVisible());
    // The third Right and the last Left repeat a key at an end of the pages, where the number must
    // stay at 3 and at 1.
    const struct { eng::Key key; int page; } keys[] = {
        {eng::Key::Right, 2}, {eng::Key::Right, 3}, {eng::Key::Right, 3}, {eng::Key::Left, 2}, {eng::Key::Left, 1}, {eng::Key::Left, 1}};
    for (const auto& k : keys) {
        h->key(k.key);
        EXPECT_EQ(Help()->Page_Num, k.page);
    }
    h->advance(0.25);
    EXPECT_FLOAT_EQ(Help()->Page_Node->getPositionX(), 200);
    h->key(eng::Key::Escape);
    EXPECT_FALSE(Help()->isVisible());
    EXPECT_TRUE(T()->Begin_Menu->isEnabled());
    // Help was closed on page 1, where Right would lead to page 2 if the layer still listened.
    h->key(eng::Key::Right);  // a hidden help layer takes no keys: the title's focus does
    EXPECT_EQ(Help()->Page_Num, 1);
    EXPECT_TRUE(eng::Director::get().isFocusShown());
}

TEST_F(Title, TheHelpPagesAreClippedToTheirWindowInEveryWindowShape) {
    // The 800 x 480 design is scaled to fit and centred. For 1280 x 720 the scale is 1.5 and the
    // side margins are 40, so x is 200 * 1.5 + 40 = 340. For 1024 x 768 the scale is 1.28, so y is
    // 60 * 1.28 + 76.8 = 153.6 and the height 460.8; whole pixels are expected, rounded down to
    // 153 and 460.
    const struct {
        eng::Size window;
        eng::Rect clip;
    } cases[] = {
        {{800, 480}, {200, 60, 400, 360}},
        {{1280, 720}, {340, 90, 600, 540}},  // margins at the sides
        {{1024, 768}, {256, 153, 512, 460}},  // margins above and below (76.8 px)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width);
        h.reset();
        ALL_State_Reset();
        // Set after the reset and before Boot, because the title built there must come up without
        // its intro.
        ALL_LastScene = 2;
        Boot(c.window);
        ASSERT_TRUE(Help()->hasClipRect());
        const eng::Rect r = Help()->getClipRect();
        EXPECT_FLOAT_EQ(r.origin.x, c.clip.origin.x);
        EXPECT_FLOAT_EQ(r.origin.y, c.clip.origin.y);
        EXPECT_FLOAT_EQ(r.size.width, c.clip.size.width);
        EXPECT_FLOAT_EQ(r.size.height, c.clip.size.height);
    }
}

}  // namespace
