// The tutorial levels of our level file played by the real board on the headless back end:
// each swap the tutorial demonstrates is accepted and makes the match it teaches (the special
// it promises), whatever monsters drop in afterwards (several seeds). The guide itself is
// left off here (the player has seen it): this proves the boards, not the guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "C_Fight_Layer.h"
#include "C_Fight_Scene.h"
#include "Fight_Links.h"
#include "LevelScript.h"
#include "engine/Engine.h"
#include "Fight_Services.h"

namespace fs = std::filesystem;

namespace {

class Tutorial : public ::testing::Test {
protected:
    void SetUp() override {
        root = (fs::temp_directory_path() / ("lm_tutorial_" + std::to_string(::getpid()))).string();
        fs::remove_all(root);
        fs::create_directories(root);
        // the generated art and sounds beside our own data files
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
        ALL_NewUser_ZhiYing = 60;  // the guide is off: only the boards are under test
        ALL_IsOpenNew_GuanQia = 0;
        ALL_IsAgain = false;
        Fight_Links::Story_Show = nullptr;  // no story dialogue before level 1
    }
    void TearDown() override {
        if (C_Fight_Layer* b = Board()) b->ALL_Fight_Layer_Clear();
        eng::Director::get().reset();
        eng::Director::get().setBackend(nullptr);
        delete backend;
        backend = nullptr;
        eng::KeyValueStore::get().clear();
        eng::clock::useReal();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void Start(int level, long seed) {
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
        ASSERT_TRUE(Until([this] { return Board() && Board()->IsBegin_Btn && Board()->IsCanTouch; }));
    }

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
    void Touch(eng::Vec2 design_from, eng::Vec2 design_to) {
        eng::Director::get().touchBegan(0, LevelScript::Design_To_Window(design_from));
        Frame();
        eng::Director::get().touchMoved(0, LevelScript::Design_To_Window(design_to));
        Frame();
        eng::Director::get().touchEnded(0, LevelScript::Design_To_Window(design_to));
        Frame();
    }
    // The demonstrated swap; waits until the board is quiet again.
    void Swap(int c, int r, int dc, int dr) {
        Touch(LevelScript::Lattice_Centre(c, r), LevelScript::Lattice_Centre(c + dc, r + dr));
        Frames(30);
        ASSERT_TRUE(Until([this] { return Board()->IsCanTouch; })) << "the board never settled";
    }
    const C_Monster* At(int c, int r) const { return Board()->Lattice[c][r].Monster; }
    // A monster is followed through its sprite, held here so that its address cannot be reused
    // by a monster made later (a freed record's address soon is): a removed monster's sprite
    // leaves the board.
    static eng::RefPtr<eng::Sprite> Follow(const C_Monster* m) { return eng::RefPtr<eng::Sprite>(m->Monster_Sprite); }
    static bool On_Board(const eng::RefPtr<eng::Sprite>& look) { return look && look->getParent() != nullptr; }
    int Count_Skill(int skill) const {
        int n = 0;
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 7; ++r)
                if (At(c, r) && At(c, r)->Skill_ID == skill) ++n;
        return n;
    }

    C_Fight_Layer* Board() const { return C_Fight_Layer::Get_FightLayer_This(); }

    static constexpr double kFrame = 1.0 / 60;
    eng::HeadlessBackend* backend = nullptr;
    std::string root;
};

const long kSeeds[] = {1, 2, 3, 5, 7, 11, 13, 42, 99, 2026};

// Levels 8 and 9 teach props on a board that must reach the player as written: the game's
// move search must find a move on it, or the first settle would reshuffle the lesson away.
TEST_F(Tutorial, Levels8And9ReachThePlayerUnshuffled) {
    Start(8, 1);
    for (auto [c, r] : {std::pair{2, 1}, {3, 1}, {5, 1}, {6, 1}, {3, 4}}) {
        ASSERT_NE(At(c, r), nullptr);
        EXPECT_EQ(At(c, r)->Monster_ID, At(2, 1)->Monster_ID) << "(" << c << ", " << r << ")";
    }
    EXPECT_NE(At(4, 1)->Monster_ID, At(2, 1)->Monster_ID);
    TearDown();
    SetUp();
    Start(9, 1);
    for (auto [c, r] : {std::pair{2, 3}, {3, 3}, {5, 3}, {6, 3}, {7, 0}}) {
        ASSERT_NE(At(c, r), nullptr);
        EXPECT_EQ(At(c, r)->Monster_ID, At(2, 3)->Monster_ID) << "(" << c << ", " << r << ")";
    }
}

TEST_F(Tutorial, Level1FirstMatch) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(1, seed);
        Swap(4, 3, 0, 1);
        EXPECT_GT(Board()->Score_Num, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level2StripedMonsterThenItsColumn) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(2, seed);
        Swap(3, 2, 0, 1);
        ASSERT_NE(At(3, 3), nullptr);
        EXPECT_EQ(At(3, 3)->Skill_ID, 2) << "four in a row make a striped monster";
        auto striped = Follow(At(3, 3));
        const int before = Board()->Score_Num;
        Swap(3, 3, 1, 0);
        EXPECT_FALSE(On_Board(striped)) << "the striped monster was matched";
        striped = {};
        // its line of three, then at least four more of its column
        EXPECT_GE(Board()->Score_Num, before + 80 + 4 * 80);
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level3BombThenItsBlast) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(3, seed);
        Swap(3, 2, 1, 0);
        ASSERT_NE(At(4, 2), nullptr);
        EXPECT_EQ(At(4, 2)->Skill_ID, 4) << "an L makes a bomb";
        auto bomb = Follow(At(4, 2));
        Swap(4, 1, 0, 1);
        Frames(120);  // the bomb's second blast
        ASSERT_TRUE(Until([this] { return Board()->IsCanTouch; }));
        EXPECT_FALSE(On_Board(bomb)) << "the bomb blasted and is gone";
        bomb = {};
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level4ColourBombThenItsSwap) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(4, seed);
        Swap(4, 3, 0, 1);
        ASSERT_NE(At(4, 4), nullptr);
        EXPECT_EQ(At(4, 4)->Skill_ID, 5) << "five in a row make a colour bomb";
        auto bomb = Follow(At(4, 4));
        Swap(4, 4, 1, 0);
        EXPECT_FALSE(On_Board(bomb)) << "the colour bomb fired";
        bomb = {};
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level5TwoLinesOnIce) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(5, seed);
        Swap(4, 2, 0, 1);
        for (int c = 3; c <= 5; ++c)
            for (int r = 2; r <= 3; ++r)
                EXPECT_EQ(Board()->Lattice[c][r].LatticeLife, 0) << "(" << c << ", " << r << ")";
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level6MatchWhileTheColourBombStaysWalledIn) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(6, seed);
        Swap(6, 2, 0, 1);
        ASSERT_NE(At(0, 0), nullptr);
        EXPECT_EQ(At(0, 0)->Skill_ID, 5);
        EXPECT_TRUE(Board()->Lattice[1][0].IsStone);
        EXPECT_TRUE(Board()->Lattice[0][1].IsStone);
        TearDown();
        SetUp();
    }
}

TEST_F(Tutorial, Level7ThreeSwapsBringTreasuresDown) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Start(7, seed);
        Swap(2, 2, 0, 1);
        Swap(1, 3, 1, 0);
        Swap(5, 3, 1, 0);
        // both treasures have come down to the second row
        ASSERT_NE(At(1, 1), nullptr);
        EXPECT_EQ(At(1, 1)->Monster_ID, 8);
        ASSERT_NE(At(6, 1), nullptr);
        EXPECT_EQ(At(6, 1)->Monster_ID, 8);
        TearDown();
        SetUp();
    }
}

}  // namespace
