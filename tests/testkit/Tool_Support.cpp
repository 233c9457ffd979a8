/*
 * Gives command-line tools strict number parsing and a last message on standard error when they
 * crash, built from two static buffers filled beforehand.
 */
#include "Tool_Support.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace testkit {

namespace {

char g_program[32] = "";
char g_playing[160] = "";

void Say_Where() {
    char line[240];
    const int n = std::snprintf(line, sizeof line, "%s: died while playing %s\n", g_program, g_playing);
    // The longest line is 31 + 159 characters from the buffers plus 22 fixed ones, 212 in all, so
    // n stays within the 240 bytes.
    if (n > 0) (void)!write(2, line, static_cast<size_t>(n));
}

void On_Crash(int sig) {
    Say_Where();
    // Without the default action back in place, the raise would call this handler again instead of
    // ending the process by the same signal.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

bool Parse_Number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    // "12x" stops at the x and "" consumes nothing, so both fail, though out has been written by
    // then.
    return end && end != text && *end == '\0';
}

void Note_Crashes(const char* program) {
    std::snprintf(g_program, sizeof g_program, "%s", program);
    std::signal(SIGSEGV, On_Crash);
    std::signal(SIGABRT, On_Crash);
    std::signal(SIGFPE, On_Crash);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(Say_Where);
#endif
}

void Note_Playing(const char* what) { std::snprintf(g_playing, sizeof g_playing, "%s", what); }

}  // namespace testkit
