// Faults that random touch storms found on our levels, replayed on copies of the levels as they
// stood then, with the board check after every frame.
#include <gtest/gtest.h>

#include "Level_Kit.h"
#include "common/AllState.h"
#include "fight/C_Fight_Scene.h"

using namespace levelkit;

namespace {

std::string Joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems) s += p + "\n";
    return s;
}

}  // namespace

TEST(PropsInFlight, TheSwapCardTakesNoMorePicksWhileItsSwapIsOnItsWay) {
    // The swap card (slot 4) is pressed and two monsters picked; while they are still moving,
    // two more taps and a drag follow. Those taps once picked a second pair and started a
    // second card swap; the drag then swapped a monster that the cascade had removed back onto
    // a lattice, which kept pointing at its record after the settle pass deleted it.
    Level_Run run(Kept_Level_File("level_20.xml"), 20, 40, Player{true});
    const std::string script =
        "at 37.2204 touch 128.304 67.3948\n"
        "at 37.3839 press 700 240\n"
        "at 37.7801 swap 5 4 left\n"
        "at 37.8302 drag 460 240 640 180\n"
        "at 38.3454 press 400 300\n"
        "at 38.3876 drag 400 180 580 180\n";
    EXPECT_EQ(Joined(run.Play_Script(script, 20)), "");
    C_Fight_Layer* b = run.Board();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsCanTouch) << "the board takes input again";
    EXPECT_EQ(b->Step_Num, 38) << "the card's swap costs no move, and the drag during it was no swap";
    EXPECT_GT(run.Watch().Quiet_Boards_Checked(), 0);
}

namespace {

// Taps prop slot `slot` (1 to 4) of the level screen, the way a player does.
void Tap_Prop(Level_Run& run, int slot) {
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->Prop_Item[slot - 1], nullptr);
    run.Watch().Touched(run.harness().time());
    run.harness().tapOn(hud->Prop_Item[slot - 1]);
}

// Steps `seconds` of game time with the board check after every frame.
std::vector<std::string> Checked_Run(Level_Run& run, double seconds) {
    for (double t = 0; t < seconds; t += run.harness().frameLength()) {
        run.harness().step();
        std::vector<std::string> problems = run.Watch().Frame(run.Board(), run.harness().time());
        if (!problems.empty()) return problems;
    }
    return {};
}

}  // namespace

TEST(PropsInFlight, TheReshuffleCardKeepsInputOffUntilItsCascadeHasSettled) {
    // Level 37, whose first prop is the reshuffle card. The reshuffled board is settled again
    // 1.7 s later, and here that settle pass finds lines: a cascade follows. Input stayed on
    // through all of it, so a second reshuffle card (or a swap) could start in the middle of
    // the cascade; monsters then fell and were reshuffled at once, sprites were left off
    // their lattices and the board never took input again.
    Level_Run run(Kept_Level_File("level_37.xml"), 37, 29, Player{true});
    ASSERT_TRUE(run.Until_Input());
    C_Fight_Layer* b = run.Board();
    Tap_Prop(run, 1);
    ASSERT_EQ(ALL_Prop_Num_ChongZuKa, 98);
    ASSERT_TRUE(run.harness().runUntil([b] { return b->IsDown_Wait; }, 3)) << "the reshuffled board has lines";
    EXPECT_FALSE(b->IsCanTouch) << "no input while the reshuffle's cascade runs";
    Tap_Prop(run, 1);
    EXPECT_EQ(ALL_Prop_Num_ChongZuKa, 98) << "a second reshuffle card waits for the board to settle";
    EXPECT_EQ(Joined(Checked_Run(run, 15)), "");
    EXPECT_TRUE(b->IsCanTouch);
}
