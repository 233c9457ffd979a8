/*
 * Implements the sample buffer on which sounds are built and combined. Times in seconds are
 * rounded to the nearest sample, and negative ones count as zero. Mixing adds to what is there
 * without limiting, so sums may exceed full scale until scale or normalize brings them down.
 */
#include "Buffer.h"

#include <algorithm>
#include <cmath>

namespace snd {

Buffer::Buffer(int rate, double seconds)
    : rate_(rate), samples_(static_cast<size_t>(std::lround(std::max(0.0, seconds) * rate)), 0.0f) {}

size_t Buffer::sampleAt(double seconds) const {
    return static_cast<size_t>(std::lround(std::max(0.0, seconds) * rate_));
}

void Buffer::mix(const Buffer& other, double atSeconds, double gain) {
    const size_t at = sampleAt(atSeconds);
    for (size_t i = 0; i < other.size() && at + i < samples_.size(); ++i)
        samples_[at + i] += static_cast<float>(other[i] * gain);
}

void Buffer::mixWrapped(const Buffer& other, size_t at, double gain) {
    const size_t n = samples_.size();
    // An empty buffer has no position to wrap to, and the modulo below would divide by zero.
    if (n == 0) return;
    for (size_t i = 0; i < other.size(); ++i) samples_[(at + i) % n] += static_cast<float>(other[i] * gain);
}

void Buffer::scale(double gain) {
    for (float& s : samples_) s = static_cast<float>(s * gain);
}

void Buffer::normalize(double peak) {
    const double p = level().peak;
    if (p > 0) scale(peak / p);
}

void Buffer::fadeOut(double seconds) {
    const size_t n = std::min(samples_.size(), sampleAt(seconds));
    for (size_t i = 0; i < n; ++i) {
        const size_t k = samples_.size() - n + i;
        // Using i + 1 makes the very last sample exactly zero: with n = 4 the factors are 0.75,
        // 0.5, 0.25 and 0.
        samples_[k] = static_cast<float>(samples_[k] * (1.0 - static_cast<double>(i + 1) / n));
    }
}

Level Buffer::level() const {
    Level l;
    double sum = 0;
    for (float s : samples_) {
        l.peak = std::max(l.peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    if (!samples_.empty()) l.rms = std::sqrt(sum / samples_.size());
    return l;
}

}  // namespace snd
