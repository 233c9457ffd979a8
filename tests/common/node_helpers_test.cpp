/*
 * Checks the shared helpers that build moves, button feedback, draw order changes and frame
 * animations. Durations are read straight from the returned actions, while anything that has to
 * play or load runs in a harness with an empty scene. The sprite tests write a small sheet of
 * their own into a temporary folder and use it as the resource folder, so they need none of the
 * game's art.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "TempDir.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"

namespace {

// A harness with an empty scene running.
testkit::BootOptions With_Scene() {
    testkit::BootOptions o;
    o.firstScene = [] { return eng::Scene::create(); };
    return o;
}

// Lends the address of its own field to the move helper for as long as the object lives. The
// destructor takes the pointer back; otherwise a later My_MoveTo would write into a dead stack
// frame.
struct Board_Times {
    float MoveTime_Max = 0;
    Board_Times() { My_Set_MoveTime_Max(&MoveTime_Max); }
    ~Board_Times() { My_Set_MoveTime_Max(nullptr); }
};

// A sheet "Plist/Test.plist" of two 32 x 32 frames, Test_A.png and Test_B.png.
void Write_Test_Sheet(const testkit::TempDir& dir) {
    dir.writePng("Plist/Test.png", 64, 32);
    dir.write("Plist/Test.plist",
              "<sheet texture=\"Test.png\"><frame name=\"Test_A.png\" x=\"0\" y=\"0\" w=\"32\" h=\"32\"/>"
              "<frame name=\"Test_B.png\" x=\"32\" y=\"0\" w=\"32\" h=\"32\"/></sheet>");
}

}  // namespace

TEST(MoveTo, TakesDistanceOverSpeedAndRaisesTheBoardsLongestMove) {
    Board_Times board;
    eng::MoveTo* a = My_MoveTo({220, 60}, 400, {220, 420}, 0);  // 360 units at 400 per second
    EXPECT_FLOAT_EQ(a->duration(), 0.9f);
    EXPECT_FLOAT_EQ(board.MoveTime_Max, 0.9f);
    // 60 units at 400 per second take 0.15 s, less than the 0.9 already recorded, so the maximum
    // must not drop.
    eng::MoveTo* b = My_MoveTo({220, 60}, 400, {220, 120}, 7);  // shorter: the longest stays
    EXPECT_FLOAT_EQ(b->duration(), 0.15f);
    EXPECT_EQ(b->getTag(), 7);
    EXPECT_FLOAT_EQ(board.MoveTime_Max, 0.9f);
    eng::MoveTo* c = My_MoveTo({10, 10}, 400, {10, 10}, 0);  // no distance
    EXPECT_FLOAT_EQ(c->duration(), 0);
    EXPECT_FLOAT_EQ(board.MoveTime_Max, 0.9f);
    EXPECT_NE(c->getTag(), 0);  // tag 0 means "no tag": the action keeps its default
    // The helper only ever raises the value, so whoever owns it has to set it back to zero before
    // timing a new group of moves. Here 120 / 400 gives 0.3.
    board.MoveTime_Max = 0;
    My_MoveTo({0, 0}, 400, {0, 120}, 0);
    EXPECT_FLOAT_EQ(board.MoveTime_Max, 0.3f);
}

TEST(MoveTo, WithoutABoardNothingIsRaised) {
    My_Set_MoveTime_Max(nullptr);
    eng::MoveTo* a = My_MoveTo({0, 0}, 400, {0, 400}, 0);
    EXPECT_FLOAT_EQ(a->duration(), 1.0f);
    EXPECT_EQ(My_Get_MoveTime_Max(), nullptr);
}

TEST(MoveTo, BringsTheNodeToTheTargetInItsTime) {
    testkit::Harness h(With_Scene());
    eng::Node* n = eng::Node::create();
    h.scene()->addChild(n);
    // The move takes 360 / 400 = 0.9 s. After 0.45 s it has covered 180 units, from 420 down to
    // 240; the tolerance of 8 units equals 0.02 s of travel.
    n->setPosition(220, 420);
    n->runAction(My_MoveTo({220, 60}, 400, {220, 420}, 0));
    h.advance(0.45);
    EXPECT_NEAR(n->getPosition().y, 240, 8);  // half way, within a frame
    h.advance(0.5);
    EXPECT_FLOAT_EQ(n->getPosition().y, 60);
}

TEST(ButtonFeedback, PressesAndReboundsForNineTenthsOfASecond) {
    testkit::Harness h(With_Scene());
    eng::Node* item = eng::Node::create();
    h.scene()->addChild(item);
    My_BTN_TD(item);
    My_BTN_TD(nullptr);  // nothing to animate, nothing happens
    struct Sample { double at; float scale; };
    double t = 0;
    // The scale is sampled at each turning point, 0.15 s apart. The times are absolute, so the
    // loop advances only by the difference from the last one.
    for (const Sample& s : {Sample{0.15, 0.8f}, {0.30, 1.0f}, {0.45, 0.9f}, {0.60, 1.0f},
                            {0.75, 0.96f}, {0.90, 1.0f}}) {
        SCOPED_TRACE(s.at);
        h.advance(s.at - t);
        t = s.at;
        EXPECT_NEAR(item->getScale(), s.scale, 0.02f);
    }
    // Well after the last rebound the scale has to be exactly 1, or repeated presses would leave
    // the button a little off its size.
    h.advance(0.5);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

TEST(Zorder, MovesTheNodeAmongItsSiblings) {
    testkit::Harness h(With_Scene());
    eng::Node* parent = eng::Node::create();
    h.scene()->addChild(parent);
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    parent->addChild(a, 3);
    parent->addChild(b, 5);
    // Node a starts below b, 3 against 5, and 10 puts it last. The order is read after a frame, so
    // the test does not demand that the list changes at once.
    My_SetZorder(a, 10);
    h.step();
    ASSERT_EQ(parent->getChildren().size(), 2u);
    EXPECT_EQ(parent->getChildren().back(), a);
    My_SetZorder(eng::Node::create(), 4);  // no parent: nothing to do
}

TEST(SpriteSheets, LoadingASheetMakesItsFramesAvailable) {
    testkit::TempDir dir;
    Write_Test_Sheet(dir);
    testkit::BootOptions o = With_Scene();
    o.resources = dir.path();
    testkit::Harness h(o);
    My_Plist_Load("Plist/Test.plist");
    My_Plist_Load("Plist/Test.plist");  // a second load is harmless
    eng::Sprite* s = eng::Sprite::createWithFrameName("Test_B.png");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->getContentSize().width, 32);
}

TEST(FrameAnimation, AMissingFrameIsReportedAndKeepsItsTimeSlot) {
    testkit::TempDir dir;
    Write_Test_Sheet(dir);
    testkit::BootOptions o = With_Scene();
    o.resources = dir.path();
    o.strictAssets = true;
    testkit::Harness h(o);
    My_Plist_Load("Plist/Test.plist");
    // Three frames of 0.1 s played twice make 0.6 s; the animation with the gap must come to the
    // same.
    eng::Animate* whole = common::Frames_Animate({"Test_A.png", "Test_B.png", "Test_A.png"}, 0.1f, 2);
    eng::Animate* gap = common::Frames_Animate({"Test_A.png", "Test_Gone.png", "Test_A.png"}, 0.1f, 2);
    EXPECT_FLOAT_EQ(whole->duration(), 0.6f);
    EXPECT_FLOAT_EQ(gap->duration(), whole->duration()) << "what follows the animation keeps its time";
    EXPECT_EQ(h.missingAssets(), std::vector<std::string>{"Test_Gone.png"});
}
