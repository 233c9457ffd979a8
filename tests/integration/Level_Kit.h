// A level of the test's own, written into a private resource folder beside the generated art,
// started the way `lattice-monsters --level N` starts one (LevelRun on the headless harness).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Board_Check.h"
#include "Harness.h"
#include "TempDir.h"
#include "TestLevel.h"
#include "board/C_Fight_Layer.h"

namespace levelkit {

// The kit's level (no line of three, no move) with scores no test reaches.
struct Level : testkit::TestLevel {
    Level();
};

// Who plays the level.
struct Player {
    bool props = false;   // 99 of each prop and every level open
    int guides_seen = 60;  // ALL_NewUser_ZhiYing: 60 skips the guides of levels 1 to 9
};

// The text of a level file kept under tests/integration/levels (copies of our levels as they
// stood when a fault was found on them: retuning the real levels does not move the tests).
std::string Kept_Level_File(const std::string& name);

class Level_Run {
public:
    explicit Level_Run(const Level& level, long seed = 1);
    // Level `level` of a whole level file of the test's own.
    Level_Run(const std::string& level_file, int level, long seed, Player player);
    ~Level_Run();
    testkit::Harness& harness() { return *harness_; }
    C_Fight_Layer* Board() const { return C_Fight_Layer::Get_FightLayer_This(); }
    // Steps until the board takes a swap (or `limit` game seconds pass).
    bool Until_Input(double limit = 20);
    // Drags the monster on (column, row) onto its neighbour, with real touches.
    void Swap(int column, int row, int dc, int dr);
    // Plays a script (the format of `lattice-monsters --script`, timed from the level's start)
    // and then `more` game seconds, with the board check after every frame. Returns what the
    // check found first (empty when the board kept its rules throughout).
    std::vector<std::string> Play_Script(const std::string& script, double more);
    testkit::Board_Watch& Watch() { return watch_; }

private:
    void Boot(const std::string& level_file, int level, long seed, Player player);
    testkit::Board_Watch watch_;
    testkit::TempDir dir_;
    std::unique_ptr<testkit::Harness> harness_;
};

// Every monster's sprite at rest on its lattice's centre; empty when so, else the first that is not.
std::string Sprite_Fault(C_Fight_Layer& board);

// What a player sees on a board that takes input: one monster per playable lattice, its sprite
// at rest on the lattice's centre. Empty when all is well, else the first broken rule.
std::string Settled_Board_Fault(C_Fight_Layer& board);

}  // namespace levelkit
