// The synthesis library behind the game's sounds: pitch, envelopes, noise, the pattern
// language and seamless loops.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "synth/Buffer.h"
#include "synth/Effects.h"
#include "synth/Envelope.h"
#include "synth/Noise.h"
#include "synth/Oscillator.h"
#include "synth/Sequencer.h"
#include "synth/Tone.h"

namespace snd {
namespace {

constexpr int kRate = 44100;

// Counts one crossing per cycle: a sample of exactly zero belongs to the upper side, so -0.1, 0,
// 0.1 counts once. A wave that starts at zero gets no count for its first rise, so callers allow a
// small difference.
int upwardZeroCrossings(const Buffer& b) {
    int n = 0;
    for (size_t i = 1; i < b.size(); ++i)
        if (b[i - 1] < 0 && b[i] >= 0) ++n;
    return n;
}

// The steepest change between neighbouring samples, used as the measure of how rough the music
// itself is. Buffers with fewer than two samples give 0.
double largestStep(const Buffer& b) {
    double m = 0;
    for (size_t i = 1; i < b.size(); ++i) m = std::max(m, static_cast<double>(std::fabs(b[i] - b[i - 1])));
    return m;
}

TEST(Oscillator, EveryWavePlaysItsPitch) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        // At 441 Hz one period is exactly 100 samples, and one second holds 441 periods. The peak
        // may pass the asked amplitude of 0.5 by 15 percent, up to 0.575.
        const Buffer b = tone(kRate, 1.0, w, [](double) { return 441.0; }, [](double) { return 0.5; });
        EXPECT_NEAR(upwardZeroCrossings(b), 441, 2) << static_cast<int>(w);
        EXPECT_LE(b.level().peak, 0.5 * 1.15) << static_cast<int>(w);
        double mean = 0;
        for (size_t i = 0; i < b.size(); ++i) mean += b[i];
        EXPECT_NEAR(mean / b.size(), 0.0, 0.01) << "centred on zero, wave " << static_cast<int>(w);
    }
}

TEST(Oscillator, NoteNamesMapToConcertPitch) {
    EXPECT_NEAR(midiToHz(noteNumber("A4")), 440.0, 1e-9);
    EXPECT_NEAR(midiToHz(noteNumber("A5")), 880.0, 1e-9);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) is about 261.6256.
    EXPECT_NEAR(midiToHz(noteNumber("C4")), 261.6256, 1e-3);
}

TEST(Sequencer, NoteNamesAndBack) {
    // The octave number belongs to the letter, and the accidental is applied after it, so it can
    // cross the octave line: Cb4 is 60 - 1 = 59 and B#3 is 59 + 1 = 60.
    const struct { const char* name; int midi; } cases[] = {
        {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"Cb4", 59}, {"B#3", 60}, {"Bb2", 46}, {"G#5", 80}, {"C0", 12}};
    for (const auto& c : cases) EXPECT_EQ(noteNumber(c.name), c.midi) << c.name;
    // Only the numbers are compared, so it does not matter whether 61 is spelled as a sharp or as
    // a flat.
    for (int m : {12, 45, 60, 61, 83, 108}) EXPECT_EQ(noteNumber(noteName(m)), m);
    for (const char* bad : {"", "H4", "C", "C#", "4C", "C4x", "Cx4"}) EXPECT_THROW(noteNumber(bad), std::invalid_argument) << bad;
}

TEST(Sequencer, ChordSymbols) {
    EXPECT_EQ(chordNotes("C"), (std::vector<int>{60, 64, 67}));
    // The A root is placed below middle C, at 57, and the minor chord adds 3 and 7 semitones: 57,
    // 60, 64. The Bb chord starts low too, at 58, while the C, D, F# and G roots lie from 60 to
    // 67.
    EXPECT_EQ(chordNotes("Am"), (std::vector<int>{57, 60, 64}));
    EXPECT_EQ(chordNotes("G7"), (std::vector<int>{67, 71, 74, 77}));
    EXPECT_EQ(chordNotes("Bbmaj7"), (std::vector<int>{58, 62, 65, 69}));
    EXPECT_EQ(chordNotes("F#m7"), (std::vector<int>{66, 69, 73, 76}));
    EXPECT_EQ(chordNotes("Dsus4"), (std::vector<int>{62, 67, 69}));
    EXPECT_THROW(chordNotes("Cmaj9"), std::invalid_argument);
}

TEST(Sequencer, PatternHoldsRestsChordsAndAccents) {
    int steps = 0;
    // The bar line takes no step. C4 and two holds fill steps 0 to 2, a rest is step 3, the chord
    // is step 4, a rest is step 5, and Bb3 with its hold fills 6 and 7: eight steps, three notes.
    // "!" gives full velocity and "?" a softer note than a plain one.
    const std::vector<Step> s = parsePattern("C4 - - . | E4+G4! . Bb3? -", false, &steps);
    EXPECT_EQ(steps, 8);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].start, 0);
    EXPECT_EQ(s[0].length, 3);
    EXPECT_EQ(s[0].notes, std::vector<int>{60});
    EXPECT_EQ(s[1].start, 4);
    EXPECT_EQ(s[1].length, 1);
    EXPECT_EQ(s[1].notes, (std::vector<int>{64, 67}));
    EXPECT_DOUBLE_EQ(s[1].velocity, 1.0);
    EXPECT_EQ(s[2].start, 6);
    EXPECT_EQ(s[2].length, 2);
    EXPECT_LT(s[2].velocity, s[0].velocity);
}

TEST(Sequencer, HoldAfterRestDoesNotRevive) {
    const std::vector<Step> s = parsePattern("C4 . - D4", false, nullptr);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].length, 1);
}

TEST(Sequencer, BadPatternsAreRefused) {
    EXPECT_THROW(parsePattern("C4 Q4", false, nullptr), std::invalid_argument);
    EXPECT_THROW(parsePattern("k z", true, nullptr), std::invalid_argument);
    // The third argument is the number of bars and the second number given to a part is its steps
    // per bar. Four steps at eight per bar are half a bar. Twelve steps at four per bar are whole
    // bars, but three of them do not fit a song of two.
    Song song(120, 4, 2);
    EXPECT_THROW(song.part(Instrument::Bell, 1, 8, "C4 - - -"), std::invalid_argument);  // half a bar
    EXPECT_THROW(song.drums(1, 4, "k . . . k . . . k . . ."), std::invalid_argument);     // 3 bars into 2
}

TEST(Sequencer, BuildersFollowTheChart) {
    EXPECT_EQ(chordHits({"C"}, "x - . x"), "C4+E4+G4 - . C4+E4+G4 | ");
    // R, F, O and T pick the root, fifth, octave and third of each bar's chord. The third follows
    // the chord's kind: E over C major, but C over A minor.
    EXPECT_EQ(bassLine({"C", "Am"}, "R F O T"), "C3 G3 C4 E3 | A2 E3 A3 C3 | ");
    // Index 3 runs past the three chord notes and wraps to the first one an octave higher. C5
    // shifted by -12 is the C4 seen here.
    EXPECT_EQ(arpeggio({"C"}, "0 1 2 3 -", -12), "C3 E3 G3 C4 - | ");
    int steps = 0;
    // Four bars of two steps: the first pattern once, the second twice, the last one as the fill.
    // Hits fall on steps 0, 2, 4, 6 and 7, so the fourth hit is the fill's "t" on step 6.
    const std::vector<Step> phrase = parsePattern(drumPhrase("ko .", "k .", "t m", 4), true, &steps);
    EXPECT_EQ(steps, 8);
    ASSERT_EQ(phrase.size(), 5u);
    EXPECT_EQ(phrase.front().drums, "ko");
    EXPECT_EQ(phrase[3].drums, "t");
    EXPECT_EQ(phrase[3].start, 6);
}

TEST(Envelope, StartsSilentAndEndsSilent) {
    // The second argument of a call is how long the note is held. After a hold of 1 s the release
    // takes 0.2 s, so at 1.1 the note is still sounding and at length(1) it is silent.
    const Adsr e{0.01, 0.1, 0.5, 0.2};
    EXPECT_DOUBLE_EQ(e(0, 1), 0.0);
    EXPECT_NEAR(e(0.01, 1), 1.0, 1e-9);
    EXPECT_NEAR(e(0.5, 1), 0.5, 1e-9);
    EXPECT_GT(e(1.1, 1), 0.0);
    EXPECT_NEAR(e(e.length(1), 1), 0.0, 1e-12);
    // Released during the attack: it falls from where it was, never jumps up.
    EXPECT_LE(e(0.006, 0.005), e(0.005, 0.005));
    const Perc p{0.002, 0.5};
    EXPECT_DOUBLE_EQ(p(0), 0.0);
    EXPECT_NEAR(p(0.502), 0.001, 1e-4);  // -60 dB after the decay time
}

TEST(Noise, SameSeedSameSoundOtherSeedOtherSound) {
    const NoiseBurst n{Biquad::Type::HighPass, 5000, 5000, 0.7, {0.001, 0.1}, 0.1, 7};
    NoiseBurst other = n;
    other.seed = 8;
    const Buffer a = noiseBurst(kRate, n), b = noiseBurst(kRate, n), c = noiseBurst(kRate, other);
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NE(a.samples(), c.samples());
    // Guards against a burst of near silence, which would also pass the same-seed comparison.
    EXPECT_GT(a.level().rms, 0.01);
}

TEST(Instruments, EveryNoteStartsAndEndsQuietly) {
    // The loop runs over the enum by number and takes SynthBass as its end; an instrument placed
    // after it would go untested.
    for (int i = 0; i <= static_cast<int>(Instrument::SynthBass); ++i) {
        const Buffer b = renderNote(static_cast<Instrument>(i), kRate, 330.0, 0.3, 1.0, 3);
        // This check must come before the sample reads: on an empty buffer, size() - 1 would wrap
        // to a huge index.
        ASSERT_GT(b.size(), 100u) << i;
        EXPECT_GT(b.level().peak, 0.05) << i;
        EXPECT_LT(std::fabs(b[0]), 0.01) << i;
        EXPECT_LT(std::fabs(b[b.size() - 1]), 0.01) << i;
    }
}

TEST(Song, RendersExactlyOneLoop) {
    Song s(120, 4, 2);  // 2 bars of 4 beats at 120 bpm: 4 s
    s.part(Instrument::Marimba, 1, 4, "C5 . E5 . G5 . C6 .");
    const Buffer b = s.render(kRate, 1);
    // Eight beats at half a second each are 4 s, or 176400 samples. The length must match exactly,
    // so whatever still rings at the end cannot make the buffer longer.
    EXPECT_EQ(b.size(), static_cast<size_t>(4 * kRate));
    EXPECT_GT(b.level().peak, 0.1);
}

// A long note on the last beat rings on over the start of the loop, and the loop point is no
// rougher than the music around it.
TEST(Song, LastNoteRingsIntoTheFirstBar) {
    Song s(120, 4, 1);
    // The bar lasts 2 s and its only note starts at 1.5 s. The first eighth of the buffer, 0.25 s,
    // is a rest in the pattern, so any level found there is the note's tail folded round from the
    // end.
    s.part(Instrument::Bell, 1, 4, ". . . C5");
    const Buffer b = s.render(kRate, 1);
    double head = 0;
    for (size_t i = 0; i < b.size() / 8; ++i) head = std::max(head, static_cast<double>(std::fabs(b[i])));
    EXPECT_GT(head, 0.02);
    EXPECT_LE(std::fabs(b[b.size() - 1] - b[0]), largestStep(b));
}

TEST(Effects, LoopedReverbWrapsItsTail) {
    Buffer once(kRate, 1.0), looped(kRate, 1.0);
    // A single impulse 100 samples before the end leaves the start silent unless the tail wraps.
    // The plain reverb must therefore give exactly 0 over the first 4000 samples, while the looped
    // one must not.
    once[once.size() - 100] = 1.0f;
    looped[looped.size() - 100] = 1.0f;
    reverb(once, {0.8, 0.3, 0.5}, false);
    reverb(looped, {0.8, 0.3, 0.5}, true);
    double headOnce = 0, headLooped = 0;
    for (size_t i = 0; i < 4000; ++i) {
        headOnce += std::fabs(once[i]);
        headLooped += std::fabs(looped[i]);
    }
    EXPECT_EQ(headOnce, 0.0);
    EXPECT_GT(headLooped, 0.01);
}

TEST(Buffer, WrappedMixFoldsPastTheEnd) {
    Buffer loop(kRate, 0.001), hit(kRate, 0.0005);
    for (size_t i = 0; i < hit.size(); ++i) hit[i] = 1.0f;
    // Five samples of the hit land at the end of the loop and the rest continue from its start.
    // With every sample at 1, the sum equals the hit's length only if none is lost or mixed in
    // twice.
    loop.mixWrapped(hit, loop.size() - 5);
    double sum = 0;
    for (size_t i = 0; i < loop.size(); ++i) sum += loop[i];
    EXPECT_EQ(sum, static_cast<double>(hit.size()));
    EXPECT_EQ(loop[0], 1.0f);
    EXPECT_EQ(loop[loop.size() - 1], 1.0f);
}

}  // namespace
}  // namespace snd
