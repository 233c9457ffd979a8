// Missing assets: a line on standard error the first time each one is asked for. Strict mode
// keeps the names with how often they were asked for, so a test can fail on them. Texture
// loads may report from the loader thread, hence the lock.
#include "engine/Services.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {
namespace assets {
namespace {

struct Report {
    std::mutex lock;
    bool strict = false;
    std::set<std::string> printed;
    std::map<std::string, int> kept;
};

Report& report() {
    static Report r;
    return r;
}

}  // namespace

void reportMissing(const std::string& what) {
    Report& r = report();
    std::lock_guard<std::mutex> guard(r.lock);
    if (r.printed.insert(what).second) std::fprintf(stderr, "missing asset: %s\n", what.c_str());
    if (r.strict) ++r.kept[what];
}

void setStrict(bool strict) {
    Report& r = report();
    std::lock_guard<std::mutex> guard(r.lock);
    r.strict = strict;
}

bool strict() {
    Report& r = report();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.strict;
}

const std::map<std::string, int>& missing() { return report().kept; }

void clearMissing() {
    Report& r = report();
    std::lock_guard<std::mutex> guard(r.lock);
    r.kept.clear();
    r.printed.clear();
}

}  // namespace assets
}  // namespace eng
