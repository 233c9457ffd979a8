/*
 * Draws the building blocks of the interface as vector shapes on a canvas the caller supplies:
 * frames, buttons, ribbons, text styles and icons. Frames take a top left corner and a size, while
 * the ribbon, the round button and the icons take a centre, and icon measures are fractions of r
 * so that they scale. Shapes are painted from back to front, usually outline, fill and then
 * highlights, so the order of the calls decides what shows. Some icons are built from others, such
 * as the bag from the star and the coins from the diamond. Clips and transforms set here are
 * undone before returning, and nothing is remembered between calls.
 */
#include "Widgets.h"

#include <cmath>

namespace art {

namespace {
// For the places that call std::cos and std::sin, which need radians; angles handed to rotate()
// and arc() are in degrees.
constexpr float kPi = 3.14159265358979f;
}

Canvas blank(int w, int h) { return Canvas(w, h); }

// Paints a rim with a lighter face set into it. A style other than Sky or Night keeps the wood and
// cream colours chosen first.
void panel(Canvas& cv, float x, float y, float w, float h, PanelStyle st, float r) {
    Color rim = ui::wood(), rimDark = ui::woodDark(), face = ui::cream(), faceDark = ui::creamDark();
    if (st == PanelStyle::Sky) {
        rim = hex(0x2f7fd0);
        rimDark = hex(0x1d4f8f);
        face = hex(0xe9f6ff);
        faceDark = hex(0xc6e4fb);
    } else if (st == PanelStyle::Night) {
        rim = hex(0x5a3f8c);
        rimDark = hex(0x2e1f52);
        face = hex(0x3b2a63);
        faceDark = hex(0x2a1d49);
    }
    // The body stops 3 short of the given height, which leaves room inside the box for the shadow
    // that is shifted down by 3.
    Shape outer = roundRect(x + 1, y + 1, w - 2, h - 4, r);
    cv.shadow(outer, 0, 3, 4, {0, 0, 0, 0.35f});
    cv.fill(outer, linear({0, y}, shade(rim, 0.15f), {0, y + h}, rimDark));
    cv.stroke(outer, 2, shade(rimDark, -0.4f));
    // The rim grows with the shorter side but is at least 6: a 400 by 200 panel gets 9, and below
    // a side of about 133 the minimum takes over.
    float b = std::max(6.0f, std::min(w, h) * 0.045f);
    // The face's corner radius is reduced along with the rim so that the two curves run side by
    // side; r = 18 with a rim of 9 gives 12.6, and it does not fall below 4. The extra 3 off the
    // height follows the shortened body.
    Shape inner = roundRect(x + b, y + b, w - 2 * b, h - 2 * b - 3, std::max(4.0f, r - b * 0.6f));
    cv.fill(inner, linear({0, y + b}, face, {0, y + h - b}, faceDark));
    cv.stroke(inner, 1.5f, withAlpha(shade(rimDark, -0.3f), 0.8f));
    // A soft light band across the top of the face.
    cv.pushClip(inner);
    // The band is 12 high on a panel of 100 and stops growing at 18, from a height of 150 on.
    cv.fill(roundRect(x + b + 4, y + b + 3, w - 2 * b - 8, std::min(18.0f, h * 0.12f), 8), {1, 1, 1, 0.35f});
    cv.popClip();
}

// Makes a box look sunk into the panel. depth is the alpha of the dark fill, and the shadow uses
// 1.4 times that, so a depth above about 0.71 would ask for an alpha beyond 1.
void insetBox(Canvas& cv, float x, float y, float w, float h, float r, float depth) {
    Shape s = roundRect(x, y, w, h, r);
    cv.fill(s, {0.25f, 0.12f, 0.05f, depth});
    cv.pushClip(s);
    // The grown shape minus a copy moved down by 3 leaves a ring that overlaps the box only near
    // its top edge. With the clip in place just that sliver is seen, as a shadow cast by the upper
    // rim.
    cv.fill(subtract(grow(s, 6), moved(s, 0, 3)), {0.2f, 0.1f, 0.05f, depth * 1.4f}, 3);
    cv.popClip();
    cv.stroke(s, 1.2f, {1, 1, 1, 0.45f});
}

// Draws a raised button inside the given box. A ts of zero or less means that the text size
// follows the height, and an empty label leaves a plain button on which the caller can put an
// icon.
void button(Canvas& cv, float x, float y, float w, float h, Color base, const std::string& label, float ts) {
    float r = h * 0.42f;
    Shape body = roundRect(x + 1, y + 1, w - 2, h - 4, r);
    cv.shadow(body, 0, 2.5f, 3, {0, 0, 0, 0.35f});
    // The dark copy 2 lower has to be painted before the body; the part that sticks out below
    // becomes the button's thick edge.
    cv.fill(moved(body, 0, 2), shade(base, -0.45f));
    cv.fill(body, linear({0, y}, shade(base, 0.25f), {0, y + h - 4}, shade(base, -0.12f)));
    cv.stroke(body, 2, shade(base, -0.55f));
    cv.pushClip(body);
    cv.fill(roundRect(x + r * 0.5f, y + 3, w - r, (h - 4) * 0.38f, r * 0.6f), {1, 1, 1, 0.35f});
    cv.popClip();
    if (!label.empty()) {
        float size = ts > 0 ? ts : h * 0.46f;
        // The label may be as wide as the button less 1.2 corner radii. For 160 by 50 the radius
        // is 21, which leaves 134.8, and the size asked for without ts is 23.
        TextStyle st = fitted(label, heading(size, ui::white(), shade(base, -0.6f)), w - r * 1.2f);
        // Centred on the shortened body, not on the full height: at h = 50 the text sits at y +
        // 23.5.
        drawText(cv, label, x + w / 2, y + (h - 4) / 2 + 0.5f, st);
    }
}

void roundButton(Canvas& cv, float cx, float cy, float r, Color base) {
    // The body is 2 smaller than r and raised by 1, so the dark copy shifted down by 2 ends at cy
    // + r - 1, still inside the given circle. r has to be larger than 2 for a body to remain.
    Shape body = circle(cx, cy - 1, r - 2);
    cv.shadow(body, 0, 2.5f, 3, {0, 0, 0, 0.35f});
    cv.fill(moved(body, 0, 2), shade(base, -0.45f));
    cv.fill(body, radial({cx - r * 0.3f, cy - r * 0.5f}, r * 1.6f, shade(base, 0.35f), shade(base, -0.15f)));
    cv.stroke(body, 2, shade(base, -0.55f));
    cv.pushClip(body);
    cv.fill(ellipse(cx, cy - r * 0.5f, r * 0.65f, r * 0.32f), {1, 1, 1, 0.3f});
    cv.popClip();
}

// w is the width of the band alone. The tails stick out by another 0.605 h on both sides and hang
// to 0.7 h below the centre, so a ribbon of height 40 needs about 24 more units left and right.
void ribbon(Canvas& cv, float cx, float cy, float w, float h, Color base, const std::string& label, float ts) {
    float tail = h * 0.55f;
    Color dark = shade(base, -0.35f);
    for (int side = -1; side <= 1; side += 2) {
        // Tails start slightly inside the band's end, so the band, painted afterwards, hides the
        // joint. side mirrors the polygon, and its third point is pulled back by half a tail to
        // cut the notch.
        float ex = cx + side * (w / 2 - tail * 0.2f);
        float ox = ex + side * tail * 1.3f;
        cv.fill(polygon({{ex, cy - h * 0.25f}, {ox, cy - h * 0.25f}, {ox - side * tail * 0.5f, cy + h * 0.22f},
                         {ox, cy + h * 0.7f}, {ex, cy + h * 0.7f}}),
                dark);
    }
    Shape band = roundRect(cx - w / 2, cy - h / 2, w, h, h * 0.18f);
    cv.shadow(band, 0, 2, 3, {0, 0, 0, 0.3f});
    cv.fill(band, linear({0, cy - h / 2}, shade(base, 0.2f), {0, cy + h / 2}, shade(base, -0.15f)));
    cv.stroke(band, 2, shade(base, -0.5f));
    if (!label.empty()) {
        TextStyle st = fitted(label, heading(ts > 0 ? ts : h * 0.52f, ui::white(), shade(base, -0.6f)), w - 16);
        drawText(cv, label, cx, cy, st);
    }
}

// Outline and shadow scale with the size but have minimums, so small text keeps a visible edge.
// Size 30 gets an outline of 3.3 and a shadow 2.4 lower; the outline minimum applies below about
// size 11.
TextStyle heading(float size, Color fill, Color outline) {
    TextStyle st;
    st.face = FontFace::Bold;
    st.size = size;
    st.fill = solid(fill);
    st.outline = std::max(1.2f, size * 0.11f);
    st.outlineColor = outline;
    st.shadowDy = std::max(1.0f, size * 0.08f);
    st.shadowColor = {0, 0, 0, 0.3f};
    return st;
}

// Uses the same bold face as heading() but leaves outline and shadow at the TextStyle defaults.
TextStyle body(float size, Color fill) {
    TextStyle st;
    st.face = FontFace::Bold;
    st.size = size;
    st.fill = solid(fill);
    return st;
}

// Draws at exactly the size given. Unlike the labels of button() and ribbon(), the text is not
// fitted to a width, so the caller must see that it has room.
void caption(Canvas& cv, const std::string& text, float x, float y, float size, Color fill, Align al, Color outline) {
    drawText(cv, text, x, y, heading(size, fill, outline), al);
}

void iconGear(Canvas& cv, float cx, float cy, float r, Color c) {
    // Eight square teeth around a ring.
    std::vector<Vec2> p;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        float base = i * 360.0f / teeth;
        // A tooth is 32 degrees wide at its foot and 20 at its tip. With teeth every 45 degrees,
        // 13 degrees of rim remain between two feet. The four points run in rising angle, which
        // keeps the polygon from crossing itself.
        float angles[4] = {base - 16, base - 10, base + 10, base + 16};
        float radii[4] = {r * 0.74f, r, r, r * 0.74f};
        for (int k = 0; k < 4; ++k) {
            float a = angles[k] * kPi / 180;
            p.push_back({cx + std::cos(a) * radii[k], cy + std::sin(a) * radii[k]});
        }
    }
    // The hole is cut after growing, so that it keeps its radius of 0.3 r.
    Shape g = subtract(grow(polygon(p), r * 0.04f), circle(cx, cy, r * 0.3f));
    cv.outline(g, std::max(1.5f, r * 0.12f), withAlpha(ui::ink(), 0.8f));
    cv.fill(g, c);
    cv.stroke(circle(cx, cy, r * 0.52f), std::max(1.0f, r * 0.07f), withAlpha(ui::ink(), 0.25f));
}

void iconDoor(Canvas& cv, float cx, float cy, float r) {
    Shape frame = roundRect(cx - r * 0.62f, cy - r * 0.9f, r * 1.24f, r * 1.8f, r * 0.25f);
    cv.outline(frame, r * 0.12f, ui::ink());
    cv.fill(frame, hex(0x8a4b26));
    // The leaf ends at cy + 0.9 r, level with the bottom of the frame, so the frame shows at the
    // sides and the top but not underneath.
    cv.fill(roundRect(cx - r * 0.46f, cy - r * 0.74f, r * 0.92f, r * 1.64f, r * 0.18f),
            linear({0, cy - r}, hex(0xc97a3f), {0, cy + r}, hex(0x9c5626)));
    cv.fill(circle(cx + r * 0.24f, cy + r * 0.05f, r * 0.11f), ui::gold());
    // Arrow leaving through the door.
    cv.fill(polygon({{cx - r * 0.15f, cy - r * 0.14f}, {cx + r * 0.45f, cy - r * 0.14f}, {cx + r * 0.45f, cy - r * 0.38f},
                     {cx + r * 0.95f, cy + r * 0.02f}, {cx + r * 0.45f, cy + r * 0.42f}, {cx + r * 0.45f, cy + r * 0.18f},
                     {cx - r * 0.15f, cy + r * 0.18f}}),
            ui::white());
}

void iconBack(Canvas& cv, float cx, float cy, float r, Color c) {
    Shape a = polygon({{cx - r * 0.8f, cy}, {cx - r * 0.05f, cy - r * 0.7f}, {cx - r * 0.05f, cy - r * 0.28f},
                       {cx + r * 0.75f, cy - r * 0.28f}, {cx + r * 0.75f, cy + r * 0.28f}, {cx - r * 0.05f, cy + r * 0.28f},
                       {cx - r * 0.05f, cy + r * 0.7f}});
    // A negative amount shrinks the shape a little before it is outlined and filled.
    Shape s = grow(a, -r * 0.02f);
    cv.outline(s, std::max(1.5f, r * 0.14f), withAlpha(ui::ink(), 0.85f));
    cv.fill(s, c);
}

void iconCross(Canvas& cv, float cx, float cy, float r, Color c) {
    float k = r * 0.62f;
    // Joining both strokes first gives one outline around the whole cross; outlined one by one, an
    // edge would run through the middle.
    Shape x = unite(segment({cx - k, cy - k}, {cx + k, cy + k}, r * 0.2f), segment({cx - k, cy + k}, {cx + k, cy - k}, r * 0.2f));
    cv.outline(x, std::max(1.5f, r * 0.14f), withAlpha(ui::ink(), 0.85f));
    cv.fill(x, c);
}

void iconMap(Canvas& cv, float cx, float cy, float r) {
    // The upper and lower edges step up and down together, which makes the sheet look folded in
    // three.
    std::vector<Vec2> p = {{cx - r * 0.85f, cy - r * 0.6f}, {cx - r * 0.3f, cy - r * 0.8f}, {cx + r * 0.3f, cy - r * 0.6f},
                           {cx + r * 0.85f, cy - r * 0.8f}, {cx + r * 0.85f, cy + r * 0.6f}, {cx + r * 0.3f, cy + r * 0.8f},
                           {cx - r * 0.3f, cy + r * 0.6f}, {cx - r * 0.85f, cy + r * 0.8f}};
    Shape m = polygon(p);
    cv.outline(m, r * 0.12f, ui::ink());
    cv.fill(m, hex(0xf5e6b8));
    // The middle fold reuses four corners of the sheet, so a change to those points has to be made
    // in both places.
    cv.fill(polygon({{cx - r * 0.3f, cy - r * 0.8f}, {cx + r * 0.3f, cy - r * 0.6f}, {cx + r * 0.3f, cy + r * 0.8f},
                     {cx - r * 0.3f, cy + r * 0.6f}}),
            hex(0xe2cc8e));
    cv.fill(polyline({{cx - r * 0.6f, cy + r * 0.4f}, {cx - r * 0.1f, cy}, {cx + r * 0.2f, cy + r * 0.2f}, {cx + r * 0.5f, cy - r * 0.3f}},
                     r * 0.06f),
            ui::red());
    // Marks the end of the red route, whose last point is at (0.5 r, -0.3 r) from the centre.
    iconCross(cv, cx + r * 0.5f, cy - r * 0.35f, r * 0.22f, ui::red());
}

void iconHeart(Canvas& cv, float cx, float cy, float r) {
    // The shape is asked for at 2 r because r is the icon's half size.
    Shape h = heart(cx, cy, r * 2);
    cv.outline(h, std::max(1.5f, r * 0.12f), shade(ui::red(), -0.6f));
    cv.fill(h, radial({cx - r * 0.4f, cy - r * 0.4f}, r * 1.8f, hex(0xff8a8a), hex(0xd8243a)));
    cv.fill(ellipse(cx - r * 0.45f, cy - r * 0.38f, r * 0.22f, r * 0.14f, -30), {1, 1, 1, 0.7f});
}

void iconBolt(Canvas& cv, float cx, float cy, float r) {
    Shape b = polygon({{cx + r * 0.2f, cy - r}, {cx - r * 0.65f, cy + r * 0.15f}, {cx - r * 0.05f, cy + r * 0.15f},
                       {cx - r * 0.3f, cy + r}, {cx + r * 0.65f, cy - r * 0.2f}, {cx + r * 0.05f, cy - r * 0.2f}});
    cv.outline(b, std::max(1.5f, r * 0.12f), shade(ui::goldDark(), -0.5f));
    cv.fill(b, linear({cx, cy - r}, hex(0xfff27a), {cx, cy + r}, ui::goldDark()));
}

void iconDiamond(Canvas& cv, float cx, float cy, float r) {
    Shape g = diamondGem(cx, cy + r * 0.05f, r * 2, r * 1.7f);
    cv.outline(g, std::max(1.2f, r * 0.12f), hex(0x145a8a));
    cv.fill(g, linear({cx, cy - r}, hex(0xbaf4ff), {cx, cy + r}, hex(0x2aa8e8)));
    float top = cy + r * 0.05f - r * 0.85f, mid = top + r * 1.7f * 0.32f;
    cv.fill(polygon({{cx - r * 0.55f, top}, {cx, mid}, {cx + r * 0.55f, top}}), {1, 1, 1, 0.45f});
    cv.fill(polygon({{cx - r, mid}, {cx, mid}, {cx, cy + r * 0.9f}}), {1, 1, 1, 0.18f});
    cv.stroke(polyline({{cx - r, mid}, {cx + r, mid}}, 0.01f), std::max(0.8f, r * 0.06f), {1, 1, 1, 0.6f});
}

void iconClock(Canvas& cv, float cx, float cy, float r) {
    cv.outline(circle(cx, cy, r * 0.9f), r * 0.12f, ui::ink());
    cv.fill(circle(cx, cy, r * 0.9f), ui::white());
    cv.stroke(circle(cx, cy, r * 0.9f), r * 0.14f, ui::blue());
    cv.fill(segment({cx, cy}, {cx, cy - r * 0.55f}, r * 0.08f), ui::ink());
    cv.fill(segment({cx, cy}, {cx + r * 0.4f, cy + r * 0.1f}, r * 0.08f), ui::ink());
    // The hub comes last and covers the point where the two hands meet.
    cv.fill(circle(cx, cy, r * 0.12f), ui::red());
}

void iconLock(Canvas& cv, float cx, float cy, float r) {
    // With y pointing down, 180 to 360 degrees is the upper half of the circle, so the bow opens
    // downwards.
    Shape shackle = arc(cx, cy - r * 0.15f, r * 0.45f, r * 0.13f, 180, 360);
    cv.outline(unite(shackle, segment({cx - r * 0.45f, cy - r * 0.15f}, {cx - r * 0.45f, cy + r * 0.1f}, r * 0.13f)), r * 0.1f, ui::ink());
    cv.fill(shackle, hex(0xc9c9d6));
    cv.fill(segment({cx - r * 0.45f, cy - r * 0.15f}, {cx - r * 0.45f, cy + r * 0.1f}, r * 0.13f), hex(0xc9c9d6));
    cv.fill(segment({cx + r * 0.45f, cy - r * 0.15f}, {cx + r * 0.45f, cy + r * 0.1f}, r * 0.13f), hex(0xc9c9d6));
    // The legs of the shackle reach down to cy + 0.1 r and the body starts at cy; painted later,
    // the body hides their ends.
    Shape body = roundRect(cx - r * 0.75f, cy, r * 1.5f, r * 1.0f, r * 0.2f);
    cv.outline(body, r * 0.1f, ui::ink());
    cv.fill(body, linear({0, cy}, ui::gold(), {0, cy + r}, ui::goldDark()));
    cv.fill(circle(cx, cy + r * 0.4f, r * 0.15f), ui::ink());
    cv.fill(segment({cx, cy + r * 0.4f}, {cx, cy + r * 0.72f}, r * 0.07f), ui::ink());
}

void iconStar(Canvas& cv, float cx, float cy, float r, bool lit) {
    // The star's outer radius is 0.92 r plus 0.06 r of growth, so its points reach 0.98 r. The
    // centre is lowered a little because a five-pointed star reaches further up than down.
    Shape s = grow(star(cx, cy + r * 0.06f, r * 0.92f, r * 0.42f, 5), r * 0.06f);
    cv.outline(s, std::max(1.2f, r * 0.12f), lit ? hex(0xa35a00) : hex(0x5d5470));
    if (lit) {
        cv.fill(s, radial({cx - r * 0.2f, cy - r * 0.3f}, r * 1.3f, hex(0xfff4a0), hex(0xffb30f)));
        cv.fill(ellipse(cx - r * 0.25f, cy - r * 0.25f, r * 0.22f, r * 0.12f, -30), {1, 1, 1, 0.7f});
    } else {
        cv.fill(s, linear({cx, cy - r}, hex(0xb9b2c8), {cx, cy + r}, hex(0x8a819c)));
    }
}

void iconBag(Canvas& cv, float cx, float cy, float r) {
    // The handle is painted first and its ends lie 0.05 r below the bag's top edge, so the bag
    // covers them.
    Shape handle = arc(cx, cy - r * 0.35f, r * 0.38f, r * 0.09f, 180, 360);
    cv.outline(handle, r * 0.08f, ui::ink());
    cv.fill(handle, hex(0xffd9a0));
    Shape bag = roundRect(cx - r * 0.8f, cy - r * 0.4f, r * 1.6f, r * 1.3f, r * 0.25f);
    cv.outline(bag, r * 0.1f, ui::ink());
    cv.fill(bag, linear({0, cy - r * 0.4f}, hex(0xff7aa8), {0, cy + r}, hex(0xd63f7a)));
    iconStar(cv, cx, cy + r * 0.25f, r * 0.42f);
}

void iconNote(Canvas& cv, float cx, float cy, float r, Color c) {
    // Two tilted heads and one polygon that holds both stems and the beam are merged, so a single
    // outline runs around the whole note.
    Shape n = unite(unite(ellipse(cx - r * 0.35f, cy + r * 0.5f, r * 0.32f, r * 0.24f, -20),
                          ellipse(cx + r * 0.45f, cy + r * 0.35f, r * 0.32f, r * 0.24f, -20)),
                    unite(polygon({{cx - r * 0.12f, cy + r * 0.5f}, {cx - r * 0.12f, cy - r * 0.6f}, {cx + r * 0.75f, cy - r * 0.8f},
                                   {cx + r * 0.75f, cy + r * 0.35f}, {cx + r * 0.6f, cy + r * 0.35f}, {cx + r * 0.6f, cy - r * 0.45f},
                                   {cx + r * 0.02f, cy - r * 0.3f}, {cx + r * 0.02f, cy + r * 0.5f}}),
                          circle(cx, cy, 0)));
    cv.outline(n, std::max(1.2f, r * 0.12f), withAlpha(ui::ink(), 0.85f));
    cv.fill(n, c);
}

void iconSpeaker(Canvas& cv, float cx, float cy, float r, Color c) {
    Shape s = polygon({{cx - r * 0.85f, cy - r * 0.3f}, {cx - r * 0.4f, cy - r * 0.3f}, {cx + r * 0.15f, cy - r * 0.8f},
                       {cx + r * 0.15f, cy + r * 0.8f}, {cx - r * 0.4f, cy + r * 0.3f}, {cx - r * 0.85f, cy + r * 0.3f}});
    // Both waves are arcs about the same point near the mouth of the horn, open 50 degrees up and
    // down from the right; they share its outline and colour through the union.
    Shape w1 = arc(cx + r * 0.2f, cy, r * 0.4f, r * 0.08f, -50, 50);
    Shape w2 = arc(cx + r * 0.2f, cy, r * 0.72f, r * 0.08f, -50, 50);
    Shape all = unite(s, unite(w1, w2));
    cv.outline(all, std::max(1.2f, r * 0.12f), withAlpha(ui::ink(), 0.85f));
    cv.fill(all, c);
}

void iconPlus(Canvas& cv, float cx, float cy, float r, Color c) {
    // Two bars of 1.4 r by 0.4 r cross at the centre; the union keeps the outline out of the
    // crossing.
    Shape p = unite(roundRect(cx - r * 0.2f, cy - r * 0.7f, r * 0.4f, r * 1.4f, r * 0.1f),
                    roundRect(cx - r * 0.7f, cy - r * 0.2f, r * 1.4f, r * 0.4f, r * 0.1f));
    cv.outline(p, std::max(1.2f, r * 0.12f), withAlpha(ui::ink(), 0.85f));
    cv.fill(p, c);
}

void iconPause(Canvas& cv, float cx, float cy, float r, Color c) {
    // The bars span 0.17 r to 0.55 r on either side of the centre, which leaves a gap of 0.34 r.
    Shape p = unite(roundRect(cx - r * 0.55f, cy - r * 0.65f, r * 0.38f, r * 1.3f, r * 0.1f),
                    roundRect(cx + r * 0.17f, cy - r * 0.65f, r * 0.38f, r * 1.3f, r * 0.1f));
    cv.outline(p, std::max(1.2f, r * 0.12f), withAlpha(ui::ink(), 0.85f));
    cv.fill(p, c);
}

void iconRetry(Canvas& cv, float cx, float cy, float r, Color c) {
    // The arc sweeps 280 degrees and leaves an opening of 80 at the top. Its start at -60 degrees
    // is worked out again below to place the arrowhead, so the two angles must be changed
    // together.
    Shape a = arc(cx, cy, r * 0.55f, r * 0.14f, -60, 220);
    float ang = -60 * kPi / 180;
    // For r = 100 the arc starts 27.5 right of the centre and about 47.6 above it, and the
    // arrowhead is built around that point.
    float ex = cx + r * 0.55f * std::cos(ang), ey = cy + r * 0.55f * std::sin(ang);
    Shape head = polygon({{ex - r * 0.35f, ey - r * 0.2f}, {ex + r * 0.25f, ey - r * 0.35f}, {ex + r * 0.12f, ey + r * 0.3f}});
    Shape all = unite(a, head);
    cv.outline(all, std::max(1.2f, r * 0.12f), withAlpha(ui::ink(), 0.85f));
    cv.fill(all, c);
}

void iconPlay(Canvas& cv, float cx, float cy, float r, Color c) {
    Shape t = grow(polygon({{cx - r * 0.4f, cy - r * 0.6f}, {cx + r * 0.65f, cy}, {cx - r * 0.4f, cy + r * 0.6f}}), r * 0.08f);
    cv.outline(t, std::max(1.2f, r * 0.12f), withAlpha(ui::ink(), 0.85f));
    cv.fill(t, c);
}

void iconHourglass(Canvas& cv, float cx, float cy, float r) {
    // The polygon narrows to 0.2 r at the neck, between the two chambers.
    Shape glass = polygon({{cx - r * 0.55f, cy - r * 0.72f}, {cx + r * 0.55f, cy - r * 0.72f}, {cx + r * 0.1f, cy},
                           {cx + r * 0.55f, cy + r * 0.72f}, {cx - r * 0.55f, cy + r * 0.72f}, {cx - r * 0.1f, cy}});
    cv.outline(grow(glass, r * 0.04f), r * 0.1f, ui::ink());
    cv.fill(grow(glass, r * 0.04f), hex(0xdff4ff));
    cv.fill(polygon({{cx - r * 0.3f, cy - r * 0.45f}, {cx + r * 0.3f, cy - r * 0.45f}, {cx, cy - r * 0.05f}}), hex(0xffc94a));
    cv.fill(polygon({{cx, cy + r * 0.3f}, {cx + r * 0.5f, cy + r * 0.68f}, {cx - r * 0.5f, cy + r * 0.68f}}), hex(0xffb020));
    cv.fill(segment({cx, cy}, {cx, cy + r * 0.4f}, r * 0.04f), hex(0xffb020));
    // The bars come last and span 0.66 r to 0.9 r from the centre, so they cover the ends of the
    // glass and the lower edge of the sand.
    for (int k = -1; k <= 1; k += 2) {
        Shape bar = roundRect(cx - r * 0.75f, cy + k * r * 0.78f - r * 0.12f, r * 1.5f, r * 0.24f, r * 0.1f);
        cv.outline(bar, r * 0.08f, ui::ink());
        cv.fill(bar, hex(0xb8692f));
    }
}

void iconHammer(Canvas& cv, float cx, float cy, float r) {
    cv.push();
    // From here the hammer is drawn upright around its own origin and the rotation tilts it as a
    // whole. The translation comes first so that it turns about the icon's centre.
    cv.translate(cx, cy);
    cv.rotate(-35);
    Shape handle = roundRect(-r * 0.12f, -r * 0.3f, r * 0.24f, r * 1.25f, r * 0.1f);
    cv.outline(handle, r * 0.1f, ui::ink());
    cv.fill(handle, linear({-r * 0.12f, 0}, hex(0xe0a060), {r * 0.12f, 0}, hex(0xa0602a)));
    // The head reaches down to -0.23 r and the handle starts at -0.3 r, so painting the head
    // second hides the top of the handle.
    Shape head = roundRect(-r * 0.7f, -r * 0.78f, r * 1.4f, r * 0.55f, r * 0.14f);
    cv.outline(head, r * 0.1f, ui::ink());
    cv.fill(head, linear({0, -r * 0.78f}, hex(0xdde3ea), {0, -r * 0.23f}, hex(0x8a96a6)));
    cv.fill(roundRect(-r * 0.6f, -r * 0.72f, r * 1.2f, r * 0.14f, r * 0.07f), {1, 1, 1, 0.5f});
    cv.pop();
}

void iconCards(Canvas& cv, float cx, float cy, float r, bool swap) {
    // The left card is drawn first and the right one overlaps it. Each has its own push and pop,
    // so the second tilt does not add to the first and the symbol drawn afterwards stands upright.
    for (int k = 0; k < 2; ++k) {
        cv.push();
        cv.translate(cx + (k ? r * 0.22f : -r * 0.22f), cy);
        cv.rotate(k ? 12.0f : -12.0f);
        Shape card = roundRect(-r * 0.45f, -r * 0.65f, r * 0.9f, r * 1.3f, r * 0.14f);
        cv.outline(card, r * 0.08f, ui::ink());
        cv.fill(card, k ? hex(0xffffff) : hex(0xfde7a8));
        cv.stroke(roundRect(-r * 0.34f, -r * 0.54f, r * 0.68f, r * 1.08f, r * 0.1f), r * 0.05f, k ? ui::blue() : ui::orange());
        cv.pop();
    }
    Color a = swap ? ui::blue() : ui::green();
    // With swap set, two arrows point in opposite directions; otherwise iconRetry() is drawn at
    // 0.7 r on top of the cards.
    if (swap) {
        cv.fill(unite(segment({cx - r * 0.55f, cy - r * 0.1f}, {cx + r * 0.4f, cy - r * 0.1f}, r * 0.09f),
                      polygon({{cx + r * 0.35f, cy - r * 0.32f}, {cx + r * 0.7f, cy - r * 0.1f}, {cx + r * 0.35f, cy + r * 0.12f}})),
                a);
        cv.fill(unite(segment({cx + r * 0.55f, cy + r * 0.3f}, {cx - r * 0.4f, cy + r * 0.3f}, r * 0.09f),
                      polygon({{cx - r * 0.35f, cy + r * 0.08f}, {cx - r * 0.7f, cy + r * 0.3f}, {cx - r * 0.35f, cy + r * 0.52f}})),
                ui::red());
    } else {
        iconRetry(cv, cx + r * 0.1f, cy + r * 0.05f, r * 0.7f, a);
    }
}

void iconBomb(Canvas& cv, float cx, float cy, float r) {
    Shape b = circle(cx - r * 0.08f, cy + r * 0.12f, r * 0.72f);
    cv.outline(b, r * 0.08f, ui::ink());
    cv.fill(b, radial({cx - r * 0.35f, cy - r * 0.2f}, r * 1.2f, hex(0x6a6f86), hex(0x1d1f2c)));
    cv.fill(roundRect(cx + r * 0.15f, cy - r * 0.62f, r * 0.34f, r * 0.3f, r * 0.06f), hex(0x8c8fa3));
    // The fuse bends from the cap to (0.72 r, -0.82 r), where the spark is painted over its end.
    cv.fill(polyline(quadCurve({cx + r * 0.32f, cy - r * 0.62f}, {cx + r * 0.45f, cy - r * 0.95f}, {cx + r * 0.72f, cy - r * 0.82f}), r * 0.06f),
            hex(0xc89a5a));
    cv.fill(star(cx + r * 0.75f, cy - r * 0.82f, r * 0.3f, r * 0.12f, 6), hex(0xffd23f));
    cv.fill(circle(cx + r * 0.75f, cy - r * 0.82f, r * 0.09f), ui::white());
    cv.fill(ellipse(cx - r * 0.38f, cy - r * 0.15f, r * 0.18f, r * 0.1f, -35), {1, 1, 1, 0.55f});
}

// phase is in degrees and shifts the start of all seven wedges, which turns the colours; the
// shading and the highlight stay where they are.
void iconRainbow(Canvas& cv, float cx, float cy, float r, float phase) {
    Shape ball = circle(cx, cy, r * 0.85f);
    cv.outline(ball, r * 0.08f, ui::ink());
    static const uint32_t cols[7] = {0xe8383d, 0xff9a2e, 0xffe14a, 0x5bc84a, 0x3d8af7, 0x8e4fd6, 0xff9bd2};
    cv.pushClip(ball);
    for (int i = 0; i < 7; ++i) {
        // A wedge is 360 / 7 degrees, about 51.4, plus 1 more that reaches under the next one, so
        // no seam shows between the colours.
        float a0 = phase + i * 360.0f / 7, a1 = a0 + 360.0f / 7 + 1;
        std::vector<Vec2> p = {{cx, cy}};
        for (int k = 0; k <= 6; ++k) {
            float a = (a0 + (a1 - a0) * k / 6) * kPi / 180;
            // The wedges go out to 1.5 r, far beyond the ball's 0.85 r. The clip gives them a
            // round edge, so six straight steps per wedge are enough.
            p.push_back({cx + r * 1.5f * std::cos(a), cy + r * 1.5f * std::sin(a)});
        }
        cv.fill(polygon(p), hex(cols[i]));
    }
    cv.fill(circle(cx, cy, r * 0.85f), radial({cx - r * 0.3f, cy - r * 0.35f}, r * 1.1f, {1, 1, 1, 0.55f}, {0, 0, 0, 0.25f}));
    cv.popClip();
    cv.fill(ellipse(cx - r * 0.3f, cy - r * 0.42f, r * 0.25f, r * 0.13f, -30), {1, 1, 1, 0.8f});
}

void iconLines(Canvas& cv, float cx, float cy, float r) {
    for (int k = -1; k <= 1; k += 2) {
        // k mirrors one arrow to give the other: -1 points up, 1 points down. Their flat ends stop
        // 0.1 r from the centre, which leaves a gap of 0.2 r between them.
        Shape a = polygon({{cx, cy + k * r * 0.95f}, {cx - r * 0.45f, cy + k * r * 0.45f}, {cx - r * 0.16f, cy + k * r * 0.45f},
                           {cx - r * 0.16f, cy + k * r * 0.1f}, {cx + r * 0.16f, cy + k * r * 0.1f}, {cx + r * 0.16f, cy + k * r * 0.45f},
                           {cx + r * 0.45f, cy + k * r * 0.45f}});
        cv.outline(a, r * 0.09f, ui::ink());
        cv.fill(a, linear({cx, cy}, hex(0xfff27a), {cx, cy + k * r}, hex(0xff8a1f)));
    }
}

void iconCoins(Canvas& cv, float cx, float cy, float r, int count) {
    for (int i = 0; i < count; ++i) {
        // Spreads the pieces evenly about cx: three sit at -0.55 r, 0 and 0.55 r, two at -0.275 r
        // and 0.275 r. They are 1.1 r wide, so neighbours overlap by half with the later one in
        // front, and odd ones sit lower. A count of zero draws nothing.
        float ox = cx + (i - (count - 1) / 2.0f) * r * 0.55f, oy = cy + ((i % 2) ? r * 0.18f : -r * 0.1f);
        iconDiamond(cv, ox, oy, r * 0.55f);
    }
}

}  // namespace art
