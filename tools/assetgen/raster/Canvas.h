// An RGBA picture being drawn, with a local coordinate system (translate, rotate,
// uniform scale) so that each asset is drawn in its own design units.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Color.h"
#include "Shape.h"

namespace art {

// Colour as a function of local coordinates: solid colours and gradients.
using Paint = std::function<Color(float, float)>;
Paint solid(Color c);
Paint linear(Vec2 p0, Color c0, Vec2 p1, Color c1);
Paint linear3(Vec2 p0, Color c0, Color cMid, Vec2 p1, Color c1);
Paint radial(Vec2 centre, float r, Color inner, Color outer);

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
    Vec2 apply(float x, float y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    Affine inverse() const;
    float scale() const;  // uniform part (length of the first column)
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }

    // Local coordinates. Every push needs its pop.
    void push();
    void pop();
    void translate(float x, float y);
    void rotate(float deg);
    void scale(float s);
    void scale(float sx, float sy);  // small squashes only: edges stay about one pixel soft
    void flipX();  // mirrors about local x = 0
    const Affine& transform() const { return m_; }
    void setAlpha(float a) { alpha_ = a; }  // multiplies every later draw
    float alpha() const { return alpha_; }

    // Clipping to a shape (intersected with the current clip); popped by popClip.
    void pushClip(const Shape& s);
    void popClip();

    void fill(const Shape& s, const Paint& p, float feather = 1.0f);
    void fill(const Shape& s, Color c, float feather = 1.0f) { fill(s, solid(c), feather); }
    void stroke(const Shape& s, float width, Color c);  // band centred on the outline
    void outline(const Shape& s, float width, Color c);  // band just outside the outline
    // Soft shadow: the shape moved by (dx, dy) and blurred over `blur` local units.
    void shadow(const Shape& s, float dx, float dy, float blur, Color c);
    void fillAll(const Paint& p);

    // Composite another picture with its top-left at local (x, y), scaled.
    void draw(const Canvas& src, float x, float y, float scale = 1.0f, float opacity = 1.0f);

    // Raw pixel access (premultiplied, 0..1).
    const float* pixel(int x, int y) const { return &px_[(size_t(y) * w_ + x) * 4]; }
    float* pixel(int x, int y) { return &px_[(size_t(y) * w_ + x) * 4]; }
    // Adds a straight colour with coverage at a pixel (source-over).
    void blend(int x, int y, Color c, float coverage);
    // Straight-alpha 8-bit RGBA, rows top to bottom.
    std::vector<unsigned char> rgba8() const;
    static Canvas fromRgba8(int w, int h, const unsigned char* data);

    // Pixel rectangle a local box covers, clipped to the picture.
    void pixelBounds(const Box& local, int& x0, int& y0, int& x1, int& y1) const;
    Vec2 toLocal(float px, float py) const;

private:
    struct Clip {
        Shape shape;
        Affine inv;
        float scale;
    };
    float clipCoverage(float px, float py) const;

    int w_ = 0, h_ = 0;
    std::vector<float> px_;
    Affine m_, inv_;
    std::vector<Affine> stack_;
    std::vector<Clip> clips_;
    float alpha_ = 1.0f;
};

}  // namespace art
