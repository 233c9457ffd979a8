// Every level of our level file started on the real board (headless, virtual time): it
// builds, settles into a playable board, and after a dozen moves every lattice that is not
// a hole or a stone is still filled -- the feeder chains, entry lattices and stones refill
// the board as designed -- without the board ever reporting an internal error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "C_Fight_Layer.h"
#include "C_Fight_Scene.h"
#include "Fight_Links.h"
#include "Fight_Services.h"
#include "LevelScript.h"
#include "engine/Engine.h"

namespace fs = std::filesystem;

namespace {

class EveryLevel : public ::testing::Test {
protected:
    void SetUp() override {
        root = (fs::temp_directory_path() / ("lm_every_level_" + std::to_string(::getpid()))).string();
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
        ALL_TiLi_Num = 6;
        ALL_NewUser_ZhiYing = 60;
        ALL_IsAgain = false;
        Fight_Links::Story_Show = nullptr;
        backend = new eng::HeadlessBackend(eng::Size{800, 480});
        eng::Director::get().setBackend(backend);
    }
    void TearDown() override {
        if (C_Fight_Layer* b = Board()) b->ALL_Fight_Layer_Clear();
        eng::Director::get().reset();
        eng::Director::get().setBackend(nullptr);
        delete backend;
        eng::KeyValueStore::get().clear();
        eng::clock::useReal();
        std::error_code ec;
        fs::remove_all(root, ec);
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
    C_Fight_Layer* Board() const { return C_Fight_Layer::Get_FightLayer_This(); }

    // Waiting for the player with nothing left to fall, or the level is over.
    bool Quiet() const {
        const C_Fight_Layer* b = Board();
        return (b->IsCanTouch && !b->IsDown_Wait && !b->IsSettle) || b->End_State != 0;
    }

    int Kind(int c, int r) const {
        if (c < 0 || c > 8 || r < 0 || r > 6) return -1;
        const C_Lattice& l = Board()->Lattice[c][r];
        if (!l.IsLattice || l.IsStone || !l.Monster || l.Monster->IsNull()) return -1;
        return l.Monster->Monster_ID;
    }
    // Whether the piece now at (c, r) would stand in a line of three of kind k.
    bool Lines(int c, int r, int k, int skip_c, int skip_r) const {
        auto same = [&](int cc, int rr) { return !(cc == skip_c && rr == skip_r) && Kind(cc, rr) == k; };
        return (same(c - 1, r) && same(c - 2, r)) || (same(c + 1, r) && same(c + 2, r)) ||
               (same(c - 1, r) && same(c + 1, r)) || (same(c, r - 1) && same(c, r - 2)) ||
               (same(c, r + 1) && same(c, r + 2)) || (same(c, r - 1) && same(c, r + 1));
    }
    // A swap of two neighbouring plain monsters (or merge pieces) that makes a line, or false.
    bool Find_Move(int& c, int& r, int& dc, int& dr) const {
        for (c = 0; c < 9; ++c)
            for (r = 0; r < 7; ++r)
                for (auto [x, y] : {std::pair{1, 0}, {0, 1}}) {
                    const int a = Kind(c, r), b = Kind(c + x, r + y);
                    auto swappable = [](int k) { return (k >= 1 && k <= 7) || (k >= 11 && k <= 12); };
                    if (!swappable(a) || !swappable(b) || a == b) continue;
                    if (Board()->Lattice[c][r].Monster->Skill_ID != 1 ||
                        Board()->Lattice[c + x][r + y].Monster->Skill_ID != 1)
                        continue;
                    if (Lines(c + x, r + y, a, c, r) || Lines(c, r, b, c + x, r + y)) {
                        dc = x;
                        dr = y;
                        return true;
                    }
                }
        return false;
    }
    void Swap(int c, int r, int dc, int dr) {
        const eng::Vec2 a = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(c, r));
        const eng::Vec2 b = LevelScript::Design_To_Window(LevelScript::Lattice_Centre(c + dc, r + dr));
        eng::Director::get().touchBegan(0, a);
        Frame();
        eng::Director::get().touchMoved(0, b);
        Frame();
        eng::Director::get().touchEnded(0, b);
        Frame();
    }
    std::string Describe_Empty() const {
        std::string out;
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 7; ++r) {
                const C_Lattice& l = Board()->Lattice[c][r];
                if (l.IsLattice && !l.IsStone && !l.Monster)
                    out += "(" + std::to_string(c) + "," + std::to_string(r) + ")";
            }
        out += " end_state " + std::to_string(Board()->End_State) + " cantouch " +
               std::to_string(Board()->IsCanTouch);
        return out;
    }
    int Empty_Lattices() const {
        int n = 0;
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 7; ++r) {
                const C_Lattice& l = Board()->Lattice[c][r];
                if (l.IsLattice && !l.IsStone && !l.Monster) ++n;
            }
        return n;
    }

    static constexpr double kFrame = 1.0 / 60;
    eng::HeadlessBackend* backend = nullptr;
    std::string root;
};

TEST_F(EveryLevel, SettlesAndRefillsThroughADozenMoves) {
    for (int level = 1; level <= 60; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ALL_W = 1;
        ALL_H = 1;
        ALL_Chouse_GuanQia = level;
        ALL_ThisScene = 1;
        srand48(level);
        eng::Director::get().runWithScene(C_Fight_Scene::scene());
        ASSERT_TRUE(Until([this] { return Board() && Board()->IsBegin_Btn && Quiet(); }))
            << "the level never became playable";
        int moves = 0;
        for (int i = 0; i < 12 && Board()->End_State == 0; ++i) {
            int c, r, dc, dr;
            if (!Find_Move(c, r, dc, dr)) break;
            Swap(c, r, dc, dr);
            ASSERT_TRUE(Until([this] { return Quiet(); })) << "move " << i << " never settled";
            if (Board()->End_State == 0) {  // the frenzy may still be refilling
                EXPECT_EQ(Empty_Lattices(), 0) << "after move " << i << " " << Describe_Empty();
            }
            ++moves;
        }
        EXPECT_GE(moves, 3) << "too few moves could be played";
        for (const auto& m : backend->messages) ADD_FAILURE() << m.title << ": " << m.text;
        backend->messages.clear();
        Board()->ALL_Fight_Layer_Clear();
        eng::Director::get().reset();
        eng::Director::get().setBackend(backend);
    }
}

}  // namespace
