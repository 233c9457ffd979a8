// The tests' one temporary folder: made fresh under the system's temporary directory, removed
// with everything inside when it goes. It writes and reads files by relative path, links in a
// folder of resources (the build's generated art beside a test's own data files), and writes
// image files that the headless back end can size (a PNG signature and header, no pixels).
#pragma once
#include <string>
#include <vector>

namespace testkit {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The full path of `relative` inside the folder (nothing is created).
    std::string file(const std::string& relative) const;
    // Writes `relative` (creating its folders) with the given bytes, in place of a linked-in file
    // of that name; returns the full path.
    std::string write(const std::string& relative, const std::string& bytes) const;
    // Writes a PNG of that size as far as the headless back end reads it.
    std::string writePng(const std::string& relative, int width, int height) const;
    // The whole file, empty when it cannot be read.
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

    // Links every entry of the folder `from` in here, except the relative paths in `except`
    // (which the test writes itself): a folder holding an exception is made here and its other
    // entries are linked one by one. A missing `from` links nothing.
    void linkFrom(const std::string& from, const std::vector<std::string>& except = {}) const;
    // Links `relative` to `target` (a file or a folder).
    void link(const std::string& relative, const std::string& target) const;

private:
    std::string path_;
};

std::string pngHeader(int width, int height);

}  // namespace testkit
