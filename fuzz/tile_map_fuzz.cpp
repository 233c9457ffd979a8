// Tile maps: any bytes as a ".tmx" file beside our tile sets, made into a map node and drawn
// for a frame on the headless engine.
#include "FuzzKit.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Boot_Headless();
    fuzzkit::Parse_Guarded(data, size);
    fuzzkit::Write(fuzzkit::kTileMapFile, data, size);
    eng::Director& d = eng::Director::get();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::TileMap::create(fuzzkit::kTileMapFile));
    d.runWithScene(scene);
    d.mainLoop(1.0f / 60);
    d.reset();
    return 0;
}
