// The overlay's short-lived pictures: score popups, chain bonus and achievements, the merge and
// obstacle-break animations, and the diamond count of the HUD.
#include "FightKit.h"
#include "fight/Fight_Services.h"

using namespace fightkit;

namespace {
// The sprites the overlay added to Up_Node after `before` children.
std::vector<eng::Sprite*> Added(C_Fight_Layer_2* o, size_t before) {
    // Works only while new children land at the end of Up_Node's list, so take `before`
    // immediately ahead of the one call under test. The static_cast is unchecked: use this only
    // where the call adds nothing but sprites.
    std::vector<eng::Sprite*> out;
    const auto& kids = o->Up_Node->getChildren();
    for (size_t i = before; i < kids.size(); ++i) out.push_back(static_cast<eng::Sprite*>(kids[i]));
    return out;
}
}  // namespace

// Digits sit 22 units apart and the whole row is centred on the point, so the first one is at x =
// 300 - 11 * (digits - 1): 267 for four digits, 289 for two, 300 for one. The row stands 15 above
// the point, hence y 215. In the table colours 2 and 3 pick the picture set of the same number,
// while 0 and 9 both fall to set 8. A negative score is drawn as a single 0.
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
        // Counted afresh for each row, because no time passes in this loop and the popups of
        // earlier rows are still on the overlay.
        const size_t before = Overlay()->Up_Node->getChildren().size();
        Overlay()->GetScore_Show({300, 200}, c.points, c.colour);
        const auto added = Added(Overlay(), before);
        // Fatal on purpose: the lines below index into `added`.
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
    // The popup removes itself within this test. The extra reference keeps the sprite alive so
    // that its parent can still be read afterwards, and the release at the end balances it.
    d->retain();
    // Half of the 1.4 s, so half of the rise: 215 + 5 = 220. The second step brings the total to
    // 1.45 s, just past the end.
    Step(0.7);
    EXPECT_NEAR(d->getPositionY(), 220, 0.5);
    Step(0.75);
    EXPECT_EQ(d->getParent(), nullptr);
    d->release();
}

// The bonus is step_score * (chain - 1): 180 * 2 = 360, 100 * 3 = 300, 10 * 17 = 170, and a chain
// of 1 gives 0. The rows with a picture have chains divisible by 3; 3 shows picture 1, 18 shows
// picture 6, and 21 starts again at 1. The last row earns no points yet still shows its picture,
// so the picture does not depend on the bonus.
TEST_F(Fight, ChainBonusAndAchievementPictures) {
    Start_Playing(Level());
    C_Fight_Layer* board = Board();
    // The order of the rows matters: they all run against one board and overlay, and the second
    // row expects nothing only because the first has just used the same chain.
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
        // Emptied for each row, so that the count of one sound below belongs to this call alone.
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

// A frenzy's achievement words: wanted at the edges, in the corners and many at one point, each
// word stays wholly inside the 800 x 480 frame while it rises, and no two words on screen touch.
TEST_F(Fight, AchievementWordsStayInsideTheFrameAndOffEachOther) {
    Start_Playing(Level());
    // Besides the crowded centre, the list holds points on or near every edge and corner. A word
    // centred on one of these would stick out: one 100 wide at x 10 would begin at -40.
    const eng::Vec2 wanted[] = {{400, 300}, {400, 300}, {400, 300}, {10, 10},  {790, 470}, {400, 470},
                                {400, 300}, {790, 10},  {400, 300}, {10, 470}, {420, 310}, {400, 300},
                                {0, 240},   {800, 240}, {400, 300}, {400, 0},  {400, 300}, {380, 290},
                                {400, 300}, {400, 300}, {400, 300}, {400, 300}, {400, 300}, {400, 300}};
    // Up_Node can hold other nodes too, so the cast is checked and the picture's path decides what
    // counts as a word.
    auto words = [this] {
        std::vector<eng::Sprite*> out;
        for (eng::Node* n : Overlay()->Up_Node->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(n);
            if (s && s->imagePath().rfind("Back/ChengJiu_", 0) == 0) out.push_back(s);
        }
        return out;
    };
    auto check = [&](const char* when) {
        std::vector<eng::Rect> boxes;
        for (eng::Sprite* w : words()) {
            const eng::Size sz = w->getContentSize();
            const eng::Vec2 p = w->getPosition();
            // Treats the position as the middle of the word and takes its content size unscaled.
            const eng::Rect b(p.x - sz.width / 2, p.y - sz.height / 2, sz.width, sz.height);
            EXPECT_TRUE(b.origin.x >= 0 && b.origin.y >= 0 && b.origin.x + sz.width <= 800 && b.origin.y + sz.height <= 480)
                << when << ": a word at " << p.x << ", " << p.y << " is cut by the frame";
            // Each word is compared with the ones before it, which covers every pair once. The
            // comparisons are strict, so words that merely share an edge pass.
            for (const eng::Rect& o : boxes)
                EXPECT_FALSE(b.origin.x < o.origin.x + o.size.width && o.origin.x < b.origin.x + b.size.width &&
                             b.origin.y < o.origin.y + o.size.height && o.origin.y < b.origin.y + b.size.height)
                    << when << ": two words overlap at " << p.x << ", " << p.y;
            boxes.push_back(b);
        }
    };
    int chain = 0, shown = 0;
    for (const eng::Vec2& p : wanted) {
        // Steps of 3 keep each chain divisible by 3 and different from the one before, so that
        // each call asks for a new word.
        chain += 3;
        Board()->Combo_Num = chain;
        Overlay()->AC_ChengJiu(chain, p);
        check("as it appears");
        // Keeps the peak, since early words may already have gone by the end. Without it the test
        // would also pass if hardly any words appeared, because check() finds nothing wrong on an
        // empty overlay.
        shown = std::max(shown, static_cast<int>(words().size()));
        for (int f = 0; f < 6; ++f) {  // a chain link every tenth of a second
            Frame();
            check("as it rises");
        }
    }
    EXPECT_GE(shown, 10) << "many words on screen at once";
    Step(2.1);
    EXPECT_TRUE(words().empty()) << "each word goes when it has faded";
    // The overlay's own list of words has to empty together with the sprites, not just the node's
    // children.
    EXPECT_TRUE(Overlay()->ChengJiu_Words.empty());
}

TEST_F(Fight, MergeAndObstacleBreakAnimationsRemoveThemselves) {
    Start_Playing(Level());
    const size_t before = Overlay()->Up_Node->getChildren().size();
    backend->effects.clear();
    Overlay()->Run_HeChengAC({300, 300});
    Overlay()->Run_ObstaclesRemoveAC({360, 300});
    EXPECT_EQ(Overlay()->Up_Node->getChildren().size(), before + 2);
    EXPECT_EQ(Effects_Named("Music/Sound/stone.ogg"), 1);
    // The five-frame animation lasts 0.25 s and is gone by now. Eight frames at the same pace last
    // 0.4 s, so one picture is still there at 0.3 s and none at 0.5 s.
    Step(0.3);  // five frames at 0.05 s
    EXPECT_EQ(Overlay()->Up_Node->getChildren().size(), before + 1);
    Step(0.2);  // eight frames
    EXPECT_EQ(Overlay()->Up_Node->getChildren().size(), before);
}

TEST_F(Fight, DiamondCountIsDrawnAndSaved) {
    // Set before the level starts, because the HUD draws the count while it is being set up.
    ALL_Gold_Num = 350;
    Start_Playing(Level());
    ASSERT_NE(Hud()->Gold_Num_Show, nullptr);
    EXPECT_EQ(Hud()->Gold_Num_Show->getPosition(), eng::Vec2(65, 182));
    // The first digit is the Gold_Num_Show node itself and the later ones are its children: 350
    // has two children, and 7 further down has none.
    ASSERT_EQ(Hud()->Gold_Num_Show->getChildren().size(), 2u);
    EXPECT_EQ(Hud()->Gold_Num_Show->getChildren()[1]->getPosition(), eng::Vec2(35, 9));
    ALL_Gold_Num = 7;
    Hud()->Gold_Show();
    EXPECT_EQ(Hud()->Gold_Num_Show->getChildren().size(), 0u);
    // Gold_Show both redraws and saves. The store is reloaded first so that the check reads the
    // saved value and not the global.
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_Gold_Num"), 7);
}
