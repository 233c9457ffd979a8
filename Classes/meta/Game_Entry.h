// The game as a host program sees it: the one header the host includes. The host owns the
// window, the clock and the frame loop; this starts the game inside them and, for a level
// started directly (docs/automation.md), drives that level frame by frame.
#pragma once
#include <memory>
#include <string>

namespace eng {
class Scene;
}
class LevelRun;

class Game_Entry {
public:
    struct Options {
        bool test_payments = false;  // every diamond pack purchase is answered as paid
        bool seeded = false;         // the random source starts from `seed`
        long seed = 0;
        int level = 0;               // 1 to 60: that level directly; 0: the title
        std::string script_file;     // timed inputs played into the level (empty: none)
        double run_seconds = -1;     // below 0: until the script is done and the board is quiet
        std::string dump_file;       // JSON picture of the level written at the end (empty: none)
        std::string record_file;     // the last level played, as a script that replays it (empty: none)
        bool can_quit = true;        // the title offers to end the game (not in a web page)
        bool editor = false;         // the level editor instead of the game (docs/editor.md)
        int editor_level = 0;        // the level it opens; 0: the file's first
    };

    Game_Entry();
    ~Game_Entry();

    // Joins the screens to each other, sets the payment answer and the random seed, and checks
    // a level run's options. False with a message for the player when they are wrong (no
    // scene has been built then).
    bool Prepare(const Options& options, std::string& error);
    // Prepare failed because the level asked for is one the level checks call unusable (the
    // error holds the checker's problems): the run cannot start, though its options were right.
    bool Level_Refused() const { return level_refused_; }
    // The first scene: the level asked for, else the title. The caller runs it.
    eng::Scene* First_Scene();
    // True when a level was asked for: Tick then wants every frame's game time.
    bool Runs_Level() const { return level_run_ != nullptr; }
    // Called before every frame with that frame's game time; true once the level run is over.
    bool Tick(double dt);
    // The JSON picture of the game (the screen, the level in play, the profile), as --dump
    // writes it (docs/automation.md); a web page hands it to its tests.
    static std::string State_Json();
    // The host went to the background (a hidden browser tab): a level in play opens its pause
    // panel, so the player comes back to it.
    void Went_To_Background();
    // The frame loop has ended, however: a level run writes its dump once, and the record of
    // the last level played goes to the record file (nothing when no level was played). False
    // when a file could not be written; Unwritten_File names it.
    bool Finish();
    const std::string& Unwritten_File() const { return unwritten_; }

private:
    std::string record_file_, dump_file_, unwritten_;
    std::unique_ptr<LevelRun> level_run_;
    bool editor_ = false;
    bool level_refused_ = false;
};
