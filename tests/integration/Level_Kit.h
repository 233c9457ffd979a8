// A level of the test's own, written into a private resource folder beside the generated art,
// started the way `lattice-monsters --level N` starts one (LevelRun on the headless harness).
#pragma once
#include <memory>
#include <string>

#include "C_Fight_Layer.h"
#include "Harness.h"
#include "TempDir.h"
#include "TestLevel.h"

namespace levelkit {

// The kit's level (no line of three, no move) with scores no test reaches.
struct Level : testkit::TestLevel {
    Level();
};

class Level_Run {
public:
    explicit Level_Run(const Level& level, long seed = 1);
    ~Level_Run();
    testkit::Harness& harness() { return *harness_; }
    C_Fight_Layer* Board() const { return C_Fight_Layer::Get_FightLayer_This(); }
    // Steps until the board takes a swap (or `limit` game seconds pass).
    bool Until_Input(double limit = 20);
    // Drags the monster on (column, row) onto its neighbour, with real touches.
    void Swap(int column, int row, int dc, int dr);

private:
    testkit::TempDir dir_;
    std::unique_ptr<testkit::Harness> harness_;
};

// Every monster's sprite at rest on its lattice's centre; empty when so, else the first that is not.
std::string Sprite_Fault(C_Fight_Layer& board);

// What a player sees on a board that takes input: one monster per playable lattice, its sprite
// at rest on the lattice's centre. Empty when all is well, else the first broken rule.
std::string Settled_Board_Fault(C_Fight_Layer& board);

}  // namespace levelkit
