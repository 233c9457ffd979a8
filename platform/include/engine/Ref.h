// Intrusive reference counting. A created object is "autoreleased": it lives until the end of
// the current frame unless something retains it (a parent retains its children, a node its
// actions). release() at zero deletes.
#pragma once
#include <utility>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();      // deletes the object when the count reaches zero
    Ref* autorelease();  // hands one reference to the pool drained at the end of the frame
    int refCount() const { return refs_; }

private:
    int refs_ = 1;
};

// Drains every pending autorelease (the director calls it at the end of each frame).
void drainAutoreleasePool();

// Holds a strong reference for C++ owners that are not nodes (caches, tests).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr& operator=(const RefPtr& o) { RefPtr t(o); std::swap(p_, t.p_); return *this; }
    ~RefPtr() { if (p_) p_->release(); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
private:
    T* p_ = nullptr;
};

}  // namespace eng
