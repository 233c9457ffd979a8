/*
 * Drives one running level with random touches and reports the first thing that goes wrong. Run
 * builds the level and hands it to a Storm, whose loop plans a gesture, sends the touches that are
 * due, steps the harness one frame and then inspects the result. Gestures wait in a queue of
 * events stamped with frame numbers, so one gesture can spread over many frames. Touches sent are
 * also logged as script lines. The storm's random choices come from a single generator seeded from
 * the options.
 */
#include "Storm.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <random>
#include <sstream>

#include "Board_Check.h"
#include "Harness.h"
#include "Level_Start.h"
#include "Profiles.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "fight/C_Fight_Scene.h"
#include "fight/LevelScript.h"

namespace storm {

namespace {

// Buttons a storm never presses: they leave the level for the map (a player may, but then the
// storm would be storming the map) or move on to the next level.
bool Leaves_The_Level(const eng::MenuItem* item) {
    const eng::Sprite* look = item->normalImage();
    if (!look) return false;
    const std::string& frame = look->frameName();
    const std::string& image = look->imagePath();
    // Compares only the tail, so the folder in front of the image name does not matter. The size
    // test comes first because the unsigned subtraction would wrap on a shorter path.
    auto ends = [&image](const char* tail) {
        const std::string t(tail);
        return image.size() >= t.size() && image.compare(image.size() - t.size(), t.size(), t) == 0;
    };
    return frame == "Shout_Down.png" || frame == "Next.png" || ends("BTN_BackTo_GuanQiaChouse.png") ||
           ends("Back/BTN_Yes.png");
}

// One total over seven counters: a prop gained and another spent between two calls cancel out.
int Prop_Stock() {
    return ALL_Prop_Num_PaiPaiDan + ALL_Prop_Num_MiNiDan + ALL_Prop_Num_CaiSeDan + ALL_Prop_Num_ChongZuKa +
           ALL_Prop_Num_ZhiHuanKa + ALL_Prop_Num_ShiShaLou + ALL_Prop_Num_XiaoTieChui;
}

// Window pixels and the 800 x 480 design frame of the level screen.
eng::Vec2 To_Design(eng::Vec2 window) {
    // Inverts Design_To_Window from two mapped corners. The scale comes from the width alone, so
    // both axes must scale alike. If the corners map to (100, 0) and (1700, 960), the scale is 2
    // and window point (900, 480) becomes (400, 240).
    const eng::Vec2 o = LevelScript::Design_To_Window({0, 0});
    const eng::Vec2 one = LevelScript::Design_To_Window({800, 480});
    const float scale = (one.x - o.x) / 800.0f;
    return {(window.x - o.x) / scale, (window.y - o.y) / scale};
}

struct Event {
    long frame;  // the frame (counted from the level's start) before which it is sent
    LevelScript::Event::Phase phase;
    eng::Vec2 design;
};

class Storm {
public:
    // The options and the level start are kept by reference and must outlive the storm. Level and
    // profile enter the seed too: seed 1, level 2 with props gives 104729 + 262 + 7 = 104998.
    Storm(const Run_Options& o, testkit::Level_Start& start)
        : o_(o), h_(start.harness()), start_(start), rng_(static_cast<unsigned>(o.seed * 104729 + o.level * 131 + (o.props ? 7 : 0))) {}

    Run_Result Play() {
        script_ << "# storm: level " << o_.level << ", seed " << o_.seed << ", " << (o_.props ? "props" : "fresh")
                << " profile\n";
        // The cast drops a partial frame: 1 second at 0.3 seconds a frame gives 3 frames.
        const long last = static_cast<long>(o_.game_seconds / h_.frameLength());
        stock_ = Prop_Stock();
        for (long frame = 0; frame < last && !r_.failed; ++frame) {
            // Planning precedes sending, so a gesture can begin in the frame that planned it. The
            // frame is counted before Look, so a failure's time includes the frame that showed it.
            Plan(frame);
            Send(frame);
            h_.step();
            ++r_.frames;
            Look(frame);
        }
        r_.seconds = r_.frames * h_.frameLength();
        r_.quiet_checks = watch_.Quiet_Boards_Checked();
        // A failed run gets its script as well, ending with the '#' line that Fail adds.
        if (!o_.script_file.empty()) {
            std::ofstream f(o_.script_file);
            f << script_.str();
        }
        return r_;
    }

private:
    double Now() const { return h_.time(); }

    void Fail(const std::string& what) {
        // The first failure stands; later ones would hide the cause.
        if (r_.failed) return;
        r_.failed = true;
        r_.problem = what;
        r_.problem_at = r_.frames * h_.frameLength();
        script_ << "# " << what << "\n";
    }

    // Gives 0 to n - 1, as the distribution includes both ends; n must be at least 1.
    int Random(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int percent) { return Random(100) < percent; }

    eng::Vec2 Lattice_Point(int c, int r) const { return LevelScript::Lattice_Centre(c, r); }
    eng::Vec2 Board_Point() {
        return {190.0f + std::uniform_real_distribution<float>(0, 540)(rng_),
                30.0f + std::uniform_real_distribution<float>(0, 420)(rng_)};
    }

    void Queue(long frame, LevelScript::Event::Phase phase, eng::Vec2 design) { events_.push_back({frame, phase, design}); }
    void Tap(long frame, eng::Vec2 design) {
        Queue(frame, LevelScript::Event::Press, design);
        // The release comes 1 to 3 frames after the press, so the game steps at least once with
        // the touch down.
        Queue(frame + 1 + Random(3), LevelScript::Event::Release, design);
    }
    void Tap_Node(long frame, const eng::Node* node) {
        // The node's position is read now, at planning time, and turned into design coordinates
        // because the queue holds those. A null node queues nothing.
        if (node) Tap(frame, To_Design(testkit::Harness::centreOf(node)));
    }

    std::vector<eng::MenuItem*> Buttons() const {
        std::vector<eng::MenuItem*> out;
        for (eng::Node* n : h_.findAll([](eng::Node* n) { return dynamic_cast<eng::MenuItem*>(n) != nullptr; })) {
            auto* item = static_cast<eng::MenuItem*>(n);
            const auto* menu = dynamic_cast<const eng::Menu*>(item->getParent());
            if (!item->isEnabled() || !menu || !menu->isEnabled() || !testkit::Harness::onScreen(item)) continue;
            if (Leaves_The_Level(item)) continue;
            out.push_back(item);
        }
        return out;
    }

    // The next gesture, once the last one is over and a short pause has passed.
    void Plan(long frame) {
        // A gesture starts only when the queue has drained, so two gestures never interleave. A
        // pick that finds nothing to tap still counts as a gesture and uses up its pause.
        if (!events_.empty() || frame < next_gesture_) return;
        next_gesture_ = frame + Random(12);
        ++r_.gestures;
        C_Fight_Scene* scene = C_Fight_Scene::Get_FightScene_This();
        // The thresholds below are cumulative percentages: swaps take 35, drags 10, lattice taps
        // 15, holds 5, props 12, pause 5, help 3, buttons 10 and taps anywhere the last 5.
        const int pick = Random(100);
        const int c = Random(9), r = Random(7);
        if (pick < 35) {
            // A swap: press on a lattice's centre, onto a neighbour, release.
            static const int d[4][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
            const int k = Random(4);
            const long moved = frame + 1 + Random(3);
            Queue(frame, LevelScript::Event::Press, Lattice_Point(c, r));
            // The neighbour is not clamped: column 0 with {-1, 0} asks for column -1, so swaps
            // over the edge are tried too.
            Queue(moved, LevelScript::Event::Move, Lattice_Point(c + d[k][0], r + d[k][1]));
            Queue(moved + Random(3), LevelScript::Event::Release, Lattice_Point(c + d[k][0], r + d[k][1]));
        } else if (pick < 45) {
            // A drag from anywhere on the board to anywhere, in a few steps.
            Queue(frame, LevelScript::Event::Press, Board_Point());
            long f = frame;
            const int steps = 1 + Random(4);
            // f accumulates, so the moves fall on rising frames: from frame 100, advances of 2 and
            // 1 put them at 102 and 103.
            for (int i = 0; i < steps; ++i) Queue(f += 1 + Random(2), LevelScript::Event::Move, Board_Point());
            Queue(f + Random(2), LevelScript::Event::Release, Board_Point());
        } else if (pick < 60) {
            Tap(frame, Lattice_Point(c, r));
        } else if (pick < 65) {
            // A press held while other things happen, then dragged somewhere and let go.
            const long held = frame + 5 + Random(60);
            Queue(frame, LevelScript::Event::Press, Lattice_Point(c, r));
            Queue(held, LevelScript::Event::Move, Board_Point());
            Queue(held + 1 + Random(20), LevelScript::Event::Release, Board_Point());
            next_gesture_ = frame + 1 + Random(4);  // the next gesture's press ends this one
        } else if (pick < 77) {
            if (scene) Tap_Node(frame, scene->Prop_Item[Random(4)]);
        } else if (pick < 82) {
            if (scene && scene->Pause_Menu && !scene->Pause_Menu->getChildren().empty())
                Tap_Node(frame, scene->Pause_Menu->getChildren().front());
        } else if (pick < 85) {
            if (scene && scene->Help_Menu && !scene->Help_Menu->getChildren().empty())
                Tap_Node(frame, scene->Help_Menu->getChildren().front());
        } else if (pick < 95) {
            const std::vector<eng::MenuItem*> buttons = Buttons();
            // The empty test above guards this draw, since Random(0) would have no valid range.
            if (!buttons.empty()) Tap_Node(frame, buttons[static_cast<size_t>(Random(static_cast<int>(buttons.size())))]);
        } else {
            Tap(frame, {std::uniform_real_distribution<float>(0, 800)(rng_),
                        std::uniform_real_distribution<float>(0, 480)(rng_)});
        }
    }

    void Send(long frame) {
        // The sort must be stable: a move and its release may share a frame, and they have to
        // arrive in the order they were queued.
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
        eng::Director& d = eng::Director::get();
        while (!events_.empty() && events_.front().frame <= frame) {
            const Event e = events_.front();
            events_.pop_front();
            const eng::Vec2 p = LevelScript::Design_To_Window(e.design);
            const char* verb = "press";
            switch (e.phase) {
            case LevelScript::Event::Press: d.touchBegan(0, p); break;
            case LevelScript::Event::Move: d.touchMoved(0, p); verb = "move"; break;
            case LevelScript::Event::Release: d.touchEnded(0, p); verb = "release"; break;
            default: break;  // the storm only touches
            }
            ++r_.touches;
            watch_.Touched(Now());
            // The half frame puts the time mid-frame, away from both borders when rounded to four
            // decimals. Frame 10 after the start, at 0.02 seconds a frame, is written as 0.2100.
            char line[96];
            std::snprintf(line, sizeof line, "at %.4f %s %.1f %.1f\n", (frame - level_start_ + 0.5) * h_.frameLength(),
                          verb, e.design.x, e.design.y);
            script_ << line;
        }
    }

    // After the frame: the board check, message boxes, props spent, and a level that is over.
    void Look(long frame) {
        const auto& messages = h_.messages();
        // seen_messages_ carries over between frames, so each message is examined once. Searching
        // for "rror" matches both "Error" and "error".
        for (; seen_messages_ < messages.size(); ++seen_messages_)
            if (messages[seen_messages_].text.find("rror") != std::string::npos)
                Fail("message box \"" + messages[seen_messages_].text + "\"");
        const int stock = Prop_Stock();
        // Only drops count as use; a gain just moves the baseline. Stock going 10, 8, 9 adds 2.
        if (stock < stock_) r_.props_used += stock_ - stock;
        stock_ = stock;

        C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
        for (const std::string& p : watch_.Frame(board, Now())) {
            std::ostringstream s;
            s << "board: " << p;
            Fail(s.str());
            break;
        }
        if (r_.failed) return;

        // Play, or something to press: the level goes on. A level left, or one that shows
        // neither for a while, is started again the way the host starts it.
        const bool in_play = board && testkit::Board_In_Play(*board);
        const bool in_level = C_Fight_Scene::Get_FightScene_This() != nullptr;
        // Only a board in play resets the wait. Without one, the level restarts after 40 seconds
        // of game time, or after 60 frames if the fight scene is gone as well.
        if (in_play) {
            last_play_ = frame;
        } else if (frame - last_play_ > static_cast<long>(40 / h_.frameLength()) || (!in_level && frame - last_play_ > 60)) {
            // Queued touches were aimed at the old level, so they are dropped, and the pointer is
            // lifted in case a press was still down. This release is neither counted nor logged.
            events_.clear();
            eng::Director::get().touchEnded(0, {0, 0});
            // As the level's own retry does it: the old board stops before the new level is built.
            if (board) {
                board->unscheduleAll();
                board->unscheduleUpdate();
                board->stopAllActions();
                board->ALL_Fight_Layer_Clear();
            }
            eng::Director::get().replaceScene(start_.Build_Again());
            ++r_.level_starts;
            last_play_ = frame;
            // The next frame counts as frame 0 of the new level, matching the script note below.
            level_start_ = frame + 1;
            script_ << "# the level is started again here; the times below count from that start\n";
        }
    }

    const Run_Options& o_;
    testkit::Harness& h_;
    testkit::Level_Start& start_;
    std::mt19937 rng_;
    testkit::Board_Watch watch_;
    std::deque<Event> events_;
    long next_gesture_ = 0, last_play_ = 0, level_start_ = 0;
    size_t seen_messages_ = 0;
    int stock_ = 0;
    std::ostringstream script_;
    Run_Result r_;
};

}  // namespace

Run_Result Run(const Run_Options& o) {
    testkit::Level_Start::Options so;
    so.level = o.level;
    so.seed = o.seed;
    so.resources = o.resources;
    if (o.props) so.before_build = [] { testkit::Write_Props_Profile(); };
    testkit::Level_Start start(so);
    // A level that cannot be built is reported as a failed run with no frames played.
    if (!start.error().empty()) {
        Run_Result r;
        r.failed = true;
        r.problem = start.error();
        return r;
    }
    Storm storm(o, start);
    Run_Result r = storm.Play();
    // Clears whatever board is current at the end, while the level start that built it still
    // exists.
    if (C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This()) b->ALL_Fight_Layer_Clear();
    return r;
}

}  // namespace storm
