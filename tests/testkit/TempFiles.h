// Small file helpers for tests: a temporary folder that cleans up after itself and image
// files that the headless back end can size (a PNG signature and header, no pixels).
#pragma once
#include <string>

namespace testkit {

class TempDir {
public:
    TempDir();   // a fresh folder under the system's temporary directory
    ~TempDir();  // removes it with everything inside
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes `relative` (creating folders) with the given bytes; returns the full path.
    std::string write(const std::string& relative, const std::string& bytes) const;
    // Writes a PNG of that size as far as the headless back end reads it.
    std::string writePng(const std::string& relative, int width, int height) const;

private:
    std::string path_;
};

std::string pngHeader(int width, int height);

}  // namespace testkit
