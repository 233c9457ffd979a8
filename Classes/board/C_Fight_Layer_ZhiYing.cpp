// Hooks of the guided tutorial of levels 1 to 9. The lessons themselves (dimming layer,
// lesson cells, text boxes, step tables) are not built yet: no level starts a tutorial
// (IsZhiYing stays false), so construction keeps every monster at its normal drawing order
// and these hooks only keep their call sites in place.
#include "C_Fight_Layer.h"

int C_Fight_Layer::ZhiYing_GetCeng(int x, int y) {
    (void)x;
    (void)y;
    return 3;
}

bool C_Fight_Layer::ZhiYing_ChouseIsTrue(int x, int y) {
    (void)x;
    (void)y;
    return true;
}

void C_Fight_Layer::ZhiYing_PD_IDJia() { ZhiYing_IsNextDown = false; }

void C_Fight_Layer::ZhiYing_Str_Show() {}
