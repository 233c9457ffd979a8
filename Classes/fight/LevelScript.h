// Timed inputs for a level run (bug reports, reviews, level tools, tests). The format is in
// docs/automation.md: one command per line, "at SECONDS VERB ARGS...", where SECONDS is the
// level's game time and positions are in the 800 x 480 design frame (or lattices); a
// recording of a game also names its level, its seed ("seed S" or "seed48 X") and the
// profile it was played on ("profile KEY VALUE").
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

class LevelScript {
public:
    // One input at a game time: a touch phase (design units), a key, or a game controller's.
    struct Event {
        double time = 0;
        // Background: the game went to the background (a hidden browser tab), which pauses a
        // level in play as its pause button would.
        enum Phase { Press, Move, Release, Key, Pad_Added, Pad_Removed, Pad_Press, Pad_Release, Pad_Stick, Background } phase = Press;
        eng::Vec2 design;
        int touch = 0;  // the touch's number (several fingers at once)
        eng::Key key = eng::Key::Enter;
        bool shift = false;
        int pad = 0;
        eng::PadButton button = eng::PadButton::A;
        eng::PadAxis axis = eng::PadAxis::LeftX;
        float value = 0;
        int line = 0;  // script line it came from
    };

    // Parses a script. On failure returns false and sets `error` to "line N: ..."; nothing of
    // a bad script is kept.
    bool Parse(const std::string& text, std::string& error);
    bool Load_File(const std::string& path, std::string& error);

    // Sends every event due by `elapsed` seconds of the level's game time to the director
    // (touches converted from the design frame to window pixels with the level's letterbox).
    void Step(double elapsed);
    bool Done() const { return next_ >= events_.size(); }
    // "at T end": the game the script replays went on until the step at T (a recording's
    // last line); -1 when the script does not say.
    double End_At() const { return end_at_; }
    double End_Time() const { return events_.empty() ? 0 : events_.back().time; }
    const std::vector<Event>& Events() const { return events_; }
    // What a recording says the script is for: 0 and false when it does not say. The random
    // source starts from srand48(Seed()) ("seed S"), or at the 48-bit State() ("seed48 X").
    int Level() const { return level_; }
    bool Seeded() const { return seeded_; }
    long Seed() const { return seed_; }
    bool Has_State() const { return has_state_; }
    unsigned long long State() const { return state_; }
    // The profile a recording was played on ("profile KEY VALUE" lines), in their order.
    const std::vector<std::pair<std::string, std::string>>& Profile() const { return profile_; }

    // One event as a script line ("at 3.016667 press 400 200"), as a recording writes it; the
    // time to the microsecond, so that Parse gives back the step it happened in.
    static std::string Line(const Event& e);
    static std::string Time_Text(double seconds);  // 3.016667 s as "3.016667", 4 s as "4"
    // The names the script uses for keys and pad buttons (null when there is none).
    static const char* Key_Name(eng::Key key, bool shift);
    static const char* Button_Name(eng::PadButton button);

    // Design frame to window pixels: uniform scale min(ALL_W, ALL_H), margins split.
    static eng::Vec2 Design_To_Window(eng::Vec2 design);
    static eng::Vec2 Design_To_Window(eng::Vec2 design, eng::Size window);
    static eng::Vec2 Window_To_Design(eng::Vec2 window);
    // The design-frame centre of a lattice.
    static eng::Vec2 Lattice_Centre(int column, int row);

private:
    std::vector<Event> events_;
    size_t next_ = 0;
    int level_ = 0;
    bool seeded_ = false, has_state_ = false;
    long seed_ = 0;
    unsigned long long state_ = 0;
    std::vector<std::pair<std::string, std::string>> profile_;
    double end_at_ = -1;
};
