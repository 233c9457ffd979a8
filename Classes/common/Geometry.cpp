// Plane geometry for touches and moves.
#include "common/My_Common.h"

#include <cmath>

float Apoint_Bpoint_Count(eng::Vec2 a, eng::Vec2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

float My_abs_Float(float v) { return v < 0 ? -v : v; }

float Apoint_Bpoint_AnlgeCount_2(eng::Vec2 a, eng::Vec2 b) {
    // The quotient is taken in single precision: a zero horizontal difference gives infinity,
    // hence exactly 90 degrees.
    float q = My_abs_Float(b.y - a.y) / My_abs_Float(b.x - a.x);
    float t = static_cast<float>(std::atan(static_cast<double>(q)) * 180.0f / 3.14159265);
    bool right = b.x >= a.x;
    bool up = b.y >= a.y;
    if (right) return up ? t : -t;
    return up ? 180.0f - t : -(180.0f - t);
}
