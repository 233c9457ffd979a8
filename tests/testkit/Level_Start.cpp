/*
 * Boots a Harness on one seeded level, passing it a callback that prepares the run and builds the
 * first scene; Build_Again can then build the scene anew from the same run.
 */
#include "Level_Start.h"

#include "meta/Meta_Links.h"

namespace testkit {

Level_Start::Level_Start(const Options& options) : options_(options) {
    Meta_Install_Links();
    LevelRun::Options lo;
    lo.level = options_.level;
    lo.seeded = true;
    lo.seed = options_.seed;
    testkit::BootOptions boot;
    boot.resources = options_.resources;
    boot.seed = options_.seed;
    // Runs inside the Harness constructor, before harness_ is set, so the hooks cannot use it yet.
    // A null result leaves the director without a scene.
    boot.firstScene = [this, lo]() -> eng::Scene* {
        if (!run_.Prepare(lo, error_)) return nullptr;
        if (options_.before_build) options_.before_build();
        return Build_Again();
    };
    harness_ = std::make_unique<testkit::Harness>(boot);
}

eng::Scene* Level_Start::Build_Again() {
    eng::Scene* scene = run_.Build_Scene();
    if (options_.after_build) options_.after_build();
    return scene;
}

}  // namespace testkit
