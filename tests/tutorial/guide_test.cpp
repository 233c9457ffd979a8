// The guided tutorial as a new player meets it on our real level file, headless and in virtual
// time: the dimmed board with the lesson cells above it, the text box with its pointer, only
// the demonstrated swap accepted, the steps that follow, the end of the guide, and no guide
// for a level the player has already won.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "RealLevelTest.h"
#include "common/AllState.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"
#include "fight/LevelScript.h"

namespace {

class Guide : public testkit::RealLevelTest {
protected:
    void SetUp() override {
        RealLevelTest::SetUp();
        eng::assets::clearMissing();
        eng::assets::setStrict(true);
        ALL_NewUser_ZhiYing = 0;  // a new player
    }

    // Runs the level until the banner has gone and the board takes touches.
    void Start(int level) { ASSERT_TRUE(RealLevelTest::Start(level, 1, [this] { return Board_Ready(); })); }

    // A press on one lattice dragged towards a neighbour, then a second to let the board move.
    void Drag(int c, int r, int dc, int dr) {
        Drag_Lattice(c, r, dc, dr);
        Frames(59);
    }
    void Tap(eng::Vec2 design) {
        eng::Director::get().touchBegan(0, LevelScript::Design_To_Window(design));
        Frame();
        eng::Director::get().touchEnded(0, LevelScript::Design_To_Window(design));
        Frame();
    }

    C_Fight_Layer_2* Overlay() const { return C_Fight_Layer_2::Get_FightLayer_2_This(); }
    C_Fight_Scene* Hud() const { return C_Fight_Scene::Get_FightScene_This(); }
    int Z(int c, int r) const { return At(c, r)->Monster_Sprite->getZOrder(); }

    // The text the box shows, or "" when no box is up.
    std::string Box_Text() const {
        eng::Sprite* box = Overlay()->ZhiYing_StrKuang;
        if (!box || !box->getParent()) return "";
        for (eng::Node* child : box->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) return label->getString();
        return "(a box without text)";
    }
    int Pointers() const {
        eng::Sprite* box = Overlay()->ZhiYing_StrKuang;
        int n = 0;
        if (box)
            for (eng::Node* child : box->getChildren())
                if (dynamic_cast<eng::Sprite*>(child)) ++n;
        return n;
    }
    bool Dimmed() const { return Board()->ZhiYing_Ceng && Board()->ZhiYing_Ceng->isVisible(); }
    bool Buttons_Work() const { return Hud()->Pause_Menu->isEnabled() && Hud()->Help_Menu->isEnabled(); }
};

TEST_F(Guide, Level1ShowsTheFirstLesson) {
    Start(1);
    EXPECT_TRUE(Board()->IsZhiYing);
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(Box_Text(), "Drag this monster up to swap it!");
    EXPECT_EQ(Pointers(), 1) << "the hand";
    for (auto [c, r] : {std::pair{4, 3}, {6, 4}, {5, 4}, {4, 4}}) EXPECT_EQ(Z(c, r), 10) << c << ", " << r;
    EXPECT_EQ(Z(0, 0), 3);
    EXPECT_EQ(Z(4, 2), 3);
    EXPECT_FALSE(Buttons_Work());
    // no idle hint while the guide waits
    Frames(600);
    EXPECT_FALSE(Board()->IsTiShi);
    EXPECT_EQ(Box_Text(), "Drag this monster up to swap it!");
    EXPECT_TRUE(eng::assets::missing().empty()) << eng::assets::missing().begin()->first;
}

TEST_F(Guide, Level1RefusesEveryOtherSwap) {
    Start(1);
    struct Try { int c, r, dc, dr; const char* why; };
    const Try tries[] = {
        {4, 3, 1, 0, "the lesson cell dragged sideways"},
        {4, 3, 0, -1, "the lesson cell dragged down"},
        {4, 4, 0, 1, "its partner dragged away from it"},
        {6, 4, -1, 0, "a lifted cell that is not the swap"},
        {1, 1, 1, 0, "a cell elsewhere"},
    };
    for (const Try& t : tries) {
        const C_Monster* a = At(t.c, t.r);
        const C_Monster* b = At(t.c + t.dc, t.r + t.dr);
        Drag(t.c, t.r, t.dc, t.dr);
        EXPECT_EQ(At(t.c, t.r), a) << t.why;
        EXPECT_EQ(At(t.c + t.dc, t.r + t.dr), b) << t.why;
        EXPECT_EQ(Board()->Score_Num, 0) << t.why;
        EXPECT_EQ(Board()->ZhiYing_Step, 0) << t.why;
    }
    EXPECT_EQ(Box_Text(), "Drag this monster up to swap it!");
}

TEST_F(Guide, Level1TaughtSwapThenTextStepsThenPlay) {
    Start(1);
    Drag(4, 3, 0, 1);
    ASSERT_TRUE(Until([this] { return Board()->IsCanTouch; }));
    EXPECT_GT(Board()->Score_Num, 0) << "the swap made its line";
    EXPECT_EQ(Board()->ZhiYing_Step, 1);
    EXPECT_EQ(Box_Text(), "Three in a row score. This is the score to reach!");
    EXPECT_EQ(Z(4, 3), 3) << "the swapped cell went back below the dimming";
    EXPECT_TRUE(Dimmed());

    // each tap, on the board or beside it, moves on by one step
    Tap({100, 300});
    EXPECT_EQ(Box_Text(), "Every swap uses a move. Here you see how many are left.");
    Tap(LevelScript::Lattice_Centre(2, 2));
    EXPECT_EQ(Box_Text(), "Reach the goal before the moves run out!");
    EXPECT_EQ(Pointers(), 0);
    EXPECT_TRUE(Board()->IsZhiYing);
    EXPECT_FALSE(Buttons_Work());

    Tap({100, 300});
    EXPECT_FALSE(Board()->IsZhiYing);
    EXPECT_EQ(Board()->ZhiYing_Ceng, nullptr);
    EXPECT_EQ(Box_Text(), "");
    EXPECT_TRUE(Buttons_Work());
    EXPECT_FALSE(Hud()->isTouchEnabled());
    // a normal level from here: the idle hint comes back
    EXPECT_TRUE(Until([this] { return Board()->IsTiShi; }, 10));
    EXPECT_TRUE(eng::assets::missing().empty());
}

// Every tutorial level starts its guide for a player who has not won it, and none for one who has.
class GuideUntilWon : public Guide, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(GuideUntilWon, GuidesOnlyUntilTheLevelIsWon) {
    const auto [level, won] = GetParam();
    ALL_NewUser_ZhiYing = won ? level : level - 1;
    Start(level);
    EXPECT_EQ(Board()->IsZhiYing, !won);
    EXPECT_EQ(Dimmed(), !won);
    EXPECT_EQ(Box_Text(), won ? "" : ALL_XML_ZhiYing.Get_ZhiYing_Str(0));
    EXPECT_EQ(Buttons_Work(), won);
    for (int c = 0; c < 9 && won; ++c)
        for (int r = 0; r < 7; ++r)
            if (At(c, r)) {
                EXPECT_NE(Z(c, r), 10) << "no cell lifted";
            }
    EXPECT_TRUE(eng::assets::missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, GuideUntilWon, ::testing::Combine(::testing::Range(1, 10), ::testing::Bool()),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Won" : "New");
                         });

// Each lesson played as its guide shows it: the demonstrated swaps, the taps on the text steps
// and the props the prop lessons ask for lead through to the end of the guide, after which the
// level is a normal one.
struct Lesson {
    int level;
    // Separated by ';': "s c r dc dr" the demonstrated swap, "t" a tap beside the board,
    // "p n" the prop button of slot n, "c c r" a tap on that lattice, "b" a tap on the colour
    // bomb, "w n" taps that must not move a prop step on (its prop in slot n the one button on).
    // A leading '!' marks a move after which the guide stays on its step.
    const char* moves;
    int last_step;
};

class Lessons : public Guide, public ::testing::WithParamInterface<Lesson> {
protected:
    void Quiet() {
        ASSERT_TRUE(Until([this] {
            return Board()->IsCanTouch && !Board()->IsSettle && !Board()->IsDown_Wait && !Hud()->IsChongZuKa;
        }));
    }
    void Tap_Lattice(int c, int r) {
        Tap(LevelScript::Lattice_Centre(c, r));
        Frames(60);
        Quiet();
    }
};

TEST_P(Lessons, PlayThrough) {
    const Lesson& l = GetParam();
    Start(l.level);
    std::istringstream in(l.moves);
    std::string move;
    while (std::getline(in, move, ';')) {
        const bool stays = !move.empty() && move[0] == '!';
        std::istringstream m(stays ? move.substr(1) : move);
        char kind = 0;
        m >> kind;
        const int before = Board()->ZhiYing_Step;
        SCOPED_TRACE("step " + std::to_string(before) + ": " + move);
        ASSERT_TRUE(Board()->IsZhiYing);
        if (kind == 's') {
            int c, r, dc, dr;
            m >> c >> r >> dc >> dr;
            EXPECT_EQ(Z(c, r), 10) << "the cell to drag is above the dimming";
            const C_Monster* a = At(c, r);
            Drag(c, r, dc, dr);
            Quiet();
            EXPECT_NE(At(c, r), a) << "the swap was made";
        } else if (kind == 't') {
            EXPECT_NE(Box_Text(), "") << "a text step shows its text";
            Tap({100, 300});
        } else if (kind == 'p') {
            int slot;
            m >> slot;
            ASSERT_NE(Hud()->Prop_Item[slot - 1], nullptr);
            const eng::Vec2 p = Hud()->Prop_Item[slot - 1]->convertToWorldSpace(
                eng::Vec2(Hud()->Prop_Item[slot - 1]->getContentSize().width / 2,
                          Hud()->Prop_Item[slot - 1]->getContentSize().height / 2));
            eng::Director::get().touchBegan(0, p);
            Frame();
            eng::Director::get().touchEnded(0, p);
            Frames(150);
            Quiet();
            EXPECT_FALSE(Hud()->Prop_Menu[slot - 1]->isEnabled()) << "a lesson's prop is pressed once";
        } else if (kind == 'c') {
            int c, r;
            m >> c >> r;
            Tap_Lattice(c, r);
        } else if (kind == 'b') {
            int bx = -1, by = -1;
            for (int c = 0; c < 9; ++c)
                for (int r = 0; r < 7; ++r)
                    if (At(c, r) && At(c, r)->Skill_ID == Skill::Colour_Bomb) bx = c, by = r;
            ASSERT_GE(bx, 0) << "no colour bomb on the board";
            Tap_Lattice(bx, by);
        } else if (kind == 'w') {
            int slot;
            m >> slot;
            const std::string text = Box_Text();
            EXPECT_NE(text, "");
            EXPECT_TRUE(Hud()->Prop_Menu[slot - 1]->isEnabled()) << "the lesson's prop works";
            for (int i = 0; i < 4; ++i)
                if (i != slot - 1 && Hud()->Prop_Menu[i]) {
                    EXPECT_FALSE(Hud()->Prop_Menu[i]->isEnabled());
                }
            EXPECT_FALSE(Hud()->Pause_Menu->isEnabled());
            Tap({100, 300});
            Tap(LevelScript::Lattice_Centre(4, 3));
            EXPECT_EQ(Box_Text(), text);
        }
        EXPECT_EQ(Board()->ZhiYing_Step, stays || kind == 'w' ? before : before + 1);
    }
    EXPECT_EQ(Board()->ZhiYing_Step, l.last_step);
    EXPECT_FALSE(Board()->IsZhiYing);
    EXPECT_EQ(Board()->ZhiYing_Ceng, nullptr);
    EXPECT_EQ(Box_Text(), "");
    EXPECT_TRUE(Buttons_Work());
    EXPECT_TRUE(eng::assets::missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, Lessons,
                         ::testing::Values(Lesson{1, "s 4 3 0 1;t;t;t", 4},
                                           Lesson{2, "s 3 2 0 1;s 3 3 1 0;t", 3},
                                           Lesson{3, "s 3 2 1 0;s 4 1 0 1;t", 3},
                                           Lesson{4, "t;t;s 4 3 0 1;s 4 4 1 0;w 1;p 1;t", 6},
                                           Lesson{5, "t;s 4 2 0 1;t", 3},
                                           Lesson{6, "t;s 6 2 0 1;w 4;p 4;b;t", 5},
                                           Lesson{7, "s 2 2 0 1;s 1 3 1 0;t;s 5 3 1 0;t", 5},
                                           Lesson{8, "t;t;w 1;p 1;t", 4},
                                           Lesson{9, "t;t;w 4;!p 4;c 4 3;c 7 0;t", 5}),
                         [](const ::testing::TestParamInfo<Lesson>& i) { return "Level" + std::to_string(i.param.level); });

// A pointer shows what its text speaks of: the goal, the moves left, the prop slot of the
// lesson. Its tip (the arrow's left end, the hand's fingertip) ends on that part of the HUD, and
// the prop it points at shows the count the player has for the lesson.
struct PointedStep {
    int level, step;
    const char* word;
    const char* hud_frame;  // the HUD picture pointed at; null: the prop slot `slot`
    int slot;
};

class Pointer : public Guide, public ::testing::WithParamInterface<PointedStep> {};

TEST_P(Pointer, EndsOnWhatItsTextSpeaksOf) {
    const PointedStep& c = GetParam();
    Start(c.level);
    Overlay()->ZhiYing_Str_Show_TiShi(c.level, c.step);
    EXPECT_NE(Box_Text().find(c.word), std::string::npos) << Box_Text();
    const eng::Node* target = nullptr;
    if (c.hud_frame) {
        std::function<void(eng::Node*)> find = [&](eng::Node* n) {
            auto* sprite = dynamic_cast<eng::Sprite*>(n);
            if (sprite && sprite->frameName() == c.hud_frame) target = n;
            for (eng::Node* child : n->getChildren()) find(child);
        };
        find(Hud()->UI_Node);
    } else {
        target = Hud()->Prop_Item[c.slot - 1];
        const int kind = ALL_XML_Scene.Get_PropID(c.slot);
        EXPECT_GE(*ALL_Prop_Num(kind), 1) << "the lesson lends its prop";
        ASSERT_TRUE(Hud()->Prop_Num_Show[c.slot - 1]);
        EXPECT_EQ(Hud()->Prop_Num_Show[c.slot - 1]->imagePath(),
                  "Num/PropNum/" + std::to_string(*ALL_Prop_Num(kind)) + ".png");
        EXPECT_EQ(Hud()->Prop_Price_Show[c.slot - 1], nullptr) << "no price on a prop the player has";
    }
    ASSERT_TRUE(target);
    const eng::Size ts = target->getContentSize();
    const eng::Vec2 lo = target->convertToWorldSpace({0, 0}), hi = target->convertToWorldSpace({ts.width, ts.height});
    int pointers = 0;
    for (eng::Node* p : Overlay()->ZhiYing_StrKuang->getChildren()) {
        auto* look = dynamic_cast<eng::Sprite*>(p);
        if (!look) continue;
        ++pointers;
        // Where the pointer's path ends: its last move's target.
        const bool arrow = look->imagePath() == "ZhiYing/ZhiYing_JianTou.png";
        Frames(arrow ? 12 : 30);  // one way of the back-and-forth, from the start
        const eng::Size s = look->getContentSize();
        const eng::Vec2 tip = arrow ? look->convertToWorldSpace({0, s.height / 2})
                                    : look->convertToWorldSpace({s.width / 2 - 40, s.height / 2 + 15});
        EXPECT_TRUE(tip.x >= lo.x - 4 && tip.x <= hi.x + 4 && tip.y >= lo.y && tip.y <= hi.y)
            << "tip at " << tip.x << ", " << tip.y << "; target " << lo.x << ".." << hi.x << ", " << lo.y << ".." << hi.y;
    }
    EXPECT_EQ(pointers, 1);
}

INSTANTIATE_TEST_SUITE_P(Lessons, Pointer,
                         ::testing::Values(PointedStep{1, 1, "score to reach", "Game_Target.png", 0},
                                           PointedStep{1, 2, "move", "Setp_Show_Ditu.png", 0},
                                           PointedStep{4, 4, "hourglass", nullptr, 1},
                                           PointedStep{6, 2, "hammer", nullptr, 4},
                                           PointedStep{8, 1, "reshuffle card", nullptr, 1},
                                           PointedStep{8, 2, "reshuffle card", nullptr, 1},
                                           PointedStep{9, 1, "swap card", nullptr, 4},
                                           PointedStep{9, 2, "swap card", nullptr, 4}),
                         [](const ::testing::TestParamInfo<PointedStep>& i) {
                             return "Level" + std::to_string(i.param.level) + "Step" + std::to_string(i.param.step);
                         });

// The prop a lesson teaches is handed out for the lesson, on top of what the player has, and
// not saved.
struct LentProp {
    int level;
    int* stock;
    int had, has;
};

class PropLesson : public Guide, public ::testing::WithParamInterface<LentProp> {};

TEST_P(PropLesson, LendsItsProp) {
    const LentProp& c = GetParam();
    *c.stock = c.had;
    Start(c.level);
    EXPECT_EQ(*c.stock, c.has);
}

INSTANTIATE_TEST_SUITE_P(Levels, PropLesson,
                         ::testing::Values(LentProp{4, &ALL_Prop_Num_ShiShaLou, 0, 1},
                                           LentProp{6, &ALL_Prop_Num_XiaoTieChui, 0, 1},
                                           LentProp{6, &ALL_Prop_Num_XiaoTieChui, 2, 3},
                                           LentProp{8, &ALL_Prop_Num_ChongZuKa, -1, 1},
                                           LentProp{9, &ALL_Prop_Num_ZhiHuanKa, 0, 1}),
                         [](const auto& info) {
                             const int had = info.param.had;
                             return "Level" + std::to_string(info.param.level) + "Had" +
                                    (had < 0 ? "Minus" + std::to_string(-had) : std::to_string(had));
                         });

}  // namespace
