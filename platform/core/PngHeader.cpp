// The PNG header check both back ends make before decoding a picture (engine/Backend.h).
#include "engine/Backend.h"

namespace eng {
namespace {
uint32_t bigEndian32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

bool readPngSize(const std::string& bytes, int& width, int& height) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // Signature, then the first chunk: length 13, "IHDR", width and height.
    if (bytes.size() < 33 || bytes.compare(0, 8, kSignature, 8) != 0 || bigEndian32(bytes, 8) != 13 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool pngChunksFit(const std::string& bytes) {
    size_t at = 8;  // after the signature
    while (bytes.size() >= 12 && at <= bytes.size() - 12) {
        const uint32_t length = bigEndian32(bytes, at);
        if (length > 0x7fffffffu || length > bytes.size() - 12 - at) return false;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
        at += 12 + length;  // length, type, data, CRC
    }
    return false;
}

}  // namespace eng
