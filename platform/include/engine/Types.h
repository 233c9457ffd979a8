// Plain value types shared by the whole engine: points, sizes, rectangles, colours, transforms.
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

// Equality is exact with no tolerance, so two points reached through different float arithmetic
// can compare unequal.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
};

struct Rect {
    Vec2 origin;  // lower-left corner
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    // All four edges count as inside: Rect(0, 0, 10, 10) contains (10, 10), and two rectangles
    // that share an edge both contain its points. A zero size still contains its origin, a
    // negative one nothing.
    constexpr bool contains(Vec2 p) const {
        return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y &&
               p.y <= origin.y + size.height;
    }
};

struct Color3 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
};
struct Color4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    // The defaults are the identity, which leaves every point where it is.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Order matters: doubling and then moving by 10 takes x = 1 to 12, while moving first gives
    // 22.
    Affine then(const Affine& parent) const;  // this transform followed by parent's
    // An inverse exists only while a*d - b*c is not zero; a scale of 0 on either axis makes it
    // zero.
    Affine inverse() const;
};

enum class BlendMode { Normal, Additive };
enum class HAlign { Left, Center, Right };

}  // namespace eng
