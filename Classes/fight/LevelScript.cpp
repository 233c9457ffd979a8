/*
 * Turns a text script of timed gestures into a flat list of press, move and release events and
 * plays it into the engine's director as a clock advances. Parse expands every gesture up front
 * and sorts the result, so Step only has to walk the list with a cursor. Positions stay in design
 * units until Step sends them, which makes the window size at that moment the one that counts.
 * Parse or Load_File must succeed before Step has anything to send, and a successful parse also
 * rewinds the cursor.
 */
#include "fight/LevelScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <cstdlib>

namespace {
// Successive phases of one gesture land in successive frames at 60 frames per second.
constexpr double kPhaseGap = 1.0 / 30;

// The whole word must be consumed by strtod, so "12px" is refused, and the finite test turns away
// "inf" and "nan".
bool Read_Number(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// "3.0" passes and "3.5" does not. The size limit is tested before the cast, so the conversion to
// int cannot overflow.
bool Read_Int(std::istringstream& in, int& out) {
    double v = 0;
    if (!Read_Number(in, v) || v != std::floor(v) || std::fabs(v) > 100000) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

// The smaller scale wins and the spare room is halved. In a 1600 x 1200 window w is 2 and h is
// 2.5, so the scale is 2, the vertical margin is (1200 - 960) / 2 = 120, and design (400, 240)
// lands on (800, 600).
eng::Vec2 LevelScript::Design_To_Window(eng::Vec2 design) {
    const eng::Size win = eng::Director::get().windowSize();
    const float w = win.width / 800.0f, h = win.height / 480.0f;
    if (w <= h) return {design.x * w, design.y * w + (win.height - 480 * w) / 2};
    return {design.x * h + (win.width - 800 * h) / 2, design.y * h};
}

eng::Vec2 LevelScript::Lattice_Centre(int column, int row) {
    return {220.0f + 60.0f * column, 60.0f + 60.0f * row};
}

// Events gather in a local list that replaces events_ only at the end, so after a failure the
// script loaded earlier and its play position are still intact.
bool LevelScript::Parse(const std::string& text, std::string& error) {
    std::vector<Event> out;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    double last = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, raw)) {
        ++number;
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string at;
        if (!(in >> at)) continue;  // blank or comment
        if (at != "at") return fail("expected \"at SECONDS VERB ...\"");
        double t = 0;
        if (!Read_Number(in, t) || t < 0) return fail("bad time");
        // This compares the times as written, not those of the expanded events; equal times are
        // allowed.
        if (t < last) return fail("times must not go backwards");
        last = t;
        std::string verb;
        if (!(in >> verb)) return fail("missing verb");
        auto add = [&](double when, Event::Phase ph, eng::Vec2 p) {
            Event e;
            e.time = when;
            e.phase = ph;
            e.design = p;
            e.line = number;
            out.push_back(e);
        };
        if (verb == "touch" || verb == "press" || verb == "move" || verb == "release") {
            double x, y;
            if (!Read_Number(in, x) || !Read_Number(in, y)) return fail("expected X Y");
            const eng::Vec2 p(static_cast<float>(x), static_cast<float>(y));
            if (verb == "touch") {
                add(t, Event::Press, p);
                add(t + kPhaseGap, Event::Release, p);
            } else {
                add(t, verb == "press" ? Event::Press : verb == "move" ? Event::Move : Event::Release, p);
            }
        } else if (verb == "drag") {
            double x0, y0, x1, y1;
            if (!Read_Number(in, x0) || !Read_Number(in, y0) || !Read_Number(in, x1) || !Read_Number(in, y1))
                return fail("expected X0 Y0 X1 Y1");
            add(t, Event::Press, {float(x0), float(y0)});
            add(t + kPhaseGap, Event::Move, {float(x1), float(y1)});
            add(t + 2 * kPhaseGap, Event::Release, {float(x1), float(y1)});
        } else if (verb == "swap") {
            int c, r;
            std::string dir;
            if (!Read_Int(in, c) || !Read_Int(in, r) || !(in >> dir)) return fail("expected COLUMN ROW DIRECTION");
            if (c < 0 || c > 8 || r < 0 || r > 6) return fail("lattice outside the board");
            int dc = 0, dr = 0;
            if (dir == "up") dr = 1;
            else if (dir == "down") dr = -1;
            else if (dir == "left") dc = -1;
            else if (dir == "right") dc = 1;
            else return fail("direction must be up, down, left or right");
            const eng::Vec2 from = Lattice_Centre(c, r), to = Lattice_Centre(c + dc, r + dr);
            add(t, Event::Press, from);
            add(t + kPhaseGap, Event::Move, to);
            add(t + 2 * kPhaseGap, Event::Release, to);
        } else {
            return fail("unknown verb \"" + verb + "\"");
        }
        std::string extra;
        if (in >> extra) return fail("unexpected \"" + extra + "\"");
    }
    // Needed because gestures can overlap: a drag at 1.0 releases at about 1.067, after the press
    // of a touch at 1.05. Stability keeps events of equal time in script order.
    std::stable_sort(out.begin(), out.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    events_ = std::move(out);
    next_ = 0;
    return true;
}

bool LevelScript::Load_File(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    return Parse(s.str(), error);
}

void LevelScript::Step(double elapsed) {
    eng::Director& d = eng::Director::get();
    // `elapsed` is the total since the start, not a frame's share, so a long frame sends several
    // events in order. The small tolerance lets an event fire when summed frame times fall just
    // short of it.
    while (next_ < events_.size() && events_[next_].time <= elapsed + 1e-9) {
        const Event& e = events_[next_++];
        const eng::Vec2 p = Design_To_Window(e.design);
        switch (e.phase) {
        case Event::Press: d.touchBegan(0, p); break;
        case Event::Move: d.touchMoved(0, p); break;
        case Event::Release: d.touchEnded(0, p); break;
        }
    }
}
