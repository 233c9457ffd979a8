// The seven monster kinds: each its own silhouette, colour and face.
#include <cmath>

#include "Creatures.h"
#include "Palette.h"

namespace art {

namespace {

// Shapes sit in a local space with y pointing down and the feet near y = 22. drawMonster uses the
// result three times, as outline, fill and clip, so a change here moves all of them together.
Shape bodyShape(int kind) {
    switch (kind) {
        case 1:  // round with two horns
            return circle(0, 3, 19.5f);
        case 2:  // soft box with cat ears
            return smoothUnite(roundRect(-20, -13, 40, 35, 12),
                               unite(polygon({{-19, -6}, {-5, -13}, {-16, -26}}), polygon({{19, -6}, {5, -13}, {16, -26}})), 3);
        case 3:  // rounded triangle
            return grow(polygon({{0, -17}, {17, 16}, {-17, 16}}), 5.5f);
        case 4:  // wide frog with eye bumps
            return smoothUnite(ellipse(0, 7, 23, 15), unite(circle(-11, -8, 9), circle(11, -8, 9)), 4);
        case 5:  // water drop
            return smoothUnite(circle(0, 6, 16.5f), polygon({{0, -24}, {11, -3}, {-11, -3}}), 7);
        case 6: {  // ghost with a wavy hem
            // The two hem circles reach up to y = 17.8 and cut notches around x = -9 and x = 9 out
            // of the block that ends at y = 22, which leaves three tabs as the hem.
            Shape top = unite(circle(0, -3, 18), rect(-18, -3, 36, 25));
            Shape hem = unite(circle(-9, 23, 5.2f), circle(9, 23, 5.2f));
            return smoothUnite(subtract(top, hem), circle(0, -20, 0.5f), 1);
        }
        // Kind 7 lands here, because drawMonster turns any kind outside 1 to 7 into 1 before
        // calling.
        default: {  // puffy flower-cloud
            Shape s = circle(0, 3, 14.5f);
            for (int i = 0; i < 7; ++i) {
                // Seven puffs stand about 51.4 degrees apart. The -90 puts the first one at the
                // top: i = 0 gives the centre (0, -9.5).
                float a = (i * 360.0f / 7 - 90) * 3.14159265f / 180;
                s = unite(s, circle(std::cos(a) * 12.5f, 3 + std::sin(a) * 12.5f, 8.6f));
            }
            return s;
        }
    }
}

// Both eyes share one height and one pair of radii; only the first eyesCount entries of ex are
// drawn.
struct Face {
    float ex[2], ey, erx, ery;
    int eyesCount;
    float mouthY, mouthW;
};

// The numbers are in the same space as bodyShape and must follow it. Kind 4, for example, has its
// eyes at (-11, -8) and (11, -8), exactly the centres of its two bumps.
Face faceOf(int kind) {
    switch (kind) {
        case 1: return {{-7, 7}, 1, 5, 6, 2, 10, 7};
        case 2: return {{-8, 8}, 2, 5, 6, 2, 10, 6};
        // The single eye must stay at x = 0, the value for which eye() draws a level brow.
        case 3: return {{0, 0}, 4, 8.5f, 8.5f, 1, 13.5f, 5};
        case 4: return {{-11, 11}, -8, 5.5f, 5.5f, 2, 9, 11};
        case 5: return {{-6, 6}, 6, 4.6f, 5.6f, 2, 14, 4};
        case 6: return {{-7, 7}, -3, 4.3f, 6.8f, 2, 9, 6};
        default: return {{-6, 6}, 2, 4.6f, 5.2f, 2, 10, 5};
    }
}

// Closed and Dizzy are only ink strokes and return early. The other looks share the white, pupil
// and glint, and then Blink or Worried adds its part on top. The rim argument is the monster's
// base colour, from which outline and lid are shaded.
void eye(Canvas& cv, float x, float y, float rx, float ry, const Pose& p, Color rim) {
    Color ink = hex(0x2b1730);
    switch (p.eyes) {
        case Eyes::Closed:
            cv.fill(arc(x, y + ry * 0.35f, rx * 0.8f, 1.3f, 200, 340), ink);
            return;
        case Eyes::Dizzy:
            cv.fill(segment({x - rx * 0.6f, y - ry * 0.5f}, {x + rx * 0.6f, y + ry * 0.5f}, 1.2f), ink);
            cv.fill(segment({x - rx * 0.6f, y + ry * 0.5f}, {x + rx * 0.6f, y - ry * 0.5f}, 1.2f), ink);
            return;
        default:
            break;
    }
    // Wide enlarges the white but shrinks the pupil's share from 0.62 to 0.5, so more white shows
    // all round.
    float k = p.eyes == Eyes::Wide ? 1.15f : 1.0f;
    Shape white = ellipse(x, y, rx * k, ry * k);
    cv.outline(white, 1.3f, shade(rim, -0.65f));
    cv.fill(white, ui::white());
    float pr = std::min(rx, ry) * (p.eyes == Eyes::Wide ? 0.5f : 0.62f);
    // The look values scale the room between pupil and white, and 0.7 holds the pupil back from
    // the side edge. For kind 1, pr is 3.1, so lookX = 0.8 shifts it by 0.8 * 1.9 * 0.7, about
    // 1.06. The last term lets it rest slightly low.
    float px = x + p.lookX * (rx - pr) * 0.7f, py = y + p.lookY * (ry - pr) * 0.7f + ry * 0.12f;
    cv.fill(circle(px, py, pr), ink);
    cv.fill(circle(px - pr * 0.35f, py - pr * 0.4f, pr * 0.35f), ui::white());
    if (p.eyes == Eyes::Blink) {  // the lid comes half way down, in the body's colour
        // Growing the white by 0.6 lets the lid cover its edge as well. The rectangle ends at y +
        // 0.05 * ry, just under the eye's centre, and the lash line sits 1 above that.
        Shape lid = intersect(grow(white, 0.6f), rect(x - rx - 2, y - ry - 2, 2 * rx + 4, ry * 1.05f + 2));
        cv.fill(lid, shade(rim, 0.15f));
        cv.fill(segment({x - rx * 0.95f, y + ry * 0.05f - 1}, {x + rx * 0.95f, y + ry * 0.05f - 1}, 0.9f), ink);
    }
    if (p.eyes == Eyes::Worried) {
        // The sign of x tells the left eye from the right. For the left eye the brow's outer end
        // lies 1 above the eye and its inner end 4 above; the right eye mirrors this.
        float dir = x < 0 ? -1.0f : 1.0f;  // inner ends raised: a worried frown
        if (x == 0) dir = 0;
        cv.fill(segment({x - rx, y - ry - 2.5f - dir * 1.5f}, {x + rx, y - ry - 2.5f + dir * 1.5f}, 1.1f), ink);
    }
}

// All mouths are centred on x = 0 and sized by mouthW. Each style returns when done, so whatever
// is not Smile, Worried or Open reaches the grin at the end.
void mouth(Canvas& cv, int kind, const Face& f, const Pose& p) {
    Color ink = hex(0x2b1730);
    float y = f.mouthY, w = f.mouthW;
    Mouth m = p.mouth;
    if (m == Mouth::Smile) {
        if (kind == 2) {  // cat mouth
            cv.fill(polyline({{-w, y - 1}, {-w * 0.5f, y + 1.5f}, {0, y - 1}, {w * 0.5f, y + 1.5f}, {w, y - 1}}, 1.1f), ink);
            return;
        }
        // The arc's centre lies 0.6 * w above mouthY, so its lowest point is 0.4 * w below: for
        // kind 1 the centre is at 5.8 and the bottom at 12.8.
        cv.fill(arc(0, y - w * 0.6f, w, 1.2f, 30, 150), ink);
        if (kind == 1) cv.fill(polygon({{2.5f, y - 0.5f}, {5.5f, y - 1.3f}, {4.2f, y + 2.5f}}), ui::white());
        return;
    }
    if (m == Mouth::Worried) {
        cv.fill(polyline({{-w * 0.8f, y + 1}, {-w * 0.3f, y - 1}, {w * 0.3f, y + 1}, {w * 0.8f, y - 1}}, 1.1f), ink);
        return;
    }
    if (m == Mouth::Open) {
        Shape o = ellipse(0, y, w * 0.55f + 1, w * 0.5f + 1.2f);
        cv.fill(o, hex(0x6b1f35));
        // The tongue reaches lower than the mouth (5.95 against 4.7 below its centre for w = 7),
        // so it is clipped. The rim is stroked after the clip is gone, or its outer half would be
        // cut away.
        cv.pushClip(o);
        cv.fill(ellipse(0, y + w * 0.5f, w * 0.5f, w * 0.35f), hex(0xff6f8e));
        cv.popClip();
        cv.stroke(o, 1.1f, ink);
        return;
    }
    // Grin: a wide open half moon with teeth.
    std::vector<Vec2> pts = {{-w, y - 1.5f}};
    for (int i = 0; i <= 10; ++i) {
        // The angle runs from 0 to pi, tracing the lower lip from the left corner to the right;
        // closing the polygon gives the straight upper edge. For kind 1 the lowest point is at 8.5
        // + 5.25 = 13.75.
        float a = 3.14159265f * i / 10;
        pts.push_back({-std::cos(a) * w, y - 1.5f + std::sin(a) * w * 0.75f});
    }
    Shape g = polygon(pts);
    cv.fill(g, hex(0x6b1f35));
    cv.pushClip(g);
    cv.fill(rect(-w, y - 2, w * 2, 2.6f), ui::white());
    cv.popClip();
    cv.stroke(g, 1.1f, ink);
}

// Called twice by drawMonster: with front false before the body is painted, and with front true
// after the face. Only kind 1 has a part for the first call.
void extras(Canvas& cv, int kind, Color base, bool front, const Pose& pose) {
    Color rim = shade(base, -0.6f);
    if (kind == 1 && !front) {  // horns behind the body
        for (int s = -1; s <= 1; s += 2) {
            // Both base corners lie inside kind 1's body circle, so the body painted later hides
            // where the horns begin and only the tips stick out.
            Shape horn = polygon({{s * 6.0f, -12}, {s * 15.0f, -8}, {s * 15.5f, -23}});
            Shape h = grow(horn, 1.2f);
            cv.outline(h, 2.0f, rim);
            cv.fill(h, linear({0, -25}, hex(0xfff2c4), {0, -8}, hex(0xe0b870)));
        }
    }
    // Limited to these two looks because the worried eye draws its own brow, and the two would
    // overlap.
    if (kind == 1 && front && (pose.eyes == Eyes::Open || pose.eyes == Eyes::Wide)) {  // fierce brows
        Color ink = hex(0x2b1730);
        cv.fill(segment({-11, -7.5f}, {-4, -5.5f}, 1.3f), ink);
        cv.fill(segment({11, -7.5f}, {4, -5.5f}, 1.3f), ink);
    }
    if (kind == 2 && front) {  // inner ears and whiskers
        cv.fill(polygon({{-15, -10}, {-9, -13}, {-14.5f, -20}}), withAlpha(hex(0xffd0a0), 0.9f));
        cv.fill(polygon({{15, -10}, {9, -13}, {14.5f, -20}}), withAlpha(hex(0xffd0a0), 0.9f));
        Color w = withAlpha(shade(base, -0.6f), 0.8f);
        for (int s = -1; s <= 1; s += 2) {
            cv.fill(segment({s * 12.0f, 8}, {s * 20.0f, 6}, 0.6f), w);
            cv.fill(segment({s * 12.0f, 10}, {s * 20.0f, 11}, 0.6f), w);
        }
    }
    if (kind == 4 && front) {  // freckles
        Color d = withAlpha(shade(base, -0.35f), 0.8f);
        cv.fill(circle(-15, 6, 1.2f), d);
        cv.fill(circle(-17, 9, 1.0f), d);
        cv.fill(circle(15, 6, 1.2f), d);
        cv.fill(circle(17, 9, 1.0f), d);
    }
    if ((kind == 5 || kind == 7) && front) {  // blush
        Color b = {1.0f, 0.35f, 0.5f, 0.45f};
        float y = kind == 5 ? 12.0f : 8.0f, x = kind == 5 ? 10.5f : 11.0f;
        cv.fill(ellipse(-x, y, 3.2f, 2.0f), b);
        cv.fill(ellipse(x, y, 3.2f, 2.0f), b);
    }
    if (kind == 3 && front) {  // a little spark on top
        cv.fill(star(0, -19, 4.5f, 1.8f, 4, -90), withAlpha(ui::white(), 0.9f));
    }
    if (kind == 6 && front) {  // curl
        cv.fill(arc(2, -21, 3, 1.0f, 160, 360), withAlpha(shade(base, 0.5f), 0.9f));
    }
}

}  // namespace

// Layers go from back to front: rear extras, outline, body, shading, eyes, mouth, front extras.
// The push and pop keep the pose from leaking into the caller's transform.
void drawMonster(Canvas& cv, int kind, const Pose& p) {
    if (kind < 1 || kind > 7) kind = 1;
    Color base = monsterColor(kind);
    cv.push();
    // Rotation and scaling pivot on (0, 22), so a squashed or tilted monster keeps its feet in
    // place. With sy = 0.92 the top of kind 1 moves from -16.5 to about -13.4 while y = 22 stays
    // put.
    cv.translate(p.dx, p.dy + 22);
    cv.rotate(p.rot);
    cv.scale(p.sx, p.sy);
    cv.translate(0, -22);
    Shape body = bodyShape(kind);
    extras(cv, kind, base, false, p);
    cv.outline(body, 2.2f, shade(base, -0.62f));
    cv.fill(body, radial({-8, -10}, 38, shade(base, 0.45f), shade(base, -0.28f)));
    // The dark ellipse at the bottom is wider than the bodies, so without the clip its shade would
    // spill past the silhouette.
    cv.pushClip(body);
    cv.fill(ellipse(0, 30, 30, 13), {0.15f, 0.0f, 0.2f, 0.16f}, 4);
    cv.fill(ellipse(-9, -10, 7, 4, -32), {1, 1, 1, 0.55f}, 1.5f);
    cv.fill(circle(-3, -14, 1.6f), {1, 1, 1, 0.6f});
    cv.popClip();
    Face f = faceOf(kind);
    for (int i = 0; i < f.eyesCount; ++i) eye(cv, f.ex[i], f.ey, f.erx, f.ery, p, base);
    mouth(cv, kind, f, p);
    extras(cv, kind, base, true, p);
    cv.pop();
}

Canvas monsterFrame(int kind, int state, int frame) {
    Canvas cv(56, 56);
    Pose p;
    // State and frame become one two-digit key, so state 2, frame 3 is case 23. Frame 3 of state 3
    // and any unlisted pair take the default, an upright worried pose.
    switch (state * 10 + frame) {
        case 11: break;
        case 12: p.eyes = Eyes::Blink; p.sy = 0.96f; p.sx = 1.02f; break;
        case 13: p.lookX = 0.8f; p.lookY = -0.3f; p.sy = 1.02f; break;
        case 21: p.eyes = Eyes::Wide; p.mouth = Mouth::Open; p.dy = -2; p.sy = 1.03f; p.sx = 0.98f; break;
        case 22: p.eyes = Eyes::Wide; p.mouth = Mouth::Grin; p.dy = -3; p.sy = 1.03f; p.sx = 0.96f; break;
        case 23: p.eyes = Eyes::Open; p.mouth = Mouth::Open; p.dy = 0; p.sy = 0.92f; p.sx = 1.07f; break;
        case 31: p.eyes = Eyes::Worried; p.mouth = Mouth::Worried; p.dx = -3; p.rot = -7; p.lookX = -0.8f; break;
        case 32: p.eyes = Eyes::Worried; p.mouth = Mouth::Worried; p.dx = 3; p.rot = 7; p.lookX = 0.8f; break;
        default: p.eyes = Eyes::Worried; p.mouth = Mouth::Worried; p.dx = 0; p.rot = 0; break;
    }
    cv.translate(28, 32);
    cv.scale(0.93f);
    // In the first two frames of state 2 the monster is lifted by dy, so its shadow narrows from
    // 15 to 12.75; in the third it is back on the ground. The shadow is painted outside
    // drawMonster and does not move with the pose.
    float shadowW = 15 * (state == 2 && frame != 3 ? 0.85f : 1.0f);
    cv.fill(ellipse(0, 23, shadowW, 2.5f), {0.1f, 0.0f, 0.15f, 0.25f}, 2);
    drawMonster(cv, kind, p);
    return cv;
}

}  // namespace art
