// The background estimate: one child process (autoplay --report), its output read without
// waiting, its rows read at the end.
#include "meta/Level_Estimate.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "level_data/XML_Scene_Save.h"

// Runs one child process per estimate and turns the rows it writes into figures for each player.
// Start writes the level into a temporary folder and spawns the child with its output on a pipe;
// Poll drains that pipe for progress and, once the child has exited, passes its status to Finish,
// which reads the rows and deletes the folder. A pid_ above zero marks a live run, and Start,
// Cancel and the destructor all go through the same teardown, so one object holds one run at a
// time.
extern char** environ;

namespace {

// A trailing separator adds no empty field: "a,b," gives two parts, "a,,b" three, and an empty
// string none.
std::vector<std::string> Split(const std::string& s, char c) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, c)) out.push_back(part);
    return out;
}

}  // namespace

Level_Estimate::~Level_Estimate() { Cancel(); }

std::string Level_Estimate::Beside_This_Program(const std::string& name) {
    char self[PATH_MAX];
    // readlink writes no terminator, so one byte is held back for it.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = '\0';
    std::string dir = self;
    dir = dir.substr(0, dir.rfind('/'));
    const std::string path = dir + "/" + name;
    return ::access(path.c_str(), X_OK) == 0 ? path : "";
}

bool Level_Estimate::Start(const std::string& autoplay, const std::string& data_root, const std::string& file,
                           int level, int seeds, const std::vector<std::string>& players, std::string& error) {
    // Must come before the clearing: ending a live run sets error_ to "cancelled".
    Cancel();
    figures_.clear();
    error_.clear();
    told_.clear();
    pending_.clear();
    played_ = 0;
    // A first guess, such as 40 for 20 seeds and 2 players, until a progress line brings the
    // child's own total.
    total_ = seeds * static_cast<int>(players.size());
    level_ = level;
    players_ = players;
    if (autoplay.empty()) {
        error = "the estimate needs the autoplay program beside the game";
        return false;
    }
    // mkdtemp overwrites the X's in place, so this has to be a writable array.
    char dir[] = "/tmp/lm-estimate-XXXXXX";
    if (!::mkdtemp(dir)) {
        error = std::string("no folder for the estimate: ") + std::strerror(errno);
        return false;
    }
    dir_ = dir;
    if (!Scene_Write_File(dir_ + "/Scene.xml", file, error)) {
        Clean();
        return false;
    }
    std::string names;
    for (const std::string& p : players) names += (names.empty() ? "" : ",") + p;
    std::vector<std::string> args = {autoplay, "--report", "--levels", std::to_string(level), "--seeds",
                                      "1-" + std::to_string(seeds), "--players", names,
                                      "--rows", dir_ + "/rows.txt", "--level-file", dir_ + "/Scene.xml",
                                      "--data", data_root};
    int pipe_fd[2];
    if (::pipe(pipe_fd) != 0) {
        error = std::string("no pipe for the estimate: ") + std::strerror(errno);
        Clean();
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output streams share the pipe, so the child's error messages also reach told_, which
    // Finish may quote.
    posix_spawn_file_actions_adddup2(&actions, pipe_fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipe_fd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipe_fd[0]);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own: cancelling ends its worker processes with it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's pid its group id, which is why Cancel can signal -pid_.
    posix_spawnattr_setpgroup(&attr, 0);
    std::vector<char*> argv;
    // These pointers refer into args, which must stay unchanged until the spawn returns.
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, autoplay.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(pipe_fd[1]);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        ::close(pipe_fd[0]);
        error = autoplay + ": " + std::strerror(rc);
        Clean();
        return false;
    }
    pid_ = pid;
    out_ = pipe_fd[0];
    ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
    return true;
}

bool Level_Estimate::Poll() {
    if (pid_ <= 0) return true;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out_, buf, sizeof buf)) > 0) pending_.append(buf, static_cast<size_t>(n));
    size_t nl;
    // Only whole lines are taken; a partial one waits in pending_ for the next call.
    while ((nl = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        int done = 0, all = 0;
        if (std::sscanf(line.c_str(), " %d of %d games played", &done, &all) == 2 && all > 0) {
            played_ = done;
            total_ = all;
        } else {
            told_ += line + "\n";
        }
    }
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0) return false;
    // A failed wait is passed on as -1, which Finish reports as an abnormal end.
    Finish(r == pid_ ? status : -1);
    return true;
}

void Level_Estimate::Finish(int status) {
    pid_ = -1;
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    // A nonzero exit code is not an error here; the rows are still read, and having none that
    // count is what sets error_.
    if (status == -1 || !WIFEXITED(status)) {
        error_ = "the estimate ended abnormally";
    } else {
        std::ifstream rows(dir_ + "/rows.txt");
        std::string line;
        for (const std::string& p : players_) figures_.push_back(Player_Figures{p});
        while (std::getline(rows, line)) {
            const std::vector<std::string> f = Split(line, '\t');
            // The highest field read below is f[13].
            if (f.size() < 14) continue;
            for (Player_Figures& fig : figures_) {
                if (fig.player != f[0]) continue;
                ++fig.games;
                if (f[9] == "won") {
                    ++fig.won;
                    const int stars = std::atoi(f[10].c_str());
                    if (stars >= 1 && stars <= 3) ++fig.stars[stars];
                }
                fig.used += std::atof(f[12].c_str());
                fig.reshuffles += std::atof(f[13].c_str());
            }
        }
        // Until here both fields are sums: games using 10, 12 and 14 give a mean of 12. Players
        // without games are skipped to avoid dividing by zero.
        for (Player_Figures& fig : figures_)
            if (fig.games) fig.used /= fig.games, fig.reshuffles /= fig.games;
        bool any = false;
        for (const Player_Figures& fig : figures_) any |= fig.games > 0;
        if (!any) {
            error_ = told_.empty() ? "the estimate played no game" : told_.substr(0, told_.find('\n'));
            figures_.clear();
        }
    }
    Clean();
}

void Level_Estimate::Cancel() {
    if (pid_ > 0) {
        ::kill(-pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        error_ = "cancelled";
    }
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    Clean();
}

void Level_Estimate::Clean() {
    // rmdir needs an empty folder, so the files go first; clearing dir_ makes a repeated call do
    // nothing.
    if (dir_.empty()) return;
    ::unlink((dir_ + "/Scene.xml").c_str());
    ::unlink((dir_ + "/rows.txt").c_str());
    ::rmdir(dir_.c_str());
    dir_.clear();
}
