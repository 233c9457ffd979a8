// Affine transform composition and inversion.
#include "engine/Types.h"

namespace eng {

Affine Affine::then(const Affine& p) const {
    Affine r;
    r.a = p.a * a + p.c * b;
    r.b = p.b * a + p.d * b;
    r.c = p.a * c + p.c * d;
    r.d = p.b * c + p.d * d;
    r.tx = p.a * tx + p.c * ty + p.tx;
    r.ty = p.b * tx + p.d * ty + p.ty;
    return r;
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return Affine{0, 0, 0, 0, 0, 0};  // a collapsed node: every point maps to its origin
    float k = 1.0f / det;
    Affine r;
    r.a = d * k;
    r.b = -b * k;
    r.c = -c * k;
    r.d = a * k;
    r.tx = (c * ty - d * tx) * k;
    r.ty = (b * tx - a * ty) * k;
    return r;
}

}  // namespace eng
