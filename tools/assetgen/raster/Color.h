// Colours in straight (non-premultiplied) RGBA, 0..1 per channel.
#pragma once
#include <cstdint>

namespace art {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with a separate alpha.
inline Color hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

inline Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

inline Color mix(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Towards white (t > 0) or black (t < 0), keeping alpha.
inline Color shade(Color c, float t) {
    Color target = t >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return mix(c, target, t >= 0 ? t : -t);
}

}  // namespace art
