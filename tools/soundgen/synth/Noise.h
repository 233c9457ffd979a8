// Noise sources: white noise from the seeded generator, and noise bursts shaped by a swept
// filter and a percussive envelope (hats, snares, cracks, whooshes, explosions).
#pragma once

#include <cstdint>

#include "Buffer.h"
#include "Envelope.h"
#include "Filter.h"
#include "Random.h"

namespace snd {

class Noise {
public:
    explicit Noise(uint64_t seed) : rng_(seed) {}
    double white() { return rng_.bipolar(); }

private:
    Random rng_;
};

struct NoiseBurst {
    Biquad::Type type = Biquad::Type::BandPass;
    double freqFrom = 1000, freqTo = 1000;  // filter sweep, exponential over the burst
    double q = 1.0;
    Perc env;
    double seconds = 0.3;
    uint64_t seed = 1;
};

Buffer noiseBurst(int rate, const NoiseBurst& n);

}  // namespace snd
