// Where the host finds its data.
#include <sys/stat.h>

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

}  // namespace host
