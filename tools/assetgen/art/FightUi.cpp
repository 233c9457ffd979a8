// The level screen's interface: the HUD (sheet Fight_Scene_UI), the pause and
// settings panel (sheet Pause), the result panels (sheet Vic_Def) and the mode
// banners (sheet MSTS). Layout positions inside pictures follow where the game
// places their children, in the pictures' own corner coordinates.
#include <cmath>
#include <string>

#include "Creatures.h"
#include "Output.h"
#include "Widgets.h"

namespace art {

namespace {

// The heading is centred on y = 11 whatever the height, so the 104-unit goal box and the 56-unit
// score and moves boxes carry their labels at the same distance from the top. The rest of the box
// stays blank.
Canvas labelledBox(int w, int h, const std::string& label) {
    Canvas cv(w, h);
    insetBox(cv, 1, 1, w - 2, h - 2, 12, 0.28f);
    TextStyle st = body(11, hex(0xfff3d6));
    st.tracking = 1.2f;
    drawText(cv, label, w / 2.0f, 11, st);
    return cv;
}

// kind indexes cols with no check, so it has to be 0 to 7. Kinds 1 to 6 have an icon of their own;
// 0 and 7 both reach the default and get the hammer, on different colours.
Canvas propButton(int kind) {
    Canvas cv(60, 60);
    Color cols[8] = {ui::orange(), hex(0xffb347), hex(0x6d7fe0), hex(0xc46ee8), hex(0x4fc39a), hex(0x47a8f0), hex(0xf0c040), hex(0xe0774f)};
    Color c = cols[kind];
    Shape tile = roundRect(3, 3, 54, 52, 14);
    cv.shadow(tile, 0, 2, 3, {0, 0, 0, 0.35f});
    // The dark copy reaches y = 57 while the tile ends at 55, so it shows below the tile as its
    // thickness. It has to be filled before the tile, or it would cover it.
    cv.fill(moved(tile, 0, 2), shade(c, -0.45f));
    cv.fill(tile, linear({0, 3}, shade(c, 0.45f), {0, 55}, shade(c, -0.1f)));
    cv.stroke(tile, 2, shade(c, -0.55f));
    // The gloss goes on before the icon, so it lightens the tile and leaves the icon's colours
    // alone.
    cv.fill(roundRect(8, 6, 44, 16, 8), {1, 1, 1, 0.3f});
    float cx = 30, cy = 29, r = 19;
    switch (kind) {
        case 1: iconLines(cv, cx, cy, r); break;
        case 2: iconBomb(cv, cx, cy + 2, r); break;
        case 3: iconRainbow(cv, cx, cy, r * 0.95f, 10); break;
        case 4: iconCards(cv, cx, cy, r, false); break;
        case 5: iconCards(cv, cx, cy, r, true); break;
        case 6: iconHourglass(cv, cx, cy, r); break;
        default: iconHammer(cv, cx, cy + 2, r); break;
    }
    return cv;
}

// Only the diamond is drawn, at the left end; no amount is part of the picture, and the space to
// its right stays empty.
Canvas priceTag() {
    Canvas cv(66, 22);
    Shape tag = roundRect(1, 1, 64, 19, 9);
    cv.fill(tag, linear({0, 1}, hex(0x2f5fa8), {0, 20}, hex(0x1d3f78)));
    cv.stroke(tag, 1.5f, hex(0x0f2347));
    iconDiamond(cv, 11, 10.5f, 7);
    return cv;
}

// The light around a prop slot whose prop waits for its target (the slot buttons are 60 wide).
Canvas armedGlow() {
    Canvas cv(84, 84);
    Shape edge = roundRect(9, 9, 66, 66, 16);
    // Growing the 66-unit square by 3 and by -3 gives an outer edge from 6 to 78 and an inner one
    // from 12 to 72. A 60-unit button centred on this 84-unit picture also spans 12 to 72, so the
    // band lies just outside it.
    Shape band = subtract(grow(edge, 3), grow(edge, -3));  // a frame only: the icon shows through
    cv.shadow(band, 0, 0, 5, withAlpha(hex(0xfff27a), 0.9f));
    cv.fill(band, hex(0xffd23f));
    cv.stroke(edge, 1.5f, hex(0xfffbe0));
    return cv;
}

// icon is a bare number that callers, including those of uiRoundButton, pass by value, so
// renumbering a case changes the buttons they get. A number without a case gives the retry arrow.
// Offsets and icon sizes follow from r: at size 56, r is 28 and the pause icon gets 14.
Canvas roundIconButton(int size, Color c, int icon) {
    Canvas cv(size, size);
    float r = size / 2.0f;
    roundButton(cv, r, r, r - 1, c);
    switch (icon) {
        case 0: iconPause(cv, r, r - 1, r * 0.5f); break;
        case 1: caption(cv, "?", r, r - 1.5f, r * 1.05f); break;
        case 2: iconBack(cv, r, r - 1, r * 0.55f); break;
        case 3: iconCross(cv, r, r - 1, r * 0.55f); break;
        case 4: iconMap(cv, r, r - 1, r * 0.55f); break;
        case 5: iconGear(cv, r, r - 1, r * 0.58f); break;
        case 6: iconDoor(cv, r, r - 1, r * 0.55f); break;
        case 7: caption(cv, "i", r, r - 1.5f, r * 1.05f); break;
        case 8: iconPlus(cv, r, r - 1, r * 0.6f); break;
        case 9: iconBag(cv, r, r, r * 0.6f); break;
        default: iconRetry(cv, r, r - 1, r * 0.6f); break;
    }
    return cv;
}

Canvas starBarFrame() {
    Canvas cv(34, 292);
    Shape s = roundRect(2, 2, 30, 288, 14);
    cv.shadow(s, 0, 2, 3, {0, 0, 0, 0.35f});
    cv.fill(s, linear({0, 0}, ui::wood(), {0, 292}, ui::woodDark()));
    cv.stroke(s, 2, hex(0x3a1d0e));
    // The dark channel is 22 x 280 inside the frame. The fill from starBarFill is a 22 x 276
    // picture, so centred here it leaves 2 units free at each end; change the two sizes together.
    cv.fill(roundRect(6, 6, 22, 280, 11), hex(0x2a1830));
    return cv;
}

Canvas starBarFill() {
    Canvas cv(22, 276);
    Shape s = roundRect(1, 0, 20, 276, 10);
    cv.fill(s, linear({0, 0}, hex(0xfff27a), {0, 276}, hex(0xff8a1f)));
    // The shine is a plain rectangle over the full height, so without the clip its square ends
    // would stick out past the rounded ones. The pop has to follow before the canvas is used for
    // anything outside the bar.
    cv.pushClip(s);
    cv.fill(rect(4, 0, 5, 276), {1, 1, 1, 0.45f});
    // Twelve dots 23 apart run from y = 12 to 12 + 11 * 23 = 265, which keeps the last one inside
    // the 276-unit bar.
    for (int i = 0; i < 12; ++i) cv.fill(circle(14, 12 + i * 23.0f, 2), {1, 1, 1, 0.5f});
    cv.popClip();
    return cv;
}

Canvas barFill(int w, int h, Color a, Color b) {
    Canvas cv(w, h);
    Shape s = roundRect(0.5f, 0.5f, w - 1, h - 1, h / 2.0f);
    cv.fill(s, linear({0, 0}, shade(a, 0.2f), {0, (float)h}, b));
    cv.pushClip(s);
    // The gloss starts one unit down and covers 35% of the height: for the 8-unit time bar it runs
    // from y = 1 to 3.8. The clip trims it at the rounded ends.
    cv.fill(rect(0, 1, (float)w, h * 0.35f), {1, 1, 1, 0.4f});
    cv.popClip();
    return cv;
}

Canvas leftPanel() {
    Canvas cv(170, 270);
    panel(cv, 0, 0, 170, 270, PanelStyle::Wood, 20);
    return cv;
}

Canvas propPanel() {
    Canvas cv(170, 200);
    panel(cv, 0, 0, 170, 200, PanelStyle::Wood, 20);
    // The slot centres make a two by two grid, with boxes spanning x 12 to 78 and 92 to 158, y 52
    // to 116 and 124 to 188. A 60-unit prop button centred on a slot leaves 3 units at its sides
    // and 2 above and below. The area above y = 52 holds no slot.
    for (float x : {45.0f, 125.0f})
        for (float y : {84.0f, 156.0f}) insetBox(cv, x - 33, y - 32, 66, 64, 16, 0.2f);
    return cv;
}

Canvas goldBox() {
    Canvas cv(150, 30);
    insetBox(cv, 1, 1, 148, 28, 12, 0.3f);
    iconDiamond(cv, 24, 15, 10);
    return cv;
}

Canvas timeBox() {
    Canvas cv(150, 56);
    insetBox(cv, 1, 1, 148, 54, 12, 0.28f);
    iconClock(cv, 20, 23, 11);
    // The groove for the time bar is 128 x 10, one unit larger on every side than the 126 x 8
    // picture that addFightUi makes for Time_Bar.png.
    insetBox(cv, 9, 41, 128, 10, 5, 0.35f);
    return cv;
}

// Pulses between 1.0 and 0.8 over the moves box (150 x 56): at 0.8 it still rings the box.
Canvas lowMoves() {
    Canvas cv(190, 76);
    Shape ring = roundRect(6, 6, 178, 64, 18);
    // The wide faint stroke comes first and the narrow strong one on top of it, which reads as a
    // glowing line.
    cv.stroke(ring, 9, {1, 0.25f, 0.2f, 0.3f});
    cv.stroke(ring, 3.5f, {1, 0.35f, 0.3f, 0.95f});
    Shape badge = circle(176, 14, 11);
    cv.outline(badge, 1.5f, hex(0x5a0d0d));
    cv.fill(badge, ui::red());
    caption(cv, "!", 176, 13.5f, 16);
    return cv;
}

Canvas word(int w, int h, const std::string& text, float size, Color c = ui::white(), Color outline = ui::ink()) {
    Canvas cv(w, h);
    // The text is fitted to 6 units less than the picture, 54 for a 60-unit one, so that centred
    // words keep 3 units on each side for their outline.
    TextStyle st = fitted(text, heading(size, c, outline), w - 6);
    drawText(cv, text, w / 2.0f, h / 2.0f - 1, st);
    return cv;
}

Canvas labelWithIcon(const std::string& text, bool music) {
    Canvas cv(92, 32);
    if (music) iconNote(cv, 14, 16, 11, ui::orange());
    else iconSpeaker(cv, 14, 16, 11, ui::orange());
    // Left-aligned text starts at x = 29, so the limit of 62 ends it at 91, just inside the
    // 92-unit picture. Moving the start means changing the limit too.
    TextStyle st = fitted(text, heading(18, ui::white(), ui::woodDark()), 62);
    drawText(cv, text, 29, 16, st, Align::Left);
    return cv;
}

Canvas toggle(bool on) {
    Canvas cv(66, 34);
    Shape track = roundRect(2, 3, 62, 28, 14);
    cv.shadow(track, 0, 2, 2, {0, 0, 0, 0.3f});
    Color c = on ? ui::green() : hex(0xa59cae);
    cv.fill(track, linear({0, 3}, shade(c, -0.1f), {0, 31}, shade(c, 0.15f)));
    cv.stroke(track, 2, shade(c, -0.55f));
    // The knob and the word swap sides: on puts the knob at 48 (37 to 59) and the word at 22, off
    // puts the knob at 18 (7 to 29) and the word at 44. Both pictures have the same size, so one
    // can replace the other in place.
    float kx = on ? 48.0f : 18.0f;
    Shape knob = circle(kx, 17, 11);
    cv.fill(knob, radial({kx - 3, 12}, 14, ui::white(), hex(0xd8d2e0)));
    cv.stroke(knob, 1.5f, shade(c, -0.55f));
    caption(cv, on ? "ON" : "OFF", on ? 22.0f : 44.0f, 16.5f, 11, ui::white(), Align::Center, shade(c, -0.6f));
    return cv;
}

Canvas textButton(int w, int h, Color c, const std::string& label) {
    Canvas cv(w, h);
    button(cv, 0, 0, (float)w, (float)h, c, label);
    return cv;
}

Canvas pausePanel() {
    Canvas cv(210, 210);
    panel(cv, 0, 0, 210, 210, PanelStyle::Wood, 22);
    return cv;
}

Canvas helpBackdrop() {
    Canvas cv(400, 360);
    panel(cv, 0, 0, 400, 360, PanelStyle::Sky, 24);
    return cv;
}

Canvas victoryPanel() {
    Canvas cv(350, 390);
    // The panel starts at y = 14 rather than 0, so the ribbon and the badge can rise above its top
    // edge; 14 + 376 fills the height of 390.
    panel(cv, 0, 14, 350, 376, PanelStyle::Wood, 26);
    // Level badge at the top centre; the number is drawn over it.
    ribbon(cv, 175, 30, 200, 34, ui::red(), "");
    Shape badge = circle(175, 27, 25);
    cv.outline(badge, 3, hex(0x5a2a10));
    cv.fill(badge, radial({168, 18}, 34, hex(0xffe27a), hex(0xf0a020)));
    // The ribbon was given no text because the badge covers its middle, from x = 150 to 200. The
    // word goes to the left of the badge instead.
    caption(cv, "LEVEL", 107, 30, 15, ui::white(), Align::Center, hex(0x6b1010));
    // Sockets for the three stars.
    float sx[3] = {55, 175, 295}, sy[3] = {140, 120, 140}, rot[3] = {-15, 0, 15};
    for (int i = 0; i < 3; ++i) {
        cv.push();
        // Moving before rotating turns each star about its own centre. The push and pop around the
        // step keep one socket's offset and tilt from adding to the next.
        cv.translate(sx[i], sy[i]);
        cv.rotate(rot[i]);
        Shape s = grow(star(0, 2, 29, 13, 5), 2);
        cv.fill(s, {0.3f, 0.15f, 0.08f, 0.28f});
        cv.stroke(s, 1.5f, {1, 1, 1, 0.5f});
        cv.pop();
    }
    insetBox(cv, 22, 192, 306, 118, 18, 0.14f);
    return cv;
}

Canvas defeatPanel() {
    Canvas cv(310, 215);
    panel(cv, 0, 12, 310, 203, PanelStyle::Night, 24);
    ribbon(cv, 155, 24, 170, 30, hex(0x6b7fa0), "");
    Shape badge = circle(155, 22, 22);
    cv.outline(badge, 3, hex(0x1d2440));
    cv.fill(badge, radial({149, 14}, 30, hex(0xc7d3ea), hex(0x7d8db0)));
    return cv;
}

Canvas defeatText() {
    Canvas cv(250, 90);
    caption(cv, "So close!", 125, 24, 30, hex(0xffd0d8), Align::Center, hex(0x4a0f24));
    TextStyle st = body(15, hex(0xe8e0ff));
    drawText(cv, "The goal was not reached.", 125, 56, st);
    drawText(cv, "Try again or visit the shop.", 125, 76, st);
    return cv;
}

Canvas extraMoves() {
    Canvas cv(150, 90);
    Shape b = roundRect(6, 4, 138, 62, 16);
    cv.fill(b, radial({75, 20}, 90, hex(0xfff1b8), hex(0xffc94a)));
    cv.stroke(b, 2.5f, hex(0x8a4b10));
    caption(cv, "+5", 46, 34, 34, ui::white(), Align::Center, hex(0x8a3b00));
    caption(cv, "moves", 104, 36, 18, ui::white(), Align::Center, hex(0x8a3b00));
    // The card ends at y = 66, so the diamond lies in the strip below it. The price beside it
    // comes from digit pictures, the PropNum_ frames that addDigits also puts into Vic_Def.
    iconDiamond(cv, 52, 80, 9);
    return cv;
}

Canvas bannerBand() {
    Canvas cv(800, 120);
    cv.fill(rect(0, 10, 800, 100), linear({0, 10}, hex(0x4a2a7a, 0.88f), {0, 110}, hex(0x2a1550, 0.92f)));
    // Each gold line is drawn in two halves because a gradient here has two stops: this loop goes
    // from clear at x = 0 to full gold at 400, the next one back to clear at 800. The lower line,
    // 4 units high from y = 106, ends with the band at 110.
    for (float y : {10.0f, 106.0f}) cv.fill(rect(0, y, 800, 4), linear({0, 0}, hex(0xffd23f, 0), {400, 0}, hex(0xffd23f)));
    for (float y : {10.0f, 106.0f}) cv.fill(rect(400, y, 400, 4), linear({400, 0}, hex(0xffd23f), {800, 0}, hex(0xffd23f, 0)));
    // i % 3 cycles the height through 22, 56 and 90, and x runs from 30 to 30 + 13 * 57 = 771, so
    // all fourteen sparkles stay on the band.
    for (int i = 0; i < 14; ++i) cv.fill(star(30 + i * 57.0f, 22 + (i % 3) * 34.0f, 3.5f, 1.2f, 4), {1, 1, 1, 0.5f});
    return cv;
}

// mode indexes words and cols unchecked, so it must lie in 0 to 9. Both tables, the switch below
// and the names table in addFightUi share one numbering, so a new mode has to be added to all
// four.
Canvas bannerTitle(int mode) {
    static const char* words[10] = {"", "Reach the Score!", "Beat the Clock!", "Clear the Monsters!", "Merge the Crystals!",
                                    "Break the Ice!", "Bring Them Down!", "Boss Battle!", "Mixed Challenge!", "Bonus Frenzy!"};
    Color cols[10] = {ui::white(), ui::gold(), hex(0x7fd6ff), hex(0xff8f8f), hex(0x9ff0ff), hex(0xc8f0ff),
                      hex(0x9cf08a), hex(0xff9a5a), hex(0xe6b3ff), hex(0xffe14a)};
    Canvas cv(460, 76);
    // Icon and words centred together in the frame.
    TextStyle st = heading(38, cols[mode], hex(0x2a1030));
    st.fill = linear({0, 20}, ui::white(), {0, 54}, cols[mode]);
    st.outline = 3.5f;
    // Fitting comes after the size and outline are set and before the width is measured, because
    // the centring below has to use the style that is finally drawn.
    st = fitted(words[mode], st, 380);
    float textW = textWidth(words[mode], st);
    // 52 is the icon's share and 12 the gap, which is also why the text is drawn at left + 64.
    // With textW = 200 the row is 264 wide, left is 98, the icon's centre 124 and the text starts
    // at 162. At the limit of 380 the row is 444 wide and still leaves 8 units on each side.
    float left = (460 - (52 + 12 + textW)) / 2;
    float iconX = left + 26, cy = 38;
    switch (mode) {
        case 1: iconStar(cv, iconX, cy, 24); break;
        case 2: iconClock(cv, iconX, cy, 24); break;
        // The icon functions take a centre and a size, but creatures are drawn around the origin
        // at a fixed size, so they need a translate and a scale. The pop restores the canvas, or
        // the words drawn after the switch would be moved and scaled as well.
        case 3: cv.push(); cv.translate(iconX, cy - 2); cv.scale(0.9f); drawMonster(cv, 1, Pose{}); cv.pop(); break;
        case 4: cv.push(); cv.translate(iconX, cy - 2); cv.scale(0.9f); drawCrystal(cv, 3, 0.5f); cv.pop(); break;
        case 5: {
            Shape ice = roundRect(iconX - 22, cy - 22, 44, 44, 10);
            cv.fill(ice, linear({0, cy - 22}, hex(0xe6f8ff), {0, cy + 22}, hex(0x8fd3f5)));
            cv.stroke(ice, 2, hex(0x2d6e99));
            cv.fill(polyline({{iconX - 12, cy - 10}, {iconX, cy}, {iconX - 4, cy + 12}}, 1.2f), hex(0x2d6e99));
            break;
        }
        case 6: cv.push(); cv.translate(iconX, cy); cv.scale(0.9f); drawCollectable(cv, 2, 0); cv.pop(); break;
        case 7: cv.push(); cv.translate(iconX, cy + 4); cv.scale(0.4f); drawBoss(cv, 1, false); cv.pop(); break;
        case 8: iconRainbow(cv, iconX, cy, 23, 0); break;
        default: iconBomb(cv, iconX, cy + 2, 24); break;
    }
    drawText(cv, words[mode], left + 64, cy, st, Align::Left);
    return cv;
}

}  // namespace

// Pictures are filed by sheet and frame name. Output appends without looking for an existing name,
// so calling this twice on one Output would store every frame twice.
void addFightUi(Output& out) {
    const char* hud = "Fight_Scene_UI";
    out.frame(hud, "Score_Ditu.png", leftPanel());
    out.frame(hud, "Game_Target.png", labelledBox(150, 104, "GOAL"));
    out.frame(hud, "Score_Show_Ditu.png", labelledBox(150, 56, "SCORE"));
    out.frame(hud, "Setp_Show_Ditu.png", labelledBox(150, 56, "MOVES"));
    out.frame(hud, "Set_Show_Time.png", timeBox());
    out.frame(hud, "Time_Bar.png", barFill(126, 8, hex(0x7cf0c0), hex(0x1fa87a)));
    out.frame(hud, "Step_TiShi.png", lowMoves());
    out.frame(hud, "Prop_Ditu.png", propPanel());
    out.frame(hud, "Gold_ShowDitu.png", goldBox());
    // The number in the frame name is the kind passed to propButton, so BTN_Prop_7.png is the
    // hammer.
    for (int k = 1; k <= 7; ++k) out.frame(hud, "BTN_Prop_" + std::to_string(k) + ".png", propButton(k));
    out.frame(hud, "Prop_Price.png", priceTag());
    out.frame(hud, "Prop_Armed.png", armedGlow());
    out.frame(hud, "BTN_Pause.png", roundIconButton(56, ui::blue(), 0));
    out.frame(hud, "BTN_Help.png", roundIconButton(56, ui::green(), 1));
    out.frame(hud, "Star_JinDuTiao.png", starBarFrame());
    out.frame(hud, "Star_JinDuTiao_2.png", starBarFill());
    {
        Canvas off(30, 30), on(30, 30);
        // Both stars have the same picture size, centre and radius, so switching between them does
        // not make the star jump.
        iconStar(off, 15, 15, 14, false);
        iconStar(on, 15, 15, 14, true);
        out.frame(hud, "Star_False.png", off);
        out.frame(hud, "Star_True.png", on);
    }

    // Settings and pause: the title, the map and the level all load this sheet.
    Canvas pause = pausePanel(), back = roundIconButton(44, ui::orange(), 2);
    out.frameIn({"Pause", "Vic_Def"}, "Pause_DiTu.png", pause);
    // frameIn stores a copy in every sheet it names, so the button is drawn once and a screen that
    // loads just one of these sheets still finds it.
    out.frameIn({"Pause", "Vic_Def", "Shop"}, "Back.png", back);
    out.frameIn({"Pause", "Help"}, "Help_DiTu.png", helpBackdrop());
    out.frame("Pause", "Music_Sp.png", labelWithIcon("Music", true));
    out.frame("Pause", "Sound_Sp.png", labelWithIcon("Sound", false));
    out.frame("Pause", "Music_Open.png", toggle(true));
    out.frame("Pause", "Music_Down.png", toggle(false));
    out.frame("Pause", "Pause_Again.png", textButton(96, 44, ui::orange(), "Retry"));
    // The offer and its two outcomes share one size, 136 x 34, so any of them can take the place
    // of another without shifting.
    out.frame("Pause", "Save_Replay.png", textButton(136, 34, ui::blue(), "Save replay"));
    out.frame("Pause", "Replay_Saved.png", textButton(136, 34, ui::green(), "Replay saved"));
    out.frame("Pause", "Replay_Not_Saved.png", textButton(136, 34, ui::red(), "Not saved"));

    const char* vd = "Vic_Def";
    out.frame(vd, "Vic_DiTu.png", victoryPanel());
    out.frame(vd, "Shout_Down.png", roundIconButton(44, ui::red(), 3));
    {
        Canvas s(64, 64);
        // The glow fades to zero alpha at radius 31, exactly where the circle ends, so no rim
        // shows. It is drawn first to stay behind the star.
        s.fill(circle(32, 32, 31), radial({32, 32}, 31, {1, 0.95f, 0.6f, 0.6f}, {1, 0.9f, 0.4f, 0}));
        iconStar(s, 32, 32, 28);
        out.frame(vd, "Vic_Star.png", s);
    }
    out.frame(vd, "Vic_DeFen.png", word(60, 24, "Score", 17, ui::white(), ui::woodDark()));
    {
        // Centred at (140, 145) of the panel; the reward digits start at (165, 176), so
        // the label and diamond sit on that row, just left of the first digit.
        Canvas d(200, 100);
        // Panel positions count up from the bottom, picture positions down from the top. Centred
        // at (140, 145), this picture spans x 40 to 240 and y 95 to 195, so y = 19 in it is 195 -
        // 19 = 176, the row of the digits. The label ends at x = 126 and the diamond's centre
        // falls at 145, 20 units before the first digit.
        drawText(d, "Reward", 86, 19, heading(16, ui::white(), ui::woodDark()), Align::Right);
        iconDiamond(d, 105, 19, 10);
        out.frame(vd, "Vic_ZuanShi.png", d);
    }
    out.frame(vd, "Next.png", textButton(124, 46, ui::green(), "Next"));
    out.frame(vd, "Again.png", textButton(124, 46, ui::orange(), "Retry"));
    out.frame(vd, "Def_DiTu.png", defeatPanel());
    out.frame(vd, "Def_Str.png", defeatText());
    out.frame(vd, "GoShop.png", textButton(124, 46, ui::blue(), "Shop"));
    out.frame(vd, "Step_Down_Str.png", word(196, 32, "Out of moves!", 22, hex(0xffe0a0), ui::woodDark()));
    out.frame(vd, "5Step.png", extraMoves());
    out.frame(vd, "Sure.png", textButton(110, 44, ui::green(), "Buy"));

    out.frame("MSTS", "MSTS_BackGround.png", bannerBand());
    const char* names[10] = {"", "MSTS_DeFen.png", "MSTS_XianShi.png", "MSTS_JiShu.png", "MSTS_HeCheng.png", "MSTS_JieSuo.png",
                             "MSTS_ShouJi.png", "MSTS_BOSS.png", "MSTS_ZhongHe.png", "MSTS_KuangHuan.png"};
    // The loop starts at 1 because entry 0 only fills the place that keeps each index equal to its
    // mode.
    for (int m = 1; m <= 9; ++m) out.frame("MSTS", names[m], bannerTitle(m));
}

// The helpers above sit in an unnamed namespace and cannot be linked from another source file;
// these three wrappers make them reachable. Their callers depend on the same icon and kind numbers
// as addFightUi.
Canvas uiRoundButton(int size, Color c, int icon) { return roundIconButton(size, c, icon); }
Canvas uiTextButton(int w, int h, Color c, const std::string& label) { return textButton(w, h, c, label); }
Canvas uiPropButton(int kind) { return propButton(kind); }

}  // namespace art
