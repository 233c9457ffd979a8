// A board on the headless back end in virtual time, built from a small level written by the
// test, with helpers to swap as a player would and to read what the player sees.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "TempDir.h"
#include "TestLevel.h"
#include "board/C_Fight_Layer.h"
#include "engine/Engine.h"
#include "fight/C_Fight_Scene.h"

// The board tests' level: the kit's level (no line of three, no move) as level 2, with the
// entry lattices along the top row, no backdrop and refills of collectables (kind 8), which
// never match outside collect mode, so every test places exactly the pieces it is about
// (kinds 6 and 7 are not used by the filling).
struct BoardLevel : testkit::TestLevel {
    BoardLevel();
    // A spare move in the bottom-right corner, so that the board is not reshuffled after a
    // test's move: (7, 2) right onto the pair (8, 1), (8, 0).
    void Spare_Move();
};

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Boots the engine again with another window size (before building the board).
    void Use_Window(eng::Size window);

    // Loads the level and builds its board (not yet started), reporting to `events` if given
    // (otherwise the board runs alone).
    void Build(const BoardLevel& level, Board_Events* events = nullptr);
    // The opening is over: the board takes touches and runs its first settle pass.
    void Start();
    void Build_And_Start(const BoardLevel& level) { Build(level); Start(); }
    // The level in its real fight scene (HUD, overlay, counters), with the generated art;
    // returns once the mode banner has gone and play has begun.
    void Play_In_Fight_Scene(const BoardLevel& level);
    C_Fight_Scene* Hud() const;
    // Lets `seconds` of game time pass in frames of 1/60 s.
    void Run(double seconds);
    // Runs until the board takes input again (or `limit` seconds pass); returns the time taken.
    double Run_Until_Quiet(double limit = 30);

    // Window point of a lattice's centre.
    eng::Vec2 Screen(int x, int y) const;
    // A press on (x, y) and a drag of `pixels` at `degrees` (0 right, 90 up), then release.
    void Drag(int x, int y, float degrees, float pixels);
    // A swap by drag: direction 1 up, 2 left, 3 right, 4 down.
    void Swap(int x, int y, int direction);

    int Kind(int x, int y) const;   // -1 for an empty cell
    int Skill(int x, int y) const;  // -1 for an empty cell
    C_Monster* Monster(int x, int y) const;

    std::unique_ptr<testkit::Harness> H;
    std::unique_ptr<testkit::TempDir> Resources;
    C_Fight_Layer* Board = nullptr;
    eng::Scene* Scene = nullptr;
};
