// The key-value store that holds the player's progress.
//
// File format (text, UTF-8):
//   line 1:  "LMKV 1 <entry count> <checksum as 16 hex digits>"
//   then one line per entry: "<key>\t<value>\n", sorted by key.
// The checksum is 64-bit FNV-1a over every byte after the header line, so a torn or edited file
// is detected and the backup is used instead.
#include "engine/Services.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace eng {
namespace {

const char* const kMagic = "LMKV";
const int kVersion = 1;

// The offset basis is one digit short of FNV's published 14695981039346656037. Every profile
// on disk carries checksums made with it, so it stays; docs/formats.md names it.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (c == '\t' || c == '\n' || c == '\r') return false;
    return true;
}

std::string serialize(const std::map<std::string, std::string>& values) {
    std::string body;
    for (const auto& kv : values) {
        body += kv.first;
        body += '\t';
        body += kv.second;
        body += '\n';
    }
    char header[64];
    std::snprintf(header, sizeof header, "%s %d %zu %016" PRIx64 "\n", kMagic, kVersion,
                  values.size(), fnv1a(body));
    return header + body;
}

// The checksum in a serialized store's header.
std::string checksumOf(const std::string& text) {
    const size_t eol = text.find('\n');
    return text.substr(text.rfind(' ', eol) + 1, eol - text.rfind(' ', eol) - 1);
}

// Parses a whole file; false (and `out` untouched) when anything is off.
bool parse(const std::string& text, std::map<std::string, std::string>& out) {
    size_t eol = text.find('\n');
    if (eol == std::string::npos) return false;
    std::string header = text.substr(0, eol);
    std::string body = text.substr(eol + 1);
    char magic[8] = {0};
    int version = 0;
    size_t count = 0;
    uint64_t sum = 0;
    char extra = 0;
    if (std::sscanf(header.c_str(), "%7s %d %zu %" SCNx64 " %c", magic, &version, &count, &sum,
                    &extra) != 4)
        return false;
    if (std::strcmp(magic, kMagic) != 0 || version != kVersion) return false;
    if (fnv1a(body) != sum) return false;
    std::map<std::string, std::string> values;
    size_t pos = 0;
    while (pos < body.size()) {
        size_t end = body.find('\n', pos);
        if (end == std::string::npos) return false;  // a last line without its newline is torn
        std::string line = body.substr(pos, end - pos);
        size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) return false;
        values[line.substr(0, tab)] = line.substr(tab + 1);
        pos = end + 1;
    }
    if (values.size() != count) return false;
    out.swap(values);
    return true;
}

bool readWhole(const std::string& path, std::string& out) { return files::readWholeFile(path, out); }

std::string dirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool makeDirs(const std::string& dir) {
    if (dir.empty() || dir == "." || dir == "/") return true;
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    if (!makeDirs(dirOf(dir))) return false;
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "profile.kv.tmp: No space left on device"
std::string failure(const std::string& path, int err) { return baseName(path) + ": " + std::strerror(err); }

}  // namespace

namespace files {
// Writes `data` to `path` so that a crash at any moment leaves either the old or the new file:
// a temporary file in the same folder, flushed to disk, then renamed over the target. `before`
// runs just before the rename. On failure `why` says which file and why.
bool writeAtomically(const std::string& path, const std::string& data, std::string& why,
                     const std::function<void()>& before) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = failure(tmp, errno);
        return false;
    }
    auto fail = [&](int err) {
        why = failure(tmp, err);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    size_t done = 0;
    while (done < data.size()) {
        ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return fail(errno);
        if (w == 0) return fail(ENOSPC);
        done += static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        why = failure(tmp, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (before) before();
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        why = failure(path, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    syncDir(dirOf(path));
    return true;
}
}  // namespace files

namespace {

// The file's own name for a damaged copy kept aside: "<file>.damaged", or "<file>.damaged-2"
// and on when an earlier one is already there.
std::string asideName(const std::string& path) {
    std::string name = path + ".damaged";
    struct stat st;
    for (int n = 2; ::lstat(name.c_str(), &st) == 0 && n < 1000; ++n) name = path + ".damaged-" + std::to_string(n);
    return name;
}

// A regular file whose bytes are not a good store (an empty file included).
bool isDamagedFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::string text;
    std::map<std::string, std::string> scratch;
    return !readWhole(path, text) || !parse(text, scratch);
}

}  // namespace

KeyValueStore& KeyValueStore::get() {
    static KeyValueStore store;
    return store;
}

std::string KeyValueStore::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : ".") + "/.local/share";
    }
    return base + "/lattice-monsters/profile.kv";
}

void KeyValueStore::open(const std::string& filePath) {
    clear();
    path_ = filePath;
    std::string text;
    std::map<std::string, std::string> loaded;
    if (readWhole(path_, text) && parse(text, loaded)) {
        values_.swap(loaded);
    } else if (readWhole(path_ + ".bak", text) && parse(text, loaded)) {
        // The main file is missing or damaged: the backup holds the last good state.
        values_.swap(loaded);
        recovered_ = true;
    } else {
        damaged_ = isDamagedFile(path_) || isDamagedFile(path_ + ".bak");
    }
    written_ = values_;
}

void KeyValueStore::openInMemory() { clear(); }

int KeyValueStore::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
        // A float stored under the key still reads as its whole part.
        double d = std::strtod(it->second.c_str(), &end);
        if (end == it->second.c_str() || d != d || d < INT32_MIN || d > INT32_MAX) return def;
        return static_cast<int>(d);
    }
    return static_cast<int>(v);
}

float KeyValueStore::getFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    if (end == it->second.c_str()) return def;
    return v;
}

bool KeyValueStore::getBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (it->second == "1" || it->second == "true") return true;
    if (it->second == "0" || it->second == "false") return false;
    char* end = nullptr;
    double d = std::strtod(it->second.c_str(), &end);
    if (end == it->second.c_str()) return def;
    return d != 0;
}

namespace {
// Stores `text` under `key`; true when that changed the value.
bool put(std::map<std::string, std::string>& values, const std::string& key, const std::string& text) {
    if (!validKey(key)) return false;
    auto it = values.find(key);
    if (it != values.end() && it->second == text) return false;
    values[key] = text;
    return true;
}
}  // namespace

void KeyValueStore::setInt(const std::string& key, int v) {
    if (put(values_, key, std::to_string(v))) changed_ = unsaved_ = true;
}

void KeyValueStore::setFloat(const std::string& key, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    if (put(values_, key, buf)) changed_ = unsaved_ = true;
}

void KeyValueStore::setBool(const std::string& key, bool v) {
    if (put(values_, key, v ? "1" : "0")) changed_ = unsaved_ = true;
}

void KeyValueStore::setText(const std::string& key, const std::string& text) {
    if (put(values_, key, text)) changed_ = unsaved_ = true;
}

bool KeyValueStore::has(const std::string& key) const { return values_.count(key) != 0; }

std::string KeyValueStore::checksum() const { return checksumOf(serialize(values_)); }

void KeyValueStore::commit() {
    if (!changed_ || path_.empty()) return;
    write();
}

bool KeyValueStore::flush() {
    if (path_.empty()) return true;
    if (!unsaved_) return true;
    return write();
}

bool KeyValueStore::write() {
    changed_ = false;
    const std::string dir = dirOf(path_);
    auto fail = [&](const std::string& why) {
        if (!failing_)
            messageBox("Your progress could not be saved in " + dir + " (" + why + "). The game goes on and "
                       "tries again at the next change.", "Progress not saved");
        failing_ = true;
        return false;
    };
    if (!makeDirs(dir)) return fail(std::string("cannot make the folder: ") + std::strerror(errno));
    if (damaged_) {
        // Nothing good could be read: keep what is there for whoever can mend it before a fresh
        // profile takes its place.
        std::string kept;
        for (const std::string& f : {path_, path_ + ".bak"}) {
            if (!isDamagedFile(f)) continue;
            const std::string aside = asideName(f);
            if (::rename(f.c_str(), aside.c_str()) != 0)
                return fail("cannot keep the damaged " + failure(f, errno) + " aside");
            kept += (kept.empty() ? "" : " and ") + baseName(aside);
        }
        damaged_ = false;
        if (!kept.empty())
            messageBox("Your saved progress in " + dir + " was damaged and no good backup was found. The "
                       "damaged file was kept as " + kept + "; a new profile starts.", "Progress damaged");
    }
    // Keep the file being replaced as the backup, but only when it is good: a damaged main file
    // must never overwrite the last good backup. A backup that cannot be written does not stop
    // the new file.
    std::string old, why;
    std::map<std::string, std::string> scratch;
    if (readWhole(path_, old) && parse(old, scratch)) {
        const bool kept = files::writeAtomically(path_ + ".bak", old, why);
        if (!kept && !backupFailing_)
            std::fprintf(stderr, "cannot keep a backup of the profile in %s (%s)\n", dir.c_str(), why.c_str());
        backupFailing_ = !kept;
    }
    const std::string text = serialize(values_);
    std::string report;  // "SUM: key=value ..." with the values changed since the last write
    if (log_) {
        report = checksumOf(text) + ":";
        for (const auto& kv : values_) {
            auto was = written_.find(kv.first);
            if (was == written_.end() || was->second != kv.second) report += " " + kv.first + "=" + kv.second;
        }
    }
    if (!files::writeAtomically(path_, text, why, [&] {
            if (log_) log_("writing " + report);
        }))
        return fail(why);
    if (log_) log_("saved " + report);
    written_ = values_;
    unsaved_ = false;
    if (failing_) std::fprintf(stderr, "the profile is saved again in %s\n", dir.c_str());
    failing_ = false;
    return true;
}

void KeyValueStore::clear() {
    path_.clear();
    values_.clear();
    written_.clear();
    recovered_ = damaged_ = changed_ = unsaved_ = failing_ = backupFailing_ = false;
}

}  // namespace eng
