// A cell's obstacle-layer and stone pictures, and the unlock-goal count of a cleared layer.
#include "board/C_Lattice.h"

#include "board/Board_Codes.h"
#include "board/Board_Services.h"
#include "board/Board_Util.h"
#include "board/C_Fight_Layer.h"

// Keeps a cell's single obstacle picture in step with its layers or stone. Each redraw first drops
// the old sprite, so Obstacles_Sprite never refers to a detached picture, and the new one is
// placed in the owner's Board_Node. Score popups and goal counts go out through the owner's
// Events.
void C_Lattice::Obstacles_Sprite_Drop() {
    if (!Obstacles_Sprite) return;
    Obstacles_Sprite->removeFromParent();
    Obstacles_Sprite = nullptr;
}

void C_Lattice::Lattice_Life_Count() {
    Obstacles_Sprite_Drop();
    if (LatticeLife == 1 || LatticeLife == 2) {
        eng::Sprite* s = board::File_Sprite(LatticeLife == 1 ? "Back/Life_1.png" : "Back/Life_2.png");
        s->setPosition(Lattice_Point);
        if (Owner_Board && Owner_Board->Board_Node) Owner_Board->Board_Node->addChild(s, 1);
        Obstacles_Sprite = s;
    } else if (LatticeLife == 0) {
        // Before IsInit is set, a cell with no layers is just being built and must not count as
        // cleared.
        if (IsInit && ALL_MoShi == Mode::Unlock && !IsStone_NoLife) {
            if (Owner_Board) Owner_Board->Events().Goal_Done(0, -1);
        }
    }
}

void C_Lattice::Stone_Init() {
    Obstacles_Sprite_Drop();
    eng::Sprite* s = board::File_Sprite("Back/Stone.png");
    s->setPosition(Lattice_Point);
    if (Owner_Board && Owner_Board->Board_Node) Owner_Board->Board_Node->addChild(s, 1);
    Obstacles_Sprite = s;
}

void C_Lattice::Obstacles_Remove() {
    LatticeLife = 0;
    if (!Obstacles_Sprite) return;
    Obstacles_Sprite_Drop();
    // The points are zeroed once shown, so a later call cannot show the same popup twice.
    if (IsLattice && GetScore_Num != 0 && GetScore_MonsterID != 0) {
        if (Owner_Board) Owner_Board->Events().GetScore_Show(GetScore_Point, GetScore_Num, GetScore_MonsterID);
        GetScore_Num = 0;
        GetScore_MonsterID = 0;
    }
}

