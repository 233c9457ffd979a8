// The signals that end the game cleanly (see Host.h).
#include <csignal>

#include "Host.h"

namespace host {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void onEndingSignal(int sig) {
    // Only a flag: the frame loop sees it before its next frame and ends as if the window had
    // been closed. A second signal while the game is stuck (a modal message box waiting for a
    // click) ends it at once.
    if (g_signal != 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    g_signal = sig;
}

}  // namespace

void installSignalHandlers() {
    struct sigaction a {};
    a.sa_handler = onEndingSignal;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &a, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

int endingSignal() { return g_signal; }

}  // namespace host
