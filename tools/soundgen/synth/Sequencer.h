// A small step sequencer for looping tunes. A song is a tempo, a metre, a length in bars and a
// few parts, each written as a line of whitespace-separated steps:
//   notes:  "C5", "F#4", "Bb3"; a chord is notes joined by '+' ("C4+E4+G4");
//   "-" holds the previous note one more step, "." is a rest, "|" is a bar line (ignored);
//   a trailing '!' accents a step, a trailing '?' plays it softly.
//   drums:  letters per step, k kick, s snare, h hat, o open hat, c clap, x shaker, r rim, t low tom,
//           m high tom.
// A part shorter than the song repeats. The whole song is rendered as one loop: notes that ring
// past the end sound on over the start, and the echo and reverb run round the loop, so the last
// sample flows into the first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Buffer.h"
#include "Effects.h"
#include "Instruments.h"

namespace snd {

struct Step {
    int start = 0;            // step index within the part's pattern
    int length = 1;           // in steps, holds included
    std::vector<int> notes;   // MIDI note numbers; empty for a drum step
    std::string drums;        // drum letters for a drum step
    double velocity = 0.8;
};

// Parses a pattern line into steps; throws std::invalid_argument naming the bad token.
std::vector<Step> parsePattern(const std::string& pattern, bool drums, int* stepCount);
// "C4" -> 60, "F#3" -> 54, "Bb2" -> 46; throws on anything else.
int noteNumber(const std::string& name);
std::string noteName(int midi);
// The notes of a chord symbol such as "C", "Am", "F#m7", "Bbmaj7", "G7", "Dsus4", "Bdim",
// voiced close, root between G#3 and G4.
std::vector<int> chordNotes(const std::string& symbol);

class Song {
public:
    Song(double bpm, int beatsPerBar, int bars);

    Song& part(Instrument inst, double gain, int stepsPerBar, const std::string& pattern);
    Song& drums(double gain, int stepsPerBar, const std::string& pattern);
    // Sends the last part added through an echo of its own.
    Song& echo(const EchoSettings& e);
    Song& reverb(const ReverbSettings& r);

    double seconds() const;
    // Exactly one loop long.
    Buffer render(int rate, uint64_t seed) const;

private:
    struct Part {
        bool isDrums = false;
        Instrument inst = Instrument::Bell;
        double gain = 1;
        int stepsPerBar = 16;
        int stepCount = 0;
        std::vector<Step> steps;
        bool hasEcho = false;
        EchoSettings echo;
    };
    double bpm_;
    int beatsPerBar_, bars_;
    std::vector<Part> parts_;
    bool hasReverb_ = false;
    ReverbSettings reverb_;
};

// Pattern builders over a chord chart (one chord symbol per bar).
// `rhythm` is one bar: 'x' strikes the chord, '-' holds, '.' rests.
std::string chordHits(const std::vector<std::string>& chart, const std::string& rhythm, int transpose = 0);
// 'R' root, 'T' third, 'F' fifth, 'O' root an octave up, '-' hold, '.' rest; roots between E2 and D#3.
std::string bassLine(const std::vector<std::string>& chart, const std::string& rhythm);
// Digits pick chord tones upward from the chord's lowest note (0 = lowest, 3 = the lowest
// an octave up for a triad), shifted by `transpose` semitones; '-' and '.' as usual.
std::string arpeggio(const std::vector<std::string>& chart, const std::string& figure, int transpose = 0);
// A drum phrase of `bars` bars: `first` (the groove with an accent that marks the phrase's
// start), then `groove` repeated, then `fill`, which leads back into the start.
std::string drumPhrase(const std::string& first, const std::string& groove, const std::string& fill, int bars);

}  // namespace snd
