// The node tree: ownership by the frame's pool, z-order stability, transforms, visibility.
#include <gtest/gtest.h>

#include "Harness.h"

using namespace eng;

namespace {

// Counts live instances in an integer owned by the test. That integer is declared after the
// harness and so dies before it: a test has to see its nodes freed before it returns.
struct Tracked : Node {
    static Tracked* create(int* alive) {
        auto* t = new Tracked;
        t->alive = alive;
        ++*alive;
        t->autorelease();
        return t;
    }
    ~Tracked() override { --*alive; }
    int* alive;
};

TEST(NodeTree, ACreatedNodeLivesUntilTheEndOfTheFrameUnlessRetained) {
    testkit::Harness h;
    Director::get().runWithScene(Scene::create());
    int alive = 0;
    // The result is dropped on purpose, which leaves the pool as the only owner.
    Tracked::create(&alive);
    Node* kept = Tracked::create(&alive);
    h.scene()->addChild(kept);
    EXPECT_EQ(alive, 2);
    h.step();
    EXPECT_EQ(alive, 1) << "the unowned node went with the frame's pool";
    // The pool let go of this node in the step above, so the removal frees it at once, without
    // another frame.
    kept->removeFromParent();
    EXPECT_EQ(alive, 0) << "a parent's reference was the last one";
}

// A screen's build step: `init` decides whether the node is kept.
struct Built : Node {
    // Counts in the constructor, so a node whose init fails is counted too, and its deletion can
    // be seen.
    explicit Built(bool ok, int* alive) : ok(ok), alive(alive) { ++*alive; }
    ~Built() override { --*alive; }
    bool init() { return ok; }
    bool ok;
    int* alive;
};

TEST(NodeTree, CreateNodeKeepsAnInitialisedNodeForTheFrameAndDeletesAFailedOne) {
    testkit::Harness h;
    Director::get().runWithScene(Scene::create());
    int alive = 0;
    EXPECT_EQ(createNode(new Built(false, &alive)), nullptr);
    EXPECT_EQ(alive, 0) << "the half-built node is deleted at once";
    Built* kept = createNode(new Built(true, &alive));
    ASSERT_NE(kept, nullptr);
    // Made and not kept: it accounts for the second live node until the step.
    createNode(new Built(true, &alive));
    h.scene()->addChild(kept);
    EXPECT_EQ(alive, 2);
    h.step();
    EXPECT_EQ(alive, 1) << "a made node is autoreleased: only the one with a parent stays";
    kept->removeFromParent();
    EXPECT_EQ(alive, 0);
}

TEST(NodeTree, AWeakReferenceReadsNullOnceItsNodeIsDestroyed) {
    testkit::Harness h;
    Director::get().runWithScene(Scene::create());
    Node* n = Node::create();
    h.scene()->addChild(n);
    // The copy is made while the node lives; both must turn null when it dies, not just the one
    // built from the pointer.
    WeakNodeRef<Node> weak(n), copy = weak;
    EXPECT_EQ(weak.get(), n);
    h.step();
    EXPECT_EQ(copy.get(), n) << "it neither keeps nor drops the node: the parent holds it";
    n->removeFromParent();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(copy);
    EXPECT_EQ(WeakNodeRef<Node>().get(), nullptr);
}

TEST(NodeTree, EqualZKeepsInsertionOrderAndReorderMovesBehindTheOthers) {
    testkit::Harness h;
    Node* root = Node::create();
    std::vector<Node*> n;
    const int zs[] = {1, 0, 1, -1, 0, 1};
    for (int i = 0; i < 6; ++i) {
        n.push_back(Node::create());
        // The tag is the index of insertion, so the lists of tags below show where each child
        // ended up.
        root->addChild(n.back(), zs[i], i);
    }
    auto tags = [&] {
        std::vector<int> t;
        for (Node* c : root->getChildren()) t.push_back(c->getTag());
        return t;
    };
    // Sorted by z: tag 3 at -1, then 1 and 4 at 0, then 0, 2 and 5 at 1, with equals in the order
    // they were added.
    EXPECT_EQ(tags(), (std::vector<int>{3, 1, 4, 0, 2, 5}));
    root->reorderChild(n[0], 1);  // same z: now after the other z-1 children
    EXPECT_EQ(tags(), (std::vector<int>{3, 1, 4, 2, 5, 0}));
    root->reorderChild(n[5], -1);
    // Tag 5 goes behind 3, which was already at -1; the others keep their order.
    EXPECT_EQ(tags(), (std::vector<int>{3, 5, 1, 4, 2, 0}));
    EXPECT_EQ(root->getChildByTag(4), n[4]);
    EXPECT_EQ(root->getChildByTag(99), nullptr);
}

TEST(NodeTree, WorldTransformAndTouchConversionInvertEachOther) {
    testkit::Harness h;
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScaleX(2);
    outer->setScaleY(0.5f);
    Node* inner = Node::create();
    inner->setContentSize({40, 20});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 20);
    inner->setRotation(90);  // clockwise on screen
    outer->addChild(inner);
    // Local (20, 10) is the anchor: it sits at the inner position in outer space.
    Vec2 w = inner->convertToWorldSpace({20, 10});
    // The outer node scales and then shifts: 100 + 10 * 2 = 120 and 50 + 20 * 0.5 = 60.
    EXPECT_NEAR(w.x, 120, 1e-4);
    EXPECT_NEAR(w.y, 60, 1e-4);
    // Clockwise: local +x points down the screen.
    Vec2 w2 = inner->convertToWorldSpace({30, 10});
    // Ten units along local x become ten units down in outer space, from (10, 20) to (10, 10). The
    // outer scale then halves them: 50 + 10 * 0.5 = 55. Scaling before turning would give another
    // point.
    EXPECT_NEAR(w2.x, 120, 1e-4);
    EXPECT_NEAR(w2.y, 55, 1e-4);
    Vec2 back = inner->convertToNodeSpace({137, 41});
    Vec2 again = inner->convertToWorldSpace(back);
    // The tolerance is wider here, because the point has been through two conversions in single
    // precision.
    EXPECT_NEAR(again.x, 137, 1e-3);
    EXPECT_NEAR(again.y, 41, 1e-3);
}

TEST(NodeTree, ShownOnScreenNeedsEveryAncestorVisibleInTheRunningScene) {
    testkit::Harness h;
    Scene* s = Scene::create();
    Director::get().runWithScene(s);
    Node* a = Node::create();
    Node* b = Node::create();
    s->addChild(a);
    a->addChild(b);
    EXPECT_TRUE(testkit::Harness::onScreen(b));
    a->setVisible(false);
    EXPECT_FALSE(testkit::Harness::onScreen(b));
    a->setVisible(true);
    Node* loose = Node::create();
    loose->addChild(Node::create());
    EXPECT_FALSE(testkit::Harness::onScreen(loose->getChildren()[0])) << "not in the running scene";
    Scene* other = Scene::create();
    other->addChild(Node::create());
    Director::get().replaceScene(other);
    EXPECT_TRUE(testkit::Harness::onScreen(b)) << "the old scene runs until the swap";
    // From here on the test leaves b alone: the swap may have freed it together with the old
    // scene.
    h.step();
    EXPECT_TRUE(testkit::Harness::onScreen(other->getChildren()[0]));
}

// b is never added to the scene itself; it starts and stops running through its parent. Both
// changes take effect at once, without a step.
TEST(NodeTree, EnterAndExitFollowTheRunningScene) {
    testkit::Harness h;
    Scene* s = Scene::create();
    Director::get().runWithScene(s);
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    s->addChild(a);
    EXPECT_TRUE(b->isRunning());
    // Keeps a, and b through it, alive after the removal so that b can still be asked.
    a->retain();
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    a->release();
}

}  // namespace
