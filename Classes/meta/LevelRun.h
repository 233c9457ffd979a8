// Starting one level directly and driving it from the host's automation options (--level,
// --seed, --script, --run, --dump; see docs/automation.md).
#pragma once
#include <string>

#include "engine/Engine.h"
#include "fight/LevelScript.h"

class LevelRun {
public:
    struct Options {
        int level = 0;            // 1 to 60
        bool seeded = false;
        long seed = 0;
        std::string script_file;  // empty: no script
        double run_seconds = -1;  // below 0: until the script is done and the board is quiet
        std::string dump_file;    // empty: no dump
    };

    // Checks the options, reads the script and runs the level checks. False with a message for
    // the player when something is wrong (nothing has been started then); for a level the
    // checks call unusable the message is the checker's, one line per problem, and
    // Level_Refused() is true.
    // A script that is a recording (it names its level and seed) needs neither option; given,
    // they must agree with it.
    bool Prepare(const Options& options, std::string& error);
    bool Level_Refused() const { return level_refused_; }
    // The level's scene, built as the level map would start it (ALL_W / ALL_H from the
    // window, ALL_Chouse_GuanQia, ALL_ThisScene = 1). The caller runs it.
    eng::Scene* Build_Scene();
    // Called once per frame with that frame's game time; true once the run is over (the dump,
    // if asked for, has been written then). Without --run and without a script the run only
    // ends when the player closes the game.
    bool Tick(double dt);
    // Ends the run now (the window was closed): writes the dump once.
    void Finish();
    bool Dump_Failed() const { return dump_failed_; }

    // A level counts as quiet when play has begun and the board waits for the player, or when
    // a result, the extra-moves offer or a prompt is on screen.
    static bool Level_Is_Quiet();

private:
    Options options_;
    LevelScript script_;
    bool has_script_ = false;
    bool has_state_ = false;  // the script sets the random source's whole state ("seed48 X")
    double elapsed_ = 0;
    bool over_ = false, finished_ = false, dump_failed_ = false, level_refused_ = false;
};
