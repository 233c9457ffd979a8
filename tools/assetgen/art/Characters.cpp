// The story's people: Pip the young keeper and Old Moss the sage, and the grey fog.
#include <cmath>

#include "Creatures.h"
#include "Palette.h"
#include "Widgets.h"

namespace art {

// Paints back to front around a fixed origin with y growing downwards, so the caller must place
// the figure by moving the canvas. Later parts hide the edges of earlier ones, which makes the
// order of the calls matter. The flag changes only the mouth.
void drawKeeper(Canvas& cv, bool talking) {
    // Pip: round face, orange cap, green scarf, blue overalls; about 100 tall, feet at y 0.
    Color ink = ui::ink(), skin = hex(0xffd7b0);
    cv.fill(ellipse(0, 0, 26, 5), {0.1f, 0, 0.15f, 0.25f}, 2);
    // s mirrors each part about x 0: the left leg spans x -16 to -4, the right one 4 to 16.
    for (int s = -1; s <= 1; s += 2) {  // legs and shoes
        cv.outline(roundRect(s * 10.0f - 6, -24, 12, 22, 5), 2, ink);
        cv.fill(roundRect(s * 10.0f - 6, -24, 12, 22, 5), hex(0x3d6fd0));
        Shape shoe = ellipse(s * 11.0f, -3, 9, 5);
        cv.outline(shoe, 2, ink);
        cv.fill(shoe, hex(0x7a3b1c));
    }
    Shape torso = roundRect(-20, -58, 40, 38, 14);
    cv.outline(torso, 2, ink);
    cv.fill(torso, linear({0, -58}, hex(0x5b8ff0), {0, -20}, hex(0x2f5fc0)));
    cv.fill(roundRect(-10, -50, 20, 16, 4), hex(0x78a8ff));
    cv.fill(circle(-7, -50, 2), ui::gold());
    cv.fill(circle(7, -50, 2), ui::gold());
    for (int s = -1; s <= 1; s += 2) {  // arms
        Shape arm = segment({s * 20.0f, -52}, {s * 27.0f, -34}, 5.5f);
        cv.outline(arm, 2, ink);
        cv.fill(arm, hex(0x5b8ff0));
        // The hand comes after the sleeve and covers its lower end, which stops at y -34, inside
        // this circle.
        cv.outline(circle(s * 27.0f, -32, 5.5f), 2, ink);
        cv.fill(circle(s * 27.0f, -32, 5.5f), skin);
    }
    // Spans y -62 to -53, hiding the top of the torso at -58; the head, reaching down to -60, is
    // then drawn over its upper edge.
    Shape scarf = roundRect(-17, -62, 34, 9, 4);
    cv.outline(scarf, 2, ink);
    cv.fill(scarf, hex(0x4fc94a));
    cv.fill(polygon({{8, -56}, {16, -56}, {18, -42}, {10, -44}}), hex(0x3fa83a));
    Shape head = circle(0, -80, 20);
    cv.outline(head, 2, ink);
    cv.fill(head, radial({-6, -88}, 28, hex(0xffe6cc), skin));
    // Cap with a peak.
    Shape cap = intersect(circle(0, -82, 21), rect(-25, -110, 50, 26));
    // The rectangle ends at y -84 (-110 + 26), so only the part of the circle above the brow is
    // kept. Its radius is one more than the head's, so no skin shows around the crown.
    cv.outline(cap, 2, ink);
    cv.fill(cap, linear({0, -104}, hex(0xff9a3c), {0, -86}, hex(0xe0621a)));
    Shape peak = ellipse(12, -85, 15, 4.5f, -8);
    cv.outline(peak, 2, ink);
    cv.fill(peak, hex(0xc9501a));
    cv.fill(circle(0, -101, 3.5f), ui::gold());
    // Face.
    cv.fill(ellipse(-7, -76, 3, 3.8f), ink);
    cv.fill(ellipse(7, -76, 3, 3.8f), ink);
    cv.fill(circle(-8, -77.5f, 1.1f), ui::white());
    cv.fill(circle(6, -77.5f, 1.1f), ui::white());
    cv.fill(ellipse(-13, -70, 4, 2.5f), {1, 0.4f, 0.5f, 0.45f});
    cv.fill(ellipse(13, -70, 4, 2.5f), {1, 0.4f, 0.5f, 0.45f});
    if (talking) cv.fill(ellipse(0, -67, 4.5f, 3.5f), hex(0x8a2040));
    else cv.fill(arc(0, -72, 6, 1.3f, 30, 150), ink);
    // Hair tufts under the cap.
    cv.fill(polygon({{-19, -86}, {-12, -86}, {-17, -78}}), hex(0x7a3b1c));
}

// Uses the same origin and painting order as drawKeeper, but stands taller, with the hat's tip at
// y -124. Here too the flag only adds or changes the mouth: a silent sage has none drawn.
void drawSage(Canvas& cv, bool talking) {
    // Old Moss: a tall mossy tortoise-like elder with a staff and a leafy hat.
    Color ink = ui::ink(), skin = hex(0x9ed87a);
    cv.fill(ellipse(0, 0, 30, 5), {0.1f, 0, 0.15f, 0.25f}, 2);
    // Drawn before the hand, which at y -44 lies across the staff (x about 32 there) and so seems
    // to grip it.
    Shape staff = segment({30, -2}, {34, -100}, 3);
    cv.outline(staff, 2, ink);
    cv.fill(staff, hex(0x9a5b34));
    cv.fill(circle(34, -104, 7), radial({32, -107}, 9, hex(0xe9fbff), hex(0x5ee7f0)));
    cv.stroke(circle(34, -104, 7), 2, ink);
    Shape robe = polygon({{-26, -2}, {-18, -60}, {18, -60}, {26, -2}});
    Shape r = grow(robe, 3);
    cv.outline(r, 2, ink);
    cv.fill(r, linear({0, -60}, hex(0x8e6bd6), {0, 0}, hex(0x5a3f9c)));
    cv.fill(rect(-3, -58, 6, 56), hex(0xffd23f));
    Shape hand = circle(29, -44, 6);
    cv.outline(hand, 2, ink);
    cv.fill(hand, skin);
    Shape head = ellipse(0, -78, 21, 19);
    cv.outline(head, 2, ink);
    cv.fill(head, radial({-6, -86}, 28, hex(0xc8f0a8), skin));
    // Long white beard.
    Shape beard = polygon({{-14, -72}, {14, -72}, {8, -50}, {0, -42}, {-8, -50}});
    // Follows the robe and the head because it overlaps both, from the lower face down over the
    // collar.
    Shape b = grow(beard, 3);
    cv.outline(b, 2, ink);
    cv.fill(b, linear({0, -72}, ui::white(), {0, -42}, hex(0xdcdcec)));
    // Leafy hat.
    Shape hat = unite(ellipse(0, -94, 26, 7), polygon({{-14, -96}, {14, -96}, {4, -124}, {-2, -122}}));
    // Brim and crown were united first, so one outline runs round both with no line where they
    // meet.
    cv.outline(hat, 2, ink);
    cv.fill(hat, linear({0, -124}, hex(0x6fd06a), {0, -90}, hex(0x2f8a3a)));
    cv.fill(ellipse(8, -118, 7, 3.5f, -30), hex(0x9ff08a));
    // Face: kind eyes and bushy brows.
    cv.fill(arc(-8, -80, 4, 1.4f, 200, 340), ink);
    cv.fill(arc(8, -80, 4, 1.4f, 200, 340), ink);
    cv.fill(ellipse(-9, -87, 6, 2.5f, -10), ui::white());
    cv.fill(ellipse(9, -87, 6, 2.5f, 10), ui::white());
    if (talking) cv.fill(ellipse(0, -70, 4, 3), hex(0x6b2040));
    // Has to follow the beard, whose top edge would otherwise cover the lower part of this
    // ellipse.
    cv.fill(ellipse(0, -75, 3, 2.2f), hex(0x6fae52));
}

// Unlike the two figures, this is placed by its arguments. With r 100 the puffs reach from 100
// left of cx to 105 right of it, and from 80 above cy to 60 below.
void drawFog(Canvas& cv, float cx, float cy, float r, float alpha) {
    Shape f = circle(cx, cy, r * 0.6f);
    f = unite(f, circle(cx - r * 0.55f, cy + r * 0.15f, r * 0.45f));
    f = unite(f, circle(cx + r * 0.55f, cy + r * 0.1f, r * 0.5f));
    f = unite(f, circle(cx + r * 0.1f, cy - r * 0.35f, r * 0.45f));
    // One fill of the united shape keeps alpha even; filling the four circles separately would
    // make their overlaps denser.
    cv.fill(f, radial({cx, cy - r * 0.3f}, r * 1.3f, {0.85f, 0.85f, 0.92f, alpha}, {0.5f, 0.5f, 0.62f, alpha}), 2);
}

}  // namespace art
