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
        // 32 x 32 white; 40 x 20 red on the left half and blue on the right half.
        writeImage("white.png", 32, 32, [](int, int) { return Px{255, 255, 255, 255}; });
        writeImage("halves.png", 40, 20, [](int x, int) { return x < 20 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255}; });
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
    // Rotation is clockwise on screen: the right (blue) half turns downwards.
    add("halves.png", {220, 170})->setRotation(90);
    add("halves.png", {60, 60})->setFlipX(true);
    const DecodedImage& img = frame();
    EXPECT_PX(img, 220, 182, 255, 0, 0);
    EXPECT_PX(img, 220, 158, 0, 0, 255);
    EXPECT_PX(img, 235, 170, 0, 0, 0);  // 20 wide once turned
    EXPECT_PX(img, 50, 60, 0, 0, 255);  // flipped: blue on the left
    EXPECT_PX(img, 70, 60, 255, 0, 0);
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
    EXPECT_EQ(img.rgba[0], 255);                  // red at the top left
    EXPECT_EQ(img.rgba[(5 * 40 + 30) * 4 + 2], 255);  // blue on the right
    EXPECT_FALSE(backend.decodeImage("not a picture", img));
    EXPECT_FALSE(backend.decodeImage("", img));
}

}  // namespace
