// One cell of the 9 x 7 board, its neighbour and feeder links, its obstacle layers and stone.
#pragma once
#include "board/Board_Codes.h"
#include "engine/Engine.h"

class C_Fight_Layer;
class C_Monster;

// A column and row pair: X is the column (0 left .. 8 right), Y the row (0 bottom .. 6 top).
struct _Map_Lattice_XY {
    int X = 0;
    int Y = 0;
};

class C_Lattice {
public:
    static constexpr int Father_Max = 9;  // feeders a cell may name
    static constexpr int Path_Max = 8;    // waypoints a fall may record

    bool IsLattice = true;        // a playable cell (false for a hole and while a stone stands)
    bool IsMore = false;          // feeders are the list in Father_Lattice, used in turn
    bool IsUp = false;            // Up_Lattice is valid
    bool IsDown = false;          // Down_Lattice is valid
    bool IsLeft = false;          // Left_Lattice is valid
    bool IsRight = false;         // Right_Lattice is valid
    bool IsTop = false;           // entry cell: new monsters are created here
    bool IsStone = false;         // a stone fills the cell
    bool IsStone_NoLife = false;  // the cell's layers do not count for the unlock goal
    bool IsChange = false;        // exchanged by the current reshuffle
    bool IsInit = false;          // the board is built: obstacle counting is live
    int LatticeLife = 0;          // obstacle layers still covering the cell (0, 1, 2)
    int Map_X = -1;
    int Map_Y = -1;
    int GetScore_Num = 0;         // points of a popup waiting on this cell
    int GetScore_MonsterID = 0;   // kind that colours that popup
    eng::Vec2 GetScore_Point;     // where that popup is shown
    eng::Vec2 Lattice_Point{-10, -10};  // centre of the cell in board units
    eng::Sprite* Obstacles_Sprite = nullptr;  // layer or stone picture (a child of Board_Node)
    C_Lattice* Up_Lattice = nullptr;
    C_Lattice* Down_Lattice = nullptr;
    C_Lattice* Left_Lattice = nullptr;
    C_Lattice* Right_Lattice = nullptr;
    C_Lattice* Father_Lattice[Father_Max] = {};  // feeders, in order of preference
    C_Lattice* Path_Lattice[Path_Max] = {};      // cells a falling monster passes on its way here
    int Father_Index = 0;         // which of several feeders supplies next (-1: start with the first)
    C_Monster* Monster = nullptr; // the monster standing here

    // The board this cell belongs to (set when the board is constructed); the cell's pictures
    // live in its Board_Node and its goal counting reaches the fight scene through it.
    C_Fight_Layer* Owner_Board = nullptr;

    // Redraws the obstacle picture from LatticeLife; a layer count reaching 0 counts for the
    // unlock goal once the board is built.
    void Lattice_Life_Count();
    // Draws the stone picture (the layers underneath stay hidden while the stone stands).
    void Stone_Init();
    // Drops the layers and the picture, and shows the cell's pending points.
    void Obstacles_Remove();
    // The neighbour in direction `direction` (Dir::Up ... in Board_Codes.h) when this cell is
    // linked that way (IsUp, IsLeft, IsRight, IsDown), else null.
    C_Lattice* Neighbour(int direction) const;

private:
    void Obstacles_Sprite_Drop();
};

// Inline: the match scan and the move search follow links in their innermost loops.
inline C_Lattice* C_Lattice::Neighbour(int direction) const {
    switch (direction) {
    case Dir::Up: return IsUp ? Up_Lattice : nullptr;
    case Dir::Left: return IsLeft ? Left_Lattice : nullptr;
    case Dir::Right: return IsRight ? Right_Lattice : nullptr;
    case Dir::Down: return IsDown ? Down_Lattice : nullptr;
    default: return nullptr;
    }
}
