// Audio and message boxes reach the back end; the harness reads them as resource paths.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TempDir.h"

using namespace eng;

namespace {

// The sound files have to exist and the options have to be filled in before the harness boots,
// which is why it is built in the constructor body and held by pointer.
struct AudioTest : ::testing::Test {
    AudioTest() {
        res.write("Music/Sound/button.ogg", "x");
        res.write("Music/Title.ogg", "x");
        testkit::BootOptions o;
        o.resources = res.path();
        o.strictAssets = true;
        h = std::make_unique<testkit::Harness>(o);
    }
    // Declared before the harness and so destroyed after it: the directory outlives everything
    // that reads from it.
    testkit::TempDir res;
    std::unique_ptr<testkit::Harness> h;
};

TEST_F(AudioTest, EffectsAndMusicAreRecordedInOrder) {
    audio::playMusic("Music/Title.ogg", true);
    audio::playEffect("Music/Sound/button.ogg");
    EXPECT_TRUE(audio::isMusicPlaying());
    audio::pauseMusic();
    EXPECT_FALSE(audio::isMusicPlaying());
    audio::resumeMusic();
    EXPECT_TRUE(audio::isMusicPlaying());
    audio::stopMusic();
    EXPECT_FALSE(audio::isMusicPlaying());
    // Effects and music are kept in separate lists, so the effect played in between does not
    // appear among the four music entries.
    EXPECT_EQ(h->effects(), std::vector<std::string>{"Music/Sound/button.ogg"});
    auto m = h->music();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].action, "play");
    EXPECT_EQ(m[0].path, "Music/Title.ogg");
    EXPECT_TRUE(m[0].loop);
    EXPECT_EQ(m[1].action, "pause");
    EXPECT_EQ(m[2].action, "resume");
    EXPECT_EQ(m[3].action, "stop");
    EXPECT_TRUE(h->missingAssets().empty());
}

TEST_F(AudioTest, AMissingSoundIsReportedAndStillRecordedAsAsked) {
    audio::playEffect("Music/Sound/none.ogg");
    // The path is recorded as it was asked for, even though no such file was written; the same
    // path then turns up once among the missing assets.
    EXPECT_EQ(h->effects(), std::vector<std::string>{"Music/Sound/none.ogg"});
    EXPECT_EQ(h->missingAssets(), std::vector<std::string>{"Music/Sound/none.ogg"});
}

TEST_F(AudioTest, MutedAudioReachesNothing) {
    audio::setMuted(true);
    audio::playMusic("Music/Title.ogg", false);
    audio::playEffect("Music/Sound/button.ogg");
    EXPECT_FALSE(audio::isMusicPlaying());
    EXPECT_TRUE(h->effects().empty());
    audio::setMuted(false);
    audio::playEffect("Music/Sound/button.ogg");
    // One and not two: the effect asked for while muted was dropped, not held back until the sound
    // returned.
    EXPECT_EQ(h->effects().size(), 1u);
}

TEST_F(AudioTest, MessageBoxesAreRecorded) {
    messageBox("Monster Down is error", "warning");
    ASSERT_EQ(h->messages().size(), 1u);
    EXPECT_EQ(h->messages()[0].text, "Monster Down is error");
    EXPECT_EQ(h->messages()[0].title, "warning");
}

TEST(HarnessBoot, FirstSceneWindowClockAndSeedAreApplied) {
    testkit::BootOptions o;
    o.window = {1600, 960};
    o.wallClock = 2000000000;
    o.seed = 42;
    long expected;
    srand48(42);
    // Taking this reference number moves the generator on, so the scene factory can draw the same
    // one only if the harness seeds with 42 again before calling it.
    expected = lrand48();
    // lrand48 never returns a negative number, so a factory that was not called fails the
    // comparison.
    long drawn = -1;
    o.firstScene = [&] {
        drawn = lrand48();
        return Scene::create();
    };
    testkit::Harness h(o);
    EXPECT_EQ(drawn, expected);
    ASSERT_NE(h.scene(), nullptr);
    EXPECT_EQ(h.scene()->getContentSize(), Size(1600, 960));
    EXPECT_EQ(Director::get().windowSize(), Size(1600, 960));
    EXPECT_DOUBLE_EQ(clock::now(), 2000000000);
    h.advance(1.5);
    EXPECT_NEAR(clock::now(), 2000000001.5, 1e-3) << "the wall clock moves with game time";
    // 1.5 s in frames of 1/60 s makes 90, so booting itself adds no frame to the count.
    EXPECT_EQ(Director::get().frameCount(), 90u);
    EXPECT_EQ(KeyValueStore::get().path(), h.saveDir() + "/profile.kv");
}

}  // namespace
