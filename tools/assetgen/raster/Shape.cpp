// Distance functions of the basic shapes and their combinations.
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
float len(float x, float y) { return std::sqrt(x * x + y * y); }
float clampf(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// Starts from an inside-out box, so the first point replaces all four sides. An empty list returns
// it unchanged, with x0 greater than x1.
Box boxOf(const std::vector<Vec2>& pts) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2& p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Projects the point onto the line through a and b, clamps the position h to the segment and
// measures to that spot. With a = (0, 0), b = (10, 0) and the point (13, 4), h is 1.3 cut to 1,
// and the distance is len(3, 4) = 5. Coincident ends give h = 0, the distance to a.
float segDist(float px, float py, Vec2 a, Vec2 b) {
    float bax = b.x - a.x, bay = b.y - a.y, pax = px - a.x, pay = py - a.y;
    float l2 = bax * bax + bay * bay;
    float h = l2 > 0 ? clampf((pax * bax + pay * bay) / l2, 0, 1) : 0;
    return len(pax - bax * h, pay - bay * h);
}
}  // namespace

Box Box::joined(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}
// Boxes that do not overlap give x0 > x1 or y0 > y1; the result is not normalised.
Box Box::met(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return len(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape ellipse(float cx, float cy, float rx, float ry, float angleDeg) {
    float a = angleDeg * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    float m = std::max(rx, ry);
    return {[=](float x, float y) {
                float dx = x - cx, dy = y - cy;
                float qx = dx * c + dy * s, qy = -dx * s + dy * c;
                // First-order distance estimate: good enough for one-pixel edges.
                float k0 = len(qx / rx, qy / ry);
                float k1 = len(qx / (rx * rx), qy / (ry * ry));
                // At the centre k0 and k1 both vanish and the quotient is undefined, so the depth
                // to the nearest edge is returned instead.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            {cx - m, cy - m, cx + m, cy + m}};
}

Shape roundRect(float x, float y, float w, float h, float r) {
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2, hy = h / 2;
    r = std::min(r, std::min(hx, hy));
    return {[=](float px, float py) {
                float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
                // The first term measures outside the rectangle of corner centres, the second is
                // the negative depth inside it. For w = 20, h = 10, r = 2 the middle has qx = -8
                // and qy = -3, so the result is 0 - 3 - 2 = -5.
                return len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x, y, x + w, y + h}};
}

Shape rect(float x, float y, float w, float h) { return roundRect(x, y, w, h, 0); }

// The size of the result is the distance to the nearest edge; the sign flips at each edge a
// horizontal ray crosses, so overlapping outlines follow the even-odd rule. With no points the
// loop is skipped and the result stays 1e9, far outside.
Shape polygon(std::vector<Vec2> pts) {
    Box b = boxOf(pts);
    return {[pts](float px, float py) {
                size_t n = pts.size();
                float d = 1e9f, s = 1.0f;
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const Vec2& vi = pts[i];
                    const Vec2& vj = pts[j];
                    d = std::min(d, segDist(px, py, vj, vi));
                    // Half-open tests: a vertex exactly at py counts for only one of two edges
                    // running through it, and a horizontal edge for none, so s does not flip twice
                    // there.
                    bool c1 = py >= vi.y, c2 = py < vj.y;
                    float cross = (vj.x - vi.x) * (py - vi.y) - (vj.y - vi.y) * (px - vi.x);
                    bool c3 = cross > 0;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * d;
            },
            b};
}

Shape segment(Vec2 a, Vec2 b, float hw) {
    return {[=](float x, float y) { return segDist(x, y, a, b) - hw; }, boxOf({a, b}).grown(hw)};
}

Shape polyline(std::vector<Vec2> pts, float hw) {
    Box b = boxOf(pts).grown(hw);
    if (pts.size() < 24) {
        return {[pts, hw](float x, float y) {
                    float d = 1e9f;
                    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segDist(x, y, pts[i - 1], pts[i]));
                    // One point has no segments, so it becomes a dot of radius hw.
                    if (pts.size() == 1) d = std::sqrt((x - pts[0].x) * (x - pts[0].x) + (y - pts[0].y) * (y - pts[0].y));
                    return d - hw;
                },
                b};
    }
    // Long lines (roads, waves): segments bucketed by x, so each sample looks at a few.
    // Distances are exact up to `reach` beyond the line, which is all edges and blurs need.
    const float bucket = 32, reach = hw + 24;
    int n = (int)((b.x1 - b.x0) / bucket) + 1;
    auto buckets = std::make_shared<std::vector<std::vector<int>>>(n);
    for (size_t i = 1; i < pts.size(); ++i) {
        // Widening the span by reach files a segment under nearby buckets too, so a sample needs
        // to search only its own. Index i stands for the segment from point i - 1 to i.
        float lo = std::min(pts[i - 1].x, pts[i].x) - reach, hi = std::max(pts[i - 1].x, pts[i].x) + reach;
        int k0 = std::max(0, (int)((lo - b.x0) / bucket)), k1 = std::min(n - 1, (int)((hi - b.x0) / bucket));
        for (int k = k0; k <= k1; ++k) (*buckets)[k].push_back((int)i);
    }
    float x0 = b.x0;
    return {[pts, hw, buckets, x0, bucket, reach, n](float x, float y) {
                int k = (int)((x - x0) / bucket);
                // Samples left or right of the buckets get the same value as a bucket with nothing
                // near, where d stays reach + hw and hw is taken off again.
                if (k < 0 || k >= n) return reach;
                float d = reach + hw;
                for (int i : (*buckets)[k]) d = std::min(d, segDist(x, y, pts[i - 1], pts[i]));
                return d - hw;
            },
            b};
}

// Corners alternate between the outer and inner radius, 180 / n degrees apart, starting with an
// outer one. For n = 5 and -90 they lie at -90, -54, -18 and so on.
Shape star(float cx, float cy, float ro, float ri, int n, float rotDeg) {
    std::vector<Vec2> p;
    for (int i = 0; i < 2 * n; ++i) {
        float a = (rotDeg + 180.0f * i / n) * kPi / 180.0f;
        float r = (i % 2 == 0) ? ro : ri;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(p);
}

Shape regular(float cx, float cy, float r, int sides, float rotDeg) {
    std::vector<Vec2> p;
    for (int i = 0; i < sides; ++i) {
        float a = (rotDeg + 360.0f * i / sides) * kPi / 180.0f;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(p);
}

Shape heart(float cx, float cy, float s) {
    // Two circles and a triangle, blended into one outline.
    float r = s * 0.3f;
    Shape l = circle(cx - r * 0.85f, cy - s * 0.12f, r);
    Shape rr = circle(cx + r * 0.85f, cy - s * 0.12f, r);
    Shape tip = polygon({{cx - s * 0.5f, cy - s * 0.02f}, {cx + s * 0.5f, cy - s * 0.02f}, {cx, cy + s * 0.48f}});
    // The lobes join with a plain minimum, which keeps the notch between them sharp; only the seam
    // to the triangle is blended.
    return smoothUnite(unite(l, rr), tip, s * 0.08f);
}

Shape diamondGem(float cx, float cy, float w, float h) {
    float hw = w / 2, t = h * 0.32f;
    return polygon({{cx - hw * 0.55f, cy - h / 2},
                    {cx + hw * 0.55f, cy - h / 2},
                    {cx + hw, cy - h / 2 + t},
                    {cx, cy + h / 2},
                    {cx - hw, cy - h / 2 + t}});
}

Shape ring(float cx, float cy, float r, float width) {
    float hw = width / 2;
    return {[=](float x, float y) { return std::fabs(len(x - cx, y - cy) - r) - hw; },
            {cx - r - hw, cy - r - hw, cx + r + hw, cy + r + hw}};
}

Shape arc(float cx, float cy, float r, float hw, float fromDeg, float toDeg) {
    std::vector<Vec2> p;
    // One segment per 6 degrees, at least 4: a quarter turn gets 15.
    int steps = std::max(4, (int)(std::fabs(toDeg - fromDeg) / 6));
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0f;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polyline(p, hw);
}

std::vector<Vec2> quadCurve(Vec2 a, Vec2 c, Vec2 b, int steps) {
    std::vector<Vec2> p;
    // Both ends are included, so steps + 1 points come back; steps must be at least 1 because it
    // divides t.
    for (int i = 0; i <= steps; ++i) {
        float t = (float)i / steps, u = 1 - t;
        p.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
    return p;
}

std::vector<Vec2> cubicCurve(Vec2 a, Vec2 c1, Vec2 c2, Vec2 b, int steps) {
    std::vector<Vec2> p;
    for (int i = 0; i <= steps; ++i) {
        float t = (float)i / steps, u = 1 - t;
        float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        p.push_back({w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * b.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * b.y});
    }
    return p;
}

Shape unite(const Shape& a, const Shape& b) {
    auto fa = a.sdf, fb = b.sdf;
    return {[fa, fb](float x, float y) { return std::min(fa(x, y), fb(x, y)); }, a.box.joined(b.box)};
}

Shape intersect(const Shape& a, const Shape& b) {
    auto fa = a.sdf, fb = b.sdf;
    return {[fa, fb](float x, float y) { return std::max(fa(x, y), fb(x, y)); }, a.box.met(b.box)};
}

Shape subtract(const Shape& a, const Shape& b) {
    auto fa = a.sdf, fb = b.sdf;
    // Negating b's distance swaps its inside and outside, so the maximum keeps what is in a but
    // not in b. Cutting cannot enlarge a, so its box still holds.
    return {[fa, fb](float x, float y) { return std::max(fa(x, y), -fb(x, y)); }, a.box};
}

Shape smoothUnite(const Shape& a, const Shape& b, float k) {
    auto fa = a.sdf, fb = b.sdf;
    return {[fa, fb, k](float x, float y) {
                float d1 = fa(x, y), d2 = fb(x, y);
                // Where the distances differ by k or more, h is 0 or 1 and the smaller one is
                // returned unchanged. At d1 = d2 = 0, h = 0.5 and the result is -k / 4: the
                // outline bulges at the seam, which the grown box covers. k must not be zero.
                float h = clampf(0.5f + 0.5f * (d2 - d1) / k, 0, 1);
                return d2 + (d1 - d2) * h - k * h * (1 - h);
            },
            a.box.joined(b.box).grown(k)};
}

Shape grow(const Shape& a, float d) {
    auto fa = a.sdf;
    // An inset keeps the old box, which still encloses the smaller shape.
    return {[fa, d](float x, float y) { return fa(x, y) - d; }, a.box.grown(std::max(d, 0.0f))};
}

Shape moved(const Shape& a, float dx, float dy) {
    auto fa = a.sdf;
    return {[fa, dx, dy](float x, float y) { return fa(x - dx, y - dy); },
            {a.box.x0 + dx, a.box.y0 + dy, a.box.x1 + dx, a.box.y1 + dy}};
}

}  // namespace art
