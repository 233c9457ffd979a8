/*
 * Turns the host's options into one of three ways to run: the level editor, a level run or the
 * title. Prepare comes first, because it sets editor_ or level_run_, and First_Scene and Tick go
 * by them. Finish comes last and keeps in unwritten_ the name of a file that could not be written.
 */
#include "meta/Game_Entry.h"

#include "common/AllState.h"
#include "common/My_Common.h"
#include "fight/C_Fight_Scene.h"
#include "fight/LevelDump.h"
#include "fight/LevelRecording.h"
#include "level_data/XML_Scene_Load.h"
#include "meta/C_Level_Editor.h"
#include "meta/GameAndroidManager.h"
#include "meta/HelloWorld.h"
#include "meta/LevelRun.h"
#include "meta/Meta_Links.h"

// Both are defined here because the header only forward-declares LevelRun, and unique_ptr needs
// the full type to delete it.
Game_Entry::Game_Entry() = default;
Game_Entry::~Game_Entry() = default;

bool Game_Entry::Prepare(const Options& options, std::string& error) {
    // The level screen's "back to the level map" builds the real map.
    Meta_Install_Links();
    // This edition sells nothing: the game's own payment answer says so unless testing.
    if (options.test_payments) GameAndroidManager::Payment_Service = &GameAndroidManager::Test_Payment_Service;
    if (options.seeded) My_Random_Seed(options.seed);
    HelloWorld::Can_Quit = options.can_quit;
    XML_Scene_Load::Keep_Parsed_File(false);
    // The editor branch returns before the file names are stored, so Finish then writes neither a
    // dump nor a record.
    if (options.editor) {
        editor_ = true;
        return C_Level_Editor::Start(options.editor_level, error);
    }
    record_file_ = options.record_file;
    dump_file_ = options.dump_file;
    // A script file alone is enough for a level run, even with level 0.
    if (options.level <= 0 && options.script_file.empty()) return true;

    LevelRun::Options lo;
    lo.level = options.level;
    lo.seeded = options.seeded;
    lo.seed = options.seed;
    lo.script_file = options.script_file;
    lo.run_seconds = options.run_seconds;
    lo.dump_file = options.dump_file;
    // The run stays local until its own Prepare succeeds, so after a refusal Runs_Level is still
    // false.
    auto run = std::make_unique<LevelRun>();
    if (!run->Prepare(lo, error)) {
        level_refused_ = run->Level_Refused();
        return false;
    }
    level_run_ = std::move(run);
    return true;
}

eng::Scene* Game_Entry::First_Scene() {
    if (editor_) return C_Level_Editor::scene();
    return level_run_ ? level_run_->Build_Scene() : HelloWorld::scene();
}

std::string Game_Entry::State_Json() { return LevelDump::Json(); }

void Game_Entry::Went_To_Background() {
    if (ALL_ThisScene != 1) return;
    LevelRecording::Note_Background();  // the pause it makes is no input: the record says so
    if (C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This()) hud->Pause_For_Background();
}

bool Game_Entry::Tick(double dt) { return level_run_ && level_run_->Tick(dt); }

bool Game_Entry::Finish() {
    if (level_run_) {
        level_run_->Finish();
        if (level_run_->Dump_Failed()) unwritten_ = dump_file_;
    } else if (!dump_file_.empty() && !LevelDump::Write(dump_file_)) {
        unwritten_ = dump_file_;  // a game from the title: whatever it shows as it ends
    }
    if (!record_file_.empty() && LevelRecording::Has_Level() && !LevelRecording::Write(record_file_))
        unwritten_ = record_file_;
    return unwritten_.empty();
}
