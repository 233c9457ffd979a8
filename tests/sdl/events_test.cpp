// The SDL2 back end's events: mouse and fingers become the director's touches in window
// pixels with the origin at the lower left; focus sends the game to the background and back;
// closing the window ends the loop; a machine without sound still starts.
#include <SDL.h>

#include <vector>

#include "SdlFixture.h"

using namespace eng;

namespace {

// Logs touches in the order they arrive. A callback carrying several touches adds one entry for
// each, so the size of seen counts touches, not calls.
class TouchRecorder : public Layer {
public:
    static TouchRecorder* create() {
        TouchRecorder* r = new TouchRecorder;
        r->autorelease();
        r->setTouchEnabled(true);
        return r;
    }
    struct Seen { char phase; int id; Vec2 at; };
    std::vector<Seen> seen;
    void onTouchesBegan(const std::vector<Touch>& t) override { note('b', t); }
    void onTouchesMoved(const std::vector<Touch>& t) override { note('m', t); }
    void onTouchesEnded(const std::vector<Touch>& t) override { note('e', t); }

private:
    void note(char phase, const std::vector<Touch>& t) {
        for (const Touch& x : t) seen.push_back({phase, x.id, x.location});
    }
};

class EventsTest : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // When the base SetUp skipped there is no backend to drive, and rec stays null; the test
        // body does not run then.
        if (!started) return;
        Scene* s = Scene::create();
        rec = TouchRecorder::create();
        s->addChild(rec);
        Director::get().runWithScene(s);
        // One frame runs before any event is pushed, so each test begins with a scene that has
        // already been through the loop.
        Director::get().mainLoop(1.0f / 60);
    }
    // Only queues the event; the backend sees it at the next pumpEvents. A failed assertion here
    // leaves this helper, not the calling test, which carries on.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The left-button mask is set on every motion, even after a release. A move without a
            // press is therefore ignored only if the backend follows the press and release events
            // instead of this mask.
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
    // mouse's pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        push(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    // Handles the queued events first and then runs a frame. It expects the loop to go on, so
    // tests that inspect the state between the two, or that close the window, call pumpEvents
    // themselves.
    void step() {
        ASSERT_TRUE(backend.pumpEvents());
        Director::get().mainLoop(1.0f / 60);
    }
    TouchRecorder* rec = nullptr;
};

// The expected points are pixel centres, counted from the bottom of the 240-pixel window: the
// press at (50, 40) gives x = 50 + 0.5 and y = 240 - 40 - 0.5 = 199.5.
TEST_F(EventsTest, MousePressDragReleaseIsOneTouchWithYFlipped) {
    mouse(SDL_MOUSEBUTTONDOWN, 50, 40);
    mouse(SDL_MOUSEMOTION, 60, 40);
    mouse(SDL_MOUSEBUTTONUP, 60, 200);
    mouse(SDL_MOUSEMOTION, 70, 40);  // no button held: no touch
    step();
    ASSERT_EQ(rec->seen.size(), 3u);
    const char phases[] = {'b', 'm', 'e'};
    const Vec2 where[] = {{50.5f, 199.5f}, {60.5f, 199.5f}, {60.5f, 39.5f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rec->seen[i].phase, phases[i]);
        EXPECT_EQ(rec->seen[i].id, rec->seen[0].id);
        EXPECT_FLOAT_EQ(rec->seen[i].at.x, where[i].x);
        EXPECT_FLOAT_EQ(rec->seen[i].at.y, where[i].y);
    }
}

// Fractions scale to 320 x 240 with y flipped and no half-pixel shift: (0.75, 0.25) becomes x =
// 240 and y = (1 - 0.25) * 240 = 180. Touch ids are compared only with each other, since they need
// not equal SDL's 7 and 9.
TEST_F(EventsTest, FingersAreSeparateTouchesInWindowPixels) {
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 9, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);  // already lifted: ignored
    finger(SDL_FINGERUP, 9, 0.75f, 0.25f);
    step();
    ASSERT_EQ(rec->seen.size(), 4u);
    EXPECT_EQ(rec->seen[0].phase, 'b');
    EXPECT_FLOAT_EQ(rec->seen[0].at.x, 80);
    EXPECT_FLOAT_EQ(rec->seen[0].at.y, 120);
    EXPECT_FLOAT_EQ(rec->seen[1].at.x, 240);
    EXPECT_FLOAT_EQ(rec->seen[1].at.y, 180);
    EXPECT_NE(rec->seen[0].id, rec->seen[1].id);
    EXPECT_EQ(rec->seen[2].id, rec->seen[0].id);
    EXPECT_EQ(rec->seen[3].id, rec->seen[1].id);
}

TEST_F(EventsTest, FocusLossPausesGameAndMusicUntilFocusReturns) {
    backend.playMusic("title.ogg", true);
    ASSERT_TRUE(backend.isMusicPlaying());
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    // Pumped without a frame, so the checks below see what the focus event alone has done. The
    // press queued before it is handled in the same call.
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_TRUE(backend.inBackground());
    EXPECT_TRUE(Director::get().isPaused());
    EXPECT_FALSE(backend.isMusicPlaying());

    const unsigned frames = Director::get().frameCount();
    Director::get().mainLoop(1.0f / 60);
    EXPECT_EQ(Director::get().frameCount(), frames);  // the frame loop stands still

    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    step();
    EXPECT_FALSE(backend.inBackground());
    EXPECT_FALSE(Director::get().isPaused());
    EXPECT_TRUE(backend.isMusicPlaying());
    // The press held while the window went away was ended, not left hanging.
    ASSERT_EQ(rec->seen.size(), 2u);
    EXPECT_EQ(rec->seen[1].phase, 'e');
}

// Going to the background must remember whether music was playing: resuming it unconditionally on
// return would undo the game's own pause.
TEST_F(EventsTest, MusicTheGameHadPausedStaysPausedAfterTheForeground) {
    backend.playMusic("title.ogg", true);
    backend.pauseMusic();
    window(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_TRUE(backend.inBackground());
    window(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_FALSE(backend.inBackground());
    EXPECT_FALSE(backend.isMusicPlaying());
}

// A browser tab that is hidden: the game goes to the background and tells the host, even when
// the tab is shown again before the next frame; focus alone does not bring back a hidden tab.
class HiddenTabTest : public EventsTest {
protected:
    // The fixture's SetUp calls this before it starts the backend, so the callback is in place
    // from the start.
    void configure(eng::SdlConfig& c) override {
        c.onBackground = [this] { ++backgrounds; };
    }
    int backgrounds = 0;
};

TEST_F(HiddenTabTest, HidingSendsTheGameToTheBackgroundUntilItIsShown) {
    window(SDL_WINDOWEVENT_HIDDEN);
    // Focus arrives while the window is still hidden and must not count as a return; only the
    // SHOWN event below ends the background state.
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_TRUE(backend.inBackground());
    EXPECT_TRUE(Director::get().isPaused());
    EXPECT_EQ(backgrounds, 1);
    window(SDL_WINDOWEVENT_SHOWN);
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_FALSE(backend.inBackground());
    EXPECT_FALSE(Director::get().isPaused());
    // Hidden and shown between two frames: the host still hears of it.
    window(SDL_WINDOWEVENT_HIDDEN);
    window(SDL_WINDOWEVENT_SHOWN);
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_FALSE(backend.inBackground());
    // The state is back to the foreground after this single pump, so only the callback's count,
    // now 2, shows that the hiding was noticed.
    EXPECT_EQ(backgrounds, 2);
}

TEST_F(EventsTest, AResizedWindowScalesTheGamesFrameAndMapsTheMouseBack) {
    SDL_Window* w = nullptr;
    // Finds the window by trying ids upwards from 1, as SDL numbers windows from there and a
    // window opened later in the process may have a higher id.
    for (Uint32 id = 1; id < 1000 && !w; ++id) w = SDL_GetWindowFromID(id);
    ASSERT_NE(w, nullptr);
    // The box covers 20 to 40 in the game's frame, so 40 to 80 once the window is doubled. The
    // samples at 42 and 78 lie just inside two opposite corners, and x = 82 lies just past the
    // right edge.
    LayerColor* box = LayerColor::create(Color4{255, 0, 0, 255}, 20, 20);
    box->setPosition(20, 20);
    Director::get().runningScene()->addChild(box);
    SDL_SetWindowSize(w, 2 * kW, 2 * kH);
    step();
    // The scene was laid out for 320 x 240 and keeps that frame.
    EXPECT_EQ(backend.windowSize(), Size(kW, kH));
    const DecodedImage& img = frame();
    ASSERT_EQ(img.width, 2 * kW);
    ASSERT_EQ(img.height, 2 * kH);
    EXPECT_EQ(at(img, 42, 42).r, 255);
    EXPECT_EQ(at(img, 78, 78).r, 255);
    EXPECT_EQ(at(img, 82, 60).r, 0);
    // A click on the box in the big window lands on the box in the game's frame.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // Unlike the events from mouse(), this one names the window it belongs to.
    e.button.windowID = SDL_GetWindowID(w);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    // 60 pixels from the left and from the bottom of the doubled window, which halves to (30, 30),
    // the middle of the box. The tolerance of 1 below leaves room for a half-pixel shift.
    e.button.x = 60, e.button.y = 2 * kH - 60;
    push(e);
    step();
    ASSERT_EQ(rec->seen.size(), 1u);
    EXPECT_NEAR(rec->seen[0].at.x, 30, 1);
    EXPECT_NEAR(rec->seen[0].at.y, 30, 1);
}

TEST_F(EventsTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    // False is the signal to stop, which is why step() cannot be used here.
    EXPECT_FALSE(backend.pumpEvents());
}

// Starts the backend with an audio driver name that SDL does not know, and puts the environment
// back afterwards.
class NoSoundTest : public SdlFixture {
protected:
    void configure(SdlConfig&) override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string before setenv, which may invalidate the pointer from getenv. The
        // fixture has already given the variable a value if it had none.
        saved = old ? old : "";
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    void TearDown() override {
        SdlFixture::TearDown();
        // Without this the bad name would stay for later tests in the same process, because the
        // fixture's own setenv does not overwrite an existing value.
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
    std::string saved;
};

TEST_F(NoSoundTest, StartsSilentAndKeepsTheMusicState) {
    EXPECT_TRUE(backend.isSilent());
    backend.playMusic("title.ogg", true);
    backend.playEffect("button.ogg");
    // The backend's answer follows the play, pause, resume and stop requests even though nothing
    // can be heard, so game code asking about music behaves the same on a silent machine.
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
}

}  // namespace
