/*
 * Turns a cutoff and Q into biquad coefficients, then filters one sample at a time from the last
 * two inputs and outputs. Changing the cutoff leaves that history alone, so it can be done between
 * samples.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>

#include "Oscillator.h"

namespace snd {

Biquad::Biquad(Type type, int rate, double freq, double q) : type_(type), rate_(rate) { set(freq, q); }

void Biquad::set(double freq, double q) {
    // Keeps the cutoff clear of half the sample rate, where the response breaks down: at 44100 Hz
    // the ceiling is 19845 Hz.
    freq = std::clamp(freq, 10.0, rate_ * 0.45);
    const double w = kTwoPi * freq / rate_;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type_) {
        case Type::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
        case Type::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
        case Type::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
    a1_ = -2 * cw / a0; a2_ = (1 - alpha) / a0;
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x;
    y2_ = y1_; y1_ = y;
    return y;
}

OnePole::OnePole(int rate, double freq) : a_(1.0 - std::exp(-kTwoPi * freq / rate)) {}

}  // namespace snd
