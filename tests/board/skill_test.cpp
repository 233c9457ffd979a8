// Specials fire when they are removed: their areas, their targets and the chains they start.
#include "Board_Fixture.h"

#include <algorithm>

namespace {

// A horizontal three on row 3 made by swapping (4, 2) up into (4, 3): (2, 3) and (3, 3) are
// its other monsters; (2, 3) carries `skill`.
BoardLevel Row_Three_With(int skill) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(2, 3, 6, skill);
    lv.put(3, 3, 6);
    lv.put(4, 2, 6);
    return lv;
}

}  // namespace

class SkillTest : public BoardTest {
protected:
    int Count(const std::string& sound) const {
        const auto e = H->effects();
        return static_cast<int>(std::count(e.begin(), e.end(), sound));
    }
    bool On_Board(const C_Monster* m) const {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 7; ++y)
                if (Monster(x, y) == m) return true;
        return false;
    }
};

TEST_F(SkillTest, AColumnSpecialSparesCollectablesMergePiecesAndColourBombs) {
    BoardLevel lv = Row_Three_With(2);
    lv.put(2, 1, 8);
    lv.put(2, 2, 11);
    lv.put(2, 4, 0, 5);
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(4, 2, 1);
    Run(0.4);
    EXPECT_EQ(Kind(2, 1), 8);
    EXPECT_EQ(Kind(2, 2), 11);
    EXPECT_EQ(Kind(2, 4), 0);
    for (int y : {0, 5, 6}) EXPECT_EQ(Kind(2, y), -1) << "row " << y;
    EXPECT_EQ(Board->Score_Num, 80 + 3 * 80);
    EXPECT_EQ(Board->Combo_Num, 2) << "the line and the special";
}

TEST_F(SkillTest, ARowSpecialClearsItsRow) {
    Build_And_Start(Row_Three_With(3));
    Run_Until_Quiet();
    Swap(4, 2, 1);
    Run(0.4);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(Kind(x, 3), -1) << "column " << x;
    // Row cells 0, 1, 5, 6, 7, 8 and the swapped monster on (4, 3) at 80 each, and the line.
    EXPECT_EQ(Board->Score_Num, 7 * 80 + 80);
    EXPECT_NE(Kind(4, 4), -1);
}

TEST_F(SkillTest, AMiniBombBlastsOnceFallsAndBlastsAgainAfterTheBoardSettles) {
    Build_And_Start(Row_Three_With(4));
    Run_Until_Quiet();
    C_Monster* bomb = Monster(2, 3);
    Swap(4, 2, 1);
    Run(0.4);
    EXPECT_EQ(Monster(2, 3), bomb) << "the bomb stays after its first blast";
    EXPECT_EQ(bomb->Life, 1);
    EXPECT_TRUE(Board->MiNiDan_IsWait);
    for (int x = 1; x <= 3; ++x)
        for (int y = 2; y <= 4; ++y) {
            if (x == 2 && y == 3) continue;
            EXPECT_EQ(Kind(x, y), -1) << x << "," << y;
        }
    EXPECT_EQ(Count("Music/Sound/boom.ogg"), 1);
    // The gravity pass lets it fall into (2, 2), emptied by its blast.
    H->runUntil([this] { return !Board->IsDown_Wait && Board->IsSettle; }, 2);
    EXPECT_EQ(Monster(2, 2), bomb);
    Run_Until_Quiet();
    EXPECT_EQ(Count("Music/Sound/boom.ogg"), 2);
    EXPECT_FALSE(On_Board(bomb)) << "it leaves after its second blast";
}

TEST_F(SkillTest, AMiniBombDoesNotTakeAWaitingMiniBombWithItsFirstBlast) {
    BoardLevel lv = Row_Three_With(4);
    lv.put(1, 4, 5, 4);
    Build(lv);
    C_Monster* waiting = Monster(1, 4);
    waiting->Life = 1;  // it has blasted once already
    Start();
    Run_Until_Quiet();
    Swap(4, 2, 1);
    Run(0.4);
    EXPECT_EQ(Monster(1, 4), waiting);
}

TEST_F(SkillTest, ALineCrossingAnotherSpecialFiresItAndScoresEachCellOnce) {
    BoardLevel lv = Row_Three_With(3);
    lv.put(6, 3, 5, 2);  // a column special on the row
    Build_And_Start(lv);
    Run_Until_Quiet();
    Swap(4, 2, 1);
    Run(0.4);
    for (int y = 0; y < 7; ++y) EXPECT_EQ(Kind(6, y), -1) << "column 6 row " << y;
    // Row: 7 cells; column 6 without its crossing: 6 cells; the line's base points.
    EXPECT_EQ(Board->Score_Num, 7 * 80 + 6 * 80 + 80);
    EXPECT_EQ(Board->Combo_Num, 3);
}

TEST_F(SkillTest, AColourBombSwappedWithAColourRemovesThatColour) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(4, 3, 0, 5);
    Build_And_Start(lv);
    Run_Until_Quiet();
    ASSERT_EQ(Kind(4, 4), 3);
    int threes = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) threes += Kind(x, y) == 3;
    Swap(4, 3, 1);  // the bomb is pressed and dragged up onto the kind-3 monster
    Run(0.3);
    EXPECT_EQ(Board->CaiSe_MonsterID, 3);
    EXPECT_EQ(Kind(4, 4), -1) << "the bomb fires at the first end callback";
    EXPECT_EQ(Kind(4, 3), 3) << "its targets leave 0.2 s after the beams start";
    EXPECT_EQ(Board->Score_Num, 80 * threes + 80);
    Run(0.25);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y) EXPECT_NE(Kind(x, y), 3) << x << "," << y;
}

TEST_F(SkillTest, AnUnknownSkillCodeShowsTheErrorBoxAndChangesNothing) {
    BoardLevel lv;
    lv.Spare_Move();
    Build(lv);
    C_Monster* m = Monster(4, 3);
    Board->Monster_GetSkill(9, m);
    EXPECT_EQ(m->Skill_ID, Skill::Plain);
    ASSERT_EQ(H->messages().size(), 1u);
    EXPECT_EQ(H->messages()[0].text, "Monster_GetSkill is error");
    EXPECT_EQ(H->messages()[0].title, "warning");
}

// A row special must not look like a column special: its line overlay lies across, not along.
TEST_F(SkillTest, RowAndColumnSpecialsShowTheirDirection) {
    BoardLevel lv;
    lv.Spare_Move();
    lv.put(1, 1, 6, 2);
    lv.put(5, 1, 6, 3);
    Build_And_Start(lv);
    auto overlay_rotation = [&](int x, int y) {
        for (eng::Node* child : Monster(x, y)->Monster_Sprite->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(child); s && s->frameName().rfind("PaiPaiDan_", 0) == 0)
                return s->getRotation();
        ADD_FAILURE() << "no line overlay on (" << x << ", " << y << ")";
        return -1.0f;
    };
    EXPECT_EQ(overlay_rotation(1, 1), 0.0f);
    EXPECT_EQ(overlay_rotation(5, 1), 90.0f);
}
