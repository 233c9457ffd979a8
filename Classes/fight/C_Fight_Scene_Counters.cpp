// The level counters: score, moves, time and goal counts, how each is drawn in the HUD, the
// goal panel, and the tests that end a level in a win or a loss.
#include <algorithm>
#include <cmath>

#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "common/Ui_Helpers.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"

using common::Frame_Sprite;

namespace {
// Threshold 1 is the pass mark. Score_Count lights the first star at the same threshold, so
// passing and the first star go together.
int Pass_Mark() { return ALL_XML_Scene.Get_LevelScore(1); }
}  // namespace

// --- end procedures -----------------------------------------------------------------------------

bool C_Fight_Scene::Score_Reaches_Pass() const {
    // With no board the answer is false. A score equal to the mark passes.
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    return board && board->Score_Num >= Pass_Mark();
}

// One counter above zero keeps the level unfinished. Zero and negative counts both mean done, so
// counting past the goal does no harm. Modes without goal counters answer false, which is why the
// callers test the boss's life on their own.
bool C_Fight_Scene::Goals_Left() const {
    switch (ALL_MoShi) {
    case Mode::Count: return Tag_JiShu_Num[0] > 0 || Tag_JiShu_Num[1] > 0 || Tag_JiShu_Num[2] > 0;
    case Mode::Merge: return Tag_HeCheng_Num > 0;
    case Mode::Unlock: return Tag_Obstacles_Num > 0;
    case Mode::Collect: return Tag_ShouJi_Num[0] > 0 || Tag_ShouJi_Num[1] > 0 || Tag_ShouJi_Num[2] > 0;
    default: return false;
    }
}

void C_Fight_Scene::Level_Win() {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board) return;
    board->IsCanTouch = false;
    // The state is set before the board goes on, because the counters test it: once it is no
    // longer Playing, Step_Count and Time_Count still draw but do not judge the level a second
    // time.
    board->End_State = Level_End::Won;
    // Until KuangHuan_IsOver is set, the win goes through KuangHuan with the moves still left;
    // after that it goes straight to Victory.
    if (!board->KuangHuan_IsOver) board->KuangHuan(board->Step_Num);
    else board->Victory();
}

void C_Fight_Scene::Level_TimeOut_Win() {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board) return;
    board->IsCanTouch = false;
    board->End_State = Level_End::Won;
    // Zero is passed instead of Step_Num, so a win on the clock hands over no moves.
    board->KuangHuan(0);
}

void C_Fight_Scene::Level_Lose() {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board) return;
    board->IsCanTouch = false;
    board->End_State = Level_End::Lost;
    board->Defeated();
}

// Records the outcome and blocks touches, but calls neither Victory nor Defeated.
// Last_Count_VicOrDef judges the score afresh later, so a level marked Lost here can still be won
// if the score has reached the pass mark by then.
void C_Fight_Scene::Level_Mark(int endState) {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (!board) return;
    board->IsCanTouch = false;
    board->End_State = endState;
}

// --- drawing ---------------------------------------------------------------------------------------

namespace {
// The names are built once, on first use, so the score roll can ask for digits every frame without
// formatting strings. The index is not checked: d must be 0 to 9.
const std::string& Digit_Frame(int d) {
    static const std::string names[10] = {"Score_0.png", "Score_1.png", "Score_2.png", "Score_3.png", "Score_4.png",
                                          "Score_5.png", "Score_6.png", "Score_7.png", "Score_8.png", "Score_9.png"};
    return names[d];
}
}  // namespace

// Draws a row of digits centred on p.x, 14 units apart. The first digit is the parent of the
// others, so removing the returned sprite removes the whole number. For 250 at x 95 the first
// digit sits at 95 - 14 = 81, and the others at 21 and 35 in its own coordinates. Returns null
// when there is no HUD container.
eng::Sprite* C_Fight_Scene::Draw_Number(int value, eng::Vec2 p, int firstZ, int restZ) {
    if (!UI_Node) return nullptr;
    const std::string digits = common::Digits(value);
    const int n = static_cast<int>(digits.size());
    eng::Sprite* first = nullptr;
    for (int k = 0; k < n; ++k) {
        const int d = digits[k] - '0';
        eng::Sprite* s = Frame_Sprite(Digit_Frame(d));
        if (k == 0) {
            s->setPosition(p.x - 7 * (n - 1), p.y);
            UI_Node->addChild(s, firstZ);
            first = s;
        } else {
            s->setPosition(7 + 14 * k, 9);
            first->addChild(s, restZ);
        }
    }
    return first;
}

// --- counters -------------------------------------------------------------------------------------

void C_Fight_Scene::Score_Count(int score) {
    if (score < 0) score = 0;
    // Stars are only ever switched on here; a lower score later does not put one out.
    for (int k = 1; k <= 3; ++k)
        if (score >= ALL_XML_Scene.Get_LevelScore(k) && Star_True[k - 1]) Star_True[k - 1]->setVisible(true);
    Score_Bar_Count();
    // The number rolls from what it shows now to the new score, through values in between
    // only (a digit-by-digit roll would pass through numbers the score never had).
    Score_Roll_From = Score_Num_Show ? Score_Shown : score;
    // A call in the middle of a roll starts again from the number on screen: with 130 shown on the
    // way to 200, a new score of 300 rolls from 130 to 300. The first call has nothing on screen,
    // so it shows the score at once without rolling.
    Score_Roll_To = score;
    Score_Roll_Time = 0;
    Score_Draw(Score_Roll_From);
    if (Score_Roll_From == score) {
        unschedule("score_roll");
        return;
    }
    scheduleShowing("score_roll", [this](float dt) {
        Score_Roll_Time += dt;
        const float t = std::min(1.0f, Score_Roll_Time / kScoreRollTime);
        // Halfway from 100 to 250 this gives 100 + 75 = 175. Since t is capped at 1, a late frame
        // cannot carry the number past its target.
        Score_Draw(Score_Roll_From + static_cast<int>(std::lround((Score_Roll_To - Score_Roll_From) * t)));
        if (t >= 1) unschedule("score_roll");
    });
}

void C_Fight_Scene::Score_Draw(int value) {
    if (Score_Num_Show && value == Score_Shown) return;
    // The next screen is being built and has dropped this one's sheets: the level is leaving,
    // and its last frame keeps the number it shows.
    if (Score_Num_Show && !eng::SpriteFrameCache::get().frame("Score_0.png")) {
        unschedule("score_roll");
        return;
    }
    // The roll draws a new number every frame: a number as long as the one shown takes the new
    // digits' pictures in place, as Draw_Number would have placed them.
    const std::string digits = common::Digits(value);
    // The first digit is the parent and not among its own children, hence the + 1: 980 has two
    // children, so 995 reuses its sprites, while 1005 needs a new row. This relies on the digits
    // being the only children and staying in the order they were added.
    if (Score_Num_Show && Score_Num_Show->getChildren().size() + 1 == digits.size()) {
        const std::vector<eng::Node*>& rest = Score_Num_Show->getChildren();
        Score_Num_Show->setFrameName(Digit_Frame(digits[0] - '0'));
        for (size_t k = 1; k < digits.size(); ++k)
            static_cast<eng::Sprite*>(rest[k - 1])->setFrameName(Digit_Frame(digits[k] - '0'));
        Score_Shown = value;
        return;
    }
    // A different length moves the start of the centred row, so the number is rebuilt instead of
    // repainted.
    if (Score_Num_Show) Score_Num_Show->removeFromParent();
    Score_Num_Show = Draw_Number(value, {95, 430}, 2, 1);
    Score_Shown = value;
}

// Shows the moves left and, when they run out during play, decides the level. The hint for the
// last five moves is only switched on while the level is being played.
void C_Fight_Scene::Step_Count(int moves) {
    My_Plist_Load("Plist/Num.plist");
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    const int endState = board ? board->End_State : Level_End::Playing;
    if (moves <= 5 && endState == Level_End::Playing && Step_TiShi) Step_TiShi->setVisible(true);

    int shown = moves;
    if (endState != Level_End::Playing) {
        // After the end the moves are still drawn, with anything below 1 shown as 0.
        if (shown < 1) shown = 0;
    } else if (moves <= 0) {
        shown = 0;
        // In a timed level running out of moves decides nothing; Time_Count gives the verdict
        // there.
        if (!ALL_XML_Scene.Get_IsTime()) {
            bool runTest = true;
            bool lost = false;
            switch (ALL_MoShi) {
            // No goal to test: the pass mark alone decides.
            case Mode::Score: break;
            case Mode::Count: case Mode::Merge: case Mode::Unlock: case Mode::Collect: lost = Goals_Left(); break;
            case Mode::Boss: lost = board && board->Boss_Life > 0; break;
            // Modes not listed get no verdict from their moves, neither a win nor a loss.
            default: runTest = false; break;
            }
            if (runTest) {
                // A win needs both the goals and the pass mark: with a mark of 1000, finished
                // goals and 900 points still lose.
                if (!lost && Score_Reaches_Pass()) Level_Win();
                else Level_Lose();
            }
        }
    }
    if (Step_Num_Show) {
        Step_Num_Show->removeFromParent();
        Step_Num_Show = nullptr;
    }
    Step_Num_Show = Draw_Number(shown, {95, 365}, 2, 1);
}

void C_Fight_Scene::Time_Count(float seconds) {
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    const int endState = board ? board->End_State : Level_End::Playing;
    // Runs before anything is drawn. Level_TimeOut_Win and Level_Lose change End_State, so further
    // calls at zero or below do not end the level again.
    if (seconds <= 0 && endState == Level_End::Playing && ALL_XML_Scene.Get_IsTime()) {
        bool lost = false;
        switch (ALL_MoShi) {
        case Mode::Count: case Mode::Merge: case Mode::Unlock: case Mode::Collect: lost = Goals_Left(); break;
        case Mode::Boss: lost = board && board->Boss_Life > 0; break;
        // The remaining modes have no goal to miss, so only the score counts.
        default: break;
        }
        if (!lost && Score_Reaches_Pass()) Level_TimeOut_Win();
        else Level_Lose();
    }
    // At zero the bar and the digits keep what the last positive time drew.
    if (!Time_Bar || seconds <= 0) return;

    // 45 seconds of 60 fill 75 percent. Without a positive maximum the bar stays full, which also
    // avoids dividing by zero.
    Time_Bar->setPercentage(Time_Max > 0 ? seconds / Time_Max * 100 : 100);
    int minutes = 0;
    float rest = seconds;
    // 125.4 seconds become 2 minutes with 5.4 left. The fraction is then cut off, so the clock
    // reads 2:05.
    while (rest >= 60) {
        rest -= 60;
        ++minutes;
    }
    const int secs = static_cast<int>(rest);
    // The clock runs every frame; its number changes once a second.
    if (Time_Num_Show && Time_Shown == minutes * 60 + secs) return;
    Time_Shown = minutes * 60 + secs;
    if (Time_Num_Show) {
        Time_Num_Show->removeFromParent();
        Time_Num_Show = nullptr;
    }
    if (!UI_Node) return;
    eng::Sprite* colon = Frame_Sprite("Score_MH.png");
    colon->setPosition(95, 375);
    UI_Node->addChild(colon, 2);
    // The colon is the parent of all the clock's digits, so removing it clears the whole clock.
    Time_Num_Show = colon;

    const std::string m = common::Digits(minutes);
    // The start moves left with the length so that the last minute digit always lands at -7: one
    // digit starts at -7, two start at -21.
    float x = -14 * (m.size() - 0.5f);
    for (char c : m) {
        eng::Sprite* d = Frame_Sprite(common::Fmt("Score_%d.png", c - '0'));
        d->setPosition(x, 9);
        colon->addChild(d, 1);
        x += 14;
    }
    std::string s = common::Digits(secs);
    // Seconds always take two places, so 5 becomes 05.
    if (secs <= 9) s = "0" + s;
    x = 21;
    for (char c : s) {
        eng::Sprite* d = Frame_Sprite(common::Fmt("Score_%d.png", c - '0'));
        d->setPosition(x, 9);
        colon->addChild(d, 1);
        x += 14;
    }
}

// Redraws one goal's count and marks the level's end once no goal is left. The caller has already
// lowered the counter, since Goals_Left reads the stored counters and not this argument.
void C_Fight_Scene::Monster_Num_Count(int id, int count) {
    My_Plist_Load("Plist/Num.plist");
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    // Once the level is decided, its goal numbers stay as they were.
    if (board && board->End_State != Level_End::Playing) return;
    if (count < 0) count = 0;

    if (ALL_MoShi == Mode::Count || ALL_MoShi == Mode::Collect) {
        int found = -1;
        for (int i = 0; i < 3 && found < 0; ++i) {
            const int tag = ALL_MoShi == Mode::Count ? ALL_XML_Scene.Get_JiShuTagID(i) : ALL_XML_Scene.Get_ShouJiTagID(i);
            if (tag == id) found = i;
        }
        if (found >= 0) Tag_Show_JiShuMoShi_Show_2(count, Tag_Num_Point[found], found);
        else eng::messageBox("Monster_Num_Count is error", "waring");
        if (!Goals_Left()) Level_Mark(Score_Reaches_Pass() ? Level_End::Won : Level_End::Lost);
    } else if (ALL_MoShi == Mode::Merge || ALL_MoShi == Mode::Unlock) {
        // These modes have a single goal, so the id is not needed and slot 0 is always used.
        Tag_Show_JiShuMoShi_Show_2(count, Tag_Num_Point[0], 0);
        if (!Goals_Left()) Level_Mark(Score_Reaches_Pass() ? Level_End::Won : Level_End::Lost);
    }
}

void C_Fight_Scene::Last_Count_VicOrDef() {
    // The range test depends on the numeric order of the Mode values; reordering them would change
    // which levels are judged by goals here.
    if (ALL_MoShi >= Mode::Count && ALL_MoShi <= Mode::Collect) {
        // Goals still open: no verdict, and End_State is left alone.
        if (Goals_Left()) return;
        if (Score_Reaches_Pass()) Level_Win();
        else Level_Lose();
        return;
    }
    Level_Lose();
}

// --- goal panel -------------------------------------------------------------------------------------

void C_Fight_Scene::Tag_Show() {
    switch (ALL_MoShi) {
    case Mode::Score:
    case Mode::Time: {
        // The threshold never changes: each digit sits directly in the HUD container, at the
        // places the digit row gives them (14 units apart).
        if (!UI_Node) break;
        const std::string digits = common::Digits(Pass_Mark());
        // A mark of 1500 starts at 95 - 21 = 74 and its digits stand at 74, 88, 102 and 116,
        // centred on 95.
        const float x0 = 95 - 7.0f * (digits.size() - 1);
        for (size_t k = 0; k < digits.size(); ++k) {
            eng::Sprite* d = Frame_Sprite(common::Fmt("Score_%d.png", digits[k] - '0'));
            d->setPosition(x0 + 14.0f * k, 270);
            UI_Node->addChild(d, 2);
        }
        break;
    }
    case Mode::Count:
    case Mode::Collect: {
        // The goals in use are counted first, because the start of the centred row depends on how
        // many there are.
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            const int num = ALL_MoShi == Mode::Count ? ALL_XML_Scene.Get_JiShuTagNum(i) : ALL_XML_Scene.Get_ShouJiTagNum(i);
            if (num > 0) ++n;
        }
        // Icons stand 40 apart around x 95: one goal at 95, two at 75 and 115, three at 55, 95 and
        // 135.
        eng::Vec2 icon(95 - 20.0f * (n - 1), 281), number(95 - 20.0f * (n - 1), 251);
        int slot = 0;
        for (int i = 0; i < 3; ++i) {
            const int num = ALL_MoShi == Mode::Count ? ALL_XML_Scene.Get_JiShuTagNum(i) : ALL_XML_Scene.Get_ShouJiTagNum(i);
            if (num <= 0) continue;
            const int id = ALL_MoShi == Mode::Count ? ALL_XML_Scene.Get_JiShuTagID(i) : ALL_XML_Scene.Get_ShouJiTagID(i);
            Tag_Show_JiShuMoShi_Show(id, icon, num, number, slot);
            Tag_Point[slot] = icon;
            Tag_Num_Point[slot] = number;
            ++slot;
            icon.x += 40;
            number.x += 40;
        }
        break;
    }
    case Mode::Merge:
    case Mode::Unlock: {
        const int num = ALL_MoShi == Mode::Merge ? ALL_XML_Scene.Get_HeChengNum() : ALL_XML_Scene.Get_ObstaclesNum();
        // The -1 is a filler id: the pictures of these two modes do not depend on one.
        Tag_Show_JiShuMoShi_Show(-1, {95, 281}, num, {95, 251}, 0);
        Tag_Point[0] = {95, 281};
        Tag_Num_Point[0] = {95, 251};
        break;
    }
    case Mode::Boss:
        // A boss has no count to show, so the -1 and the empty point are never used for drawing.
        Tag_Show_JiShuMoShi_Show(-1, {95, 270}, -1, {}, 0);
        Tag_Point[0] = {95, 270};
        break;
    default: break;
    }
}

void C_Fight_Scene::Tag_Show_JiShuMoShi_Show(int id, eng::Vec2 icon, int count, eng::Vec2 numPoint, int slot) {
    if (!UI_Node) return;
    eng::Sprite* s = nullptr;
    switch (ALL_MoShi) {
    case Mode::Count: s = Frame_Sprite(common::Fmt("Monster_%d_1_1.png", id)); break;
    case Mode::Merge: s = Frame_Sprite("Monster_HeTi_3_1.png"); break;
    case Mode::Unlock: s = common::File_Sprite("Back/Life_1.png"); break;
    // Collectable kinds are renumbered from 1 for the file names: Collectable_First gives
    // Monster_ShouJi_1_1.png.
    case Mode::Collect: s = Frame_Sprite(common::Fmt("Monster_ShouJi_%d_1.png", id - Kind::Collectable_First + 1)); break;
    case Mode::Boss: s = Frame_Sprite("Monster_Boss_1.png"); break;
    // Leaving here matters, as s is still null and is used right below.
    default: return;
    }
    s->setScale(0.5f);
    s->setPosition(icon);
    UI_Node->addChild(s, 2);
    if (ALL_MoShi != Mode::Boss) Tag_Show_JiShuMoShi_Show_2(count, numPoint, slot);
}

void C_Fight_Scene::Tag_Show_JiShuMoShi_Show_2(int count, eng::Vec2 numPoint, int slot) {
    // There are three number slots; any other index is ignored before it reaches the array.
    if (slot < 0 || slot > 2) return;
    if (Tag_Num_Show[slot]) {
        Tag_Num_Show[slot]->removeFromParent();
        Tag_Num_Show[slot] = nullptr;
    }
    Tag_Num_Show[slot] = Draw_Number(count, numPoint, 2, 2);
}
