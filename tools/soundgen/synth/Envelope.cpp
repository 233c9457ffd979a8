/*
 * Computes envelope levels and sweep values purely from the time passed in; nothing is stored
 * between calls, so a caller may sample a shape at any instant and in any order.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace snd {
namespace {

double held(double t, const Adsr& e) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t / e.decay);
    return e.sustain;
}

}  // namespace

double Adsr::operator()(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return held(t, *this);
    // A key let go during the attack falls from the level reached, not from sustain: with attack
    // 0.06 and gate 0.03 the release starts at 0.5.
    const double from = held(gate, *this);
    const double r = (t - gate) / std::max(release, 1e-4);
    return r >= 1.0 ? 0.0 : from * (1.0 - r) * (1.0 - r);
}

double Perc::operator()(double t) const {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    // exp(-6.9) is -60 dB.
    return std::exp(-6.9 * (t - attack) / std::max(decay, 1e-4));
}

double ramp(double t, double t0, double v0, double t1, double v1) {
    if (t <= t0) return v0;
    if (t >= t1) return v1;
    return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

double expRamp(double t, double t0, double v0, double t1, double v1) {
    if (t <= t0) return v0;
    if (t >= t1) return v1;
    return v0 * std::pow(v1 / v0, (t - t0) / (t1 - t0));
}

}  // namespace snd
