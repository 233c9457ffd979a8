// The level file: any bytes as "XML/Scene.xml", read as a level start reads it (with the
// level checks the loader runs), then every getter the game calls, over the whole board.
#include <string>

#include "FuzzKit.h"
#include "level_data/XML_Scene_Load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::Parse_Guarded(data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    XML_Scene_Load s;
    s.Scene_XML_Load_Text(text, 1, fuzzkit::First_Level(text));
    int sum = s.Get_GuanQiaNum() + s.Get_MoShi() + s.Get_StepNum() + s.Get_HeChengNum() + s.Get_BossLife() +
              s.GetSetMonsterNum() + s.Get_ObstaclesNum() + static_cast<int>(s.Get_TimeNum()) +
              static_cast<int>(s.Get_HeChengPercent()) + static_cast<int>(s.Get_BossPoint().x);
    for (int n = 0; n <= 4; ++n) sum += s.Get_LevelScore(n) + (n >= 1 ? s.Get_PropID(n) : 0);
    for (int i = 0; i < 3; ++i)
        sum += s.Get_JiShuTagID(i) + s.Get_JiShuTagNum(i) + s.Get_ShouJiTagID(i) + s.Get_ShouJiTagNum(i);
    for (int i = 0; i < 7; ++i) sum += s.GetSetMonsterID(i);
    for (int x = -1; x <= XML_Scene_Load::Map_W; ++x)
        for (int y = -1; y <= XML_Scene_Load::Map_H; ++y) {
            int fx = 0, fy = 0;
            s.GetStoneFather(x, y, fx, fy);
            sum += s.Get_Monster_ID(x, y) + s.Get_MonsterSkill_ID(x, y) + s.Get_Lattice_Life(x, y) +
                   s.GetStoneFatherInit(x, y) + fx + fy;
        }
    sum += static_cast<int>(s.Get_Lattice().size() + s.Unusable_Lines().size()) + (s.Get_MapName() ? 1 : 0);
    s.Clear_V_Scene();
    return sum == 0x7fffffff;  // keeps the reads; never true in practice
}
