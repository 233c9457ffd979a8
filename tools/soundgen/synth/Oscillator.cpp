#include "Oscillator.h"

#include <cmath>

namespace snd {
namespace {

// The polyBLEP residual: subtracts the part of a hard step that a sampled signal cannot carry.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double x) { return x - std::floor(x); }

}  // namespace

double Osc::next(double freq) {
    const double dt = std::fabs(freq) / rate_;
    double out = 0.0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(kTwoPi * phase_);
            break;
        case Wave::Saw:
            out = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
            break;
        case Wave::Square:
            out = (phase_ < width_ ? 1.0 : -1.0) + polyBlep(phase_, dt) - polyBlep(wrap(phase_ + 1.0 - width_), dt);
            break;
        case Wave::Triangle: {
            // A leaky integral of the band-limited square: smooth, and its corners stay soft.
            const double sq = (phase_ < 0.5 ? 1.0 : -1.0) + polyBlep(phase_, dt) - polyBlep(wrap(phase_ + 0.5), dt);
            triangleState_ = dt * sq * 4.0 + (1.0 - 0.0005) * triangleState_;
            out = triangleState_;
            break;
        }
    }
    phase_ = wrap(phase_ + freq / rate_);
    return out;
}

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace snd
