// Space and shaping applied to whole buffers: an echo, a small Schroeder-style reverb and a soft
// saturator. For loops, `looped` runs an effect twice round the buffer and keeps the second
// pass, so the tail of the last bar is already sounding under the first bar: the loop point
// is seamless.
#pragma once

#include "Buffer.h"

namespace snd {

struct EchoSettings {
    double delay = 0.3;      // seconds
    double feedback = 0.35;  // share of each repeat fed back
    double mix = 0.3;        // wet level added to the dry signal
    double tone = 3000;      // low-pass (Hz) in the feedback path: each repeat is darker
};

struct ReverbSettings {
    double room = 0.8;   // comb feedback, 0.5 small room to 0.9 hall
    double damp = 0.4;   // high-frequency loss per reflection, 0..1
    double mix = 0.25;   // wet level added to the dry signal
};

void echo(Buffer& b, const EchoSettings& s, bool looped = false);
void reverb(Buffer& b, const ReverbSettings& s, bool looped = false);
// tanh saturation with `drive`; keeps small signals nearly linear.
void saturate(Buffer& b, double drive);

}  // namespace snd
