// Reference counting and the per-frame autorelease pool.
#include "engine/Ref.h"

#include <vector>

namespace eng {
namespace {
std::vector<Ref*>& pool() {
    // Never destroyed: objects still waiting for a drain at exit stay reachable, and no
    // destructor runs during static destruction.
    static std::vector<Ref*>* p = new std::vector<Ref*>;
    return *p;
}
}  // namespace

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    pool().push_back(this);
    return this;
}

void drainAutoreleasePool() {
    // Releasing may delete objects whose destructors autorelease others: keep draining.
    // The two vectors trade places and keep their capacity: no allocation in steady frames.
    static std::vector<Ref*>& batch = *new std::vector<Ref*>;
    while (!pool().empty()) {
        batch.swap(pool());
        for (Ref* r : batch) r->release();
        batch.clear();
    }
}

}  // namespace eng
