/*
 * Turns text patterns into a mixed loop. The builder functions at the end expand a chord chart and
 * a rhythm into pattern text; part and drums parse such text into steps and check that it fits the
 * song; render then places a buffer for each note or hit at its sample position. Notes and effects
 * wrap round the end, so tails sound under the start. Bad text throws while the song is being
 * built, and equal seeds give equal random choices.
 */
#include "Sequencer.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "Oscillator.h"
#include "Random.h"

namespace snd {
namespace {

// Bar lines only help the reader: they count as spaces.
std::vector<std::string> tokens(std::string s) {
    for (char& c : s)
        if (c == '|') c = ' ';
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

int pitchClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// Reads a root ("C", "F#", "Bb") from the front of `s`; returns its pitch class, sets `used`.
int readRoot(const std::string& s, size_t& used) {
    if (s.empty() || pitchClass(s[0]) < 0) throw std::invalid_argument("bad note '" + s + "'");
    int pc = pitchClass(s[0]);
    used = 1;
    if (s.size() > 1 && s[1] == '#') { pc += 1; used = 2; }
    else if (s.size() > 1 && s[1] == 'b') { pc -= 1; used = 2; }
    return (pc + 12) % 12;
}

// Splits a builder token into its body and its accent mark ('!' or '?', or nothing).
std::pair<std::string, std::string> splitAccent(const std::string& t) {
    if (t.size() > 1 && (t.back() == '!' || t.back() == '?')) return {t.substr(0, t.size() - 1), t.substr(t.size() - 1)};
    return {t, ""};
}

// Spreads a small change in either input over the whole word, so neighbouring steps get unrelated
// seeds. Unsigned overflow simply wraps.
uint64_t mixSeed(uint64_t a, uint64_t b) {
    uint64_t x = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    return x ^ (x >> 29);
}

Drum drumFor(char c) {
    switch (c) {
        case 'k': return Drum::Kick;
        case 's': return Drum::Snare;
        case 'h': return Drum::Hat;
        case 'o': return Drum::OpenHat;
        case 'c': return Drum::Clap;
        case 'x': return Drum::Shaker;
        case 'r': return Drum::Rim;
        case 't': return Drum::Tom;
        case 'm': return Drum::HighTom;
        default: throw std::invalid_argument(std::string("unknown drum '") + c + "'");
    }
}

}  // namespace

int noteNumber(const std::string& name) {
    size_t used = 0;
    readRoot(name, used);  // validates the letter and accidental
    // The octave belongs to the written letter: "Cb4" is B3 and "B#3" is C4.
    const int shift = used == 2 ? (name[1] == '#' ? 1 : -1) : 0;
    const std::string octave = name.substr(used);
    if (octave.empty() || octave.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("bad note '" + name + "'");
    return 12 * (std::stoi(octave) + 1) + pitchClass(name[0]) + shift;
}

std::string noteName(int midi) {
    static const char* names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int pc = ((midi % 12) + 12) % 12;
    // Black keys are spelled with sharps only. A note from 0 to 11 gets octave -1, which
    // noteNumber refuses, so text meant for parsing must stay at 12 or above.
    return names[pc] + std::to_string(midi / 12 - 1);
}

std::vector<int> chordNotes(const std::string& symbol) {
    size_t used = 0;
    const int pc = readRoot(symbol, used);
    const std::string q = symbol.substr(used);
    std::vector<int> iv;
    if (q.empty()) iv = {0, 4, 7};
    else if (q == "m") iv = {0, 3, 7};
    else if (q == "7") iv = {0, 4, 7, 10};
    else if (q == "maj7") iv = {0, 4, 7, 11};
    else if (q == "m7") iv = {0, 3, 7, 10};
    else if (q == "sus2") iv = {0, 2, 7};
    else if (q == "sus4") iv = {0, 5, 7};
    else if (q == "dim") iv = {0, 3, 6};
    else if (q == "add9") iv = {0, 4, 7, 14};
    else throw std::invalid_argument("bad chord '" + symbol + "'");
    // Roots from G# up drop an octave, which keeps each chord root between 56 and 67: G is 67, but
    // A is 57.
    const int root = pc <= 7 ? 60 + pc : 48 + pc;
    std::vector<int> out;
    for (int i : iv) out.push_back(root + i);
    return out;
}

std::vector<Step> parsePattern(const std::string& pattern, bool drums, int* stepCount) {
    std::vector<Step> steps;
    int index = 0;
    for (std::string t : tokens(pattern)) {
        double velocity = 0.8;
        // The mark comes off before the tests below, so -! is a plain hold. A lone mark stays and
        // is rejected as a bad note or drum.
        if (t.size() > 1 && t.back() == '!') { velocity = 1.0; t.pop_back(); }
        else if (t.size() > 1 && t.back() == '?') { velocity = 0.55; t.pop_back(); }
        if (t == "-") {
            // Extends the last step only if it reaches right up to here, so a hold after a rest
            // stays silent. This relies on a new Step being one step long.
            if (!steps.empty() && steps.back().start + steps.back().length == index) steps.back().length += 1;
        } else if (t != ".") {
            Step s;
            s.start = index;
            s.velocity = velocity;
            if (drums) {
                for (char c : t) drumFor(c);  // validates every letter
                s.drums = t;
            } else {
                std::string::size_type from = 0;
                while (from <= t.size()) {
                    const auto plus = t.find('+', from);
                    s.notes.push_back(noteNumber(t.substr(from, plus == std::string::npos ? std::string::npos : plus - from)));
                    if (plus == std::string::npos) break;
                    from = plus + 1;
                }
            }
            steps.push_back(s);
        }
        ++index;
    }
    if (stepCount) *stepCount = index;
    return steps;
}

Song::Song(double bpm, int beatsPerBar, int bars) : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars) {}

Song& Song::part(Instrument inst, double gain, int stepsPerBar, const std::string& pattern) {
    Part p;
    p.inst = inst;
    p.gain = gain;
    p.stepsPerBar = stepsPerBar;
    p.steps = parsePattern(pattern, false, &p.stepCount);
    // The zero test comes first to guard the last remainder. With 8 bars of 16 steps, 128 in all,
    // a 32-step pattern plays four times; one of 48 steps leaves 32 over and throws.
    if (p.stepCount == 0 || p.stepCount % stepsPerBar != 0 || (bars_ * stepsPerBar) % p.stepCount != 0)
        throw std::invalid_argument("a part must be whole bars that fit the song evenly: " + pattern.substr(0, 40));
    parts_.push_back(p);
    return *this;
}

Song& Song::drums(double gain, int stepsPerBar, const std::string& pattern) {
    Part p;
    p.isDrums = true;
    p.gain = gain;
    p.stepsPerBar = stepsPerBar;
    p.steps = parsePattern(pattern, true, &p.stepCount);
    if (p.stepCount == 0 || p.stepCount % stepsPerBar != 0 || (bars_ * stepsPerBar) % p.stepCount != 0)
        throw std::invalid_argument("a drum part must be whole bars that fit the song evenly: " + pattern.substr(0, 40));
    parts_.push_back(p);
    return *this;
}

Song& Song::echo(const EchoSettings& e) {
    if (parts_.empty()) throw std::logic_error("echo before any part");
    // Belongs to the part added last, so call it straight after that part; a second call replaces
    // the first.
    parts_.back().hasEcho = true;
    parts_.back().echo = e;
    return *this;
}

Song& Song::reverb(const ReverbSettings& r) {
    hasReverb_ = true;
    reverb_ = r;
    return *this;
}

double Song::seconds() const { return bars_ * beatsPerBar_ * 60.0 / bpm_; }

Buffer Song::render(int rate, uint64_t seed) const {
    Buffer mixBus(rate, seconds());
    const size_t loop = mixBus.size();
    const double barSeconds = beatsPerBar_ * 60.0 / bpm_;
    for (size_t pi = 0; pi < parts_.size(); ++pi) {
        const Part& p = parts_[pi];
        Buffer bus(rate, seconds());
        // Seeding by part index leaves earlier parts unchanged when another is added at the end;
        // inserting one in front changes the seeds of those after it.
        Random jitter(mixSeed(seed, pi));
        const double stepSeconds = barSeconds / p.stepsPerBar;
        const int repeats = bars_ * p.stepsPerBar / p.stepCount;
        for (int r = 0; r < repeats; ++r) {
            for (const Step& s : p.steps) {
                const int stepIndex = r * p.stepCount + s.start;
                // Rounding the absolute position stops errors adding up. At 120 bpm with four
                // beats and 16 steps a bar, a step is 5512.5 samples at 44100 Hz: step 1 lands on
                // 5513 and step 2 on 11025.
                const size_t at = static_cast<size_t>(std::lround(stepIndex * stepSeconds * rate)) % loop;
                const uint64_t noteSeed = mixSeed(seed, pi * 100003 + stepIndex);
                if (p.isDrums) {
                    for (char c : s.drums) {
                        const double v = s.velocity * (1.0 + 0.06 * jitter.bipolar());
                        bus.mixWrapped(renderDrum(drumFor(c), rate, v, noteSeed + c), at);
                    }
                } else {
                    // Letting go at 95% of the length helps repeated notes sound apart: two steps
                    // of 0.125 s give a gate of 0.2375 s.
                    const double gate = s.length * stepSeconds * 0.95;
                    for (int n : s.notes)
                        bus.mixWrapped(renderNote(p.inst, rate, midiToHz(n), gate, s.velocity, noteSeed + n), at);
                }
            }
        }
        // The echo works on this part alone, before its gain. The snd:: prefix is needed because
        // Song::echo hides the free function.
        if (p.hasEcho) snd::echo(bus, p.echo, true);
        mixBus.mixWrapped(bus, 0, p.gain);
    }
    if (hasReverb_) snd::reverb(mixBus, reverb_, true);
    return mixBus;
}

// The chart C with the rhythm "x . x!" gives C4+E4+G4 . C4+E4+G4! and a bar line. The rhythm is
// used once per chord, and tokens other than x lose their accent.
std::string chordHits(const std::vector<std::string>& chart, const std::string& rhythm, int transpose) {
    std::string out;
    for (const std::string& c : chart) {
        std::string chord;
        for (int n : chordNotes(c)) chord += (chord.empty() ? "" : "+") + noteName(n + transpose);
        for (const std::string& t : tokens(rhythm)) {
            const auto [base, accent] = splitAccent(t);
            out += (base == "x" ? chord + accent : base) + " ";
        }
        out += "| ";
    }
    return out;
}

std::string bassLine(const std::vector<std::string>& chart, const std::string& rhythm) {
    std::string out;
    for (const std::string& c : chart) {
        const std::vector<int> notes = chordNotes(c);
        // Folds the root into 40 to 51: E is the lowest at 40 and C becomes 48.
        const int root = 40 + ((notes[0] % 12) - 4 + 12) % 12;
        for (const std::string& t : tokens(rhythm)) {
            const auto [base, accent] = splitAccent(t);
            // Stays -1 for a rest or hold, which is copied through. T and F take the chord's
            // second and third notes, so T is 3 above the root in a minor chord but 5 in a sus4.
            int n = -1;
            if (base == "R") n = root;
            else if (base == "T") n = root + (notes[1] - notes[0]);
            else if (base == "F") n = root + (notes[2] - notes[0]);
            else if (base == "O") n = root + 12;
            out += (n >= 0 ? noteName(n) + accent : base) + " ";
        }
        out += "| ";
    }
    return out;
}

std::string arpeggio(const std::vector<std::string>& chart, const std::string& figure, int transpose) {
    std::string out;
    for (const std::string& c : chart) {
        const std::vector<int> notes = chordNotes(c);
        const int size = static_cast<int>(notes.size());
        for (const std::string& t : tokens(figure)) {
            const auto [base, accent] = splitAccent(t);
            if (!base.empty() && std::isdigit(static_cast<unsigned char>(base[0]))) {
                const int i = std::stoi(base);
                // An index past the chord climbs an octave: for C, 4 picks note 4 % 3 = 1, which
                // is E4, and adds 12 * (4 / 3) to reach E5.
                out += noteName(notes[i % size] + 12 * (i / size) + transpose) + accent + " ";
            } else {
                out += base + " ";
            }
        }
        out += "| ";
    }
    return out;
}

std::string drumPhrase(const std::string& first, const std::string& groove, const std::string& fill, int bars) {
    if (bars < 2) throw std::invalid_argument("a drum phrase needs at least two bars");
    std::string out = first + " | ";
    // With four bars the groove plays twice, between the opening and the fill; with two it is left
    // out.
    for (int i = 0; i < bars - 2; ++i) out += groove + " | ";
    return out + fill + " | ";
}

}  // namespace snd
