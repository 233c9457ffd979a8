// The prop bar as the player meets it: what each prop does to a fixed board, the stock spent
// and saved, the price and the shop when none is owned, and the moments a prop is refused.
#include <algorithm>

#include "Board_Check.h"
#include "Names.h"
#include "PropKit.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"

using fightkit::Level;
using propkit::Props;

namespace {
const int kOffer[4] = {1, 2, 3, 4};     // PaiPaiDan, MiNiDan, CaiSeDan, ChongZuKa
// Slots do not follow the order of the kinds here: slot 2 offers kind 7 and slot 3 offers kind 6.
// Tests therefore stock one number and press another, such as Set_Stock(7, 1) with Press_Slot(2).
const int kAimed[4] = {5, 7, 6, 0};     // ZhiHuanKa, XiaoTieChui, ShiShaLou, no button
// Indexed by kind, with the same keys that Set_Stock writes, so a count read back from the store
// can be compared with the one set.
const char* const kKey[8] = {"", "ALL_Prop_Num_PaiPaiDan", "ALL_Prop_Num_MiNiDan", "ALL_Prop_Num_CaiSeDan",
                             "ALL_Prop_Num_ChongZuKa", "ALL_Prop_Num_ZhiHuanKa", "ALL_Prop_Num_ShiShaLou",
                             "ALL_Prop_Num_XiaoTieChui"};
}  // namespace

// --- the three props that make specials ---------------------------------------------------------

struct MakeCase {
    // Both count from 1: slot is the place in the bar that gets pressed, kind picks the stock
    // counter and the saved key.
    int slot, kind;
    std::vector<int> skills;  // the skills the new specials may have
    int made;                 // how many
};

class MakeSpecials : public Props, public ::testing::WithParamInterface<MakeCase> {};

// One course for all three props: two units in stock, one press, a check while the flight is under
// way, and another after it has landed. Starting from 2 leaves 1, which tells one unit spent from
// a stock that was wiped.
TEST_P(MakeSpecials, TurnPlainMonstersIntoSpecialsAndSpendOneSavedUnit) {
    const MakeCase c = GetParam();
    Set_Stock(c.kind, 2);
    Play(Level(), kOffer);
    // Adds up all the skills a case allows, because a line special may be either of two: one of
    // skill 2 and two of skill 3 still count as 3.
    auto specials = [&] {
        int n = 0;
        for (int s : c.skills) n += Count_Skill(s);
        return n;
    };
    ASSERT_EQ(specials(), 0);
    Press_Slot(c.slot);
    // The flight is on its way: the bar is busy and the pause button waits.
    EXPECT_TRUE(Hud()->IsPropRun);
    EXPECT_FALSE(Hud()->Pause_Menu->isEnabled());
    // The unit goes at the press, before any special has appeared on the board.
    EXPECT_EQ(*ALL_Prop_Num(c.kind), 1);
    Step(1.3);
    EXPECT_EQ(specials(), c.made);
    // The colour bomb also changes the monster's kind, not just its skill, so both fields have to
    // agree wherever one was made.
    if (c.kind == 3) {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y) {
                if (At(x, y) && At(x, y)->Skill_ID == Skill::Colour_Bomb) {
                    EXPECT_EQ(At(x, y)->Monster_ID, Kind::Colour_Bomb);
                }
            }
    }
    EXPECT_FALSE(Hud()->IsPropRun);
    EXPECT_TRUE(Hud()->Pause_Menu->isEnabled());
    EXPECT_EQ(Board()->Score_Num, 0) << "making specials fires none";
    // Reading after a reload proves that the new count reached the store and not only the global
    // in memory.
    Reload_Store();
    EXPECT_EQ(Stored_Int(kKey[c.kind]), 1);
}

// Read as slot, kind, allowed skills, number made: the first prop makes three specials of skill 2
// or 3, the second two of skill 4, the third one of skill 5.
INSTANTIATE_TEST_SUITE_P(Kinds, MakeSpecials,
                         ::testing::Values(MakeCase{1, 1, {2, 3}, 3}, MakeCase{2, 2, {4}, 2},
                                           MakeCase{3, 3, {5}, 1}));

namespace {
// The default board with every monster a column special but the three named cells.
Level Three_Plain(int plain) {
    Level l;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) l.cells[x][y].skill = 2;
    // The order of this list matters: the first `plain` cells become plain, so 2 leaves (0, 5) a
    // special and 3 frees all of them. `plain` may not exceed 3.
    const int cells[3][2] = {{4, 3}, {8, 6}, {0, 5}};
    for (int i = 0; i < plain; ++i) l.cells[cells[i][0]][cells[i][1]].skill = 1;
    return l;
}
}  // namespace

// With exactly as many plain monsters as the prop needs, there is just one possible choice, so the
// test can name the cells although the skill each one gets may be 2 or 3.
TEST_F(Props, LineSpecialWithExactlyThreePlainMonstersPicksAllThree) {
    Set_Stock(1, 1);
    Play(Three_Plain(3), kOffer);
    Press_Slot(1);
    Step(1.3);
    for (auto xy : {std::pair{4, 3}, {8, 6}, {0, 5}}) {
        const int skill = At(xy.first, xy.second)->Skill_ID;
        EXPECT_TRUE(skill == 2 || skill == 3) << xy.first << "," << xy.second << " skill " << skill;
    }
    EXPECT_EQ(*ALL_Prop_Num(1), 0);
}

// The boundary from the other side: with one monster too few the prop is refused as a whole. It
// neither converts the two it could reach nor takes the unit.
TEST_F(Props, LineSpecialWithTwoPlainMonstersIsRefusedAndNotSpent) {
    Set_Stock(1, 1);
    Play(Three_Plain(2), kOffer);
    Press_Slot(1);
    EXPECT_FALSE(Hud()->IsPropRun);
    EXPECT_EQ(*ALL_Prop_Num(1), 1);
    EXPECT_EQ(At(4, 3)->Skill_ID, Skill::Plain);
    EXPECT_EQ(At(8, 6)->Skill_ID, Skill::Plain);
}

// --- reshuffle card -----------------------------------------------------------------------------

TEST_F(Props, ReshuffleCardMovesTheMonstersAroundAndKeepsTheirKinds) {
    Set_Stock(4, 1);
    Play(Level(), kOffer);
    const std::vector<int> kinds = Kinds();
    // Cell order is kept here, while Kinds() sorts. The pair of checks below needs both: the cell
    // lists must differ and the sorted lists must be equal.
    std::vector<int> before;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) before.push_back(Kind_At(x, y));
    Press_Slot(4);
    EXPECT_TRUE(Hud()->IsPropRun);
    std::vector<int> after;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) after.push_back(Kind_At(x, y));
    EXPECT_NE(after, before);
    EXPECT_EQ(Kinds(), kinds);
    // The bar is released first and the board is waited for separately; IsChongZuKa is checked
    // only once the board takes touches again.
    Step(1.8);
    EXPECT_FALSE(Hud()->IsPropRun);
    EXPECT_TRUE(Hud()->Pause_Menu->isEnabled());
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }, 10));
    EXPECT_FALSE(Hud()->IsChongZuKa);
    EXPECT_EQ(*ALL_Prop_Num(4), 0);
}

// --- swap card ----------------------------------------------------------------------------------

TEST_F(Props, SwapCardSwapsTwoMonstersFarApartWithoutASwapBack) {
    Set_Stock(5, 1);
    Play(Level(), kAimed);
    // Pins the two kinds of the default board that the rest relies on: 3 and 4 must have changed
    // places at the end. If they were equal, a swap could not be seen.
    ASSERT_EQ(Kind_At(0, 6), 3);
    ASSERT_EQ(Kind_At(8, 0), 4);
    Press_Slot(1);
    EXPECT_TRUE(Hud()->IsZhiHuanKa);
    ASSERT_NE(Hud()->ZhiHuanKa_TiShi, nullptr);
    EXPECT_EQ(Hud()->ZhiHuanKa_TiShi->imagePath(), "ZhiYing/ZhiHuan_Ka_TiShi.png");
    Tap_Lattice(0, 6);
    Tap_Lattice(8, 0);
    Step(0.6);
    EXPECT_EQ(Kind_At(0, 6), 4);
    EXPECT_EQ(Kind_At(8, 0), 3);
    EXPECT_FALSE(Hud()->IsZhiHuanKa);
    EXPECT_FALSE(Hud()->IsPropRun);
    EXPECT_EQ(Hud()->ZhiHuanKa_TiShi, nullptr);
    EXPECT_EQ(Board()->Step_Num, 20) << "the swap card costs no move";
}

TEST_F(Props, SwapCardAfterASwapWhoseFirstMonsterMatchedWaitsForBothOfItsMonsters) {
    // Dragging (2, 0) up: the monster coming down completes the line at the first of the
    // swap's two checks, the second finds nothing. That left the swap's count of callbacks at
    // one, so the card's first callback counted as its second: the card ended while its second
    // monster was still on its way, and the settle pass after it checked that monster there.
    Set_Stock(5, 1);
    Play(Level(), kAimed);
    Swap(2, 0, 0, 1);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }, 10));
    ASSERT_GT(Board()->Score_Num, 0) << "the line was made";
    Press_Slot(1);
    Tap_Lattice(0, 6);
    Tap_Lattice(8, 0);
    // This has to fall inside the card's run. The test above finds the card finished after 0.6, so
    // a later look could no longer tell an early end from a proper one.
    Step(0.35);
    EXPECT_TRUE(Hud()->IsZhiHuanKa) << "the first of the card's two monsters has arrived, the second has not";
    EXPECT_TRUE(Hud()->IsPropRun);
    EXPECT_FALSE(Board()->IsSettle);
    // Both conditions are needed, the card finished and the board settled, before the board's
    // consistency is checked; an empty list means nothing was found wrong.
    ASSERT_TRUE(Step_Until([this] { return !Hud()->IsPropRun && Board()->IsCanTouch; }, 5));
    EXPECT_EQ(testkit::Check_Board_Frame(*Board()), std::vector<std::string>{});
}

TEST_F(Props, SwapCardTapOffTheBoardForgetsTheFirstPick) {
    Set_Stock(5, 1);
    Play(Level(), kAimed);
    Press_Slot(1);
    Tap_Lattice(0, 6);
    // Makes sure a first pick exists, otherwise the null check after the tap would pass without
    // showing anything.
    EXPECT_NE(Board()->Prop_Monster_1, nullptr);
    Tap({500, 460});  // above the board
    EXPECT_EQ(Board()->Prop_Monster_1, nullptr);
    EXPECT_TRUE(Hud()->IsZhiHuanKa) << "the card stays armed";
}

// --- armed props: the cue, and a second press that puts the prop back ----------------------------

struct ArmCase {
    const char* name;
    int slot, kind, stock;
    const char* hint;  // the picture that says what to tap
};

class Armed : public Props, public ::testing::WithParamInterface<ArmCase> {
protected:
    // The glow hangs from Prop_Ditu directly while the button sits in a menu below it, so equal
    // positions mean the same place only as long as that menu is not moved or scaled itself.
    bool Glows(int slot) const {
        return Hud()->Armed_Glow && Hud()->Armed_Glow->isShownOnScreen() && Hud()->Armed_Slot == slot &&
               Hud()->Armed_Glow->getParent() == Hud()->Prop_Ditu &&
               Hud()->Armed_Glow->getPosition() == Hud()->Prop_Item[slot - 1]->getPosition();
    }
    // Looks at the direct children of UI_Node only; the cast skips nodes that are not sprites. A
    // picture that is there but hidden does not count.
    bool Hint_Shown(const char* picture) const {
        for (eng::Node* n : Hud()->UI_Node->getChildren()) {
            auto* sp = dynamic_cast<eng::Sprite*>(n);
            if (sp && sp->imagePath() == picture && sp->isShownOnScreen()) return true;
        }
        return false;
    }
    // The first digit is a sprite of its own and the others are its children. For 12 the parent
    // gives 1 and the child makes it 1 * 10 + 2. Character 12 is the digit because "Num/PropNum/"
    // is 12 characters long; -1 means no count is drawn.
    int Shown_Count(int slot) const {
        const eng::Sprite* first = Hud()->Prop_Num_Show[slot - 1];
        if (!first) return -1;
        int v = first->imagePath()[12] - '0';  // "Num/PropNum/<d>.png"
        for (eng::Node* c : first->getChildren()) v = v * 10 + (static_cast<eng::Sprite*>(c)->imagePath()[12] - '0');
        return v;
    }
};

TEST_P(Armed, ShowsItsSlotLitAndAHintAndASecondPressPutsItBackUnspent) {
    const ArmCase& c = GetParam();
    Set_Stock(c.kind, c.stock);
    Play(Level(), kAimed);
    Press_Slot(c.slot);
    ASSERT_TRUE(Hud()->IsPropRun);
    EXPECT_TRUE(Glows(c.slot));
    EXPECT_TRUE(Hint_Shown(c.hint));
    EXPECT_EQ(*ALL_Prop_Num(c.kind), c.stock - 1) << "spent while armed";
    // Only the swap card has a state between two taps, so it gets a first pick that the put-back
    // must clear. A tap with the hammer would use it up and leave nothing to put back.
    if (c.kind == 5) {
        Tap_Lattice(0, 6);
        ASSERT_NE(Board()->Prop_Monster_1, nullptr);
    }
    Step(0.5);
    EXPECT_TRUE(Glows(c.slot)) << "the glow lasts while the prop waits";

    Press_Slot(c.slot);
    EXPECT_FALSE(Hud()->IsPropRun);
    EXPECT_FALSE(Hud()->IsZhiHuanKa);
    EXPECT_FALSE(Hud()->IsXiaoTieChui);
    EXPECT_TRUE(Hud()->Pause_Menu->isEnabled());
    EXPECT_FALSE(Glows(c.slot));
    EXPECT_EQ(Hud()->Armed_Glow, nullptr);
    EXPECT_FALSE(Hint_Shown(c.hint));
    EXPECT_EQ(Board()->Prop_Monster_1, nullptr) << "a first pick is forgotten";
    EXPECT_FALSE(Hud()->isTouchEnabled());
    EXPECT_EQ(*ALL_Prop_Num(c.kind), c.stock) << "the count is what it was before arming";
    EXPECT_EQ(Shown_Count(c.slot), c.stock);
    // Matters most for the case with a stock of 1: arming takes the count to 0, and putting the
    // prop back must leave no price tag behind.
    EXPECT_EQ(Hud()->Prop_Price_Show[c.slot - 1], nullptr) << "no price on a prop the player has";
    Reload_Store();
    EXPECT_EQ(Stored_Int(kKey[c.kind]), c.stock);

    // Put back, it does nothing to the board; and it can be armed again.
    const C_Monster* a = At(0, 6);
    // The monsters themselves are remembered, not their kinds: a swap would exchange the pointers,
    // and a hammer still armed would kill the one at (0, 6).
    const C_Monster* b = At(8, 0);
    Tap_Lattice(0, 6);
    Tap_Lattice(8, 0);
    Step(0.6);
    EXPECT_EQ(At(0, 6), a);
    EXPECT_EQ(At(8, 0), b);
    EXPECT_FALSE(a->IsDead);
    Press_Slot(c.slot);
    EXPECT_TRUE(Glows(c.slot));
    EXPECT_EQ(*ALL_Prop_Num(c.kind), c.stock - 1);
}

// The hammer runs twice, with 3 in stock and with 1, because the last unit brings the count to 0
// while the prop is armed.
INSTANTIATE_TEST_SUITE_P(Props, Armed,
                         ::testing::Values(ArmCase{"swap_card", 1, 5, 2, "ZhiYing/ZhiHuan_Ka_TiShi.png"},
                                           ArmCase{"hammer", 2, 7, 3, "ZhiYing/XiaoTieChui_TiShi.png"},
                                           ArmCase{"last_hammer", 2, 7, 1, "ZhiYing/XiaoTieChui_TiShi.png"}),
                         [](const auto& info) { return testkit::camelCase(info.param.name); });

// Escape does one thing at a time: with a prop armed it only returns the unit, and the next press,
// with nothing armed, pauses.
TEST_F(Props, EscapePutsAnArmedPropBackAndThenPauses) {
    Set_Stock(7, 2);
    Play(Level(), kAimed);
    Press_Slot(2);
    ASSERT_TRUE(Hud()->IsXiaoTieChui);
    eng::Director::get().keyPressed(eng::Key::Escape);
    Frame();
    EXPECT_FALSE(Hud()->IsXiaoTieChui);
    EXPECT_EQ(*ALL_Prop_Num(7), 2);
    EXPECT_FALSE(Hud()->IsPause) << "the first Escape only put the hammer back";
    eng::Director::get().keyPressed(eng::Key::Escape);
    Frame();
    EXPECT_TRUE(Hud()->IsPause);
}

TEST_F(Props, AnArmedPropThatIsUsedLosesItsCueAndStaysSpent) {
    Set_Stock(7, 2);
    Play(Level(), kAimed);
    Press_Slot(2);
    ASSERT_TRUE(Hud()->Armed_Glow);
    Tap_Lattice(4, 3);
    Frame();
    EXPECT_EQ(Hud()->Armed_Glow, nullptr);
    EXPECT_EQ(Hud()->XiaoTieChui_TiShi, nullptr);
    // Slot 0 means that nothing is armed. Were the old slot kept, the press at the end could be
    // taken for a put-back; instead the stock goes 2, 1, 0.
    EXPECT_EQ(Hud()->Armed_Slot, 0);
    EXPECT_EQ(*ALL_Prop_Num(7), 1);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }, 10));
    Press_Slot(2);  // a new use, not a put-back
    EXPECT_TRUE(Hud()->IsXiaoTieChui);
    EXPECT_EQ(*ALL_Prop_Num(7), 0);
}

// --- hammer -------------------------------------------------------------------------------------

TEST_F(Props, HammerSmashesTheTappedMonster) {
    Set_Stock(7, 1);
    Play(Level(), kAimed);
    // Taken before the blow, since the cell holds another monster once the column has fallen.
    C_Monster* target = At(4, 3);
    Press_Slot(2);
    EXPECT_TRUE(Hud()->IsXiaoTieChui);
    Tap_Lattice(4, 3);
    EXPECT_TRUE(target->IsDead);
    EXPECT_FALSE(Hud()->IsXiaoTieChui);
    EXPECT_FALSE(Hud()->IsPropRun);
    EXPECT_TRUE(Hud()->Pause_Menu->isEnabled());
    Step(1);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }, 10));
    // Asks the board about the pointer instead of reading the monster's fields, as the monster may
    // no longer exist by now.
    EXPECT_FALSE(Board()->Monster_IsLive(target));
    ASSERT_NE(At(4, 3), nullptr) << "the column fell and refilled";
    EXPECT_FALSE(At(4, 3)->IsDead);
}

TEST_F(Props, HammerOnAStoneDoesNothingAndStaysArmed) {
    Level l;
    // The tap on the stone must not use up the hammer, so the same armed hammer then has to work
    // on the neighbour at (5, 3) without another press.
    l.cells[4][3].stone = true;
    Set_Stock(7, 1);
    Play(l, kAimed);
    Press_Slot(2);
    Tap_Lattice(4, 3);
    EXPECT_TRUE(Hud()->IsXiaoTieChui);
    EXPECT_TRUE(Hud()->IsPropRun);
    C_Monster* next = At(5, 3);
    Tap_Lattice(5, 3);
    EXPECT_TRUE(next->IsDead);
    EXPECT_FALSE(Hud()->IsXiaoTieChui);
}

TEST_F(Props, HammerOnAColourBombFiresItOnAColourOfTheBoard) {
    Level l;
    // Kind 0 with skill 5 is how a level cell describes a colour bomb.
    l.cells[4][3].kind = 0;
    l.cells[4][3].skill = 5;
    Set_Stock(7, 1);
    Play(l, kAimed);
    std::vector<C_Monster*> before;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) before.push_back(At(x, y));
    Press_Slot(2);
    Tap_Lattice(4, 3);
    // The colour is read from the board because the test does not choose it; it must be one of the
    // ordinary kinds 1 to 5.
    const int colour = Board()->CaiSe_MonsterID;
    ASSERT_GE(colour, 1);
    ASSERT_LE(colour, 5);
    Step(0.2);
    // Every monster of that colour goes, and only those (with the bomb itself).
    int gone = 0;
    for (C_Monster* m : before) {
        // Monsters already removed are skipped before any of their fields is read.
        if (!Board()->Monster_IsLive(m)) continue;
        EXPECT_EQ(m->IsDead, m->Monster_ID == colour || m->Skill_ID == Skill::Colour_Bomb) << "kind " << m->Monster_ID;
        gone += m->IsDead;
    }
    // The loop would also pass if few monsters were left to look at, so a minimum is asked for.
    EXPECT_GT(gone, 10);
}

// --- hourglass ----------------------------------------------------------------------------------

TEST_F(Props, HourglassGivesThirtySecondsOnATimedLevel) {
    Level l;
    l.mode = 2;
    l.timed = true;
    l.seconds = 60;
    Set_Stock(6, 1);
    Play(l, kAimed);
    // Some time has to pass first, so that the remaining time and the maximum differ. With 58
    // left, the press should give 88, while the maximum goes from 60 to 90.
    Step(2);
    const float left = Hud()->Time_Num;
    Press_Slot(3);
    EXPECT_NEAR(Hud()->Time_Num, left + 30, 0.2);
    EXPECT_EQ(Hud()->Time_Max, 90);
    EXPECT_FALSE(Hud()->IsPropRun);
    EXPECT_TRUE(Hud()->Pause_Menu->isEnabled());
    EXPECT_EQ(*ALL_Prop_Num(6), 0);
}

// The counterpart on a level without a clock: there is no time to add to, so the press must leave
// the stock and the bar alone.
TEST_F(Props, HourglassOnAMoveLevelIsRefusedAndNotSpent) {
    Set_Stock(6, 1);
    Play(Level(), kAimed);
    Press_Slot(3);
    EXPECT_EQ(*ALL_Prop_Num(6), 1);
    EXPECT_FALSE(Hud()->IsPropRun);
}

// --- the bar: counts, prices, the shop -----------------------------------------------------------

TEST_F(Props, EachOfferedKindHasAButtonAndAnEmptySlotHasNone) {
    // Only kind 5 is stocked; kinds 7 and 6 stay at the 0 that SetUp gave them, so one bar shows
    // both an owned and an unowned prop.
    Set_Stock(5, 3);
    Play(Level(), kAimed);
    const char* looks[3] = {"BTN_Prop_5.png", "BTN_Prop_7.png", "BTN_Prop_6.png"};
    for (int s = 0; s < 3; ++s) {
        ASSERT_NE(Hud()->Prop_Item[s], nullptr);
        EXPECT_EQ(Hud()->Prop_Item[s]->normalImage()->frameName(), looks[s]);
        // The button's parent is a menu, and it is the menu that hangs from the bar's background.
        EXPECT_EQ(Hud()->Prop_Item[s]->getParent()->getParent(), Hud()->Prop_Ditu);
    }
    EXPECT_EQ(Hud()->Prop_Item[3], nullptr);
    // Owned: a count and no price; none owned: 0 and the price tag.
    EXPECT_EQ(Hud()->Prop_Price_Show[0], nullptr);
    EXPECT_EQ(Hud()->Prop_Num_Show[0]->imagePath(), "Num/PropNum/3.png");
    ASSERT_NE(Hud()->Prop_Price_Show[1], nullptr);
    EXPECT_EQ(Hud()->Prop_Num_Show[1]->imagePath(), "Num/PropNum/0.png");
    // Unlike the count, the price has all its digits as children, so joining one character from
    // each gives "3", "0", "0" as "300".
    std::string price;
    for (eng::Node* d : Hud()->Prop_Price_Show[1]->getChildren())
        price += static_cast<eng::Sprite*>(d)->imagePath().substr(12, 1);
    EXPECT_EQ(price, "300");
}

TEST_F(Props, LastUnitShowsThePriceAndTheNextPressOpensTheShopsPropPage) {
    std::vector<int> pages;
    // Stands in for the shop and records the page asked for. Returning true reports that it
    // opened, which is why the game is paused afterwards.
    Fight_Links::Shop_Show = [&](int page) {
        pages.push_back(page);
        return true;
    };
    Set_Stock(7, 1);
    Play(Level(), kAimed);
    EXPECT_EQ(Hud()->Prop_Price_Show[1], nullptr);
    Press_Slot(2);
    // Spends the last unit for good. Arming alone would not do, because a second press would then
    // put the hammer back instead of opening the shop.
    Tap_Lattice(4, 3);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }, 10));
    ASSERT_NE(Hud()->Prop_Price_Show[1], nullptr);
    EXPECT_EQ(Hud()->Prop_Num_Show[1]->imagePath(), "Num/PropNum/0.png");
    EXPECT_TRUE(pages.empty());
    Press_Slot(2);
    // Compares the whole list, so a second call fails the test just as a wrong page does.
    EXPECT_EQ(pages, std::vector<int>{2});
    EXPECT_TRUE(Hud()->IsPause);
    EXPECT_FALSE(Hud()->IsXiaoTieChui);
    EXPECT_EQ(*ALL_Prop_Num(7), 0);
}

TEST_F(Props, WithoutAShopAnEmptySlotLeavesTheBarAsItIs) {
    // No stock is set, so the count is the 0 from SetUp, and no shop is linked here: the press has
    // nothing to spend and nothing to open.
    Play(Level(), kAimed);
    Press_Slot(1);
    EXPECT_FALSE(Hud()->IsPause);
    EXPECT_FALSE(Hud()->IsZhiHuanKa);
    EXPECT_EQ(*ALL_Prop_Num(5), 0);
    EXPECT_EQ(Panel(), "none");
}

TEST_F(Props, StockOfSeveralDigitsIsDrawnAndCountsDown) {
    Set_Stock(1, 12);
    Play(Level(), kOffer);
    // Reads the digits as text, the first from the parent sprite and the rest from its children,
    // so a leading or lost digit shows up as well.
    auto shown = [this] {
        std::string s = Hud()->Prop_Num_Show[0]->imagePath().substr(12, 1);
        for (eng::Node* d : Hud()->Prop_Num_Show[0]->getChildren())
            s += static_cast<eng::Sprite*>(d)->imagePath().substr(12, 1);
        return s;
    };
    EXPECT_EQ(shown(), "12");
    Press_Slot(1);
    EXPECT_EQ(shown(), "11");
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_Prop_Num_PaiPaiDan"), 11);
}

// --- refused while the board is busy ------------------------------------------------------------

TEST_F(Props, RefusedDuringACascadeAndWhileAnotherPropRuns) {
    Set_Stock(1, 3);
    Set_Stock(2, 3);
    Play(Level(), kOffer);
    // Exchanges the same two cells as Swap(2, 0, 0, 1) on this board, dragged from the upper one.
    Swap(2, 1, 0, -1);  // lines up three: the board clears and refills
    ASSERT_FALSE(Board()->IsCanTouch);
    Press_Slot(1);
    EXPECT_EQ(*ALL_Prop_Num(1), 3);
    EXPECT_FALSE(Hud()->IsPropRun);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }, 10));
    Press_Slot(1);
    EXPECT_EQ(*ALL_Prop_Num(1), 2);
    // Stock is there and the slot is valid, so only the running prop can be the reason for the
    // refusal.
    Press_Slot(2);  // the first one is still flying
    EXPECT_EQ(*ALL_Prop_Num(2), 3);
}

TEST_F(Props, RefusedWhilePaused) {
    Set_Stock(1, 1);
    Play(Level(), kOffer);
    Hud()->BTN_Pause(nullptr);
    ASSERT_TRUE(Hud()->IsPause);
    Press_Slot(1);
    // Calls the handler directly, so the refusal has to come from the handler's own check and not
    // from the menu.
    Hud()->BTN_Prop_1(nullptr);  // even a press that gets past the disabled menu
    EXPECT_EQ(*ALL_Prop_Num(1), 1);
}

TEST_F(Props, RefusedWhileTheBannerIsUp) {
    Set_Stock(1, 1);
    // Begin instead of Play, because Play would wait until the banner is gone.
    Begin(Level(), kOffer);
    ASSERT_FALSE(Board()->IsBegin_Btn);
    Hud()->BTN_Prop_1(nullptr);
    EXPECT_EQ(*ALL_Prop_Num(1), 1);
    EXPECT_FALSE(Hud()->IsPropRun);
}

// --- the game's own levels ------------------------------------------------------------------------

TEST_F(Props, FirstTwoLevelsHaveNoPropButtonsAndLevelThreeHasFour) {
    // Every kind is in stock, so a missing button comes from the level and not from an empty
    // count. Only the globals are set; nothing is saved.
    for (int k = 1; k <= 7; ++k) *ALL_Prop_Num(k) = 1;
    for (int id : {1, 2, 3}) {
        Play_Real_Level(id);
        int buttons = 0;
        for (eng::MenuItem* item : Hud()->Prop_Item) buttons += item != nullptr;
        EXPECT_EQ(buttons, id < 3 ? 0 : 4) << "level " << id;
        // Drops the scene of this level so that the next round starts with a fresh one.
        eng::Director::get().reset();
    }
}

TEST_F(Props, SwapCardCannotPickACollectable) {
    Level l;
    // Kind 8 is the collectable here, placed where the default board has an ordinary monster.
    l.cells[0][6].kind = 8;
    Set_Stock(5, 1);
    Play(l, kAimed);
    ASSERT_EQ(Kind_At(0, 6), 8);
    Press_Slot(1);
    Tap_Lattice(0, 6);
    EXPECT_EQ(Board()->Prop_Monster_1, nullptr);
    // The refused tap must not count as a first pick: this monster becomes the first and not the
    // second, so no swap starts.
    Tap_Lattice(8, 0);
    EXPECT_EQ(Board()->Prop_Monster_1, At(8, 0)) << "the first pick is the next monster tapped";
}

TEST_F(Props, AShopThatCannotOpenLeavesTheGameRunning) {
    int calls = 0;
    // Reports failure, so the call is made once but the game must not pause for a shop that never
    // appeared.
    Fight_Links::Shop_Show = [&](int) {
        ++calls;
        return false;
    };
    Play(Level(), kAimed);
    Press_Slot(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Hud()->IsPause);
    EXPECT_TRUE(Hud()->Pause_Menu->isEnabled());
}

TEST_F(Props, APressPlaysTheButtonSoundAndTheFlightItsOwn) {
    Set_Stock(3, 1);
    Play(Level(), kOffer);
    Press_Slot(3);
    // Exact counts, so a sound played twice for one press fails as well as a missing one.
    EXPECT_EQ(Effects_Named("Music/Sound/button.ogg"), 1);
    EXPECT_EQ(Effects_Named("Music/Sound/lizi.ogg"), 1);
}
