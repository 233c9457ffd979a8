// Second-order (biquad) filters in the usual low-pass / high-pass / band-pass forms, and a
// one-pole smoother. Coefficients can be recomputed per sample for swept filters.
#pragma once

namespace snd {

class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };

    Biquad(Type type, int rate, double freq, double q = 0.707);
    void set(double freq, double q);  // keeps the state, so sweeping is smooth
    double process(double x);

private:
    Type type_;
    int rate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
public:
    OnePole(int rate, double freq);
    double process(double x) { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0;
};

}  // namespace snd
