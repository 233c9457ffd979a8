// Sprite sheets: any bytes as a ".plist" description beside our sheets' pictures, loaded into
// the frame cache; a sprite of each frame it added (up to 200) is drawn for a frame.
#include "FuzzKit.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Take_File(fuzzkit::kSheetFile, data, size);
    eng::Node* sprites = eng::Node::create();
    if (eng::SpriteFrameCache::get().addSheet(fuzzkit::kSheetFile)) {
        int shown = 0;
        for (const std::string& name : eng::SpriteFrameCache::get().frameNames())
            if (++shown <= 200) sprites->addChild(eng::Sprite::createWithFrameName(name));
    }
    fuzzkit::Run_Scene(sprites, 1);
    return 0;
}
