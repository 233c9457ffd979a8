// Timed inputs for a level run (bug reports, reviews, level tools, tests). The format is in
// docs/automation.md: one command per line, "at SECONDS VERB ARGS...", where SECONDS is game
// time since the script started and positions are in the 800 x 480 design frame (or lattices).
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

class LevelScript {
public:
    // One low-level touch event at a game time, in design units.
    struct Event {
        double time = 0;
        enum Phase { Press, Move, Release } phase = Press;
        eng::Vec2 design;
        int line = 0;  // script line it came from
    };

    // Parses a script. On failure returns false and sets `error` to "line N: ..."; nothing of
    // a bad script is kept.
    bool Parse(const std::string& text, std::string& error);
    bool Load_File(const std::string& path, std::string& error);

    // Sends every event due by `elapsed` seconds (since the script started) to the director,
    // converted from the design frame to window pixels with the level's letterbox.
    void Step(double elapsed);
    bool Done() const { return next_ >= events_.size(); }
    double End_Time() const { return events_.empty() ? 0 : events_.back().time; }
    const std::vector<Event>& Events() const { return events_; }

    // Design frame to window pixels: uniform scale min(ALL_W, ALL_H), margins split.
    static eng::Vec2 Design_To_Window(eng::Vec2 design);
    // The design-frame centre of a lattice.
    static eng::Vec2 Lattice_Centre(int column, int row);

private:
    std::vector<Event> events_;
    size_t next_ = 0;
};
