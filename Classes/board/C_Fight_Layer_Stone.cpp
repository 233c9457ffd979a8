// Stones: a removal next to a stone breaks it, the cell joins the board with the layers that
// were hidden under it, and the feeder links are rewired through it.
#include "board/C_Fight_Layer.h"

#include <algorithm>

#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "level_data/XML_Scene_Load.h"

void C_Fight_Layer::Stone_Remove(C_Monster* m) {
    if (!m || m->IsNull()) return;
    const int c = m->Map_X, r = m->Map_Y;
    const int around[4][2] = {{c, r - 1}, {c - 1, r}, {c + 1, r}, {c, r + 1}};
    for (const auto& xy : around) {
        C_Lattice* n = Lattice_At(xy[0], xy[1]);
        if (!n || n->IsLattice || !n->IsStone) continue;
        n->IsLattice = true;
        n->IsStone = false;
        Lattice_GetScore(n->Map_X, n->Map_Y, 2000, Popup_No_Colour, {0, 0});
        Score_Num += 2000;
        Stone_Remove_2(n);
        V_Lattice_PushBack(n);
        Events().Run_ObstaclesRemoveAC(n->Lattice_Point);
        if (ALL_XML_Scene.GetStoneFatherInit(n->Map_X, n->Map_Y)) {
            int fx = -1, fy = -1;
            ALL_XML_Scene.GetStoneFather(n->Map_X, n->Map_Y, fx, fy);
            C_Lattice* f = Lattice_At(fx, fy);
            // A stone feeder off the board, on a hole or on another stone is ignored.
            if (f && f != n && f->IsLattice && !f->IsStone) {
                n->IsMore = false;
                std::fill(std::begin(n->Father_Lattice), std::end(n->Father_Lattice), nullptr);
                n->Father_Lattice[0] = f;
            }
        }
    }
}

void C_Fight_Layer::Stone_Remove_2(C_Lattice* lattice) {
    if (!lattice || !lattice->Obstacles_Sprite) return;
    lattice->Obstacles_Remove();
    lattice->LatticeLife = ALL_XML_Scene.Get_Lattice_Life(lattice->Map_X, lattice->Map_Y);
    if (lattice->LatticeLife > 0) lattice->IsStone_NoLife = false;
    lattice->Lattice_Life_Count();
    C_Lattice* below = Lattice_At(lattice->Map_X, lattice->Map_Y - 1);
    if (below && below->IsLattice) {
        below->IsMore = false;
        below->Father_Index = 0;
        std::fill(std::begin(below->Father_Lattice), std::end(below->Father_Lattice), nullptr);
        below->Father_Lattice[0] = lattice;
    }
}
