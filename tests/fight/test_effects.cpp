// The overlay's short-lived pictures: score popups, chain bonus and achievements, the merge and
// obstacle-break animations, and the diamond count of the HUD.
#include "FightKit.h"
#include "Fight_Services.h"

using namespace fightkit;

namespace {
// The sprites the overlay added to Up_Node after `before` children.
std::vector<eng::Sprite*> Added(C_Fight_Layer_2* o, size_t before) {
    std::vector<eng::Sprite*> out;
    const auto& kids = o->Up_Node->getChildren();
    for (size_t i = before; i < kids.size(); ++i) out.push_back(static_cast<eng::Sprite*>(kids[i]));
    return out;
}
}  // namespace

TEST_F(Fight, ScorePopupCentresItsDigitsAboveThePointInTheKindsColour) {
    Start_Playing(Level());
    struct Case { int points, colour; const char* first_frame; float first_x; size_t digits; } cases[] = {
        {1234, 3, "GetScore_ID3_1.png", 267, 4},
        {60, 0, "GetScore_ID8_6.png", 289, 2},
        {7, 9, "GetScore_ID8_7.png", 300, 1},
        {-20, 2, "GetScore_ID2_0.png", 300, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        const size_t before = Overlay()->Up_Node->getChildren().size();
        Overlay()->GetScore_Show({300, 200}, c.points, c.colour);
        const auto added = Added(Overlay(), before);
        ASSERT_EQ(added.size(), c.digits);
        EXPECT_EQ(added[0]->frameName(), c.first_frame);
        EXPECT_FLOAT_EQ(added[0]->getPositionX(), c.first_x);
        EXPECT_FLOAT_EQ(added[0]->getPositionY(), 215);
        if (c.digits > 1) {
            EXPECT_FLOAT_EQ(added[1]->getPositionX(), c.first_x + 22);
        }
    }
    // Each digit rises 10 units while it fades over 1.4 s, then goes.
    const size_t before = Overlay()->Up_Node->getChildren().size();
    Overlay()->GetScore_Show({300, 200}, 5, 1);
    eng::Sprite* d = Added(Overlay(), before)[0];
    d->retain();
    Step(0.7);
    EXPECT_NEAR(d->getPositionY(), 220, 0.5);
    Step(0.75);
    EXPECT_EQ(d->getParent(), nullptr);
    d->release();
}

TEST_F(Fight, ChainBonusAndAchievementPictures) {
    Start_Playing(Level());
    C_Fight_Layer* board = Board();
    struct Case { int chain, combo, step_score, bonus; const char* picture; } cases[] = {
        {3, 3, 180, 360, "Back/ChengJiu_1.png"},
        {3, 3, 180, 0, nullptr},  // the same chain twice: nothing the second time
        {4, 4, 100, 300, nullptr},
        {1, 1, 180, 0, nullptr},
        {18, 18, 10, 170, "Back/ChengJiu_6.png"},
        {21, 21, 0, 0, "Back/ChengJiu_1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain);
        board->Combo_Num = c.combo;
        board->Step_Score = c.step_score;
        board->Score_Num = 1000;
        backend->effects.clear();
        const size_t before = Overlay()->Up_Node->getChildren().size();
        EXPECT_EQ(Overlay()->AC_ChengJiu(c.chain, {400, 300}), c.bonus);
        EXPECT_EQ(board->Score_Num, 1000 + c.bonus);
        const auto added = Added(Overlay(), before);
        if (c.picture) {
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(added[0]->imagePath(), c.picture);
            EXPECT_EQ(Effects_Named("Music/Sound/chengjiu.ogg"), 1);
        } else {
            EXPECT_TRUE(added.empty());
        }
    }
}

TEST_F(Fight, MergeAndObstacleBreakAnimationsRemoveThemselves) {
    Start_Playing(Level());
    const size_t before = Overlay()->Up_Node->getChildren().size();
    backend->effects.clear();
    Overlay()->Run_HeChengAC({300, 300});
    Overlay()->Run_ObstaclesRemoveAC({360, 300});
    EXPECT_EQ(Overlay()->Up_Node->getChildren().size(), before + 2);
    EXPECT_EQ(Effects_Named("Music/Sound/stone.ogg"), 1);
    Step(0.3);  // five frames at 0.05 s
    EXPECT_EQ(Overlay()->Up_Node->getChildren().size(), before + 1);
    Step(0.2);  // eight frames
    EXPECT_EQ(Overlay()->Up_Node->getChildren().size(), before);
}

TEST_F(Fight, DiamondCountIsDrawnAndSaved) {
    ALL_Gold_Num = 350;
    Start_Playing(Level());
    ASSERT_NE(Hud()->Gold_Num_Show, nullptr);
    EXPECT_EQ(Hud()->Gold_Num_Show->getPosition(), eng::Vec2(65, 182));
    ASSERT_EQ(Hud()->Gold_Num_Show->getChildren().size(), 2u);
    EXPECT_EQ(Hud()->Gold_Num_Show->getChildren()[1]->getPosition(), eng::Vec2(35, 9));
    ALL_Gold_Num = 7;
    Hud()->Gold_Show();
    EXPECT_EQ(Hud()->Gold_Num_Show->getChildren().size(), 0u);
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_Gold_Num"), 7);
}
