// Levels with a prop bar: the fight harness, a level file whose four slots offer the test's
// props, and the player's stock set before the level starts.
#pragma once
#include "FightKit.h"

namespace propkit {

class Props : public fightkit::Fight {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts `level` with `offer` in slots 1 to 4 and plays until the board waits for a move.
    void Play(const fightkit::Level& level, const int offer[4]);
    // The same, up to the moment the board exists (the opening banner is still up).
    void Begin(const fightkit::Level& level, const int offer[4]);
    void Play_Real_Level(int id);  // a level of the game's own level file
    void Press_Slot(int slot);
    void Tap_Lattice(int column, int row);
    C_Monster* At(int column, int row) const;
    int Kind_At(int column, int row) const;
    // Monster kinds on the board, sorted: what a reshuffle keeps.
    std::vector<int> Kinds() const;
    void Set_Stock(int kind, int count);
};

}  // namespace propkit
