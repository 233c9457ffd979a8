// Standalone pictures under Back/ (prompts, board obstacles, the boss bar, the
// dialogue bubble and speakers) and ZhiYing/ (the tutorial's box, hand and arrow).
#include <cmath>
#include <string>

#include "Creatures.h"
#include "Output.h"
#include "Widgets.h"

namespace art {

namespace {

// A prompt card: title, a line or two of text and an icon; buttons sit on its bottom edge.
Canvas prompt(int w, int h, const std::string& title, const std::string& text, int icon) {
    Canvas cv(w, h);
    panel(cv, 0, 0, (float)w, (float)h, PanelStyle::Wood, 20);
    // The icon is centred at x 36 with size 20, so text beside it starts at 62. A negative icon
    // gives that column to the text instead. On a card 240 wide with an icon, title and paragraph
    // both get 240 - 62 - 16 = 162.
    float textX = icon >= 0 ? 62.0f : 18.0f;
    float maxW = w - textX - 16;
    drawText(cv, title, textX, 34, fitted(title, heading(22, ui::white(), ui::woodDark()), maxW), Align::Left);
    drawParagraph(cv, text, textX, 62, maxW, 18, body(14, hex(0x5a3a22)));
    // An icon number above 5 draws nothing but still keeps the column empty, because the text
    // position depends only on the sign.
    switch (icon) {
        case 0: iconHeart(cv, 36, 52, 20); break;
        case 1: iconDiamond(cv, 36, 52, 20); break;
        case 2: iconMap(cv, 36, 52, 20); break;
        case 3: iconDoor(cv, 36, 52, 20); break;
        case 4: iconBag(cv, 36, 52, 20); break;
        case 5: iconRetry(cv, 36, 52, 20, ui::orange()); break;
        default: break;
    }
    return cv;
}

// life 2 gives the darker blue tile with crossed chains, and other values give the pale one. Both
// are slightly see-through, so what lies under the ice still shows.
Canvas iceLayer(int life) {
    Canvas cv(60, 60);
    Shape tile = roundRect(1.5f, 1.5f, 57, 57, 10);
    Color top = life == 2 ? hex(0xa9dcff) : hex(0xdff5ff), bottom = life == 2 ? hex(0x4f9fe0) : hex(0x9bd8f5);
    cv.fill(tile, linear({0, 0}, withAlpha(top, 0.92f), {0, 60}, withAlpha(bottom, 0.92f)));
    cv.stroke(tile, 2.5f, life == 2 ? hex(0x1d5a9a) : hex(0x3d8ac0));
    cv.stroke(roundRect(5, 5, 50, 50, 7), 1.2f, {1, 1, 1, 0.7f});
    cv.fill(polygon({{6, 6}, {26, 6}, {6, 26}}), {1, 1, 1, 0.45f});
    cv.fill(polyline({{10, 48}, {18, 40}, {16, 32}}, 0.9f), {1, 1, 1, 0.8f});
    cv.fill(polyline({{50, 12}, {44, 20}, {48, 26}}, 0.9f), {1, 1, 1, 0.8f});
    if (life == 2) {  // frozen chains across the double layer
        for (int s = -1; s <= 1; s += 2) {
            for (int i = 0; i < 6; ++i) {
                // t runs from 0 to 1 over the six links. The float divisor matters, as i / 5 in
                // integers would stay 0 until the last link. With s = -1 the links go from (6, 6)
                // to (54, 54), and with s = 1 from (6, 54) to (54, 6).
                float t = i / 5.0f;
                float x = 6 + t * 48, y = s < 0 ? 6 + t * 48 : 54 - t * 48;
                Shape link = ellipse(x, y, 4.2f, 2.6f, s * 45.0f);
                cv.stroke(link, 1.8f, hex(0x5f6f86));
            }
        }
    }
    return cv;
}

Canvas stone() {
    Canvas cv(60, 60);
    Shape s = grow(polygon({{10, 14}, {30, 5}, {50, 12}, {55, 34}, {46, 53}, {18, 55}, {6, 36}}), 2);
    cv.shadow(s, 0, 2, 2, {0, 0, 0, 0.35f});
    cv.outline(s, 2, hex(0x2a2630));
    cv.fill(s, radial({22, 16}, 52, hex(0xc4bfc9), hex(0x6a6472)));
    cv.fill(polyline({{18, 26}, {28, 32}, {26, 42}}, 1.1f), hex(0x4a4452));
    cv.fill(polyline({{38, 18}, {42, 28}}, 1.1f), hex(0x4a4452));
    cv.fill(ellipse(22, 16, 8, 4, -25), {1, 1, 1, 0.35f});
    cv.fill(circle(44, 42, 3), hex(0x5a8a4a, 0.8f));
    cv.fill(circle(40, 45, 2), hex(0x6fae52, 0.8f));
    return cv;
}

Canvas speechBubble() {
    // Tail at the lower left; the game mirrors it for the right-hand speaker.
    Canvas cv(210, 180);
    Shape body = roundRect(6, 4, 198, 150, 22);
    // The tail starts at y 140 while the body reaches down to 154, so the two overlap and can be
    // joined. Its tip at (2, 178) stays just inside the 180 high picture.
    Shape tail = polygon({{16, 140}, {50, 140}, {2, 178}});
    // Joining them first lets shadow, gradient and border treat the bubble as one shape; stroked
    // apart, the border would cut across the root of the tail.
    Shape b = smoothUnite(body, tail, 4);
    cv.shadow(b, 0, 3, 4, {0, 0, 0, 0.3f});
    cv.fill(b, linear({0, 4}, hex(0xffffff), {0, 160}, hex(0xf1ecff)));
    cv.stroke(b, 2.5f, ui::ink());
    return cv;
}

// The figure and the backdrop colours follow keeper. namePlate takes the same flag, and addPrompts
// must pass equal values for a portrait and its plate or their colours stop matching.
Canvas speaker(bool keeper) {
    Canvas cv(160, 200);
    Shape frame = roundRect(8, 24, 144, 172, 26);
    cv.shadow(frame, 0, 3, 4, {0, 0, 0, 0.3f});
    cv.fill(frame, radial({80, 80}, 150, keeper ? hex(0xfff0c8) : hex(0xe4dcff), keeper ? hex(0xffb86a) : hex(0x8e7ad6)));
    cv.stroke(frame, 3, ui::ink());
    cv.pushClip(frame);
    cv.push();
    // The figure's origin lies at y 228, which is 28 below the 200 high picture, so whatever is
    // drawn around that origin is cut off. Moving before scaling keeps these numbers in picture
    // units.
    cv.translate(80, 228);
    cv.scale(1.75f);
    if (keeper) drawKeeper(cv, true);
    else drawSage(cv, true);
    cv.pop();
    cv.popClip();
    return cv;
}

// The plate the speaker's name sits on, above the bubble, in the colours of the portrait.
Canvas namePlate(bool keeper) {
    Canvas cv(112, 30);
    Shape s = roundRect(2, 2, 108, 25, 12.5f);
    cv.shadow(s, 0, 2, 3, {0, 0, 0, 0.3f});
    cv.fill(s, linear({0, 2}, keeper ? hex(0xffb05a) : hex(0xa48ee8), {0, 27}, keeper ? hex(0xe07a1e) : hex(0x6a52c0)));
    cv.stroke(s, 2, ui::ink());
    return cv;
}

// Two halves of one gauge on canvases of equal size: true gives the dark trough with its gold rim,
// false the red filling. Laid at the same spot, the filling sits 3 inside the trough on every
// side.
Canvas bossBar(bool frame) {
    Canvas cv(110, 20);
    if (frame) {
        Shape s = roundRect(1, 1, 108, 18, 9);
        cv.fill(s, hex(0x2a1830));
        cv.stroke(s, 2, hex(0xffd23f));
    } else {
        Shape s = roundRect(4, 4, 102, 12, 6);
        cv.fill(s, linear({0, 4}, hex(0xff8a7a), {0, 16}, hex(0xc81e2a)));
        cv.pushClip(s);
        cv.fill(rect(4, 5, 102, 3), {1, 1, 1, 0.45f});
        cv.popClip();
    }
    return cv;
}

Canvas loadingBar() {
    Canvas cv(400, 28);
    Shape s = roundRect(1, 1, 398, 26, 13);
    cv.fill(s, linear({0, 1}, hex(0xa8f07a), {0, 27}, hex(0x3fae3a)));
    cv.pushClip(s);
    // Slanted stripes 10 wide, one every 20, whose feet lie 14 to the left of their tops. They run
    // past both ends and the clip trims them: the stripe for i = 20 starts at x 400, yet its foot
    // reaches back to 386, so the right end is striped too.
    for (int i = 0; i < 24; ++i) cv.fill(polygon({{i * 20.0f, 0}, {i * 20.0f + 10, 0}, {i * 20.0f - 4, 28}, {i * 20.0f - 14, 28}}), {1, 1, 1, 0.18f});
    cv.fill(rect(0, 3, 400, 7), {1, 1, 1, 0.35f});
    cv.popClip();
    cv.stroke(s, 2, hex(0x1d5a1d));
    return cv;
}

// The fingertip sits 40 left of and 15 above the picture's centre, where the tutorials'
// pointer paths put the thing pointed at (the hand itself hangs below and to the right).
Canvas hand() {
    Canvas cv(140, 118);
    // Puts the tip of the finger at about (29.5, 44), as the finger starts at y 4. The centre of
    // the 140 by 118 picture is (70, 59), which gives the offsets of 40 and 15. Changing the
    // canvas size, this shift or the finger's position breaks the match with the pointer paths.
    cv.translate(0, 40);
    Color ink = ui::ink(), skin = hex(0xfff1e0);
    Shape finger = roundRect(22, 4, 15, 42, 7.5f);
    Shape palm = roundRect(14, 34, 40, 36, 14);
    Shape fingers = unite(unite(roundRect(36, 30, 12, 22, 6), roundRect(46, 34, 11, 20, 5.5f)), roundRect(9, 40, 12, 18, 6));
    Shape h = unite(unite(finger, palm), fingers);
    cv.shadow(h, 2, 3, 3, {0, 0, 0, 0.3f});
    cv.outline(h, 2.5f, ink);
    cv.fill(h, linear({0, 4}, ui::white(), {0, 70}, skin));
    cv.fill(roundRect(16, 66, 38, 12, 4), ui::blue());
    cv.stroke(roundRect(16, 66, 38, 12, 4), 2, ink);
    cv.fill(ellipse(29.5f, 9, 4, 3), {1, 0.8f, 0.8f, 0.8f});
    return cv;
}

// Points left, with the tip at (3, 20) and the two halves mirrored about y 20; another direction
// needs a turned copy.
Canvas arrow() {
    Canvas cv(56, 40);
    Shape a = polygon({{3, 20}, {24, 3}, {24, 13}, {53, 13}, {53, 27}, {24, 27}, {24, 37}});
    Shape s = grow(a, 1);
    cv.shadow(s, 1, 2, 2, {0, 0, 0, 0.3f});
    cv.outline(s, 2.5f, hex(0x7a2a00));
    cv.fill(s, linear({0, 3}, hex(0xfff27a), {0, 37}, hex(0xff7a1f)));
    return cv;
}

// The board cursor of the keys and game controllers: a bright frame around one lattice.
Canvas boardCursor() {
    Canvas cv(68, 68);
    // A 56 square centred on the 68 canvas. The margin of 6 holds the outer 2.5 of the band and
    // the corner dots of radius 4.
    Shape edge = roundRect(6, 6, 56, 56, 12);
    Shape band = subtract(grow(edge, 2.5f), grow(edge, -2.5f));
    cv.shadow(band, 0, 1, 3, {0, 0, 0, 0.45f});
    cv.fill(band, hex(0xffffff));
    cv.stroke(grow(edge, 2.5f), 1.5f, hex(0xff8a1e));
    cv.stroke(grow(edge, -2.5f), 1.5f, hex(0xff8a1e));
    for (int i = 0; i < 4; ++i) {  // corner marks, so it reads on light and dark lattices alike
        // i % 2 picks right and i / 2 picks bottom: 0 is (6, 6), 1 is (62, 6), 2 is (6, 62) and 3
        // is (62, 62).
        const float x = (i % 2) ? 62.0f : 6.0f, y = (i / 2) ? 62.0f : 6.0f;
        cv.fill(circle(x, y, 4), hex(0xff8a1e));
    }
    return cv;
}

Canvas tutorialBox() {
    Canvas cv(240, 130);
    Shape s = roundRect(2, 2, 236, 124, 20);
    cv.shadow(s, 0, 3, 4, {0, 0, 0, 0.3f});
    cv.fill(s, linear({0, 2}, hex(0xffffff), {0, 126}, hex(0xfff3d0)));
    cv.stroke(s, 3, hex(0xff9a2e));
    cv.stroke(roundRect(8, 8, 224, 112, 15), 1.2f, withAlpha(hex(0xff9a2e), 0.5f));
    cv.push();
    cv.translate(214, 110);
    cv.scale(0.5f);
    drawMonster(cv, 3, Pose{});
    cv.pop();
    return cv;
}

Canvas strip(int w, int h, const std::string& text, Color c) {
    Canvas cv(w, h);
    Shape s = roundRect(1, 1, w - 2, h - 2, h / 2.0f);
    cv.fill(s, withAlpha(shade(c, -0.5f), 0.88f));
    cv.stroke(s, 2, c);
    // Letters start at half the strip's height and are fitted to the width less 30, which keeps
    // them off the round ends. A strip of 480 by 34 asks for size 17 within 450.
    TextStyle st = fitted(text, heading(h * 0.5f, ui::white(), shade(c, -0.7f)), w - 30);
    drawText(cv, text, w / 2.0f, h / 2.0f, st);
    return cv;
}

Canvas about() {
    Canvas cv(340, 260);
    caption(cv, "Lattice Monsters", 170, 30, 30, ui::gold(), Align::Center, hex(0x1d4f8f));
    cv.push();
    for (int i = 0; i < 7; ++i) {
        cv.push();
        // Seven monsters 40 apart run from x 50 to 290, which centres the row on 170, half the
        // width. The push and pop round each one stop the shifts and scales from adding up.
        cv.translate(50 + i * 40.0f, 82);
        cv.scale(0.7f);
        drawMonster(cv, i + 1, Pose{});
        cv.pop();
    }
    cv.pop();
    TextStyle t = body(15, hex(0x1d3357));
    drawParagraph(cv, "Swap, match and merge your way across four lands, and chase the Fog King out of Lattice Valley.", 170, 132, 310, 19, t, Align::Center);
    drawParagraph(cv, "Every picture, sound and level of this game is made by our own code.", 170, 200, 310, 19, body(13, hex(0x4a6a8a)), Align::Center);
    caption(cv, "Version 1.0", 170, 246, 13, ui::white(), Align::Center, hex(0x1d4f8f));
    return cv;
}

Canvas word(int w, int h, const std::string& text, float size, Color fill, Color outline) {
    Canvas cv(w, h);
    drawText(cv, text, w / 2.0f, h / 2.0f, fitted(text, heading(size, fill, outline), w - 6));
    return cv;
}

}  // namespace

void addPrompts(Output& out) {
    out.picture("Back/AboutUs.png", about());
    out.picture("Back/Action.png", uiTextButton(140, 50, ui::green(), "Play"));
    {
        // prompt() can only put its icon at the left, while here the heart follows the number as
        // the price. There is no panel behind the text, and the 1 is part of the picture, so a
        // different cost needs a new picture.
        Canvas c(190, 90);
        drawText(c, "Try again?", 95, 24, heading(24, ui::white(), ui::woodDark()));
        drawText(c, "Restarting costs", 95, 54, body(14, hex(0x5a3a22)));
        drawText(c, "1", 82, 74, heading(16, ui::white(), ui::woodDark()));
        iconHeart(c, 102, 74, 9);
        out.picture("Back/Again_TiShi.png", c);
    }
    out.picture("Back/BTN_BackTo_GuanQiaChouse.png", uiRoundButton(56, ui::purple(), 4));
    out.picture("Back/BTN_Yes.png", uiTextButton(92, 40, ui::green(), "Yes"));
    out.picture("Back/BTN_No.png", uiTextButton(92, 40, ui::red(), "No"));
    out.picture("Back/BTN_Sure.png", uiTextButton(100, 42, ui::green(), "OK"));
    // The last argument of the cards here selects the icon in prompt(): 0 heart, 1 diamond, 2 map,
    // 3 door.
    out.picture("Back/Back_ToGuanQiaChouse_TiShi.png", prompt(250, 150, "Leave level?", "Back to the map. The life you spent is not returned.", 2));
    out.picture("Back/TiLi_BuZu.png", prompt(240, 150, "No lives left", "Get more lives in the shop?", 0));
    // A retry from the pause panel costs a life and never takes the last one.
    out.picture("Back/TiLi_BuZu_Again.png", prompt(240, 150, "Only one life", "A retry needs more than your last life. Buy more?", 0));
    out.picture("Back/Gold_BuZu.png", prompt(250, 150, "Need diamonds", "You need more diamonds. Visit the shop?", 1));
    out.picture("Back/ExitGame_TiShi.png", prompt(250, 150, "Quit game?", "Your progress is saved.", 3));
    out.picture("Back/Shop_TiShi.png", strip(300, 56, "The shop opens after level 2!", ui::orange()));
    out.picture("Back/Buy_True.png", strip(300, 70, "Thank you! Purchase done.", ui::green()));
    out.picture("Back/max.png", word(46, 20, "MAX", 15, ui::gold(), hex(0x5a2a00)));
    out.picture("Back/loading.png", loadingBar());
    out.picture("Back/Life_1.png", iceLayer(1));
    out.picture("Back/Life_2.png", iceLayer(2));
    out.picture("Back/Stone.png", stone());
    out.picture("Back/BossLfe.png", bossBar(false));
    out.picture("Back/BossLfe_DiTu.png", bossBar(true));
    out.picture("Back/Speak_Kuang.png", speechBubble());
    out.picture("Back/Speaker_1.png", speaker(true));
    out.picture("Back/Speaker_2.png", speaker(false));
    out.picture("Back/Speak_Name_1.png", namePlate(true));
    out.picture("Back/Speak_Name_2.png", namePlate(false));

    out.picture("ZhiYing/ZhiYing_StrKuang.png", tutorialBox());
    out.picture("ZhiYing/ZhiYing_Hand.png", hand());
    out.picture("ZhiYing/ZhiYing_JianTou.png", arrow());
    out.picture("ZhiYing/Board_Cursor.png", boardCursor());
    out.picture("ZhiYing/ZhiHuan_Ka_TiShi.png", strip(480, 34, "Swap card: tap two monsters to swap them. Tap the card to put it back.", ui::blue()));
    out.picture("ZhiYing/XiaoTieChui_TiShi.png", strip(480, 34, "Hammer: tap a monster to smash it. Tap the hammer to put it back.", ui::orange()));
    out.picture("CG/CG_BTN.png", uiTextButton(120, 42, ui::purple(), "Skip >>"));
}

}  // namespace art
