// Bytes that end exactly where a page mapped with no access begins, so that reading one byte
// past them faults at once, even inside a library the sanitizers cannot see into (Debian's
// TinyXML). The tests of every parser's input and the fuzz harnesses place their input here.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace testkit {

class GuardedBytes {
public:
    // `bytes`, then (when `terminate`) one NUL byte, then the guard page.
    explicit GuardedBytes(const std::string& bytes, bool terminate = true) {
        const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        const size_t used = bytes.size() + (terminate ? 1 : 0);
        length_ = (used + page - 1) / page * page + page;
        void* base = ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) {
            base_ = nullptr;
            return;
        }
        base_ = static_cast<char*>(base);
        ::mprotect(base_ + length_ - page, page, PROT_NONE);
        data_ = base_ + length_ - page - used;
        if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
        if (terminate) data_[bytes.size()] = '\0';
        size_ = bytes.size();
    }
    ~GuardedBytes() {
        if (base_) ::munmap(base_, length_);
    }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    bool ok() const { return base_ != nullptr; }
    const char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    char* base_ = nullptr;
    char* data_ = nullptr;
    size_t size_ = 0, length_ = 0;
};

}  // namespace testkit
