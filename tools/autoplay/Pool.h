// Many games over all cores: each worker is a child process (the game keeps process-wide
// state, so games cannot share a process at the same time). The parent hands out one job at a
// time to whichever worker is free and collects one line of text per job. A worker that dies
// mid-job (a crash) has that job reported as failed and is replaced.
#pragma once
#include <functional>
#include <string>

namespace autoplay {

// Jobs 0 to count - 1. `run` is called in a worker and returns the job's line (no newline);
// `done` is called in the parent as each job finishes, in the order they finish, with `ok`
// false and the reason as the line when the worker died. Workers below 1: one per core.
void Run_Pool(int count, int workers, const std::function<std::string(int)>& run,
              const std::function<void(int job, bool ok, const std::string& line)>& done);

int Cores();

}  // namespace autoplay
