/*
 * Turns asset names into engine objects and fills in where a lookup finds nothing, so callers can
 * use the result without a null test. The sprite makers swap a null for an empty sprite, while the
 * animation maker works frame by frame. Nothing is kept between calls.
 */
#include "common/Asset_Helpers.h"

#include <cstdio>

#include "common/AllState.h"

namespace common {

eng::Sprite* Frame_Sprite(const std::string& frameName) {
    eng::Sprite* s = eng::Sprite::createWithFrameName(frameName);
    if (!s) {
        eng::assets::reportMissing(frameName);
        s = eng::Sprite::createEmpty();
    }
    return s;
}

eng::Sprite* File_Sprite(const std::string& path) {
    eng::Sprite* s = eng::Sprite::create(path);
    if (!s) {
        eng::assets::reportMissing(path);
        s = eng::Sprite::createEmpty();
    }
    return s;
}

eng::Sprite* File_Sprite_Later(const std::string& path) { return eng::Sprite::createLater(path); }

eng::Animate* Frames_Animate(const std::vector<std::string>& names, float delay, int loops) {
    std::vector<eng::SpriteFrame> frames;
    frames.reserve(names.size());
    for (const std::string& n : names) {
        if (const eng::SpriteFrame* f = eng::SpriteFrameCache::get().frame(n)) {
            frames.push_back(*f);
        } else {
            eng::assets::reportMissing(n);
            // The blank holds the slot: five names at 0.1 s with two missing still last 0.5 s, not
            // 0.3.
            eng::SpriteFrame blank;
            blank.name = n;
            frames.push_back(blank);
        }
    }
    return eng::Animate::create(eng::Animation::create(frames, delay, loops));
}

std::string Fmt(const char* pattern, int value) {
    // Text beyond 127 characters is cut off. The pattern must take exactly one int.
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

std::string Fmt(const char* pattern, int a, int b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

void Sound(const std::string& path) {
    if (ALL_Sound) eng::audio::playEffect(path);
}

}  // namespace common
