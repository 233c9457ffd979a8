// Sprite sheets: any bytes as a ".plist" description beside our sheets' pictures, loaded into
// the frame cache; a sprite of every frame it added is drawn for a frame.
#include "FuzzKit.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Boot_Headless();
    fuzzkit::Parse_Guarded(data, size);
    fuzzkit::Write(fuzzkit::kSheetFile, data, size);
    eng::Director& d = eng::Director::get();
    eng::Scene* scene = eng::Scene::create();
    if (eng::SpriteFrameCache::get().addSheet(fuzzkit::kSheetFile)) {
        int shown = 0;
        for (const std::string& name : eng::SpriteFrameCache::get().frameNames())
            if (++shown <= 200) scene->addChild(eng::Sprite::createWithFrameName(name));
    }
    d.runWithScene(scene);
    d.mainLoop(1.0f / 60);
    d.reset();
    return 0;
}
