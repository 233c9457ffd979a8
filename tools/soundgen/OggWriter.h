// Encodes a mono buffer as an Ogg Vorbis file with libvorbisenc. The stream serial number is
// given by the caller, never drawn from the clock, so the same buffer always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "synth/Buffer.h"

namespace snd {

struct OggOptions {
    float quality = 0.3f;  // libvorbis VBR quality, -0.1 .. 1.0
    uint32_t serial = 1;
    std::vector<std::pair<std::string, std::string>> comments;  // tag, value
};

// Writes `b` to `path` (creating its folder). Returns false and sets `error` on failure.
bool writeOgg(const std::string& path, const Buffer& b, const OggOptions& options, std::string* error);

}  // namespace snd
