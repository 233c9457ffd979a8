// Coverage rasterising of distance-function shapes onto a float RGBA picture.
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// The canvas calls this with its current transform as m, so a new step acts on local coordinates
// first. After translate(10, 0) and scale(2), local x = 3 lands at 2 * 3 + 10 = 16.
Affine multiply(const Affine& m, const Affine& n) {  // m after n
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.e + m.c * n.f + m.e, m.b * n.e + m.d * n.f + m.f};
}
}  // namespace

Paint solid(Color c) {
    return [c](float, float) { return c; };
}

// Projects the point onto the line from p0 to p1 and clamps, so the end colours continue beyond
// both ends. From (0, 0) to (0, 10), y = 5 gives 50 / 100 = 0.5. Equal end points give c0
// everywhere.
Paint linear(Vec2 p0, Color c0, Vec2 p1, Color c1) {
    float dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = dx * dx + dy * dy;
    return [=](float x, float y) {
        float t = l2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / l2 : 0;
        return mix(c0, c1, clamp01(t));
    };
}

Paint linear3(Vec2 p0, Color c0, Color cm, Vec2 p1, Color c1) {
    float dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = dx * dx + dy * dy;
    return [=](float x, float y) {
        float t = clamp01(l2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / l2 : 0);
        // Each half of the range is stretched to 0..1: t = 0.75 lies halfway between cm and c1.
        return t < 0.5f ? mix(c0, cm, t * 2) : mix(cm, c1, t * 2 - 1);
    };
}

Paint radial(Vec2 c, float r, Color inner, Color outer) {
    return [=](float x, float y) {
        float t = std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y)) / r;
        return mix(inner, outer, clamp01(t));
    };
}

// Inverts the 2 x 2 part through its determinant, then carries the offset back through the result.
// The determinant must not be zero, so a canvas cannot be scaled by 0.
Affine Affine::inverse() const {
    float det = a * d - b * c;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

// The square root of the area factor, used to turn local distances into pixels. The absolute value
// is needed because flipX makes the determinant negative. An uneven scale gives the geometric
// mean: 2 by 0.5 yields 1.
float Affine::scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h * 4, 0.0f) {}

void Canvas::push() { stack_.push_back(m_); }
// Restores the transform only; alpha and clips stay as they are. The stack must not be empty. The
// inverse is not stacked, so it is worked out again, as after every change of m_.
void Canvas::pop() {
    m_ = stack_.back();
    stack_.pop_back();
    inv_ = m_.inverse();
}
void Canvas::translate(float x, float y) {
    m_ = multiply(m_, Affine{1, 0, 0, 1, x, y});
    inv_ = m_.inverse();
}
void Canvas::rotate(float deg) {
    float r = deg * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    m_ = multiply(m_, Affine{c, s, -s, c, 0, 0});
    inv_ = m_.inverse();
}
void Canvas::scale(float s) {
    m_ = multiply(m_, Affine{s, 0, 0, s, 0, 0});
    inv_ = m_.inverse();
}
void Canvas::scale(float sx, float sy) {
    m_ = multiply(m_, Affine{sx, 0, 0, sy, 0, 0});
    inv_ = m_.inverse();
}
void Canvas::flipX() {
    m_ = multiply(m_, Affine{-1, 0, 0, 1, 0, 0});
    inv_ = m_.inverse();
}

// Stores the inverse and scale of this moment, so the clip stays in place on the picture when the
// transform changes later.
void Canvas::pushClip(const Shape& s) { clips_.push_back({s, inv_, m_.scale()}); }
void Canvas::popClip() { clips_.pop_back(); }

Vec2 Canvas::toLocal(float px, float py) const { return inv_.apply(px, py); }

float Canvas::clipCoverage(float px, float py) const {
    float cov = 1.0f;
    for (const Clip& c : clips_) {
        Vec2 l = c.inv.apply(px, py);
        // Distance in pixels becomes a one-pixel soft edge: a point 0.25 pixels outside gets 0.25.
        // Clips multiply, so two edges at 0.5 leave 0.25.
        cov *= clamp01(0.5f - c.shape.distance(l.x, l.y) * c.scale);
        if (cov <= 0) return 0;
    }
    return cov;
}

void Canvas::pixelBounds(const Box& b, int& x0, int& y0, int& x1, int& y1) const {
    // All four corners are needed because a rotation can make any of them the extreme one.
    Vec2 corners[4] = {m_.apply(b.x0, b.y0), m_.apply(b.x1, b.y0), m_.apply(b.x0, b.y1), m_.apply(b.x1, b.y1)};
    float fx0 = 1e9f, fy0 = 1e9f, fx1 = -1e9f, fy1 = -1e9f;
    for (const Vec2& c : corners) {
        fx0 = std::min(fx0, c.x);
        fy0 = std::min(fy0, c.y);
        fx1 = std::max(fx1, c.x);
        fy1 = std::max(fy1, c.y);
    }
    // Two extra pixels leave room for the soft edge. x1 and y1 are exclusive, and a box wholly
    // outside the picture gives an empty range, so the callers' loops do nothing.
    x0 = std::max(0, (int)std::floor(fx0) - 2);
    y0 = std::max(0, (int)std::floor(fy0) - 2);
    x1 = std::min(w_, (int)std::ceil(fx1) + 2);
    y1 = std::min(h_, (int)std::ceil(fy1) + 2);
}

void Canvas::blend(int x, int y, Color c, float cov) {
    // The stored colour is premultiplied, so c is multiplied by its final alpha here. Opaque red
    // at half coverage on an empty pixel stores 0.5, 0, 0, 0.5. The caller must keep x and y
    // inside the picture.
    float a = clamp01(c.a * cov * alpha_);
    if (a <= 0) return;
    float* p = pixel(x, y);
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Canvas::fill(const Shape& s, const Paint& paint, float feather) {
    int x0, y0, x1, y1;
    Box b = s.box.grown(feather);
    pixelBounds(b, x0, y0, x1, y1);
    float sc = m_.scale();
    // feather is in local units. At scale 4 a feather of 0.1 would be 0.4 pixels wide, so 1 / 4 is
    // taken instead and f becomes 1. The small constant avoids a division by zero.
    float f = std::max(feather, 1.0f / std::max(sc, 1e-6f)) * sc;  // in pixels, at least one
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 l = inv_.apply(x + 0.5f, y + 0.5f);
            float d = s.distance(l.x, l.y) * sc;
            // The ramp is centred on the outline: with f = 4 the coverage is 1 at d = -2, 0.5 at 0
            // and 0 at 2.
            float cov = clamp01(0.5f - d / f);
            if (cov <= 0) continue;
            if (!clips_.empty()) cov *= clipCoverage(x + 0.5f, y + 0.5f);
            if (cov <= 0) continue;
            // The paint receives local coordinates, so a gradient moves and turns with the shape.
            blend(x, y, paint(l.x, l.y), cov);
        }
    }
}

void Canvas::stroke(const Shape& s, float width, Color c) {
    auto f = s.sdf;
    float hw = width / 2;
    // Folding the distance around zero makes a band: with width 4 it covers distances from -2 to
    // 2. The box must grow by half the width, or the outer half would be cut off.
    fill({[f, hw](float x, float y) { return std::fabs(f(x, y)) - hw; }, s.box.grown(hw)}, c);
}

void Canvas::outline(const Shape& s, float width, Color c) {
    auto f = s.sdf;
    float hw = width / 2;
    // Shifting by half the width before folding moves the band outside: with width 4 the distances
    // 0 and 4 are its edges and 2 its middle.
    fill({[f, hw](float x, float y) { return std::fabs(f(x, y) - hw) - hw; }, s.box.grown(width)}, c);
}

void Canvas::shadow(const Shape& s, float dx, float dy, float blur, Color c) {
    // The shape is grown first because the feather also fades inwards; the blur then serves as the
    // feather width.
    fill(moved(grow(s, blur * 0.3f), dx, dy), solid(c), blur);
}

void Canvas::fillAll(const Paint& paint) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // The transform reaches only the paint here; every pixel is visited, subject to clips
            // and alpha.
            Vec2 l = inv_.apply(x + 0.5f, y + 0.5f);
            float cov = clips_.empty() ? 1.0f : clipCoverage(x + 0.5f, y + 0.5f);
            blend(x, y, paint(l.x, l.y), cov);
        }
}

void Canvas::draw(const Canvas& src, float x, float y, float s, float opacity) {
    push();
    translate(x, y);
    scale(s);
    Box b{0, 0, (float)src.w_, (float)src.h_};
    int x0, y0, x1, y1;
    pixelBounds(b, x0, y0, x1, y1);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            Vec2 l = inv_.apply(px + 0.5f, py + 0.5f);
            // Pixel centres lie at half units, so 0.5 is taken off to count from centres: local x
            // = 3.5 gives 3 and reads source column 3 alone.
            float fx = l.x - 0.5f, fy = l.y - 0.5f;
            int ix = (int)std::floor(fx), iy = (int)std::floor(fy);
            float tx = fx - ix, ty = fy - iy;
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                int sx = ix + (k & 1), sy = iy + (k >> 1);
                // Neighbours outside the source count as transparent, which softens the picture's
                // border.
                if (sx < 0 || sy < 0 || sx >= src.w_ || sy >= src.h_) continue;
                // The four weights add up to 1: tx = 0.25 and ty = 0 give 0.75, 0.25, 0 and 0.
                float w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
                const float* q = src.pixel(sx, sy);
                for (int i = 0; i < 4; ++i) acc[i] += q[i] * w;
            }
            float m = opacity * alpha_;
            if (!clips_.empty()) m *= clipCoverage(px + 0.5f, py + 0.5f);
            float a = acc[3] * m;
            if (a <= 0) continue;
            float* p = pixel(px, py);
            // The source is premultiplied as well, so opacity and clip scale its colour together
            // with its alpha.
            for (int i = 0; i < 3; ++i) p[i] = acc[i] * m + p[i] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    pop();
}

std::vector<unsigned char> Canvas::rgba8() const {
    std::vector<unsigned char> out(size_t(w_) * h_ * 4);
    for (size_t i = 0; i < size_t(w_) * h_; ++i) {
        const float* p = &px_[i * 4];
        float a = clamp01(p[3]);
        unsigned char* o = &out[i * 4];
        // Divides the alpha out again: a stored red of 0.25 at alpha 0.5 becomes 128 with alpha
        // 128. At zero alpha the colour is written as black.
        for (int k = 0; k < 3; ++k) o[k] = (unsigned char)std::lround(a > 0 ? clamp01(p[k] / a) * 255.0f : 0.0f);
        o[3] = (unsigned char)std::lround(a * 255.0f);
    }
    return out;
}

Canvas Canvas::fromRgba8(int w, int h, const unsigned char* data) {
    Canvas c(w, h);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        float a = data[i * 4 + 3] / 255.0f;
        // Premultiplies, so the colour of a fully transparent pixel is lost. data must hold w * h
        // * 4 bytes.
        for (int k = 0; k < 3; ++k) c.px_[i * 4 + k] = data[i * 4 + k] / 255.0f * a;
        c.px_[i * 4 + 3] = a;
    }
    return c;
}

}  // namespace art
