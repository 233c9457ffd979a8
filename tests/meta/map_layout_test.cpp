// The level map's layout wherever it is scrolled: the hero stands on the screen, no level
// button passes under the heads-up buttons, and the ribbon names the land in view without
// sitting under a corner button.
#include <gtest/gtest.h>

#include <string>

#include "MetaKit.h"
#include "common/AllState.h"

using metakit::Meta;

namespace {

struct Box {
    float x0, y0, x1, y1;
    // Strict comparisons: boxes that share only an edge, such as x 0 to 10 and 10 to 20, do not
    // overlap.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(float w, float h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};

// A node's rectangle in window pixels.
Box World_Box(const eng::Node* n) {
    const eng::Size s = n->getContentSize();
    // Two opposite corners are enough for an unrotated node; the min and max below keep x0 <= x1
    // and y0 <= y1 even if a negative scale swaps them. Children reaching outside the content size
    // are not counted.
    const eng::Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::string Name(const Box& b) {
    // int() cuts fractions, so a box at -0.4 prints as 0 though Inside refuses it.
    return "(" + std::to_string(int(b.x0)) + "," + std::to_string(int(b.y0)) + ")-(" + std::to_string(int(b.x1)) +
           "," + std::to_string(int(b.y1)) + ")";
}

}  // namespace

class MapLayout : public Meta {
protected:
    // The button is the menu's first child; it is measured instead of the menu node, whose own
    // size need not match it.
    const eng::Node* Hud_Button(eng::Menu* m) const { return m->getChildren()[0]; }
};

TEST_F(MapLayout, TheHeroOfAFreshProfileStandsWhollyOnTheScreen) {
    Launch();
    To_Map();
    ASSERT_TRUE(Map()->Hero_Sprite);
    const Box hero = World_Box(Map()->Hero_Sprite);
    EXPECT_TRUE(hero.Inside(800, 480)) << Name(hero);
}

TEST_F(MapLayout, NoLevelButtonPassesUnderAHeadsUpButtonWhereverTheMapIsScrolled) {
    Launch();
    To_Map();
    const std::pair<const char*, eng::Menu*> hud[] = {
        {"shop", Map()->Shop_Menu}, {"settings", Map()->Set_Menu}, {"back", Map()->Back_Menu},
        {"stamina +", Map()->TiLi_Jia_Menu}, {"diamond +", Map()->Gold_Jia_Menu}};
    // Covers the scroll range in steps of 10. The map node is moved directly, so no frame has to
    // run between positions.
    for (float x = 0; x >= -2400; x -= 10) {
        Map()->Node_Map->setPositionX(x);
        for (int n = 1; n <= 60; ++n) {
            const Box b = World_Box(Map()->Btn_GuanQia[n - 1]);
            // Buttons wholly off the left or right edge are skipped; one that is partly visible is
            // still checked.
            if (b.x1 < 0 || b.x0 > 800) continue;
            for (const auto& [name, menu] : hud) {
                const Box h = World_Box(Hud_Button(menu));
                EXPECT_FALSE(b.Overlaps(h)) << "level " << n << " " << Name(b) << " under the " << name << " button "
                                            << Name(h) << " with the map at x " << x;
            }
        }
    }
}

TEST_F(MapLayout, TheRibbonNamesTheLandInViewAndStaysClearOfTheCornerButtons) {
    Launch();
    To_Map();
    // The middle of the 800-wide window shows map point 400 - x, so -399 and -401 put 799 and 801
    // there, either side of the change from land 1 to 2. The pair around -1200 does the same at
    // 1600.
    const struct { float x; int land; } cases[] = {{0, 1}, {-399, 1}, {-401, 2}, {-1199, 2}, {-1201, 3}, {-2000, 4}, {-2400, 4}};
    for (const auto& c : cases) {
        Map()->Node_Map->setPositionX(c.x);
        // The ribbon follows the map's position only once a frame has run.
        h->step();
        ASSERT_TRUE(Map()->ZhangJie_Sprite);
        EXPECT_EQ(Map()->ZhangJie_Sprite->frameName(), "GuanQia_Chouse_ZhangJie_" + std::to_string(c.land) + ".png")
            << "map at x " << c.x;
        EXPECT_TRUE(testkit::Harness::onScreen(Map()->ZhangJie_Sprite));
        const Box ribbon = World_Box(Map()->ZhangJie_Sprite);
        for (eng::Menu* corner : {Map()->Set_Menu, Map()->Back_Menu, Map()->Shop_Menu})
            EXPECT_FALSE(ribbon.Overlaps(World_Box(Hud_Button(corner)))) << Name(ribbon);
    }
    // The last two cases both show land 4, so a ribbon added without removing the old one would be
    // counted here.
    EXPECT_EQ(h->byFrame("GuanQia_Chouse_ZhangJie_4.png").size(), 1u) << "one ribbon at a time";
}

// The start panel's offer: four props, none owned, each with its price tag; no two tags touch
// and all stay on the panel.
TEST_F(MapLayout, ThePricesOfTheStartPanelNeverTouch) {
    Launch();
    To_Map();
    // Starts at 3 because the test demands four tags on each panel, and level 1's panel offers no
    // props.
    for (int level = 3; level <= 60; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // A fresh profile has only level 1 unlocked, so the panel is opened through the chosen
        // level and a direct call instead of a tap.
        ALL_Chouse_GuanQia = level;
        Map()->GuanQia_Action_Scene();
        ASSERT_TRUE(Map()->Panel_Action);
        const std::vector<eng::Node*> tags = h->byFrame("Prop_Price.png");
        ASSERT_EQ(tags.size(), 4u);
        const Box panel = World_Box(Map()->Panel_Action);
        for (size_t i = 0; i < tags.size(); ++i) {
            Box a = World_Box(tags[i]);
            EXPECT_TRUE(a.x0 >= panel.x0 && a.x1 <= panel.x1) << Name(a) << " off the panel " << Name(panel);
            // Widened only after the panel check, so the margin does not count against the panel's
            // edge. A tag ending at 100 now ends at 104: a neighbour starting at 103 fails, one at
            // 104 passes.
            a.x1 += 4;  // and a little air between them
            for (size_t j = i + 1; j < tags.size(); ++j) EXPECT_FALSE(a.Overlaps(World_Box(tags[j]))) << Name(a);
        }
        // Closed before the next level, or its four tags would add to the next count.
        Map()->BTN_Shout_Down(nullptr);
    }
}

// Without a mouse the map scrolls to the level button the focus mark is on.
TEST_F(MapLayout, TheMapScrollsToTheFocusedLevelButton) {
    First_Run();
    // With 40 levels passed, 41 is the next to play, which puts level 1 far off the left edge at
    // the start.
    Store_Int("ALL_GuanQia_TongGuo", 40);
    Store_Int("ALL_Shop_ZhiYing", 1);
    Launch();
    To_Map();
    ASSERT_LT(Map()->Node_Map->getPositionX(), -1000) << "the map starts at level 41";
    eng::Director& d = eng::Director::get();
    // The limit of 80 presses ends the loop if focus never reaches level 1; the assertion after it
    // then fails.
    for (int i = 0; i < 80 && d.focusedItem() != Map()->Btn_GuanQia[0]; ++i) h->key(eng::Key::Tab);
    ASSERT_EQ(d.focusedItem(), Map()->Btn_GuanQia[0]);
    // Gives the map a frame to scroll to the new focus before the button is measured.
    h->step();
    Box b = World_Box(Map()->Btn_GuanQia[0]);
    EXPECT_TRUE(b.Inside(800, 480)) << "level 1 scrolled into view: " << Name(b);
    int seen = 1;
    for (int i = 0; i < 60; ++i) {
        h->key(eng::Key::Right);
        h->step();
        eng::MenuItem* f = d.focusedItem();
        // Focus may land on an item that is no level button; such a press is simply not measured.
        for (int n = 1; n <= 60; ++n)
            if (f == Map()->Btn_GuanQia[n - 1]) {
                seen = std::max(seen, n);
                b = World_Box(f);
                EXPECT_TRUE(b.Inside(800, 480)) << "level " << n << " " << Name(b);
            }
    }
    // seen is the highest level focused, so 30 of the 41 open levels is enough and the walk need
    // not reach the end.
    EXPECT_GE(seen, 30) << "the arrows went far along the road";
}
