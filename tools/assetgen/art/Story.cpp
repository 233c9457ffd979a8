// The intro story: 20 comic panels over four slides (CG/), with their captions.
// The slides stop each panel with its centre at a fixed point; what a panel shows is a frame
// of our choosing inside a larger, transparent picture around that point. The frames of a
// slide tile the screen like a comic page, so no panel covers another's caption, the burst
// captions (placed in the picture's corner coordinates) land inside their own frame, and every
// frame starts wholly off the screen on the side it slides in from. Text captions stay clear
// of the skip button at the lower right.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Creatures.h"
#include "Output.h"
#include "Scenery.h"
#include "Widgets.h"

namespace art {

namespace {

using Scene = std::function<void(Canvas&, float w, float h)>;

// Where a panel comes to rest: `end` is its picture's centre on the screen (design units,
// y up), `x0`..`y1` the frame it shows. `minHalfWidth` widens the picture to the left, which
// moves its corner (and so its burst caption) left.
struct Place {
    // The fields are filled by position in the lists below: {185, 240, 0, 0, 303, 480} means a
    // centre at (185, 240), left and bottom edges at 0, the right edge at 303 and the top edge at
    // 480.
    float endX, endY;
    int x0, y0, x1, y1;
    // Takes part in a max() in comic(), so it has an effect only when it exceeds the distance from
    // endX to both side edges; the default 0 leaves the size to the frame.
    float minHalfWidth = 0;
};

// Builds a picture that is symmetric about the resting centre and just large enough to hold the
// frame, then draws the frame at its offset inside it. For CG1_2 the centre 459 is 156 from the
// left edge and 104 from the right, but minHalfWidth 166 wins, so the picture is 332 wide. An
// empty text leaves out the caption box.
Canvas comic(const Place& p, const std::string& text, const Scene& scene, bool captionTop = false) {
    const float halfW = std::max({p.endX - p.x0, p.x1 - p.endX, p.minHalfWidth});
    const float halfH = std::max(p.endY - p.y0, p.y1 - p.endY);
    const int w = p.x1 - p.x0, h = p.y1 - p.y0;
    Canvas cv(static_cast<int>(std::lround(2 * halfW)), static_cast<int>(std::lround(2 * halfH)));
    cv.push();
    // Moves the origin to the frame's top left corner, so scenes draw from (0, 0) to (w, h)
    // wherever the frame sits. In CG1_2 the picture's left edge is 459 - 166 = 293, so the frame
    // starts at 303 - 293 = 10.
    cv.translate(p.x0 - (p.endX - halfW), (p.endY + halfH) - p.y1);  // rows count from the top
    Shape outer = rect(0, 0, (float)w, (float)h);
    cv.fill(outer, ui::white(), 0.01f);
    Shape inner = roundRect(6, 6, w - 12.0f, h - 12.0f, 8);
    // Scenes may draw past their frame, as figures standing below the lower edge do; the clip cuts
    // them off at the inner border. The ink lines come after popClip(), so they lie over the cut
    // edge at full width.
    cv.pushClip(inner);
    scene(cv, (float)w, (float)h);
    cv.popClip();
    cv.stroke(inner, 2.5f, ui::ink());
    cv.stroke(rect(1, 1, w - 2.0f, h - 2.0f), 2, ui::ink());
    if (!text.empty()) {
        TextStyle st = body(15, ui::ink());
        // The wrap width is 16 less than the box's w - 28, which leaves 8 units free at either
        // side of the text.
        std::vector<std::string> lines = wrapText(text, st, w - 44.0f);
        // The box grows by 19 for a line: one line gives 33, two give 52. At the bottom of a 480
        // high frame, two lines start at 480 - 12 - 52 = 416 and the box ends 12 above the frame's
        // edge.
        float bh = 14 + 19.0f * lines.size();
        float by = captionTop ? 12.0f : h - 12 - bh;
        Shape box = roundRect(14, by, w - 28.0f, bh, 8);
        cv.fill(box, hex(0xfff6c8));
        cv.stroke(box, 2, ui::ink());
        for (size_t i = 0; i < lines.size(); ++i) drawText(cv, lines[i], w / 2.0f, by + 16 + 19.0f * i, st);
    }
    cv.pop();
    return cv;
}

// A shout caption: a spiky burst with a word.
Canvas burst(int w, int h, const std::string& word, Color c) {
    // The canvas has exactly the given size, with no margin around it, so w and h are also what
    // the burst covers when it is placed over a panel.
    Canvas cv(w, h);
    std::vector<Vec2> pts;
    // Twenty-four points 15 degrees apart alternate between full and 0.78 radius, which makes
    // twelve spikes. Width and height have their own radius, so the burst is an ellipse; the 3
    // taken off leaves room for the ink stroke. A 170 by 64 burst has radii 82 and 29.
    for (int i = 0; i < 24; ++i) {
        float a = i * 15 * 3.14159265f / 180, r = (i % 2) ? 0.78f : 1.0f;
        pts.push_back({w / 2.0f + std::cos(a) * (w / 2.0f - 3) * r, h / 2.0f + std::sin(a) * (h / 2.0f - 3) * r});
    }
    Shape s = polygon(pts);
    cv.fill(s, c);
    cv.stroke(s, 2.5f, ui::ink());
    drawText(cv, word, w / 2.0f, h / 2.0f, fitted(word, heading(h * 0.36f, ui::white(), ui::ink()), w * 0.7f));
    return cv;
}

// Puts the figure's own origin at (x, y). The translation has to come before the scale, or x and y
// would be multiplied by s too; the three helpers after this one keep the same order.
void monsterAt(Canvas& cv, int kind, float x, float y, float s, Pose p = Pose{}) {
    cv.push();
    cv.translate(x, y);
    cv.scale(s);
    drawMonster(cv, kind, p);
    cv.pop();
}

void keeperAt(Canvas& cv, float x, float y, float s, bool talking = false, bool flip = false) {
    cv.push();
    cv.translate(x, y);
    cv.scale(s);
    // Mirrored after the translation, so the figure turns about its own x and does not jump to the
    // other side of the frame.
    if (flip) cv.flipX();
    drawKeeper(cv, talking);
    cv.pop();
}

void sageAt(Canvas& cv, float x, float y, float s, bool talking = false) {
    cv.push();
    cv.translate(x, y);
    cv.scale(s);
    drawSage(cv, talking);
    cv.pop();
}

void bossAt(Canvas& cv, float x, float y, float s, bool hit = false) {
    cv.push();
    cv.translate(x, y);
    cv.scale(s);
    drawBoss(cv, 1, hit);
    cv.pop();
}

// The centres fall between 0.3 and 1.0 of the given h, and the sizes scale with h as well, so
// passing a smaller h lifts and shrinks the fog. With h * 0.8 in a 480 high frame the centres lie
// between about 115 and 384. The generator is local, so one scene's fog does not depend on
// another's.
void fogOver(Canvas& cv, float w, float h, float alpha, uint32_t seed) {
    Rng r(seed);
    for (int i = 0; i < 9; ++i) drawFog(cv, r.unit() * w, h * r.range(0.3f, 1.0f), h * r.range(0.18f, 0.32f), alpha);
}

// Sets just the face and leaves the other Pose fields at their defaults; callers that need a tilt
// set rot on the result. Going by the scenes, a positive lookX turns the eyes to the right.
Pose mood(Eyes e, Mouth m, float lookX = 0) {
    Pose p;
    p.eyes = e;
    p.mouth = m;
    p.lookX = lookX;
    return p;
}

}  // namespace

void addStory(Output& out) {
    // Slide 1: the happy valley.
    out.picture("CG/CG1_1.png", comic({185, 240, 0, 0, 303, 480}, "In Lattice Valley, monsters of seven colours lived in tidy rows.", [](Canvas& cv, float w, float h) {
        landscape(cv, 0, 0, w, h, Theme::Meadow, 11);
        // The grid and the monsters share their numbers: cells of 60 starting at (31, 200) have
        // their first centre at (61, 230), where monster 0 stands. Move or resize both together.
        lattice(cv, 31, 200, 4, 3, 60, ui::white(), hex(0xe0f6ff), 0.55f);
        // Laid out four to a row this reads 1 2 3 4, 5 6 7 1, 2 3 4 5, so no two neighbours,
        // across or down, have the same kind.
        int kinds[12] = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5};
        for (int i = 0; i < 12; ++i) monsterAt(cv, kinds[i], 61 + (i % 4) * 60.0f, 230 + (i / 4) * 60.0f, 0.95f, mood(i % 3 == 0 ? Eyes::Closed : Eyes::Open, Mouth::Smile));
    }));
    out.picture("CG/CG1_2.png", comic({459, 360, 303, 243, 563, 480, 166}, "", [](Canvas& cv, float w, float h) {
        // The burst "I'm Pip!" lands at (85 .. 255, 68 .. 132) of this frame.
        sky(cv, 0, 0, w, h, Theme::Meadow);
        hills(cv, 0, w, h * 0.75f, 12, 1.5f, 0.5f, hex(0x9be37a), hex(0x5ab04a), h);
        keeperAt(cv, 62, 228, 1.3f, true);
        monsterAt(cv, 5, 160, 200, 1.0f, mood(Eyes::Open, Mouth::Grin, -0.8f));
        monsterAt(cv, 7, 218, 212, 0.85f, mood(Eyes::Closed, Mouth::Smile));
    }));
    // The size must agree with the place noted in the panel above: 255 - 85 = 170 wide and 132 -
    // 68 = 64 high.
    out.picture("CG/CG1_2_1.png", burst(170, 64, "I'm Pip!", ui::gold()));
    out.picture("CG/CG1_3.png", comic({426, 131, 303, 0, 563, 243}, "Three in a row made them sparkle with joy.", [](Canvas& cv, float w, float h) {
        cv.fill(rect(0, 0, w, h), radial({w / 2, h / 2}, w * 0.7f, hex(0xfff8d0), hex(0xffc878)), 0.01f);
        // Three of the same kind, 70 apart about the middle of the frame; at a width of 260 they
        // stand at 60, 130 and 200. The sparkle is drawn after its monster so that it lies on top.
        for (int i = 0; i < 3; ++i) {
            monsterAt(cv, 4, w / 2 + (i - 1) * 70.0f, 100, 1.2f, mood(Eyes::Closed, Mouth::Grin));
            cv.fill(star(w / 2 + (i - 1) * 70.0f + 24, 62, 9, 3.5f, 4), ui::white());
        }
        for (int i = 0; i < 7; ++i) cv.fill(star(24 + i * 35.0f, 36 + (i % 2) * 110.0f, 6, 2.2f, 4), hex(0xfff27a));
    }));
    out.picture("CG/CG1_4.png", comic({659, 240, 563, 0, 800, 480}, "But one night, a grey fog rolled over the hills...", [](Canvas& cv, float w, float h) {
        landscape(cv, 0, 0, w, h, Theme::Forest, 14);
        fogOver(cv, w, h * 0.8f, 0.8f, 3);
        monsterAt(cv, 6, 75, 330, 1.2f, mood(Eyes::Worried, Mouth::Worried, 0.8f));
        monsterAt(cv, 3, 165, 350, 1.0f, mood(Eyes::Wide, Mouth::Open, 0.8f));
    }, true));

    // Slide 2: the Fog King scrambles the valley.
    out.picture("CG/CG2_1.png", comic({177, 240, 0, 0, 303, 480}, "The Fog King wanted every colour for himself!", [](Canvas& cv, float w, float h) {
        sky(cv, 0, 0, w, h, Theme::Volcano);
        fogOver(cv, w, h, 0.7f, 21);
        bossAt(cv, w / 2, 200, 2.3f);
        // The hills come last, so they cover the boss's lower part and he rises from behind them.
        hills(cv, 0, w, h * 0.82f, 15, 2, 1, hex(0x5a4a6a), hex(0x2a2036), h);
    }));
    out.picture("CG/CG2_2.png", comic({415, 359, 303, 243, 553, 480}, "He scrambled the lattices!", [](Canvas& cv, float w, float h) {
        sky(cv, 0, 0, w, h, Theme::Forest);
        // The remainders scatter the seven kinds in a fixed way, without a generator. For i = 3
        // the place is x = 36 + 213 % 168 = 81, y = 44 + 111 % 110 = 45, and the tilt is 159 % 60
        // - 30 = 9. Tilts stay between -30 and 29.
        for (int i = 0; i < 7; ++i) {
            Pose p = mood(Eyes::Dizzy, Mouth::Open);
            p.rot = (i * 53 % 60) - 30.0f;
            monsterAt(cv, i + 1, 36 + (i * 71 % 168), 44 + (i * 37 % 110), 0.9f, p);
        }
        for (int i = 0; i < 5; ++i) cv.fill(arc(40 + i * 40.0f, 150, 26, 2, 200, 320), {1, 1, 1, 0.6f});
    }));
    out.picture("CG/CG2_3.png", comic({671, 360, 553, 243, 800, 480}, "Friends were lost and mixed up.", [](Canvas& cv, float w, float h) {
        sky(cv, 0, 0, w, h, Theme::Forest);
        fogOver(cv, w, h, 0.5f, 23);
        monsterAt(cv, 1, 70, 120, 1.4f, mood(Eyes::Worried, Mouth::Worried, 0.6f));
        monsterAt(cv, 7, 180, 130, 1.3f, mood(Eyes::Worried, Mouth::Worried, -0.6f));
        // The tears sit 12 outside the centre of their monster, at 70 - 12 and 180 + 12, so they
        // have to move with it.
        cv.fill(ellipse(58, 122, 2.5f, 4), hex(0x7fd0ff));
        cv.fill(ellipse(192, 132, 2.5f, 4), hex(0x7fd0ff));
    }));
    out.picture("CG/CG2_4.png", comic({495, 129, 303, 0, 613, 243}, "Ice and stone covered the gardens.", [](Canvas& cv, float w, float h) {
        cv.fill(rect(0, 0, w, h), linear({0, 0}, hex(0xbfe6ff), {0, h}, hex(0x6fa8d8)), 0.01f);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 2; ++r) {
                float x = 30 + c * 50.0f, y = 50 + r * 70.0f;
                // Rocks take cells (0, 0), (3, 0) and (2, 1), counted as column and row; the other
                // seven hold a monster under ice. The pane is translucent and must be drawn after
                // its monster. It is 46 wide on a pitch of 50, which leaves a gap of 4.
                if ((c + r) % 3 == 0) rock(cv, x + 20, y + 30, 20, hex(0x9a94a6));
                else {
                    monsterAt(cv, 1 + (c * 2 + r) % 7, x + 20, y + 25, 0.8f, mood(Eyes::Worried, Mouth::Worried));
                    cv.fill(roundRect(x - 3, y - 2, 46, 50, 8), {0.85f, 0.95f, 1, 0.55f});
                    cv.stroke(roundRect(x - 3, y - 2, 46, 50, 8), 1.5f, hex(0x3d8ac0));
                }
            }
    }));
    out.picture("CG/CG2_5.png", comic({703.5f, 120.5f, 613, 0, 800, 243}, "", [](Canvas& cv, float w, float h) {
        cv.fill(rect(0, 0, w, h), radial({w / 2, h / 2}, w, hex(0xffe0a0), hex(0xff8a4a)), 0.01f);
        for (int i = 0; i < 16; ++i) {
            // The push and pop inside the loop keep the turns from adding up; sixteen steps of
            // 22.5 degrees close the circle. The rays reach 200 from the centre, past the corners
            // about 153 away, so their tips are clipped.
            cv.push();
            cv.translate(w / 2, h / 2);
            cv.rotate(i * 22.5f);
            cv.fill(polygon({{-6, -20}, {6, -20}, {0, -200}}), {1, 1, 1, 0.35f});
            cv.pop();
        }
        keeperAt(cv, w / 2, h + 20, 2.0f, true);
        // The words are part of the scene because this panel passes no text and so gets no caption
        // box.
        caption(cv, "Oh no!", w / 2, 40, 30, ui::white(), Align::Center, ui::ink());
    }));

    // Slide 3: the plan, and how to play.
    out.picture("CG/CG3_1.png", comic({224.5f, 243, 0, 243, 303, 480}, "Old Moss knew what to do: \"Match them home, Pip!\"", [](Canvas& cv, float w, float h) {
        landscape(cv, 0, 0, w, h, Theme::Meadow, 31);
        sageAt(cv, 85, h + 4, 1.15f, true);
        keeperAt(cv, 215, h + 4, 1.1f, false, true);
    }, true));
    out.picture("CG/CG3_2.png", comic({433, 359.5f, 303, 243, 605, 480}, "Cross four lands...", [](Canvas& cv, float w, float h) {
        cv.fill(rect(0, 0, w, h), hex(0xf5e6b8), 0.01f);
        Theme t[4] = {Theme::Meadow, Theme::Beach, Theme::Forest, Theme::Volcano};
        // Four strips of 56 with gaps of 4 take 236 units; in this 302 wide frame they start at
        // 33.
        const float left = (w - 236) / 2;
        for (int i = 0; i < 4; ++i) {
            float x = left + i * 60.0f;
            // Drawing each land on its own small canvas crops it to the strip, whatever
            // landscape() draws beyond the edges.
            Canvas land(56, 120);
            landscape(land, 0, 0, 56, 120, t[i], 40 + i);
            cv.draw(land, x, 30);
            cv.stroke(rect(x, 30, 56, 120), 2, ui::ink());
        }
        cv.fill(polyline({{left + 26, 160}, {left + 86, 140}, {left + 146, 165}, {left + 206, 140}}, 2.5f), ui::red());
    }));
    out.picture("CG/CG3_3.png", comic({702.5f, 360, 605, 243, 800, 480}, "...and undo the Fog King's mess.", [](Canvas& cv, float w, float h) {
        cv.fill(rect(0, 0, w, h), radial({w / 2, h / 3}, w, hex(0xe4dcff), hex(0x8e7ad6)), 0.01f);
        sageAt(cv, w / 2, h + 40, 2.3f, true);
    }));
    out.picture("CG/CG3_4.png", comic({185, 128, 0, 0, 197, 243}, "Swap...", [](Canvas& cv, float w, float h) {
        cv.fill(rect(0, 0, w, h), hex(0xdff3ff), 0.01f);
        monsterAt(cv, 2, w / 2, 70, 1.1f, mood(Eyes::Open, Mouth::Open));
        monsterAt(cv, 5, w / 2, 140, 1.1f);
        // The right arrow points down, with its tip at 136, and the left one up, with its tip at
        // 74, so together they show the two monsters changing places.
        cv.fill(polyline({{w / 2 + 34, 80}, {w / 2 + 34, 130}}, 3), ui::orange());
        cv.fill(polygon({{w / 2 + 26, 124}, {w / 2 + 42, 124}, {w / 2 + 34, 136}}), ui::orange());
        cv.fill(polygon({{w / 2 - 42, 86}, {w / 2 - 26, 86}, {w / 2 - 34, 74}}), ui::orange());
        cv.fill(polyline({{w / 2 - 34, 80}, {w / 2 - 34, 130}}, 3), ui::orange());
    }));
    out.picture("CG/CG3_5.png", comic({378, 128, 197, 0, 398, 243}, "...match...", [](Canvas& cv, float w, float h) {
        cv.fill(rect(0, 0, w, h), hex(0xfff0d8), 0.01f);
        for (int i = 0; i < 3; ++i) monsterAt(cv, 3, w / 2, 50 + i * 55.0f, 0.95f, mood(Eyes::Closed, Mouth::Grin));
        for (int i = 0; i < 4; ++i) cv.fill(star(20 + (i % 2) * 100.0f, 60 + i * 40.0f, 7, 2.5f, 4), hex(0xffd23f));
    }));
    // The bursts land at the top of this frame and the next's bottom, over their own frames.
    out.picture("CG/CG3_6.png", comic({554, 128, 398, 0, 525, 243, 156}, "", [](Canvas& cv, float w, float h) {
        // This panel rests with its centre at 554, to the right of its frame, which ends at 525.
        // The picture is therefore 2 * 156 = 312 wide, with the frame in its left 127 columns and
        // nothing in the rest.
        cv.fill(rect(0, 0, w, h), radial({w / 2, 150}, 120, hex(0xfff6a0), hex(0xff7a2a)), 0.01f);
        cv.fill(star(w / 2, 150, 54, 22, 10), {1, 1, 1, 0.85f});
        cv.push();
        cv.translate(w / 2, 150);
        iconBomb(cv, 0, 0, 28);
        cv.pop();
    }));
    out.picture("CG/CG3_Str_1.png", burst(120, 60, "Boom!", ui::red()));
    // The 136 equals 661 - 525, the reach the frame already has, so the picture starts right at
    // the frame's left edge. A smaller value would change nothing; a larger one would push the
    // frame inwards.
    out.picture("CG/CG3_7.png", comic({661, 128, 525, 0, 659, 243, 136}, "", [](Canvas& cv, float w, float h) {
        cv.fill(rect(0, 0, w, h), radial({w / 2, 100}, 130, hex(0xe6fbff), hex(0x5ab0e0)), 0.01f);
        cv.push();
        cv.translate(w / 2, 100);
        cv.scale(1.7f);
        drawCrystal(cv, 3, 0.4f);
        cv.pop();
    }));
    out.picture("CG/CG3_Str_2.png", burst(124, 60, "Merge!", ui::blue()));
    out.picture("CG/CG3_8.png", comic({729.5f, 128, 659, 0, 800, 243}, "", [](Canvas& cv, float w, float h) {
        cv.fill(rect(0, 0, w, h), radial({w / 2, 100}, 150, hex(0xfff8d0), hex(0x8fd870)), 0.01f);
        keeperAt(cv, w / 2, 250, 1.6f, true);
    }));
    out.picture("CG/CG3_Str_3.png", burst(124, 60, "Let's go!", ui::green()));

    // Slide 4: off on the adventure.
    out.picture("CG/CG4_1.png", comic({150.5f, 331, 0, 182, 301, 480}, "The monsters cheered for Pip.", [](Canvas& cv, float w, float h) {
        landscape(cv, 0, 0, w, h, Theme::Meadow, 41);
        for (int i = 0; i < 7; ++i) monsterAt(cv, i + 1, 30 + i * 40.0f, 180 + (i % 2) * 12.0f, 0.9f, mood(Eyes::Closed, Mouth::Grin));
        // Drawn after the row, so the keeper stands in front of the fourth monster, which shares
        // the middle of the frame.
        keeperAt(cv, w / 2, 175, 0.9f, true);
    }));
    out.picture("CG/CG4_2.png", comic({646.5f, 169.5f, 493, 0, 800, 339}, "Far away, the Fog King was waiting...", [](Canvas& cv, float w, float h) {
        landscape(cv, 0, 0, w, h, Theme::Volcano, 42);
        fogOver(cv, w, h * 0.6f, 0.55f, 43);
        bossAt(cv, w / 2, 130, 1.3f);
    }, true));
    // This frame is the whole 800 by 480 screen with its centre at (400, 240), so picture and
    // frame coincide and the scene can use screen columns directly.
    out.picture("CG/CG4_3.png", comic({400, 240, 0, 0, 800, 480}, "Help Pip bring the colours back to Lattice Valley!", [](Canvas& cv, float w, float h) {
        landscape(cv, 0, 0, w, h, Theme::Meadow, 44);
        cv.fill(circle(400, 520, 300), radial({400, 300}, 320, hex(0xb8f09a), hex(0x4fae3a)));
        keeperAt(cv, 400, 330, 1.6f, true);
        for (int i = 0; i < 7; ++i) {
            float x = 130 + i * 90.0f + (i >= 3 ? 90.0f : 0.0f);
            // Kind 4 is left out of the row because it would stand where the keeper is; it is
            // drawn after the loop instead, lower down and in front of the keeper.
            if (i == 3) continue;
            monsterAt(cv, i + 1, x, 360 - std::fabs(i - 3.0f) * 8, 1.5f, mood(i % 2 ? Eyes::Closed : Eyes::Open, Mouth::Grin));
        }
        monsterAt(cv, 4, 400, 392, 1.3f, mood(Eyes::Open, Mouth::Grin));
        caption(cv, "Your adventure begins!", 400, 450, 40, ui::gold(), Align::Center, hex(0x3a1250));
    }, true));
}

}  // namespace art
