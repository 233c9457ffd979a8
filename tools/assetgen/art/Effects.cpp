// Short-lived effects of the overlay: merge flash and ice break (sheet OtherAC),
// score popup digits (sheet GetScore_Num), chain achievements and the prop particle.
#include <cmath>
#include <string>

#include "Digits.h"
#include "Output.h"
#include "Widgets.h"

namespace art {

namespace {
// Paints the short overlay effects and hands them to Output by sheet and name. The animated ones
// take a frame number counted from 1 and turn it into t, which runs from 0 to 1; radii, angles and
// alpha all follow from t, so a frame needs nothing from the frame before it. The loop limits in
// addEffects and the divisors used for t therefore have to change together.
constexpr float kPi = 3.14159265358979f;

Canvas mergeFlash(int f) {
    Canvas cv(100, 100);
    cv.translate(50, 50);
    // With five frames t is 0, 0.25, 0.5, 0.75 and 1, while fade drops from 1 only to 0.2, so the
    // last frame is still visible. The glow and the star end at radius 48, inside the half width
    // of 50.
    float t = (f - 1) / 4.0f, fade = 1 - t * 0.8f;
    cv.fill(circle(0, 0, 20 + t * 28), radial({0, 0}, 20 + t * 28, {1, 1, 1, 0.9f * fade}, {0.5f, 0.9f, 1, 0}));
    cv.fill(star(0, 0, 26 + t * 22, 6 + t * 3, 8, t * 40), {0.85f, 0.98f, 1, 0.85f * fade});
    cv.stroke(circle(0, 0, 14 + t * 30), 4 * fade + 0.5f, {0.6f, 0.95f, 1, 0.9f * fade});
    for (int i = 0; i < 6; ++i) {
        float a = (i * 60 + t * 90) * kPi / 180, r = 18 + t * 26;
        cv.fill(star(std::cos(a) * r, std::sin(a) * r, 5, 1.8f, 4), {1, 1, 0.8f, fade});
    }
    return cv;
}

Canvas iceBreak(int f) {
    Canvas cv(80, 80);
    cv.translate(40, 40);
    float t = (f - 1) / 7.0f, fade = 1 - t;
    // The whole slab shows in the first two frames only, at alpha 0.55 and then 0.3; after that
    // the shards carry the effect.
    if (f <= 2) cv.fill(roundRect(-28, -28, 56, 56, 10), withAlpha(hex(0xd6f3ff), 0.8f - f * 0.25f));
    for (int i = 0; i < 10; ++i) {
        float a = (i * 36 + 15) * kPi / 180, r = 8 + t * 28;
        // The drop grows with the square of t, so shards fly outward first and sag later: 2.5
        // units at t = 0.5, 10 at the end.
        float cx = std::cos(a) * r, cy = std::sin(a) * r + t * t * 10;
        cv.push();
        cv.translate(cx, cy);
        cv.rotate(i * 47 + t * 180);
        Shape shard = polygon({{-5, -3}, {4, -5}, {6, 3}, {-2, 5}});
        // In frame 8 fade is 0; the added 0.1 keeps the shard bodies faintly visible while their
        // outlines are gone.
        cv.fill(shard, withAlpha(hex(0xbfeaff), 0.9f * fade + 0.1f));
        cv.stroke(shard, 1, withAlpha(hex(0x3d8ac0), fade));
        cv.pop();
    }
    for (int i = 0; i < 4; ++i) {
        float a = (i * 90 + 45) * kPi / 180, r = 6 + t * 20;
        cv.fill(star(std::cos(a) * r, std::sin(a) * r, 4, 1.4f, 4), {1, 1, 1, fade});
    }
    return cv;
}

Canvas achievement(const std::string& word, Color c, int stars) {
    Canvas cv(240, 64);
    TextStyle st = heading(34, ui::white(), shade(c, -0.6f));
    st.fill = linear({0, 18}, shade(c, 0.6f), {0, 46}, c);
    st.outline = 3.2f;
    st = fitted(word, st, 220);
    drawText(cv, word, 120, 30, st);
    for (int i = 0; i < stars; ++i) {
        // Centres the row on x = 120: three stars land on 104, 120 and 136.
        float x = 120 + (i - (stars - 1) / 2.0f) * 16;
        iconStar(cv, x, 55, 6.5f);
    }
    return cv;
}

// The spark the prop particles are made of (additive).
Canvas spark() {
    Canvas cv(32, 32);
    cv.fill(circle(16, 16, 15), radial({16, 16}, 15, {1, 1, 1, 1}, {1, 1, 1, 0}));
    cv.fill(star(16, 16, 15, 2.5f, 4, 0), {1, 1, 1, 0.8f});
    return cv;
}
}  // namespace

void addEffects(Output& out) {
    for (int f = 1; f <= 5; ++f) out.frame("OtherAC", "HeCheng_AC_" + std::to_string(f) + ".png", mergeFlash(f));
    for (int f = 1; f <= 8; ++f) out.frame("OtherAC", "Obstacles_Remove_" + std::to_string(f) + ".png", iceBreak(f));

    // Score popups: one digit set per monster colour, 8 for the rest, 22 units apart.
    for (int c = 1; c <= 8; ++c) {
        Color col = c <= 7 ? monsterColor(c) : ui::gold();
        DigitStyle st = {25, shade(col, 0.65f), col, 2.6f, shade(col, -0.65f), 1.2f};
        if (c == 3 || c == 7) st.bottom = shade(col, -0.1f);
        for (int d = 0; d <= 9; ++d)
            out.frame("GetScore_Num", "GetScore_ID" + std::to_string(c) + "_" + std::to_string(d) + ".png",
                      digitPicture(22, 28, std::to_string(d), st));
    }

    const char* words[6] = {"Good!", "Great!", "Super!", "Amazing!", "Fantastic!", "Legendary!"};
    Color cols[6] = {ui::green(), ui::blue(), ui::orange(), ui::purple(), ui::red(), ui::gold()};
    for (int i = 0; i < 6; ++i) out.picture("Back/ChengJiu_" + std::to_string(i + 1) + ".png", achievement(words[i], cols[i], i + 1));

    out.picture("Editor/Prop_Use.png", spark());
    // The texture attribute repeats the name of the picture registered just above, so the two must
    // be renamed together.
    out.text("Editor/Prop_Use.plist",
             "<particles texture=\"Editor/Prop_Use.png\" max=\"80\" rate=\"70\" duration=\"-1\" life=\"0.6\" lifeVar=\"0.2\"\n"
             "           speed=\"40\" speedVar=\"20\" angle=\"90\" angleVar=\"180\" gravityX=\"0\" gravityY=\"0\"\n"
             "           startSize=\"26\" endSize=\"6\" startColor=\"255,240,150,255\" endColor=\"120,200,255,0\"\n"
             "           blend=\"additive\"/>\n");
}

}  // namespace art
