// Sprites, sheets and the texture cache, including background loads delivered on the frame
// thread one callback per texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <thread>

#include "Harness.h"
#include "TempDir.h"

using namespace eng;

namespace {

// Tests how pictures become textures, sheets, frames and sprites, and who keeps a texture alive.
// The fixture writes its pictures and sheets to a temporary folder, boots a harness on that folder
// and runs an empty scene, so each test begins from the same state. Textures are asked for
// directly or with addAsync, whose callbacks run only inside a later step. The tests then read the
// caches, the list of missing assets and the back end's count of quads. The caches are reached
// through get(), so a test sees whatever its earlier lines loaded.
struct TextureTest : ::testing::Test {
    TextureTest() {
        res.writePng("Picture/Bg.png", 800, 480);
        res.writePng("Plist/Fight.png", 128, 64);
        // The texture is 128 x 64. Monster_2 ends at x = 60 + 60 = 120 and fits; Broken.png would
        // end at 100 + 60 = 160, past the right edge.
        res.write("Plist/Fight.plist",
                  "<sheet texture=\"Fight.png\">\n"
                  "  <frame name=\"Monster_1.png\" x=\"0\" y=\"0\" w=\"60\" h=\"60\"/>\n"
                  "  <frame name=\"Monster_2.png\" x=\"60\" y=\"0\" w=\"60\" h=\"64\"/>\n"
                  "  <frame name=\"Broken.png\" x=\"100\" y=\"0\" w=\"60\" h=\"60\"/>\n"
                  "</sheet>\n");
        // The text stops in the middle of an attribute, so the sheet cannot be parsed at all,
        // unlike one that merely holds a bad frame.
        res.write("Plist/Bad.plist", "<sheet texture=\"Fight.png\"><frame name=");
        testkit::BootOptions o;
        o.resources = res.path();
        o.strictAssets = true;
        h = std::make_unique<testkit::Harness>(o);
        Director::get().runWithScene(Scene::create());
    }
    // Declared before the harness, so it is destroyed after it: the folder still exists while the
    // harness shuts down.
    testkit::TempDir res;
    std::unique_ptr<testkit::Harness> h;
};

TEST_F(TextureTest, SpritesTakeTheirSizeFromTheImageOrTheFrame) {
    Sprite* bg = Sprite::create("Picture/Bg.png");
    EXPECT_EQ(bg->getContentSize(), Size(800, 480));
    ASSERT_TRUE(SpriteFrameCache::get().addSheet("Plist/Fight.plist"));
    EXPECT_TRUE(SpriteFrameCache::get().addSheet("Plist/Fight.plist")) << "a second load is harmless";
    Sprite* m = Sprite::createWithFrameName("Monster_2.png");
    EXPECT_EQ(m->getContentSize(), Size(60, 64));
    // The sheet names its picture "Fight.png", yet the cache knows it as "Plist/Fight.png": the
    // name is taken relative to the sheet's own folder.
    EXPECT_EQ(m->getTexture(), TextureCache::get().find("Plist/Fight.png"));
    h->scene()->addChild(bg);
    h->scene()->addChild(m);
    EXPECT_EQ(h->byFrame("Monster_2.png").size(), 1u);
    EXPECT_EQ(h->byImage("Picture/Bg.png").size(), 1u);
    h->step();
    // One quad for each of the two sprites; the scene itself draws none.
    EXPECT_EQ(h->backend().quadsLastFrame, 2);
}

TEST_F(TextureTest, BadFramesAndSheetsAreReportedNotFatal) {
    ASSERT_TRUE(SpriteFrameCache::get().addSheet("Plist/Fight.plist"));
    EXPECT_EQ(SpriteFrameCache::get().frame("Broken.png"), nullptr) << "a frame outside its texture is skipped";
    EXPECT_FALSE(SpriteFrameCache::get().addSheet("Plist/Bad.plist"));
    EXPECT_FALSE(SpriteFrameCache::get().addSheet("Plist/None.plist"));
    Sprite* missing = Sprite::create("Picture/None.png");
    // A sprite whose picture is absent is still a usable node, without texture or size, so callers
    // need no null check.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    Sprite* unknown = Sprite::createWithFrameName("Nope.png");
    // The sprite keeps the name it was asked for, although no such frame exists.
    EXPECT_EQ(unknown->frameName(), "Nope.png");
    // One entry for each problem met above: the frame outside its texture, the cut-off sheet, the
    // absent sheet, the absent picture and the unknown frame name.
    EXPECT_EQ(h->missingAssets().size(), 5u);
    SpriteFrameCache::get().removeAll();
    EXPECT_EQ(SpriteFrameCache::get().frame("Monster_1.png"), nullptr);
}

// A picture that is not a PNG of 1 to 4096 pixels each way is refused before anything is
// decoded, and reported like a missing file: the sprite stands empty, nothing else breaks.
TEST_F(TextureTest, PicturesThatAreNoSanePngAreRefusedLikeMissingOnes) {
    // The length is given because the text contains a null character: built from the bare literal,
    // the string would end before it.
    std::string xcf("gimp xcf file\0", 14);  // a GIMP picture renamed: 65535 x 32768 pixels
    // Appends each number as four bytes, highest first: 65535 becomes 00 00 FF FF and 32768
    // becomes 00 00 80 00.
    for (uint32_t v : {65535u, 32768u, 0u})
        for (int s = 24; s >= 0; s -= 8) xcf.push_back(static_cast<char>((v >> s) & 0xFF));
    xcf.push_back('\0');
    const std::string header = testkit::pngHeader(8, 8);
    // The signature fills bytes 0 to 7 and the chunk length bytes 8 to 11, highest first, so
    // changing byte 11 alone turns 13 into 14.
    std::string long_first_chunk = header;
    long_first_chunk[11] = 14;  // IHDR's length must be 13
    // The sizes fail by one pixel, by far, or by being zero; the other files fail in their
    // structure. Cut.png's 20 bytes are the signature (8), chunk length (4), chunk type (4) and
    // width (4), so it ends just before the height.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Picture/Wide.png", testkit::pngHeader(4097, 16)},
        {"Picture/Tall.png", testkit::pngHeader(16, 4097)},
        {"Picture/Huge.png", testkit::pngHeader(100000, 100000)},
        {"Picture/NoWidth.png", testkit::pngHeader(0, 16)},
        {"Picture/Gimp.png", xcf},
        {"Picture/Cut.png", header.substr(0, 20)},
        {"Picture/Signature.png", header.substr(0, 8)},
        {"Picture/OddChunk.png", long_first_chunk},
        {"Picture/Text.png", "not a picture at all, just words"},
        {"Picture/Empty.png", ""},
    };
    for (const Case& c : cases) res.write(c.name, c.bytes);
    // The largest size accepted. Together with the 4097 cases it pins the limit as inclusive on
    // both sides.
    res.writePng("Picture/Largest.png", 4096, 4096);
    EXPECT_EQ(Sprite::create("Picture/Largest.png")->getContentSize(), Size(4096, 4096));
    int called = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::create(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTexture(), nullptr);
        // The list grows with each case, so the name is searched for instead of comparing the
        // whole list.
        const std::vector<std::string> missing = h->missingAssets();
        EXPECT_NE(std::find(missing.begin(), missing.end(), c.name), missing.end());
        // A refused picture must still call back, with null, or a screen counting its loads would
        // wait for ever. The counter lives outside the loop because the callbacks run only in the
        // step after it.
        TextureCache::get().addAsync(c.name, [&](Texture* t) {
            EXPECT_EQ(t, nullptr);
            ++called;
        });
    }
    h->step();
    EXPECT_EQ(called, static_cast<int>(std::size(cases)));
}

TEST_F(TextureTest, BackgroundLoadsCallBackOnTheFrameThreadOnePerTextureInTheNextFrame) {
    std::vector<std::string> done;
    std::vector<std::thread::id> threads;
    auto cb = [&](const char* name) {
        // The name is captured by value because the parameter is gone by the time the callback
        // runs; the two vectors outlive it and are captured by reference.
        return [&, name](Texture* t) {
            done.push_back(std::string(name) + (t ? " ok" : " null"));
            threads.push_back(std::this_thread::get_id());
        };
    };
    TextureCache::get().addAsync("Picture/Bg.png", cb("bg"));
    TextureCache::get().addAsync("Plist/Fight.png", cb("fight"));
    TextureCache::get().addAsync("Picture/None.png", cb("none"));
    // Separates decoding from delivery: a callback run as soon as its picture was decoded would
    // already show in the list checked next.
    TextureCache::get().waitUntilDecoded();
    EXPECT_TRUE(done.empty()) << "decoding finished, but callbacks wait for the frame";
    h->step();
    // One step delivers all three, in the order they were asked for, and the absent picture
    // arrives as null in its turn.
    EXPECT_EQ(done, (std::vector<std::string>{"bg ok", "fight ok", "none null"}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    ASSERT_NE(TextureCache::get().find("Plist/Fight.png"), nullptr);
    EXPECT_EQ(TextureCache::get().find("Plist/Fight.png")->size(), Size(128, 64));

    TextureCache::get().addAsync("Plist/Fight.png", cb("again"));  // cached: still called back
    h->step();
    EXPECT_EQ(done.back(), "again ok");
    EXPECT_EQ(TextureCache::get().pendingCount(), 0);
}

TEST_F(TextureTest, ALoadBoundToAnOwnerCallsBackOnlyWhileTheOwnerLives) {
    Node* stays = Node::create();
    Node* leaves = Node::create();
    h->scene()->addChild(stays);
    h->scene()->addChild(leaves);
    h->step();  // from now on their parent holds the only reference
    std::vector<std::string> done;
    // The overload with a node ties the callback to that node's life. The load itself goes on
    // without the node, as the cache check below shows.
    TextureCache::get().addAsync("Picture/Bg.png", stays, [&](Texture* t) { done.push_back(t ? "stays" : "null"); });
    TextureCache::get().addAsync("Plist/Fight.png", leaves, [&](Texture*) { done.push_back("leaves"); });
    leaves->removeFromParent();  // the screen is gone before its texture arrives
    h->step();
    EXPECT_EQ(done, std::vector<std::string>{"stays"});
    EXPECT_NE(TextureCache::get().find("Plist/Fight.png"), nullptr) << "the texture is cached all the same";
    // A callback dropped with its owner must not stay counted as pending.
    EXPECT_EQ(TextureCache::get().pendingCount(), 0);

    TextureCache::get().addAsync("Plist/Fight.png", stays, [&](Texture*) { done.push_back("cached"); });
    stays->removeFromParent();  // a cached texture is delivered in the next frame: too late too
    h->step();
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(TextureTest, ALoadWhoseOwnerIsNotInTheRunningSceneWaitsForItOrForItsEnd) {
    std::vector<std::string> done;
    // These references keep both nodes alive through the steps; without them nothing would hold a
    // node that has no parent.
    RefPtr<Node> later(Node::create()), never(Node::create());  // alive, outside the scene
    TextureCache::get().addAsync("Picture/Bg.png", later.get(), [&](Texture* t) { done.push_back(t ? "later" : "null"); });
    TextureCache::get().addAsync("Plist/Fight.png", never.get(), [&](Texture*) { done.push_back("never"); });
    // Several frames, to show that the callbacks wait for as long as it takes and are not merely
    // one frame late.
    h->step(3);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(TextureCache::get().pendingCount(), 2) << "both wait for their owners";
    h->scene()->addChild(later.get());
    h->step();
    EXPECT_EQ(done, std::vector<std::string>{"later"});
    // Gives up the last reference. The next step must then discard the waiting load without
    // calling back.
    never = RefPtr<Node>();  // destroyed without ever running
    h->step();
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(TextureCache::get().pendingCount(), 0);
}

TEST_F(TextureTest, FrameAnimationShowsEachFrameOnTimeAndLoops) {
    ASSERT_TRUE(SpriteFrameCache::get().addSheet("Plist/Fight.plist"));
    const SpriteFrame& one = *SpriteFrameCache::get().frame("Monster_1.png");
    const SpriteFrame& two = *SpriteFrameCache::get().frame("Monster_2.png");
    Sprite* s = Sprite::createWithFrameName("Monster_1.png");
    h->scene()->addChild(s);
    // Stays negative if the callback never runs, which the check on the time would catch.
    double done = -1;
    // Two frames of 0.1 s played twice last 0.4 s, which is 24 steps of 1/60 s.
    s->runAction(Sequence::create(Animate::create(Animation::create({one, two}, 0.1f, 2)),
                                  CallFunc::create([&] { done = h->time(); })));
    std::vector<std::string> shown;
    for (int i = 0; i < 24; ++i) {  // 0.4 s in frames of 1/60 s
        h->step();
        // Notes only changes, so the 24 steps shrink to one entry for each picture shown.
        if (shown.empty() || shown.back() != s->frameName()) shown.push_back(s->frameName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Monster_1.png", "Monster_2.png", "Monster_1.png", "Monster_2.png"}));
    // The tolerance is far below a step of about 0.0167 s, so the callback must run in the very
    // step that ends the animation.
    EXPECT_NEAR(done, 0.4, 1e-4);
    // The last frame stays on the sprite when the animation ends, and the sprite has taken that
    // frame's size.
    EXPECT_EQ(s->getContentSize(), Size(60, 64));
}

TEST_F(TextureTest, DroppingTexturesKeepsThoseInUse) {
    Sprite* bg = Sprite::create("Picture/Bg.png");
    h->scene()->addChild(bg);
    // The cache gives up its own references only; the sprite's reference keeps its texture whole,
    // though it can no longer be found by name.
    TextureCache::get().removeAll();
    EXPECT_EQ(TextureCache::get().find("Picture/Bg.png"), nullptr);
    ASSERT_NE(bg->getTexture(), nullptr);
    EXPECT_EQ(bg->getTexture()->size(), Size(800, 480));
}

TEST_F(TextureTest, ASheetKnownByItsFramesLoadsItsPixelsWhenOpenedAndGivesThemBackWhenReleased) {
    // With false the frames become known but the pixels are not decoded, so sprites can already be
    // built and sized from them.
    ASSERT_TRUE(SpriteFrameCache::get().addSheet("Plist/Fight.plist", false));
    Texture* tex = SpriteFrameCache::get().sheetTexture("Plist/Fight.plist");
    ASSERT_NE(tex, nullptr);
    EXPECT_FALSE(tex->loaded()) << "a panel built hidden decodes nothing";
    EXPECT_EQ(tex->size(), Size(128, 64)) << "its size comes from the file's header";
    EXPECT_EQ(TextureCache::get().loadedBytes(), 0);
    Sprite* m = Sprite::createWithFrameName("Monster_2.png");
    EXPECT_EQ(m->getContentSize(), Size(60, 64));

    ASSERT_TRUE(SpriteFrameCache::get().addSheet("Plist/Fight.plist")) << "opening the panel";
    EXPECT_TRUE(tex->loaded());
    // Four bytes a pixel: 128 x 64 x 4 = 32768.
    EXPECT_EQ(TextureCache::get().loadedBytes(), 128 * 64 * 4);
    const int first = tex->backendId();

    TextureCache::get().releasePixels(tex);  // the panel closes
    EXPECT_FALSE(tex->loaded());
    EXPECT_EQ(m->getTexture(), tex) << "its sprites keep the texture, not its pixels";
    EXPECT_EQ(TextureCache::get().loadedBytes(), 0);

    // Drawn while released (something shows it after all): it loads again rather than vanish.
    h->scene()->addChild(m);
    // Drawing the sprite brings the pixels back within this same step, so its quad is not missing
    // for even one frame.
    h->step();
    EXPECT_EQ(h->backend().quadsLastFrame, 1);
    EXPECT_TRUE(tex->loaded());
    EXPECT_NE(tex->backendId(), first) << "a new back-end texture";
}

TEST_F(TextureTest, AReleasedTextureAskedForInTheBackgroundIsDecodedAgain) {
    // Leaves the texture in the cache without pixels. A background load that only looked for the
    // name would deliver it still empty.
    ASSERT_TRUE(SpriteFrameCache::get().addSheet("Plist/Fight.plist", false));
    Texture* tex = SpriteFrameCache::get().sheetTexture("Plist/Fight.plist");
    Texture* delivered = nullptr;
    TextureCache::get().addAsync("Plist/Fight.png", [&](Texture* t) { delivered = t; });
    h->step();
    EXPECT_EQ(delivered, tex) << "the same texture, now with its pixels";
    EXPECT_TRUE(tex->loaded());
}

TEST_F(TextureTest, TheCacheDropsTexturesNothingElseHolds) {
    Sprite* bg = Sprite::create("Picture/Bg.png");
    h->scene()->addChild(bg);
    ASSERT_NE(TextureCache::get().add("Plist/Fight.png"), nullptr);
    ASSERT_TRUE(SpriteFrameCache::get().addSheet("Plist/Fight.plist"));
    res.writePng("Picture/Unused.png", 16, 16);
    ASSERT_NE(TextureCache::get().add("Picture/Unused.png"), nullptr);
    // Only Unused.png has no holder besides the cache at this point.
    TextureCache::get().removeUnused();
    EXPECT_NE(TextureCache::get().find("Picture/Bg.png"), nullptr) << "a sprite holds it";
    EXPECT_NE(TextureCache::get().find("Plist/Fight.png"), nullptr) << "a sheet's frames hold it";
    EXPECT_EQ(TextureCache::get().find("Picture/Unused.png"), nullptr);
    SpriteFrameCache::get().removeAll();
    bg->removeFromParent();
    // The sprite was created in this same frame, so the step is needed to let go of the reference
    // create() left pending; until then it would still hold its texture.
    h->step();
    TextureCache::get().removeUnused();
    EXPECT_EQ(TextureCache::get().find("Plist/Fight.png"), nullptr);
    EXPECT_EQ(TextureCache::get().find("Picture/Bg.png"), nullptr);
}

}  // namespace
