// A level run on the headless back end with virtual time: the tests write their own level
// file into a private resource folder (the generated art is linked in beside it), start the
// level's scene, step frames at 60 per second and touch the screen in design units.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "C_Fight_Layer.h"
#include "C_Fight_Layer_2.h"
#include "C_Fight_Scene.h"
#include "engine/Engine.h"

namespace fightkit {

struct Cell {
    int kind = 1;
    int skill = 1;
    bool hole = false;
    bool stone = false;
    int layers = 0;  // obstacle layers
};

// One level of the test's level file. The default board has no line of three and exactly the
// move "lattice (2, 1) down" that lines up three kind-1 monsters on row 0.
struct Level {
    int id = 20;
    int mode = 1;
    bool timed = false;
    int steps = 20;
    int seconds = 60;
    int score[3] = {100, 200, 300};
    std::string extra;  // more "GuanQia" attributes, e.g. JiShuTagNum="3" JiShuTagID="2"
    std::string set_monsters = "1|2|3|4|5";
    Cell cells[9][7];
    Level();
    std::string Xml() const;
    // The topmost cell of each column is its entry cell.
    bool Is_Entry(int x, int y) const;
    // A board of one row (the others are holes) with these kinds.
    void Only_Bottom_Row(const int kinds[9]);
};

class Fight : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the level file, sets ALL_Chouse_GuanQia and runs the level's scene until its HUD
    // is built (all 14 textures in). The window decides ALL_W / ALL_H as the title would.
    void Start(const Level& level, eng::Size window = {800, 480}, long seed = 1);
    // Then until the mode banner has left and play has begun.
    void Start_Playing(const Level& level, eng::Size window = {800, 480}, long seed = 1);
    void Write_Level(const Level& level);  // the test's level file
    void Open_Window(eng::Size window);    // the headless back end with that window
    void Step(double seconds);
    // Steps until `done` holds or `limit` seconds passed; returns whether it held.
    template <class F>
    bool Step_Until(F done, double limit = 20) {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Frame();
    double Now() const { return eng::Director::get().totalTime(); }

    void Tap(eng::Vec2 design);
    void Swap(int column, int row, int dc, int dr);
    // Presses a button of the overlay or HUD as the player would, by its item.
    void Press(eng::MenuItem* item);
    // The first menu item found under `root` whose normal sprite uses `frameOrFile`.
    static eng::MenuItem* Find_Button(eng::Node* root, const std::string& frameOrFile);

    // Flushes the store and reads it back from its file: what a later launch would see.
    void Reload_Store();
    int Stored_Int(const std::string& key);

    C_Fight_Layer* Board() const { return C_Fight_Layer::Get_FightLayer_This(); }
    C_Fight_Scene* Hud() const { return C_Fight_Scene::Get_FightScene_This(); }
    C_Fight_Layer_2* Overlay() const { return C_Fight_Layer_2::Get_FightLayer_2_This(); }
    std::string Panel() const;
    int Count_Skill(int skill) const;  // monsters on the board with that skill
    // Sound effects played so far whose resource path ends in `name` (the back end hears the
    // resolved file path).
    int Effects_Named(const std::string& name) const;

    static constexpr double kFrame = 1.0 / 60;
    eng::HeadlessBackend* backend = nullptr;
    std::string root_dir, store_file;
};

}  // namespace fightkit
