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
    // RMS of the loudest 0.4 s: how loud a short effect feels, whatever its length.
    double loudest = 0;
    // |last sample - first sample| of channel 0: what a loop jumps by when it wraps.
    double loopJump = 0;
    // The largest step between neighbouring samples inside the file, for comparison.
    double largestStep = 0;
    // RMS of the steps between neighbouring samples in the 20 ms on each side of the loop point:
    // how fast the sound itself moves there.
    double edgeStep = 0;
};

OggReport inspectOgg(const std::string& path);

// Whether the file can loop without a click: the jump from its last sample to its first is
// small in itself and no bigger than the sound's own movement around the loop point.
bool loopIsSeamless(const OggReport& r);

}  // namespace snd
