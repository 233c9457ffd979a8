// Resource files under one root. Paths come from data files, so they are treated as untrusted:
// only relative paths that stay below the root are served.
#include "engine/Services.h"

#include <cstdio>
#include <sys/stat.h>

namespace eng {
namespace files {
namespace {

std::string& rootDir() {
    static std::string dir = "Resources";
    return dir;
}

// True when `relative` names something below the root: not empty, not absolute, and no
// component is "..".
bool staysInside(const std::string& relative) {
    if (relative.empty() || relative[0] == '/') return false;
    if (relative.find('\0') != std::string::npos) return false;
    size_t pos = 0;
    while (pos <= relative.size()) {
        size_t end = relative.find('/', pos);
        if (end == std::string::npos) end = relative.size();
        if (relative.compare(pos, end - pos, "..") == 0 && end - pos == 2) return false;
        pos = end + 1;
    }
    return true;
}

}  // namespace

void setRoot(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    rootDir() = d;
}

const std::string& root() { return rootDir(); }

std::string resolve(const std::string& relative) {
    if (!staysInside(relative)) return "";
    std::string full = rootDir().empty() ? relative : rootDir() + "/" + relative;
    struct stat st;
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return full;
}

bool exists(const std::string& relative) { return !resolve(relative).empty(); }

bool readWholeFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    // One read of the size the file has (the level file is large and read at every level's
    // start), then whatever more there is if it grew meanwhile.
    struct stat st;
    if (::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        data.resize(static_cast<size_t>(st.st_size));
        data.resize(std::fread(&data[0], 1, data.size(), f));
    }
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) out.swap(data);
    return ok;
}

bool read(const std::string& relative, std::string& out) {
    std::string full = resolve(relative);
    return !full.empty() && readWholeFile(full, out);
}

}  // namespace files
}  // namespace eng
