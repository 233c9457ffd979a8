// Touch dispatch: menus claim touches that begin on their items; the rest go to every
// touch-enabled layer, topmost first.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TempDir.h"

using namespace eng;

namespace {

// Writes its name and the touch phase into a log shared between layers, so one list shows both
// which layers were reached and in what order.
struct RecordingLayer : Layer {
    static RecordingLayer* create(std::string name, std::vector<std::string>* log) {
        auto* l = new RecordingLayer;
        l->name = std::move(name);
        // Borrowed, not owned: the log has to outlive any touch sent to the layer.
        l->log = log;
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    void onTouchesBegan(const std::vector<Touch>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<Touch>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch>& t) override { note("ended", t); }
    void note(const char* phase, const std::vector<Touch>& t) {
        log->push_back(name + " " + phase);
        // Keeps only the first touch of a set; at() throws if a set ever arrived empty.
        last = t.at(0);
    }
    std::string name;
    std::vector<std::string>* log;
    Touch last;
};

// Builds two overlapping layers with a menu inside the lower one. The menu still gets the first
// say on a touch, although the upper layer lies above it.
struct TouchTest : ::testing::Test {
    TouchTest() {
        res.writePng("button.png", 100, 50);
        testkit::BootOptions o;
        o.resources = res.path();
        h = std::make_unique<testkit::Harness>(o);
        Scene* s = Scene::create();
        Director::get().runWithScene(s);
        bottom = RecordingLayer::create("bottom", &log);
        top = RecordingLayer::create("top", &log);
        s->addChild(bottom, 1);
        s->addChild(top, 2);
        item = MenuItem::createZoom(Sprite::create("button.png"), [this](MenuItem*) { log.push_back("clicked"); });
        item->setPosition(400, 240);  // covers 350..450 x 215..265
        menu = Menu::create(item);
        // An extra node between layer and menu, so tests can hide or scale an ancestor of the menu
        // without changing the layer itself.
        panel = Node::create();
        panel->addChild(menu);
        bottom->addChild(panel);
    }
    testkit::TempDir res;
    std::unique_ptr<testkit::Harness> h;
    std::vector<std::string> log;
    RecordingLayer *bottom, *top;
    Node* panel;
    Menu* menu;
    MenuItem* item;
};

TEST_F(TouchTest, AMenuClaimsATouchOnItsItemAndNoLayerSeesIt) {
    h->press({400, 240});
    EXPECT_TRUE(item->isPressed());
    EXPECT_FLOAT_EQ(item->getScale(), 1.1f) << "the standard button zooms while held";
    h->move({410, 245});
    h->release({410, 245});
    // Neither layer logged anything for the press, the move or the release: a claimed touch is
    // hidden from them from beginning to end.
    EXPECT_EQ(log, (std::vector<std::string>{"clicked"}));
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

TEST_F(TouchTest, ReleaseOutsideTheItemDoesNotClickAndStaysWithTheMenu) {
    h->press({400, 240});
    h->move({600, 400});
    EXPECT_FALSE(item->isPressed());
    h->release({600, 400});
    // The menu keeps the touch it claimed even after the finger has left the item, so the layers
    // do not see the release either.
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, OtherTouchesGoToEveryLayerTopmostFirstAsSets) {
    // With a last argument of 1 the drag produces a single move, so each layer logs three phases.
    h->drag({100, 100}, {150, 120}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "bottom began", "top moved", "bottom moved",
                                             "top ended", "bottom ended"}));
    EXPECT_EQ(top->last.location, Vec2(150, 120));
    // The start stays where the touch began while location follows the finger.
    EXPECT_EQ(top->last.startLocation, Vec2(100, 100));
}

TEST_F(TouchTest, TouchesOfOneFrameReachTheLayersAsOneSet) {
    std::vector<size_t> sizes;
    struct SetSize : Layer {
        std::vector<size_t>* out;
        void onTouchesBegan(const std::vector<Touch>& t) override { out->push_back(t.size()); }
    };
    auto* counter = new SetSize;
    counter->out = &sizes;
    counter->setTouchEnabled(true);
    counter->autorelease();
    h->scene()->addChild(counter, 3);
    Director& d = Director::get();
    // The touches go straight to the director with no step in between, so all four fall into the
    // same frame.
    d.touchBegan(1, {10, 10});
    d.touchBegan(2, {20, 20});
    d.touchBegan(3, {400, 240});  // claimed by the menu: splits the sets
    d.touchBegan(4, {30, 30});
    h->step();
    // Touches 1 and 2 form the first set, the menu takes 3, and 4 is left to form a set of its
    // own.
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 1}));
    EXPECT_TRUE(item->isPressed());
}

// One reason for the menu not to claim a touch; the text also labels failures and picks the spot
// to tap.
struct Blocker {
    const char* what;
    std::function<void(TouchTest&)> apply;
};

class MenuNotClaiming : public TouchTest, public ::testing::WithParamInterface<int> {};

TEST_P(MenuNotClaiming, TheTouchFallsThroughToTheLayers) {
    // The lambdas capture nothing and receive the fixture as an argument, so the table can be
    // static although each case runs on a fresh fixture.
    static const std::vector<Blocker> blockers = {
        {"hidden ancestor", [](TouchTest& t) { t.panel->setVisible(false); }},
        {"hidden menu", [](TouchTest& t) { t.menu->setVisible(false); }},
        {"disabled menu", [](TouchTest& t) { t.menu->setEnabled(false); }},
        {"disabled item", [](TouchTest& t) { t.item->setEnabled(false); }},
        {"touch beside the item", [](TouchTest&) {}},
    };
    const Blocker& b = blockers.at(GetParam());
    b.apply(*this);
    // The item ends at x = 450, so 460 misses it by 10 while the other cases tap its centre.
    Vec2 at = std::string(b.what) == "touch beside the item" ? Vec2(460, 240) : Vec2(400, 240);
    h->tap(at);
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "bottom began", "top ended", "bottom ended"})) << b.what;
    EXPECT_FALSE(item->isPressed()) << b.what;
}

// Range excludes its end and gives 0 to 4, one for each blocker. A new blocker needs a larger end,
// or it is silently never run; an end that is too large makes at() throw.
INSTANTIATE_TEST_SUITE_P(Cases, MenuNotClaiming, ::testing::Range(0, 5));

TEST_F(TouchTest, LayersCanSwitchTouchesOffAndItemsHitInTheirOwnTransform) {
    top->setTouchEnabled(false);
    h->tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"bottom began", "bottom ended"}));
    log.clear();
    panel->setScale(2.0f);  // the item now sits at (800, 480) and covers 700..900 x 430..530
    // This point lies outside the unscaled item, so the click proves that the ancestor's scale is
    // part of the hit test.
    h->tap({720, 440});
    EXPECT_EQ(log, (std::vector<std::string>{"clicked"}));
}

TEST_F(TouchTest, AClickMayReplaceTheSceneSafely) {
    bool clicked = false;
    MenuItem* go = MenuItem::createZoom(Sprite::create("button.png"), [&](MenuItem*) {
        clicked = true;
        // Runs while the touch is still being handled, in a callback belonging to an item of the
        // scene being replaced. That scene must not be torn down before the callback has returned.
        Director::get().replaceScene(Scene::create());
    });
    go->setPosition(100, 400);
    top->addChild(Menu::create(go));
    h->tap({100, 400});
    // Gives the director a further frame after the click; the new scene was created bare, so no
    // layer may be found in it.
    h->step();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(h->byType("Layer").empty());
}

}  // namespace
