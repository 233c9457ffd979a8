/*
 * Draws the difficulty picture on one canvas of 1400 by 760 pixels and writes it as a PNG. Two
 * panels share a horizontal scale of 60 equal level slots: win rates above, the stars of the wins
 * below, and a legend at the foot. Small lambdas in Draw_Difficulty turn level numbers and
 * percentages into pixels. Later shapes cover earlier ones, so the order of drawing is part of the
 * result: chapter bands, grid, bars and dots, then the chapter lines and the axis.
 */
#include "Chart.h"

#include <algorithm>
#include <cstdio>

#include "raster/Canvas.h"
#include "raster/Png.h"
#include "raster/Text.h"
#include "level_data/Level_Codes.h"

namespace autoplay {

namespace {

using art::Canvas;
using art::Color;
using art::hex;

// The names and the colours are both indexed by the mode number, 1 score to 7 boss, with entry 0
// for an unknown mode. Keep the two tables in the same order, or the legend would put a wrong name
// beside a colour.
const char* const kModeNames[8] = {"?", "score", "time", "count", "merge", "unlock", "collect", "boss"};
const Color kModeColour[8] = {hex(0x999999), hex(0x3b7dd8), hex(0x17a2a2), hex(0xf08a24),
                              hex(0x9b59b6), hex(0x6cc3ee), hex(0xc9a227), hex(0xd9433b)};
const Color kInk = hex(0x2b2b33), kGrid = hex(0xd8d8e0), kPaper = hex(0xffffff);
const Color kStar[3] = {hex(0xd9d9de), hex(0xa8aab8), hex(0xf2c230)};

constexpr int kW = 1400, kH = 760;
constexpr float kLeft = 70, kRight = 1370;
constexpr float kTop = 96, kBottom = 420;       // win rate: 100 % at the top, 0 at the bottom
constexpr float kStarsTop = 492, kStarsBottom = 632;

art::TextStyle Style(float size, bool bold = false, Color c = kInk) {
    art::TextStyle s;
    s.face = bold ? art::FontFace::Bold : art::FontFace::Regular;
    s.size = size;
    s.fill = art::solid(c);
    return s;
}

// `width` is the full stroke width; the segment is given half of it.
void Line(Canvas& cv, float x0, float y0, float x1, float y1, float width, Color c) {
    cv.fill(art::segment({x0, y0}, {x1, y1}, width / 2), c);
}

// Dashes of 5 pixels with gaps of 5; the last one is cut at x1 so that it does not run into the
// next chapter.
void Dashed(Canvas& cv, float x0, float x1, float y, float width, Color c) {
    for (float x = x0; x < x1; x += 10) Line(cv, x, y, std::min(x + 5, x1), y, width, c);
}

}  // namespace

bool Draw_Difficulty(const std::string& path, const std::string& resources, const std::vector<Chart_Level>& levels,
                     const double chapter_aims[4]) {
    // The fonts must be open before any text is drawn or measured. When they are missing the
    // function leaves here, before a canvas exists, and no picture is written.
    if (!art::initFonts(resources + "/Fonts/DejaVuSans.ttf", resources + "/Fonts/DejaVuSans-Bold.ttf")) {
        std::fprintf(stderr, "autoplay: no fonts under %s/Fonts\n", resources.c_str());
        return false;
    }
    Canvas cv(kW, kH);
    cv.fillAll(art::solid(kPaper));
    // 1300 pixels over 60 levels give a slot of about 21.7. Level 1 starts at x = 70, and x_of(61)
    // is 1370, the right edge, which the chapter loops use as the end of chapter 4.
    const float slot = (kRight - kLeft) / 60;
    auto x_of = [&](int level) { return kLeft + slot * (level - 1); };
    // Percentages grow upwards while y grows downwards: 0 % is at 420, 50 % at 420 - 0.5 * 324 =
    // 258 and 100 % at 96.
    auto y_win = [&](double per_cent) { return kBottom - static_cast<float>(per_cent) / 100 * (kBottom - kTop); };
    auto y_star = [&](double per_cent) {
        return kStarsBottom - static_cast<float>(per_cent) / 100 * (kStarsBottom - kStarsTop);
    };

    art::drawText(cv, "Win rate per level", kLeft, 26, Style(22, true), art::Align::Left);
    art::drawText(cv, "bars: the casual player (goal-aware policy), coloured by mode;  dots: the strong player "
                      "(planning bot);  per chapter: its mean (solid) and the aim (dashed)",
                  kLeft, 52, Style(13), art::Align::Left);

    // Chapters: a band each, named, with their mean and aim.
    static const char* const kChapter[4] = {"chapter 1: the meadow", "chapter 2: the beach", "chapter 3: the forest",
                                            "chapter 4: the volcano"};
    // Fifteen levels to a chapter: ch = 1 covers levels 16 to 30, from x = 395 to x = 720. Only
    // the second and fourth get a tinted band, which starts 20 pixels above the win panel so that
    // it also lies behind the chapter's name.
    for (int ch = 0; ch < 4; ++ch) {
        const float x0 = x_of(ch * 15 + 1), x1 = x_of(ch * 15 + 16);
        if (ch % 2 == 1) {
            cv.fill(art::rect(x0, kTop - 20, x1 - x0, kBottom - kTop + 20), hex(0xf3f4f8));
            cv.fill(art::rect(x0, kStarsTop, x1 - x0, kStarsBottom - kStarsTop), hex(0xf3f4f8));
        }
        art::drawText(cv, kChapter[ch], (x0 + x1) / 2, kTop - 10, Style(12, true, hex(0x6b6b78)));
    }
    for (int p = 0; p <= 100; p += 25) {
        Line(cv, kLeft, y_win(p), kRight, y_win(p), 1, kGrid);
        art::drawText(cv, std::to_string(p) + " %", kLeft - 8, y_win(p), Style(12), art::Align::Right);
    }
    for (const Chart_Level& l : levels) {
        if (l.level < 1 || l.level > 60) continue;
        const float x = x_of(l.level) + slot * 0.15f, w = slot * 0.7f;
        // The clamp keeps the index inside the table: a negative mode is drawn grey like an
        // unknown one, and one above 7 takes the last colour.
        const Color c = kModeColour[std::clamp(l.mode, 0, 7)];
        const float top = y_win(l.casual_win);
        cv.fill(art::rect(x, top, w, kBottom - top), c);
        // A negative rate means that the strong player did not play the level, so there is no dot;
        // a rate of 0 is a real result and puts its dot on the axis.
        if (l.strong_win >= 0) {
            const float cx = x + w / 2, cy = y_win(l.strong_win);
            cv.fill(art::circle(cx, cy, 4.5f), kInk);
            cv.fill(art::circle(cx, cy, 2.5f), kPaper);
        }
        if (l.level % 5 == 0 || l.level == 1)
            art::drawText(cv, std::to_string(l.level), x + w / 2, kBottom + 14, Style(11));
    }
    for (int ch = 0; ch < 4; ++ch) {
        double sum = 0;
        int n = 0;
        // Integer division finds the chapter: level 15 gives 14 / 15 = 0, level 16 gives 1. `n`
        // counts the levels present in the list, so a chapter played in part is averaged over
        // those alone, and one without levels shows only its dashed aim.
        for (const Chart_Level& l : levels)
            if ((l.level - 1) / 15 == ch) sum += l.casual_win, ++n;
        const float x0 = x_of(ch * 15 + 1), x1 = x_of(ch * 15 + 16);
        if (n) Line(cv, x0, y_win(sum / n), x1, y_win(sum / n), 2.5f, kInk);
        Dashed(cv, x0, x1, y_win(chapter_aims[ch]), 2, hex(0x6b6b78));
    }
    Line(cv, kLeft, kBottom, kRight, kBottom, 1.5f, kInk);
    art::drawText(cv, "level", kRight, kBottom + 30, Style(12), art::Align::Right);

    // Stars of the casual player's wins, stacked; the strong player's three-star share as a tick.
    art::drawText(cv, "Stars of the casual player's wins: one, two, three stars (stacked);  tick: the strong "
                      "player's games with three stars",
                  kLeft, kStarsTop - 22, Style(13), art::Align::Left);
    for (int p = 0; p <= 100; p += 50) {
        Line(cv, kLeft, y_star(p), kRight, y_star(p), 1, kGrid);
        art::drawText(cv, std::to_string(p) + " %", kLeft - 8, y_star(p), Style(12), art::Align::Right);
    }
    for (const Chart_Level& l : levels) {
        if (l.level < 1 || l.level > 60) continue;
        const float x = x_of(l.level) + slot * 0.15f, w = slot * 0.7f;
        double base = 0;
        for (int n = 0; n < 3; ++n) {
            // `base` is the share already stacked below this piece. With 50, 30 and 20 per cent
            // the pieces span y 632 to 562, 562 to 520 and 520 to 492. A level without wins has
            // three zero shares, and pieces of 0.2 pixels or less are left out.
            const float y0 = y_star(base + l.casual_stars[n]), y1 = y_star(base);
            if (y1 - y0 > 0.2f) cv.fill(art::rect(x, y0, w, y1 - y0), kStar[n]);
            base += l.casual_stars[n];
        }
        if (l.strong_three >= 0) Line(cv, x - 1, y_star(l.strong_three), x + w + 1, y_star(l.strong_three), 3, kInk);
        if (l.level % 5 == 0 || l.level == 1)
            art::drawText(cv, std::to_string(l.level), x + w / 2, kStarsBottom + 14, Style(11));
    }
    Line(cv, kLeft, kStarsBottom, kRight, kStarsBottom, 1.5f, kInk);

    // The legend: the modes' colours and the stars' shades.
    float lx = kLeft;
    const float ly = kH - 52;
    // Every mode from First to Last indexes the colour and name tables without a clamp here, so a
    // new mode needs an entry in both. Each entry moves `lx` on by its measured text width, which
    // keeps longer names from overlapping the next swatch.
    for (int mode = Mode::First; mode <= Mode::Last; ++mode) {
        cv.fill(art::roundRect(lx, ly - 9, 18, 18, 3), kModeColour[mode]);
        art::drawText(cv, kModeNames[mode], lx + 26, ly, Style(14), art::Align::Left);
        lx += 36 + art::textWidth(kModeNames[mode], Style(14)) + 24;
    }
    static const char* const kStarNames[3] = {"1 star", "2 stars", "3 stars"};
    lx += 40;
    for (int n = 0; n < 3; ++n) {
        cv.fill(art::roundRect(lx, ly - 9, 18, 18, 3), kStar[n]);
        art::drawText(cv, kStarNames[n], lx + 26, ly, Style(14), art::Align::Left);
        lx += 36 + art::textWidth(kStarNames[n], Style(14)) + 24;
    }
    return art::writePng(path, cv);
}

}  // namespace autoplay
