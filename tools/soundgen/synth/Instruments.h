// The instruments the tunes are played on. Each renders one note (or one drum hit) into its own
// buffer, tail included, for the sequencer to place. Velocity is 0..1.
#pragma once

#include <cstdint>

#include "Buffer.h"

namespace snd {

enum class Instrument {
    Bell,       // FM glockenspiel: bright, long ring
    Marimba,    // wooden bar: round, short
    Harp,       // plucked string made of decaying harmonics
    Pluck,      // filtered saw with a snappy filter: rhythm guitar-ish
    Lead,       // pulse lead with delayed vibrato
    Flute,      // soft sine with breath and vibrato
    Pad,        // detuned saws, slow swell
    EPiano,     // FM electric piano for chords
    Bass,       // round triangle bass
    SynthBass,  // saw bass with a closing filter
};

enum class Drum { Kick, Snare, Hat, OpenHat, Clap, Shaker, Rim, Tom, HighTom };

Buffer renderNote(Instrument inst, int rate, double freq, double gate, double velocity, uint64_t seed);
Buffer renderDrum(Drum drum, int rate, double velocity, uint64_t seed);

}  // namespace snd
