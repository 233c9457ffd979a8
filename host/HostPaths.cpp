// Where the host finds its data.
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "Host.h"

#ifndef LM_DATA_FROM_BIN
#define LM_DATA_FROM_BIN "../share/lattice-monsters"
#endif

namespace host {

bool isDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only the program's own location counts: the game data sits at LM_DATA_FROM_BIN (the
// installed layout, "../share/lattice-monsters") or at "../Resources" (the build's own program)
// beside the folder of the program. So an installed game finds its data wherever its prefix is,
// and never reads a build tree, even one that still exists.
std::string defaultDataDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    for (const char* rel : {LM_DATA_FROM_BIN, "../Resources"}) {
        const std::filesystem::path dir = (exe.parent_path() / rel).lexically_normal();
        if (isDirectory(dir.string())) return dir.string();
    }
    return "";
}

}  // namespace host
