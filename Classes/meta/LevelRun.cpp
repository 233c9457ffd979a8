#include "meta/LevelRun.h"

#include "board/C_Fight_Layer.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"
#include "fight/LevelDump.h"
#include "level_data/XML_Scene_Load.h"
#include "meta/UserProfile.h"

bool LevelRun::Prepare(const Options& options, std::string& error) {
    if (options.level < 1 || options.level > 60) {
        error = "--level must be a level number from 1 to 60";
        return false;
    }
    if (!options.script_file.empty()) {
        if (!script_.Load_File(options.script_file, error)) {
            error = options.script_file + ": " + error;
            return false;
        }
        has_script_ = true;
    }
    // The level the fight scene would load, checked on a loader of its own. Loading draws one
    // of the level's monster lists from the game's random source: that draw is put back, so
    // the run plays exactly as it would without the check.
    const My_Random_State random = My_Random_Get_State();
    XML_Scene_Load check;
    check.Scene_XML_Load(1, options.level);
    My_Random_Set_State(random);
    if (!check.Get_IsUsable()) {
        level_refused_ = true;
        error = "level " + std::to_string(options.level) + " cannot be played:\n" + check.Unusable_Lines();
        error.pop_back();  // the caller ends the message
        return false;
    }
    options_ = options;
    if (options.seeded) My_Random_Seed(options.seed);
    return true;
}

eng::Scene* LevelRun::Build_Scene() {
    // What the title would have done: the profile is loaded (or created on a first run).
    UserXml_Title_Init();
    const eng::Size win = eng::Director::get().windowSize();
    ALL_W = win.width / 800.0f;
    ALL_H = win.height / 480.0f;
    ALL_Chouse_GuanQia = options_.level;
    ALL_ThisScene = 1;
    elapsed_ = 0;
    return C_Fight_Scene::scene();
}

bool LevelRun::Level_Is_Quiet() {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board || !board->IsBegin_Btn) return false;
    if (LevelDump::Open_Panel() != "none") return true;
    return board->IsCanTouch && !board->IsSettle && !board->IsDown_Wait && board->End_State == Level_End::Playing;
}

bool LevelRun::Tick(double dt) {
    if (over_) return true;
    // The level's textures are in before the frame that delivers them, so a script meets the
    // same frames however fast the loader thread is.
    eng::TextureCache::get().waitUntilDecoded();
    elapsed_ += dt;
    if (has_script_) script_.Step(elapsed_);
    bool done = false;
    if (options_.run_seconds >= 0) done = elapsed_ >= options_.run_seconds;
    else if (has_script_) done = script_.Done() && Level_Is_Quiet();
    if (!done) return false;
    Finish();
    return true;
}

void LevelRun::Finish() {
    if (finished_) return;
    finished_ = over_ = true;
    if (!options_.dump_file.empty()) dump_failed_ = !LevelDump::Write(options_.dump_file);
}
