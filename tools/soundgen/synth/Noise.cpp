/*
 * Filters seeded white noise through a cutoff that glides across the burst, updated once per 16
 * samples to save trigonometry, then shapes it with the envelope.
 */
#include "Noise.h"

namespace snd {

Buffer noiseBurst(int rate, const NoiseBurst& n) {
    Buffer b(rate, n.seconds);
    Noise src(n.seed);
    Biquad f(n.type, rate, n.freqFrom, n.q);
    const double dt = 1.0 / rate;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i * dt;
        if (i % 16 == 0) f.set(expRamp(t, 0, n.freqFrom, n.seconds, n.freqTo), n.q);
        b[i] = static_cast<float>(f.process(src.white()) * n.env(t));
    }
    return b;
}

}  // namespace snd
