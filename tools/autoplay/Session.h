// One level started headless exactly as `lattice-monsters --level N --seed S` starts it: the
// links to the map, the seeded random source, the level's scene built by LevelRun on a fresh
// profile, the harness of tests/testkit stepping 1/60 s frames. The player has seen the guides
// of levels 1 to 9 and owns a given number of each prop the level offers. Shared by the bot
// (Level_Player) and the level checks (Level_Checks).
#pragma once
#include <string>

#include "Harness.h"
#include "meta/LevelRun.h"

class C_Fight_Layer;
class C_Fight_Scene;

namespace autoplay {

class Level_Session {
public:
    Level_Session(int level, long seed, const std::string& resources, int props);
    Level_Session(const Level_Session&) = delete;
    Level_Session& operator=(const Level_Session&) = delete;

    // Empty when the level started; otherwise why not.
    const std::string& Error() const { return error_; }
    testkit::Harness& Harness() { return harness_; }

    // Steps frames until the board takes a swap, at most `seconds` of game time.
    bool Wait_Ready(double seconds);
    // A drag from one lattice's centre onto another's: press, move, release, a frame each.
    void Drag(int x, int y, int tx, int ty);
    // A tap on a lattice's centre (the swap card's and the hammer's aim).
    void Tap_Lattice(int x, int y);
    // A tap on the prop bar's slot holding prop `kind`; false when the level offers none.
    bool Tap_Prop(int kind);

private:
    testkit::BootOptions Boot(int level, long seed, const std::string& resources, int props);
    LevelRun run_;
    std::string error_;
    testkit::Harness harness_;
};

// The player's stock before the level is built: `n` of each prop the level offers, none of the
// others (the prop bar reads the stock when it is built).
void Give_Props(int n);
// The board waits for the player: play has begun, nothing settles or falls, no result, no
// pause, no prop being applied, no guide.
bool Board_Ready(C_Fight_Layer* board);
// Window pixels back to the design frame (the inverse of the level's letterbox).
eng::Vec2 Window_To_Design(eng::Vec2 window);
// The menu button under `root` whose picture is `frame`, or null.
eng::MenuItem* Find_Button(eng::Node* root, const std::string& frame);

}  // namespace autoplay
