// The order of callbacks within one frame and of a scene replacement.
#include <gtest/gtest.h>

#include <thread>

#include "Harness.h"
#include "TempDir.h"

using namespace eng;

namespace {

// Shared by the tests here. A scene also logs from its destructor, which may run after a test's
// last check, so a test clears the log before it starts.
std::vector<std::string> g_log;

struct LoggedScene : Scene {
    static LoggedScene* create(std::string name) {
        auto* s = new LoggedScene;
        s->name = std::move(name);
        g_log.push_back(s->name + " built");
        s->autorelease();
        return s;
    }
    // Members outlive the destructor's body, so the name can still be read here.
    ~LoggedScene() override { g_log.push_back(name + " freed"); }
    void onEnter() override {
        Scene::onEnter();
        g_log.push_back(name + " enter");
    }
    // Logs before the base class leaves the scene. The extra entry appears only if the director
    // has already moved on to another scene, and it would break the exact log comparison below.
    void onExit() override {
        g_log.push_back(name + " exit");
        if (Director::get().runningScene() != this) g_log.push_back("not running while exiting");
        Scene::onExit();
    }
    std::string name;
};

struct TouchLog : Layer {
    static TouchLog* create() {
        auto* l = new TouchLog;
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    // One entry for a call, however many touches it carries.
    void onTouchesBegan(const std::vector<Touch>&) override { g_log.push_back("touch"); }
};

TEST(SceneReplacement, NewSceneIsBuiltFirstThenOldExitsAndIsFreedThenNewEnters) {
    g_log.clear();
    testkit::Harness h;
    Director::get().runWithScene(LoggedScene::create("title"));
    h.step();
    // Drops what the title scene logged on its way in, so only the replacement is compared.
    g_log.clear();

    Director::get().replaceScene(LoggedScene::create("map"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"map built"})) << "nothing happens until the next frame";
    EXPECT_EQ(static_cast<LoggedScene*>(h.scene())->name, "title");
    h.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"map built", "title exit", "title freed", "map enter"}));
    EXPECT_EQ(static_cast<LoggedScene*>(h.scene())->name, "map");
}

TEST(SceneReplacement, TheOldScenesTimersDoNotRunInTheSwapFrame) {
    g_log.clear();
    testkit::Harness h;
    Scene* title = LoggedScene::create("title");
    Director::get().runWithScene(title);
    title->schedule("t", [](float) { g_log.push_back("old timer"); });
    h.step();
    g_log.clear();
    Director::get().replaceScene(LoggedScene::create("map"));
    // Two frames: the one that swaps the scenes and the one after it, to catch a timer that fires
    // late.
    h.step(2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "old timer"), 0);
}

// The work is handed over in a different order from the one expected, with actions and timers
// interleaved. The order in the log must therefore come from the phases of the frame and not from
// the order of the calls. Within one phase, the order of starting holds.
TEST(FrameOrder, SwapThenLoadsThenTouchesThenTimersThenActions) {
    g_log.clear();
    testkit::TempDir res;
    res.writePng("a.png", 4, 4);
    testkit::BootOptions o;
    o.resources = res.path();
    testkit::Harness h(o);
    Director::get().runWithScene(LoggedScene::create("one"));
    h.step();

    Scene* next = LoggedScene::create("two");
    next->addChild(TouchLog::create());
    Node* n = Node::create();
    next->addChild(n);
    // Started in this order: action 1, timer 1, action 2, timer 2.
    n->runAction(Sequence::create(DelayTime::create(0.001f), CallFunc::create([] { g_log.push_back("action 1"); })));
    // The 0.001 s delays fall due within a single step, like the zero ones, so a delay does not
    // push anything into a later frame.
    n->scheduleOnce("t1", [](float) { g_log.push_back("timer 1"); }, 0.001f);
    n->runAction(CallFunc::create([] { g_log.push_back("action 2"); }));
    n->scheduleOnce("t2", [](float) { g_log.push_back("timer 2"); }, 0);
    Director::get().replaceScene(next);
    TextureCache::get().addAsync("a.png", [](Texture*) { g_log.push_back("loaded"); });
    // Sent while the old scene still runs, but only the new scene has a layer that logs touches:
    // the entry shows that the touch arrives after the swap.
    Director::get().touchBegan(0, {10, 10});
    // Removes the "built" entries of both scenes; from here on the log holds one frame.
    g_log.clear();
    h.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"one exit", "one freed", "two enter", "loaded", "touch",
                                               "timer 1", "timer 2", "action 1", "action 2"}));
}

}  // namespace

namespace {

TEST(FrameLoop, TouchesWaitOutAPauseAndAnEndedLoopRunsNoMore) {
    g_log.clear();
    testkit::Harness h;
    Scene* s = Scene::create();
    s->addChild(TouchLog::create());
    Director::get().runWithScene(s);
    Director::get().pause();
    Director::get().touchBegan(0, {5, 5});
    h.step(3);
    EXPECT_TRUE(g_log.empty()) << "a paused loop dispatches nothing";
    Director::get().resume();
    h.step();
    // The touch was kept through the three paused steps and is delivered once, not once for each
    // of them.
    EXPECT_EQ(g_log, std::vector<std::string>{"touch"});
    Director::get().end();
    EXPECT_TRUE(Director::get().hasEnded());
    // The count is read after the end, so five more steps must leave it as it is.
    unsigned frames = Director::get().frameCount();
    h.step(5);
    EXPECT_EQ(Director::get().frameCount(), frames);
}

}  // namespace
