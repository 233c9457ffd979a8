// The board's rules, checked from outside the board by the tests, the storms and the autoplay
// bot. Two parts:
//   on every frame, the references: no lattice points to a monster record that is gone
//   (deleted, removed or dying) or names another lattice, no two lattices share a monster,
//   every live record stands on its lattice, and every monster sprite in the board's node
//   belongs to a monster on a lattice (falling ones included) or plays its removal;
//   on a quiet board (nothing falls, settles, fires or swaps, no prop is being applied), what
//   the player sees: every playable lattice holds one live monster resting on its centre, no
//   line is ready, some swap removes something (a line, a colour bomb, two specials), and
//   input is back within 10 game seconds of the last touch.
#pragma once
#include <string>
#include <utility>
#include <vector>

class C_Fight_Layer;

namespace testkit {

// The references; one line per broken rule, e.g. "lattice (3, 4): holds a removed monster".
std::vector<std::string> Check_Board_Frame(C_Fight_Layer& board);

// Play has begun and no result, no frenzy is under way.
bool Board_In_Play(C_Fight_Layer& board);
// Nothing on the board is on its way: no fall, settle pass, second blast, swap, reshuffle,
// removal or prop effect is pending (an armed swap card or hammer waits for the player).
bool Board_Is_Quiet(C_Fight_Layer& board);
// The rules of a quiet board, input aside: full lattices, sprites at rest, no ready line, a move.
std::vector<std::string> Check_Quiet_Board(C_Fight_Layer& board);

// Follows one level through a run: call Touched for every touch sent and Frame after every
// frame. Frame runs the frame part, and on a quiet board in play the quiet part (only when the
// board changed since it last passed) and the input rule: input is back within 10 game
// seconds of the last touch, and a board stays quiet without input no longer than that however
// often it is touched. A board in play that takes no input for a whole minute is stuck, quiet
// or not (a flag left set with nothing to clear it).
class Board_Watch {
public:
    static constexpr double Input_Back_Seconds = 10;
    static constexpr double Stuck_Seconds = 60;

    void Touched(double now) { last_touch_ = now; }
    std::vector<std::string> Frame(C_Fight_Layer* board, double now);
    long Frames_Checked() const { return frames_; }
    long Quiet_Boards_Checked() const { return quiet_checks_; }

private:
    double last_touch_ = 0;
    double quiet_since_ = -1;     // quiet in play without input since then (-1: not so)
    double no_input_since_ = -1;  // in play without input since then (-1: not so)
    long frames_ = 0, quiet_checks_ = 0;
    const C_Fight_Layer* board_ = nullptr;
    // The quiet board last found sound: lattice by lattice, its monster, kind and special.
    std::vector<std::pair<const void*, int>> passed_, now_on_;
};

}  // namespace testkit
