// Amplitude shapes. Every shape starts with a short rise, never a jump, so no note begins with
// a click; a note's level follows an attack-decay-sustain-release curve or a plucked decay.
#pragma once

namespace snd {

// Attack, decay and release in seconds; sustain as a level in [0, 1]. `gate` is how long the key
// is held: the release begins at `gate` from whatever level the envelope has reached.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.2;
    double operator()(double t, double gate) const;
    // The time after which the envelope is silent for a note held `gate` seconds.
    double length(double gate) const { return gate + release; }
};

// A struck or plucked shape: a linear rise over `attack`, then an exponential fall that loses
// 60 dB over `decay` seconds.
struct Perc {
    double attack = 0.002, decay = 0.5;
    double operator()(double t) const;
};

// Straight-line interpolation between (t0, v0) and (t1, v1), held flat outside: for sweeps.
double ramp(double t, double t0, double v0, double t1, double v1);
// Exponential interpolation (for frequencies, which the ear hears on a log scale).
double expRamp(double t, double t0, double v0, double t1, double v1);

}  // namespace snd
