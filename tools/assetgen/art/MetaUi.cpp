// Screens outside the level: the title (sheet Begin_UI), the level map
// (sheet GuanQiaChouse), the shop (sheet Shop) and the help pages (sheet Help).
#include <cmath>
#include <string>

#include "Creatures.h"
#include "Output.h"
#include "Scenery.h"
#include "Widgets.h"

namespace art {

namespace {

// Paints the screens around the level and registers them: the title, the map, the shop and the
// help pages. Each builder composes one picture in its own canvas units, borrowing the creatures
// for figures and the round, text and prop buttons from the level interface so that all screens
// match. Paint order is depth, and the canvas carries its transform from call to call, so each
// figure in a shared picture is wrapped in push and pop. Numbers that change, such as the diamond
// count and the prices, are not painted; the layouts keep space for them.
Canvas titleBackground() {
    Canvas cv(800, 480);
    landscape(cv, 0, 0, 800, 480, Theme::Meadow, 7);
    // The monsters line up along the bottom, peeking up at the title.
    int kinds[7] = {1, 5, 3, 2, 6, 4, 7};
    for (int i = 0; i < 7; ++i) {
        cv.push();
        cv.translate(112 + i * 96.0f, 430 - (i % 2) * 14.0f);
        cv.scale(1.3f);
        Pose p;
        p.eyes = i % 3 == 1 ? Eyes::Closed : Eyes::Open;
        p.mouth = i % 2 ? Mouth::Grin : Mouth::Smile;
        p.lookY = -0.6f;
        drawMonster(cv, kinds[i], p);
        cv.pop();
    }
    return cv;
}

Canvas titleLogo() {
    Canvas cv(560, 180);
    TextStyle big = heading(78, ui::white(), hex(0x3a1250));
    big.fill = linear({0, 30}, hex(0xfff6a0), {0, 100}, hex(0xff8a1f));
    big.outline = 7;
    big.shadowDy = 5;
    drawText(cv, "Lattice", 280, 58, big);
    TextStyle big2 = big;
    // The copy keeps the outline and shadow of the first line and replaces only the gradient.
    // Gradient ends are canvas coordinates, so the lower line needs its own range, 100 to 170;
    // with 30 to 100 it would lie almost wholly past the end and look flat.
    big2.fill = linear({0, 100}, hex(0xb7f3ff), {0, 170}, hex(0x3d8af7));
    drawText(cv, "Monsters", 280, 128, big2);
    // The two monsters come after the words, so they stand in front of any letter they touch. Each
    // is moved first and then turned, which tilts it in place.
    cv.push();
    cv.translate(505, 60);
    cv.rotate(12);
    drawMonster(cv, 3, Pose{});
    cv.pop();
    cv.push();
    cv.translate(50, 128);
    cv.rotate(-10);
    Pose p;
    p.mouth = Mouth::Grin;
    drawMonster(cv, 6, p);
    cv.pop();
    return cv;
}

// Builds the level button from the ground up: shadow, wooden foot, disc edge, disc face, then the
// shine. The foot starts at y = 40 and the disc reaches down to 46, so the disc has to come later
// to cover its top.
Canvas mapButton() {
    Canvas cv(60, 66);
    cv.fill(ellipse(30, 58, 20, 5), {0.1f, 0, 0.15f, 0.3f}, 2);
    Shape base = roundRect(12, 40, 36, 18, 8);
    cv.outline(base, 2, hex(0x4a2a10));
    cv.fill(base, linear({0, 40}, hex(0xb8804a), {0, 58}, hex(0x7a4a22)));
    Shape disc = circle(30, 24, 22);
    // The same disc three units lower is what shows below the face as its thickness.
    cv.fill(moved(disc, 0, 3), hex(0x2a6a9a));
    cv.outline(disc, 2, hex(0x163a5a));
    cv.fill(disc, radial({24, 15}, 30, hex(0x9fe0ff), hex(0x3a96d8)));
    cv.stroke(circle(30, 24, 17.5f), 1.5f, {1, 1, 1, 0.5f});
    cv.fill(ellipse(23, 14, 8, 4, -30), {1, 1, 1, 0.5f});
    return cv;
}

Canvas mapLock() {
    Canvas cv(40, 44);
    cv.fill(circle(20, 24, 19), {0.15f, 0.1f, 0.2f, 0.45f}, 3);
    iconLock(cv, 20, 20, 17);
    return cv;
}

Canvas unlockBurst() {
    Canvas cv(120, 120);
    cv.translate(60, 60);
    for (int i = 0; i < 12; ++i) {
        cv.push();
        cv.rotate(i * 30.0f);
        // One ray is defined pointing up, from radius 14 to 58, and turned in steps of 30 degrees
        // around the centre set by the translate. The push and pop matter: without them the turns
        // would add up, and the third ray would stand at 90 degrees instead of 60.
        cv.fill(polygon({{-4, -14}, {4, -14}, {0, -58}}), {1, 0.95f, 0.6f, 0.8f});
        cv.pop();
    }
    cv.stroke(circle(0, 0, 34), 5, {1, 1, 0.8f, 0.85f});
    for (int i = 0; i < 6; ++i) {
        float a = i * 60 * 3.14159265f / 180;
        // The sparks reach 46 + 8 = 54 units from the centre, inside the half width of 60.
        cv.fill(star(std::cos(a) * 46, std::sin(a) * 46, 8, 3, 4), {1, 1, 1, 0.95f});
    }
    return cv;
}

// Both counters share one plate and differ only in the symbol at the left end. The heart is larger
// and hangs over the edge of the plate, covering x 1 to 33.
Canvas plate(bool stamina) {
    Canvas cv(140, 38);
    Shape s = roundRect(10, 4, 128, 30, 15);
    cv.shadow(s, 0, 2, 3, {0, 0, 0, 0.35f});
    cv.fill(s, linear({0, 4}, hex(0x4a2f6a), {0, 34}, hex(0x2a1a40)));
    cv.stroke(s, 2, hex(0x160c24));
    if (stamina) {
        iconHeart(cv, 17, 20, 16);  // the stamina number is drawn over the heart
    } else {
        iconDiamond(cv, 22, 19, 14);
    }
    return cv;
}

Canvas hero() {
    Canvas cv(52, 70);
    cv.translate(26, 68);
    // The keeper is about 100 units tall with the feet at y = 0. Scaled by 0.6 that is about 60,
    // so standing at y = 68 the head comes to about y = 8 in a canvas of 70. The translate comes
    // first so that its values stay in canvas units.
    cv.scale(0.6f);
    drawKeeper(cv, false);
    return cv;
}

Canvas shopBackground() {
    Canvas cv(800, 480);
    cv.fill(rect(0, 0, 800, 480), linear({0, 0}, hex(0xffd9a8), {0, 480}, hex(0xf6a96a)), 0.01f);
    for (int i = 0; i < 12; ++i) cv.fill(rect(i * 70.0f, 0, 35, 480), {1, 1, 1, 0.08f}, 0.01f);
    panel(cv, 14, 140, 772, 326, PanelStyle::Wood, 26);
    // Awning across the top.
    for (int i = 0; i < 10; ++i) {
        Color c = i % 2 ? ui::white() : ui::red();
        // Ten strips of 80 fill the 800 units exactly. Each hangs to y = 58 at its sides and to 70
        // in the middle, which gives the scalloped lower edge.
        cv.fill(polygon({{i * 80.0f, 0}, {i * 80.0f + 80, 0}, {i * 80.0f + 80, 58}, {i * 80.0f + 40, 70}, {i * 80.0f, 58}}), c);
    }
    cv.fill(rect(0, 0, 800, 8), hex(0x9a2a2a), 0.01f);
    // Diamond count plate (digits start at x 55).
    Shape pl = roundRect(22, 24, 150, 32, 16);
    cv.fill(pl, hex(0x2a1a40, 0.9f));
    cv.stroke(pl, 2, hex(0x160c24));
    // The diamond ends at x = 49, six units before the digits. The plate lies on the awning,
    // between y 24 and 56, and so has to be painted after it.
    iconDiamond(cv, 36, 40, 13);
    caption(cv, "SHOP", 400, 40, 40, ui::gold(), Align::Center, hex(0x5a1010));
    return cv;
}

Canvas tab(const std::string& label, Color c, int icon) {
    Canvas cv(116, 46);
    // The button gets an empty label because the text is not centred: it shares the width with an
    // icon and is drawn separately below.
    button(cv, 0, 0, 116, 46, c, "");
    if (icon == 0) iconDiamond(cv, 20, 21, 11);
    else if (icon == 1) iconHeart(cv, 20, 21, 11);
    else iconBag(cv, 20, 22, 12);
    // Centred on x = 72 with at most 78 units, the label stays within 33 to 111. The icons end at
    // 32 or before, so the two cannot meet.
    TextStyle st = fitted(label, heading(18, ui::white(), shade(c, -0.6f)), 78);
    drawText(cv, label, 72, 21, st);
    return cv;
}

// Draws one shop card; tabKind 0 is diamonds, 1 is lives and any other value is props. item counts
// from 1, up to 4 for the first two kinds and up to 7 for props, and nothing checks it before it
// indexes the tables. The strip from y = 80 down holds only the currency sign, so the price can be
// placed to its right.
Canvas goods(int tabKind, int item) {
    Canvas cv(180, 120);
    Shape card = roundRect(2, 2, 176, 114, 16);
    cv.shadow(card, 0, 2, 3, {0, 0, 0, 0.3f});
    cv.fill(card, linear({0, 2}, hex(0xffffff), {0, 116}, hex(0xf3e6cf)));
    cv.stroke(card, 2, hex(0xb98a5a));
    cv.fill(roundRect(8, 80, 164, 32, 12), hex(0xe8d3b0));
    if (tabKind == 0) {  // diamond packs, paid with money
        // These tables have no padding entry, hence item - 1, unlike the prop tables further down,
        // which are indexed by item itself.
        static const char* amounts[4] = {"700", "1400", "2500", "6000"};
        iconCoins(cv, 60, 38, 28, item + 1);
        caption(cv, amounts[item - 1], 132, 40, 24, ui::diamond(), Align::Center, hex(0x0d3a5a));
        caption(cv, "$", 20, 96, 17, ui::green(), Align::Center, hex(0x1d4a1d));
    } else if (tabKind == 1) {  // lives, paid with diamonds
        static const char* amounts[4] = {"+5", "+10", "+20", "+40"};
        // At most three hearts are drawn, at x 45, 63 and 81, so they stay clear of the amount.
        // Items 3 and 4 therefore differ only in their text.
        for (int i = 0; i < std::min(item, 3); ++i) iconHeart(cv, 45 + i * 18.0f, 40 - (i % 2) * 8.0f, 16);
        caption(cv, amounts[item - 1], 130, 34, 26, hex(0xff8a9a), Align::Center, hex(0x6a0f24));
        caption(cv, "lives", 130, 58, 14, ui::white(), Align::Center, hex(0x6a0f24));
        iconDiamond(cv, 20, 96, 9);
    } else {  // props: item k gives prop type shopType[k]
        // The shop lists props in another order than the prop buttons number them: item 4, the
        // Hammer, is type 7, and item 7, the Shuffle Card, is type 4. names and hints follow the
        // item order, so reordering the shop means changing all three tables together.
        static const int type[8] = {0, 1, 2, 6, 7, 3, 5, 4};
        static const char* names[8] = {"", "Line Blast", "Mini Bomb", "Hourglass", "Hammer", "Colour Bomb", "Swap Card", "Shuffle Card"};
        int t = type[item];
        // The 60 unit button covers x 12 to 72 and y 10 to 70. The name, centred on 124 and at
        // most 96 wide, starts at 76 or later.
        cv.draw(uiPropButton(t), 12, 10);
        TextStyle st = fitted(names[item], heading(17, ui::white(), ui::woodDark()), 96);
        drawText(cv, names[item], 124, 28, st);
        static const char* hints[8] = {"", "3 line specials", "2 bombs", "+30 seconds", "smash one", "1 colour bomb", "swap any two", "new board"};
        drawText(cv, hints[item], 124, 52, body(12, hex(0x7a5a3a)));
        iconDiamond(cv, 20, 96, 9);
    }
    return cv;
}

// Draws the content of one help page; 1 and 2 have their own branch and any other number gives the
// goals page. The canvas has the size of the help backdrop, 400 by 360, so both use the same
// coordinates.
Canvas helpPage(int page) {
    // Transparent around the page dots (bottom strip) and the close button (top right).
    Canvas cv(400, 360);
    TextStyle title = heading(26, ui::white(), hex(0x1d4f8f));
    TextStyle txt = body(15, hex(0x1d3357));
    auto card = [&](float x, float y, float w, float h) {
        Shape s = roundRect(x, y, w, h, 14);
        cv.fill(s, {1, 1, 1, 0.85f});
        cv.stroke(s, 1.5f, hex(0x9cc8ee));
    };
    if (page == 1) {
        drawText(cv, "How to play", 24, 34, title, Align::Left);
        card(16, 58, 368, 150);
        // Before: a blue monster stands in the way; swap it with the red one below...
        auto m = [&](int kind, float x, float y, Pose p = Pose{}) {
            cv.push();
            cv.translate(x, y);
            cv.scale(0.78f);
            drawMonster(cv, kind, p);
            cv.pop();
        };
        m(1, 46, 96);
        m(1, 88, 96);
        m(5, 130, 96);
        // This monster sits right below the blue one in the third column. Exchanging the two
        // brings it to (130, 96), in line with those at 46 and 88.
        m(1, 130, 142);
        Color arrowC = ui::orange();
        // The arrow stands at x = 156, beside the column, whose monsters end at about 147. The two
        // heads cover the ends of the shaft, giving one arrow that points both ways.
        cv.fill(polyline({{156, 100}, {156, 138}}, 2.5f), arrowC);
        cv.fill(polygon({{149, 106}, {163, 106}, {156, 96}}), arrowC);
        cv.fill(polygon({{149, 132}, {163, 132}, {156, 142}}), arrowC);
        // ...and the line of three is made.
        Shape big = polygon({{176, 112}, {198, 112}, {198, 104}, {212, 119}, {198, 134}, {198, 126}, {176, 126}});
        cv.outline(big, 2, hex(0x8a3b00));
        cv.fill(big, linear({176, 0}, hex(0xfff27a), {212, 0}, ui::orange()));
        Pose happy;
        happy.eyes = Eyes::Closed;
        happy.mouth = Mouth::Grin;
        cv.fill(roundRect(226, 94, 136, 48, 22), {1, 0.9f, 0.4f, 0.45f});
        // The three stand at x 250, 294 and 338; the middle one is also the centre of the
        // highlight, which runs from 226 to 362.
        for (int i = 0; i < 3; ++i) m(1, 250 + i * 44.0f, 118, happy);
        for (int i = 0; i < 4; ++i) cv.fill(star(236 + i * 40.0f, 92 + (i % 2) * 52.0f, 6, 2.2f, 4), ui::gold());
        drawText(cv, "Swap two neighbours to line up 3!", 200, 186, body(15, hex(0x1d3357)));
        drawParagraph(cv, "Longer lines and L or T shapes make specials.", 30, 232, 340, 20, txt);
        drawParagraph(cv, "Reach the goal before the moves or the time run out. More points give up to 3 stars.", 30, 272, 340, 20, txt);
    } else if (page == 2) {
        drawText(cv, "Specials", 24, 34, title, Align::Left);
        struct Row { const char* rule; const char* effect; int icon; };
        Row rows[3] = {{"4 in a row", "clears a whole line", 0}, {"L, T or + shape", "a bomb: blasts twice", 1}, {"5 in a row", "colour bomb: clears a colour", 2}};
        for (int i = 0; i < 3; ++i) {
            // Cards of 70 every 78 units leave gaps of 8 and start at 60, 138 and 216. The last
            // one ends at 286, above the tip card at 296.
            float y = 60 + i * 78.0f;
            card(16, y, 368, 70);
            cv.push();
            cv.translate(52, y + 34);
            drawMonster(cv, i == 0 ? 4 : (i == 1 ? 2 : 7), Pose{});
            cv.pop();
            // The special's mark is painted over the monster, so it has to follow the pop and use
            // page coordinates again.
            if (i == 0) iconLines(cv, 52, y + 36, 17);
            if (i == 1) { cv.stroke(circle(52, y + 36, 24), 3, hex(0xff5a1f)); iconBomb(cv, 68, y + 18, 10); }
            if (i == 2) iconRainbow(cv, 52, y + 35, 24, 0);
            drawText(cv, rows[i].rule, 96, y + 22, heading(18, ui::gold(), hex(0x5a3000)), Align::Left);
            drawParagraph(cv, rows[i].effect, 96, y + 47, 280, 17, txt);
        }
        card(16, 296, 368, 30);
        drawText(cv, "Swap two specials together for a bigger blast!", 200, 311, body(12.5f, hex(0x1d3357)));
    } else {
        drawText(cv, "Goals", 24, 34, title, Align::Left);
        card(16, 58, 368, 262);
        struct G { const char* text; int icon; };
        G goals[6] = {{"Score: reach the target", 0}, {"Clear: remove the monsters shown", 1}, {"Merge: join crystals to level 3", 2},
                      {"Ice: match on iced cells to break it", 3}, {"Collect: bring the treasures down", 4}, {"Boss: hit it with every match", 5}};
        for (int i = 0; i < 6; ++i) {
            float y = 82 + i * 40.0f;
            cv.push();
            cv.translate(44, y);
            // One scale brings all the goal icons to the size of a list row. The texts are drawn
            // after the pop and keep their full size.
            cv.scale(0.62f);
            switch (goals[i].icon) {
                case 0: iconStar(cv, 0, 0, 24); break;
                case 1: drawMonster(cv, 6, Pose{}); break;
                case 2: drawCrystal(cv, 3, 0.5f); break;
                case 3: {
                    // The same tile, with the same fill and edge colours, stands for ice in the
                    // mode banner; change both together so players recognise it.
                    Shape ice = roundRect(-22, -22, 44, 44, 10);
                    cv.fill(ice, linear({0, -22}, hex(0xe6f8ff), {0, 22}, hex(0x8fd3f5)));
                    cv.stroke(ice, 2.5f, hex(0x2d6e99));
                    break;
                }
                case 4: drawCollectable(cv, 1, 0); break;
                // This scale multiplies the one already set, 0.62 x 0.45 = about 0.28, because the
                // boss is drawn much larger than the other figures. The single pop below undoes
                // both.
                default: cv.scale(0.45f); drawBoss(cv, 1, false); break;
            }
            cv.pop();
            drawText(cv, goals[i].text, 76, y, body(15, hex(0x1d3357)), Align::Left);
        }
    }
    return cv;
}

Canvas dot(bool current) {
    int s = current ? 18 : 14;
    Canvas cv(s, s);
    float r = s / 2.0f;
    Shape c = circle(r, r, r - 1.5f);
    cv.outline(c, 1.2f, hex(0x1d4f8f));
    cv.fill(c, current ? radial({r - 2, r - 2}, r * 1.5f, hex(0xfff6a0), ui::orange()) : Paint(solid(hex(0xb8d8f0))));
    return cv;
}

}  // namespace

void addMetaUi(Output& out, const Inputs&) {
    out.frame("Begin_UI", "BG.png", titleBackground());
    out.frame("Begin_UI", "Title.png", titleLogo());
    out.frame("Begin_UI", "Begin.png", uiTextButton(210, 74, ui::green(), "Play!"));
    out.frame("Begin_UI", "Set.png", uiRoundButton(56, ui::blue(), 5));
    out.frame("Begin_UI", "Exit.png", uiRoundButton(56, ui::red(), 6));
    out.frame("Begin_UI", "Help.png", uiRoundButton(56, ui::green(), 1));
    out.frame("Begin_UI", "About.png", uiRoundButton(56, ui::purple(), 7));

    const char* m = "GuanQiaChouse";
    out.frame(m, "GuanQia_Chouse_Back.png", uiRoundButton(54, ui::orange(), 2));
    out.frame(m, "GuanQia_Chouse_Btn.png", mapButton());
    out.frame(m, "GuanQia_Chouse_Lock.png", mapLock());
    out.frame(m, "GuanQia_Chouse_Hero.png", hero());
    out.frame(m, "GuanQia_Chouse_JieSuoTeXiao.png", unlockBurst());
    {
        Canvas s(20, 20);
        iconStar(s, 10, 10, 9.5f);
        out.frame(m, "GuanQia_Chouse_Star.png", s);
    }
    out.frame(m, "GuanQia_Chouse_Set.png", uiRoundButton(54, ui::blue(), 5));
    {
        Canvas shop = uiRoundButton(66, hex(0xff6fa0), 9);
        // The word is painted onto the finished button, low at y = 55, so it lies over the bottom
        // of the bag symbol.
        caption(shop, "Shop", 33, 55, 14, ui::white(), Align::Center, hex(0x6a0f34));
        out.frame(m, "GuanQia_Chouse_Shop.png", shop);
    }
    {
        // The name of the land in view, on a ribbon in the heads-up bar between the corner
        // buttons (on the map itself it would scroll under them).
        static const char* names[4] = {"Sunny Meadow", "Shell Beach", "Moonlit Woods", "Ember Peaks"};
        const Color colours[4] = {ui::green(), ui::blue(), ui::purple(), ui::red()};
        // The arrays count from 0 and the picture names from 1, so Sunny Meadow becomes number 1.
        for (int c = 0; c < 4; ++c) {
            Canvas r(240, 44);
            ribbon(r, 120, 20, 170, 30, colours[c], names[c], 15);
            out.frame(m, "GuanQia_Chouse_ZhangJie_" + std::to_string(c + 1) + ".png", r);
        }
    }
    out.frame(m, "GuanQia_Chouse_TiLiDiTu.png", plate(true));
    out.frame(m, "GuanQia_Chouse_GoldDiTu.png", plate(false));
    out.frame(m, "GuanQia_Chouse_Jia.png", uiRoundButton(30, ui::green(), 8));

    const char* s = "Shop";
    out.frame(s, "Shop_DiTu.png", shopBackground());
    out.frame(s, "BTN_ZuanShi.png", tab("Gems", ui::blue(), 0));
    out.frame(s, "BTN_TiLi.png", tab("Lives", ui::red(), 1));
    out.frame(s, "BTN_Prop.png", tab("Items", ui::purple(), 2));
    Canvas line(440, 44);
    // The 330 unit ribbon is centred in 440, leaving 55 at each side. The three headings share
    // these measures, so exchanging them when the tab changes does not shift the title.
    ribbon(line, 220, 22, 330, 36, ui::blue(), "Diamond Packs");
    out.frame(s, "ZuanShi_Line.png", line);
    Canvas line2(440, 44);
    ribbon(line2, 220, 22, 330, 36, ui::red(), "More Lives");
    out.frame(s, "TiLi_Line.png", line2);
    Canvas line3(440, 44);
    ribbon(line3, 220, 22, 330, 36, ui::purple(), "Helpful Items");
    out.frame(s, "Prop_Line.png", line3);
    // These limits are the lengths of the tables in goods, four packs and four sets of lives, with
    // seven props below; raise them only together with the tables.
    for (int k = 1; k <= 4; ++k) {
        out.frame(s, "ZuanShi_" + std::to_string(k) + ".png", goods(0, k));
        out.frame(s, "TiLi_" + std::to_string(k) + ".png", goods(1, k));
    }
    for (int k = 1; k <= 7; ++k) out.frame(s, "Prop_" + std::to_string(k) + ".png", goods(2, k));
    out.frame(s, "Buy.png", uiTextButton(72, 32, ui::green(), "Buy"));

    for (int p = 1; p <= 3; ++p) out.frame("Help", "Help_Str_" + std::to_string(p) + ".png", helpPage(p));
    out.frame("Help", "Help_Page_Vis.png", dot(false));
    out.frame("Help", "Help_Page_Show.png", dot(true));
    out.frame("Help", "Help_ShoutDown.png", uiRoundButton(42, ui::red(), 3));
}

}  // namespace art
