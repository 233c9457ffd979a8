// Full-screen backdrops (Picture/) and the tile maps (TMX/): the board's cell
// pattern per chapter and the level map's scattered decoration.
#include <cmath>
#include <sstream>
#include <string>

#include "Creatures.h"
#include "Output.h"
#include "Scenery.h"
#include "Widgets.h"

namespace art {

namespace {

// The 60 level points used when the map-button file is not there yet: a winding
// road over the 3200-unit map (design units, y up).
std::vector<std::pair<float, float>> defaultPoints() {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < 60; ++i) {
        float x = 70 + i * (3060.0f / 59);
        float y = 240 + 120 * std::sin(i * 0.55f) + 30 * std::sin(i * 1.7f);
        p.emplace_back(x, y);
    }
    return p;
}

Canvas fightBackdrop(int chapter) {
    Canvas cv(800, 480);
    landscape(cv, 0, 0, 800, 480, themeOfChapter(chapter), 100 + chapter);
    // Soften behind the board so the pieces stand out.
    cv.fill(roundRect(180, 20, 560, 440, 30), {1, 1, 1, chapter == 3 ? 0.08f : 0.12f}, 20);
    return cv;
}

// The whole 3200-unit level map, cut into its four backdrops afterwards.
Canvas mapStrip(const std::vector<std::pair<float, float>>& pts) {
    Canvas big(3200, 480);
    for (int c = 1; c <= 4; ++c) {
        Canvas part(1000, 480);
        landscape(part, 0, 0, 1000, 480, themeOfChapter(c), 200 + c);
        // Each land fades in over the end of the one before, so they blend into each other.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 1000; ++x) {
                float a = 1;
                if (c > 1 && x < 200) a = x / 200.0f;
                float* p = part.pixel(x, y);
                for (int k = 0; k < 4; ++k) p[k] *= a;
            }
        big.draw(part, (c - 1) * 800.0f - 100, 0);
    }
    // The road through every level button (map y is up; pictures are y down).
    std::vector<Vec2> road;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 p0 = {pts[i > 0 ? i - 1 : i].first, 480 - pts[i > 0 ? i - 1 : i].second};
        Vec2 p1 = {pts[i].first, 480 - pts[i].second};
        Vec2 p2 = {pts[i + 1 < pts.size() ? i + 1 : i].first, 480 - pts[i + 1 < pts.size() ? i + 1 : i].second};
        Vec2 p3 = {pts[i + 2 < pts.size() ? i + 2 : (i + 1 < pts.size() ? i + 1 : i)].first,
                   480 - pts[i + 2 < pts.size() ? i + 2 : (i + 1 < pts.size() ? i + 1 : i)].second};
        if (i + 1 >= pts.size()) break;
        for (int k = 0; k < 10; ++k) {  // Catmull-Rom through the points
            float t = k / 10.0f, t2 = t * t, t3 = t2 * t;
            road.push_back({0.5f * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 + (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3),
                            0.5f * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 + (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3)});
        }
    }
    if (!pts.empty()) road.push_back({pts.back().first, 480 - pts.back().second});
    if (road.size() >= 2) {
        big.fill(moved(polyline(road, 17), 0, 4), {0.2f, 0.1f, 0.05f, 0.25f}, 4);
        big.fill(polyline(road, 17), hex(0xa87444));
        big.fill(polyline(road, 13), hex(0xe8c48a));
        for (size_t i = 0; i < road.size(); i += 3) big.fill(ellipse(road[i].x, road[i].y, 4, 2.5f), hex(0xd2a468));
    }
    return big;
}

Canvas cut(const Canvas& big, int x0, int w) {
    Canvas c(w, big.height());
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < w; ++x) std::copy_n(big.pixel(x0 + x, y), 4, c.pixel(x, y));
    return c;
}

// Board cells: two tiles, light and dark, drawn as soft rounded wells.
Canvas fightTiles(int chapter) {
    Color light[5] = {{}, hex(0xf6fff0), hex(0xfffaf0), hex(0xeef0ff), hex(0xfff3ec)};
    Color dark[5] = {{}, hex(0xcbe9b8), hex(0xf2dcae), hex(0xbcc5ec), hex(0xeac6b4)};
    Canvas cv(120, 60);
    for (int t = 0; t < 2; ++t) {
        Color c = t ? dark[chapter] : light[chapter];
        Shape cell = roundRect(t * 60.0f + 1, 1, 58, 58, 10);
        cv.fill(cell, linear({0, 0}, withAlpha(c, 0.88f), {0, 60}, withAlpha(shade(c, -0.06f), 0.88f)));
        cv.stroke(cell, 1.2f, {1, 1, 1, 0.7f});
        cv.fill(roundRect(t * 60.0f + 4, 3, 52, 6, 3), {1, 1, 1, 0.35f});  // a soft light along the top
    }
    return cv;
}

std::string tmx(int cols, int rows, int tw, int th, const std::string& image, int imgW, int imgH, int tileCount,
                const std::vector<int>& gids) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o << "<map version=\"1.0\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << cols << "\" height=\"" << rows
      << "\" tilewidth=\"" << tw << "\" tileheight=\"" << th << "\">\n";
    o << " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"" << tw << "\" tileheight=\"" << th << "\" tilecount=\"" << tileCount
      << "\" columns=\"" << imgW / tw << "\">\n";
    o << "  <image source=\"" << image << "\" width=\"" << imgW << "\" height=\"" << imgH << "\"/>\n";
    o << " </tileset>\n";
    o << " <layer name=\"ground\" width=\"" << cols << "\" height=\"" << rows << "\">\n  <data encoding=\"csv\">\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) o << gids[r * cols + c] << ((r == rows - 1 && c == cols - 1) ? "" : ",");
        o << "\n";
    }
    o << "  </data>\n </layer>\n</map>\n";
    return o.str();
}

// Eight decorations of 40 x 40 for the level map.
Canvas mapTiles() {
    Canvas cv(320, 40);
    for (int i = 0; i < 8; ++i) {
        cv.push();
        cv.translate(i * 40.0f + 20, 20);
        switch (i) {
            case 0: flower(cv, -7, 6, 6, hex(0xff8fb8)); flower(cv, 8, 10, 5, ui::white()); flower(cv, 2, -6, 5, hex(0xffe14a)); break;
            case 1: {
                Shape bush = unite(unite(circle(-8, 6, 10), circle(8, 6, 10)), circle(0, -3, 11));
                cv.outline(bush, 1.2f, withAlpha(ui::ink(), 0.7f));
                cv.fill(bush, radial({-4, -8}, 22, hex(0x8fe07a), hex(0x3f9a3a)));
                break;
            }
            case 2: rock(cv, -2, 8, 11, hex(0xa8a2b0)); break;
            case 3: {  // mushroom
                cv.fill(roundRect(-3, 0, 6, 14, 3), hex(0xfff2dc));
                Shape cap = intersect(circle(0, 2, 13), rect(-14, -12, 28, 14));
                cv.outline(cap, 1.2f, withAlpha(ui::ink(), 0.7f));
                cv.fill(cap, hex(0xe8383d));
                cv.fill(circle(-5, -4, 2.2f), ui::white());
                cv.fill(circle(5, -6, 1.8f), ui::white());
                break;
            }
            case 4: {  // grass tufts
                for (int k = -2; k <= 2; ++k) cv.fill(polygon({{k * 6.0f - 2, 16}, {k * 6.0f + 2, 16}, {k * 6.0f + k * 1.5f, -2 - (k % 2) * 5.0f}}), hex(0x4fae3a));
                break;
            }
            case 5: {  // shell
                Shape s = intersect(circle(0, 10, 14), rect(-15, -5, 30, 15));
                cv.outline(s, 1.2f, withAlpha(ui::ink(), 0.6f));
                cv.fill(s, hex(0xffc8b0));
                for (int k = -2; k <= 2; ++k) cv.fill(segment({0, 10}, {k * 6.0f, -2}, 0.7f), hex(0xd88a70));
                break;
            }
            case 6: {  // glowing crystal
                cv.fill(circle(0, 4, 14), radial({0, 4}, 14, {0.6f, 1, 1, 0.5f}, {0.6f, 1, 1, 0}));
                cv.fill(polygon({{0, -12}, {6, 0}, {3, 14}, {-3, 14}, {-6, 0}}), hex(0x7fe3ff));
                cv.stroke(polygon({{0, -12}, {6, 0}, {3, 14}, {-3, 14}, {-6, 0}}), 1.2f, hex(0x1d6a8a));
                break;
            }
            default: {  // ember rock
                rock(cv, 0, 8, 10, hex(0x5a3a3a));
                cv.fill(circle(3, 2, 3), hex(0xff7a2a));
                break;
            }
        }
        cv.pop();
    }
    return cv;
}

}  // namespace

void addBackdrops(Output& out, const Inputs& in) {
    for (int c = 1; c <= 4; ++c) out.picture("Picture/BackGround_" + std::to_string(c) + ".png", fightBackdrop(c));
    std::vector<std::pair<float, float>> pts = in.buttonPoints.size() == 60 ? in.buttonPoints : defaultPoints();
    Canvas strip = mapStrip(pts);
    for (int c = 1; c <= 4; ++c) out.picture("Picture/GuanQiaChouse_BG_" + std::to_string(c) + ".png", cut(strip, (c - 1) * 800, 800));

    // Board backdrops, one per chapter: 9 x 7 cells of 60, a checkerboard of two tiles.
    for (int c = 1; c <= 4; ++c) {
        std::vector<int> g;
        for (int r = 0; r < 7; ++r)
            for (int col = 0; col < 9; ++col) g.push_back(1 + ((r + col) % 2));
        std::string img = "Fight_tiles_" + std::to_string(c) + ".png";
        out.picture("TMX/" + img, fightTiles(c));
        out.text("TMX/Fight_" + std::to_string(c) + ".tmx", tmx(9, 7, 60, 60, img, 120, 60, 2, g));
    }

    // One board backdrop per level with its holes left open, so the picture under the
    // board matches the board's shape; level n uses its chapter's cells.
    for (const auto& [level, holes] : in.levelHoles) {
        if (level < 1 || level > 99) continue;
        int chapter = std::min(4, std::max(1, (level - 1) / 15 + 1));
        std::vector<int> g;
        for (int r = 0; r < 7; ++r)
            for (int col = 0; col < 9; ++col) {
                bool hole = false;
                for (auto& h : holes) hole = hole || (h.first == col && h.second == 6 - r);  // map rows run top down
                g.push_back(hole ? 0 : 1 + ((r + col) % 2));
            }
        out.text("TMX/Level_" + std::to_string(level) + ".tmx", tmx(9, 7, 60, 60, "Fight_tiles_" + std::to_string(chapter) + ".png", 120, 60, 2, g));
    }

    // Level-map decoration: 80 x 12 tiles of 40, kept clear of the road and the buttons.
    std::vector<int> g(80 * 12, 0);
    Rng r(4242);
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 80; ++col) {
            float cx = col * 40 + 20, cy = 480 - (row * 40 + 20);  // map coordinates, y up
            bool clear = true;
            for (auto& p : pts)
                if (std::fabs(p.first - cx) < 70 && std::fabs(p.second - cy) < 60) clear = false;
            if (row < 3) clear = false;  // keep the heads-up bar's strip free
            if (!clear || r.unit() > 0.16f) continue;
            int land = col / 20;
            int pick;
            switch (land) {
                case 0: { int opts[4] = {1, 2, 4, 5}; pick = opts[r.next() % 4]; break; }
                case 1: { int opts[3] = {6, 3, 5}; pick = opts[r.next() % 3]; break; }
                case 2: { int opts[3] = {4, 7, 2}; pick = opts[r.next() % 3]; break; }
                default: { int opts[2] = {8, 3}; pick = opts[r.next() % 2]; break; }
            }
            g[row * 80 + col] = pick;
        }
    out.picture("TMX/lvSelect_tiles.png", mapTiles());
    out.text("TMX/lvSelect.tmx", tmx(80, 12, 40, 40, "lvSelect_tiles.png", 320, 40, 8, g));
}

}  // namespace art
