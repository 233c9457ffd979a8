// The drawing pass: drawing order, cascaded opacity, nested clip rectangles, hidden subtrees.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TempDir.h"
#include "headless/HeadlessBackend.h"

using namespace eng;

namespace {

// Adds a log of draw calls to the headless back end, so that a test can read the order, alpha,
// transform and scissor state of a frame after it has run.
struct RecordingBackend : HeadlessBackend {
    struct Quad { int texture; uint8_t alpha; Vec2 origin; bool clipped; Rect clip; };
    void beginFrame() override {
        HeadlessBackend::beginFrame();
        // Emptied at the start of a frame, so after a step the list holds that frame's quads and
        // none from earlier ones.
        quads.clear();
        scissor = false;
    }
    void drawQuad(const QuadCommand& q) override {
        HeadlessBackend::drawQuad(q);
        quads.push_back({q.texture, q.tint.a, q.world.apply({0, 0}), scissor, clip});
    }
    void setScissor(const Rect* r) override {
        scissor = r != nullptr;
        // A null rectangle switches clipping off but leaves the old value in clip, so a Quad's
        // clip means something only when its clipped flag is set.
        if (r) clip = *r;
    }
    std::vector<Quad> quads;
    bool scissor = false;
    Rect clip;
};

TEST(Rendering, DrawOrderOpacityAndClipping) {
    testkit::TempDir res;
    res.writePng("a.png", 10, 10);
    res.writePng("b.png", 10, 10);
    testkit::BootOptions o;
    o.resources = res.path();
    testkit::Harness h(o);
    RecordingBackend rec;
    Director::get().setBackend(&rec);
    Scene* s = Scene::create();
    Director::get().runWithScene(s);

    Node* group = Node::create();
    group->setOpacity(128);
    group->setPosition(100, 100);
    group->setClipRect(Rect(0, 0, 300, 300));
    s->addChild(group);
    Sprite* back = Sprite::create("a.png");
    back->setOpacity(128);
    Sprite* front = Sprite::create("b.png");
    front->setClipRect(Rect(200, 200, 500, 500));  // nests: only the overlap with the group's clip
    // Added before back although it must be drawn after it, so insertion order alone would fail
    // the checks below.
    group->addChild(front, 1);
    group->addChild(back, -1);
    Sprite* hidden = Sprite::create("a.png");
    hidden->setVisible(false);
    group->addChild(hidden, 2);

    h.step();
    ASSERT_EQ(rec.quads.size(), 2u) << "hidden sprites draw nothing";
    EXPECT_EQ(rec.quads[0].texture, back->getTexture()->backendId()) << "negative z draws first";
    // 128 * 128 / 255 is about 64.25, stored as 64.
    EXPECT_EQ(rec.quads[0].alpha, 64) << "opacity cascades: 128 of 128";
    EXPECT_EQ(rec.quads[1].alpha, 128);
    EXPECT_TRUE(rec.quads[0].clipped);
    EXPECT_EQ(rec.quads[1].clip.origin, Vec2(200, 200));
    // The group's 0..300 and the sprite's 200..700 share 200..300, hence 100 each way. The group's
    // position of (100, 100) does not shift either rectangle.
    EXPECT_EQ(rec.quads[1].clip.size, Size(100, 100));
    EXPECT_EQ(rec.quads[0].origin, Vec2(95, 95)) << "sprites are centred on their position";
    EXPECT_FALSE(rec.scissor) << "clipping ends with the frame";
    Director::get().reset();
    // The recorder is destroyed before the harness, so the director must not keep pointing at it.
    Director::get().setBackend(&h.backend());
}

}  // namespace
