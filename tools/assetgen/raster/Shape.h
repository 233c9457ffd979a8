// Shapes as signed distance functions in local units (negative inside), with a
// bounding box. Filling samples the distance at each pixel centre, which gives
// anti-aliased edges of exactly one pixel whatever the transform's scale.
#pragma once
#include <functional>
#include <vector>

namespace art {

struct Vec2 {
    float x = 0, y = 0;
};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Box joined(const Box& o) const;
    Box met(const Box& o) const;
};

struct Shape {
    std::function<float(float, float)> sdf;
    Box box;
    float distance(float x, float y) const { return sdf(x, y); }
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry, float angleDeg = 0);
Shape roundRect(float x, float y, float w, float h, float r);  // top-left corner, size
Shape rect(float x, float y, float w, float h);
Shape polygon(std::vector<Vec2> pts);
Shape segment(Vec2 a, Vec2 b, float halfWidth);                 // a capsule
Shape polyline(std::vector<Vec2> pts, float halfWidth);          // round joins and caps
Shape star(float cx, float cy, float rOuter, float rInner, int points, float rotDeg = -90);
Shape regular(float cx, float cy, float r, int sides, float rotDeg = -90);
Shape heart(float cx, float cy, float size);
Shape diamondGem(float cx, float cy, float w, float h);          // cut-gem outline
// Ring: the band between r - width/2 and r + width/2, optionally only between two angles (degrees, y down).
Shape ring(float cx, float cy, float r, float width);
Shape arc(float cx, float cy, float r, float halfWidth, float fromDeg, float toDeg);

// Quadratic and cubic curves as point lists (for polylines and polygons).
std::vector<Vec2> quadCurve(Vec2 a, Vec2 c, Vec2 b, int steps = 16);
std::vector<Vec2> cubicCurve(Vec2 a, Vec2 c1, Vec2 c2, Vec2 b, int steps = 20);

Shape unite(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape smoothUnite(const Shape& a, const Shape& b, float k);  // blends the seam over k units
Shape grow(const Shape& a, float d);                          // outset (d > 0) or inset
Shape moved(const Shape& a, float dx, float dy);

}  // namespace art
