// A press and a drag swap two monsters; a swap that makes no match is undone.
#include "Board_Check.h"
#include "Board_Fixture.h"

namespace {

// (4, 3) and its four neighbours hold kinds that match nothing whichever way they move.
BoardLevel Quiet_Level() {
    BoardLevel lv;
    lv.Spare_Move();
    return lv;
}

}  // namespace

class SwapTest : public BoardTest {};

TEST_F(SwapTest, ADragOfHalfALatticeDoesNothingAndJustBeyondItSwaps) {
    Build_And_Start(Quiet_Level());
    Run_Until_Quiet();
    C_Monster* pressed = Monster(4, 3);
    C_Monster* right = Monster(5, 3);
    const float half = 30 * Board->Board_Scale;

    Drag(4, 3, 0, half);
    Run(0.1);
    EXPECT_EQ(Monster(4, 3), pressed) << "a drag of exactly half a lattice swaps nothing";
    EXPECT_TRUE(Board->IsCanTouch);

    Drag(4, 3, 0, half + 0.5f);
    EXPECT_EQ(Monster(5, 3), pressed) << "the board takes the new places at once";
    EXPECT_EQ(Monster(4, 3), right);
    EXPECT_FALSE(Board->IsCanTouch);
}

struct Angle_Case {
    float degrees;
    int x, y;  // where the pressed monster goes
};

class SwapAngleTest : public BoardTest, public ::testing::WithParamInterface<Angle_Case> {};

TEST_P(SwapAngleTest, TheDragAnglePicksTheNeighbour) {
    const Angle_Case c = GetParam();
    Build_And_Start(Quiet_Level());
    Run_Until_Quiet();
    C_Monster* pressed = Monster(4, 3);
    Drag(4, 3, c.degrees, 40 * Board->Board_Scale);
    EXPECT_EQ(Monster(c.x, c.y), pressed);
}

// Boundaries go to the test made first: 45 and 135 are up, -135 is left, -45 is right.
INSTANTIATE_TEST_SUITE_P(Boundaries, SwapAngleTest,
                         ::testing::Values(Angle_Case{90, 4, 4}, Angle_Case{45, 4, 4}, Angle_Case{135, 4, 4},
                                           Angle_Case{180, 3, 3}, Angle_Case{-135, 3, 3},
                                           Angle_Case{0, 5, 3}, Angle_Case{-45, 5, 3},
                                           Angle_Case{44, 5, 3}, Angle_Case{-90, 4, 2},
                                           Angle_Case{-136, 3, 3}, Angle_Case{-134, 4, 2}));

TEST_F(SwapTest, ASwapWithoutAMatchGoesBackWithTheRefusedAndIdleLooks) {
    Build_And_Start(Quiet_Level());
    Run_Until_Quiet();
    C_Monster* pressed = Monster(4, 3);
    C_Monster* other = Monster(5, 3);
    Swap(4, 3, 3);  // right
    // One frame after the drag; the moves end 0.3 s after the drag, the pressed monster's
    // check 0.05 s later.
    Run(0.31);
    EXPECT_EQ(Monster(5, 3), pressed) << "not back before the second check";
    EXPECT_FALSE(Board->IsCanTouch);
    Run(0.05);
    EXPECT_EQ(Monster(4, 3), pressed) << "back after the second check";
    EXPECT_EQ(Monster(5, 3), other);
    EXPECT_TRUE(Board->IsCanTouch) << "input is back at once";
    Run(0.2);
    EXPECT_EQ(pressed->Action_State, 3) << "refused look 0.2 s after the swap back";
    Run(0.2);
    EXPECT_EQ(pressed->Action_State, 1) << "idle look 0.2 s later";
    EXPECT_EQ(Board->Step_Num, 20) << "a refused swap costs no move";
}

TEST_F(SwapTest, OnePressGivesAtMostOneSwap) {
    Build_And_Start(Quiet_Level());
    Run_Until_Quiet();
    C_Monster* pressed = Monster(4, 3);
    const eng::Vec2 p = Screen(4, 3);
    H->press(p);
    H->move(p + eng::Vec2(0, 40));
    H->move(p + eng::Vec2(0, 120));
    Run(1.0);  // swapped and swapped back
    H->move(p + eng::Vec2(200, 120));
    Run(1.0);
    H->release(p + eng::Vec2(200, 120));
    Run(0.1);
    EXPECT_EQ(Monster(4, 3), pressed);
    EXPECT_TRUE(Board->IsCanTouch);
}

TEST_F(SwapTest, TouchesAreIgnoredBeforeTheOpeningIsOver) {
    Build(Quiet_Level());
    C_Monster* pressed = Monster(4, 3);
    Swap(4, 3, 1);
    Run(1.0);
    EXPECT_EQ(Monster(4, 3), pressed);
}

TEST_F(SwapTest, ADragTowardsAHoleOrAStoneDoesNothing) {
    BoardLevel lv = Quiet_Level();
    lv.at(4, 4).hole = true;
    lv.at(5, 3).stone = true;
    Build_And_Start(lv);
    Run_Until_Quiet();
    C_Monster* pressed = Monster(4, 3);
    Swap(4, 3, 1);
    Run(0.5);
    EXPECT_EQ(Monster(4, 3), pressed);
    Swap(4, 3, 3);
    Run(0.5);
    EXPECT_EQ(Monster(4, 3), pressed);
    EXPECT_TRUE(Board->IsCanTouch);
}

TEST_F(SwapTest, TouchMappingEndsAtTheBoardEdgeAndSkipsStonesAndHoles) {
    BoardLevel lv = Quiet_Level();
    lv.at(0, 0).hole = true;
    lv.at(1, 0).stone = true;
    Build(lv);
    _Map_Lattice_XY at;
    const float s = Board->Board_Scale;
    EXPECT_FALSE(Board->TouchToLattice(at, {540 * s, 10 * s})) << "x = 540 is off the board";
    EXPECT_FALSE(Board->TouchToLattice(at, {10 * s, 420 * s})) << "y = 420 is off the board";
    EXPECT_TRUE(Board->TouchToLattice(at, {539 * s, 419 * s}));
    EXPECT_EQ(at.X, 8);
    EXPECT_EQ(at.Y, 6);
    EXPECT_FALSE(Board->TouchToLattice(at, {10 * s, 10 * s})) << "a hole";
    EXPECT_FALSE(Board->TouchToLattice(at, {70 * s, 10 * s})) << "a stone";
    EXPECT_EQ(at.X, 1);
}

TEST_F(SwapTest, ATimeLevelSwapNeverCountsAMove) {
    BoardLevel lv = Quiet_Level();
    lv.mode = 2;
    lv.timed = true;
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(4, 3, 1);
    EXPECT_FALSE(Board->IsStep);
}

struct Window_Case {
    const char* Name;
    eng::Size Window;
    float Scale;
    eng::Vec2 Origin;   // window pixels of the board's lower-left corner
    eng::Rect Clip;     // the board's drawing rectangle in window pixels
};
std::ostream& operator<<(std::ostream& o, const Window_Case& c) { return o << c.Name; }

class LetterboxTest : public BoardTest, public ::testing::WithParamInterface<Window_Case> {};

TEST_P(LetterboxTest, TheBoardSitsInTheLetterboxedFrameAndTakesTouchesThere) {
    const Window_Case& c = GetParam();
    Use_Window(c.Window);
    BoardLevel lv = Quiet_Level();
    Build_And_Start(lv);
    Run_Until_Quiet();
    EXPECT_FLOAT_EQ(Board->Board_Scale, c.Scale);
    EXPECT_EQ(Board->Board_Origin, c.Origin);
    const eng::Rect clip = Board->getClipRect();
    EXPECT_EQ(clip.origin, c.Clip.origin);
    EXPECT_FLOAT_EQ(clip.size.width, c.Clip.size.width);
    EXPECT_FLOAT_EQ(clip.size.height, c.Clip.size.height);
    // A drag that starts on lattice (4, 3) of this window swaps that lattice.
    C_Monster* pressed = Monster(4, 3);
    const eng::Vec2 p = c.Origin + eng::Vec2(4 * 60 + 30, 3 * 60 + 30) * c.Scale;
    H->press(p);
    H->move(p + eng::Vec2(0, 31 * c.Scale));
    H->release(p + eng::Vec2(0, 31 * c.Scale));
    EXPECT_EQ(Monster(4, 4), pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(Window_Case{"exact", {1600, 960}, 2, {380, 60}, {380, 60, 1080, 840}},
                      Window_Case{"wide", {1600, 480}, 1, {590, 30}, {590, 30, 540, 420}},
                      Window_Case{"tall", {800, 960}, 1, {190, 270}, {190, 270, 540, 420}}),
    [](const ::testing::TestParamInfo<Window_Case>& i) { return std::string(i.param.Name); });

TEST_F(SwapTest, APartnerThatTheFirstLineRemovedIsNotCheckedOnItsOldLattice) {
    // Dragging (4, 2) up: the 6 coming down completes column 4 below it, whose column special
    // on (4, 1) clears column 4 and with it the 7 that has just arrived on (4, 3). That 7's own
    // check, a moment later, once counted from the lattice it no longer stood on: with two 7s
    // on either side it made a phantom line of five there, scored it, and left a colour bomb's
    // look drawn over the board that nothing ever removed.
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(4, 3, 6);
    lv.put(4, 2, 7);
    lv.put(4, 1, 6, 2);
    lv.put(4, 0, 6);
    for (int x : {2, 3, 5, 6}) lv.put(x, 3, 7);
    Build_And_Start(lv);
    Run_Until_Quiet();
    C_Monster* seven = Monster(4, 2);
    Swap(4, 2, 1);
    ASSERT_EQ(Monster(4, 3), seven);
    Run(0.32);
    EXPECT_EQ(Monster(4, 3), nullptr) << "the column special took the 7 away before its own check";
    Run_Until_Quiet();
    for (int x : {2, 3, 5, 6}) EXPECT_EQ(Kind(x, 3), 7) << "the 7s beside its old lattice stay";
    EXPECT_EQ(testkit::Check_Board_Frame(*Board), std::vector<std::string>{})
        << "no look of a colour bomb left behind";
}
