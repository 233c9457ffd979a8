// A level started the way `lattice-monsters --level N --seed S` starts it, on the headless
// harness: the game's links in place (the map, the shop, the help pages), the random source
// seeded, the level's scene built by LevelRun on the profile in the store. For the tools that
// play whole levels (the autoplay bot, the storms).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Harness.h"
#include "meta/LevelRun.h"

namespace testkit {

class Level_Start {
public:
    struct Options {
        int level = 1;
        long seed = 1;
        std::string resources;                 // the built game data
        std::function<void()> before_build;    // writes a profile into the store, say (first start only)
        std::function<void()> after_build;     // after each build of the level's scene
    };
    explicit Level_Start(const Options& options);
    testkit::Harness& harness() { return *harness_; }
    // Empty when the level started; else why not.
    const std::string& error() const { return error_; }
    // The level's scene built again, as a new start of the game would build it (the caller
    // runs it).
    eng::Scene* Build_Again();

private:
    Options options_;
    LevelRun run_;
    std::string error_;
    std::unique_ptr<testkit::Harness> harness_;
};

}  // namespace testkit
