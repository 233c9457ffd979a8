/*
 * Paints outdoor scenes in four themes out of simple shapes, straight onto the canvas it is given.
 * landscape puts a whole scene together from back to front: sky, stars in the forest, sun or moon,
 * clouds, the theme's ground, trees and, in the meadow, flowers. The other functions keep nothing
 * between calls and can be used alone for a single piece. Sizes follow the numbers passed in, and
 * random choices come from a generator started with the caller's seed. The order of draws from
 * that generator matters, as an added or removed one moves what is placed after it.
 */
#include "Scenery.h"

#include <cmath>

#include "Palette.h"

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// Chapter 1 and numbers outside 2 to 4 get the meadow, so an unknown chapter still has a
// landscape.
Theme themeOfChapter(int c) {
    switch (c) {
        case 2: return Theme::Beach;
        case 3: return Theme::Forest;
        case 4: return Theme::Volcano;
        default: return Theme::Meadow;
    }
}

void sky(Canvas& cv, float x, float y, float w, float h, Theme t) {
    Color top, bottom;
    switch (t) {
        case Theme::Meadow: top = hex(0x6cc6ff); bottom = hex(0xd8f3ff); break;
        case Theme::Beach: top = hex(0x3fb5f5); bottom = hex(0xfff0c8); break;
        case Theme::Forest: top = hex(0x27205e); bottom = hex(0x7a5fb0); break;
        // Also the case for Volcano. It keeps both colours set for every value, but a new theme
        // without a case of its own would get the volcano's sky.
        default: top = hex(0x3a1530); bottom = hex(0xff8a4a); break;
    }
    cv.fill(rect(x, y, w, h), linear({0, y}, top, {0, y + h}, bottom), 0.01f);
}

void sun(Canvas& cv, float cx, float cy, float r, Theme t) {
    if (t == Theme::Forest) {  // a moon
        cv.fill(circle(cx, cy, r * 1.8f), radial({cx, cy}, r * 1.8f, {1, 1, 0.9f, 0.35f}, {1, 1, 0.9f, 0}));
        cv.fill(subtract(circle(cx, cy, r), circle(cx + r * 0.45f, cy - r * 0.2f, r * 0.85f)), hex(0xfff6c8));
        return;
    }
    Color c = t == Theme::Volcano ? hex(0xffb45a) : hex(0xfff08a);
    cv.fill(circle(cx, cy, r * 2.2f), radial({cx, cy}, r * 2.2f, withAlpha(c, 0.5f), withAlpha(c, 0)));
    cv.fill(circle(cx, cy, r), radial({cx - r * 0.3f, cy - r * 0.3f}, r * 1.4f, hex(0xfffbe0), c));
}

void cloud(Canvas& cv, float cx, float cy, float r, float alpha) {
    // The puffs are joined into one shape because they are partly transparent: painted one by one,
    // their overlaps would show as denser patches.
    Shape c = unite(unite(circle(cx, cy, r * 0.55f), circle(cx - r * 0.55f, cy + r * 0.15f, r * 0.4f)),
                    unite(circle(cx + r * 0.55f, cy + r * 0.12f, r * 0.42f), roundRect(cx - r * 0.9f, cy, r * 1.8f, r * 0.5f, r * 0.25f)));
    cv.fill(moved(c, 0, r * 0.12f), {0.5f, 0.6f, 0.8f, 0.25f * alpha}, 2);
    cv.fill(c, linear({0, cy - r * 0.5f}, {1, 1, 1, alpha}, {0, cy + r * 0.5f}, {0.88f, 0.93f, 1, alpha}));
}

void hills(Canvas& cv, float x, float w, float baseY, float amp, float nw, float phase, Color top, Color bottom, float bottomY) {
    std::vector<Vec2> p;
    int steps = (int)(w / 8) + 2;
    // About one point every 8 units; the extra 2 keeps steps above zero for a narrow strip, as the
    // loop divides by it. A width of 400 gives 52 steps. w itself must not be zero.
    for (int i = 0; i <= steps; ++i) {
        float px = x + w * i / steps;
        float k = (px - x) / w * nw * 2 * kPi + phase;
        // The weights 0.6 and 0.4 add up to 1, so the ridge stays within amp of baseY and the
        // gradient can start at baseY - amp. y grows downwards, so a positive wave is a hilltop.
        p.push_back({px, baseY - amp * (0.6f * std::sin(k) + 0.4f * std::sin(k * 2.3f + 1.3f))});
    }
    p.push_back({x + w, bottomY});
    p.push_back({x, bottomY});
    cv.fill(polygon(p), linear({0, baseY - amp}, top, {0, bottomY}, bottom));
    // Leaves out the two bottom corners pushed last, so the light line follows only the ridge and
    // not the sides and floor.
    std::vector<Vec2> ridge(p.begin(), p.end() - 2);
    cv.fill(polyline(ridge, 1.5f), withAlpha(shade(top, 0.35f), 0.8f));
}

void tree(Canvas& cv, float x, float gy, float s, Theme t, uint32_t seed) {
    // Only the round meadow tree draws from r; the other three themes return before that, so their
    // trees look the same for any seed.
    Rng r(seed);
    Color ink = withAlpha(ui::ink(), 0.85f);
    if (t == Theme::Beach) {  // palm
        std::vector<Vec2> trunk = quadCurve({x, gy}, {x + s * 0.1f, gy - s * 0.5f}, {x + s * 0.25f, gy - s});
        cv.fill(polyline(trunk, s * 0.06f), hex(0xa0703a));
        for (int i = 0; i < 5; ++i) {
            // Five fronds at -160, -125, -90, -55 and -20 degrees fan out over the trunk. The
            // added s * 0.15 makes them droop: the first tip ends about 0.05 s below the trunk's
            // top, the middle one 0.15 s above it.
            float a = (-160 + i * 35) * kPi / 180;
            Vec2 tip = {x + s * 0.25f + std::cos(a) * s * 0.5f, gy - s + std::sin(a) * s * 0.3f + s * 0.15f};
            cv.fill(polyline(quadCurve({x + s * 0.25f, gy - s}, {(x + s * 0.25f + tip.x) / 2, gy - s - s * 0.12f}, tip), s * 0.07f),
                    hex(0x3fae4a));
        }
        return;
    }
    float trunkH = s * 0.35f;
    cv.fill(roundRect(x - s * 0.06f, gy - trunkH, s * 0.12f, trunkH, s * 0.03f), t == Theme::Volcano ? hex(0x3a2020) : hex(0x8a5530));
    if (t == Theme::Volcano) {  // bare branches
        cv.fill(polyline({{x, gy - trunkH}, {x - s * 0.2f, gy - s * 0.6f}}, s * 0.03f), hex(0x3a2020));
        cv.fill(polyline({{x, gy - trunkH}, {x + s * 0.22f, gy - s * 0.7f}}, s * 0.03f), hex(0x3a2020));
        return;
    }
    Color leaf = t == Theme::Forest ? hex(0x2f7a5a) : hex(0x4fbf4a);
    if (t == Theme::Forest) {  // pine
        for (int i = 0; i < 3; ++i) {
            float yy = gy - trunkH - i * s * 0.2f;
            Shape tri = polygon({{x - s * (0.36f - i * 0.08f), yy}, {x + s * (0.36f - i * 0.08f), yy}, {x, yy - s * 0.35f}});
            cv.outline(tri, 1.2f, ink);
            cv.fill(tri, linear({0, yy - s * 0.35f}, shade(leaf, 0.2f), {0, yy}, shade(leaf, -0.25f)));
        }
        return;
    }
    Shape crown = circle(x, gy - trunkH - s * 0.25f, s * 0.3f);
    crown = unite(crown, circle(x - s * 0.2f, gy - trunkH - s * 0.1f, s * 0.22f));
    crown = unite(crown, circle(x + s * 0.2f, gy - trunkH - s * 0.12f, s * 0.22f));
    cv.outline(crown, 1.2f, ink);
    cv.fill(crown, radial({x - s * 0.1f, gy - trunkH - s * 0.4f}, s * 0.6f, shade(leaf, 0.3f), shade(leaf, -0.25f)));
    if (r.unit() < 0.5f) {
        for (int i = 0; i < 3; ++i) cv.fill(circle(x + r.range(-0.25f, 0.25f) * s, gy - trunkH - r.range(0.0f, 0.4f) * s, s * 0.04f), ui::red());
    }
}

void flower(Canvas& cv, float x, float y, float r, Color petal) {
    for (int i = 0; i < 5; ++i) {
        float a = i * 72 * kPi / 180;
        cv.fill(circle(x + std::cos(a) * r * 0.6f, y + std::sin(a) * r * 0.6f, r * 0.45f), petal);
    }
    cv.fill(circle(x, y, r * 0.35f), ui::gold());
}

void rock(Canvas& cv, float x, float y, float r, Color c) {
    Shape s = unite(ellipse(x, y, r, r * 0.7f), ellipse(x + r * 0.4f, y + r * 0.1f, r * 0.7f, r * 0.55f));
    cv.outline(s, 1.2f, withAlpha(ui::ink(), 0.7f));
    cv.fill(s, linear({0, y - r}, shade(c, 0.3f), {0, y + r}, shade(c, -0.3f)));
}

void waves(Canvas& cv, float x, float w, float y, float h, float phase) {
    cv.fill(rect(x, y, w, h), linear({0, y}, hex(0x2fa8e0), {0, y + h}, hex(0x1b6fb0)), 0.01f);
    for (int row = 0; row < 4; ++row) {
        std::vector<Vec2> p;
        // Four lines at even steps, starting 6 below the top. The last lies at 0.75 h + 6 and
        // swings by 2.5, so it stays inside the water when h is at least 34.
        float yy = y + 6 + row * h / 4;
        for (float px = x; px <= x + w; px += 6) p.push_back({px, yy + 2.5f * std::sin((px + row * 37) / 18.0f + phase)});
        cv.fill(polyline(p, 1.2f), {1, 1, 1, 0.35f - row * 0.06f});
    }
}

void stars(Canvas& cv, float x, float y, float w, float h, int count, uint32_t seed) {
    Rng r(seed);
    // Each star takes four draws, so a larger count adds stars and leaves the earlier ones where
    // they were.
    for (int i = 0; i < count; ++i) {
        float sx = x + r.unit() * w, sy = y + r.unit() * h, s = r.range(0.8f, 2.2f);
        cv.fill(circle(sx, sy, s), {1, 1, 0.9f, r.range(0.5f, 1.0f)});
    }
}

void lattice(Canvas& cv, float x, float y, float cols, float rows, float cell, Color a, Color b, float alpha) {
    // A fraction of a column or row is dropped, so 7.5 gives 7. The inset of 2 on each side leaves
    // gaps of 4 between cells.
    for (int c = 0; c < (int)cols; ++c)
        for (int rr = 0; rr < (int)rows; ++rr)
            cv.fill(roundRect(x + c * cell + 2, y + rr * cell + 2, cell - 4, cell - 4, cell * 0.2f), withAlpha((c + rr) % 2 ? a : b, alpha));
}

void landscape(Canvas& cv, float x, float y, float w, float h, Theme t, uint32_t seed) {
    Rng r(seed);
    sky(cv, x, y, w, h, t);
    // One star per 4000 square units of the rectangle, all placed in its upper half; 800 by 600
    // gives 120. seed + 1 starts a separate generator, so r is not advanced.
    if (t == Theme::Forest) stars(cv, x, y, w, h * 0.5f, (int)(w * h / 4000), seed + 1);
    sun(cv, x + w * r.range(0.65f, 0.85f), y + h * 0.2f, h * 0.08f, t);
    if (t != Theme::Forest)
        for (int i = 0; i < 3; ++i) cloud(cv, x + w * r.unit(), y + h * r.range(0.1f, 0.35f), h * r.range(0.08f, 0.13f), t == Theme::Volcano ? 0.45f : 0.9f);
    float gy = y + h * 0.72f;
    switch (t) {
        case Theme::Meadow:
            hills(cv, x, w, gy - h * 0.08f, h * 0.06f, 2, r.unit() * 6, hex(0x9be37a), hex(0x62b84a), y + h);
            hills(cv, x, w, gy + h * 0.04f, h * 0.04f, 3, r.unit() * 6, hex(0x7ad35a), hex(0x3f9a3a), y + h);
            break;
        case Theme::Beach:
            waves(cv, x, w, gy - h * 0.12f, h * 0.16f, r.unit() * 6);
            hills(cv, x, w, gy + h * 0.05f, h * 0.02f, 2, r.unit() * 6, hex(0xffe6a0), hex(0xf0c46a), y + h);
            break;
        case Theme::Forest:
            hills(cv, x, w, gy - h * 0.1f, h * 0.08f, 2.5f, r.unit() * 6, hex(0x3a4f8a), hex(0x243260), y + h);
            hills(cv, x, w, gy + h * 0.04f, h * 0.03f, 3, r.unit() * 6, hex(0x2f6a5a), hex(0x1a3f3a), y + h);
            break;
        default: {
            float vx = x + w * r.range(0.2f, 0.5f);
            float top = gy - h * 0.33f, hw = h * 0.07f;
            Shape volcano = grow(polygon({{vx - h * 0.45f, gy}, {vx - hw, top}, {vx + hw, top}, {vx + h * 0.45f, gy}}), 2);
            cv.fill(volcano, linear({0, top}, hex(0x7a4040), {0, gy}, hex(0x3a1f26)));
            cv.pushClip(volcano);
            cv.fill(polygon({{vx - hw * 0.9f, top - 4}, {vx + hw * 0.9f, top - 4}, {vx + hw * 1.6f, top + h * 0.05f}, {vx - hw * 1.6f, top + h * 0.05f}}),
                    hex(0x5a2a2a));
            // Two lava streams running down from the crater.
            for (int k = -1; k <= 1; k += 2) {
                std::vector<Vec2> lava = quadCurve({vx + k * hw * 0.4f, top}, {vx + k * h * 0.06f, top + h * 0.12f},
                                                   {vx + k * h * 0.16f, top + h * 0.26f}, 10);
                cv.fill(polyline(lava, h * 0.012f + 1), hex(0xff7a2a));
                cv.fill(polyline(lava, h * 0.005f + 0.5f), hex(0xffd23f));
            }
            // The glowing crater and the smoke rise above the cone, so the clip has to end before
            // they are drawn.
            cv.popClip();
            cv.fill(ellipse(vx, top, hw * 1.05f, h * 0.014f + 2), radial({vx, top}, hw, hex(0xffe36a), hex(0xff5a1f)));
            cv.fill(ellipse(vx, top - h * 0.03f, hw * 1.8f, h * 0.05f), {1, 0.5f, 0.2f, 0.25f}, 6);
            for (int k = 0; k < 3; ++k)
                cv.fill(circle(vx + (k - 1) * h * 0.03f + k * 4.0f, top - h * (0.07f + k * 0.05f), h * (0.035f + k * 0.012f)),
                        {0.45f, 0.35f, 0.4f, 0.55f - k * 0.12f});
            hills(cv, x, w, gy + h * 0.04f, h * 0.03f, 3, r.unit() * 6, hex(0x7a4a3a), hex(0x3a2026), y + h);
            break;
        }
    }
    int trees = (int)(w / 90);
    for (int i = 0; i < trees; ++i) {
        // Every tree gets its own slot and stays within 10 to 90 percent of it. With w = 900 there
        // are 10 slots of 90, and tree 2 lands between 189 and 261. Below a width of 90 the count
        // is 0, so the loop and its division are skipped.
        float tx = x + (i + r.range(0.1f, 0.9f)) * w / trees;
        tree(cv, tx, gy + h * r.range(0.0f, 0.06f), h * r.range(0.14f, 0.22f), t, seed * 31 + i);
    }
    if (t == Theme::Meadow)
        for (int i = 0; i < (int)(w / 40); ++i)
            flower(cv, x + r.unit() * w, gy + h * r.range(0.08f, 0.26f), h * 0.012f + 2,
                   (i % 3 == 0) ? hex(0xff8fb8) : ((i % 3 == 1) ? ui::white() : hex(0xffe14a)));
}

}  // namespace art
