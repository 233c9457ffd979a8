// One-line voices for sound effects: an oscillator whose pitch and level follow functions of
// time, and single instrument notes by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Buffer.h"
#include "Instruments.h"
#include "Oscillator.h"

namespace snd {

using Curve = std::function<double(double t)>;

// `seconds` of wave `w` at freq(t) Hz and level amp(t).
Buffer tone(int rate, double seconds, Wave w, const Curve& freq, const Curve& amp);
// One note of an instrument by name ("E5"), held `gate` seconds.
Buffer note(Instrument inst, int rate, const std::string& name, double gate, double velocity = 0.8, uint64_t seed = 1);

}  // namespace snd
