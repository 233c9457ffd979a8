// Where the host finds its data and keeps an automated run's throw-away profile.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Host.h"

namespace host {

bool isDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string defaultDataDir() {
#ifdef LM_RESOURCES_DIR
    if (isDirectory(LM_RESOURCES_DIR)) return LM_RESOURCES_DIR;
#endif
    // An installed or copied game: bin/lattice-monsters beside Resources/.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const auto& dir : {exe.parent_path().parent_path() / "Resources", exe.parent_path() / "Resources"})
            if (isDirectory(dir.string())) return dir.string();
    }
    return "Resources";
}

std::string makeTempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/lattice-monsters-XXXXXX";
    if (!::mkdtemp(pattern.data())) return "";
    return pattern;
}

void removeTree(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace host
