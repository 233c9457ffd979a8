// The looks of the specials (sheet BeSkill) and the effects of their skills (sheet Skill_Remove).
#include <cmath>
#include <string>

#include "Output.h"
#include "Palette.h"
#include "Widgets.h"

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;

// Line special: glowing double arrows along the line it clears, pulsing outwards.
Canvas lineOverlay(int f) {
    Canvas cv(56, 56);
    cv.translate(28, 28);
    float ph = (f - 1) / 8.0f;
    float pulse = 0.5f + 0.5f * std::sin(ph * 2 * kPi);
    // Striped like a candy: white bands along the line it clears, shimmering.
    for (int k = -1; k <= 1; ++k) {
        float x = k * 9.0f;
        float a = 0.55f + 0.2f * std::sin((ph + k * 0.33f) * 2 * kPi);
        Shape band = roundRect(x - 2.6f, -19, 5.2f, 38, 2.6f);
        cv.fill(band, {1, 1, 1, a});
        cv.stroke(band, 0.8f, {1, 0.6f, 0.1f, a * 0.8f});
    }
    float off = 1.5f * pulse;
    for (int k = -1; k <= 1; k += 2) {
        float tip = k * (27.0f + off), base = k * (17.0f + off);
        Shape a = grow(polygon({{0, tip}, {-9, base}, {-3.5f, base}, {-3.5f, base - k * 4}, {3.5f, base - k * 4}, {3.5f, base}, {9, base}}), 0.6f);
        cv.outline(a, 1.6f, hex(0x8a3b00));
        cv.fill(a, linear({0, base}, hex(0xfff6a0), {0, tip}, hex(0xff9a1f)));
    }
    // A travelling glint along the band.
    float gy = -22 + 44 * ph;
    cv.fill(ellipse(0, gy, 3, 5), {1, 1, 1, 0.75f});
    return cv;
}

// Mini bomb: a fizzing ring around the monster with a bomb badge.
Canvas bombOverlay(int f) {
    Canvas cv(56, 56);
    cv.translate(28, 28);
    float ph = (f - 1) / 8.0f;
    float pulse = 0.5f + 0.5f * std::sin(ph * 2 * kPi);
    // The glow stays on the rim, so the monster keeps its own colour inside.
    cv.fill(ring(0, 1, 24 + pulse, 7), {1, 0.55f, 0.15f, 0.3f + 0.2f * pulse}, 3);
    cv.stroke(circle(0, 1, 24 + pulse), 3.2f, withAlpha(hex(0xff5a1f), 0.55f + 0.35f * pulse));
    cv.stroke(circle(0, 1, 24 + pulse), 1.2f, {1, 0.95f, 0.6f, 0.9f});
    for (int i = 0; i < 4; ++i) {
        float a = (ph * 360 + i * 90) * kPi / 180;
        cv.fill(star(std::cos(a) * (24 + pulse), 1 + std::sin(a) * (24 + pulse), 3.6f, 1.3f, 4), {1, 1, 0.8f, 0.95f});
    }
    cv.push();
    cv.translate(15, -15);
    cv.scale(0.85f + 0.08f * pulse);
    iconBomb(cv, 0, 0, 13);
    cv.pop();
    return cv;
}

// Colour bomb: a spinning rainbow ball with a grin; it has no colour of its own.
Canvas colourBomb(int f) {
    Canvas cv(56, 56);
    cv.translate(28, 28);
    cv.fill(ellipse(0, 24, 15, 3), {0.1f, 0, 0.15f, 0.25f}, 2);
    cv.fill(circle(0, 0, 27), radial({0, 0}, 27, {1, 1, 1, 0.5f}, {1, 1, 1, 0}));
    iconRainbow(cv, 0, 1, 25, (f - 1) * 360.0f / 7 / 8 * 7 / 2);
    Color ink = ui::ink();
    cv.fill(arc(-7, 0, 3.5f, 1.3f, 200, 340), ink);
    cv.fill(arc(7, 0, 3.5f, 1.3f, 200, 340), ink);
    cv.fill(arc(0, 3, 7, 1.4f, 30, 150), ink);
    float a = (f - 1) * 45 * kPi / 180;
    cv.fill(star(std::cos(a) * 24, std::sin(a) * 24, 5, 1.8f, 4), {1, 1, 1, 0.95f});
    cv.fill(star(-std::cos(a) * 20, -std::sin(a) * 20, 3.5f, 1.3f, 4), {1, 1, 1, 0.85f});
    return cv;
}

// The band of light that sweeps a row (rotated for a column), tinted by the special's colour.
Canvas lineBeam(int kind) {
    Canvas cv(280, 28);
    Color c = (kind >= 1 && kind <= 7) ? monsterColor(kind) : (kind == 10 ? hex(0xffd23f) : hex(0xbfe9ff));
    auto ends = [](float x) { return std::min(1.0f, std::min(x, 280 - x) / 60.0f); };
    for (int layer = 0; layer < 3; ++layer) {
        float h = layer == 0 ? 26.0f : (layer == 1 ? 14.0f : 6.0f);
        Color col = layer == 0 ? withAlpha(c, 0.45f) : (layer == 1 ? withAlpha(shade(c, 0.5f), 0.8f) : Color{1, 1, 1, 1});
        Paint p = [=](float x, float) { return withAlpha(col, col.a * ends(x)); };
        cv.fill(roundRect(2, 14 - h / 2, 276, h, h / 2), p, layer == 0 ? 4.0f : 1.5f);
    }
    for (int i = 0; i < 9; ++i) cv.fill(star(20 + i * 30.0f, 14 + ((i % 2) ? -5.0f : 5.0f), 4, 1.4f, 4), {1, 1, 1, 0.9f * ends(20 + i * 30.0f)});
    return cv;
}

// Mini-bomb blast: flash, fire puffs and a shock ring, eight frames.
Canvas blast(int f) {
    Canvas cv(200, 200);
    cv.translate(100, 100);
    float t = (f - 1) / 7.0f, fade = 1 - t;
    cv.fill(circle(0, 0, 30 + t * 60), radial({0, 0}, 30 + t * 60, {1, 0.95f, 0.7f, 0.9f * fade}, {1, 0.5f, 0.1f, 0}));
    for (int i = 0; i < 9; ++i) {
        float a = (i * 40 + 10) * kPi / 180, r = 20 + t * 62;
        float pr = (16 - t * 9) * (0.8f + 0.3f * ((i * 7) % 3) / 2.0f);
        Color col = mix(hex(0xffe36a), hex(0xff5a1f), std::min(1.0f, t * 1.5f));
        cv.fill(circle(std::cos(a) * r, std::sin(a) * r, pr), withAlpha(col, 0.85f * fade + 0.1f));
        cv.fill(circle(std::cos(a) * r - pr * 0.25f, std::sin(a) * r - pr * 0.25f, pr * 0.45f), {1, 1, 0.85f, 0.7f * fade});
    }
    cv.stroke(circle(0, 0, 25 + t * 72), 10 * fade + 1, {1, 1, 0.9f, 0.8f * fade});
    if (f <= 2) cv.fill(star(0, 0, 60, 18, 8, f * 10.0f), {1, 1, 0.95f, 0.9f});
    return cv;
}

// Colour-bomb beam: a rainbow bolt, anchored at its left end and stretched to its target.
Canvas rainbowBeam() {
    Canvas cv(200, 24);
    static const uint32_t cols[7] = {0xe8383d, 0xff9a2e, 0xffe14a, 0x5bc84a, 0x3d8af7, 0x8e4fd6, 0xff9bd2};
    Paint glow = [](float x, float) {
        int i = std::min(6, (int)(x / 200 * 7));
        return withAlpha(hex(cols[i]), 0.55f);
    };
    cv.fill(roundRect(0, 3, 200, 18, 9), glow, 3);
    std::vector<Vec2> bolt;
    for (int i = 0; i <= 20; ++i) bolt.push_back({i * 10.0f, 12 + ((i % 2) ? -4.0f : 4.0f) * (i > 0 && i < 20)});
    cv.fill(polyline(bolt, 2.2f), {1, 1, 1, 1});
    return cv;
}
}  // namespace

void addSpecials(Output& out) {
    for (int f = 1; f <= 8; ++f) {
        std::string n = std::to_string(f);
        out.frame("BeSkill", "PaiPaiDan_" + n + ".png", lineOverlay(f));
        out.frame("BeSkill", "MiNiDan_" + n + ".png", bombOverlay(f));
        out.frame("BeSkill", "CaiSeDan_" + n + ".png", colourBomb(f));
        out.frame("Skill_Remove", "MND_Remove_AC_" + n + ".png", blast(f));
    }
    // Every kind a line can be fired by, 10 for the strong form of a combination.
    for (int k = 0; k <= 13; ++k) out.frame("Skill_Remove", "PPD_Remove_" + std::to_string(k) + ".png", lineBeam(k));
    out.frame("Skill_Remove", "CCD_Remove.png", rainbowBeam());
}

}  // namespace art
