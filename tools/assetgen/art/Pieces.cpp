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
    if (f <= 3) cv.fill(circle(0, 0, 12 + f * 5.0f), radial({0, 0}, 12 + f * 5.0f, {1, 1, 0.9f, 0.95f}, {1, 0.9f, 0.5f, 0.1f}));
    cv.stroke(circle(0, 0, 8 + t * 22), 5 * fade + 1, {1, 0.95f, 0.7f, 0.9f * fade});
    for (int i = 0; i < 8; ++i) {
        float a = (i * 45 + 20) * 3.14159265f / 180;
        float r = 6 + t * 24;
        static const uint32_t cols[4] = {0xffe14a, 0xff9bd2, 0x7fe3ff, 0xffffff};
        cv.fill(star(std::cos(a) * r, std::sin(a) * r, 5.5f * (1 - t * 0.6f), 2.2f * (1 - t * 0.6f), 5, i * 20.0f),
                withAlpha(hex(cols[i % 4]), 0.35f + 0.65f * fade));
    }
    for (int i = 0; i < 5; ++i) {
        float a = (i * 72 + 50) * 3.14159265f / 180;
        float r = 4 + t * 16;
        cv.fill(circle(std::cos(a) * r, std::sin(a) * r, 4.5f * fade + 0.5f), {1, 1, 1, 0.5f * fade});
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
