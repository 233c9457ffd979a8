/*
 * Turns script text into a time-ordered list of input events, feeds them to the director as game
 * time advances, and writes single events back as script lines. Parse gathers everything in locals
 * and hands it to the members once the whole text has proved good; Step then walks the list with
 * next_, which moves only forward until the next successful Parse. Positions stay in design units
 * in the list and become window pixels as they are sent, so one script suits different window
 * sizes. Line and Parse share the key and button tables and must agree on the format, since what a
 * recording writes with one is read by the other.
 */
#include "fight/LevelScript.h"

#include "fight/C_Fight_Scene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <cstdio>
#include <cstdlib>

namespace {
// Successive phases of one gesture land in successive frames at 60 frames per second.
constexpr double kPhaseGap = 1.0 / 30;
// An event is due in the first step whose game time reaches its time; a time written to the
// microsecond (a recording's) may lie that much past its step.
constexpr double kDueSlack = 1e-5;
// Far beyond any game (and any position on a screen), and still written back exactly.
constexpr double kLongestTime = 1e7;
constexpr double kFarthest = 1e6;
const char* const kTooFar = "positions lie within 1000000 of the design frame";

// Takes a whole word and wants strtod to use all of it, so "12abc" fails instead of leaving "abc"
// for the next read. The finite test turns away "inf", "nan" and overflows such as 1e999. After a
// failure the word is already consumed and `out` may have changed.
bool Read_Number(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Reads through a double, so "3.0" and "1e2" pass as 3 and 100 while "2.5" fails. The bound of
// 100000 keeps the cast within int; `out` is left alone on failure.
bool Read_Int(std::istringstream& in, int& out) {
    double v = 0;
    if (!Read_Number(in, v) || v != std::floor(v) || std::fabs(v) > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

struct Key_Entry {
    const char* name;
    eng::Key key;
    bool shift;
};
// A key needs a row here both to be written by Line and to be read by Parse. Tab has two rows
// because shift makes it a different command.
const Key_Entry kKeys[] = {
    {"up", eng::Key::Up, false},         {"down", eng::Key::Down, false},   {"left", eng::Key::Left, false},
    {"right", eng::Key::Right, false},   {"enter", eng::Key::Enter, false}, {"space", eng::Key::Space, false},
    {"escape", eng::Key::Escape, false}, {"tab", eng::Key::Tab, false},     {"shift+tab", eng::Key::Tab, true},
};

struct Button_Entry {
    const char* name;
    eng::PadButton button;
};
// The direction names also occur in kKeys. The two never mix, because the verb picks the table:
// "key up" or "pad 0 press up".
const Button_Entry kButtons[] = {
    {"a", eng::PadButton::A},
    {"b", eng::PadButton::B},
    {"x", eng::PadButton::X},
    {"y", eng::PadButton::Y},
    {"back", eng::PadButton::Back},
    {"start", eng::PadButton::Start},
    {"left-shoulder", eng::PadButton::LeftShoulder},
    {"right-shoulder", eng::PadButton::RightShoulder},
    {"up", eng::PadButton::DpadUp},
    {"down", eng::PadButton::DpadDown},
    {"left", eng::PadButton::DpadLeft},
    {"right", eng::PadButton::DpadRight},
};

// A number as short as it can be written and read back the same: "400", "3.016667".
std::string Number(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Zeros may go only after a decimal point, or "400" would shrink to "4". "400.000" loses its
    // zeros, then the bare point.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.0001 at three decimals prints as "-0.000" and is stripped to
    // "-0".
    if (s == "-0") s = "0";
    return s;
}
}  // namespace

// Shift counts for Tab alone: Up with shift held is still named "up".
const char* LevelScript::Key_Name(eng::Key key, bool shift) {
    for (const Key_Entry& k : kKeys)
        if (k.key == key && k.shift == (shift && key == eng::Key::Tab)) return k.name;
    return nullptr;
}

const char* LevelScript::Button_Name(eng::PadButton button) {
    for (const Button_Entry& b : kButtons)
        if (b.button == button) return b.name;
    return nullptr;
}

// Rounding may put a time just past its step: step 181 runs at 3.0166666..., written "3.016667".
// The error is at most half a microsecond, well inside kDueSlack, so Step still sends the event in
// that step.
std::string LevelScript::Time_Text(double seconds) { return Number(seconds, 6); }

// Writes only the elementary verbs. Parse splits "touch", "drag" and "swap" into press, move and
// release, so no event is left that would need those words.
std::string LevelScript::Line(const Event& e) {
    std::string s = "at " + Time_Text(e.time) + " ";
    auto at = [&] {
        std::string p = Number(e.design.x, 3) + " " + Number(e.design.y, 3);
        // Touch 0 is what Parse assumes when no number is given, so it is left out: touch 2 at
        // (400, 200) gives "400 200 2", touch 0 gives "400 200".
        return e.touch ? p + " " + std::to_string(e.touch) : p;
    };
    const std::string pad = "pad " + std::to_string(e.pad);
    switch (e.phase) {
    case Event::Press: return s + "press " + at();
    case Event::Move: return s + "move " + at();
    case Event::Release: return s + "release " + at();
    case Event::Key: return s + "key " + Key_Name(e.key, e.shift);
    case Event::Pad_Added: return s + pad + " added";
    case Event::Pad_Removed: return s + pad + " removed";
    case Event::Pad_Press: return s + pad + " press " + Button_Name(e.button);
    case Event::Pad_Release: return s + pad + " release " + Button_Name(e.button);
    case Event::Pad_Stick:
        return s + pad + " stick " + (e.axis == eng::PadAxis::LeftX ? "x " : "y ") + Number(e.value, 6);
    case Event::Background: return s + "background";
    }
    return s;
}

eng::Vec2 LevelScript::Design_To_Window(eng::Vec2 design) {
    return Design_To_Window(design, eng::Director::get().windowSize());
}

eng::Vec2 LevelScript::Design_To_Window(eng::Vec2 design, eng::Size win) {
    // The smaller ratio is the scale, and the other direction gets the margin. In a 1600 x 1200
    // window w is 2 and h is 2.5, so the picture is 960 high with 120 below and above, and (400,
    // 240) lands on (800, 600).
    const float w = win.width / 800.0f, h = win.height / 480.0f;
    if (w <= h) return {design.x * w, design.y * w + (win.height - 480 * w) / 2};
    return {design.x * h + (win.width - 800 * h) / 2, design.y * h};
}

// The inverse of Design_To_Window for the current window: it must choose the same branch and take
// the margin off before dividing. A point in the margin falls outside the frame; at 1600 x 1200,
// window y 0 gives design y -60.
eng::Vec2 LevelScript::Window_To_Design(eng::Vec2 window) {
    const eng::Size win = eng::Director::get().windowSize();
    const float w = win.width / 800.0f, h = win.height / 480.0f;
    if (w <= h) return {window.x / w, (window.y - (win.height - 480 * w) / 2) / w};
    return {(window.x - (win.width - 800 * h) / 2) / h, window.y / h};
}

// Lattices are 60 units apart, from (220, 60) for column 0, row 0 to (700, 420) for column 8, row
// 6. The range is not checked, so a neighbour beyond the edge still gets a point.
eng::Vec2 LevelScript::Lattice_Centre(int column, int row) {
    return {220.0f + 60.0f * column, 60.0f + 60.0f * row};
}

// On failure the members, next_ included, stay as they were, so a script loaded earlier remains in
// force. Empty text is a valid script without events.
bool LevelScript::Parse(const std::string& text, std::string& error) {
    std::vector<Event> out;
    int level = 0;
    bool seeded = false, has_state = false;
    long seed = 0;
    unsigned long long state = 0;
    std::vector<std::pair<std::string, std::string>> profile;
    // Times are never negative and "at 0 end" is allowed, so -1 can stand for no end given.
    double end_at = -1;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    double last = 0;
    // Lines are counted from 1, blank and comment lines included, so the number matches a text
    // editor's.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, raw)) {
        ++number;
        // A '#' cuts the line wherever it stands, so no key or value can contain one.
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string at;
        if (!(in >> at)) continue;  // blank or comment
        std::string extra;
        if (at == "level") {
            // Valid levels start at 1, so a value other than 0 means the level was already named.
            if (level) return fail("the level is named twice");
            if (!Read_Int(in, level) || level < 1 || level > 60) return fail("the level must be a number from 1 to 60");
            if (in >> extra) return fail("unexpected \"" + extra + "\"");
            continue;
        }
        if (at == "seed") {
            if (seeded) return fail("the seed is named twice");
            double v = 0;
            if (!Read_Number(in, v) || v != std::floor(v) || v < 0 || v > 4294967295.0)
                return fail("the seed must be a whole number from 0 to 4294967295");
            seeded = true;
            seed = static_cast<long>(v);
            if (in >> extra) return fail("unexpected \"" + extra + "\"");
            continue;
        }
        if (at == "profile") {
            std::string key, value;
            if (!(in >> key >> value)) return fail("expected \"profile KEY VALUE\"");
            if (in >> extra) return fail("unexpected \"" + extra + "\"");
            profile.emplace_back(key, value);
            continue;
        }
        if (at == "seed48") {
            if (seeded) return fail("the seed is named twice");
            double v = 0;
            // The limit is 2 to the power 48. A double holds whole numbers exactly up to 2 to the
            // power 53, so no state loses digits on the way through Read_Number.
            if (!Read_Number(in, v) || v != std::floor(v) || v < 0 || v >= 281474976710656.0)
                return fail("the 48-bit seed must be a whole number from 0 to 281474976710655");
            // Setting `seeded` here too makes "seed" and "seed48" exclude each other; has_state
            // tells which one it was.
            seeded = has_state = true;
            state = static_cast<unsigned long long>(v);
            if (in >> extra) return fail("unexpected \"" + extra + "\"");
            continue;
        }
        if (at != "at") return fail("expected \"at SECONDS VERB ...\"");
        if (end_at >= 0) return fail("nothing may follow the end");
        double t = 0;
        if (!Read_Number(in, t) || t < 0 || t > kLongestTime) return fail("bad time");
        // Equal times are fine. The comparison is with the time written on the previous timed
        // line, not with the later phases a gesture was split into.
        if (t < last) return fail("times must not go backwards");
        last = t;
        std::string verb;
        if (!(in >> verb)) return fail("missing verb");
        // The reference points into `out` and lasts only until the next add, which may move the
        // storage; fill in one event before adding another.
        auto add = [&](double when, Event::Phase ph) -> Event& {
            Event e;
            e.time = when;
            e.phase = ph;
            e.line = number;
            out.push_back(e);
            return out.back();
        };
        auto touch = [&](double when, Event::Phase ph, eng::Vec2 p) { add(when, ph).design = p; };
        if (verb == "end") {
            // The end is no event: with the last input at 3 and "at 5 end", Done() turns true once
            // the input at 3 is sent, and the remaining time is known only from End_At().
            end_at = t;
        } else if (verb == "background") {
            add(t, Event::Background);
        } else if (verb == "touch" || verb == "press" || verb == "move" || verb == "release") {
            double x, y;
            if (!Read_Number(in, x) || !Read_Number(in, y)) return fail("expected X Y");
            if (std::fabs(x) > kFarthest || std::fabs(y) > kFarthest) return fail(kTooFar);
            const eng::Vec2 p(static_cast<float>(x), static_cast<float>(y));
            if (verb == "touch") {
                touch(t, Event::Press, p);
                touch(t + kPhaseGap, Event::Release, p);
            } else {
                Event& e = add(t, verb == "press" ? Event::Press : verb == "move" ? Event::Move : Event::Release);
                e.design = p;
                std::string id;
                // The touch number is optional, so its word is fetched first and read through its
                // own stream; without it the event keeps touch 0.
                if (in >> id) {
                    std::istringstream idIn(id);
                    if (!Read_Int(idIn, e.touch) || e.touch < 0 || e.touch > 1000)
                        return fail("the touch number must be from 0 to 1000");
                }
            }
        } else if (verb == "drag") {
            double x0, y0, x1, y1;
            if (!Read_Number(in, x0) || !Read_Number(in, y0) || !Read_Number(in, x1) || !Read_Number(in, y1))
                return fail("expected X0 Y0 X1 Y1");
            if (std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)}) > kFarthest) return fail(kTooFar);
            // "at 2 drag ..." presses at 2, moves at about 2.033 and releases at about 2.067, at
            // the point it moved to.
            touch(t, Event::Press, {float(x0), float(y0)});
            touch(t + kPhaseGap, Event::Move, {float(x1), float(y1)});
            touch(t + 2 * kPhaseGap, Event::Release, {float(x1), float(y1)});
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
            // Only the starting lattice is checked. "swap 8 3 right" drags from (700, 240) to
            // (760, 240), past the last column.
            const eng::Vec2 from = Lattice_Centre(c, r), to = Lattice_Centre(c + dc, r + dr);
            touch(t, Event::Press, from);
            touch(t + kPhaseGap, Event::Move, to);
            touch(t + 2 * kPhaseGap, Event::Release, to);
        } else if (verb == "key") {
            std::string name;
            if (!(in >> name)) return fail("expected a key");
            const Key_Entry* k = nullptr;
            for (const Key_Entry& e : kKeys)
                if (name == e.name) k = &e;
            if (!k) return fail("unknown key \"" + name + "\"");
            Event& e = add(t, Event::Key);
            e.key = k->key;
            e.shift = k->shift;
        } else if (verb == "pad") {
            int pad = 0;
            std::string what;
            if (!Read_Int(in, pad) || pad < 0 || !(in >> what)) return fail("expected PAD and what it does");
            if (what == "added" || what == "removed") {
                add(t, what == "added" ? Event::Pad_Added : Event::Pad_Removed).pad = pad;
            } else if (what == "press" || what == "release") {
                std::string name;
                if (!(in >> name)) return fail("expected a button");
                const Button_Entry* b = nullptr;
                for (const Button_Entry& e : kButtons)
                    if (name == e.name) b = &e;
                if (!b) return fail("unknown button \"" + name + "\"");
                Event& e = add(t, what == "press" ? Event::Pad_Press : Event::Pad_Release);
                e.pad = pad;
                e.button = b->button;
            } else if (what == "stick") {
                std::string axis;
                double v = 0;
                if (!(in >> axis) || (axis != "x" && axis != "y")) return fail("expected the stick's x or y");
                if (!Read_Number(in, v) || v < -1 || v > 1) return fail("the stick goes from -1 to 1");
                Event& e = add(t, Event::Pad_Stick);
                e.pad = pad;
                e.axis = axis == "x" ? eng::PadAxis::LeftX : eng::PadAxis::LeftY;
                e.value = static_cast<float>(v);
            } else {
                return fail("a pad is added, removed, pressed, released or its stick moved");
            }
        } else {
            return fail("unknown verb \"" + verb + "\"");
        }
        // Each branch above reads just its own words, so this one test catches leftovers for all
        // timed verbs: "at 1 touch 400 200 1" fails here, as "touch" takes no number.
        if (in >> extra) return fail("unexpected \"" + extra + "\"");
    }
    // Split gestures can overlap later lines: "at 1 touch" releases at about 1.033, after an "at
    // 1.01 key enter" written below it. The sort must be stable so that inputs of the same time
    // keep their script order.
    std::stable_sort(out.begin(), out.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    events_ = std::move(out);
    next_ = 0;
    level_ = level;
    // Seeded() answers for "seed S" alone; a "seed48" script reports Has_State() instead.
    seeded_ = seeded && !has_state;
    seed_ = seed;
    has_state_ = has_state;
    state_ = state;
    profile_ = std::move(profile);
    end_at_ = end_at;
    return true;
}

bool LevelScript::Load_File(const std::string& path, std::string& error) {
    // Line ends arrive unconverted; a carriage return before the newline counts as white space
    // when words are read, so such files parse too.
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
    // All events due are sent in one call, in order, so a jump in `elapsed` delays inputs but
    // loses none.
    while (next_ < events_.size() && events_[next_].time <= elapsed + kDueSlack) {
        // `e` refers into events_, so nothing called from the switch may parse a new script into
        // this object.
        const Event& e = events_[next_++];
        switch (e.phase) {
        case Event::Press: d.touchBegan(e.touch, Design_To_Window(e.design)); break;
        case Event::Move: d.touchMoved(e.touch, Design_To_Window(e.design)); break;
        case Event::Release: d.touchEnded(e.touch, Design_To_Window(e.design)); break;
        case Event::Key: d.keyPressed(e.key, e.shift); break;
        case Event::Pad_Added: d.padAdded(e.pad); break;
        case Event::Pad_Removed: d.padRemoved(e.pad); break;
        case Event::Pad_Press: d.padButton(e.pad, e.button, true); break;
        case Event::Pad_Release: d.padButton(e.pad, e.button, false); break;
        case Event::Pad_Stick: d.padAxis(e.pad, e.axis, e.value); break;
        case Event::Background:
            // This goes to the level screen itself, not the director. With no level screen the
            // event is used up without effect.
            if (C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This()) hud->Pause_For_Background();
            break;
        }
    }
}
