// Phase-accumulating oscillators. The frequency may change on every sample (sweeps, vibrato)
// without clicks, because only the phase increment changes. Saw and square are band-limited
// with polyBLEP corrections so high notes do not alias into hiss.
#pragma once

namespace snd {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

enum class Wave { Sine, Triangle, Saw, Square };

class Osc {
public:
    explicit Osc(Wave wave, int rate, double phase = 0.0)
        // The triangle is integrated from the square, so it must start at its own value for
        // this phase, or it would carry a slowly fading offset (a thump in a bass line).
        : wave_(wave), rate_(rate), phase_(phase), triangleState_(phase < 0.5 ? -1.0 + 4.0 * phase : 3.0 - 4.0 * phase) {}

    // Returns the current sample (in [-1, 1]) and advances by one sample at `freq` Hz.
    double next(double freq);
    // The pulse width of Square, as the fraction of the period spent high.
    void setWidth(double width) { width_ = width; }

private:
    Wave wave_;
    int rate_;
    double phase_;  // in periods, [0, 1)
    double width_ = 0.5;
    double triangleState_;
};

// Converts a MIDI note number (69 = A4 = 440 Hz) to Hz.
double midiToHz(double note);

}  // namespace snd
