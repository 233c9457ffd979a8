// Glyph masks from FreeType composited through the canvas's transform.
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace art {

namespace {

FT_Library gLib = nullptr;
std::mutex gFontMutex;  // one FreeType face is shared by the drawing threads
FT_Face gFaces[2] = {nullptr, nullptr};

// The lead byte tells how many bytes follow, and each of those adds six bits: C3 A9 gives 3, then
// 3 * 64 + 41 = 233. Malformed input is not rejected: a stray continuation byte passes through as
// its own value, and a cut-off sequence yields what was read.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        uint32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) { cp = c & 0x07; extra = 3; }
        else if (c >= 0xE0) { cp = c & 0x0F; extra = 2; }
        else if (c >= 0xC0) { cp = c & 0x1F; extra = 1; }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (s[i] & 0x3F);
        out.push_back(cp);
    }
    return out;
}

// An alpha mask of one line at a pixel size, with the pen origin inside it.
struct Mask {
    int w = 0, h = 0;
    float originX = 0, baseline = 0, advance = 0, capHeight = 0;
    std::vector<float> a;
};

Mask renderLine(const std::string& text, FontFace face, float px, float trackingPx) {
    // The face holds the current size and a single glyph slot, so setting the size, loading and
    // copying must happen under one lock.
    std::lock_guard<std::mutex> lock(gFontMutex);
    Mask m;
    FT_Face f = gFaces[face == FontFace::Bold ? 1 : 0];
    if (!f) return m;
    // FreeType takes the size in 64ths of a point; at 72 dpi a point is a pixel, so 20 pixels are
    // passed as 1280.
    FT_Set_Char_Size(f, 0, (FT_F26Dot6)std::lround(px * 64), 72, 72);
    std::vector<uint32_t> cps = decodeUtf8(text);
    // First pass: extent.
    struct G { int x, y, w, h; std::vector<unsigned char> bits; int pitch; };
    std::vector<G> glyphs;
    float pen = 0;
    FT_UInt prev = 0;
    // Seeding with the pen origin keeps it inside the mask and makes the mask at least 1 by 1,
    // even for empty text.
    int minX = 0, maxX = 1, minY = 0, maxY = 1;
    for (uint32_t cp : cps) {
        FT_UInt gi = FT_Get_Char_Index(f, cp);
        if (prev && gi) {
            FT_Vector k;
            FT_Get_Kerning(f, prev, gi, FT_KERNING_DEFAULT, &k);
            pen += k.x / 64.0f;
        }
        // Both calls return nonzero on failure; such a glyph is left out and its advance is not
        // added.
        if (FT_Load_Glyph(f, gi, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) || FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL)) continue;
        FT_GlyphSlot g = f->glyph;
        G gl;
        // Only the bitmap's position is rounded; pen keeps its fraction, so rounding errors do not
        // add up along the line.
        gl.x = (int)std::lround(pen) + g->bitmap_left;
        gl.y = -g->bitmap_top;
        gl.w = g->bitmap.width;
        gl.h = g->bitmap.rows;
        gl.pitch = g->bitmap.pitch;
        gl.bits.assign(g->bitmap.buffer, g->bitmap.buffer + std::abs(gl.pitch) * gl.h);
        minX = std::min(minX, gl.x);
        maxX = std::max(maxX, gl.x + gl.w);
        minY = std::min(minY, gl.y);
        maxY = std::max(maxY, gl.y + gl.h);
        glyphs.push_back(std::move(gl));
        pen += g->advance.x / 64.0f + trackingPx;
        prev = gi;
    }
    // Tracking belongs between letters, so the amount added after the last one is taken off.
    m.advance = pen - (cps.empty() ? 0 : trackingPx);
    m.w = maxX - minX;
    m.h = maxY - minY;
    m.originX = (float)-minX;
    m.baseline = (float)-minY;
    FT_UInt hi = FT_Get_Char_Index(f, 'H');
    m.capHeight = px * 0.73f;
    // Loading H replaces the slot's contents, which is fine once the glyph bitmaps are copied. If
    // it fails, 0.73 of the size is used.
    if (hi && !FT_Load_Glyph(f, hi, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING)) m.capHeight = f->glyph->metrics.horiBearingY / 64.0f;
    m.a.assign(size_t(m.w) * m.h, 0.0f);
    for (const G& g : glyphs)
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                int mx = g.x - minX + x, my = g.y - minY + y;
                float v = g.bits[y * std::abs(g.pitch) + x] / 255.0f;
                float& dst = m.a[size_t(my) * m.w + mx];
                // Neighbouring glyph boxes can overlap; coverage adds up but stops at 1, so 0.7
                // and 0.6 give 1.
                dst = std::min(1.0f, dst + v);
            }
    return m;
}

// Alpha of the mask grown by r pixels (round brush).
std::vector<float> dilate(const Mask& m, float r, int pad) {
    int W = m.w + 2 * pad, H = m.h + 2 * pad;
    std::vector<float> out(size_t(W) * H, 0.0f);
    int ir = (int)std::ceil(r);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float best = 0;
            for (int dy = -ir; dy <= ir && best < 1; ++dy)
                for (int dx = -ir; dx <= ir; ++dx) {
                    float dist = std::sqrt((float)(dx * dx + dy * dy));
                    // The brush has a one-pixel soft rim: for r = 2 the weight is 1 up to a
                    // distance of 1.5, 0.5 at 2 and 0 from 2.5.
                    float w = std::min(1.0f, std::max(0.0f, r + 0.5f - dist));
                    if (w <= 0) continue;
                    int sx = x - pad + dx, sy = y - pad + dy;
                    if (sx < 0 || sy < 0 || sx >= m.w || sy >= m.h) continue;
                    best = std::max(best, m.a[size_t(sy) * m.w + sx] * w);
                }
            out[size_t(y) * W + x] = best;
        }
    return out;
}

void composite(Canvas& cv, const std::vector<float>& a, int W, int H, float ox, float oy, const Paint& paint) {
    int x0 = (int)std::floor(ox);
    int y0 = (int)std::floor(oy);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float v = a[size_t(y) * W + x];
            if (v <= 0) continue;
            int px = x0 + x, py = y0 + y;
            if (px < 0 || py < 0 || px >= cv.width() || py >= cv.height()) continue;
            // The paint is evaluated at the pixel centre in local coordinates, so a gradient keeps
            // its place whatever the canvas scale.
            Vec2 l = cv.toLocal(px + 0.5f, py + 0.5f);
            cv.blend(px, py, paint(l.x, l.y), v);
        }
}

}  // namespace

// Takes no lock, so it has to finish before threads draw text. Until a face is open, renderLine
// returns an empty mask: width 0 and nothing drawn.
bool initFonts(const std::string& regularPath, const std::string& boldPath) {
    if (!gLib && FT_Init_FreeType(&gLib)) return false;
    if (FT_New_Face(gLib, regularPath.c_str(), 0, &gFaces[0])) return false;
    if (FT_New_Face(gLib, boldPath.c_str(), 0, &gFaces[1])) return false;
    return true;
}

float textWidth(const std::string& text, const TextStyle& st) {
    // Measured at a fixed large size and scaled, so widths do not depend on the canvas.
    Mask m = renderLine(text, st.face, 100.0f, st.tracking * 100.0f / st.size);
    // At size 20 a tracking of 1 becomes 5 at 100 pixels, and an advance of 500 comes back as 100
    // units.
    return m.advance * st.size / 100.0f;
}

void drawText(Canvas& cv, const std::string& text, float x, float y, const TextStyle& st, Align al) {
    float s = cv.transform().scale();
    float px = st.size * s;
    if (px < 1) return;
    Mask m = renderLine(text, st.face, px, st.tracking * s);
    float w = m.advance / s;
    float lx = al == Align::Left ? x : (al == Align::Center ? x - w / 2 : x - w);
    float capLocal = m.capHeight / s;
    // y is the middle of the capitals, so the baseline lies half a cap height further down.
    Vec2 pen = cv.transform().apply(lx, y + capLocal / 2);  // baseline point in pixels
    // Whole-pixel placement lets the mask be copied without resampling.
    float ox = std::round(pen.x - m.originX), oy = std::round(pen.y - m.baseline);
    float orad = st.outline * s;
    int pad = (int)std::ceil(orad) + 1;
    std::vector<float> plain(m.a);
    // Back to front: shadow, outline, fill. With an outline the shadow is cast by the grown shape,
    // whose mask starts pad pixels further up and left.
    if (st.shadowDy > 0) {
        std::vector<float> sh = orad > 0 ? dilate(m, orad, pad) : plain;
        int W = orad > 0 ? m.w + 2 * pad : m.w, H = orad > 0 ? m.h + 2 * pad : m.h;
        float off = orad > 0 ? (float)pad : 0.0f;
        composite(cv, sh, W, H, ox - off, oy - off + std::round(st.shadowDy * s), solid(st.shadowColor));
    }
    if (orad > 0) {
        std::vector<float> ol = dilate(m, orad, pad);
        composite(cv, ol, m.w + 2 * pad, m.h + 2 * pad, ox - pad, oy - pad, solid(st.outlineColor));
    }
    composite(cv, plain, m.w, m.h, ox, oy, st.fill);
}

std::vector<std::string> wrapText(const std::string& text, const TextStyle& st, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        size_t p = 0;
        while (p <= para.size()) {
            size_t sp = para.find(' ', p);
            std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
            std::string cand = line.empty() ? word : line + " " + word;
            // A line breaks only if it already holds text, so a word wider than maxWidth stays
            // whole instead of being split.
            if (!line.empty() && textWidth(cand, st) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = cand;
            }
            if (sp == std::string::npos) break;
            p = sp + 1;
        }
        // Runs for empty paragraphs too, so blank lines are kept and a trailing newline adds an
        // empty last line.
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void drawParagraph(Canvas& cv, const std::string& text, float x, float y, float maxWidth, float lineHeight,
                   const TextStyle& st, Align al) {
    std::vector<std::string> lines = wrapText(text, st, maxWidth);
    for (size_t i = 0; i < lines.size(); ++i) drawText(cv, lines[i], x, y + lineHeight * i, st, al);
}

TextStyle fitted(const std::string& text, TextStyle st, float maxWidth) {
    float w = textWidth(text, st);
    // Shrinks in one proportional step: with no tracking, width 120 in a limit of 100 turns size
    // 24 into 20.
    if (w > maxWidth && w > 0) st.size *= maxWidth / w;
    return st;
}

}  // namespace art
