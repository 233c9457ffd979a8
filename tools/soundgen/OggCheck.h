// Reopens a generated Ogg Vorbis file with libvorbisfile and measures what a player would hear.
#pragma once

#include <string>

namespace snd {

struct OggReport {
    bool readable = false;
    std::string error;
    int rate = 0, channels = 0;
    double seconds = 0;
    double peak = 0, rms = 0;
    // |last sample - first sample| of channel 0: what a loop jumps by when it wraps.
    double loopJump = 0;
    // The largest step between neighbouring samples inside the file, for comparison.
    double largestStep = 0;
};

OggReport inspectOgg(const std::string& path);

}  // namespace snd
