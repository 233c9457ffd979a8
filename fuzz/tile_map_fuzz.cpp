// Tile maps: any bytes as a ".tmx" file beside our tile sets, made into a map node and drawn
// for a frame on the headless engine.
#include "FuzzKit.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Take_File(fuzzkit::kTileMapFile, data, size);
    fuzzkit::Run_Scene(eng::TileMap::create(fuzzkit::kTileMapFile), 1);
    return 0;
}
