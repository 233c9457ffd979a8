// A search, from outside the board, for swaps a player could make on the board as it stands:
// a swap that lines up three or more of one colour (or merge piece), two specials swapped
// together, or a colour bomb swapped with a colour. Independent of the board's own
// possible-move search, so the two can be compared; the autoplay bot plays with it and the
// board check asks it whether a move exists.
#pragma once
#include <random>
#include <vector>

class C_Fight_Layer;

namespace testkit {

struct Move {
    int x = 0, y = 0;     // the lattice pressed
    int direction = 0;    // 1 up, 2 left, 3 right, 4 down (the board's own codes)
    int tx = 0, ty = 0;   // the neighbour it is dragged onto
    int value = 0;        // how good the bot thinks it is (longer lines and specials first)
    bool combination = false;  // fires specials without a line
};

// Every swap the rules accept that would remove something.
std::vector<Move> Find_Moves(C_Fight_Layer& board);

// The move the board itself stored (TiShi_Lattice): the monster of entry 0 dragged onto the
// neighbour that lines it up with entries 1 and 2. False when the stored move is cleared or
// names no such neighbour.
bool Stored_Move(C_Fight_Layer& board, Move& move);

// The best of `moves` by value, ties broken by `rng` (one draw per choice).
Move Choose(const std::vector<Move>& moves, std::mt19937& rng);

}  // namespace testkit
