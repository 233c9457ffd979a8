#include "Level_Player.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "Board_Check.h"
#include "C_Fight_Layer.h"
#include "C_Fight_Layer_2.h"
#include "C_Fight_Scene.h"
#include "Fight_Services.h"
#include "Harness.h"
#include "LevelDump.h"
#include "LevelRun.h"
#include "LevelScript.h"
#include "Meta_Links.h"
#include "Move_Finder.h"

namespace autoplay {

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

// Window pixels back to the design frame (the inverse of the level's letterbox).
eng::Vec2 Window_To_Design(eng::Vec2 window) {
    const eng::Vec2 o = LevelScript::Design_To_Window({0, 0});
    const eng::Vec2 one = LevelScript::Design_To_Window({800, 480});
    const float scale = (one.x - o.x) / 800.0f;
    return {(window.x - o.x) / scale, (window.y - o.y) / scale};
}

eng::MenuItem* Find_Button(eng::Node* root, const std::string& frame) {
    if (!root) return nullptr;
    for (eng::Node* child : root->getChildren()) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(child))
            if (item->normalImage() && item->normalImage()->frameName() == frame) return item;
        if (eng::MenuItem* found = Find_Button(child, frame)) return found;
    }
    return nullptr;
}

const char* Direction_Name(int d) {
    switch (d) {
    case 1: return "up";
    case 2: return "left";
    case 3: return "right";
    case 4: return "down";
    default: return "?";
    }
}

bool Board_Ready(C_Fight_Layer* board) {
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    return board && hud && board->IsBegin && board->IsBegin_Btn && board->IsCanTouch && !board->IsSettle &&
           !board->IsDown_Wait && board->End_State == 0 && !hud->IsPause && !hud->IsPropRun && !board->IsZhiYing;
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

    // The same start as the host's --level: links to the map, the seeded random source, the
    // level's scene built by LevelRun on a fresh profile.
    Meta_Install_Links();
    LevelRun run;
    LevelRun::Options lo;
    lo.level = o.level;
    lo.seeded = true;
    lo.seed = o.seed;
    std::string error;
    testkit::BootOptions boot;
    boot.resources = o.resources;
    boot.seed = o.seed;
    boot.profileInMemory = true;  // nothing on disk, nothing left behind however the run ends
    boot.firstScene = [&]() -> eng::Scene* {
        if (!run.Prepare(lo, error)) return nullptr;
        eng::Scene* scene = run.Build_Scene();
        // The bot plays the levels themselves, as a player who has seen their guides (the
        // guides have tests of their own); the board is built later, once its art is in.
        ALL_NewUser_ZhiYing = 60;
        return scene;
    };
    testkit::Harness h(boot);
    if (!error.empty()) {
        r.result = "no-level";
        r.failed = true;
        r.detail = error;
        done(r);
        return out;
    }

    Script_Writer script(o.script_file, o.level, o.seed);
    std::mt19937 rng(static_cast<unsigned>(o.seed * 7919 + o.level));
    const double origin = h.time();
    const double frame = h.frameLength();
    auto frames_done = [&] { return std::round((h.time() - origin) / frame); };
    size_t seen_messages = 0;
    const int rounds = std::max(1, o.rounds);
    for (int round = 1; round <= rounds; ++round) {
        r = Level_Result{};
        r.level = o.level;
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
        int ignored_drags = 0;
        bool swap_pending = false;
        bool expect_change = false;
        int score_before = 0, steps_before = 0;
        Move last{};

        while (r.result.empty()) {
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
            if (board && !cap_known) {
                // The level's budget plus room for the opening, the cascades and the frenzy.
                cap = ALL_XML_Scene.Get_IsTime() ? ALL_XML_Scene.Get_TimeNum() + 180
                                                 : ALL_XML_Scene.Get_StepNum() * 12.0 + 180;
                cap_known = true;
            }
            if (board) {
                r.mode = ALL_MoShi;
                r.timed = ALL_XML_Scene.Get_IsTime();
                r.score = board->Score_Num;
                r.moves_left = board->Step_Num;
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
                const eng::Vec2 p = testkit::Harness::centreOf(back);
                script.Add(frames_done(), "press", Window_To_Design(p), "turn down the extra moves");
                h.press(p);
                script.Add(frames_done(), "release", Window_To_Design(p));
                h.release(p);
                last_progress = now();
                h.step();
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
                h.step();
                continue;
            }
            last_progress = now();

            if (swap_pending) {
                swap_pending = false;
                const bool changed = board->Score_Num != score_before || board->Step_Num != steps_before;
                if (changed) {
                    ignored_drags = 0;
                } else if (expect_change) {
                    --r.swaps;
                    ++r.refused;
                    if (o.verbose)
                        std::fprintf(stderr, "  level %d: swap (%d, %d) %s was swapped back\n", o.level, last.x, last.y,
                                     Direction_Name(last.direction));
                }
            }

            if (o.check_board) {
                const std::vector<std::string> problems = Check_Quiet_Board(*board);
                if (!problems.empty()) {
                    std::ostringstream d;
                    d << "settled board at " << now() << " s after " << r.swaps << " swaps: " << problems.front();
                    if (problems.size() > 1) d << " (and " << problems.size() - 1 << " more)";
                    fail("board", d.str());
                    break;
                }
            }

            std::vector<Move> moves = Find_Moves(*board);
            Move move;
            if (!moves.empty()) {
                move = Choose(moves, rng);
            } else if (Stored_Move(*board, move)) {
                ++r.stored_used;
            } else {
                if (stuck_since < 0) stuck_since = now();
                if (now() - stuck_since > o.hang_seconds) {
                    fail("stuck", "the board takes input but has no possible move");
                    break;
                }
                h.step();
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
            std::ostringstream note;
            note << "swap " << move.x << " " << move.y << " " << Direction_Name(move.direction);
            if (o.verbose)
                std::fprintf(stderr, "  level %d at %.2f s: %s (value %d)\n", o.level, now(), note.str().c_str(),
                             move.value);
            script.Add(frames_done(), "press", from, note.str());
            h.press(LevelScript::Design_To_Window(from));
            script.Add(frames_done(), "move", to);
            h.move(LevelScript::Design_To_Window(to));
            script.Add(frames_done(), "release", to);
            h.release(LevelScript::Design_To_Window(to));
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
                h.step();
            }
        }
        r.seconds = now();
        if (!r.failed && round < rounds) {
            // The next round starts from the result panel's retry button, as a player would.
            C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
            eng::MenuItem* again = Find_Button(overlay ? overlay->Result_DiTu : nullptr, "Again.png");
            bool restarted = false;
            for (int attempt = 0; again && attempt < 5 && !restarted; ++attempt) {
                const eng::Vec2 p = testkit::Harness::centreOf(again);
                script.Add(frames_done(), "press", Window_To_Design(p), "retry");
                h.press(p);
                script.Add(frames_done(), "release", Window_To_Design(p));
                h.release(p);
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
