// What must hold on a board that waits for the player: every playable lattice holds one live
// monster that knows its own lattice, no monster stands on two lattices, and every sprite has
// arrived at its lattice's centre.
#pragma once
#include <string>
#include <vector>

class C_Fight_Layer;

namespace autoplay {

// One line per broken rule, e.g. "lattice (3, 4): monster thinks it is on (3, 5)".
std::vector<std::string> Check_Quiet_Board(C_Fight_Layer& board);

}  // namespace autoplay
