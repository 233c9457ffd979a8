// The board's pieces: monster frames (sheet Monster), collectables, merge crystals
// and the boss (sheet Monster_2), and the death burst (sheet Monster_Dead).
#include <cmath>
#include <string>

#include "Creatures.h"
#include "Output.h"
#include "Palette.h"
#include "Widgets.h"

namespace art {

namespace {
// The burst a removed monster leaves: a flash, a ring and stars flying apart.
Canvas deathFrame(int f) {
    Canvas cv(64, 64);
    cv.translate(32, 32);
    float t = (f - 1) / 7.0f;
    float fade = 1 - t;
    // A bright pop first, then a ring and coloured stars flying apart.
    if (f <= 3) {
        float r = 14 + f * 4.0f;
        cv.fill(circle(0, 0, r + 6), radial({0, 0}, r + 6, {1, 0.95f, 0.6f, 0.7f}, {1, 0.9f, 0.5f, 0}));
        Shape puff = star(0, 0, r, r * 0.72f, 8, f * 12.0f);
        cv.fill(grow(puff, 2), {1, 1, 1, 0.95f - f * 0.15f});
        cv.stroke(grow(puff, 2), 1.5f, {1, 0.8f, 0.3f, 0.8f});
    }
    cv.stroke(circle(0, 0, 8 + t * 22), 4.5f * fade + 1, {1, 0.92f, 0.55f, 0.95f * fade});
    static const uint32_t cols[4] = {0xffd23f, 0xff6fae, 0x4fc3ff, 0x7ee06a};
    for (int i = 0; i < 8; ++i) {
        float a = (i * 45 + 20) * 3.14159265f / 180;
        float r = 8 + t * 22;
        float sz = 6.0f * (1 - t * 0.5f);
        Shape st = star(std::cos(a) * r, std::sin(a) * r, sz, sz * 0.45f, 5, i * 20.0f);
        float alpha = t < 0.6f ? 1.0f : (1 - t) / 0.4f;
        cv.fill(st, withAlpha(hex(cols[i % 4]), alpha));
        cv.stroke(st, 0.9f, withAlpha(shade(hex(cols[i % 4]), -0.5f), alpha));
    }
    return cv;
}
}  // namespace

void addPieces(Output& out) {
    for (int kind = 1; kind <= 7; ++kind)
        for (int state = 1; state <= 3; ++state)
            for (int f = 1; f <= 3; ++f)
                out.frame("Monster",
                          "Monster_" + std::to_string(kind) + "_" + std::to_string(state) + "_" + std::to_string(f) + ".png",
                          monsterFrame(kind, state, f));
    for (int k = 1; k <= 3; ++k)
        for (int f = 1; f <= 3; ++f) {
            std::string kf = std::to_string(k) + "_" + std::to_string(f);
            out.frame("Monster_2", "Monster_ShouJi_" + kf + ".png", collectableFrame(k, f));
            out.frame("Monster_2", "Monster_HeTi_" + kf + ".png", crystalFrame(k, f));
        }
    for (int f = 1; f <= 3; ++f) out.frame("Monster_2", "Monster_Boss_" + std::to_string(f) + ".png", bossFrame(f, false));
    out.frame("Monster_2", "Monster_Boss_Hit.png", bossFrame(1, true));
    for (int f = 1; f <= 8; ++f) out.frame("Monster_Dead", "Monster_Dead_" + std::to_string(f) + ".png", deathFrame(f));
}

}  // namespace art
