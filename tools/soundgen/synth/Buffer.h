// A mono sample buffer and the operations every recipe needs: mixing one sound into another
// (straight or wrapped round for loops), gain, fades and level measurement.
#pragma once

#include <cstddef>
#include <vector>

namespace snd {

struct Level {
    double peak = 0;  // largest absolute sample
    double rms = 0;   // root mean square over the whole buffer
};

class Buffer {
public:
    Buffer() = default;
    Buffer(int rate, double seconds);

    int rate() const { return rate_; }
    size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }
    size_t sampleAt(double seconds) const;

    // Adds `other` times `gain` starting at `atSeconds`; what falls past the end is dropped.
    void mix(const Buffer& other, double atSeconds, double gain = 1.0);
    // Adds `other` starting at sample `at`, wrapping past the end back to the start. This is how
    // a tune's last notes ring on into its first bar, so the loop point has no seam.
    void mixWrapped(const Buffer& other, size_t at, double gain = 1.0);

    void scale(double gain);
    // Scales so that the peak becomes `peak` (silence stays silence).
    void normalize(double peak);
    // Linear fade to zero over the last `seconds`: one-shot effects must end in silence.
    void fadeOut(double seconds);

    Level level() const;

private:
    int rate_ = 44100;
    std::vector<float> samples_;
};

}  // namespace snd
