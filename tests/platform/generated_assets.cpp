// The asset generator's sheets, particle file and tile maps load in the engine as written:
// the two sides agree on our formats.
#include <gtest/gtest.h>

#include <filesystem>

#include "Harness.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Gives paths relative to the resource folder, with a forward slash, the form the loaders below
// are given. A missing folder yields an empty list, which the callers must check, or their loops
// would pass without loading anything. Subfolders are not searched. Directory order is
// unspecified, so the list is sorted.
std::vector<std::string> filesIn(const std::string& folder, const std::string& ext) {
    std::vector<std::string> out;
    fs::path dir = fs::path(LM_RESOURCES_DIR) / folder;
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ext) out.push_back(folder + "/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct GeneratedAssets : ::testing::Test {
    // The engine reads from the same folder that filesIn lists, so a listed path can be loaded as
    // it is.
    GeneratedAssets() {
        testkit::BootOptions o;
        o.resources = LM_RESOURCES_DIR;
        o.strictAssets = true;
        h = std::make_unique<testkit::Harness>(o);
        Director::get().runWithScene(Scene::create());
    }
    std::unique_ptr<testkit::Harness> h;
};

TEST_F(GeneratedAssets, EverySheetLoadsWithAllItsFrames) {
    std::vector<std::string> sheets = filesIn("Plist", ".plist");
    ASSERT_FALSE(sheets.empty()) << "no sheets under " << LM_RESOURCES_DIR;
    size_t frames = 0;
    for (const std::string& s : sheets) {
        // Counts only the names a sheet adds to the shared cache, since the cache keeps those of
        // the sheets before it.
        size_t before = SpriteFrameCache::get().frameNames().size();
        EXPECT_TRUE(SpriteFrameCache::get().addSheet(s)) << s;
        frames += SpriteFrameCache::get().frameNames().size() - before;
    }
    // At least one sheet must bring more than one frame: three sheets need four names or more in
    // total.
    EXPECT_GT(frames, sheets.size());
    EXPECT_TRUE(h->missingAssets().empty()) << ::testing::PrintToString(h->missingAssets());
}

TEST_F(GeneratedAssets, TheParticleFileEmits) {
    ParticleSystem* p = ParticleSystem::create("Editor/Prop_Use.plist");
    h->scene()->addChild(p);
    // Half a second gives the emitter time to produce particles; it must also still be active
    // then.
    h->advance(0.5);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->particleCount(), 0);
    EXPECT_TRUE(h->missingAssets().empty()) << ::testing::PrintToString(h->missingAssets());
}

TEST_F(GeneratedAssets, EveryTileMapLoadsWithItsTiles) {
    std::vector<std::string> maps = filesIn("TMX", ".tmx");
    ASSERT_FALSE(maps.empty());
    for (const std::string& m : maps) {
        TileMap* t = TileMap::create(m);
        EXPECT_GT(t->layerCount(), 0) << m;
        EXPECT_GT(t->getContentSize().width, 0) << m;
    }
    // Checked once after the loop, so a missing file of any map fails here, and the message prints
    // the list.
    EXPECT_TRUE(h->missingAssets().empty()) << ::testing::PrintToString(h->missingAssets());
}

}  // namespace
