// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#pragma once
#include <cstdlib>
#include <fstream>
#include <string>

#include <ftw.h>
#include <unistd.h>

class TempDir {
public:
    // mkdtemp fills in the X's in place, so the template must be a writable array. If it fails the
    // path stays empty, and the destructor then removes nothing.
    TempDir() {
        char tmpl[] = "/tmp/lm-services-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        path_ = made ? made : "";
    }
    ~TempDir() {
        if (!path_.empty())
            ::nftw(path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) {
                // FTW_DEPTH visits a folder after its contents, so it is empty when remove reaches
                // it. FTW_PHYS does not follow symbolic links, so their targets stay.
                return ::remove(p);
            }, 16, FTW_DEPTH | FTW_PHYS);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Replaces the whole file; its folder must already exist.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
    }
    // A missing file reads as empty text; exists() tells the two apart.
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return ::access(file(name).c_str(), F_OK) == 0; }

private:
    std::string path_;
};
