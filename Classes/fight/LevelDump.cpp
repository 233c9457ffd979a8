/*
 * Turns the state of the running game into JSON text: the scene, the level with its goals and
 * cells, and the saved profile. Json reads the live board, HUD and overlay and changes none of
 * them; Open_Panel gives just the panel's name, and Write puts the text of Json into a file.
 * Without a board or HUD the level is null, but scene and profile are still written.
 */
#include "fight/LevelDump.h"

#include <fstream>
#include <sstream>

#include "board/C_Fight_Layer.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"

namespace {
// The first match wins, so the order decides when several panels are visible: a stamina notice
// over a result panel gives "stamina_short", not "defeat".
const char* Panel_Of(const C_Fight_Layer_2* o) {
    if (!o) return "none";
    auto shown = [](const eng::Node* n) { return n && n->isVisible(); };
    if (shown(o->TiLi_BuZu_DiTu)) return "stamina_short";
    if (shown(o->Gold_BuZu_DiTu)) return "diamonds_short";
    if (shown(o->Back_TiShi_DiTu)) return "back_to_map";
    if (shown(o->Again_DiTu)) return "retry_confirm";
    if (shown(o->Step_ZengJia_DiTu)) return "extra_moves";
    if (shown(o->Result_DiTu)) return o->Result_IsVictory ? "victory" : "defeat";
    if (shown(o->Pause_DiTu)) return "pause";
    return "none";
}

// The comma goes before each value but the first: 3, 0, 5 becomes [3,0,5], and n = 0 gives [].
void Ints(std::ostringstream& j, const int* v, int n) {
    j << '[';
    for (int i = 0; i < n; ++i) j << (i ? "," : "") << v[i];
    j << ']';
}
}  // namespace

std::string LevelDump::Open_Panel() { return Panel_Of(C_Fight_Layer_2::Get_FightLayer_2_This()); }

std::string LevelDump::Json() {
    std::ostringstream j;
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
    j << "{\n";
    j << "  \"scene\": \"" << (ALL_ThisScene == 1 ? "level" : ALL_ThisScene == 2 ? "map" : "title") << "\",\n";
    if (!board || !hud) {
        j << "  \"level\": null,\n";
    } else {
        const bool timed = ALL_XML_Scene.Get_IsTime();
        j << "  \"level\": " << ALL_XML_Scene.Get_GuanQiaNum() << ",\n";
        j << "  \"mode\": " << ALL_MoShi << ",\n";
        j << "  \"score\": " << board->Score_Num << ",\n";
        // Just one of the two keys is written, so a reader can tell a timed level from one with
        // moves.
        if (timed) j << "  \"time_left\": " << hud->Time_Num << ",\n";
        else j << "  \"moves_left\": " << board->Step_Num << ",\n";
        j << "  \"End_State\": " << board->End_State << ",\n";
        j << "  \"can_touch\": " << (board->IsCanTouch ? "true" : "false") << ",\n";
        j << "  \"paused\": " << (hud->IsPause ? "true" : "false") << ",\n";
        j << "  \"frenzy_over\": " << (board->KuangHuan_IsOver ? "true" : "false") << ",\n";
        j << "  \"panel\": \"" << Panel_Of(overlay) << "\",\n";
        j << "  \"goals\": {\"count\": ";
        Ints(j, hud->Tag_JiShu_Num, 3);
        j << ", \"merge\": " << hud->Tag_HeCheng_Num << ", \"obstacles\": " << hud->Tag_Obstacles_Num
          << ", \"collect\": ";
        Ints(j, hud->Tag_ShouJi_Num, 3);
        j << ", \"boss_life\": " << board->Boss_Life << "},\n";
        j << "  \"lattices\": [\n";
        // Rows run from the highest y down to 0, x upwards within each. The last cell is therefore
        // y 0, x Map_W - 1, the one that gets no comma.
        for (int y = C_Fight_Layer::Map_H - 1; y >= 0; --y) {
            for (int x = 0; x < C_Fight_Layer::Map_W; ++x) {
                const C_Lattice& c = board->Lattice[x][y];
                j << "    {\"x\": " << x << ", \"y\": " << y << ", \"exists\": " << (c.IsLattice ? "true" : "false")
                  << ", \"stone\": " << (c.IsStone ? "true" : "false") << ", \"obstacle\": " << c.LatticeLife;
                // A missing record and one that IsNull are both written as a null monster, without
                // skill or life.
                if (c.Monster && !c.Monster->IsNull())
                    j << ", \"monster\": " << c.Monster->Monster_ID << ", \"skill\": " << c.Monster->Skill_ID
                      << ", \"life\": " << c.Monster->Life;
                else j << ", \"monster\": null";
                j << '}' << (y == 0 && x == C_Fight_Layer::Map_W - 1 ? "" : ",") << '\n';
            }
        }
        j << "  ],\n";
    }
    j << "  \"profile\": {\"ALL_Gold_Num\": " << ALL_Gold_Num << ", \"ALL_TiLi_Num\": " << ALL_TiLi_Num
      << ", \"ALL_GuanQia_TongGuo\": " << ALL_GuanQia_TongGuo << ", \"ALL_NewUser_ZhiYing\": " << ALL_NewUser_ZhiYing
      << ", \"ALL_Music\": " << (ALL_Music ? "true" : "false") << ", \"ALL_Sound\": " << (ALL_Sound ? "true" : "false")
      << ", \"stars\": [";
    // Entry i belongs to level i + 1, read from the keys GuanQia_1_Level to GuanQia_60_Level.
    for (int level = 1; level <= 60; ++level)
        j << (level > 1 ? "," : "") << My_GetInt("GuanQia_" + std::to_string(level) + "_Level");
    j << "]}\n}\n";
    return j.str();
}

// Replaces an existing file. Binary mode keeps the line ends as plain \n on every platform.
bool LevelDump::Write(const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << Json();
    return static_cast<bool>(f);
}
