// Every sound and tune the game plays, by resource path, with the recipe that makes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth/Buffer.h"

namespace snd {

constexpr int kSampleRate = 44100;

struct SoundEntry {
    std::string path;  // resource path, e.g. "Music/Sound/button.ogg"
    bool loop;         // a background tune that must wrap without a seam
    std::function<Buffer(int rate)> make;
    std::string what;  // one line for the listing
};

// The one-shot effects under "Music/Sound/".
std::vector<SoundEntry> soundEffects();
// The looping tunes under "Music/Music/".
std::vector<SoundEntry> tunes();
// Both, effects first.
std::vector<SoundEntry> catalogue();

}  // namespace snd
