// Particle descriptions: any bytes as an "Editor/" particle file, made into an emitter that
// runs and is drawn for a second of game time on the headless engine.
#include "FuzzKit.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Boot_Headless();
    fuzzkit::Parse_Guarded(data, size);
    fuzzkit::Write(fuzzkit::kParticleFile, data, size);
    eng::Director& d = eng::Director::get();
    eng::Scene* scene = eng::Scene::create();
    eng::ParticleSystem* p = eng::ParticleSystem::create(fuzzkit::kParticleFile);
    p->setPosition({400, 240});
    scene->addChild(p);
    d.runWithScene(scene);
    for (int i = 0; i < 60; ++i) d.mainLoop(1.0f / 60);
    d.reset();
    return 0;
}
