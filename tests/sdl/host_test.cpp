// The host: its command line, the design-to-window mapping of taps, and the screenshot loop
// (taps at their game times, the picture of the last frame, a clear failure when the game
// ends first).
#include <filesystem>

#include "Host.h"
#include "SdlFixture.h"
#include "fight/LevelScript.h"

using namespace eng;

namespace {

// Puts a program name in front, because the parser is handed a whole argv, and works on its own
// copy of the list. On success the error becomes empty, on failure the parser's message. A caller
// that passes no error pointer isn't told of a failure and gets whatever options were filled in.
host::HostOptions parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "lattice-monsters");
    host::HostOptions o;
    std::string e;
    bool ok = host::parseHostOptions(static_cast<int>(args.size()), args.data(), o, e);
    if (error) *error = ok ? "" : e;
    return o;
}

TEST(HostOptions, ReadsEveryOption) {
    host::HostOptions o = parse({"--data", "/d", "--save=/s", "--size", "1024x600", "--fullscreen", "--mute",
                                 "--screenshot", "a.png", "--after", "2.5", "--tap", "400,64@0.5", "--tap",
                                 "10.5,20@1", "--epoch", "1000", "--key", "tab@0.5", "--key=shift+tab@2",
                                 "--log-saves"});
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.saveDir, "/s");
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.after, 2.5);
    ASSERT_EQ(o.taps.size(), 2u);
    EXPECT_FLOAT_EQ(o.taps[1].x, 10.5f);
    EXPECT_FLOAT_EQ(o.taps[1].y, 20);
    EXPECT_DOUBLE_EQ(o.taps[1].at, 1);
    EXPECT_DOUBLE_EQ(o.epoch, 1000);
    EXPECT_TRUE(o.logSaves);
    ASSERT_EQ(o.keys.size(), 2u);
    EXPECT_EQ(o.keys[0].key, eng::Key::Tab);
    EXPECT_FALSE(o.keys[0].shift);
    EXPECT_TRUE(o.keys[1].shift);
    EXPECT_DOUBLE_EQ(o.keys[1].at, 2);
    // True because a picture and its time were both given; the recording played in a window
    // further down has neither and is not automated.
    EXPECT_TRUE(o.automated());
    host::HostOptions h = parse({"--headless", "--run", "3"});
    EXPECT_TRUE(h.headless);
    EXPECT_DOUBLE_EQ(h.run, 3);
    // A recording names its level: --script needs no --level, and the window plays one too.
    host::HostOptions r = parse({"--script", "game.txt", "--dump", "end.json", "--record", "again.txt", "--fps", "23"});
    EXPECT_EQ(r.script, "game.txt");
    EXPECT_EQ(r.record, "again.txt");
    EXPECT_DOUBLE_EQ(r.fps, 23);
    EXPECT_FALSE(r.automated());
    // The largest value 32 unsigned bits hold, 2^32 - 1; one more is among the refused lines of
    // RefusesWhatCannotWork.
    EXPECT_EQ(parse({"--seed", "4294967295"}).seed, 4294967295L) << "every seed a recording names";
}

TEST(HostOptions, TheEditorsLevelIsOptional) {
    // Level 0 stands for no level named. The parser has to look at the word after --editor: "12"
    // is taken as the level, while "--mute" is left to be read as an option of its own, so both
    // fields are checked.
    const struct { std::vector<const char*> args; int level; bool muted; } cases[] = {
        {{"--editor"}, 0, false},
        {{"--editor", "12"}, 12, false},
        {{"--editor=7", "--mute"}, 7, true},
        {{"--editor", "--mute"}, 0, true},  // the next word is an option, not its level
    };
    for (const auto& c : cases) {
        std::string error;
        host::HostOptions o = parse(c.args, &error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_TRUE(o.editor);
        EXPECT_EQ(o.editorLevel, c.level);
        EXPECT_EQ(o.mute, c.muted);
    }
}

TEST(HostOptions, RefusesWhatCannotWork) {
    // Some lines fail on one value, others only as a combination: "--tap 1,2@3" is well formed and
    // is refused because nothing makes the run automated. Such a rule can be judged only once the
    // whole line is known, since options come in any order.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--size", "800"},
        {"--size", "0x0"},
        {"--size", "-5x100"},
        {"--data"},
        {"--after", "x", "--screenshot", "a.png"},
        {"--screenshot", "a.png"},                     // when?
        {"--after", "1"},                              // of what?
        {"--tap", "1,2@3"},                            // taps need an automated run
        {"--screenshot", "a.png", "--after", "1", "--tap", "1,2"},
        {"--screenshot", "a.png", "--after", "1", "--tap", "1,2@-1"},
        {"--key", "tab@1"},                            // keys need an automated run too
        {"--screenshot", "a.png", "--after", "1", "--key", "f11@1"},
        {"--screenshot", "a.png", "--after", "1", "--key", "enter"},
        {"--headless", "--screenshot", "a.png", "--after", "1"},
        {"--run", "-1"},
        {"--mute=yes"},
        {"--editor", "--level", "3"},                  // two ways to start
        {"--editor", "--script", "game.txt"},
        {"--editor=0"},
        {"--editor=x"},
        {"--fps", "0"},
        {"--seed", "4294967296"},
        {"--seed", "-3"},
        {"--record"},
    };
    for (const auto& args : bad) {
        std::string error;
        parse(args, &error);
        EXPECT_FALSE(error.empty()) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
    EXPECT_NE(host::hostUsage().find("--screenshot FILE"), std::string::npos);
}

TEST(HostDesign, TapsMapThroughTheUniformLetterbox) {
    struct Case { Size window; Vec2 design, expected; };
    // The scale is the smaller of width / 800 and height / 480, and the spare room is split
    // evenly. A 1000 x 480 window has scale 1 and 200 spare pixels, so x = 0 lands at 100; 800 x
    // 600 leaves 60 below, so y = 480 lands at 540.
    const Case cases[] = {
        {{800, 480}, {400, 64}, {400, 64}},
        {{1600, 960}, {400, 64}, {800, 128}},
        {{1000, 480}, {0, 0}, {100, 0}},      // wider: margins left and right
        {{800, 600}, {800, 480}, {800, 540}},  // taller: margins above and below
    };
    for (const Case& c : cases) {
        Vec2 p = LevelScript::Design_To_Window(c.design, c.window);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.window.width << "x" << c.window.height;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.window.width << "x" << c.window.height;
    }
}

// The window's display frames and the game's fixed steps: how many steps each frame runs.
TEST(HostFrameSteps, TheGameStepsAtSixtyASecondWhateverTheDisplayDoes) {
    struct Case {
        const char* what;
        std::vector<double> frames;  // real seconds between display frames
        std::vector<int> steps;      // steps each runs
    };
    const double j = 0.0012;  // a vsync frame's jitter on a busy machine
    // A step is 1/60 s. Frames of 0.025 s are worth 1.5 steps each, so the banked half makes every
    // second frame run two. At 144 Hz a frame is worth about 0.417 steps: the sum passes 1 in the
    // third frame and 2 in the fifth. The stall of 1.5 s would be 90 steps, yet only four run, and
    // the 0 after it shows that the rest was dropped and not banked.
    const Case cases[] = {
        {"60 Hz with jitter steps once every frame", {1 / 60.0 + j, 1 / 60.0 - j, 1 / 60.0 + j, 1 / 60.0 - j}, {1, 1, 1, 1}},
        {"30 Hz steps twice", {1 / 30.0, 1 / 30.0 + j, 1 / 30.0 - j}, {2, 2, 2}},
        {"144 Hz steps in some frames only", {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0}, {0, 0, 1, 0, 1}},
        {"an uneven display banks what is left", {0.025, 0.025, 0.025, 0.025}, {1, 2, 1, 2}},
        {"a stall runs four steps and lets the rest go", {1.5, 0.001, 1 / 60.0}, {4, 0, 1}},
        {"a clock going back is no time", {-0.5, 1 / 60.0}, {0, 1}},
    };
    for (const Case& c : cases) {
        // A new counter for each case, since due() carries unused time from one call to the next.
        host::FrameSteps f;
        std::vector<int> got;
        for (double dt : c.frames) got.push_back(f.due(dt));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

// Notes when and where touches reach a layer, so the tests can compare them with the taps they
// asked for.
class Recorder : public Layer {
public:
    static Recorder* create() {
        Recorder* r = new Recorder;
        r->autorelease();
        r->setTouchEnabled(true);
        return r;
    }
    struct Seen { char phase; Vec2 at; double time; };
    std::vector<Seen> seen;
    void onTouchesBegan(const std::vector<Touch>& t) override { note('b', t); }
    void onTouchesEnded(const std::vector<Touch>& t) override { note('e', t); }

private:
    // Adds one entry per touch, stamped with the game time at which it is handled, not the time
    // the tap was asked for.
    void note(char phase, const std::vector<Touch>& t) {
        for (const Touch& x : t) seen.push_back({phase, x.location, Director::get().totalTime()});
    }
};

class ScreenshotTest : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the code
        // below would go on with no back end started.
        if (!started) return;
        // The process id keeps test processes running side by side off each other's file. A
        // leftover is removed first, or the checks that no picture exists could fail on an old
        // one.
        file = std::filesystem::temp_directory_path() / ("lm-shot-" + std::to_string(::getpid()) + ".png");
        std::filesystem::remove(file);
        scene = Scene::create();
        rec = Recorder::create();
        scene->addChild(rec);
        // Covers 10 to 30 both ways, so in the saved picture (20, 20) is red and (40, 40) is not.
        LayerColor* box = LayerColor::create(Color4{255, 0, 0, 255}, 20, 20);
        box->setPosition(10, 10);
        scene->addChild(box);
        Director::get().runWithScene(scene);
    }
    void TearDown() override {
        SdlFixture::TearDown();
        // TearDown also runs after a skipped SetUp, when the path is still empty; the error code
        // form keeps a failed removal from throwing.
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    std::filesystem::path file;
    Scene* scene = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(ScreenshotTest, TapsArriveAtTheirTimeAndTheLastFrameIsSaved) {
    host::HostOptions o;
    o.screenshot = file.string();
    o.after = 0.5;
    o.taps.push_back({400, 240, 0.1});
    ASSERT_EQ(host::runScreenshot(backend, o), 0);
    // 320 x 240 holds 800 x 480 at 0.4 with 24 pixels above and below.
    ASSERT_EQ(rec->seen.size(), 2u);
    EXPECT_EQ(rec->seen[0].phase, 'b');
    // The tap is in design units: 400 * 0.4 = 160 across, and 240 * 0.4 + 24 = 120 up.
    EXPECT_FLOAT_EQ(rec->seen[0].at.x, 160);
    EXPECT_FLOAT_EQ(rec->seen[0].at.y, 120);
    EXPECT_NEAR(rec->seen[0].time, 7.0 / 60, 1e-6);  // queued before the frame that ends at 0.1 s + 1/60
    EXPECT_EQ(rec->seen[1].phase, 'e');
    // The release follows three frames after the press, so a tap spans several frames of game
    // time.
    EXPECT_NEAR(rec->seen[1].time - rec->seen[0].time, 3.0 / 60, 1e-6);
    // Half a second is 30 frames of 1/60 s, and the run stops there.
    EXPECT_NEAR(Director::get().totalTime(), 0.5, 1e-6);

    std::string bytes;
    // files::read looks names up under the root, so the root moves to the picture's folder.
    files::setRoot(file.parent_path().string());
    ASSERT_TRUE(files::read(file.filename().string(), bytes));
    DecodedImage img;
    ASSERT_TRUE(backend.decodeImage(bytes, img));
    EXPECT_EQ(img.width, kW);
    EXPECT_EQ(img.height, kH);
    EXPECT_EQ(at(img, 20, 20).r, 255);
    EXPECT_EQ(at(img, 40, 40).r, 0);
}

TEST_F(ScreenshotTest, AGameThatEndsFirstGivesNoPictureAndFails) {
    // Ends the game at 0.2 s, well before the picture due at 1 s.
    scene->scheduleOnce("end", [](float) { Director::get().end(); }, 0.2f);
    host::HostOptions o;
    o.screenshot = file.string();
    o.after = 1;
    EXPECT_EQ(host::runScreenshot(backend, o), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ScreenshotTest, TheFrameHookRunsBeforeEveryStepAndCanEndTheRun) {
    host::HostOptions o;
    o.run = 1;
    o.taps.push_back({400, 240, 0});
    int calls = 0;
    double seen = 0;
    // Starts at a value the check below refuses, so a hook that never ran can't pass as zero
    // touches.
    size_t touchesBeforeFirstFrame = 99;
    // A hook that ends a headless run is no failure, hence 0; the screenshot run below returns 1
    // because its picture was never made.
    EXPECT_EQ(host::runHeadless(o, [&](double dt) {
                  if (calls == 0) touchesBeforeFirstFrame = rec->seen.size();
                  seen += dt;
                  return ++calls < 10;  // the tenth call ends the run before its frame
              }),
              0);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(touchesBeforeFirstFrame, 0u);  // the hook runs before the frame's touches are handled
    EXPECT_NEAR(seen, 10.0 / 60, 1e-9);
    // Ten hook calls but nine frames: the call that returns false adds its dt to the sum, and its
    // frame is not run.
    EXPECT_NEAR(Director::get().totalTime(), 9.0 / 60, 1e-6);
    EXPECT_EQ(rec->seen.size(), 2u);

    // Ended before the picture: no picture, and the run says so.
    o = host::HostOptions();
    o.screenshot = file.string();
    o.after = 1;
    EXPECT_EQ(host::runScreenshot(backend, o, [](double) { return false; }), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ScreenshotTest, BackgroundLoadsLandInTheFrameAfterTheyWereAskedFor) {
    // A big picture takes the loader thread far longer than one of these frames takes to run.
    DecodedImage big;
    big.width = big.height = 2048;
    big.rgba.resize(size_t(2048) * 2048 * 4);
    // The shifted term changes every 2048 bytes, a quarter of a row, so the picture isn't one
    // short pattern repeated throughout.
    for (size_t i = 0; i < big.rgba.size(); ++i) big.rgba[i] = uint8_t((i * 7) ^ (i >> 11));
    const std::filesystem::path dir = file.parent_path();
    const std::string name = "lm-big-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(SdlBackend::writePng((dir / name).string(), big));
    files::setRoot(dir.string());
    unsigned loadedIn = 0;
    // The callback writes to a local by reference, so it has to run before this test returns. If
    // it never runs, loadedIn stays 0 and the last check fails.
    TextureCache::get().addAsync(name, [&](Texture* t) {
        EXPECT_NE(t, nullptr);
        loadedIn = Director::get().frameCount();
    });
    const unsigned asked = Director::get().frameCount();
    host::HostOptions o;
    // Thirty frames, far more than the one needed, so a late load shows up as a wrong frame
    // number.
    o.run = 0.5;
    host::runHeadless(o);
    // TearDown removes only the screenshot file, so this picture is deleted here.
    std::filesystem::remove(dir / name);
    EXPECT_EQ(loadedIn, asked + 1);
}

}  // namespace
