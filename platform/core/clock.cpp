// The one wall clock of the game: real time, or a virtual time that tests set and the director
// advances with every frame, so that a date can be chosen and hours can pass in milliseconds.
#include "engine/Services.h"

#include <time.h>

namespace eng {
namespace clock {
namespace {

struct Source {
    bool isVirtual = false;
    double virtualNow = 0;
};

Source& source() {
    static Source s;
    return s;
}

}  // namespace

double now() {
    if (source().isVirtual) return source().virtualNow;
    timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void setVirtual(double epochSeconds) {
    source().isVirtual = true;
    source().virtualNow = epochSeconds;
}

void useReal() { source().isVirtual = false; }

bool isVirtual() { return source().isVirtual; }

void advance(double seconds) {
    if (source().isVirtual && seconds > 0) source().virtualNow += seconds;
}

}  // namespace clock
}  // namespace eng
