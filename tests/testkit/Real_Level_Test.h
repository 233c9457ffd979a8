// A level of our real level file on the headless back end, in virtual time: a resource root
// made of the generated art and sounds beside the source tree's own data files (so a test sees
// the level file as committed), a throw-away profile, music and sound off, a player with 6
// stamina who has seen every guide (a test that wants the guides sets ALL_NewUser_ZhiYing).
// Header-only, so the harness library needs no GoogleTest.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "AllState.h"
#include "C_Fight_Layer.h"
#include "C_Fight_Scene.h"
#include "Fight_Links.h"
#include "LevelScript.h"
#include "engine/Engine.h"

namespace testkit {

class Real_Level_Test : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        root = (fs::temp_directory_path() / ("lm_real_level_" + std::to_string(::getpid()))).string();
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path res(LM_RESOURCES_DIR);
        if (fs::exists(res))
            for (const auto& e : fs::directory_iterator(res))
                if (e.path().filename() != "XML") fs::create_symlink(e.path(), fs::path(root) / e.path().filename());
        fs::create_directory_symlink(fs::path(LM_SOURCE_DIR) / "Resources" / "XML", fs::path(root) / "XML");
        eng::clock::setVirtual(1767000000.0);
        eng::files::setRoot(root);
        eng::KeyValueStore::get().clear();
        eng::KeyValueStore::get().open(root + "/profile.kv");
        ALL_Music = false;
        ALL_Sound = false;
        ALL_Gold_Num = 0;
        ALL_TiLi_Num = 6;
        ALL_GuanQia_TongGuo = 0;
        ALL_NewUser_ZhiYing = 60;
        ALL_IsOpenNew_GuanQia = 0;
        ALL_IsAgain = false;
        Fight_Links::Story_Show = nullptr;  // no story dialogue before the dialogue levels
    }
    void TearDown() override {
        if (C_Fight_Layer* b = Board()) b->ALL_Fight_Layer_Clear();
        eng::Director::get().reset();
        eng::Director::get().setBackend(nullptr);
        delete backend;
        backend = nullptr;
        eng::assets::setStrict(false);
        eng::assets::clearMissing();
        eng::KeyValueStore::get().clear();
        eng::clock::useReal();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Builds the level's scene with the random source at `seed`, then steps until `ready`.
    template <class F>
    bool Start(int level, long seed, F ready) {
        if (!backend) {
            backend = new eng::HeadlessBackend(eng::Size{800, 480});
            eng::Director::get().setBackend(backend);
        }
        ALL_W = 1;
        ALL_H = 1;
        ALL_Chouse_GuanQia = level;
        ALL_ThisScene = 1;
        srand48(seed);
        eng::Director::get().runWithScene(C_Fight_Scene::scene());
        return Until(ready);
    }
    // The banner has gone and the board takes touches.
    bool Board_Ready() const { return Board() && Board()->IsBegin_Btn && Board()->IsCanTouch; }

    template <class F>
    bool Until(F done, double limit = 30) {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Frame() {
        eng::TextureCache::get().waitUntilDecoded();
        eng::Director::get().mainLoop(static_cast<float>(kFrame));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A press on lattice (c, r) dragged onto its neighbour (c + dc, r + dr) and released there,
    // a frame for each phase.
    void Drag_Lattice(int c, int r, int dc, int dr) {
        const eng::Vec2 from = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(c, r));
        const eng::Vec2 to = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(c + dc, r + dr));
        eng::Director::get().touchBegan(0, from);
        Frame();
        eng::Director::get().touchMoved(0, to);
        Frame();
        eng::Director::get().touchEnded(0, to);
        Frame();
    }

    C_Fight_Layer* Board() const { return C_Fight_Layer::Get_FightLayer_This(); }
    const C_Monster* At(int c, int r) const { return Board()->Lattice[c][r].Monster; }

    static constexpr double kFrame = 1.0 / 60;
    eng::HeadlessBackend* backend = nullptr;
    std::string root;
};

}  // namespace testkit
