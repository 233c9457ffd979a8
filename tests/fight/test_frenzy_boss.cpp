// The frenzy that turns the moves left into mini bombs, and the boss with its life bar.
#include "FightKit.h"
#include "fight/Fight_Services.h"

using namespace fightkit;

namespace {
// Counts the flights now in the air. They share z-order 2 in the overlay's upper node with plain
// sprites, so the type name is needed to tell them apart.
int Particle_Flights(C_Fight_Layer_2* overlay) {
    int n = 0;
    for (eng::Node* c : overlay->Up_Node->getChildren())
        if (c->getZOrder() == 2 && std::string(c->typeName()) != "Sprite") ++n;
    return n;
}

// The boss's life is a parameter so that a test can choose how many points kill it. The pass mark
// stays at the default 100.
Level Boss_Level(int life) {
    Level l;
    l.mode = 7;
    l.extra = "BossLife=\"" + std::to_string(life) + "\" BossX=\"460\" BossY=\"240\"";
    return l;
}

// Takes every monster off the board (records deleted as the settle pass would).
void Empty_Board(C_Fight_Layer* board) {
    // The cells let go of their monsters before any is deleted, so no cell is left pointing at a
    // freed one.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) board->Lattice[x][y].Monster = nullptr;
    for (C_Monster* m : board->V_Monster) {
        m->Remove_MySelf();
        delete m;
    }
    // The list still holds the deleted pointers at this point and must be emptied before the board
    // walks it again.
    board->V_Monster.clear();
}
}  // namespace

TEST_F(Fight, FrenzyWithFourMovesConvertsFourMonstersThenFiresThemBeforeTheVictory) {
    Start_Playing(Level());
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    C_Fight_Layer* board = Board();
    board->Step_Num = 4;
    board->Score_Num = 150;
    board->IsCanTouch = false;
    // The win is written in directly, with the score above the pass mark and touch off, so that
    // the settle pass finds the level as a met goal would have left it.
    board->End_State = Level_End::Won;  // won with 4 moves left: the next quiet settle pass starts the frenzy
    board->ALL_PD_Remove();
    ASSERT_TRUE(board->KuangHuan_IsBegin);
    EXPECT_EQ(board->Step_Num, 4);
    // The two steps add up to 2.05 s and so bracket the end of the banner: at 1.95 s nothing is
    // counted down yet, and just after 2 s all of it is.
    Step(1.95);
    EXPECT_EQ(board->Step_Num, 4) << "the banner shows for 2 s first";
    Step(0.1);
    EXPECT_EQ(board->Step_Num, 0) << "all four moves are counted down at once";
    EXPECT_EQ(Particle_Flights(Overlay()), 4) << "one flight from the move counter per move";
    // A monster changes when its flight lands, not when it leaves, so no mini bomb exists yet.
    EXPECT_EQ(Count_Skill(4), 0);
    Step(1.2);  // the flights arrive
    EXPECT_EQ(Count_Skill(4), 4);
    EXPECT_EQ(Panel(), "none");
    // Taken when the four bombs have been seen on the board. The victory has to come more than 0.6
    // s after that, 0.3 here and 0.3 in the check.
    const double fired = Now() + 0.3;
    ASSERT_TRUE(Step_Until([this] { return Panel() == "victory"; }, 30));
    EXPECT_GT(Now(), fired + 0.3) << "the victory waits for the blasts and the cascades";
    EXPECT_TRUE(board->KuangHuan_IsOver);
}

TEST_F(Fight, FrenzyWithMoreMovesThanPlainMonstersConvertsEveryOneAndCountsTheRestDown) {
    Level l;
    // Nine kinds with no three alike next to each other, so nothing clears by itself and all nine
    // are there to be converted.
    const int row[9] = {1, 1, 2, 1, 3, 4, 3, 5, 4};
    l.onlyBottomRow(row);
    Start_Playing(l);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    C_Fight_Layer* board = Board();
    board->Step_Num = 12;
    board->Score_Num = 150;
    board->End_State = Level_End::Won;
    // Twelve moves meet nine monsters. Nine flights leave, and the three moves without a target
    // are counted down with the others, so the counter still reaches 0.
    board->KuangHuan(board->Step_Num);
    Step(2.05);
    EXPECT_EQ(board->Step_Num, 0);
    EXPECT_EQ(Particle_Flights(Overlay()), 9);
    Step(1.2);
    EXPECT_EQ(Count_Skill(4), 9);
    ASSERT_TRUE(Step_Until([this] { return Panel() == "victory"; }, 30));
}

TEST_F(Fight, FrenzyWithNothingToConvertOrFireOpensTheVictoryRightAfterTheBanner) {
    Start_Playing(Level());
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    Board()->Score_Num = 150;
    Board()->Step_Num = 0;
    const double start = Now();
    Hud()->Step_Count(0);  // moves out above the pass mark: frenzy with 0 moves
    ASSERT_TRUE(Step_Until([this] { return Panel() == "victory"; }, 5));
    // No bombs and no specials means nothing to wait for beyond the 2 s banner. The tolerance of
    // 0.05 s is three frames.
    EXPECT_NEAR(Now() - start, 2.0, 0.05);
    EXPECT_EQ(Count_Skill(4), 0);
}

TEST_F(Fight, FrenzyFiresTheSpecialsAlreadyOnTheBoard) {
    Level l;
    l.cells[6][5].skill = 2;
    l.cells[3][4].skill = 4;
    Start_Playing(l);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    // Makes sure both specials came through the start of the level, so that their absence later
    // means they were fired.
    ASSERT_EQ(Count_Skill(2) + Count_Skill(4), 2);
    Board()->Score_Num = 150;
    // With no moves left the frenzy has nothing to convert, so what goes off is what was already
    // on the board.
    Board()->Step_Num = 0;
    Hud()->Step_Count(0);
    Step(2.05);
    EXPECT_EQ(Count_Skill(2), 0) << "the line special fired";
    ASSERT_TRUE(Step_Until([this] { return Panel() == "victory"; }, 30));
}

TEST_F(Fight, LostBossLevelWithNothingToConvertOrFireEndsInTheDefeatPath) {
    Start_Playing(Boss_Level(60));
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    C_Fight_Layer* board = Board();
    // Without monsters the three moves have nothing to turn into bombs, so the frenzy ends with
    // nothing to fire.
    Empty_Board(board);
    board->Score_Num = 0;
    board->Step_Num = 3;
    board->BossLife_Count(60);  // dies below the pass mark of 100
    ASSERT_EQ(board->End_State, Level_End::Lost);
    board->KuangHuan(board->Step_Num);  // what the settle pass does with moves left
    // Remembers a victory panel seen on any frame, so one that opens and is then replaced would
    // still fail the test. The wait stops at the first panel, and the 3 s after it catch a late
    // one.
    bool saw_victory = false;
    Step_Until([&] {
        saw_victory = saw_victory || Panel() == "victory";
        return Panel() != "none";
    }, 10);
    Step(3);
    EXPECT_FALSE(saw_victory || Panel() == "victory");
    EXPECT_EQ(Panel(), "extra_moves") << "a move level out of moves is offered five more";
    Press(Find_Button(Overlay()->Step_ZengJia_DiTu, "Back.png"));
    EXPECT_EQ(Panel(), "defeat");
}

struct StarCase {
    int score, stars;
};

class VictoryStars : public Fight, public ::testing::WithParamInterface<StarCase> {};

TEST_P(VictoryStars, ComeFromTheThresholds) {
    Level l;
    l.score[0] = 800;
    l.score[1] = 1500;
    l.score[2] = 2500;
    Start_Playing(l);
    Board()->Score_Num = GetParam().score;
    // Called directly, which skips the pass mark. That is how scores of 0 and 799 can reach the
    // panel and show no star. A score equal to a threshold earns its star: 1500 gives two, 2499
    // still two.
    Board()->Victory();
    ASSERT_EQ(Panel(), "victory");
    int stars = 0;
    for (eng::Node* n : Overlay()->Result_DiTu->getChildren())
        if (std::string(n->typeName()) == "Sprite" && static_cast<eng::Sprite*>(n)->frameName() == "Vic_Star.png")
            ++stars;
    EXPECT_EQ(stars, GetParam().stars);
    EXPECT_TRUE(Hud()->IsPause);
}

INSTANTIATE_TEST_SUITE_P(Scores, VictoryStars,
                         ::testing::Values(StarCase{0, 0}, StarCase{799, 0}, StarCase{1000, 1}, StarCase{1500, 2},
                                           StarCase{2499, 2}, StarCase{2500, 3}),
                         [](const auto& info) { return "Score" + std::to_string(info.param.score); });

// --- boss -------------------------------------------------------------------------------------------------

TEST_F(Fight, BossBarShowsTheShareOfLifeLeftAfterEachHitAndTheBossFlashes) {
    Start_Playing(Boss_Level(1000));
    C_Fight_Layer* board = Board();
    ASSERT_NE(board->Boss_Life_Bar, nullptr);
    EXPECT_FLOAT_EQ(board->Boss_Life_Bar->getPercentage(), 100);
    EXPECT_EQ(board->Boss_Life_Bar->getMidpoint(), eng::Vec2(0, 1)) << "empties from the right";
    // Sounds from the start of the level are dropped, so the count of 10 at the end is the first
    // hit plus the nine that follow.
    backend->effects.clear();
    board->BossLife_Count(250);
    EXPECT_EQ(board->Boss_Life, 750);
    EXPECT_FLOAT_EQ(board->Boss_Life_Bar->getPercentage(), 75);
    EXPECT_TRUE(board->Boss_Hit_Sprite->isVisible());
    EXPECT_FALSE(board->Boss_Sprite->isVisible());
    Step(0.55);
    EXPECT_FALSE(board->Boss_Hit_Sprite->isVisible());
    EXPECT_TRUE(board->Boss_Sprite->isVisible());
    // Nine hits in one frame take 720 from the 750 left, which leaves 30 of 1000, or 3 percent.
    // Each hit counts in full even though the boss is still flashing.
    for (int i = 0; i < 9; ++i) board->BossLife_Count(80);  // a special scoring 80 on nine cells
    EXPECT_EQ(board->Boss_Life, 30);
    EXPECT_FLOAT_EQ(board->Boss_Life_Bar->getPercentage(), 3);
    EXPECT_EQ(Effects_Named("Music/Sound/boss_attack.ogg"), 10);
    EXPECT_EQ(board->End_State, Level_End::Playing);
}

// The killing points count toward the pass mark of 100.
struct BossKillCase {
    int score_before, points, end_state;
};

class BossKill : public Fight, public ::testing::WithParamInterface<BossKillCase> {};

TEST_P(BossKill, BelowThePassMarkLosesTheLevel) {
    const BossKillCase& c = GetParam();
    // The boss has exactly as much life as the hit has points, so one hit kills it and the score
    // alone decides. 50 and 49 make 99 and lose; 50 and 50 make 100 and win.
    Start_Playing(Boss_Level(c.points));  // pass mark 100
    C_Fight_Layer* board = Board();
    board->Score_Num = c.score_before;
    board->BossLife_Count(c.points);
    EXPECT_EQ(board->End_State, c.end_state);
    EXPECT_FALSE(board->IsCanTouch);
    // The end state is set by the hit itself, but the boss's nodes are removed after the
    // animation. From then on both pointers are null.
    Step(0.5);  // the death animation
    EXPECT_EQ(board->Boss_Life_Bar, nullptr);
    EXPECT_EQ(board->Boss_Sprite, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kills, BossKill,
                         ::testing::Values(BossKillCase{0, 60, 2}, BossKillCase{50, 49, 2}, BossKillCase{50, 50, 1},
                                           BossKillCase{0, 300, 1}),
                         [](const auto& info) {
                             return "Score" + std::to_string(info.param.score_before) + "Points" +
                                    std::to_string(info.param.points);
                         });

TEST_F(Fight, BossOnlyTakesDamageInBossMode) {
    Start_Playing(Level());
    // The level is of mode 1. Life is given to the boss by hand, less than the hit takes, so a hit
    // that counted would show in both the life and the end state.
    Board()->Boss_Life = 40;
    Board()->BossLife_Count(100);
    EXPECT_EQ(Board()->Boss_Life, 40);
    EXPECT_EQ(Board()->End_State, Level_End::Playing);
}
