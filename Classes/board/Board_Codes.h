// The board's own codes by name: the four directions and how a level stands (End_State). Both
// are plain ints where they are stored and passed; these names say which value is meant.
#pragma once

// A direction on the board, as a drag names it (Monster_PDChange, Touch_Lattice's neighbour),
// as the tutorial's swap steps name it (ZhiYing_Direction) and as the match check walks runs
// (Monster_Remove_PD_2). One numbering for all of them.
namespace Dir {
enum : int {
    Up = 1,     // row + 1
    Left = 2,   // column - 1
    Right = 3,  // column + 1
    Down = 4,   // row - 1
};
}  // namespace Dir

// How the level stands (C_Fight_Layer::End_State): the fight scene's counters decide it, the
// settle pass hands a decided level to the frenzy and the result panels.
namespace Level_End {
enum : int {
    Playing = 0,
    Won = 1,
    Lost = 2,
};
}  // namespace Level_End
