// The asset generator's raster library: coverage, packing and files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "raster/Canvas.h"
#include "raster/Png.h"
#include "raster/Sheet.h"

using namespace art;
namespace fs = std::filesystem;

namespace {

double totalAlpha(const Canvas& c) {
    double sum = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += c.pixel(x, y)[3];
    return sum;
}

fs::path scratch(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("lm_raster_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

}  // namespace

// Anti-aliased coverage adds up to the shape's true area, at any scale of the transform.
TEST(Raster, FilledShapesCoverTheirArea) {
    struct Case { float scale; float r; } cases[] = {{1, 10}, {1, 23.5f}, {2.5f, 7}, {0.5f, 30}};
    for (const Case& k : cases) {
        Canvas c(128, 128);
        c.scale(k.scale);
        c.fill(circle(64 / k.scale, 64 / k.scale, k.r), Color{1, 0, 0, 1});
        double expected = 3.14159265 * k.r * k.r * k.scale * k.scale;
        EXPECT_NEAR(totalAlpha(c), expected, expected * 0.01) << "r " << k.r << " scale " << k.scale;
    }
    Canvas c(64, 64);
    c.fill(roundRect(10, 10, 30.5f, 20, 0), Color{0, 0, 1, 1});
    EXPECT_NEAR(totalAlpha(c), 30.5 * 20, 0.5);
    EXPECT_NEAR(c.pixel(40, 20)[3], 0.5f, 0.01f);  // the half-covered column at the right edge
    EXPECT_FLOAT_EQ(c.pixel(20, 20)[3], 1.0f);
    EXPECT_FLOAT_EQ(c.pixel(45, 20)[3], 0.0f);
}

// Packed frames never overlap, stay inside the texture and keep their own pixels.
TEST(Raster, PackingKeepsFramesApartAndIntact) {
    std::vector<Frame> frames;
    for (int i = 0; i < 40; ++i) {
        int w = 8 + (i * 37) % 90, h = 6 + (i * 53) % 70;
        Canvas c(w, h);
        c.fill(rect(0, 0, (float)w, (float)h), Color{i / 40.0f, 1, 0, 1}, 0.01f);
        frames.push_back({"f" + std::to_string(i), c});
    }
    std::vector<Placed> placed;
    Canvas tex = pack(frames, placed);
    ASSERT_EQ(placed.size(), frames.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i];
        EXPECT_EQ(a.name, frames[i].name);
        EXPECT_EQ(a.w, frames[i].image.width());
        EXPECT_EQ(a.h, frames[i].image.height());
        EXPECT_LE(a.x + a.w, tex.width());
        EXPECT_LE(a.y + a.h, tex.height());
        EXPECT_NEAR(tex.pixel(a.x + a.w / 2, a.y + a.h / 2)[0], i / 40.0f, 1e-6f);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& b = placed[j];
            bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

// A sheet written and read back names every frame where it was packed, and its texture
// keeps the pixels; fully transparent pixels carry their neighbours' colour.
TEST(Raster, SheetsAndPicturesRoundTrip) {
    fs::path dir = scratch("sheet");
    Canvas a(20, 10), b(7, 30);
    a.fill(rect(0, 0, 20, 10), Color{1, 0.5f, 0, 1}, 0.01f);
    b.fill(rect(0, 0, 3, 30), Color{0, 0, 1, 0.5f}, 0.01f);  // right part left transparent
    ASSERT_TRUE(writeSheet(dir.string(), "S", {{"A.png", a}, {"B.png", b}}));
    std::string texture;
    std::vector<Placed> frames;
    ASSERT_TRUE(readSheet((dir / "S.plist").string(), texture, frames));
    EXPECT_EQ(texture, "S.png");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].name, "A.png");
    EXPECT_EQ(frames[1].w, 7);
    EXPECT_EQ(frames[1].h, 30);
    Canvas tex;
    ASSERT_TRUE(readPng((dir / texture).string(), tex));
    const float* pa = tex.pixel(frames[0].x + 5, frames[0].y + 5);
    EXPECT_NEAR(pa[0], 1.0f, 0.01f);
    EXPECT_NEAR(pa[1], 0.5f, 0.01f);
    const float* half = tex.pixel(frames[1].x + 1, frames[1].y + 10);
    EXPECT_NEAR(half[3], 0.5f, 0.01f);
    EXPECT_NEAR(half[2], 0.5f, 0.01f);  // premultiplied blue of a half-transparent pixel
    int w = 0, h = 0;
    std::vector<unsigned char> raw;
    ASSERT_TRUE(readPngRgba8((dir / texture).string(), w, h, raw));
    size_t edge = (size_t(frames[1].y + 10) * w + frames[1].x + 3) * 4;
    EXPECT_EQ(raw[edge + 3], 0);    // transparent ...
    EXPECT_GT(raw[edge + 2], 200);  // ... but blue like its neighbour, so filtering adds no dark fringe
    EXPECT_LT(raw[edge + 0], 50);
    fs::remove_all(dir);
}
