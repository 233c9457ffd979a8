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
#include "common/Prop_Record.h"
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
    case Dir::Up: return "up";
    case Dir::Left: return "left";
    case Dir::Right: return "right";
    case Dir::Down: return "down";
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

// One level's rounds as one bot plays them: the harness, the touches it makes and what it
// keeps from one turn to the next.
class Round_Player {
public:
    Round_Player(const Play_Options& o, testkit::Harness& h, Policy& policy)
        : o_(o), h_(h), policy_(policy), script_(o.script_file, o.level, o.seed),
          rng_(static_cast<unsigned>(o.bot_seed >= 0 ? o.bot_seed : o.seed * 7919 + o.level)), origin_(h.time()),
          frame_(h.frameLength()) {}

    // One round, until a result panel shows or a fault ends it; then, unless it was the last or
    // failed, the retry that starts the next.
    Level_Result Play(int round, int rounds);
    bool Save_Script() const { return script_.Save(); }

private:
    // What one round keeps between turns.
    struct Round {
        Level_Result r;
        double start = 0;  // harness time at the round's start
        double cap = -1;   // game seconds the round may take
        bool cap_known = false;
        double last_progress = 0;  // the last time the board took input (or a panel was answered)
        double stuck_since = -1;   // since when the board takes input but offers no move
        double last_swap_at = -1e9;
        bool decided = false;  // the result is decided (the budget used is taken then)
        int ignored_drags = 0;
        bool swap_pending = false;  // a drag was made; the next turn sees whether the board took it
        bool expect_change = false;
        int score_before = 0, steps_before = 0;
        bool refused_prop[4] = {};  // slots whose prop the game would not take on this board
        Move last{};
    };

    // ---- frames and touches: the board check runs after every frame the bot lets pass; its
    // first finding ends the round.
    void After_Frame();
    void Step() {
        h_.step();
        After_Frame();
    }
    void Wait(double until);
    void Press(eng::Vec2 p) {
        watch_.Touched(h_.time());
        h_.press(p);
        After_Frame();
    }
    void Move_To(eng::Vec2 p) {
        watch_.Touched(h_.time());
        h_.move(p);
        After_Frame();
    }
    void Release(eng::Vec2 p) {
        watch_.Touched(h_.time());
        h_.release(p);
        After_Frame();
    }
    double Frames_Done() const { return std::round((h_.time() - origin_) / frame_); }
    void Tap_Design(eng::Vec2 design, const std::string& note);
    void Tap_Window(eng::Vec2 p, const std::string& note) { Tap_Design(Window_To_Design(p), note); }

    // ---- one turn, in its steps; each step that ends the turn returns true.
    double Now() const { return h_.time() - g_.start; }
    void Fail(const std::string& result, const std::string& detail) {
        g_.r.result = result;
        g_.r.failed = true;
        g_.r.detail = detail;
    }
    void Take_Turn(int round);
    bool Faults_Seen();
    void Read_Level(C_Fight_Layer* board, C_Fight_Scene* hud);
    bool Panel_Answered(int round);
    bool Over_Cap();
    void Wait_For_Board(C_Fight_Layer* board);
    void Judge_Last_Swap(C_Fight_Layer* board);
    void Use_Prop(const Action& action, C_Fight_Scene* hud);
    bool Choose_Move(const Action& action, C_Fight_Layer* board, Move& move);
    void Drag(const Move& move, const Action& action, C_Fight_Layer* board);
    void Retry();

    const Play_Options& o_;
    testkit::Harness& h_;
    Policy& policy_;
    Script_Writer script_;
    std::mt19937 rng_;
    const double origin_;
    const double frame_;
    testkit::Board_Watch watch_;
    std::string board_fault_;
    size_t seen_messages_ = 0;
    Round g_;  // the round being played
};

void Round_Player::After_Frame() {
    if (!o_.check_board || !board_fault_.empty()) return;
    const std::vector<std::string> problems = watch_.Frame(C_Fight_Layer::Get_FightLayer_This(), h_.time());
    if (problems.empty()) return;
    std::ostringstream d;
    d << problems.front();
    if (problems.size() > 1) d << " (and " << problems.size() - 1 << " more)";
    board_fault_ = d.str();
}

// Waits one frame, or on the fast path until the next frame that has something to do, never
// past the moment `until` (game seconds on the harness's clock) nor the next frame the board
// check wants to see.
void Round_Player::Wait(double until) {
    if (o_.fast) {
        const double frames = (until - h_.time()) / h_.frameLength();
        const int limit = frames > 1e6 ? 1000000 : static_cast<int>(frames) - 2;
        if (limit > 0) h_.skipQuiet(limit);
    }
    Step();
}

// A tap where a player's finger would go, in design units, written to the script too.
void Round_Player::Tap_Design(eng::Vec2 design, const std::string& note) {
    const eng::Vec2 p = LevelScript::Design_To_Window(design);
    script_.Add(Frames_Done(), "press", design, note);
    Press(p);
    script_.Add(Frames_Done(), "release", design);
    Release(p);
}

Level_Result Round_Player::Play(int round, int rounds) {
    g_ = Round{};
    g_.r.level = o_.level;
    g_.r.seed = o_.seed;
    g_.r.round = round;
    // What the back end heard and showed belongs to one round: a long run stays flat.
    if (round > 1) {
        h_.clearRecords();
        seen_messages_ = 0;
    }
    g_.start = h_.time();
    g_.cap = o_.max_seconds;
    g_.cap_known = g_.cap >= 0;
    while (g_.r.result.empty()) Take_Turn(round);
    g_.r.seconds = Now();
    if (!g_.r.failed && round < rounds) Retry();
    return g_.r;
}

void Round_Player::Take_Turn(int round) {
    if (Faults_Seen()) return;
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    Read_Level(board, hud);
    if (Panel_Answered(round) || Over_Cap()) return;
    if (!Board_Ready(board)) {
        Wait_For_Board(board);
        return;
    }
    g_.last_progress = Now();
    Judge_Last_Swap(board);
    // A person takes a moment to see the board and make the move: on a timed level the clock
    // runs while the bot waits for its pace.
    if (g_.r.timed && Now() - g_.last_swap_at < o_.pace_seconds) {
        Wait(g_.start + g_.last_swap_at + o_.pace_seconds);
        return;
    }

    if (o_.each_turn) o_.each_turn();
    Situation situation;
    Read_Situation(o_.level, situation);
    for (int s = 0; s < 4; ++s)
        if (g_.refused_prop[s]) situation.prop_stock[s] = 0;
    const Action action = policy_.Decide(situation, rng_);
    if (action.type == Action::Type::Prop) {
        Use_Prop(action, hud);
        return;
    }
    Move move;
    if (Choose_Move(action, board, move)) Drag(move, action, board);
}

// A board check's finding, or a message box: an internal inconsistency reports "... is error"
// (or "Score is Error").
bool Round_Player::Faults_Seen() {
    Level_Result& r = g_.r;
    if (!board_fault_.empty()) {
        std::ostringstream d;
        d << "at " << Now() << " s after " << r.swaps << " swaps: " << board_fault_;
        Fail("board", d.str());
        return true;
    }
    const auto& messages = h_.messages();
    for (; seen_messages_ < messages.size(); ++seen_messages_) {
        const std::string& text = messages[seen_messages_].text;
        r.messages.push_back(text);
        if (text.find("rror") != std::string::npos && r.result.empty())
            Fail("error-box", "message box \"" + text + "\" at " + std::to_string(Now()) + " s");
    }
    return !r.result.empty();
}

// The level's figures as they stand, and the budget used at the moment the result is decided.
void Round_Player::Read_Level(C_Fight_Layer* board, C_Fight_Scene* hud) {
    Level_Result& r = g_.r;
    if (board && !g_.cap_known) {
        // The level's budget plus room for the opening, the cascades and the frenzy, at the
        // bot's pace on timed levels.
        g_.cap = ALL_XML_Scene.Get_IsTime() ? ALL_XML_Scene.Get_TimeNum() + 180 : ALL_XML_Scene.Get_StepNum() * 12.0 + 180;
        g_.cap_known = true;
    }
    if (!board || !hud) return;
    r.mode = ALL_MoShi;
    r.timed = ALL_XML_Scene.Get_IsTime();
    r.score = board->Score_Num;
    r.moves_left = board->Step_Num;
    r.reshuffles = board->Reshuffle_Count;
    r.budget = r.timed ? static_cast<int>(ALL_XML_Scene.Get_TimeNum()) : ALL_XML_Scene.Get_StepNum();
    for (int n = 0; n < 3; ++n) r.thresholds[n] = ALL_XML_Scene.Get_LevelScore(n + 1);
    r.markers_apart = Markers_Apart(*hud);
    if (!g_.decided && board->End_State != Level_End::Playing) {
        // The moment the result is decided: what the budget had given until then.
        g_.decided = true;
        r.decided_before_swap = r.swaps == 0 && !g_.swap_pending;
        r.used = r.timed ? hud->Time_Max - std::max(0.0f, hud->Time_Num)
                         : ALL_XML_Scene.Get_StepNum() - std::max(0, board->Step_Num);
    }
}

// A result panel ends the round; the extra-moves offer is turned down; any other panel is a
// fault.
bool Round_Player::Panel_Answered(int round) {
    Level_Result& r = g_.r;
    const std::string panel = LevelDump::Open_Panel();
    if (panel == "victory" || panel == "defeat") {
        r.result = panel == "victory" ? "won" : "lost";
        r.stars = My_GetInt("GuanQia_" + std::to_string(o_.level) + "_Level");
        // A first win on a fresh profile saves the stars its score earned.
        int earned = 0;
        for (int n = 1; n <= 3; ++n)
            if (r.score >= ALL_XML_Scene.Get_LevelScore(n)) earned = n;
        if (r.result == "won" && round == 1 && r.stars != earned) {
            std::ostringstream d;
            d << "won with " << r.score << " points, thresholds " << ALL_XML_Scene.Get_LevelScore(1) << "/"
              << ALL_XML_Scene.Get_LevelScore(2) << "/" << ALL_XML_Scene.Get_LevelScore(3) << ", but " << r.stars
              << " stars were saved";
            Fail("result", d.str());
        }
        if (r.result == "won") r.stars = earned;  // later rounds: this game's own stars
        else r.stars = 0;
        return true;
    }
    if (panel == "extra_moves") {
        // No diamonds are spent: the offer is turned down as a player without them would.
        C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
        eng::MenuItem* back = Find_Button(overlay ? overlay->Step_ZengJia_DiTu : nullptr, "Back.png");
        if (!back) {
            Fail("stuck", "the extra-moves offer has no way back");
            return true;
        }
        Tap_Window(testkit::Harness::centreOf(back), "turn down the extra moves");
        g_.last_progress = Now();
        Step();
        return true;
    }
    if (panel != "none") {
        Fail("stuck", "unexpected panel \"" + panel + "\"");
        return true;
    }
    return false;
}

bool Round_Player::Over_Cap() {
    if (!g_.cap_known || Now() <= g_.cap) return false;
    char d[96];
    std::snprintf(d, sizeof d, "no result after %.0f game seconds", g_.cap);
    Fail("timeout", d);
    return true;
}

// The board takes no input: a frame passes (or, on the fast path, the quiet ones up to the
// hang limit), unless it has waited for too long.
void Round_Player::Wait_For_Board(C_Fight_Layer* board) {
    if (Now() - g_.last_progress > o_.hang_seconds) {
        std::ostringstream d;
        d << "the board has not taken input for " << o_.hang_seconds << " game seconds";
        if (board)
            d << " (IsCanTouch " << board->IsCanTouch << ", IsSettle " << board->IsSettle << ", IsDown_Wait "
              << board->IsDown_Wait << ", End_State " << board->End_State << ", KuangHuan_IsOver "
              << board->KuangHuan_IsOver << ", MiNiDan_IsWait " << board->MiNiDan_IsWait << ", TowMiNiDan_IsWait "
              << board->TowMiNiDan_IsWait << ")";
        else d << " (no board)";
        Fail("hang", d.str());
        return;
    }
    Wait(g_.start + std::min(g_.last_progress + o_.hang_seconds, g_.cap_known ? g_.cap : 1e9));
}

// Whether the last drag changed the board, or was swapped back.
void Round_Player::Judge_Last_Swap(C_Fight_Layer* board) {
    if (!g_.swap_pending) return;
    g_.swap_pending = false;
    const bool changed = board->Score_Num != g_.score_before || board->Step_Num != g_.steps_before;
    if (changed) {
        g_.ignored_drags = 0;
        for (bool& p : g_.refused_prop) p = false;  // a new board: every prop may work again
    } else if (g_.expect_change) {
        --g_.r.swaps;
        ++g_.r.refused;
        if (o_.verbose)
            std::fprintf(stderr, "  level %d: swap (%d, %d) %s was swapped back\n", o_.level, g_.last.x, g_.last.y,
                         Direction_Name(g_.last.direction));
    }
}

// The prop bar's button, then the lattices an aimed prop wants. A press the game does not take
// (the prop cannot be used now) leaves the stock as it was.
void Round_Player::Use_Prop(const Action& action, C_Fight_Scene* hud) {
    eng::MenuItem* item = hud->Prop_Item[action.slot - 1];
    int* stock = ALL_Prop_Num(action.prop);
    const int stock_before = *stock;
    if (o_.verbose)
        std::fprintf(stderr, "  level %d at %.2f s: prop %d in slot %d at (%d, %d) (%d, %d) (%s)\n", o_.level, Now(),
                     action.prop, action.slot, action.x1, action.y1, action.x2, action.y2, action.why.c_str());
    Tap_Window(testkit::Harness::centreOf(item), "prop " + std::to_string(action.prop));
    if (*stock == stock_before) {
        g_.refused_prop[action.slot - 1] = true;
        Step();
        return;
    }
    ++g_.r.props_used;
    if (action.prop == Prop::XiaoTieChui || action.prop == Prop::ZhiHuanKa)
        Tap_Design(LevelScript::Lattice_Centre(action.x1, action.y1), "aim");
    if (action.prop == Prop::ZhiHuanKa) Tap_Design(LevelScript::Lattice_Centre(action.x2, action.y2), "aim");
    Step();
}

// The policy's swap, or else the board's stored move; without either a frame passes, and a
// board that offers no move for too long is stuck. False: no drag this turn.
bool Round_Player::Choose_Move(const Action& action, C_Fight_Layer* board, Move& move) {
    if (action.type == Action::Type::Swap) {
        move = action.swap;
        if (action.why == "the board's stored move") ++g_.r.stored_used;
    } else if (testkit::Stored_Move(*board, move)) {
        ++g_.r.stored_used;
    } else {
        if (g_.stuck_since < 0) g_.stuck_since = Now();
        if (Now() - g_.stuck_since > o_.hang_seconds) {
            Fail("stuck", "the board takes input but has no possible move");
            return false;
        }
        Step();
        return false;
    }
    g_.stuck_since = -1;
    return true;
}

// The drag: press on the lattice's centre, move onto the neighbour's, release there.
void Round_Player::Drag(const Move& move, const Action& action, C_Fight_Layer* board) {
    Level_Result& r = g_.r;
    const eng::Vec2 from = LevelScript::Lattice_Centre(move.x, move.y);
    const eng::Vec2 to = LevelScript::Lattice_Centre(move.tx, move.ty);
    g_.score_before = board->Score_Num;
    g_.steps_before = board->Step_Num;
    g_.last = move;
    g_.expect_change = true;
    g_.last_swap_at = Now();
    std::ostringstream note;
    note << "swap " << move.x << " " << move.y << " " << Direction_Name(move.direction);
    if (o_.verbose)
        std::fprintf(stderr, "  level %d at %.2f s: %s (value %.1f)\n", o_.level, Now(), note.str().c_str(),
                     action.value);
    script_.Add(Frames_Done(), "press", from, note.str());
    Press(LevelScript::Design_To_Window(from));
    script_.Add(Frames_Done(), "move", to);
    Move_To(LevelScript::Design_To_Window(to));
    script_.Add(Frames_Done(), "release", to);
    Release(LevelScript::Design_To_Window(to));
    g_.swap_pending = true;
    ++r.swaps;
    if (Board_Ready(board) && board->Score_Num == g_.score_before) {
        // The board did not take the drag at all.
        g_.swap_pending = false;
        --r.swaps;
        if (++g_.ignored_drags >= kIgnoredDragsMax) {
            Fail("stuck", "the board takes input but ignores every drag (last: " + note.str() + ")");
            return;
        }
        Step();
    }
}

// The next round starts from the result panel's retry button, as a player would, with the same
// props in stock as the first.
void Round_Player::Retry() {
    Level_Result& r = g_.r;
    Give_Props(o_.props);
    C_Fight_Layer_2* overlay = C_Fight_Layer_2::Get_FightLayer_2_This();
    eng::MenuItem* again = Find_Button(overlay ? overlay->Result_DiTu : nullptr, "Again.png");
    bool restarted = false;
    for (int attempt = 0; again && attempt < 5 && !restarted; ++attempt) {
        Tap_Window(testkit::Harness::centreOf(again), "retry");
        // A new board may well take the freed one's address: the panel going and a board in
        // play tell that the level started again.
        restarted = h_.runUntil([] {
            C_Fight_Layer* b = C_Fight_Layer::Get_FightLayer_This();
            return b && b->End_State == Level_End::Playing && LevelDump::Open_Panel() == "none";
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
    auto refused = [&](const std::string& detail) {
        Level_Result r;
        r.level = o.level;
        r.seed = o.seed;
        r.result = "no-level";
        r.failed = true;
        r.detail = detail;
        done(r);
        return out;
    };
    std::unique_ptr<Policy> policy = Make_Policy(o.policy);
    if (!policy) return refused("no policy called \"" + o.policy + "\"");
    Level_Session session(o.level, o.seed, o.resources, o.props);
    if (!session.Error().empty()) return refused(session.Error());

    if (o.fast) eng::Director::get().setDrawing(false);
    Round_Player player(o, session.Harness(), *policy);
    const int rounds = std::max(1, o.rounds);
    for (int round = 1; round <= rounds; ++round) {
        const Level_Result r = player.Play(round, rounds);
        done(r);
        if (r.failed) break;
    }
    if (!player.Save_Script()) std::fprintf(stderr, "autoplay: cannot write %s\n", o.script_file.c_str());
    return out;
}

}  // namespace autoplay
