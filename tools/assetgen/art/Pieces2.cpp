// Collectables, merge crystals and the boss.
#include <cmath>

#include "Creatures.h"
#include "Palette.h"
#include "Widgets.h"

namespace art {

namespace {
// Draws the collectables, merge crystals and boss as layered vector shapes, later fills covering
// earlier ones. The draw functions work around a local origin on whatever transform the canvas
// already has, while the frame functions make a transparent canvas, move the origin to where the
// piece sits, lay a soft ground shadow, call the matching draw function and add overlays. Frame
// numbers count from 1 and only pick a pose out of small tables, so no state passes from one frame
// to the next.
void sparkle(Canvas& cv, float x, float y, float r, float a) {
    cv.fill(star(x, y, r, r * 0.28f, 4, -90), {1, 1, 1, a});
}

// The arrow's shaft ends at y - 0.5, half a unit below the head's top edge at y - 1, so the two
// white fills overlap and leave no green seam.
void downBadge(Canvas& cv, float x, float y) {
    Shape c = circle(x, y, 6.5f);
    cv.outline(c, 1.2f, hex(0x1d5a1d));
    cv.fill(c, ui::green());
    cv.fill(polygon({{x - 3.8f, y - 1}, {x + 3.8f, y - 1}, {x, y + 4}}), ui::white());
    cv.fill(rect(x - 1.3f, y - 4.5f, 2.6f, 4), ui::white());
}
}  // namespace

// Tilts the piece by wobble degrees about (0, 20), near its foot, so the base stays put while the
// top sways: at 6 degrees a point at y = -16 moves about 3.8 units sideways. A value of which
// other than 1 or 2 draws the crown.
void drawCollectable(Canvas& cv, int which, float wobble) {
    cv.push();
    cv.translate(0, 20);
    cv.rotate(wobble);
    cv.translate(0, -20);
    Color ink = ui::ink();
    if (which == 1) {  // a spotted egg
        Shape egg = ellipse(0, 2, 15, 19);
        cv.outline(egg, 2, ink);
        cv.fill(egg, radial({-5, -7}, 26, hex(0xfffdf4), hex(0xe7d9b8)));
        // The zigzag band runs from x = -15 to 16, wider than the egg, so the clip trims it to the
        // shell. It must be popped before the pop of the transform's caller draws anything else.
        cv.pushClip(egg);
        cv.fill(circle(-6, 8, 4), hex(0x7fd0ff));
        cv.fill(circle(7, -3, 3.2f), hex(0xff8fb8));
        cv.fill(circle(2, 13, 2.6f), hex(0xffcc4d));
        cv.fill(circle(-4, -9, 2.4f), hex(0x8be07a));
        cv.fill(polyline({{-15, 0}, {-9, -3}, {-4, 1}, {1, -3}, {6, 1}, {11, -3}, {16, 0}}, 1.3f), hex(0x9c7cf0));
        cv.popClip();
        cv.fill(ellipse(-6, -9, 4, 6, 20), {1, 1, 1, 0.7f});
    } else if (which == 2) {  // a gift box
        Shape box = roundRect(-16, -6, 32, 26, 4);
        Shape lid = roundRect(-18, -12, 36, 9, 3);
        // Outlining the union keeps the ink off the seam where lid and box overlap (y from -6 to
        // -3).
        cv.outline(unite(box, lid), 2, ink);
        cv.fill(box, linear({0, -6}, hex(0x4fd3c4), {0, 20}, hex(0x1f9c8f)));
        cv.fill(lid, linear({0, -12}, hex(0x7ae8da), {0, -3}, hex(0x34b8aa)));
        cv.fill(rect(-3.5f, -12, 7, 32), hex(0xff5f8f));
        for (int s = -1; s <= 1; s += 2) {
            Shape loop = ellipse(s * 7.0f, -16, 7, 4.5f, s * 25.0f);
            cv.outline(loop, 1.5f, ink);
            cv.fill(loop, hex(0xff5f8f));
            cv.fill(ellipse(s * 7.0f, -16, 3, 1.6f, s * 25.0f), hex(0xc0305c));
        }
        cv.fill(circle(0, -14, 3.5f), hex(0xff86a8));
        cv.stroke(circle(0, -14, 3.5f), 1.2f, ink);
        cv.fill(rect(-14, -4, 10, 3), {1, 1, 1, 0.35f});
    } else {  // a golden crown
        Shape crown = polygon({{-18, 14}, {-19, -10}, {-9, 0}, {0, -16}, {9, 0}, {19, -10}, {18, 14}});
        Shape c = grow(crown, 1.5f);
        cv.outline(c, 2, hex(0x7a4300));
        cv.fill(c, linear({0, -16}, hex(0xfff089), {0, 15}, hex(0xe09010)));
        cv.fill(roundRect(-19, 8, 38, 8, 3), hex(0xc97a0a));
        cv.fill(circle(0, 3, 4), hex(0xff4f6f));
        cv.fill(circle(-10, 6, 2.8f), hex(0x4fc3ff));
        cv.fill(circle(10, 6, 2.8f), hex(0x6fe06a));
        // The pearls sit on the three tall points of the crown polygon, so these coordinates must
        // follow any change to it.
        for (float x : {-19.0f, 0.0f, 19.0f}) cv.fill(circle(x, x == 0 ? -16.0f : -10.0f, 3), hex(0xfff6c0));
        cv.fill(polygon({{-14, -2}, {-11, -2}, {-14, 8}}), {1, 1, 1, 0.4f});
    }
    cv.pop();
}

// Expects frame 1 to 3: the sparkle table is indexed by frame - 1 without wrapping. Sparkle and
// badge come after drawCollectable has restored the transform, so they don't tilt with the piece.
Canvas collectableFrame(int which, int frame) {
    Canvas cv(56, 56);
    cv.translate(28, 28);
    cv.fill(ellipse(0, 23, 14, 3), {0.1f, 0, 0.15f, 0.25f}, 2);
    float wob[3] = {-6, 0, 6};
    drawCollectable(cv, which, wob[(frame - 1) % 3]);
    float sp[3][3] = {{-15, -14, 0.9f}, {16, -8, 0.8f}, {12, 14, 0.9f}};
    sparkle(cv, sp[frame - 1][0], sp[frame - 1][1], 5, sp[frame - 1][2]);
    downBadge(cv, 19, 19);
    return cv;
}

namespace {
// A five-sided gem centred at (x, y), w by h, with a lit facet on the right and a shaded one on
// the left. glint, from 0 to 1, places a slanted streak between the left and right edges.
void gem(Canvas& cv, float x, float y, float w, float h, Color c, float glint) {
    Shape g = polygon({{x, y - h / 2}, {x + w / 2, y - h * 0.18f}, {x + w * 0.38f, y + h / 2}, {x - w * 0.38f, y + h / 2},
                       {x - w / 2, y - h * 0.18f}});
    cv.outline(g, 1.8f, shade(c, -0.65f));
    cv.fill(g, linear({x - w / 2, y - h / 2}, shade(c, 0.55f), {x + w / 2, y + h / 2}, shade(c, -0.2f)));
    cv.fill(polygon({{x, y - h / 2}, {x + w / 2, y - h * 0.18f}, {x, y}}), withAlpha(shade(c, 0.7f), 0.6f));
    cv.fill(polygon({{x - w / 2, y - h * 0.18f}, {x, y}, {x - w * 0.38f, y + h / 2}}), withAlpha(shade(c, -0.3f), 0.35f));
    cv.pushClip(g);
    // With x = 0, w = 24 and glint = 0.5, gx is 0 and the streak crosses the gem's middle from -7
    // to -2. It is twice as tall as the gem, so the clip cuts its ends.
    float gx = x - w / 2 + w * glint;
    cv.fill(polygon({{gx - 3, y - h}, {gx + 2, y - h}, {gx - 6, y + h}, {gx - 11, y + h}}), {1, 1, 1, 0.5f});
    cv.popClip();
}
}  // namespace

// One shimmer value goes to each gem of a cluster, so their glints move in step. Levels other than
// 1 and 2 take the last branch.
void drawCrystal(Canvas& cv, int level, float shimmer) {
    Color c1 = hex(0x5ee7f0), c2 = hex(0x63a9ff), c3 = hex(0xc77dff);
    if (level == 1) {
        gem(cv, 0, 3, 24, 28, c1, shimmer);
    } else if (level == 2) {
        gem(cv, -8, 5, 20, 26, c2, shimmer);
        gem(cv, 8, 1, 24, 32, c1, shimmer);
    } else {
        cv.fill(circle(0, 2, 24), radial({0, 2}, 24, {1, 0.95f, 0.6f, 0.55f}, {1, 0.8f, 0.3f, 0}));
        Shape base = roundRect(-19, 13, 38, 9, 4);
        cv.outline(base, 1.6f, hex(0x7a4300));
        cv.fill(base, linear({0, 13}, ui::gold(), {0, 22}, ui::goldDark()));
        gem(cv, -11, 4, 17, 24, c2, shimmer);
        gem(cv, 11, 4, 17, 24, c3, shimmer);
        // Drawn last so that the tall middle gem overlaps the inner edges of the two side gems.
        gem(cv, 0, -2, 22, 34, c1, shimmer);
    }
}

// For level 2 and up, frame must be 1 to 3, as it indexes the sparkle table directly.
Canvas crystalFrame(int level, int frame) {
    Canvas cv(56, 56);
    cv.translate(28, 28);
    cv.fill(ellipse(0, 23, 15, 3), {0.1f, 0, 0.15f, 0.25f}, 2);
    float g[3] = {0.1f, 0.5f, 0.9f};
    drawCrystal(cv, level, g[(frame - 1) % 3]);
    if (level >= 2) {
        float sp[3][2] = {{-16, -16}, {17, -12}, {-14, 12}};
        sparkle(cv, sp[frame - 1][0], sp[frame - 1][1], level == 3 ? 6.0f : 4.5f, 0.95f);
    }
    // Level pips along the bottom, so the three stages read without colour.
    for (int i = 0; i < level; ++i) {
        // Centres the row on x = 0 with 8 units between pips: level 2 gives -4 and 4, level 3
        // gives -8, 0 and 8.
        float x = (i - (level - 1) / 2.0f) * 8;
        cv.outline(circle(x, 24, 2.6f), 1, ui::ink());
        cv.fill(circle(x, 24, 2.6f), ui::white());
    }
    return cv;
}

void drawBoss(Canvas& cv, int frame, bool hit) {
    // The Fog King: a big storm cloud with a crown and a grumpy face. Origin at its centre.
    float breathe[3] = {0, 2, 1};
    float b = breathe[(frame - 1) % 3];
    Color body = hit ? hex(0xf4eefc) : hex(0x6b6f8e);
    Color rim = hex(0x272840);
    // The centre rises by half of b while the radius grows by the same amount, so the lower edge
    // of this circle stays at y = 36 and only its top lifts: from -24 at b = 0 to -26 at b = 2.
    Shape cloud = circle(0, 6 - b * 0.5f, 30 + b * 0.5f);
    float puffs[6][3] = {{-34, 14, 17}, {34, 14, 17}, {-22, -12, 18}, {22, -12, 18}, {-10, 26, 16}, {12, 26, 16}};
    // Joining the puffs into one shape before outlining gives a single rim with no lines inside
    // the cloud.
    for (auto& p : puffs) cloud = unite(cloud, circle(p[0] * (1 + b * 0.01f), p[1], p[2] + b * 0.4f));
    cv.outline(cloud, 2.6f, rim);
    cv.fill(cloud, radial({-14, -18}, 70, shade(body, 0.35f), shade(body, -0.3f)));
    cv.pushClip(cloud);
    cv.fill(ellipse(0, 42, 60, 16), {0, 0, 0.1f, 0.18f}, 5);
    cv.popClip();
    // Crown.
    Shape crown = grow(polygon({{-18, -26}, {-20, -44}, {-10, -34}, {0, -48}, {10, -34}, {20, -44}, {18, -26}}), 1.2f);
    cv.outline(crown, 2, hex(0x7a4300));
    cv.fill(crown, linear({0, -48}, hex(0xfff089), {0, -26}, hex(0xe09010)));
    cv.fill(circle(0, -33, 3.2f), hex(0xff4f6f));
    // Face.
    Color ink = hex(0x1b1430);
    if (hit) {
        for (int s = -1; s <= 1; s += 2) {
            cv.fill(segment({s * 13.0f - 6, -6}, {s * 13.0f + 6, 4}, 2), ink);
            cv.fill(segment({s * 13.0f - 6, 4}, {s * 13.0f + 6, -6}, 2), ink);
        }
        cv.fill(ellipse(0, 18, 8, 6), hex(0x6b1f35));
        for (int i = 0; i < 3; ++i) cv.fill(star(-30 + i * 30.0f, -30 + (i % 2) * 8.0f, 6, 2.4f, 5), ui::gold());
    } else {
        for (int s = -1; s <= 1; s += 2) {
            Shape e = ellipse(s * 13.0f, -1, 7, 8);
            cv.outline(e, 1.6f, rim);
            cv.fill(e, hex(0xfff7a8));
            // The pupil offset isn't multiplied by s, so both eyes glance the same way: right in
            // frame 2, left otherwise.
            cv.fill(circle(s * 13.0f + (frame == 2 ? 2.0f : -1.0f), 1, 3.6f), ink);
            cv.fill(segment({s * 4.0f, -9}, {s * 21.0f, -14}, 2.4f), ink);  // furious brows
        }
        std::vector<Vec2> m;
        // Nine points from x = -12 to 12 alternate between y = 17 and 14 for a jagged mouth, one
        // unit lower in frame 3.
        for (int i = 0; i <= 8; ++i) m.push_back({-12 + i * 3.0f, 17 + ((i % 2) ? -3.0f : 0.0f) + (frame == 3 ? 1.0f : 0.0f)});
        cv.fill(polyline(m, 1.6f), ink);
        cv.fill(polygon({{-7, 15}, {-4, 15}, {-5.5f, 20}}), ui::white());
        cv.fill(polygon({{4, 15}, {7, 15}, {5.5f, 20}}), ui::white());
    }
    // Little lightning at the sides.
    if (!hit) {
        // The bolt is on the left in frame 1 and on the right in the others; its outline is
        // shifted, not mirrored.
        float lx = frame == 1 ? -44.0f : 44.0f;
        cv.fill(polygon({{lx, 18}, {lx - 5, 30}, {lx, 30}, {lx - 4, 42}, {lx + 6, 26}, {lx + 1, 26}, {lx + 5, 18}}), ui::gold());
    }
}

Canvas bossFrame(int frame, bool hit) {
    // Drawn low in its frame: the life bar sits 45 above the boss's centre, over the crown.
    Canvas cv(120, 110);
    // Leaves 63 units above the origin and 47 below, enough for the crown's tip at about -49 plus
    // its outline.
    cv.translate(60, 63);
    cv.fill(ellipse(0, 42, 40, 4), {0.05f, 0, 0.1f, 0.25f}, 3);
    drawBoss(cv, frame, hit);
    // Painted last and not clipped to the cloud, so the white flash veils the boss and also leaves
    // a fading halo around it.
    if (hit) cv.fill(circle(0, 0, 60), radial({0, 0}, 60, {1, 1, 1, 0.35f}, {1, 1, 1, 0}));
    return cv;
}

}  // namespace art
