// The real game program run as a child process: its standard error (and output) read as it
// comes, signals sent to it, its end awaited with a time limit.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace process {

// The built lattice-monsters program and its game data.
std::string Game_Program();
std::string Autoplay_Program();

class ChildProcess {
public:
    // Starts `program` with `args`; `env` entries ("NAME=value") are added to the environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {});
    ~ChildProcess();  // a child still running is killed
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads what the child wrote until `done(output)` holds, the child ends or `limit` passes;
    // true when `done` held.
    bool readUntil(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds limit);
    void signal(int sig);
    // Waits for the end (reading the rest of the output); false when `limit` passed first.
    bool wait(std::chrono::milliseconds limit);
    bool exited() const;      // ended by exit(), with exitCode()
    int exitCode() const;
    bool killedBy(int sig) const;
    const std::string& output() const { return output_; }

private:
    int readSome(int timeoutMs);  // 1 read something, 0 nothing came in time, -1 the output ended
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    std::string output_;
};

}  // namespace process
