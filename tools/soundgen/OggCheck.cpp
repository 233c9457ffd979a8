/*
 * Decodes the first channel of a file into memory, then measures its level, its loudest stretch
 * and how its end meets its start. inspectOgg sets readable only once the stream has decoded to
 * its stated length, and loopIsSeamless judges the figures left in the report.
 */
#include "OggCheck.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace snd {

OggReport inspectOgg(const std::string& path) {
    OggReport r;
    OggVorbis_File vf;
    const int opened = ov_fopen(path.c_str(), &vf);
    if (opened != 0) {
        r.error = opened == OV_ENOTVORBIS ? "not Ogg Vorbis" : opened == OV_EBADHEADER ? "bad Vorbis header" : "cannot open";
        return r;
    }
    const vorbis_info* vi = ov_info(&vf, -1);
    r.rate = static_cast<int>(vi->rate);
    r.channels = vi->channels;
    std::vector<float> mono;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            // OV_HOLE is a recoverable gap, still a fault for a file we wrote ourselves.
            r.error = "corrupt audio data";
            ov_clear(&vf);
            return r;
        }
        for (long i = 0; i < n; ++i) mono.push_back(pcm[0][i]);
    }
    // The length must be asked for before ov_clear releases the decoder.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    ov_clear(&vf);
    if (total != static_cast<ogg_int64_t>(mono.size())) {
        r.error = "sample count disagrees with the stream's length";
        return r;
    }
    r.readable = true;
    // An empty stream is readable with all measures zero; going on would divide by zero.
    if (mono.empty()) return r;
    r.seconds = static_cast<double>(mono.size()) / r.rate;
    double sum = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        r.peak = std::max(r.peak, static_cast<double>(std::fabs(mono[i])));
        sum += static_cast<double>(mono[i]) * mono[i];
        if (i > 0) r.largestStep = std::max(r.largestStep, static_cast<double>(std::fabs(mono[i] - mono[i - 1])));
    }
    r.rms = std::sqrt(sum / mono.size());
    // A sound shorter than 0.4 s is measured once, over its whole length.
    const size_t window = std::min(mono.size(), static_cast<size_t>(0.4 * r.rate));
    double run = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        run += static_cast<double>(mono[i]) * mono[i];
        if (i >= window) run -= static_cast<double>(mono[i - window]) * mono[i - window];
        // Rounding in the running subtraction can leave run just below zero, which sqrt would turn
        // into NaN.
        if (i + 1 >= window) r.loudest = std::max(r.loudest, std::sqrt(std::max(0.0, run) / window));
    }
    r.loopJump = std::fabs(mono.back() - mono.front());
    const size_t edge = std::min(mono.size() / 2, static_cast<size_t>(0.02 * r.rate));
    double steps = 0;
    size_t counted = 0;
    // Each pass takes one step from either end: with 100 samples, i = 1 compares samples 0 and 1,
    // then 98 and 99.
    for (size_t i = 1; i < edge; ++i) {
        const double head = mono[i] - mono[i - 1];
        const double tail = mono[mono.size() - i] - mono[mono.size() - i - 1];
        steps += head * head + tail * tail;
        counted += 2;
    }
    if (counted) r.edgeStep = std::sqrt(steps / counted);
    return r;
}

bool loopIsSeamless(const OggReport& r) {
    constexpr double kMaxJump = 0.05;  // about -26 dB: any bigger jump is heard as a click
    // An edgeStep of 0.01 allows a jump below 0.042; the 0.002 leaves room for nearly silent ends.
    return r.loopJump < kMaxJump && r.loopJump <= 4.0 * r.edgeStep + 0.002;
}

}  // namespace snd
