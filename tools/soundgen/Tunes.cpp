// The five background tunes. Each is one loop of whole bars: a chord chart, a melody written
// out in eighth notes, and accompaniment built from the chart. The loop point falls on a bar
// line and the last bar leads back into the first.
#include <algorithm>

#include "Catalogue.h"
#include "synth/Sequencer.h"

namespace snd {
namespace {

using I = Instrument;

// Shared master: every tune at the same average level (about -24 dB RMS), which keeps the
// music a few dB under the effects, with the peak held well below full scale.
Buffer master(const Song& song, int rate, uint64_t seed) {
    Buffer b = song.render(rate, seed);
    const Level l = b.level();
    if (l.rms > 0) b.scale(std::min(0.065 / l.rms, 0.8 / l.peak));
    return b;
}

// Title: bright and welcoming, C major, a bell-and-marimba tune over a lilting 3-3-2 piano.
Buffer title(int rate) {
    const std::vector<std::string> chart = {"C", "G", "Am", "F", "C", "G", "F", "G",
                                            "Am", "F", "C", "G", "F", "G", "C", "G"};
    const std::string melody =
        "E5 - D5 E5 G5 - E5 - | D5 - B4 - G4 - . . | C5 - E5 - A5 - G5 E5 | F5 - - - A4 - C5 - |"
        "E5 - D5 E5 G5 - C6 - | B5 - A5 G5 D5 - G5 - | A5 - G5 F5 E5 - D5 C5 | D5 - - - . . G4 - |"
        "A4 - C5 - E5 - A5 - | G5 - F5 - E5 - C5 - | D5 - E5 - G5 - E5 D5 | D5 - - - B4 - G4 - |"
        "A4 - C5 - F5 - A5 - | G5 - F5 - D5 - B4 - | C5 - E5 G5 C6 - G5 E5 | D5 - - - B4 - D5 - |";
    Song s(112, 4, 16);
    s.part(I::Marimba, 1.0, 8, melody)
        .part(I::Bell, 0.3, 8, melody)
        .echo({60.0 / 112 * 0.75, 0.3, 0.3, 3000})
        .part(I::EPiano, 0.35, 8, chordHits(chart, "x - - x - - x -"))
        .part(I::Pad, 0.25, 1, chordHits(chart, "x", -12))
        .part(I::Bass, 0.45, 8, bassLine(chart, "R - - F O - F -"))
        .drums(0.45, 16, drumPhrase("ko . h? . c . h? . k . h? k c . h? h?", "k . h? . c . h? . k . h? k c . h? h?",
                                    "k . h? . c . h? . t m? m . t t? c! .", 8))
        .reverb({0.8, 0.4, 0.25});
    return master(s, rate, 1001);
}

// Chapter 1: cheerful and bouncy, F major, marimba over off-beat plucks and a shaker groove.
Buffer bgm1(int rate) {
    const std::vector<std::string> chart = {"F", "C", "Dm", "Bb", "F", "C", "Bb", "C",
                                            "Dm", "Bb", "F", "C", "Bb", "C", "F", "C7"};
    const std::string melody =
        "C5 - A4 C5 F5 - E5 - | D5 - C5 - G4 - . . | A4 - D5 - F5 - E5 D5 | D5 - - - Bb4 - . . |"
        "C5 - A4 C5 F5 - A5 - | G5 - E5 - C5 - E5 - | F5 - D5 - Bb4 - D5 - | C5 - - - . . C5 D5 |"
        "F5 - E5 D5 A4 - D5 - | F5 - D5 - Bb4 - F5 - | E5 - F5 - A5 - F5 - | G5 - - - E5 - C5 - |"
        "D5 - F5 - Bb5 - A5 G5 | G5 - E5 - C5 - E5 G5 | A5 - G5 F5 C5 - A4 - | E5 - D5 C5 Bb4 - G4 - |";
    Song s(126, 4, 16);
    s.part(I::Marimba, 1.0, 8, melody)
        .part(I::Flute, 0.25, 8, melody)
        .part(I::Pluck, 0.45, 8, chordHits(chart, ". x . x . x . x"))
        .part(I::Bass, 0.5, 8, bassLine(chart, "R . O . F . O ."))
        .drums(0.4, 16, drumPhrase("ko x h x s x h x k x h k s x h x", "k x h x s x h x k x h k s x h x",
                                   "k x h x s x h x s? s? s s m m t t!", 8))
        .reverb({0.7, 0.45, 0.18});
    return master(s, rate, 1002);
}

// Chapter 2: calm and flowing, D dorian, a flute with a long echo over rolling piano.
Buffer bgm2(int rate) {
    const std::vector<std::string> chart = {"Dm7", "G", "Dm7", "G", "Bbmaj7", "C", "Dm7", "Am7", "Bbmaj7", "C", "F", "A7"};
    const std::string melody =
        "A4 - - - C5 - D5 - | B4 - - - G4 - - - | F5 - E5 - D5 - C5 - | D5 - - - - - . . |"
        "D5 - F5 - A5 - - - | G5 - - - E5 - C5 - | F5 - - - E5 D5 C5 - | E5 - - - - - . . |"
        "D5 - C5 D5 F5 - D5 - | E5 - D5 E5 G5 - E5 - | A5 - - - G5 - F5 - | E5 - - - C#5 - - - |";
    Song s(92, 4, 12);
    s.part(I::Flute, 0.6, 8, melody)
        .echo({60.0 / 92 * 1.5, 0.35, 0.3, 2500})
        .part(I::EPiano, 0.35, 8, arpeggio(chart, "0 1 2 3 2 1 0 1", -12))
        .part(I::Pad, 0.3, 1, chordHits(chart, "x"))
        .part(I::Bass, 0.45, 8, bassLine(chart, "R - - - F - - -"))
        .drums(0.4, 16, drumPhrase("ko x? x? x? r x? x? x? k x? x? x? r x? x? x?", "k x? x? x? r x? x? x? k x? x? x? r x? x? x?",
                                   "k x? x? x? r x? x? x? k x? r? x? r r? r x?", 4))
        .reverb({0.85, 0.4, 0.3});
    return master(s, rate, 1003);
}

// Chapter 3: mysterious and adventurous, A harmonic minor, a harp running under a bell.
Buffer bgm3(int rate) {
    const std::vector<std::string> chart = {"Am", "Am", "F", "E", "Am", "Dm", "E", "E", "F", "G", "Dm", "E7"};
    const std::string melody =
        "A4 - - - C5 - E5 - | D5 - C5 - B4 - A4 - | C5 - - - A4 - F4 - | G#4 - - - B4 - - - |"
        "E5 - - - A5 - G#5 - | F5 - E5 - D5 - A4 - | B4 - C5 - D5 - E5 - | G#4 - - - - - . . |"
        "A4 - C5 - F5 - E5 - | D5 - B4 - G4 - D5 - | F5 - E5 - D5 - C5 - | B4 - - - G#4 - E4 - |";
    Song s(100, 4, 12);
    s.part(I::Bell, 1.0, 8, melody)
        .echo({60.0 / 100 * 0.75, 0.4, 0.3, 2500})
        .part(I::Harp, 0.4, 16, arpeggio(chart, "0 2? 1 2? 3 2? 1 2? 0 2? 1 2? 3 2? 4 2?", -12))
        .part(I::Pad, 0.3, 1, chordHits(chart, "x", -12))
        .part(I::Bass, 0.45, 8, bassLine(chart, "R - - - R - F -"))
        .drums(0.45, 16, drumPhrase("ko . h? . t . h? . k . k h? t . r h?", "k . h? . t . h? . k . k h? t . r h?",
                                    "k . h? . t . h? . m . m t t . t! o", 4))
        .reverb({0.85, 0.35, 0.3});
    return master(s, rate, 1004);
}

// Chapter 4: tense and driving, E minor, a pulse lead over a pumping saw bass.
Buffer bgm4(int rate) {
    const std::vector<std::string> chart = {"Em", "C", "D", "Bm", "Em", "C", "Am", "B7",
                                            "C", "D", "Em", "Em", "C", "D", "B7", "B7"};
    const std::string melody =
        "B4 - E5 - G5 - F#5 E5 | G5 - - - E5 - C5 - | D5 - F#5 - A5 - G5 F#5 | F#5 - - - D5 - B4 - |"
        "B4 - E5 - G5 - B5 - | A5 - G5 - E5 - G5 - | A5 - G5 F#5 E5 - C5 - | D#5 - - - F#5 - B4 - |"
        "C5 - E5 - G5 - E5 - | D5 - F#5 - A5 - F#5 - | G5 - F#5 E5 B4 - E5 - | E5 - - - - - . . |"
        "G5 - - A5 G5 - E5 - | F#5 - - G5 F#5 - D5 - | D#5 - F#5 - B5 - A5 - | F#5 - - - D#5 - B4 - |";
    Song s(138, 4, 16);
    s.part(I::Lead, 0.8, 8, melody)
        .echo({60.0 / 138 * 0.75, 0.25, 0.2, 3000})
        .part(I::SynthBass, 0.7, 8, bassLine(chart, "R R O R R R O R"))
        .part(I::Pad, 0.3, 1, chordHits(chart, "x"))
        .part(I::Pluck, 0.35, 16, arpeggio(chart, "0 1 2 1 0 1 2 1 0 1 2 1 0 1 2 1"))
        .drums(0.35, 16, drumPhrase("ko h? h h? ksh h? h h? kh h? h kh ksh h? o .", "kh h? h h? ksh h? h h? kh h? h kh ksh h? o .",
                                    "kh h? h h? ksh h? h h? s s? s s m m t t!", 8))
        .reverb({0.7, 0.45, 0.15});
    return master(s, rate, 1005);
}

}  // namespace

std::vector<SoundEntry> tunes() {
    const std::string m = "Music/Music/";
    return {
        {m + "title.ogg", true, title, "title: bright and welcoming, C major, 112 bpm"},
        {m + "bgm_1.ogg", true, bgm1, "chapter 1: cheerful and bouncy, F major, 126 bpm"},
        {m + "bgm_2.ogg", true, bgm2, "chapter 2: calm and flowing, D dorian, 92 bpm"},
        {m + "bgm_3.ogg", true, bgm3, "chapter 3: mysterious, A harmonic minor, 100 bpm"},
        {m + "bgm_4.ogg", true, bgm4, "chapter 4: tense and driving, E minor, 138 bpm"},
    };
}

}  // namespace snd
