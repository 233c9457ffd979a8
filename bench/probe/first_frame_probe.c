/* Loaded into lattice-monsters with LD_PRELOAD by bench_startup: at the first
 * SDL_RenderPresent it writes the monotonic clock (nanoseconds, decimal) to the file
 * descriptor named by LM_PROBE_FD and ends the process at once. The game itself is unchanged;
 * the benchmark subtracts the moment it started the process. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    void (*real)(SDL_Renderer*) = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (real) real(renderer);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* fd_text = getenv("LM_PROBE_FD");
    if (fd_text) {
        char line[32];
        int n = snprintf(line, sizeof line, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        if (n > 0) (void)!write(atoi(fd_text), line, (size_t)n);
    }
    _exit(0);
}
