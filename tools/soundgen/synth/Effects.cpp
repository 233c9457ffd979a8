/*
 * Applies echo, reverb and saturation to a buffer in place. Echo and reverb pass a per-sample step
 * to run and add the delayed signal to the dry one. Their delay lines live only for one call, so
 * nothing carries over to the next buffer. Saturation has no memory and needs no looped pass.
 */
#include "Effects.h"

#include <array>
#include <cmath>
#include <vector>

#include "Filter.h"

namespace snd {
namespace {

// Ring buffer: read returns the value written one full length earlier, and write replaces it and
// moves on, so read has to come first.
class Delay {
public:
    // Length 0 becomes 1, which keeps read and the modulo valid.
    explicit Delay(size_t n) : line_(n ? n : 1, 0.0) {}
    double read() const { return line_[pos_]; }
    void write(double x) {
        line_[pos_] = x;
        pos_ = (pos_ + 1) % line_.size();
    }

private:
    std::vector<double> line_;
    size_t pos_ = 0;
};

class Comb {
public:
    Comb(size_t n, double feedback, double damp) : d_(n), fb_(feedback), damp_(damp) {}
    double process(double x) {
        const double y = d_.read();
        // Low-pass in the feedback path: a higher damp_ makes each round duller. fb_ must stay
        // below 1 for the tail to die away.
        low_ = y * (1.0 - damp_) + low_ * damp_;
        d_.write(x + low_ * fb_);
        return y;
    }

private:
    Delay d_;
    double fb_, damp_, low_ = 0;
};

class AllPass {
public:
    explicit AllPass(size_t n) : d_(n) {}
    double process(double x) {
        const double y = d_.read();
        d_.write(x + y * 0.5);
        return y - x;
    }

private:
    Delay d_;
};

// Runs `step` over every sample; when looped, first once round without writing, so the
// effect's memory holds the end of the loop when the written pass starts.
template <class Step>
void run(Buffer& b, bool looped, Step&& step) {
    if (looped)
        for (size_t i = 0; i < b.size(); ++i) step(b[i]);
    std::vector<float> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) out[i] = static_cast<float>(step(b[i]));
    for (size_t i = 0; i < b.size(); ++i) b[i] = out[i];
}

}  // namespace

void echo(Buffer& b, const EchoSettings& s, bool looped) {
    Delay line(b.sampleAt(s.delay));
    OnePole tone(b.rate(), s.tone);
    run(b, looped, [&](double x) {
        const double wet = line.read();
        // Only the fed-back signal is filtered, so the first repeat keeps its full tone and each
        // later one is darker.
        line.write(x + tone.process(wet) * s.feedback);
        return x + wet * s.mix;
    });
}

void reverb(Buffer& b, const ReverbSettings& s, bool looped) {
    // Mutually prime delay lengths (tuned at 44.1 kHz) keep the echoes from piling up into tones.
    const double k = b.rate() / 44100.0;
    const std::array<int, 6> combLengths = {1557, 1617, 1491, 1422, 1277, 1356};
    std::vector<Comb> combs;
    // Lengths scale with the rate: at 22050 Hz, 1557 becomes 778.
    for (int n : combLengths) combs.emplace_back(static_cast<size_t>(n * k), s.room, s.damp);
    AllPass ap1(static_cast<size_t>(556 * k)), ap2(static_cast<size_t>(441 * k)), ap3(static_cast<size_t>(341 * k));
    run(b, looped, [&](double x) {
        double wet = 0;
        for (Comb& c : combs) wet += c.process(x * 0.15);
        wet = ap3.process(ap2.process(ap1.process(wet)));
        return x + wet * s.mix;
    });
}

void saturate(Buffer& b, double drive) {
    // Dividing by tanh(drive) keeps full scale at 1. With drive 2, 0.5 rises to about 0.79. drive
    // must not be zero.
    const double norm = std::tanh(drive);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(std::tanh(b[i] * drive) / norm);
}

}  // namespace snd
