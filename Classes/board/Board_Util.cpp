#include "Board_Util.h"

#include <cstdio>
#include <cstdlib>

#include "Board_Services.h"
#include "C_Fight_Layer_2.h"
#include "C_Fight_Scene.h"

namespace board {

int Rand() { return static_cast<int>(My_Random()); }

void Error_Box(const char* text, const char* title) { eng::messageBox(text, title); }

C_Fight_Scene* Scene() { return C_Fight_Scene::Get_FightScene_This(); }
C_Fight_Layer_2* Overlay() { return C_Fight_Layer_2::Get_FightLayer_2_This(); }

}  // namespace board
