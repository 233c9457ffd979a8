// Keys and game controllers: the moves they make, the key layers that take them first, the
// focus mark over the buttons (Tab, arrows, Enter) and Escape's way back; pads with their
// d-pad, stick and shoulders, held directions repeating on virtual time, hot plugging.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TempDir.h"

using namespace eng;

namespace {

// A key layer that writes down the moves offered to it. With take off it only listens, and the
// moves go on to whatever comes next. The log belongs to the test and must be alive while moves
// are sent.
struct NavLayer : Layer {
    static NavLayer* create(std::vector<Nav>* log, bool takeDirections) {
        auto* l = new NavLayer;
        l->log = log;
        l->take = takeDirections;
        l->setKeyEnabled(true);
        l->autorelease();
        return l;
    }
    bool onNav(Nav n) override {
        log->push_back(n);
        // Back is never taken, even with take on, so Escape still reaches the screen's cancel
        // button.
        return take && (isDirection(n) || n == Nav::Pick);
    }
    std::vector<Nav>* log;
    bool take = false;
};

// A screen of five buttons in two rows, and a panel with two more that disables the screen's.
//     a(200,400)   b(400,400)   c(600,400)
//     d(300,200)        e(500,200, the screen's way back)
struct Keys : ::testing::Test {
    Keys() {
        // The picture has to exist before the buttons are made, since their sprites load it by
        // name from this folder.
        res.writePng("button.png", 80, 40);
        testkit::BootOptions o;
        o.resources = res.path();
        h = std::make_unique<testkit::Harness>(o);
        Scene* s = Scene::create();
        Director::get().runWithScene(s);
        screen = Menu::create();
        s->addChild(screen, 1);
        // y grows upwards, so the row at 400 is the upper one and reading order is a, b, c, d, e.
        const std::pair<const char*, Vec2> at[] = {{"a", {200, 400}}, {"b", {400, 400}}, {"c", {600, 400}},
                                                   {"d", {300, 200}}, {"e", {500, 200}}};
        for (const auto& [name, p] : at) {
            // The callback keeps its own copy of the name, as it runs long after this loop
            // variable is gone.
            std::string n = name;
            MenuItem* item = MenuItem::createZoom(Sprite::create("button.png"), [this, n](MenuItem*) { pressed.push_back(n); });
            item->setPosition(p);
            screen->addChild(item);
            items[n] = item;
        }
        items["e"]->setCancel(true);
        h->step();
    }
    void Open_Panel() {
        // The screen's menu stays visible and is merely disabled, so the focus has to go by what
        // is enabled and not by what can be seen.
        screen->setEnabled(false);
        panel = Menu::create();
        for (const auto& [name, p] : {std::pair<const char*, Vec2>{"yes", {350, 300}}, {"no", {450, 300}}}) {
            std::string n = name;
            MenuItem* item = MenuItem::createZoom(Sprite::create("button.png"), [this, n](MenuItem*) {
                pressed.push_back(n);
                // The panel is taken off the scene from inside the callback of one of its own
                // buttons, so these tests also cover a menu that goes away while its press is
                // being handled.
                if (n == "no") Close_Panel();
            });
            item->setPosition(p);
            panel->addChild(item);
            items[n] = item;
        }
        items["no"]->setCancel(true);
        h->scene()->addChild(panel, 2);
    }
    // Needs a panel from Open_Panel. The map keeps the entries of the closed panel's buttons, so
    // don't use those pointers afterwards except to compare them, as Focused does.
    void Close_Panel() {
        panel->removeFromParent();
        screen->setEnabled(true);
    }
    // Gives the plain name while the mark shows, the name in brackets when the button has the
    // focus but the mark is hidden, and an empty string when none of the known buttons has it.
    std::string Focused() const {
        MenuItem* f = Director::get().focusedItem();
        for (const auto& [n, item] : items)
            if (item == f) return Director::get().isFocusShown() ? n : "(" + n + ")";
        return "";
    }
    // Declared before the harness so that it is destroyed after it: the resource folder outlasts
    // the engine that reads from it.
    testkit::TempDir res;
    std::unique_ptr<testkit::Harness> h;
    Menu* screen = nullptr;
    Menu* panel = nullptr;
    std::map<std::string, MenuItem*> items;
    std::vector<std::string> pressed;
};

}  // namespace

TEST_F(Keys, TabWalksTheButtonsInReadingOrderAndEnterPressesTheMarkedOne) {
    EXPECT_EQ(Focused(), "");
    h->key(Key::Enter);
    EXPECT_EQ(Focused(), "a") << "the first Enter only shows the mark";
    EXPECT_TRUE(pressed.empty());
    std::vector<std::string> walk;
    for (int i = 0; i < 5; ++i) {
        // The mark is on a already, so five Tabs go through the other four buttons and wrap round
        // to a.
        h->key(Key::Tab);
        walk.push_back(Focused());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"b", "c", "d", "e", "a"}));
    h->key(Key::Tab, true);
    EXPECT_EQ(Focused(), "e") << "Shift+Tab goes back, round the end";
    // From e one step back to d, which Space then presses just as Enter would.
    h->key(Key::Tab, true);
    h->key(Key::Space);
    EXPECT_EQ(pressed, std::vector<std::string>{"d"});
    // A press of the mouse hides the mark; the next Enter brings it back without pressing.
    h->tap({10, 10});
    EXPECT_FALSE(Director::get().isFocusShown());
    h->key(Key::Enter);
    EXPECT_EQ(Focused(), "d");
    // Still the one press made with Space: the Enter after the tap was spent on showing the mark.
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(Keys, TheMarkFirstShowsOnTheMainButtonOfTheScreenOrOfTheOpenPanel) {
    items["d"]->setMain(true);
    h->key(Key::Tab);
    EXPECT_EQ(Focused(), "d") << "the first Tab";
    h->key(Key::Tab);
    EXPECT_EQ(Focused(), "e") << "then on in reading order";
    // A point in the corner, clear of all the buttons, so the tap hides the mark and presses
    // nothing.
    h->tap({10, 10});
    h->key(Key::Enter);
    EXPECT_EQ(Focused(), "e") << "a hidden mark comes back where it was";
    EXPECT_TRUE(pressed.empty());
    Open_Panel();
    items["no"]->setMain(true);
    // The focus is settled in a step, so one has to pass before the panel's button can be read.
    h->step();
    EXPECT_EQ(Focused(), "no") << "the panel's main button, though the screen has one too";
    h->key(Key::Escape);
    h->step();
    // The mark was on e when the panel opened. It comes back on d, so after a panel closes the
    // main button counts and not the last place.
    EXPECT_EQ(Focused(), "d") << "back on the screen: its main button";
}

TEST_F(Keys, ArrowsMoveTheMarkToTheNearestButtonThatWay) {
    h->key(Key::Tab);  // a
    // From c at x 600, Down picks e (100 away sideways) over d (300 away). From d at x 300, Up has
    // a and b equally near, 100 to either side, and this table settles on a.
    struct Step { Key k; const char* to; } steps[] = {
        {Key::Right, "b"}, {Key::Right, "c"}, {Key::Right, "c"},  // nothing further right
        {Key::Down, "e"},  {Key::Left, "d"},  {Key::Up, "a"},   {Key::Down, "d"},
    };
    for (const Step& s : steps) {
        h->key(s.k);
        EXPECT_EQ(Focused(), s.to);
    }
}

TEST_F(Keys, EscapePressesTheTopmostWayBackAndAPanelKeepsTheFocusToItself) {
    // No mark is showing yet: Escape finds the cancel button by itself and needs no focus.
    h->key(Key::Escape);
    EXPECT_EQ(pressed, std::vector<std::string>{"e"});
    h->key(Key::Tab);
    ASSERT_EQ(Focused(), "a");
    Open_Panel();
    h->step();  // the mark moves on to what is on screen now
    // Neither panel button is marked as main here, so the mark takes the first in reading order.
    EXPECT_EQ(Focused(), "yes");
    std::vector<std::string> walk;
    for (int i = 0; i < 3; ++i) {
        h->key(Key::Tab);
        walk.push_back(Focused());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"no", "yes", "no"})) << "the disabled screen's buttons take no focus";
    h->key(Key::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"e", "no"})) << "the panel's way back, not the screen's";
    h->step();
    EXPECT_EQ(Focused(), "a") << "back on the screen";
}

TEST_F(Keys, KeyLayersTakeTheirMovesFirstTopmostFirst) {
    std::vector<Nav> low, high;
    h->scene()->addChild(NavLayer::create(&low, true), 3);
    // The upper layer hears the moves without taking them, which is why both logs hold all three.
    // The lower one takes Up and Pick, and the untaken Back ends at e.
    NavLayer* top = NavLayer::create(&high, false);
    h->scene()->addChild(top, 4);
    h->keys({Key::Up, Key::Enter, Key::Escape});
    EXPECT_EQ(high, (std::vector<Nav>{Nav::Up, Nav::Pick, Nav::Back}));
    EXPECT_EQ(low, (std::vector<Nav>{Nav::Up, Nav::Pick, Nav::Back}));
    EXPECT_EQ(Focused(), "") << "the layer took the direction and the pick";
    EXPECT_EQ(pressed, std::vector<std::string>{"e"}) << "nobody took the way back";
    // Tab is always the focus's, and once the mark shows Enter presses its button.
    h->key(Key::Tab);
    h->key(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"e", "a"}));
    // Enter went straight to the marked button: the lower layer still has the three moves from
    // before.
    EXPECT_EQ(low.size(), 3u);
    // An arrow the layer takes hides the mark: one cursor at a time.
    h->key(Key::Left);
    EXPECT_FALSE(Director::get().isFocusShown());
    // A hidden layer takes nothing.
    top->setVisible(false);
    h->key(Key::Down);
    EXPECT_EQ(high.size(), 4u) << "the left arrow, and no more";
    // The lower layer's log has grown by Left and Down, while the hidden upper one stayed at four.
    EXPECT_EQ(low.back(), Nav::Down);
}

TEST_F(Keys, OnlyDirectionsRepeatWhileAKeyIsHeld) {
    std::vector<Nav> log;
    h->scene()->addChild(NavLayer::create(&log, false), 3);
    // The last argument marks a repeat from a held key. A repeated Escape that counted would press
    // e, and a repeated Enter would reach the log as a Pick.
    Director::get().keyPressed(Key::Down, false, true);
    Director::get().keyPressed(Key::Enter, false, true);
    Director::get().keyPressed(Key::Escape, false, true);
    h->step();
    EXPECT_EQ(log, std::vector<Nav>{Nav::Down});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(Keys, APadMakesTheSameMovesAsTheKeyboard) {
    std::vector<Nav> log;
    h->scene()->addChild(NavLayer::create(&log, true), 3);
    Director::get().padAdded(7);
    // Pad events wait in a queue until a frame takes them, so the count is read after a step.
    h->step();
    EXPECT_EQ(Director::get().padCount(), 1);
    for (PadButton b : {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight, PadButton::A,
                        PadButton::B, PadButton::Start, PadButton::X, PadButton::Y, PadButton::Back})
        h->padPress(b, 7);
    // Ten buttons leave seven moves: four directions, the pick of A and two ways back. Three of
    // the last five buttons therefore make no move at all.
    EXPECT_EQ(log, (std::vector<Nav>{Nav::Up, Nav::Down, Nav::Left, Nav::Right, Nav::Pick, Nav::Back, Nav::Back}));
    h->padPress(PadButton::RightShoulder, 7);
    EXPECT_EQ(Focused(), "a");
    h->padPress(PadButton::RightShoulder, 7);
    // The shoulders act as Tab and Shift+Tab: the first press showed the mark on a, the second
    // moved it to b, and this one brings it back.
    h->padPress(PadButton::LeftShoulder, 7);
    EXPECT_EQ(Focused(), "a");
    h->padPress(PadButton::A, 7);
    // Looks at the last entry because the ways back above, which the layer does not take, have
    // pressed buttons too. With the mark showing, A presses the button and is not offered to the
    // layer as a pick.
    EXPECT_EQ(pressed.back(), "a");
}

TEST_F(Keys, TheStickPointsPastHalfWayAndLetsGoLate) {
    std::vector<Nav> log;
    h->scene()->addChild(NavLayer::create(&log, false), 3);
    // The moves build on each other, so their order matters. At 0.4 the stick adds nothing, as
    // Right from 0.6 is still held, and 0.2 releases it. Positive y is up, so -0.9 gives Down.
    struct Move { Vec2 stick; std::vector<Nav> adds; } moves[] = {
        {{0.3f, 0}, {}},            // not yet
        {{0.6f, 0.1f}, {Nav::Right}},
        {{0.4f, 0}, {}},            // still right: it lets go below 0.3
        {{0.2f, 0}, {}},            // let go
        {{0.1f, -0.9f}, {Nav::Down}},
        {{0, 0.8f}, {Nav::Up}},     // straight over to up
        {{0, 0}, {}},
    };
    for (const Move& m : moves) {
        const size_t before = log.size();
        h->padStick(m.stick);
        // Compares just the tail this move added, so a direction reported twice fails at the move
        // that caused it.
        EXPECT_EQ(std::vector<Nav>(log.begin() + static_cast<long>(before), log.end()), m.adds)
            << m.stick.x << ", " << m.stick.y;
    }
}

TEST_F(Keys, AHeldPadDirectionRepeatsUntilLetGoOrUnplugged) {
    std::vector<Nav> log;
    h->scene()->addChild(NavLayer::create(&log, false), 3);
    h->padDown(PadButton::DpadRight, 1);
    EXPECT_EQ(log.size(), 1u);
    h->advance(0.35);
    EXPECT_EQ(log.size(), 1u) << "no repeat before 0.4 s";
    // 0.35 and 0.25 make 0.6 s in all. The next repeat would fall at 0.64 s, so the count is the
    // first press plus two.
    h->advance(0.25);  // repeats at 0.4 and 0.52 s
    EXPECT_EQ(log.size(), 3u);
    h->padUp(PadButton::DpadRight, 1);
    h->advance(1);
    EXPECT_EQ(log.size(), 3u);
    h->padStick({0, 1}, 2);
    h->advance(0.45);  // and a repeat at 0.4 s
    // Three from before, one when the stick is pushed and one repeat; the second repeat, at 0.52
    // s, lies beyond the 0.45 s.
    EXPECT_EQ(log.size(), 5u);
    Director::get().padRemoved(2);
    h->advance(1);
    EXPECT_EQ(log.size(), 5u) << "a pad pulled out holds nothing";
    // Pad 1 is still counted after its button was let go; only pad 2 was removed.
    EXPECT_EQ(Director::get().padCount(), 1);
    for (Nav n : log) EXPECT_TRUE(n == Nav::Right || n == Nav::Up);
}

TEST_F(Keys, TheMarkMovesOnInTheStepThatTookItsButtonAwayNotWhenItIsDrawn) {
    h->key(Key::Tab);
    ASSERT_EQ(Focused(), "a");
    Open_Panel();
    // A window drawing less often than the game steps must leave Enter pressing the same button.
    ASSERT_TRUE(Director::get().step(1.0f / 60));
    EXPECT_EQ(Focused(), "yes");
    // Waits in the queue until the next step. By then the focus has to be on the panel already, or
    // Enter would go to a, which is disabled.
    Director::get().keyPressed(Key::Enter);
    Director::get().step(1.0f / 60);
    EXPECT_EQ(pressed, std::vector<std::string>{"yes"});
}

// What a recorder of the player's inputs sees: each outside input once, in the frame that takes
// it and in its order, and none of the touches the game queues for itself inside a frame.
struct InputWatcher : Keys {
    InputWatcher() {
        // Set after the Keys constructor has run its first step, so the setup's own frames leave
        // nothing in the list.
        Director::get().setInputWatcher([this](const Director::InputEvent& e) {
            std::string s;
            switch (e.kind) {
            case Director::InputEvent::TouchBegan: s = "began"; break;
            case Director::InputEvent::TouchMoved: s = "moved"; break;
            case Director::InputEvent::TouchEnded: s = "ended"; break;
            // A repeat is tested first, so a held key with Shift down is written as a repeat.
            case Director::InputEvent::KeyDown: s = e.repeat ? "repeat" : e.shift ? "shift-key" : "key"; break;
            case Director::InputEvent::PadAdd: s = "pad-added"; break;
            case Director::InputEvent::PadRemove: s = "pad-removed"; break;
            case Director::InputEvent::PadDown: s = "pad-down"; break;
            case Director::InputEvent::PadUp: s = "pad-up"; break;
            case Director::InputEvent::PadMove: s = "pad-axis"; break;
            }
            // An entry reads as frame, kind and id, for instance "12 began 3". The id is the touch
            // or the pad; keys have 0.
            seen.push_back(std::to_string(Director::get().frameCount()) + " " + s + " " + std::to_string(e.id));
        });
    }
    // The Director outlives this object and the callback holds a pointer to it, so the watcher has
    // to be cleared before the list is destroyed.
    ~InputWatcher() override { Director::get().setInputWatcher({}); }
    std::vector<std::string> seen;
};

TEST_F(InputWatcher, EveryOutsideInputIsSeenOnceInTheFrameThatTakesIt) {
    const unsigned f = Director::get().frameCount();
    // Builds the expected entry from the frame count at the start, so the test does not depend on
    // how many frames the setup used.
    auto at = [&](unsigned k, const std::string& what) { return std::to_string(f + k) + " " + what; };
    Director::get().keyPressed(Key::Tab, true);
    Director::get().touchBegan(3, {10, 10});
    Director::get().keyPressed(Key::Down, false, true);
    h->step();
    Director::get().padAdded(4);
    Director::get().padButton(4, PadButton::A, true);
    Director::get().padAxis(4, PadAxis::LeftY, 0.7f);
    Director::get().touchEnded(3, {10, 10});
    Director::get().padRemoved(4);
    // One frame takes the whole batch. The second is there to show that nothing is reported again.
    h->step(2);
    // Within a frame touches come first, then keys or pads in the order they were sent: Tab was
    // sent before the touch yet is listed after it, and the end of touch 3 moves ahead of the pad
    // events.
    EXPECT_EQ(seen, (std::vector<std::string>{at(1, "began 3"), at(1, "shift-key 0"), at(1, "repeat 0"),
                                              at(2, "ended 3"), at(2, "pad-added 4"), at(2, "pad-down 4"),
                                              at(2, "pad-axis 4"), at(2, "pad-removed 4")}));
}

TEST_F(InputWatcher, TouchesTheGameQueuesInsideAFrameAreNotTheWatchers) {
    // Runs from the scene's own scheduler, inside a frame, which is what sets touch 90 apart from
    // touch 1 sent between frames below.
    h->scene()->scheduleOnce("press", [](float) { Director::get().touchBegan(90, {50, 50}); }, 0);
    h->step(3);
    Director::get().touchBegan(1, {50, 50});
    h->step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("began 1"), std::string::npos);
}

// Letter and digit keys go to the key layers alone, topmost first until one takes them; they
// move no focus, press no button, and no recorder of a level's inputs hears them.
struct LetterLayer : Layer {
    static LetterLayer* create(std::vector<std::string>* log, const std::string& name, bool take) {
        auto* l = new LetterLayer;
        l->log = log;
        l->name = name;
        l->take = take;
        l->setKeyEnabled(true);
        l->autorelease();
        return l;
    }
    bool onLetter(char c, bool ctrl) override {
        // The layers of a test share one log, so the name in front shows who heard the letter and
        // in which order.
        log->push_back(name + ":" + (ctrl ? "ctrl+" : "") + std::string(1, c));
        return take;
    }
    std::vector<std::string>* log;
    std::string name;
    // Left open to change, so a test can turn a listening layer into a taking one while it is in
    // the scene.
    bool take = false;
};

TEST_F(InputWatcher, LettersReachTheKeyLayersTopmostFirstAndNothingElse) {
    std::vector<std::string> log;
    h->scene()->addChild(LetterLayer::create(&log, "below", true), 3);
    LetterLayer* top = LetterLayer::create(&log, "top", false);
    h->scene()->addChild(top, 4);
    h->letter('s');
    h->letter('z', true);
    // The upper layer hears each letter first and lets it pass, then the lower one gets it. The
    // second argument of the harness call is Ctrl.
    EXPECT_EQ(log, (std::vector<std::string>{"top:s", "below:s", "top:ctrl+z", "below:ctrl+z"}));
    top->take = true;
    log.clear();
    h->letter('7');
    // The upper layer now takes the letter, so the lower one, though it would take it too, is
    // never asked.
    EXPECT_EQ(log, std::vector<std::string>{"top:7"});
    // The watcher, the buttons and the focus mark are checked together at the end, so this covers
    // all three letters sent above.
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(Director::get().isFocusShown());
}
