// Passing quiet frames at once (Director::skipQuietFrames) leaves every node, every callback
// and every timer as stepping each frame does: the same scene of moves, fades, blinks, frame
// animations (looping too), repeats, timers and callbacks is played both ways and compared at
// every frame the fast way steps.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "TempDir.h"

using namespace eng;

namespace {

// A per-frame update that only counts its time: quiet.
class Counter : public Node {
public:
    static Counter* create() {
        Counter* c = new Counter;
        c->autorelease();
        return c;
    }
    void update(float dt) override { seconds += dt, ++calls; }
    bool updateIsQuiet(float) const override { return true; }
    double seconds = 0;
    int calls = 0;
};

struct Scene_Play {
    std::vector<std::string> log;  // callbacks with the frame they ran in
    std::vector<Node*> nodes;
    Counter* counter = nullptr;
    double shown = 0;  // what the every-frame showing timer counted

    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Director::get().frameCount())); }

    void Build(Scene* s) {
        auto add = [&](Node* n) {
            s->addChild(n);
            nodes.push_back(n);
            return n;
        };
        ASSERT_TRUE(SpriteFrameCache::get().addSheet("Plist/Fight.plist"));
        const SpriteFrame& one = *SpriteFrameCache::get().frame("Monster_1.png");
        const SpriteFrame& two = *SpriteFrameCache::get().frame("Monster_2.png");
        const SpriteFrame& three = *SpriteFrameCache::get().frame("Monster_3.png");

        Node* mover = add(Node::create());
        mover->runAction(Sequence::create(MoveTo::create(0.73f, {100, 40}), MoveBy::create(0.5f, {-30, 7}),
                                          DelayTime::create(0.31f), CallFunc::create([this] { Note("moved"); }),
                                          BezierTo::create(0.9f, BezierConfig{{10, 10}, {50, 90}, {0, 0}})));
        Node* grower = add(Node::create());
        grower->runAction(Spawn::create(ScaleTo::create(1.1f, 2.5f), RotateBy::create(0.4f, 90),
                                        FadeTo::create(0.93f, 20)));
        grower->runAction(Sequence::create(DelayTime::create(0.2f), Blink::create(1.0f, 3)));
        Sprite* looping = static_cast<Sprite*>(add(Sprite::createWithFrameName("Monster_1.png")));
        looping->runAction(RepeatForever::create(Animate::create(Animation::create({one, two, three}, 0.1f, 1))));
        // Frames that do not divide the frame length: the loops end mid-frame and carry over (with
        // frames of 0.05 s the loops above end right on a frame's end instead).
        Sprite* odd = static_cast<Sprite*>(add(Sprite::createWithFrameName("Monster_2.png")));
        Animation* back = Animation::create({three, one}, 0.0123f, 2);
        back->restoreOriginalFrame = true;
        odd->runAction(RepeatForever::create(Animate::create(back)));
        Sprite* once = static_cast<Sprite*>(add(Sprite::createWithFrameName("Monster_3.png")));
        once->runAction(Sequence::create(Animate::create(Animation::create({two, one}, 0.27f, 3)),
                                         CallFunc::create([this] { Note("animated"); })));
        // Stepped frame by frame in the frames passed (their node's actions only change its
        // pictures, or wait): a pulse for ever, a blink beside a wait that ends in a callback,
        // and a one-off that hides and shows its node.
        Node* pulse = add(Node::create());
        pulse->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 1.0f), ScaleTo::create(0.2f, 0.8f))));
        Sprite* idle = static_cast<Sprite*>(add(Sprite::createWithFrameName("Monster_1.png")));
        idle->runAction(Sequence::create(DelayTime::create(4.3f), CallFunc::create([this] { Note("idle"); })));
        idle->runAction(Sequence::create(MoveBy::create(0.45f, {3, 4}), Animate::create(Animation::create({two, three}, 0.3f, 1)),
                                         Hide::create(), DelayTime::create(0.15f), Show::create(), RotateBy::create(0.35f, 30)));
        Node* repeater = add(Node::create());
        repeater->runAction(Repeat::create(
            Sequence::create(DelayTime::create(0.25f), CallFunc::create([this] { Note("repeat"); })), 5));
        // A timer runs before the actions of its frame: it sees what the frames before showed.
        repeater->schedule("every", [this, mover, grower, looping, odd](float) {
            char seen[160];
            std::snprintf(seen, sizeof seen, "every(%a %a %a %d %s %s)", mover->getPositionX(), mover->getPositionY(),
                          grower->getScaleX(), grower->isVisible(), looping->frameName().c_str(), odd->frameName().c_str());
            Note(seen);
        }, 0.4f);
        repeater->schedule("often", [this, looping](float) { Note("often(" + looping->frameName() + ")"); }, 0.35f);
        repeater->scheduleOnce("once", [this](float) { Note("once"); }, 1.3f);
        repeater->scheduleShowing("shows", [this](float dt) { shown += dt; });
        counter = static_cast<Counter*>(add(Counter::create()));
        counter->scheduleUpdate();
    }

    std::string Picture() const {
        std::string p;
        char line[200];
        for (const Node* n : nodes) {
            std::snprintf(line, sizeof line, "%a %a %a %a %a %d %d", n->getPositionX(), n->getPositionY(), n->getScaleX(),
                          n->getScaleY(), n->getRotation(), n->getOpacity(), n->isVisible());
            p += line;
            if (const auto* s = dynamic_cast<const Sprite*>(n)) p += " " + s->frameName();
            p += "\n";
        }
        std::snprintf(line, sizeof line, "shown %a counted %a in %d", shown, counter->seconds, counter->calls);
        return p + line;
    }
};

class QuietFrames : public ::testing::TestWithParam<float> {};

TEST_P(QuietFrames, PassingThemLeavesTheSceneAsSteppingEachFrame) {
    const float frame = GetParam();
    const int frames = static_cast<int>(6 / frame);
    testkit::TempDir res;
    res.writePng("Plist/Fight.png", 180, 64);
    res.write("Plist/Fight.plist",
              "<sheet texture=\"Fight.png\">\n"
              "  <frame name=\"Monster_1.png\" x=\"0\" y=\"0\" w=\"60\" h=\"60\"/>\n"
              "  <frame name=\"Monster_2.png\" x=\"60\" y=\"0\" w=\"60\" h=\"64\"/>\n"
              "  <frame name=\"Monster_3.png\" x=\"120\" y=\"0\" w=\"60\" h=\"62\"/>\n"
              "</sheet>\n");
    auto play = [&](bool fast, std::map<unsigned, std::string>& pictures, int& stepped) {
        testkit::BootOptions o;
        o.frame = frame;
        o.resources = res.path();
        auto h = std::make_unique<testkit::Harness>(o);
        Scene* s = Scene::create();
        Director::get().runWithScene(s);
        Scene_Play play;
        play.Build(s);
        stepped = 0;
        while (static_cast<int>(Director::get().frameCount()) < frames) {
            const int left = frames - static_cast<int>(Director::get().frameCount()) - 1;
            if (fast && left > 0) h->skipQuiet(left);
            h->step();
            ++stepped;
            pictures[Director::get().frameCount()] = play.Picture();
        }
        std::string log;
        for (const std::string& l : play.log) log += l + " ";
        return log;
    };
    std::map<unsigned, std::string> every, quick;
    int stepped_every = 0, stepped_quick = 0;
    const std::string log_every = play(false, every, stepped_every);
    const std::string log_quick = play(true, quick, stepped_quick);
    EXPECT_EQ(log_quick, log_every);
    ASSERT_EQ(every.size(), static_cast<size_t>(frames));
    for (const auto& [at, picture] : quick) ASSERT_EQ(picture, every[at]) << "frame " << at;
    // The fast way did pass frames: at most two in three were stepped.
    EXPECT_LT(stepped_quick * 3, stepped_every * 2) << stepped_quick << " of " << stepped_every;
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, QuietFrames, ::testing::Values(1.0f / 60, 1.0f / 30, 0.05f, 0.07f));

}  // namespace
