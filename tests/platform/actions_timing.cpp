// Timed actions: exact time across frame boundaries, chained callbacks, repeats and stops.
#include <gtest/gtest.h>

#include "Harness.h"

using namespace eng;

namespace {

// A test calls boot before anything else, because the frame length differs from test to test and
// the harness takes it when it is built. The node is a raw pointer: the scene's child list keeps
// it alive between frames.
struct ActionsTest : ::testing::Test {
    // Leaves a running scene with one node in it, at the origin. The expected positions below
    // count from there, so a MoveTo to x 30 is at 25 after 5/6 of its time.
    void boot(float frame) {
        testkit::BootOptions o;
        o.frame = frame;
        h = std::make_unique<testkit::Harness>(o);
        Scene* s = Scene::create();
        Director::get().runWithScene(s);
        node = Node::create();
        s->addChild(node);
    }
    std::unique_ptr<testkit::Harness> h;
    Node* node = nullptr;
};

// The frame in which a chain of 0.3 s + 0.05 s ends is the first whose end reaches 0.35 s,
// whatever the frame length.
class ChainEndTime : public ActionsTest, public ::testing::WithParamInterface<float> {};

TEST_P(ChainEndTime, SequenceEndsAtTheSumOfItsSteps) {
    float frame = GetParam();
    boot(frame);
    // A time that no callback can record: if the chain never finishes, -1 stays and the comparison
    // fails. The one second of advance is longer than the latest expected end, 0.5 s.
    double endedAt = -1;
    node->runAction(Sequence::create(DelayTime::create(0.3f), DelayTime::create(0.05f),
                                     CallFunc::create([&] { endedAt = h->time(); })));
    h->advance(1.0);
    // Rounds up to whole frames: at 0.1 s, 3.5 becomes 4 frames, so 0.4 s. The small subtraction
    // stops an exact fit from costing an extra frame: 0.35f is a hair under 0.35, the quotient a
    // hair over 1, and a bare ceil would expect two frames instead of one.
    int expectedFrame = static_cast<int>(std::ceil(0.35 / frame - 1e-4));
    EXPECT_NEAR(endedAt, expectedFrame * frame, 1e-4) << "frame " << frame;
}

// Mixes frames that fit the sum exactly (21 of 1/60 s, 7 of 0.05 s, 5 of 0.07 s, one of 0.35 s),
// frames that overrun it (1/30 and 0.1 s), and one longer than the whole chain, where both delays
// and the callback fall into a single step.
INSTANTIATE_TEST_SUITE_P(FrameLengths, ChainEndTime,
                         ::testing::Values(1.0f / 60, 1.0f / 30, 0.05f, 0.07f, 0.1f, 0.35f, 0.5f));

// The second move must count from 0.3 s, when the first one ended, and not from the frame that
// noticed it. At 0.5 s it is 0.2 / 0.3 of the way, so y is 20; if the leftover time were dropped,
// y would still be 0.
TEST_F(ActionsTest, OvershootCarriesIntoTheNextStep) {
    boot(0.25f);
    node->runAction(Sequence::create(MoveTo::create(0.3f, {30, 0}), MoveBy::create(0.3f, {0, 30})));
    h->step();  // 0.25 s: 5/6 of the first move
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    h->step();  // 0.5 s: first move done at 0.3, then 0.2 s of the second
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    h->step();  // 0.75 s: all done
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ZeroLengthStepsAndChainedCallbacksRunInOneFrame) {
    boot(0.2f);
    std::vector<std::string> log;
    // The label is captured by value, since the parameter is gone by the time the action runs; the
    // log is captured by reference so that all the callbacks share it.
    auto mark = [&](const char* what) { return CallFunc::create([&, what] { log.push_back(what); }); };
    node->runAction(Sequence::create(mark("a"), DelayTime::create(0), mark("b"), DelayTime::create(0.1f),
                                     mark("c"), DelayTime::create(0.05f), mark("d"),
                                     DelayTime::create(0.1f), mark("e")));
    // Even "a", due at time zero, must wait: runAction only registers the chain.
    EXPECT_TRUE(log.empty()) << "an action starts stepping in the next frame";
    h->step();  // 0.2 s covers a, b (0 s), c (0.1 s), d (0.15 s) but not e (0.25 s)
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    // The chain's clock is now at 0.4 s, past the 0.25 s at which "e" is due.
    h->step();
    EXPECT_EQ(log.back(), "e");
}

// None of the three callbacks takes time, so a single step runs them all, whatever the frame
// length. The data pointer is compared by address, so the value behind it plays no part.
TEST_F(ActionsTest, CallbackFormsGetTheNodeAndTheData) {
    boot(1.0f / 60);
    Node* seenNode = nullptr;
    void* seenData = nullptr;
    int plain = 0;
    int datum = 7;
    node->runAction(Sequence::create(CallFunc::create([&] { ++plain; }),
                                     CallFunc::create([&](Node* n) { seenNode = n; }),
                                     CallFunc::create([&](Node*, void* d) { seenData = d; }, &datum)));
    h->step();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seenNode, node);
    EXPECT_EQ(seenData, &datum);
}

TEST_F(ActionsTest, RepeatsCountAndKeepTime) {
    boot(0.25f);
    int n = 0, forever = 0;
    // The rounds end at 0.1, 0.2 and 0.3 s. The first frame covers two of them, which works only
    // if a round hands its leftover time to the next.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++n; })), 3));
    // The endless repeat gets a node of its own, so that the count of running actions on the first
    // node can drop to zero at the end.
    Node* other = Node::create();
    node->addChild(other);
    other->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++forever; }))));
    h->step();  // 0.25 s: two of three
    EXPECT_EQ(n, 2);
    h->step();
    EXPECT_EQ(n, 3);
    h->advance(10);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(forever, 21);  // 10.5 s / 0.5 s
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// The move is over at 0.2 s but the scale needs 0.45 s, so the callback has to wait for the fifth
// frame. The recorded time is the end of that frame, 0.5 s, and not 0.45 s.
TEST_F(ActionsTest, SpawnEndsWithItsLongestMember) {
    boot(0.1f);
    double ended = -1;
    node->runAction(Sequence::create(Spawn::create(MoveTo::create(0.2f, {10, 0}), ScaleTo::create(0.45f, 2.0f)),
                                     CallFunc::create([&] { ended = h->time(); })));
    h->step(3);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    // At 0.3 s the scale is two thirds done, while the finished move keeps its end position.
    EXPECT_LT(node->getScale(), 2.0f);
    h->step(2);
    EXPECT_NEAR(ended, 0.5, 1e-4);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
}

TEST_F(ActionsTest, StopByTagAndStopAll) {
    boot(0.1f);
    int a = 0, b = 0;
    // Two chains of equal length on one node, of which only this one has a tag: after three
    // frames, a at 0 and b at 1 show that stopping by tag hit one and spared the other.
    Action* tagged = Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++a; }));
    tagged->setTag(5);
    node->runAction(tagged);
    node->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++b; })));
    // The lookup gives back the very object passed to runAction, not a copy.
    EXPECT_EQ(node->getActionByTag(5), tagged);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    h->step(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // b already stands at 1, so a chain that survived stopAllActions would show as 2.
    node->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++b; })));
    node->stopAllActions();
    h->step(3);
    EXPECT_EQ(b, 1);
}

TEST_F(ActionsTest, PausedNodesAndRemovedNodesStandStill) {
    boot(0.1f);
    Node* child = Node::create();
    node->addChild(child);
    int ticks = 0;
    // The move covers one unit per 0.1 s frame, so x counts the frames in which the action ran,
    // just as ticks does for the timer.
    child->runAction(MoveBy::create(1.0f, {10, 0}));
    child->schedule("tick", [&](float) { ++ticks; });
    h->step(2);
    EXPECT_NEAR(child->getPositionX(), 2, 1e-4);
    EXPECT_EQ(ticks, 2);
    child->pause();
    h->step(3);
    EXPECT_NEAR(child->getPositionX(), 2, 1e-4);
    EXPECT_EQ(ticks, 2);
    // Paused time is not made up: one frame later x is 3, not 6.
    child->resume();
    h->step();
    EXPECT_NEAR(child->getPositionX(), 3, 1e-4);
    EXPECT_EQ(ticks, 3);

    // The parent's reference may be the last one, so the test takes its own before the removal. It
    // gives it back at the end, when the parent holds the child again.
    child->retain();
    child->removeFromParent();  // clean-up stops its actions and timers for good
    EXPECT_EQ(child->numberOfRunningActions(), 0);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Coming back into the tree must not revive what the removal stopped, so x and ticks stay at
    // 3.
    node->addChild(child);
    h->step(3);
    EXPECT_NEAR(child->getPositionX(), 3, 1e-4);
    EXPECT_EQ(ticks, 3);
    child->release();
}

TEST_F(ActionsTest, ACallbackMayRemoveItsOwnNode) {
    boot(0.1f);
    bool after = false;
    Node* doomed = Node::create();
    node->addChild(doomed);
    // The node leaves the tree while its own chain is being stepped. The second callback has no
    // delay before it, so it would run in the same frame if the chain went on.
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([](Node* n) { n->removeFromParent(); }),
                                       CallFunc::create([&] { after = true; })));
    h->step(3);
    EXPECT_TRUE(node->getChildren().empty());
    EXPECT_FALSE(after) << "the rest of a chain stops with its node";
}

TEST_F(ActionsTest, BlinkEndsAsItStartedAndFadeReachesItsTarget) {
    boot(0.05f);
    node->runAction(Blink::create(1.0f, 4));
    Node* other = Node::create();
    node->addChild(other);
    other->runAction(FadeOut::create(0.5f));
    int hiddenFrames = 0;
    // Twenty steps of 0.05 s make up the full second of the blink. A blink lasts 0.25 s and is
    // hidden for its first half; 0.125 s is no whole number of frames, hence the loose lower bound
    // on hidden frames.
    for (int i = 0; i < 20; ++i) {
        h->step();
        if (!node->isVisible()) ++hiddenFrames;
    }
    EXPECT_TRUE(node->isVisible());
    EXPECT_GT(hiddenFrames, 5);
    EXPECT_EQ(other->getOpacity(), 0);

    node->runAction(Blink::create(1.0f, 4));
    h->step();  // 0.05 s: inside the first, hidden half of a blink
    // Without a hidden node at this point, the check after the stop would pass without proving
    // anything.
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible()) << "a stopped blink leaves the node as it found it";
}

// One row of the table. The action comes from a function because the table is filled before boot
// has built the harness; it is made only when its row's turn comes.
struct EndState {
    const char* name;
    std::function<Action*()> make;
    std::function<bool(Node*)> reached;
};

TEST_F(ActionsTest, EveryTimedActionEndsExactlyOnItsTarget) {
    const std::vector<EndState> cases = {
        {"move to", [] { return MoveTo::create(0.33f, {12, -7}); }, [](Node* n) { return n->getPosition() == Vec2(12, -7); }},
        {"move by", [] { return MoveBy::create(0.33f, {5, 5}); }, [](Node* n) { return n->getPosition() == Vec2(6, 7); }},
        {"scale to", [] { return ScaleTo::create(0.33f, 0.5f, 2.0f); },
         [](Node* n) { return n->getScaleX() == 0.5f && n->getScaleY() == 2.0f; }},
        {"rotate by", [] { return RotateBy::create(0.33f, 450); }, [](Node* n) { return n->getRotation() == 450; }},
        {"fade in", [] { return FadeIn::create(0.33f); }, [](Node* n) { return n->getOpacity() == 255; }},
        {"bezier", [] { return BezierTo::create(0.33f, BezierConfig{{50, 50}, {-50, 80}, {9, 9}}); },
         [](Node* n) { return std::fabs(n->getPositionX() - 9) < 1e-4f && std::fabs(n->getPositionY() - 9) < 1e-4f; }},
        {"hide", [] { return Hide::create(); }, [](Node* n) { return !n->isVisible(); }},
        {"show", [] { return Sequence::create(Hide::create(), Show::create()); }, [](Node* n) { return n->isVisible(); }},
    };
    boot(0.1f);
    for (const EndState& c : cases) {
        Node* n = Node::create();
        // Start values that differ from the targets: the relative move goes from (1, 2) to (6, 7),
        // and the fade in has to climb from 10 to 255.
        n->setPosition(1, 2);
        n->setOpacity(10);
        node->addChild(n);
        n->runAction(c.make());
        // Three frames reach 0.3 s, just short of 0.33 s; the fourth overshoots to 0.4 s and must
        // still land on the target, not beyond it.
        h->step(3);
        // Hide and show take no time and are done by now, so the check for ending early leaves
        // them out.
        EXPECT_FALSE(c.reached(n) && std::string(c.name) != "hide" && std::string(c.name) != "show") << c.name << " early";
        h->step();
        EXPECT_TRUE(c.reached(n)) << c.name;
        EXPECT_EQ(n->numberOfRunningActions(), 0) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(ActionsTest, AnActionStoppedAndRunAgainStepsOnceAFrame) {
    boot(0.1f);
    // The test's own reference keeps the action alive after stopAllActions, so that the same
    // object can be run again.
    RefPtr<Action> move(MoveBy::create(1.0f, {10, 0}));
    node->runAction(move.get());
    h->step();
    node->stopAllActions();
    node->runAction(move.get());  // restarts from where the node stands
    h->step(2);
    // One unit from the first run and two from the second. If the stopped run were still being
    // stepped as well, the move would go twice as fast and end near 5.
    EXPECT_NEAR(node->getPositionX(), 1 + 2, 1e-4);
    Node* other = Node::create();
    h->scene()->addChild(other);
    other->runAction(move.get());  // taken over by another node: the first no longer has it
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    h->step();
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4);
}

}  // namespace
