/*
 * Fills a buffer by sampling an oscillator under two time curves, and renders single instrument
 * notes from their names.
 */
#include "Tone.h"

#include "Sequencer.h"

namespace snd {

Buffer tone(int rate, double seconds, Wave w, const Curve& freq, const Curve& amp) {
    Buffer b(rate, seconds);
    Osc osc(w, rate);
    const double dt = 1.0 / rate;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i * dt;
        b[i] = static_cast<float>(osc.next(freq(t)) * amp(t));
    }
    return b;
}

// A name noteNumber cannot parse throws here, before anything is rendered.
Buffer note(Instrument inst, int rate, const std::string& name, double gate, double velocity, uint64_t seed) {
    return renderNote(inst, rate, midiToHz(noteNumber(name)), gate, velocity, seed);
}

}  // namespace snd
