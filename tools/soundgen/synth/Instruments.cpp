/*
 * Renders a note or a drum hit into its own buffer by running a small synth patch over time. Most
 * patches set up oscillators, filters and envelopes, then hand render a lambda that advances this
 * captured state and returns one sample. Phases and filters move on with each call, so samples
 * must be produced once each and in order. Several drums layer seeded noise bursts over a
 * pitch-swept sine. The two functions at the end choose the patch.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"

namespace snd {
namespace {

// Renders `seconds` of f(t, i) into a fresh buffer.
template <class F>
Buffer render(int rate, double seconds, F&& f) {
    Buffer b(rate, seconds);
    const double dt = 1.0 / rate;
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(f(i * dt));
    return b;
}

// Returns a factor for the frequency, not an offset. It stays at 1 until delay, then widens over
// 0.3 s: at a depth of 0.25 semitones the peak is 2^(0.25/12), about 1.0145, so 440 Hz rises to
// 446.4 Hz.
double vibrato(double t, double delay, double rateHz, double semitones) {
    const double depth = ramp(t, delay, 0.0, delay + 0.3, semitones);
    return std::pow(2.0, depth * std::sin(kTwoPi * rateHz * t) / 12.0);
}

Buffer bell(int rate, double f, double gate, double v) {
    const Perc amp{0.001, 1.6};
    // The gate only lengthens the buffer, since letting go does not damp the ring. The shortest is
    // 1.6 s, about where amp has fallen 60 dB, so the end makes no audible step.
    const double len = std::max(gate, 0.2) + 1.4;
    double pc = 0, pm = 0;
    return render(rate, len, [&](double t) {
        // The modulation index fades faster than the level, so the bright strike settles towards a
        // plain sine.
        const double index = 2.2 * std::exp(-t * 5.0);
        const double s = std::sin(kTwoPi * pc + index * std::sin(kTwoPi * pm));
        pc += f / rate;
        pm += f * 3.5 / rate;
        return s * amp(t) * v * 0.5;
    });
}

Buffer marimba(int rate, double f, double, double v) {
    // High notes ring for less time: 440 Hz gives 0.824 s, while 2000 Hz gives 0.2 and is raised
    // to 0.25. The gate is ignored.
    const double decay = std::clamp(1.0 - f / 2500.0, 0.25, 0.9);
    const Perc body{0.001, decay}, overtone{0.001, 0.07}, knock{0.0005, 0.02};
    Osc o1(Wave::Sine, rate), o4(Wave::Sine, rate), o10(Wave::Sine, rate);
    return render(rate, decay + 0.05, [&](double t) {
        return (o1.next(f) * body(t) + 0.3 * o4.next(f * 4.0) * overtone(t) + 0.08 * o10.next(f * 9.8) * knock(t)) * v * 0.55;
    });
}

Buffer harp(int rate, double f, double gate, double v) {
    const double len = std::max(gate, 0.3) + 1.2;
    // Each harmonic is quieter and dies sooner than the one below it, as on a plucked string;
    // its decay is a per-sample factor, which is cheaper than an exp per sample.
    constexpr int kHarmonics = 6;
    Osc h[kHarmonics] = {Osc(Wave::Sine, rate), Osc(Wave::Sine, rate), Osc(Wave::Sine, rate),
                         Osc(Wave::Sine, rate), Osc(Wave::Sine, rate), Osc(Wave::Sine, rate)};
    double level[kHarmonics], fall[kHarmonics];
    int count = 0;
    // Stops before a harmonic reaches 45% of the sample rate, as it could alias higher up; at
    // 44100 Hz a 5000 Hz note keeps three. Only the first count entries of level and fall are
    // filled, so the sample loop must stop there too.
    for (int k = 1; k <= kHarmonics && f * k < rate * 0.45; ++k, ++count) {
        level[k - 1] = 1.0 / std::pow(k, 1.3);
        fall[k - 1] = std::exp(-6.9 / (1.4 / k) / rate);
    }
    return render(rate, len, [&](double t) {
        double s = 0;
        for (int k = 0; k < count; ++k) {
            s += h[k].next(f * (k + 1)) * level[k];
            level[k] *= fall[k];
        }
        return s * std::min(1.0, t / 0.002) * v * 0.45;
    });
}

Buffer pluck(int rate, double f, double gate, double v) {
    const Adsr amp{0.002, 0.25, 0.35, 0.08};
    // The second saw starts elsewhere in its cycle and runs 0.4% sharp; at 440 Hz the pair beats
    // about 1.8 times a second.
    Osc a(Wave::Saw, rate), b(Wave::Saw, rate, 0.3);
    Biquad lp(Biquad::Type::LowPass, rate, f * 8, 1.2);
    size_t n = 0;
    return render(rate, amp.length(gate), [&](double t) {
        // The cutoff follows the note, closing from 9.5 towards 1.5 times its frequency. One
        // update per 16 samples saves the trigonometry in set, and n starts at 0 so the first
        // sample already has the swept value.
        if (n++ % 16 == 0) lp.set(f * (1.5 + 8.0 * std::exp(-t * 12.0)), 1.2);
        return lp.process(0.5 * (a.next(f) + b.next(f * 1.004))) * amp(t, gate) * v * 0.5;
    });
}

Buffer lead(int rate, double f, double gate, double v) {
    const Adsr amp{0.01, 0.15, 0.65, 0.12};
    Osc p(Wave::Square, rate), s(Wave::Saw, rate);
    p.setWidth(0.35);
    Biquad lp(Biquad::Type::LowPass, rate, 2600, 0.9);
    return render(rate, amp.length(gate), [&](double t) {
        const double fv = f * vibrato(t, 0.18, 5.5, 0.25);
        return lp.process(0.6 * p.next(fv) + 0.3 * s.next(fv * 1.002)) * amp(t, gate) * v * 0.35;
    });
}

Buffer flute(int rate, double f, double gate, double v, uint64_t seed) {
    const Adsr amp{0.06, 0.1, 0.8, 0.15};
    Osc o1(Wave::Sine, rate), o2(Wave::Sine, rate), o3(Wave::Sine, rate);
    Noise breath(seed);
    Biquad bp(Biquad::Type::BandPass, rate, f * 2, 2.0);
    return render(rate, amp.length(gate), [&](double t) {
        const double fv = f * vibrato(t, 0.25, 5.0, 0.18);
        const double tone = o1.next(fv) + 0.18 * o2.next(fv * 2) + 0.06 * o3.next(fv * 3);
        return (tone + 0.25 * bp.process(breath.white())) * amp(t, gate) * v * 0.45;
    });
}

Buffer pad(int rate, double f, double gate, double v) {
    const Adsr amp{0.35, 0.5, 0.8, 0.9};
    Osc a(Wave::Saw, rate, 0.0), b(Wave::Saw, rate, 0.33), c(Wave::Saw, rate, 0.66);
    Biquad lp(Biquad::Type::LowPass, rate, 1200, 0.7);
    const double d = std::pow(2.0, 8.0 / 1200.0);  // eight cents of detune
    return render(rate, amp.length(gate), [&](double t) {
        const double mixd = (a.next(f / d) + b.next(f) + c.next(f * d)) / 3.0;
        return lp.process(mixd) * amp(t, gate) * v * 0.4;
    });
}

Buffer epiano(int rate, double f, double gate, double v) {
    const Perc body{0.002, 2.2};
    // With no attack or decay and full sustain, this is 1 until the key is released, then fades
    // over 0.25 s. It damps the note, while body sets the natural decay.
    const Adsr gateEnv{0.0, 0.0, 1.0, 0.25};
    double pc = 0, pm = 0, pt = 0;
    return render(rate, gateEnv.length(gate), [&](double t) {
        const double index = 1.1 * std::exp(-t * 3.0);
        const double tine = 0.12 * std::sin(kTwoPi * pt) * std::exp(-t * 30.0);
        const double s = std::sin(kTwoPi * pc + index * std::sin(kTwoPi * pm)) + tine;
        pc += f / rate;
        pm += f / rate;
        pt += f * 14.0 / rate;
        const double g = t < 0.003 ? t / 0.003 : 1.0;
        return s * g * body(t) * gateEnv(t, gate) * v * 0.4;
    });
}

Buffer bass(int rate, double f, double gate, double v) {
    const Adsr amp{0.005, 0.2, 0.7, 0.06};
    // sub runs at the note's own frequency, so it thickens the fundamental and adds no lower
    // octave.
    Osc tri(Wave::Triangle, rate), sub(Wave::Sine, rate), top(Wave::Sine, rate);
    return render(rate, amp.length(gate), [&](double t) {
        const double s = 0.6 * tri.next(f) + 0.6 * sub.next(f) + 0.15 * top.next(f * 2) * std::exp(-t * 8.0);
        return s * amp(t, gate) * v * 0.55;
    });
}

Buffer synthBass(int rate, double f, double gate, double v) {
    const Adsr amp{0.003, 0.15, 0.6, 0.05};
    Osc saw(Wave::Saw, rate), sub(Wave::Sine, rate);
    Biquad lp(Biquad::Type::LowPass, rate, 2000, 1.4);
    size_t n = 0;
    return render(rate, amp.length(gate), [&](double t) {
        if (n++ % 16 == 0) lp.set(250 + 1800 * std::exp(-t * 14.0), 1.4);
        // The sine skips the filter, so the low end holds while the saw's cutoff closes from 2050
        // Hz towards 250 Hz.
        return (lp.process(saw.next(f)) * 0.7 + 0.4 * sub.next(f)) * amp(t, gate) * v * 0.5;
    });
}

Buffer kick(int rate, double v, uint64_t seed) {
    const Perc amp{0.001, 0.42};
    Osc body(Wave::Sine, rate);
    // The sweep is exponential: halfway through its 0.12 s the pitch is the geometric mean, about
    // 88 Hz, not 104.
    Buffer b = render(rate, 0.45, [&](double t) { return body.next(expRamp(t, 0, 160, 0.12, 48)) * amp(t) * 0.9; });
    b.mix(noiseBurst(rate, {Biquad::Type::LowPass, 3000, 1500, 0.7, {0.0005, 0.012}, 0.02, seed}), 0, 0.4);
    b.scale(v);
    return b;
}

Buffer snare(int rate, double v, uint64_t seed) {
    const Perc toneEnv{0.001, 0.12};
    Osc tone(Wave::Sine, rate);
    Buffer b = render(rate, 0.3, [&](double t) { return tone.next(expRamp(t, 0, 240, 0.05, 180)) * toneEnv(t) * 0.45; });
    b.mix(noiseBurst(rate, {Biquad::Type::HighPass, 1800, 1500, 0.7, {0.001, 0.2}, 0.3, seed}), 0, 0.6);
    b.scale(v);
    return b;
}

// Three short bursts 9 ms apart and a longer one at 27 ms suggest several hands. Each has its own
// seed, since equal noise would sound like an echo; the last ends at 0.277 s, inside the buffer.
Buffer clap(int rate, double v, uint64_t seed) {
    Buffer b(rate, 0.3);
    for (int k = 0; k < 3; ++k)
        b.mix(noiseBurst(rate, {Biquad::Type::BandPass, 1300, 1100, 1.2, {0.001, 0.03}, 0.04, seed + k}), 0.009 * k, 0.8);
    b.mix(noiseBurst(rate, {Biquad::Type::BandPass, 1200, 900, 1.0, {0.001, 0.18}, 0.25, seed + 7}), 0.027, 0.9);
    b.scale(v);
    return b;
}

Buffer rim(int rate, double v) {
    const Perc e{0.0005, 0.06};
    Osc a(Wave::Sine, rate), b(Wave::Sine, rate);
    return render(rate, 0.08, [&](double t) { return (a.next(820) + 0.5 * b.next(1730)) * e(t) * v * 0.45; });
}

Buffer tom(int rate, double v, uint64_t seed, double pitch) {
    const Perc amp{0.001, 0.35};
    Osc body(Wave::Sine, rate);
    Buffer b = render(rate, 0.4, [&](double t) { return body.next(expRamp(t, 0, pitch, 0.2, pitch * 0.65)) * amp(t) * 0.7; });
    b.mix(noiseBurst(rate, {Biquad::Type::LowPass, 2000, 800, 0.7, {0.001, 0.04}, 0.05, seed}), 0, 0.3);
    b.scale(v);
    return b;
}

}  // namespace

Buffer renderNote(Instrument inst, int rate, double f, double gate, double v, uint64_t seed) {
    switch (inst) {
        case Instrument::Bell: return bell(rate, f, gate, v);
        case Instrument::Marimba: return marimba(rate, f, gate, v);
        case Instrument::Harp: return harp(rate, f, gate, v);
        case Instrument::Pluck: return pluck(rate, f, gate, v);
        case Instrument::Lead: return lead(rate, f, gate, v);
        case Instrument::Flute: return flute(rate, f, gate, v, seed);
        case Instrument::Pad: return pad(rate, f, gate, v);
        case Instrument::EPiano: return epiano(rate, f, gate, v);
        case Instrument::Bass: return bass(rate, f, gate, v);
        case Instrument::SynthBass: return synthBass(rate, f, gate, v);
    }
    // Reached only by a value outside the enum's list; the caller then gets a buffer of zero
    // seconds.
    return Buffer(rate, 0);
}

Buffer renderDrum(Drum drum, int rate, double v, uint64_t seed) {
    using T = Biquad::Type;
    Buffer b;
    switch (drum) {
        case Drum::Kick: return kick(rate, v, seed);
        case Drum::Snare: return snare(rate, v, seed);
        case Drum::Clap: return clap(rate, v, seed);
        case Drum::Rim: return rim(rate, v);
        case Drum::Tom: return tom(rate, v, seed, 130);
        case Drum::HighTom: return tom(rate, v, seed, 190);
        case Drum::Hat: b = noiseBurst(rate, {T::HighPass, 7500, 7500, 0.7, {0.0005, 0.05}, 0.07, seed}); break;
        case Drum::OpenHat: b = noiseBurst(rate, {T::HighPass, 7000, 6000, 0.7, {0.001, 0.32}, 0.36, seed}); break;
        case Drum::Shaker: b = noiseBurst(rate, {T::HighPass, 5000, 5000, 0.7, {0.012, 0.07}, 0.1, seed}); break;
    }
    // Only the three noise-only drums get here; the others have returned a buffer already scaled
    // by v.
    b.scale(v * 0.45);
    return b;
}

}  // namespace snd
