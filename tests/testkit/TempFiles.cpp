// Temporary folders and header-only PNG files for tests.
#include "TempFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testkit {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lm-files-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it needs the writable buffer of `tmpl`. On
    // failure the path stays empty, which the destructor checks.
    if (char* made = mkdtemp(tmpl.data())) path_ = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes are flushed
    // before the path is returned.
    std::ofstream(full, std::ios::binary) << bytes;
    return full.string();
}

std::string TempDir::writePng(const std::string& relative, int width, int height) const {
    return write(relative, pngHeader(width, height));
}

std::string pngHeader(int width, int height) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>((v >> s) & 0xFF));
    };
    // The chunk's data length: two 4-byte sizes and the 5 bytes that follow them. The length
    // passed with those 5 keeps their zeros from ending the string.
    be32(13);
    b += "IHDR";
    be32(static_cast<uint32_t>(width));
    be32(static_cast<uint32_t>(height));
    b += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    be32(0);  // CRC: the headless back end does not check it
    return b;
}

}  // namespace testkit
