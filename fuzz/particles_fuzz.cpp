// Particle descriptions: any bytes as an "Editor/" particle file, made into an emitter that
// runs and is drawn for a second of game time on the headless engine.
#include "FuzzKit.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Take_File(fuzzkit::kParticleFile, data, size);
    eng::ParticleSystem* p = eng::ParticleSystem::create(fuzzkit::kParticleFile);
    p->setPosition({400, 240});
    fuzzkit::Run_Scene(p, 60);
    return 0;
}
