/*
 * Packs images into one texture and keeps an XML list of where each frame landed. writeSheet calls
 * pack, writes the PNG, then writes a line per frame from the placements; readSheet turns that
 * text back into placement records. Packing sorts indices rather than frames, so the placements
 * stay aligned with the input. The reader is a plain text search for the tags and attributes the
 * writer emits, not an XML parser, so both have to change together.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>

#include "Png.h"

namespace art {

namespace {
constexpr int kPad = 2;  // transparent gap, so filtering never bleeds a neighbour in

std::string attr(const std::string& tag, const std::string& name) {
    // The leading space stops a short name such as h from matching the end of a longer attribute
    // name.
    std::string key = " " + name + "=\"";
    size_t p = tag.find(key);
    if (p == std::string::npos) return {};
    p += key.size();
    size_t e = tag.find('"', p);
    return tag.substr(p, e - p);
}

std::string escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '&') o += "&amp;";
        else if (c == '"') o += "&quot;";
        else if (c == '<') o += "&lt;";
        else o += c;
    }
    return o;
}
}  // namespace

Canvas pack(const std::vector<Frame>& frames, std::vector<Placed>& placed) {
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Similar heights share a shelf and waste less of it; the stable sort keeps equal heights in
    // input order, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return frames[a].image.height() > frames[b].image.height();
    });
    double area = 0;
    int widest = 0;
    for (const Frame& f : frames) {
        area += double(f.image.width() + kPad) * (f.image.height() + kPad);
        widest = std::max(widest, f.image.width() + kPad);
    }
    // Ten 30 by 30 frames cover 10240 with their gaps; the root times 1.05 gives 107, which ends
    // up as a width of 128.
    int W = std::max(widest, (int)std::ceil(std::sqrt(area) * 1.05));
    W = std::min(std::max(W, 64), 4096);
    W = (W + 63) / 64 * 64;
    placed.assign(frames.size(), {});
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        int w = frames[i].image.width(), h = frames[i].image.height();
        if (x + w > W) {
            x = 0;
            y += shelf + kPad;
            shelf = 0;
        }
        placed[i] = {frames[i].name, x, y, w, h};
        x += w + kPad;
        shelf = std::max(shelf, h);
    }
    int H = y + shelf;
    // The height goes up to a multiple of 4; with no frames the texture is still 64 by 4.
    H = (H + 3) / 4 * 4;
    Canvas tex(W, std::max(H, 4));
    for (size_t i = 0; i < frames.size(); ++i) {
        const Canvas& src = frames[i].image;
        for (int yy = 0; yy < src.height(); ++yy)
            for (int xx = 0; xx < src.width(); ++xx) {
                const float* s = src.pixel(xx, yy);
                float* d = tex.pixel(placed[i].x + xx, placed[i].y + yy);
                for (int k = 0; k < 4; ++k) d[k] = s[k];
            }
    }
    return tex;
}

bool writeSheet(const std::string& dir, const std::string& stem, const std::vector<Frame>& frames) {
    std::vector<Placed> placed;
    Canvas tex = pack(frames, placed);
    // Written first, so a failed image stops the list from being written.
    if (!writePng(dir + "/" + stem + ".png", tex)) return false;
    std::ofstream out(dir + "/" + stem + ".plist");
    out << "<sheet texture=\"" << stem << ".png\">\n";
    for (const Placed& p : placed)
        out << "  <frame name=\"" << escape(p.name) << "\" x=\"" << p.x << "\" y=\"" << p.y << "\" w=\"" << p.w
            << "\" h=\"" << p.h << "\"/>\n";
    out << "</sheet>\n";
    return bool(out);
}

bool readSheet(const std::string& plistPath, std::string& texture, std::vector<Placed>& frames) {
    std::ifstream in(plistPath);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    size_t p = text.find("<sheet");
    if (p == std::string::npos) return false;
    texture = attr(text.substr(p, text.find('>', p) - p), "texture");
    frames.clear();
    while ((p = text.find("<frame", p)) != std::string::npos) {
        size_t e = text.find('>', p);
        std::string tag = text.substr(p, e - p);
        frames.push_back({attr(tag, "name"), std::atoi(attr(tag, "x").c_str()), std::atoi(attr(tag, "y").c_str()),
                          std::atoi(attr(tag, "w").c_str()), std::atoi(attr(tag, "h").c_str())});
        // A tag without '>' makes e npos, and the next find then ends the loop.
        p = e;
    }
    return true;
}

}  // namespace art
