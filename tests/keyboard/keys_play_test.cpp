// The whole game with keys alone, as a player without a mouse meets it on a fresh profile:
// Escape skips the intro, Tab and Enter press the title's and the map's buttons, Enter hurries
// the opening dialogue, the board cursor plays the first lesson and the level to a win, Tab and
// Enter take the victory panel on to the map and into the next level. And a game controller
// plays the same way: the d-pad moves the cursor, A picks, Start pauses, B goes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "MetaKit.h"
#include "Move_Finder.h"
#include "board/C_Fight_Layer.h"
#include "common/AllState.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/LevelDump.h"
#include "meta/Story_Links.h"

using metakit::Meta;

namespace {

bool Looks(const eng::MenuItem* item, const std::string& picture) {
    if (!item || !item->normalImage()) return false;
    const eng::Sprite* s = item->normalImage();
    return s->frameName() == picture || s->imagePath() == picture;
}

struct Swap { int x = 0, y = 0, dx = 0, dy = 0; };

class KeysPlay : public Meta {
protected:
    void SetUp() override {
        Meta::SetUp();
        Story_Install_Links();  // the real intro, help pages and dialogues
    }
    C_Fight_Layer* Board() const { return C_Fight_Layer::Get_FightLayer_This(); }
    C_Fight_Scene* Hud() const { return C_Fight_Scene::Get_FightScene_This(); }
    C_Fight_Layer_2* Overlay() const { return C_Fight_Layer_2::Get_FightLayer_2_This(); }

    // Tab until the focus mark is on the button `wanted` names; false when it never comes.
    bool Tab_To(const std::function<bool(eng::MenuItem*)>& wanted) {
        for (int i = 0; i < 80; ++i) {
            eng::MenuItem* f = eng::Director::get().focusedItem();
            if (eng::Director::get().isFocusShown() && f && wanted(f)) return true;
            h->key(eng::Key::Tab);
        }
        return false;
    }
    bool Tab_To(const eng::MenuItem* item) {
        return Tab_To([item](eng::MenuItem* f) { return f == item; });
    }
    bool Tab_To(const std::string& picture) {
        return Tab_To([picture](eng::MenuItem* f) { return Looks(f, picture); });
    }
    bool Board_Waits() const {
        C_Fight_Layer* b = Board();
        return b && b->IsBegin_Btn && b->IsCanTouch && !b->IsSettle && !b->IsDown_Wait && b->End_State == Level_End::Playing &&
               !Hud()->IsPropRun;
    }

    // A swap the rules accept that removes something (the test kit's own search).
    bool Find_Swap(Swap& out) const {
        const std::vector<testkit::Move> moves = testkit::Find_Moves(*Board());
        if (moves.empty()) return false;
        std::mt19937 rng(7);
        const testkit::Move m = testkit::Choose(moves, rng);
        out = {m.x, m.y, m.tx - m.x, m.ty - m.y};
        return true;
    }

    // The cursor walked onto (x, y) with arrows, the monster picked and dragged (dx, dy).
    void Key_Swap(const Swap& s) {
        while (Hud()->Cursor_X < s.x) h->key(eng::Key::Right);
        while (Hud()->Cursor_X > s.x) h->key(eng::Key::Left);
        while (Hud()->Cursor_Y < s.y) h->key(eng::Key::Up);
        while (Hud()->Cursor_Y > s.y) h->key(eng::Key::Down);
        h->key(eng::Key::Enter);
        h->step();
        h->key(s.dx > 0 ? eng::Key::Right : s.dx < 0 ? eng::Key::Left : s.dy > 0 ? eng::Key::Up : eng::Key::Down);
    }
};

}  // namespace

TEST_F(KeysPlay, FromTheTitleToAWonLevelAndOnWithKeysAlone) {
    Launch();
    // The intro, and Escape skips it.
    ASSERT_TRUE(Title()->CG_Node);
    h->key(eng::Key::Escape);
    ASSERT_EQ(Title()->CG_Node, nullptr);
    ASSERT_TRUE(Title()->Begin_Node->isVisible());

    // Title -> map -> level 1's start panel -> level 1.
    ASSERT_TRUE(Tab_To(Title()->Begin_Item));
    h->key(eng::Key::Enter);
    ASSERT_TRUE(h->runUntil([this] { return Map() && Map()->Is_Ready && h->scene() == Map()->getParent(); }, 5));
    ASSERT_TRUE(Tab_To(Map()->Btn_GuanQia[0]));
    h->key(eng::Key::Enter);
    ASSERT_TRUE(Map()->Panel_Action) << "level 1's start panel";
    ASSERT_TRUE(Tab_To("Back/Action.png"));
    h->key(eng::Key::Enter);
    ASSERT_TRUE(h->runUntil([this] { return Board() && Overlay() && Hud() && Hud()->Load_Count == Hud()->Load_Max; }, 10));
    EXPECT_EQ(ALL_Chouse_GuanQia, 1);
    EXPECT_EQ(ALL_TiLi_Num, 4) << "the start was paid as with the mouse";

    // The opening dialogue: Enter hurries its lines.
    ASSERT_TRUE(Overlay()->Speaker_1) << "level 1 opens with its dialogue";
    const double dialogue_start = h->time();
    while (Overlay()->Speaker_1 && h->time() - dialogue_start < 120) {
        h->key(eng::Key::Enter);
        h->step(5);
    }
    ASSERT_EQ(Overlay()->Speaker_1, nullptr);
    EXPECT_LT(h->time() - dialogue_start, 20) << "the keys hurried it";
    ASSERT_TRUE(h->runUntil([this] { return Board_Waits(); }, 10));

    // The lesson: the cursor starts on the monster to drag up; its text steps take a pick each.
    ASSERT_TRUE(Board()->IsZhiYing);
    h->key(eng::Key::Up);  // shows the cursor where it is
    ASSERT_TRUE(Hud()->Cursor_Sprite && testkit::Harness::onScreen(Hud()->Cursor_Sprite));
    EXPECT_EQ(Hud()->Cursor_X, 4);
    EXPECT_EQ(Hud()->Cursor_Y, 3);
    h->key(eng::Key::Enter);
    h->step();
    EXPECT_TRUE(Hud()->Cursor_Held);
    h->key(eng::Key::Up);
    ASSERT_TRUE(h->runUntil([this] { return Board()->ZhiYing_Step == 1 && Board_Waits(); }, 10));
    EXPECT_GT(Board()->Score_Num, 0);
    for (int i = 0; i < 10 && Board()->IsZhiYing; ++i) {
        h->key(eng::Key::Enter);
        h->step(3);
    }
    ASSERT_FALSE(Board()->IsZhiYing) << "the lesson is over";

    // The level, swap by swap with the cursor, to its end.
    int swaps = 0;
    while (Board() && Board()->End_State == Level_End::Playing && swaps < 60) {
        ASSERT_TRUE(h->runUntil([this] { return Board_Waits() || !Board() || Board()->End_State != Level_End::Playing; }, 20));
        if (!Board() || Board()->End_State != Level_End::Playing) break;
        Swap s;
        ASSERT_TRUE(Find_Swap(s)) << "no swap on the board";
        const int moves = Board()->Step_Num;
        Key_Swap(s);
        ++swaps;
        ASSERT_TRUE(h->runUntil([&] { return !Board() || Board()->Step_Num != moves || Board()->End_State != Level_End::Playing; }, 5))
            << "the swap at " << s.x << ", " << s.y << " was not made";
    }
    ASSERT_TRUE(h->runUntil([this] { return Overlay() && Overlay()->Result_DiTu && Overlay()->Result_IsVictory; }, 60))
        << "won after " << swaps << " swaps";

    // The victory panel's Next, the map, and level 2 opened and started.
    ASSERT_TRUE(Tab_To("Next.png"));
    h->key(eng::Key::Enter);
    ASSERT_TRUE(h->runUntil([this] { return Map() && Map()->Is_Ready && h->scene() == Map()->getParent(); }, 5));
    h->advance(2.5);  // the hero walks on and the lock opens
    ASSERT_TRUE(Tab_To(Map()->Btn_GuanQia[1]));
    h->key(eng::Key::Enter);
    ASSERT_TRUE(Tab_To("Back/Action.png"));
    h->key(eng::Key::Enter);
    ASSERT_TRUE(h->runUntil([this] { return Board() && Hud() && Hud()->Load_Count == Hud()->Load_Max; }, 10));
    EXPECT_EQ(ALL_Chouse_GuanQia, 2);
    EXPECT_GT(eng::KeyValueStore::get().getInt("GuanQia_1_Level"), 0) << "the win was saved";
}

TEST_F(KeysPlay, AGameControllerSwapsPausesAndGoesBack) {
    First_Run();
    Store_Int("ALL_NewUser_ZhiYing", 60);  // no lesson
    Store_Int("ALL_Speak_IsTrue_0", 1);    // no dialogue
    Store_Int("ALL_GuanQia_TongGuo", 20);
    Launch();
    h->key(eng::Key::Escape);  // past the intro
    Tab_To(Title()->Begin_Item);
    h->padPress(eng::PadButton::A);
    ASSERT_TRUE(h->runUntil([this] { return Map() && Map()->Is_Ready && h->scene() == Map()->getParent(); }, 5));
    // The map's start panel for level 12, then the level.
    ALL_Chouse_GuanQia = 12;
    Map()->GuanQia_Action_Scene();
    ASSERT_TRUE(Tab_To("Back/Action.png"));
    h->padPress(eng::PadButton::A);
    ASSERT_TRUE(h->runUntil([this] { return Board_Waits(); }, 15));

    Swap s;
    ASSERT_TRUE(Find_Swap(s));
    h->padPress(eng::PadButton::DpadUp);  // shows the cursor
    while (Hud()->Cursor_X < s.x) h->padPress(eng::PadButton::DpadRight);
    while (Hud()->Cursor_X > s.x) h->padPress(eng::PadButton::DpadLeft);
    while (Hud()->Cursor_Y < s.y) h->padPress(eng::PadButton::DpadUp);
    while (Hud()->Cursor_Y > s.y) h->padPress(eng::PadButton::DpadDown);
    const int moves = Board()->Step_Num;
    h->padPress(eng::PadButton::A);
    h->padPress(s.dx > 0   ? eng::PadButton::DpadRight
                : s.dx < 0 ? eng::PadButton::DpadLeft
                : s.dy > 0 ? eng::PadButton::DpadUp
                           : eng::PadButton::DpadDown);
    ASSERT_TRUE(h->runUntil([&] { return Board()->Step_Num == moves - 1; }, 5)) << "the pad's swap counted a move";

    ASSERT_TRUE(h->runUntil([this] { return Board_Waits(); }, 15));
    h->padPress(eng::PadButton::Start);
    EXPECT_EQ(LevelDump::Open_Panel(), "pause") << "Start pauses, as Escape does";
    h->padPress(eng::PadButton::B);
    EXPECT_EQ(LevelDump::Open_Panel(), "none") << "B closes the pause panel";
    EXPECT_FALSE(Hud()->IsPause);
    // A held pick is let go with B, and the monster stays where it was.
    const C_Monster* m = Board()->Lattice[Hud()->Cursor_X][Hud()->Cursor_Y].Monster;
    h->padPress(eng::PadButton::A);
    h->step();
    EXPECT_TRUE(Hud()->Cursor_Held);
    h->padPress(eng::PadButton::B);
    EXPECT_FALSE(Hud()->Cursor_Held);
    EXPECT_EQ(LevelDump::Open_Panel(), "none") << "letting go is not a pause";
    h->step(30);
    EXPECT_EQ(Board()->Lattice[Hud()->Cursor_X][Hud()->Cursor_Y].Monster, m);
}

TEST_F(KeysPlay, EnterAloneTakesAPlayerFromTheTitleIntoTheLevelToPlayNext) {
    // Where the focus mark first shows is what a player most likely wants: Play, the level to
    // play next, the start panel's Start; and the mark goes on to the next screen or panel.
    First_Run();
    Store_Int("ALL_NewUser_ZhiYing", 60);  // no lesson
    Store_Int("ALL_GuanQia_TongGuo", 3);
    Launch();
    h->key(eng::Key::Escape);  // past the intro
    auto marked = [] {
        return eng::Director::get().isFocusShown() ? eng::Director::get().focusedItem() : nullptr;
    };
    h->key(eng::Key::Enter);
    EXPECT_EQ(marked(), Title()->Begin_Item) << "the first Enter shows the mark on Play";
    h->key(eng::Key::Enter);
    ASSERT_TRUE(h->runUntil([this] { return Map() && Map()->Is_Ready && h->scene() == Map()->getParent(); }, 5));
    h->step();
    EXPECT_EQ(marked(), Map()->Btn_GuanQia[3]) << "on the map: level 4, the one to play next";
    h->key(eng::Key::Enter);
    ASSERT_TRUE(Map()->Panel_Action) << "level 4's start panel";
    EXPECT_EQ(ALL_Chouse_GuanQia, 4);
    h->step();
    EXPECT_TRUE(Looks(marked(), "Back/Action.png")) << "the panel's Start, not a level button behind it";
    std::vector<eng::MenuItem*> behind;
    for (eng::MenuItem* item : eng::Director::get().focusableItems())
        if (std::find(std::begin(Map()->Btn_GuanQia), std::end(Map()->Btn_GuanQia), item) != std::end(Map()->Btn_GuanQia))
            behind.push_back(item);
    EXPECT_TRUE(behind.empty()) << behind.size() << " level buttons take the focus behind the panel";
    h->key(eng::Key::Enter);
    ASSERT_TRUE(h->runUntil([this] { return Board() && Hud() && Hud()->Load_Count == Hud()->Load_Max; }, 10));
    EXPECT_EQ(ALL_Chouse_GuanQia, 4);
}
