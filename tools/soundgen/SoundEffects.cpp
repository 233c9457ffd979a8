// The recipes of the one-shot effects. Each is a few layers mixed at set times; every effect
// ends in silence and stays under two seconds.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "Catalogue.h"
#include "synth/Effects.h"
#include "synth/Envelope.h"
#include "synth/Instruments.h"
#include "synth/Noise.h"
#include "synth/Random.h"
#include "synth/Sequencer.h"
#include "synth/Tone.h"

namespace snd {
namespace {

using T = Biquad::Type;
using I = Instrument;

// Shared finish: peak level, a short fade so the last sample is silent.
Buffer finish(Buffer b, double peak) {
    b.normalize(peak);
    b.fadeOut(0.01);
    return b;
}

Curve flat(double v) { return [v](double) { return v; }; }
Curve perc(double attack, double decay, double gain = 1.0) {
    const Perc p{attack, decay};
    return [p, gain](double t) { return p(t) * gain; };
}

// A scatter of high, quick bell pings: the sparkle under magic, stars and rewards.
void sparkle(Buffer& b, int rate, double from, double to, int count, uint64_t seed, double gain) {
    static const int pentatonic[] = {84, 86, 88, 91, 93, 96, 98, 100};
    Random rng(seed);
    for (int i = 0; i < count; ++i) {
        const double at = from + (to - from) * i / std::max(1, count - 1) + rng.range(-0.01, 0.01);
        const int n = pentatonic[rng.nextU64() % 8];
        b.mix(renderNote(I::Bell, rate, midiToHz(n), 0.05, rng.range(0.3, 0.6), seed + i), std::max(0.0, at), gain);
    }
}

Buffer button(int r) {
    Buffer b(r, 0.09);
    b.mix(tone(r, 0.08, Wave::Sine, [](double t) { return expRamp(t, 0, 1900, 0.05, 1100); }, perc(0.001, 0.05)), 0);
    b.mix(tone(r, 0.05, Wave::Triangle, flat(3800), perc(0.0005, 0.015, 0.3)), 0);
    b.mix(noiseBurst(r, {T::HighPass, 4000, 4000, 0.7, {0.0005, 0.008}, 0.015, 11}), 0, 0.25);
    return finish(b, 0.55);
}

// One match note per monster colour, rising through a major pentatonic scale, so each colour
// has its own pitch and a cascade of colours plays a tune rather than a noise.
Buffer matchNote(int r, int kind) {
    static const char* notes[7] = {"C5", "D5", "E5", "G5", "A5", "C6", "D6"};
    Buffer b(r, 0.6);
    const double f = midiToHz(noteNumber(notes[kind - 1]));
    b.mix(tone(r, 0.05, Wave::Sine, [f](double t) { return expRamp(t, 0, f * 0.6, 0.03, f); }, perc(0.002, 0.04, 0.35)), 0);
    b.mix(note(I::Marimba, r, notes[kind - 1], 0.2, 0.9), 0.004);
    b.mix(renderNote(I::Bell, r, f * 2, 0.1, 0.35, 5), 0.004, 0.35);
    // The game plays one per removed monster, all in the same frame: three or more identical
    // copies add up, so one alone stays quiet and a match of three or five does not clip.
    return finish(b, 0.28);
}

Buffer line(int r) {
    Buffer b(r, 0.7);
    b.mix(tone(r, 0.12, Wave::Sine, [](double t) { return expRamp(t, 0, 180, 0.1, 70); }, perc(0.001, 0.1)), 0, 0.6);
    b.mix(tone(r, 0.45, Wave::Saw, [](double t) { return t < 0.18 ? expRamp(t, 0, 300, 0.18, 2600) : expRamp(t, 0.18, 2600, 0.45, 1400); },
               [](double t) { return ramp(t, 0, 0, 0.02, 1) * Perc{0.0, 0.4}(t); }),
          0, 0.5);
    b.mix(noiseBurst(r, {T::BandPass, 700, 7000, 1.0, {0.03, 0.35}, 0.5, 21}), 0, 1.2);
    b.mix(tone(r, 0.3, Wave::Sine, [](double t) { return expRamp(t, 0, 600, 0.3, 2400); }, perc(0.01, 0.25, 0.6)), 0.02);
    echo(b, {0.07, 0.35, 0.35, 5000});
    return finish(b, 0.78);
}

Buffer boom(int r) {
    Buffer b(r, 1.3);
    b.mix(tone(r, 0.9, Wave::Sine, [](double t) { return expRamp(t, 0, 110, 0.5, 34); }, perc(0.002, 0.8)), 0);
    b.mix(noiseBurst(r, {T::LowPass, 6000, 160, 0.8, {0.002, 1.0}, 1.2, 31}), 0, 1.1);
    Random rng(32);
    for (int i = 0; i < 9; ++i)
        b.mix(noiseBurst(r, {T::BandPass, 2500, 1200, 2.0, {0.0005, 0.04}, 0.05, 40u + i}), rng.range(0.03, 0.45), rng.range(0.3, 0.7));
    saturate(b, 1.6);
    reverb(b, {0.6, 0.5, 0.15});
    return finish(b, 0.78);
}

// The colour bomb: a rising shimmer of three voices, a sweep of sparkles, then a bright chord.
Buffer caise(int r) {
    Buffer b(r, 1.5);
    for (double ratio : {1.0, 1.5, 2.0})
        b.mix(tone(r, 0.75, Wave::Sine, [ratio](double t) { return ratio * expRamp(t, 0, 380, 0.7, 1500) * (1 + 0.01 * std::sin(kTwoPi * 9 * t)); },
                   [](double t) { return ramp(t, 0, 0, 0.3, 1) * ramp(t, 0.55, 1, 0.75, 0) * (0.75 + 0.25 * std::sin(kTwoPi * 14 * t)); }),
              0, 0.22);
    sparkle(b, r, 0.05, 0.75, 14, 51, 0.4);
    for (const char* n : {"C6", "E6", "G6"}) b.mix(note(I::Bell, r, n, 0.3, 0.7), 0.72, 0.45);
    b.mix(noiseBurst(r, {T::HighPass, 3000, 8000, 0.7, {0.25, 0.4}, 0.8, 52}), 0.0, 0.12);
    reverb(b, {0.75, 0.35, 0.3});
    return finish(b, 0.8);
}

// Merging: a swell that gathers, then rising notes (two for the middle piece, three and a
// chord for the top piece).
Buffer merge(int r, int level) {
    Buffer b(r, level == 2 ? 0.9 : 1.3);
    b.mix(noiseBurst(r, {T::BandPass, 400, 3000, 1.2, {0.2, 0.08}, 0.25, 61}), 0, 0.5);
    const char* notes[3] = {"E5", "A5", "E6"};
    for (int i = 0; i < level; ++i) b.mix(note(I::Marimba, r, notes[i], 0.1, 0.9), 0.2 + 0.09 * i, 0.8);
    for (int i = 0; i < level; ++i) b.mix(note(I::Bell, r, notes[i], 0.1, 0.5), 0.2 + 0.09 * i, 0.3);
    if (level == 3) {
        for (const char* n : {"A5", "C#6", "E6"}) b.mix(note(I::Bell, r, n, 0.3, 0.6), 0.5, 0.35);
        sparkle(b, r, 0.5, 0.8, 6, 62, 0.25);
    }
    reverb(b, {0.7, 0.4, 0.2});
    return finish(b, 0.75);
}

// Ice: a sharp crack over glassy, inharmonic ringing, then a few falling tinkles.
Buffer iceBreak(int r) {
    Buffer b(r, 0.8);
    b.mix(noiseBurst(r, {T::HighPass, 2500, 1800, 0.8, {0.0005, 0.1}, 0.14, 71}), 0, 1.0);
    b.mix(noiseBurst(r, {T::BandPass, 1200, 900, 1.2, {0.0005, 0.05}, 0.06, 74}), 0, 0.6);
    for (double f : {2350.0, 3580.0, 5230.0, 6910.0}) b.mix(tone(r, 0.5, Wave::Sine, flat(f), perc(0.001, 0.4, 0.35)), 0.002);
    Random rng(72);
    for (int i = 0; i < 6; ++i) {
        const double f = rng.range(2800, 6000);
        b.mix(tone(r, 0.15, Wave::Sine, flat(f), perc(0.001, 0.12, 0.3)), 0.06 + 0.07 * i + rng.range(0, 0.03));
    }
    // One per broken cell, often three at once.
    return finish(b, 0.45);
}

// Stone: a dull thud and a crumble of low grit.
Buffer stone(int r) {
    Buffer b(r, 0.75);
    b.mix(tone(r, 0.3, Wave::Sine, [](double t) { return expRamp(t, 0, 140, 0.15, 55); }, perc(0.001, 0.2)), 0, 0.9);
    b.mix(noiseBurst(r, {T::LowPass, 2500, 500, 0.8, {0.001, 0.15}, 0.2, 81}), 0, 0.8);
    Random rng(82);
    for (int i = 0; i < 12; ++i) {
        const double at = 0.03 + 0.45 * (i / 12.0) * (i / 12.0) + rng.range(0, 0.02);
        b.mix(noiseBurst(r, {T::BandPass, rng.range(400, 1600), 500, 2.5, {0.001, 0.03}, 0.04, 90u + i}), at, 0.5 * (1 - i / 14.0));
    }
    // One per broken stone; a special can break several together.
    return finish(b, 0.5);
}

// The boss is hit: a punch, a slap of noise and a short growl.
Buffer bossAttack(int r) {
    Buffer b(r, 0.7);
    b.mix(tone(r, 0.3, Wave::Sine, [](double t) { return expRamp(t, 0, 220, 0.1, 60); }, perc(0.001, 0.25)), 0);
    b.mix(noiseBurst(r, {T::BandPass, 2200, 900, 1.0, {0.001, 0.12}, 0.15, 101}), 0, 0.8);
    Buffer growl = tone(r, 0.5, Wave::Saw, [](double t) { return expRamp(t, 0, 120, 0.5, 75) * (1 + 0.04 * std::sin(kTwoPi * 30 * t)); },
                        [](double t) { return ramp(t, 0, 0, 0.02, 1) * ramp(t, 0.2, 1, 0.5, 0); });
    Biquad lp(T::LowPass, r, 900, 1.0);
    for (size_t i = 0; i < growl.size(); ++i) growl[i] = static_cast<float>(lp.process(growl[i]));
    b.mix(growl, 0.03, 0.5);
    saturate(b, 1.4);
    return finish(b, 0.8);
}

// The boss falls: a long sinking growl, a blast, and a falling arpeggio.
Buffer bossDie(int r) {
    Buffer b(r, 1.95);
    Buffer growl = tone(r, 1.3, Wave::Saw, [](double t) { return expRamp(t, 0, 240, 1.3, 40) * (1 + 0.05 * std::sin(kTwoPi * 7 * t)); },
                        [](double t) { return ramp(t, 0, 0, 0.03, 1) * ramp(t, 0.7, 1, 1.3, 0); });
    Biquad lp(T::LowPass, r, 1100, 1.2);
    for (size_t i = 0; i < growl.size(); ++i) growl[i] = static_cast<float>(lp.process(growl[i]));
    b.mix(growl, 0, 0.45);
    b.mix(tone(r, 0.9, Wave::Sine, [](double t) { return expRamp(t, 0, 100, 0.6, 30); }, perc(0.002, 0.8)), 0.18, 0.8);
    b.mix(noiseBurst(r, {T::LowPass, 5000, 150, 0.8, {0.002, 0.9}, 1.0, 111}), 0.18, 0.8);
    const char* fall[4] = {"G5", "E5", "C5", "G4"};
    for (int i = 0; i < 4; ++i) b.mix(note(I::Bell, r, fall[i], 0.15, 0.7), 0.55 + 0.16 * i, 0.4);
    saturate(b, 1.2);
    reverb(b, {0.75, 0.45, 0.25});
    b.fadeOut(0.25);
    return finish(b, 0.78);
}

// Victory: a bright rising fanfare in C ending on a full chord.
Buffer win(int r) {
    Buffer b(r, 1.95);
    const char* up[4] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) b.mix(note(I::Lead, r, up[i], i == 3 ? 0.7 : 0.1, 0.9), 0.12 * i, 0.6);
    for (int i = 0; i < 4; ++i) b.mix(note(I::Bell, r, up[i], 0.1, 0.5), 0.12 * i, 0.3);
    for (const char* n : {"C4", "E4", "G4", "C5"}) b.mix(note(I::EPiano, r, n, 0.9, 0.7), 0.36, 0.5);
    b.mix(note(I::Bass, r, "C3", 0.9, 0.9), 0.36, 0.7);
    b.mix(renderDrum(Drum::OpenHat, r, 0.8, 121), 0.36, 0.4);
    sparkle(b, r, 0.45, 1.0, 8, 122, 0.3);
    reverb(b, {0.75, 0.4, 0.25});
    b.fadeOut(0.3);
    return finish(b, 0.78);
}

// Defeat: the falling "wah-wah-wah-waaah" of a muted horn, gentle rather than harsh.
Buffer lose(int r) {
    Buffer b(r, 1.95);
    const char* down[4] = {"G4", "F#4", "F4", "E4"};
    for (int i = 0; i < 4; ++i) {
        const double f = midiToHz(noteNumber(down[i]));
        const double len = i == 3 ? 0.85 : 0.3;
        Buffer horn = tone(r, len, Wave::Saw, [f, i](double t) { return f * (i == 3 ? 1 + 0.012 * std::sin(kTwoPi * 5 * t) : 1); },
                           [len](double t) { return ramp(t, 0, 0, 0.03, 1) * ramp(t, len - 0.12, 1, len, 0); });
        Biquad wah(T::LowPass, r, 400, 2.0);
        for (size_t k = 0; k < horn.size(); ++k) {
            const double t = static_cast<double>(k) / r;
            if (k % 16 == 0) wah.set(400 + 1400 * std::sin(kPi * std::min(1.0, t / std::min(len, 0.35))), 2.0);
            horn[k] = static_cast<float>(wah.process(horn[k]));
        }
        b.mix(horn, 0.32 * i, 0.5);
    }
    b.mix(note(I::Bass, r, "C3", 0.3, 0.6), 0.96, 0.5);
    reverb(b, {0.7, 0.5, 0.2});
    b.fadeOut(0.2);
    return finish(b, 0.75);
}

// The victory stars: one, two or three rising chimes.
Buffer star(int r, int count) {
    Buffer b(r, 0.9 + 0.2 * count);
    const char* notes[3] = {"E6", "G6", "C7"};
    for (int i = 0; i < count; ++i) {
        b.mix(note(I::Bell, r, notes[i], 0.2, 0.8), 0.2 * i, 0.6);
        b.mix(note(I::Marimba, r, notes[i], 0.1, 0.5), 0.2 * i, 0.4);
    }
    sparkle(b, r, 0.2 * (count - 1) + 0.05, 0.2 * (count - 1) + 0.35, 3 + count, 130u + count, 0.25);
    reverb(b, {0.7, 0.35, 0.25});
    b.fadeOut(0.15);
    return finish(b, 0.75);
}

// A new level opens: a lock's two clicks, then a harp run upwards and a shimmer.
Buffer jiesuo(int r) {
    Buffer b(r, 1.3);
    b.mix(renderDrum(Drum::Rim, r, 0.9, 141), 0, 0.8);
    b.mix(renderDrum(Drum::Rim, r, 0.7, 142), 0.07, 0.6);
    const char* run[5] = {"C5", "E5", "G5", "C6", "E6"};
    for (int i = 0; i < 5; ++i) b.mix(note(I::Harp, r, run[i], 0.2, 0.8), 0.15 + 0.06 * i, 0.6);
    sparkle(b, r, 0.45, 0.8, 5, 143, 0.25);
    reverb(b, {0.7, 0.4, 0.25});
    b.fadeOut(0.2);
    return finish(b, 0.75);
}

// A purchase: the two-note coin ring, a cash-drawer shimmer.
Buffer purchase(int r) {
    Buffer b(r, 1.0);
    for (auto [n, at, len] : {std::tuple{"B5", 0.0, 0.08}, std::tuple{"E6", 0.08, 0.5}}) {
        const double f = midiToHz(noteNumber(n));
        // A structured binding cannot be captured before C++20: the lambda takes a copy.
        b.mix(tone(r, len, Wave::Square, flat(f), [d = len](double t) { return ramp(t, 0, 0, 0.003, 1) * Perc{0.0, d}(t); }), at, 0.25);
        b.mix(tone(r, len, Wave::Sine, flat(f * 2), perc(0.002, len * 0.7, 0.3)), at);
    }
    sparkle(b, r, 0.15, 0.55, 6, 151, 0.3);
    reverb(b, {0.65, 0.4, 0.2});
    b.fadeOut(0.1);
    return finish(b, 0.7);
}

// Chain praise: a quick bright arpeggio with a clap.
Buffer chengjiu(int r) {
    Buffer b(r, 1.1);
    const char* run[4] = {"G5", "B5", "D6", "G6"};
    for (int i = 0; i < 4; ++i) b.mix(note(I::Bell, r, run[i], 0.1, 0.8), 0.06 * i, 0.5);
    for (int i = 0; i < 4; ++i) b.mix(note(I::Marimba, r, run[i], 0.1, 0.6), 0.06 * i, 0.4);
    b.mix(renderDrum(Drum::Clap, r, 0.8, 161), 0.18, 0.5);
    sparkle(b, r, 0.25, 0.6, 5, 162, 0.25);
    reverb(b, {0.7, 0.4, 0.2});
    b.fadeOut(0.15);
    return finish(b, 0.75);
}

// The score counting up: a run of rising ticks and a closing ding.
Buffer score(int r) {
    Buffer b(r, 1.15);
    const int ticks = 14;
    for (int i = 0; i < ticks; ++i) {
        const double f = 800 * std::pow(2.0, i / 14.0);
        b.mix(tone(r, 0.04, Wave::Square, flat(f), perc(0.0005, 0.025, 0.2)), 0.05 * i);
        b.mix(tone(r, 0.04, Wave::Sine, flat(f * 2), perc(0.0005, 0.02, 0.3)), 0.05 * i);
    }
    b.mix(note(I::Bell, r, "C7", 0.2, 0.8), 0.05 * ticks, 0.5);
    b.fadeOut(0.1);
    return finish(b, 0.6);
}

// A prop's spark flying across the screen: an airy swoosh with twinkles along its path.
Buffer lizi(int r) {
    Buffer b(r, 1.35);
    Buffer air = noiseBurst(r, {T::BandPass, 600, 4000, 1.8, {0.001, 100.0}, 1.25, 172});
    for (size_t i = 0; i < air.size(); ++i) {
        const double t = static_cast<double>(i) / r;
        air[i] = static_cast<float>(air[i] * ramp(t, 0, 0, 0.35, 1) * ramp(t, 0.8, 1, 1.25, 0));
    }
    b.mix(air, 0, 1.0);
    sparkle(b, r, 0.15, 1.1, 10, 173, 0.18);
    reverb(b, {0.6, 0.4, 0.15});
    b.fadeOut(0.1);
    return finish(b, 0.6);
}

// Collecting a piece at the bottom row: a pop and a cheerful note, one pitch per kind.
Buffer shouji(int r, int kind) {
    static const char* notes[3] = {"G5", "B5", "D6"};
    Buffer b(r, 0.6);
    b.mix(tone(r, 0.08, Wave::Sine, [](double t) { return expRamp(t, 0, 300, 0.05, 1000); }, perc(0.002, 0.06, 0.6)), 0);
    b.mix(note(I::Marimba, r, notes[kind - 1], 0.1, 0.9), 0.05, 0.7);
    b.mix(note(I::Bell, r, notes[kind - 1], 0.1, 0.5), 0.05, 0.3);
    sparkle(b, r, 0.1, 0.25, 3, 180u + kind, 0.15);
    b.fadeOut(0.1);
    return finish(b, 0.65);
}

}  // namespace

std::vector<SoundEntry> soundEffects() {
    const std::string s = "Music/Sound/";
    std::vector<SoundEntry> e = {
        {s + "button.ogg", false, button, "button click: a short bright tick"},
    };
    for (int k = 1; k <= 7; ++k)
        e.push_back({s + "xiaochu_" + std::to_string(k) + ".ogg", false, [k](int r) { return matchNote(r, k); },
                     "match of monster colour " + std::to_string(k) + ": marimba note " + std::to_string(k) + " of C major pentatonic"});
    const std::vector<SoundEntry> rest = {
        {s + "line.ogg", false, line, "line clear: rising laser zap with a whoosh"},
        {s + "boom.ogg", false, boom, "bomb: low blast with crackle"},
        {s + "caise.ogg", false, caise, "colour bomb: rising shimmer, sparkles and a bright chord"},
        {s + "hecheng_2.ogg", false, [](int r) { return merge(r, 2); }, "merge to the middle piece: swell and two rising notes"},
        {s + "hecheng_3.ogg", false, [](int r) { return merge(r, 3); }, "merge to the top piece: swell, three notes and a chord"},
        {s + "ice_break.ogg", false, iceBreak, "obstacle layer broken: glassy crack and tinkles"},
        {s + "stone.ogg", false, stone, "stone broken: thud and crumble"},
        {s + "boss_attack.ogg", false, bossAttack, "boss hit: punch and growl"},
        {s + "boss_die.ogg", false, bossDie, "boss death: sinking growl, blast and falling notes"},
        {s + "win.ogg", false, win, "victory: rising fanfare in C"},
        {s + "lose.ogg", false, lose, "defeat: falling muted-horn phrase"},
        {s + "star_1.ogg", false, [](int r) { return star(r, 1); }, "one star: a chime"},
        {s + "star_2.ogg", false, [](int r) { return star(r, 2); }, "two stars: two rising chimes"},
        {s + "star_3.ogg", false, [](int r) { return star(r, 3); }, "three stars: three rising chimes"},
        {s + "jiesuo.ogg", false, jiesuo, "level unlocked: lock clicks and a harp run"},
        {s + "goumaichenggong.ogg", false, purchase, "purchase done: coin ring and shimmer"},
        {s + "chengjiu.ogg", false, chengjiu, "chain praise: quick bright arpeggio and clap"},
        {s + "score.ogg", false, score, "score tally: rising ticks and a ding"},
        {s + "lizi.ogg", false, lizi, "prop spark flight: airy swoosh with twinkles"},
    };
    e.insert(e.end(), rest.begin(), rest.end());
    for (int k = 1; k <= 3; ++k)
        e.push_back({s + "shouji_" + std::to_string(k) + ".ogg", false, [k](int r) { return shouji(r, k); },
                     "collectable " + std::to_string(k) + " collected: pop and a note"});
    return e;
}

std::vector<SoundEntry> catalogue() {
    std::vector<SoundEntry> all = soundEffects();
    for (SoundEntry& t : tunes()) all.push_back(std::move(t));
    return all;
}

}  // namespace snd
