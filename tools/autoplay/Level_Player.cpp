#include "Level_Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "Board_Check.h"
#include "Bot.h"
#include "Harness.h"
#include "Move_Finder.h"
#include "Session.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"
#include "fight/LevelDump.h"
#include "fight/LevelScript.h"
#include "meta/LevelRun.h"

namespace autoplay {

using testkit::Move;

namespace {

// Drags the bot ignores in a row before it calls the board stuck (the board took no swap).
constexpr int kIgnoredDragsMax = 5;

// The touches played, as a script for `lattice-monsters --script` (docs/automation.md): each
// event is timed half a frame before the frame that handles it, the way the runner sends it.
// Without a file to write nothing is kept (a long run's memory stays flat).
class Script_Writer {
public:
    Script_Writer(const std::string& path, int level, long seed) : path_(path) {
        if (path_.empty()) return;
        text_ << "# autoplay: level " << level << ", seed " << seed << "\n";
        text_ << "# lattice-monsters --headless --level " << level << " --seed " << seed
              << " --script THIS_FILE --dump end.json\n";
    }
    void Add(double frames_done, const char* verb, eng::Vec2 design, const std::string& note = "") {
        if (path_.empty()) return;
        char line[160];
        std::snprintf(line, sizeof line, "at %.4f %s %.1f %.1f", (frames_done + 0.5) / 60.0, verb, design.x,
                      design.y);
        text_ << line;
        if (!note.empty()) text_ << "    # " << note;
        text_ << "\n";
    }
    void Comment(const std::string& c) {
        if (!path_.empty()) text_ << "# " << c << "\n";
    }
    bool Save() const {
        if (path_.empty()) return true;
        std::ofstream f(path_);
        f << text_.str();
        return bool(f);
    }

private:
    std::string path_;
    std::ostringstream text_;
};

const char* Direction_Name(int d) {
    switch (d) {
    case 1: return "up";
    case 2: return "left";
    case 3: return "right";
    case 4: return "down";
    default: return "?";
    }
}

// The three star markers of the score bar as the level screen placed them: no two overlap.
bool Markers_Apart(C_Fight_Scene& hud) {
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            const eng::Sprite* p = hud.Star_True[a];
            const eng::Sprite* q = hud.Star_True[b];
            if (!p || !q) continue;
            const eng::Size sp = p->getContentSize(), sq = q->getContentSize();
            const float dx = std::fabs(p->getPositionX() - q->getPositionX());
            const float dy = std::fabs(p->getPositionY() - q->getPositionY());
            if (dx < (sp.width + sq.width) / 2 && dy < (sp.height + sq.height) / 2) return false;
        }
    return true;
}

}  // namespace

Level_Result Play_Level(const Play_Options& o) {
    Play_Options one = o;
    one.rounds = 1;
    return Play_Rounds(one).front();
}

std::vector<Level_Result> Play_Rounds(const Play_Options& o, const std::function<void(const Level_Result&)>& each) {
    std::vector<Level_Result> out;
    auto done = [&](const Level_Result& result) {
        if (each) each(result);
        else out.push_back(result);
    };
    Level_Result r;
    r.level = o.level;
    r.seed = o.seed;
    std::unique_ptr<Policy> policy = Make_Policy(o.policy);
    if (!policy) {
        r.result = "no-level";
        r.failed = true;
        r.detail = "no policy called \"" + o.policy + "\"";
        done(r);
        return out;
    }

    Level_Session session(o.level, o.seed, o.resources, o.props);
    testkit::Harness& h = session.Harness();
    if (!session.Error().empty()) {
        r.result = "no-level";
        r.failed = true;
        r.detail = session.Error();
        done(r);
        return out;
    }

    // The board check runs after every frame the bot lets pass; its first finding ends the round.
    testkit::Board_Watch watch;
    std::string board_fault;
    auto after_frame = [&] {
        if (!o.check_board || !board_fault.empty()) return;
        const std::vector<std::string> problems = watch.Frame(C_Fight_Layer::Get_FightLayer_This(), h.time());
        if (problems.empty()) return;
        std::ostringstream d;
        d << problems.front();
        if (problems.size() > 1) d << " (and " << problems.size() - 1 << " more)";
        board_fault = d.str();
    };
    auto step = [&] {
        h.step();
        after_frame();
    };
    if (o.fast) eng::Director::get().setDrawing(false);
    // Waits one frame, or on the fast path until the next frame that has something to do,
    // never past the moment `until` (game seconds on the harness's clock) nor the next frame
    // the board check wants to see.
    auto wait = [&](double until) {
        if (o.fast) {
            const double frames = (until - h.time()) / h.frameLength();
            const int limit = frames > 1e6 ? 1000000 : static_cast<int>(frames) - 2;
            if (limit > 0) h.skipQuiet(limit);
        }
        step();
    };
    auto press = [&](eng::Vec2 p) {
        watch.Touched(h.time());
        h.press(p);
        after_frame();
    };
    auto move_to = [&](eng::Vec2 p) {
        watch.Touched(h.time());
        h.move(p);
        after_frame();
    };
    auto release = [&](eng::Vec2 p) {
        watch.Touched(h.time());
        h.release(p);
        after_frame();
    };

    Script_Writer script(o.script_file, o.level, o.seed);
    std::mt19937 rng(static_cast<unsigned>(o.bot_seed >= 0 ? o.bot_seed : o.seed * 7919 + o.level));
    const double origin = h.time();
    const double frame = h.frameLength();
    auto frames_done = [&] { return std::round((h.time() - origin) / frame); };
    // A tap where a player's finger would go, in design units, written to the script too.
    auto tap_design = [&](eng::Vec2 design, const std::string& note) {
        const eng::Vec2 p = LevelScript::Design_To_Window(design);
        script.Add(frames_done(), "press", design, note);
        press(p);
        script.Add(frames_done(), "release", design);
        release(p);
    };
    auto tap_window = [&](eng::Vec2 p, const std::string& note) { tap_design(Window_To_Design(p), note); };
    size_t seen_messages = 0;
    const int rounds = std::max(1, o.rounds);
    for (int round = 1; round <= rounds; ++round) {
        r = Level_Result{};
        r.level = o.level;
        r.seed = o.seed;
        r.round = round;
        // What the back end heard and showed belongs to one round: a long run stays flat.
        if (round > 1) {
            h.clearRecords();
            seen_messages = 0;
        }
        const double start = h.time();
        auto now = [&] { return h.time() - start; };
        auto fail = [&](const std::string& result, const std::string& detail) {
            r.result = result;
            r.failed = true;
            r.detail = detail;
        };

        double cap = o.max_seconds;
        bool cap_known = cap >= 0;
        double last_progress = 0;
        double stuck_since = -1;
        double last_swap_at = -1e9;
        bool decided = false;
        int ignored_drags = 0;
        bool swap_pending = false;
        bool expect_change = false;
        int score_before = 0, steps_before = 0;
        bool refused_prop[4] = {};
        Move last{};

        while (r.result.empty()) {
            if (!board_fault.empty()) {
                std::ostringstream d;
                d << "at " << now() << " s after " << r.swaps << " swaps: " << board_fault;
                fail("board", d.str());
                break;
            }
            // Message boxes: an internal inconsistency reports "... is error" (or "Score is Error").
            const auto& messages = h.messages();
            for (; seen_messages < messages.size(); ++seen_messages) {
                const std::string& text = messages[seen_messages].text;
                r.messages.push_back(text);
                if (text.find("rror") != std::string::npos && r.result.empty())
                    fail("error-box", "message box \"" + text + "\" at " + std::to_string(now()) + " s");
            }
            if (!r.result.empty()) break;

            C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
            C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
            if (board && !cap_known) {
                // The level's budget plus room for the opening, the cascades and the frenzy, at
                // the bot's pace on timed levels.
                cap = ALL_XML_Scene.Get_IsTime() ? ALL_XML_Scene.Get_TimeNum() + 180
                                                 : ALL_XML_Scene.Get_StepNum() * 12.0 + 180;
                cap_known = true;
            }
            if (board && hud) {
                r.mode = ALL_MoShi;
                r.timed = ALL_XML_Scene.Get_IsTime();
                r.score = board->Score_Num;
                r.moves_left = board->Step_Num;
                r.reshuffles = board->Reshuffle_Count;
                r.budget = r.timed ? static_cast<int>(ALL_XML_Scene.Get_TimeNum()) : ALL_XML_Scene.Get_StepNum();
                for (int n = 0; n < 3; ++n) r.thresholds[n] = ALL_XML_Scene.Get_LevelScore(n + 1);
                r.markers_apart = Markers_Apart(*hud);
                if (!decided && board->End_State != 0) {
                    // The moment the result is decided: what the budget had given until then.
                    decided = true;
                    r.decided_before_swap = r.swaps == 0 && !swap_pending;
                    r.used = r.timed ? hud->Time_Max - std::max(0.0f, hud->Time_Num)
                                     : ALL_XML_Scene.Get_StepNum() - std::max(0, board->Step_Num);
                }
            }

            const std::string panel = LevelDump::Open_Panel();
            if (panel == "victory" || panel == "defeat") {
                r.result = panel == "victory" ? "won" : "lost";
                r.stars = My_GetInt("GuanQia_" + std::to_string(o.level) + "_Level");
                // A first win on a fresh profile saves the stars its score earned.
                int earned = 0;
                for (int n = 1; n <= 3; ++n)
                    if (r.score >= ALL_XML_Scene.Get_LevelScore(n)) earned = n;
                if (r.result == "won" && round == 1 && r.stars != earned) {
                    std::ostringstream d;
                    d << "won with " << r.score << " points, thresholds " << ALL_XML_Scene.Get_LevelScore(1) << "/"
                      << ALL_XML_Scene.Get_LevelScore(2) << "/" << ALL_XML_Scene.Get_LevelScore(3) << ", but "
                      << r.stars << " stars were saved";
                    fail("result", d.str());
                }
                if (r.result == "won") r.stars = earned;  // later rounds: this game's own stars
                else r.stars = 0;
                break;
            }
            if (panel == "extra_moves") {
                // No diamonds are spent: the offer is turned down as a player without them would.
                C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
                eng::MenuItem* back = Find_Button(overlay ? overlay->Step_ZengJia_DiTu : nullptr, "Back.png");
                if (!back) {
                    fail("stuck", "the extra-moves offer has no way back");
                    break;
                }
                tap_window(testkit::Harness::centreOf(back), "turn down the extra moves");
                last_progress = now();
                step();
                continue;
            }
            if (panel != "none") {
                fail("stuck", "unexpected panel \"" + panel + "\"");
                break;
            }
            if (cap_known && now() > cap) {
                char d[96];
                std::snprintf(d, sizeof d, "no result after %.0f game seconds", cap);
                fail("timeout", d);
                break;
            }

            if (!Board_Ready(board)) {
                if (now() - last_progress > o.hang_seconds) {
                    std::ostringstream d;
                    d << "the board has not taken input for " << o.hang_seconds << " game seconds";
                    if (board)
                        d << " (IsCanTouch " << board->IsCanTouch << ", IsSettle " << board->IsSettle << ", IsDown_Wait "
                          << board->IsDown_Wait << ", End_State " << board->End_State << ", KuangHuan_IsOver "
                          << board->KuangHuan_IsOver << ", MiNiDan_IsWait " << board->MiNiDan_IsWait
                          << ", TowMiNiDan_IsWait " << board->TowMiNiDan_IsWait << ")";
                    else d << " (no board)";
                    fail("hang", d.str());
                    break;
                }
                wait(start + std::min(last_progress + o.hang_seconds, cap_known ? cap : 1e9));
                continue;
            }
            last_progress = now();

            if (swap_pending) {
                swap_pending = false;
                const bool changed = board->Score_Num != score_before || board->Step_Num != steps_before;
                if (changed) {
                    ignored_drags = 0;
                    for (bool& p : refused_prop) p = false;  // a new board: every prop may work again
                } else if (expect_change) {
                    --r.swaps;
                    ++r.refused;
                    if (o.verbose)
                        std::fprintf(stderr, "  level %d: swap (%d, %d) %s was swapped back\n", o.level, last.x, last.y,
                                     Direction_Name(last.direction));
                }
            }
            // A person takes a moment to see the board and make the move: on a timed level the
            // clock runs while the bot waits for its pace.
            if (r.timed && now() - last_swap_at < o.pace_seconds) {
                wait(start + last_swap_at + o.pace_seconds);
                continue;
            }

            if (o.each_turn) o.each_turn();
            Situation situation;
            Read_Situation(o.level, situation);
            for (int s = 0; s < 4; ++s)
                if (refused_prop[s]) situation.prop_stock[s] = 0;
            Action action = policy->Decide(situation, rng);

            if (action.type == Action::Type::Prop) {
                // The prop bar's button, then the lattices an aimed prop wants. A press the game
                // does not take (the prop cannot be used now) leaves the stock as it was.
                eng::MenuItem* item = hud->Prop_Item[action.slot - 1];
                int* stock = ALL_Prop_Num(action.prop);
                const int stock_before = *stock;
                if (o.verbose)
                    std::fprintf(stderr, "  level %d at %.2f s: prop %d in slot %d at (%d, %d) (%d, %d) (%s)\n", o.level,
                                 now(), action.prop, action.slot, action.x1, action.y1, action.x2, action.y2,
                                 action.why.c_str());
                tap_window(testkit::Harness::centreOf(item), "prop " + std::to_string(action.prop));
                if (*stock == stock_before) {
                    refused_prop[action.slot - 1] = true;
                    step();
                    continue;
                }
                ++r.props_used;
                if (action.prop == 7 || action.prop == 5)
                    tap_design(LevelScript::Lattice_Centre(action.x1, action.y1), "aim");
                if (action.prop == 5) tap_design(LevelScript::Lattice_Centre(action.x2, action.y2), "aim");
                step();
                continue;
            }

            Move move;
            if (action.type == Action::Type::Swap) {
                move = action.swap;
                if (action.why == "the board's stored move") ++r.stored_used;
            } else if (testkit::Stored_Move(*board, move)) {
                ++r.stored_used;
            } else {
                if (stuck_since < 0) stuck_since = now();
                if (now() - stuck_since > o.hang_seconds) {
                    fail("stuck", "the board takes input but has no possible move");
                    break;
                }
                step();
                continue;
            }
            stuck_since = -1;

            // The drag: press on the lattice's centre, move onto the neighbour's, release there.
            const eng::Vec2 from = LevelScript::Lattice_Centre(move.x, move.y);
            const eng::Vec2 to = LevelScript::Lattice_Centre(move.tx, move.ty);
            score_before = board->Score_Num;
            steps_before = board->Step_Num;
            last = move;
            expect_change = true;
            last_swap_at = now();
            std::ostringstream note;
            note << "swap " << move.x << " " << move.y << " " << Direction_Name(move.direction);
            if (o.verbose)
                std::fprintf(stderr, "  level %d at %.2f s: %s (value %.1f)\n", o.level, now(), note.str().c_str(),
                             action.value);
            script.Add(frames_done(), "press", from, note.str());
            press(LevelScript::Design_To_Window(from));
            script.Add(frames_done(), "move", to);
            move_to(LevelScript::Design_To_Window(to));
            script.Add(frames_done(), "release", to);
            release(LevelScript::Design_To_Window(to));
            swap_pending = true;
            ++r.swaps;
            if (Board_Ready(board) && board->Score_Num == score_before) {
                // The board did not take the drag at all.
                swap_pending = false;
                --r.swaps;
                if (++ignored_drags >= kIgnoredDragsMax) {
                    fail("stuck", "the board takes input but ignores every drag (last: " + note.str() + ")");
                    break;
                }
                step();
            }
        }
        r.seconds = now();
        if (!r.failed && round < rounds) {
            // The next round starts from the result panel's retry button, as a player would,
            // with the same props in stock as the first.
            Give_Props(o.props);
            C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
            eng::MenuItem* again = Find_Button(overlay ? overlay->Result_DiTu : nullptr, "Again.png");
            bool restarted = false;
            for (int attempt = 0; again && attempt < 5 && !restarted; ++attempt) {
                tap_window(testkit::Harness::centreOf(again), "retry");
                // A new board may well take the freed one's address: the panel going and a
                // board in play tell that the level started again.
                restarted = h.runUntil([] {
                    C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This();
                    return b && b->End_State == 0 && LevelDump::Open_Panel() == "none";
                }, 2);
                if (!restarted) {
                    overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
                    again = Find_Button(overlay ? overlay->Result_DiTu : nullptr, "Again.png");
                }
            }
            if (!restarted) {
                r.failed = true;
                r.detail = "the result panel's retry did not restart the level (" + r.result + ")";
                r.result = "stuck";
            }
        }
        done(r);
        if (r.failed) break;
    }
    if (!script.Save()) std::fprintf(stderr, "autoplay: cannot write %s\n", o.script_file.c_str());
    return out;
}

}  // namespace autoplay
