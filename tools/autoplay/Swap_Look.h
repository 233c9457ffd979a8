// What a player expects a swap to do, judged by eye from the board as it stands: the lines the
// two monsters make after the swap, the special a long line or an L leaves behind, and the
// monsters taken away by those lines, by the specials in them and by a pair of specials (or a
// colour bomb) swapped together. Cascades and what falls in are not foreseen, as a player does
// not foresee them; the real outcome is the board's business.
#pragma once
#include <vector>

class C_Fight_Layer;

namespace autoplay {

struct Spot {
    int x = 0, y = 0;
};

struct Look {
    bool matches = false;           // the swap is accepted (it removes something)
    bool combination = false;       // two specials, or a colour bomb with a monster
    std::vector<Spot> removed;      // lattices whose monster goes, each once
    int line_cells = 0;             // monsters in the lines themselves
    int made_skill[2] = {};         // special left at each end (Skill::), 0: none
    int merge_kind[2] = {};         // a line of merge pieces at that end: its kind (Kind::Merge_1, _2)
    int colour_bomb_kind = 0;       // a colour bomb swapped with a colour: the colour it clears
};

// The swap of the monsters on (ax, ay) and (bx, by). An ordinary swap needs neighbours along a
// link; the swap card (`card`) swaps any two, never swaps back and makes no combination.
Look Look_At_Swap(C_Fight_Layer& board, Spot a, Spot b, bool card = false);

// While one lives, looks at its board read each lattice's monster from what it found when it
// was made, instead of asking the board again in every look: for a policy that judges many
// swaps of one board that does not change meanwhile. One at a time.
class Board_Glance {
public:
    explicit Board_Glance(C_Fight_Layer& board);
    ~Board_Glance();
    Board_Glance(const Board_Glance&) = delete;
    Board_Glance& operator=(const Board_Glance&) = delete;
};

// The monsters a special of `skill` on (x, y) takes away when it fires (a line special its
// column or row, a mini bomb the eight around it, both blasts), `removed` grown by them.
void Add_Special_Area(C_Fight_Layer& board, int skill, Spot at, std::vector<Spot>& removed);

}  // namespace autoplay
