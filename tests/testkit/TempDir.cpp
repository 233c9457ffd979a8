/*
 * Gives each test a private folder whose lifetime is that of the TempDir object. Files are written
 * into it directly, or existing resources are linked in through symbolic links, so nothing is
 * copied. Where both are used for one path, write removes the link before opening the file, while
 * linkFrom fails on a name that is already present unless it is listed in `except`.
 */
#include "TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace testkit {

namespace {

// Links the entries of `from` into `to`, except the paths (relative to the top) in `except`.
void Link_Entries(const fs::path& from, const fs::path& to, const std::string& prefix,
                  const std::vector<std::string>& except) {
    for (const auto& e : fs::directory_iterator(from)) {
        const std::string rel = prefix + e.path().filename().string();
        bool skip = false, holds = false;
        for (const std::string& x : except) {
            // With "XML/Level.xml" excepted, the entry "XML" is not skipped but marked as holding
            // an exception. The added slash keeps a sibling such as "XM" from matching.
            if (x == rel) skip = true;
            else if (x.compare(0, rel.size() + 1, rel + "/") == 0) holds = true;
        }
        if (skip) continue;
        const fs::path target = to / e.path().filename();
        // A real folder is made here because a link to the whole folder would bring the excepted
        // file along with it.
        if (holds && e.is_directory()) {
            fs::create_directories(target);
            Link_Entries(e.path(), target, rel + "/", except);
        } else {
            fs::create_symlink(e.path(), target);
        }
    }
}

}  // namespace

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "lm-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer with a unique suffix; if it fails, the path
    // stays empty and the destructor removes nothing.
    if (char* made = mkdtemp(tmpl.data())) path_ = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& relative) const { return path_ + "/" + relative; }

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
    const fs::path full = fs::path(path_) / relative;
    fs::create_directories(full.parent_path());
    // A linked-in file is replaced, never written through: the link leads to the build's data.
    std::error_code ec;
    if (fs::is_symlink(full, ec)) fs::remove(full, ec);
    std::ofstream(full, std::ios::binary | std::ios::trunc) << bytes;
    return full.string();
}

std::string TempDir::writePng(const std::string& relative, int width, int height) const {
    return write(relative, pngHeader(width, height));
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(const std::string& relative) const {
    std::error_code ec;
    // Looks at the link itself rather than its target, so a dangling link still counts as
    // existing.
    return fs::exists(fs::symlink_status(file(relative), ec));
}

void TempDir::linkFrom(const std::string& from, const std::vector<std::string>& except) const {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    Link_Entries(from, path_, "", except);
}

void TempDir::link(const std::string& relative, const std::string& target) const {
    const fs::path full = fs::path(path_) / relative;
    fs::create_directories(full.parent_path());
    fs::create_symlink(target, full);
}

std::string pngHeader(int width, int height) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&](uint32_t v) {
        // PNG stores its integers with the high byte first: 800 becomes the bytes 00 00 03 20.
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>((v >> s) & 0xFF));
    };
    be32(13);
    b += "IHDR";
    be32(static_cast<uint32_t>(width));
    be32(static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end. These 5 bytes
    // and the two 4-byte sizes make up the 13 announced above.
    b += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    be32(0);  // CRC: the headless back end does not check it
    return b;
}

}  // namespace testkit
