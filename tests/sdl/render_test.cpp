// Draws a known scene through the SDL2 back end and reads pixels back: tint, scale, rotation,
// flip, opacity, additive blending, the clip rectangle and text.
#include <filesystem>

#include "SdlFixture.h"

using namespace eng;

namespace {

// Pictures written as PNG files into a resource root of the test's own.
class RenderTest : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        if (!started) return;
        dir = std::filesystem::temp_directory_path() /
              ("lm-render-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        files::setRoot(dir.string());
        // 32 x 32 white; 40 x 20 red on the left half and blue on the right half under a
        // green stripe five pixels high along the top.
        writeImage("white.png", 32, 32, [](int, int) { return Px{255, 255, 255, 255}; });
        writeImage("halves.png", 40, 20, [](int x, int y) {
            return y < 5 ? Px{0, 255, 0, 255} : x < 20 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255};
        });
        scene = Scene::create();
        Director::get().runWithScene(scene);
    }
    void TearDown() override {
        SdlFixture::TearDown();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }

    template <class F>
    void writeImage(const std::string& name, int w, int h, F colour) {
        DecodedImage img;
        img.width = w, img.height = h;
        img.rgba.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Px p = colour(x, y);
                uint8_t* d = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
                d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = p.a;
            }
        ASSERT_TRUE(SdlBackend::writePng((dir / name).string(), img));
    }

    Sprite* add(const std::string& image, Vec2 at, Node* parent = nullptr) {
        Sprite* s = Sprite::create(image);
        EXPECT_TRUE(s && s->getTexture()) << image;
        s->setPosition(at);
        (parent ? parent : scene)->addChild(s);
        return s;
    }

    std::filesystem::path dir;
    Scene* scene = nullptr;
};

bool near(SdlFixture::Px p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

#define EXPECT_PX(img, x, y, r, g, b) \
    EXPECT_TRUE(near(at(img, x, y), r, g, b)) << "at (" << (x) << "," << (y) << ") got " << at(img, x, y)

TEST_F(RenderTest, TintScaleAndOpacity) {
    add("white.png", {40, 200})->setColor(Color3{255, 0, 0});
    Sprite* big = add("white.png", {120, 200});
    big->setScale(2);
    big->setColor(Color3{0, 255, 0});
    add("white.png", {270, 60})->setOpacity(128);
    const DecodedImage& img = frame();
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    EXPECT_PX(img, 40, 200, 255, 0, 0);   // tinted red
    EXPECT_PX(img, 40, 225, 0, 0, 0);     // 16 is its half size: nothing above it
    EXPECT_PX(img, 148, 200, 0, 255, 0);  // scaled twice: 32 wide either side
    EXPECT_PX(img, 160, 200, 0, 0, 0);
    EXPECT_PX(img, 270, 60, 128, 128, 128);  // half opaque white over black
}

TEST_F(RenderTest, RotationAndFlip) {
    // Rotation is clockwise on screen: a quarter turn sends the right (blue) half down and the
    // top (green) stripe to the right.
    add("halves.png", {220, 170})->setRotation(90);
    Sprite* back = add("halves.png", {150, 170});
    back->setRotation(270);
    Sprite* both = add("halves.png", {280, 170});
    both->setRotation(90);
    both->setFlipX(true);  // mirrored first: blue on the left, so blue ends up on top
    add("halves.png", {60, 60})->setFlipX(true);
    add("halves.png", {60, 120})->setRotation(30);
    const DecodedImage& img = frame();
    EXPECT_PX(img, 218, 182, 255, 0, 0);
    EXPECT_PX(img, 218, 158, 0, 0, 255);
    EXPECT_PX(img, 228, 182, 0, 255, 0);
    EXPECT_PX(img, 235, 170, 0, 0, 0);  // 20 wide once turned
    EXPECT_PX(img, 152, 182, 0, 0, 255);
    EXPECT_PX(img, 152, 158, 255, 0, 0);
    EXPECT_PX(img, 142, 182, 0, 255, 0);
    EXPECT_PX(img, 278, 182, 0, 0, 255);
    EXPECT_PX(img, 278, 158, 255, 0, 0);
    EXPECT_PX(img, 288, 182, 0, 255, 0);
    EXPECT_PX(img, 50, 60, 0, 0, 255);  // flipped: blue on the left
    EXPECT_PX(img, 70, 60, 255, 0, 0);
    EXPECT_PX(img, 60, 68, 0, 255, 0);  // still the right way up
    // 30 degrees clockwise: the right end dips below the centre line, the left end rises.
    EXPECT_PX(img, 72, 112, 0, 0, 255);
    EXPECT_PX(img, 48, 128, 255, 0, 0);
    EXPECT_PX(img, 72, 132, 0, 0, 0);
}

TEST_F(RenderTest, TurnedQuadsAreWholeAtAnyPosition) {
    // Quarter turns at uneven scales: no seam, no gap, no shifted half.
    // (An action's sum of small steps stops a hair away from the quarter.)
    const float turns[] = {90, 269.99997f, -90, 45};
    for (int i = 0; i < 4; ++i) {
        Sprite* s = add("white.png", {40.0f + i * 75, 120.0f});
        s->setRotation(turns[i]);
        s->setScale(i == 1 ? 1.125f : 1.37f);
        LayerColor* solid = LayerColor::create(Color4{255, 255, 255, 255}, 30, 30);
        solid->setAnchorPoint(Vec2(0.5f, 0.5f));
        solid->setPosition(40.6f + i * 75, 50.2f);
        solid->setRotation(turns[i]);
        scene->addChild(solid);
    }
    const DecodedImage& img = frame();
    for (int i = 0; i < 4; ++i) {
        int holes = 0;
        for (int dy = -13; dy <= 13; ++dy)
            for (int dx = -13; dx <= 13; ++dx) {
                holes += !near(at(img, 40 + i * 75 + dx, 120 + dy), 255, 255, 255);
                if (std::abs(dx) <= 9 && std::abs(dy) <= 9) holes += !near(at(img, 40 + i * 75 + dx, 50 + dy), 255, 255, 255);
            }
        EXPECT_EQ(holes, 0) << "turned by " << turns[i];
        if (i == 3) continue;
        // Upright after the turn: every row starts and ends in the same columns.
        for (int cy : {120, 50}) {
            auto edges = [&](int y) {
                int l = 40 + i * 75, r = l;
                while (l > 0 && near(at(img, l - 1, y), 255, 255, 255, 60)) --l;
                while (r < kW - 1 && near(at(img, r + 1, y), 255, 255, 255, 60)) ++r;
                return std::make_pair(l, r);
            };
            const int half = cy == 120 ? 17 : 13;
            for (int dy = -half; dy <= half; ++dy)
                EXPECT_EQ(edges(cy + dy), edges(cy)) << "turned by " << turns[i] << ", row " << cy + dy;
        }
    }
}

TEST_F(RenderTest, ClipRectangleClipsTheSubtree) {
    Node* clip = Node::create();
    clip->setClipRect(Rect(150, 40, 40, 40));
    scene->addChild(clip);
    add("white.png", {170, 60}, clip)->setScale(3);  // 96 x 96, far larger than the clip
    add("white.png", {100, 200})->setColor(Color3{0, 0, 255});  // a sibling outside: unclipped
    const DecodedImage& img = frame();
    EXPECT_PX(img, 170, 60, 255, 255, 255);
    EXPECT_PX(img, 151, 41, 255, 255, 255);
    EXPECT_PX(img, 188, 78, 255, 255, 255);
    for (Vec2 out : {Vec2(145, 60), Vec2(195, 60), Vec2(170, 35), Vec2(170, 85)})
        EXPECT_PX(img, int(out.x), int(out.y), 0, 0, 0);
    EXPECT_PX(img, 100, 200, 0, 0, 255);
}

TEST_F(RenderTest, AdditiveBlendingAddsAndSolidsFill) {
    add("white.png", {280, 150})->setColor(Color3{255, 0, 0});
    Sprite* glow = add("white.png", {290, 150});
    glow->setColor(Color3{0, 255, 0});
    glow->setBlendMode(BlendMode::Additive);
    LayerColor* dim = LayerColor::create(Color4{0, 0, 255, 255}, 30, 20);
    dim->setPosition(20, 20);
    scene->addChild(dim);
    const DecodedImage& img = frame();
    EXPECT_PX(img, 285, 150, 255, 255, 0);  // red + green
    EXPECT_PX(img, 302, 150, 0, 255, 0);    // green alone
    EXPECT_PX(img, 35, 30, 0, 0, 255);
    EXPECT_PX(img, 55, 30, 0, 0, 0);
}

// Bright pixels inside a window rectangle (origin lower left).
int litPixels(const DecodedImage& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            SdlFixture::Px p = SdlFixture::at(img, x, y);
            n += p.r + p.g + p.b > 300;
        }
    return n;
}

TEST_F(RenderTest, LabelDrawsItsTextInsideItsSizeInItsColour) {
    Label* hello = Label::create("Hello", "Arial", 24);
    hello->setPosition(100, 120);
    hello->setColor(Color3{255, 255, 0});
    scene->addChild(hello);
    const Size s = hello->getContentSize();
    ASSERT_GT(s.width, 30);
    ASSERT_LT(s.width, 120);
    ASSERT_GT(s.height, 20);
    const DecodedImage& img = frame();
    // Its box with a pixel of rounding around it.
    const int x0 = 100 - int(s.width / 2) - 1, x1 = 100 + int(s.width / 2) + 2;
    const int y0 = 120 - int(s.height / 2) - 1, y1 = 120 + int(s.height / 2) + 2;
    const int inside = litPixels(img, x0, y0, x1, y1);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(litPixels(img, 0, 0, kW, kH), inside);  // nothing outside its box
    bool yellow = true;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Px p = at(img, x, y);
            if (p.r + p.g + p.b > 300 && p.b > 40) yellow = false;
        }
    EXPECT_TRUE(yellow);
}

TEST_F(RenderTest, NewTextIsDrawnAfterSetString) {
    Label* l = Label::create("I", "Arial", 30);
    l->setAnchorPoint(Vec2(0, 0));
    l->setPosition(10, 100);
    scene->addChild(l);
    const int before = litPixels(frame(), 0, 90, kW, 150);
    l->setString("WWWWWW");
    const int after = litPixels(frame(), 0, 90, kW, 150);
    EXPECT_GT(after, before * 4);
}

TEST_F(RenderTest, BoxedTextWrapsAndAligns) {
    const std::string text = "one two three four five six seven";
    Size line = backend.measureText(text, "Arial", 16, Size());
    Size boxed = backend.measureText(text, "Arial", 16, Size(80, 0));
    EXPECT_EQ(boxed.width, 80);
    EXPECT_GT(boxed.height, line.height * 2.5f);  // at least three lines
    // Text without spaces (Chinese has none) still breaks inside the box.
    Size unbroken = backend.measureText("abcdefghijklmnopqrstuvwxyz", "Arial", 16, Size(60, 0));
    EXPECT_GT(unbroken.height, line.height * 2.5f);

    Label* right = Label::create("ab", "Arial", 20, Size(200, 40), HAlign::Right);
    right->setAnchorPoint(Vec2(0, 0));
    right->setPosition(20, 150);
    scene->addChild(right);
    const DecodedImage& img = frame();
    EXPECT_EQ(litPixels(img, 20, 150, 120, 190), 0);  // the left half of the box is empty
    EXPECT_GT(litPixels(img, 160, 150, 220, 190), 10);
}

TEST_F(RenderTest, DecodedPicturesKeepTheirPixels) {
    std::string bytes;
    ASSERT_TRUE(files::read("halves.png", bytes));
    DecodedImage img;
    ASSERT_TRUE(backend.decodeImage(bytes, img));
    EXPECT_EQ(img.width, 40);
    EXPECT_EQ(img.height, 20);
    // Rows count from the top of the file; at() counts them from the bottom.
    EXPECT_TRUE(near(at(img, 0, 19), 0, 255, 0, 0)) << at(img, 0, 19);    // green along the top
    EXPECT_TRUE(near(at(img, 5, 9), 255, 0, 0, 0)) << at(img, 5, 9);      // red on the left
    EXPECT_TRUE(near(at(img, 30, 9), 0, 0, 255, 0)) << at(img, 30, 9);    // blue on the right
    EXPECT_EQ(at(img, 30, 9).a, 255);
    EXPECT_FALSE(backend.decodeImage("not a picture", img));
    EXPECT_FALSE(backend.decodeImage("", img));
}

// The software renderer redraws only where a frame changed; whatever changes (moves, turns,
// flips, fades, steady and pulsing scales, text, clipping, order, removal, hiding, additive
// blending), each frame must be exactly what drawing it whole gives.
TEST_F(RenderTest, FramesDrawnWhereTheyChangedAreTheWholeFrames) {
    LayerColor* back = LayerColor::create(Color4{40, 60, 90, 255}, float(kW), float(kH));
    scene->addChild(back, -1);
    Sprite* mover = add("halves.png", {30, 40});
    Sprite* turner = add("white.png", {120, 120});
    turner->setColor(Color3{255, 200, 0});
    Sprite* flipper = add("halves.png", {200, 60});
    Sprite* fader = add("white.png", {150, 90});
    fader->setColor(Color3{0, 120, 255});
    Sprite* steady = add("halves.png", {250, 180});
    steady->setScale(1.5f);
    Sprite* pulse = add("white.png", {60, 180});
    Sprite* glow = add("white.png", {90, 150});
    glow->setBlendMode(BlendMode::Additive);
    glow->setColor(Color3{90, 0, 0});
    Node* clipped = Node::create();
    clipped->setClipRect(Rect(180, 100, 60, 50));
    scene->addChild(clipped);
    Sprite* inside = add("halves.png", {190, 120}, clipped);
    Label* text = Label::create("0", "Arial", 18);
    text->setPosition(270, 40);
    scene->addChild(text);
    // A row of still pictures under a still bar; the bar later goes below them, and that change
    // of order is all that changes there.
    Node* row = Node::create();
    scene->addChild(row);
    for (int i = 0; i < 12; ++i) add("white.png", {20.0f + 24 * i, 215}, row)->setColor(Color3{0, 200, 80});
    Sprite* bar = add("halves.png", {150, 215}, row);
    bar->setScaleX(6);
    Sprite* late = nullptr;

    long partly = 0;
    for (int f = 1; f <= 48; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f != 22) {  // that frame changes the order of still pictures only
            mover->setPosition(30 + f * 3.5f, 40 + (f % 7));
            turner->setRotation(f * 11.0f);
            flipper->setFlipX(f % 10 >= 5);
            fader->setOpacity(static_cast<uint8_t>(255 - f * 5));
            pulse->setScale(1 + 0.05f * (f % 6));
            inside->setPosition(170 + f * 2.0f, 120);
        }
        if (f % 7 == 0) text->setString(std::to_string(f * 37));
        if (f == 20) scene->reorderChild(fader, -1);   // below everything but the backdrop
        if (f == 22) row->reorderChild(bar, -1);
        if (f == 24) glow->setVisible(false);
        if (f == 30) steady->removeFromParent();
        if (f == 33) late = add("halves.png", {100, 100});
        if (late) late->setPosition(100 + f, 100);
        if (f == 40) glow->setVisible(true);

        const DecodedImage partial = frame(0);
        partly += backend.redrawnPixels() < kW * kH;
        backend.redrawWhole();
        const DecodedImage& whole = frame(0);
        ASSERT_EQ(partial.rgba.size(), whole.rgba.size());
        size_t differ = 0;
        for (size_t i = 0; i < whole.rgba.size(); ++i) differ += partial.rgba[i] != whole.rgba[i];
        EXPECT_EQ(differ, 0u);
    }
    EXPECT_GT(partly, 40);  // nearly all of them were drawn in part
    frame(0);               // nothing changed: nothing is drawn
    EXPECT_EQ(backend.redrawnPixels(), 0);
}

// A frame of a big sheet stretched unevenly over a big window, as the title screen does with
// its backdrop (x by width / 800, y by height / 480): every part of it lands where it belongs.
class StretchTest : public RenderTest {
protected:
    void configure(SdlConfig& c) override {
        c.width = 1024;
        c.height = 768;
    }
};

SdlFixture::Px sheetColour(int x, int y) {
    return SdlFixture::Px{x * 255 / 832, y * 255 / 720, ((x / 40 + y / 40) % 2) * 255, 255};
}

TEST_F(StretchTest, AStretchedBackdropKeepsEveryPart) {
    writeImage("sheet.png", 832, 720, sheetColour);
    Node* stretch = Node::create();
    stretch->setScaleX(1.28f);
    stretch->setScaleY(1.6f);
    scene->addChild(stretch);
    Sprite* back = add("sheet.png", {400, 240}, stretch);
    back->setTextureRect(Rect(0, 0, 800, 480));
    const DecodedImage& img = frame();
    ASSERT_EQ(img.width, 1024);
    // Middles of checker squares all over the frame, in both halves of the quad's diagonal.
    const int picks[][2] = {{100, 60}, {700, 420}, {780, 60}, {60, 460}, {420, 260}, {740, 300}, {220, 380}};
    for (const auto& p : picks) {
        const Px want = sheetColour(p[0], p[1]);
        const int x = int(p[0] * 1.28f), y = 767 - int(p[1] * 1.6f);
        EXPECT_TRUE(near(at(img, x, y), want.r, want.g, want.b, 12))
            << "sheet (" << p[0] << "," << p[1] << ") drawn at (" << x << "," << y << ") as " << at(img, x, y)
            << ", wanted " << want;
    }
}

}  // namespace
