#include "meta/LevelRun.h"

#include "board/C_Fight_Layer.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"
#include "fight/LevelDump.h"
#include "level_data/XML_Scene_Load.h"
#include "meta/UserProfile.h"

bool LevelRun::Prepare(const Options& given, std::string& error) {
    Options options = given;
    if (!options.script_file.empty()) {
        if (!script_.Load_File(options.script_file, error)) {
            error = options.script_file + ": " + error;
            return false;
        }
        has_script_ = true;
        // A recording names its level and seed; the command line may only repeat them.
        if (script_.Level()) {
            if (options.level && options.level != script_.Level()) {
                error = options.script_file + " is a game of level " + std::to_string(script_.Level()) +
                        ", not of level " + std::to_string(options.level);
                return false;
            }
            options.level = script_.Level();
        }
        if (script_.Seeded() || script_.Has_State()) {
            if (options.seeded && (script_.Has_State() || options.seed != script_.Seed())) {
                error = options.script_file + " is a game of another seed than " + std::to_string(options.seed);
                return false;
            }
            options.seeded = script_.Seeded();
            options.seed = script_.Seed();
            has_state_ = script_.Has_State();
        }
        if (options.level == 0) {
            error = options.script_file + " names no level: give --level N";
            return false;
        }
    }
    if (options.level < 1 || options.level > 60) {
        error = "--level must be a level number from 1 to 60";
        return false;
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
    if (has_state_) {
        const unsigned long long x = script_.State();
        My_Random_Set_State(My_Random_State{{static_cast<unsigned short>(x & 0xFFFF),
                                             static_cast<unsigned short>((x >> 16) & 0xFFFF),
                                             static_cast<unsigned short>((x >> 32) & 0xFFFF)}});
    }
    return true;
}

eng::Scene* LevelRun::Build_Scene() {
    // A recording's game is played on the profile it was recorded on.
    for (const auto& [key, value] : script_.Profile()) eng::KeyValueStore::get().setText(key, value);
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
    // Done only once the script's last input has been through a frame: a run must not end with
    // the release of its last tap still waiting.
    const bool sent_all = has_script_ && script_.Done();
    if (has_script_) script_.Step(elapsed_);
    bool done = false;
    if (options_.run_seconds >= 0) done = elapsed_ >= options_.run_seconds;
    else if (has_script_ && script_.End_At() >= 0) done = elapsed_ > script_.End_At() + 1e-5;  // its step has run
    else if (has_script_) done = sent_all && Level_Is_Quiet();
    if (!done) return false;
    Finish();
    return true;
}

void LevelRun::Finish() {
    if (finished_) return;
    finished_ = over_ = true;
    if (!options_.dump_file.empty()) dump_failed_ = !LevelDump::Write(options_.dump_file);
}
