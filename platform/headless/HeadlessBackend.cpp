// The headless back end: no window and no pixels. It reads image sizes from PNG headers so
// that sprites have their real sizes, measures text with a fixed advance, and records every
// sound, music change and message box for tests (or, on a long run, none).
#include "HeadlessBackend.h"

#include <algorithm>
#include <cstdio>

namespace eng {

HeadlessBackend::HeadlessBackend(Size window) : window_(window) {}

bool HeadlessBackend::decodeImage(const std::string& bytes, DecodedImage& out) {
    int w = 0, h = 0;
    if (!readPngSize(bytes, w, h)) return false;
    out.width = w;
    out.height = h;
    out.rgba.clear();
    return true;
}

int HeadlessBackend::uploadTexture(const DecodedImage& img) {
    if (img.width <= 0 || img.height <= 0) return 0;
    return nextTexture_++;
}

void HeadlessBackend::beginFrame() {
    quadsLastFrame = 0;
    textsLastFrame = 0;
}

Size HeadlessBackend::measureText(const std::string& text, const std::string&, float size, Size box) {
    // Half the point size per character (UTF-8 characters, not bytes: the game's texts are
    // partly Chinese), lines of 1.2 sizes: close enough for layout checks.
    float advance = size * 0.5f, line = size * 1.2f;
    int lines = 1, col = 0, widest = 0;
    int perLine = box.width > 0 ? std::max(1, static_cast<int>(box.width / advance)) : 1 << 30;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        unsigned char c = end ? '\n' : static_cast<unsigned char>(text[i]);
        if (!end && (c & 0xC0) == 0x80) continue;
        if (c == '\n') {
            widest = std::max(widest, col);
            if (!end) ++lines;
            col = 0;
            continue;
        }
        if (++col > perLine) {
            widest = std::max(widest, perLine);
            ++lines;
            col = 1;
        }
    }
    Size s(widest * advance, lines * line);
    if (box.width > 0) s.width = box.width;
    if (box.height > 0) s.height = box.height;
    return s;
}

void HeadlessBackend::playMusic(const std::string& path, bool loop) {
    if (recording_) music.push_back({"play", path, loop});
    musicPlaying_ = true;
    musicPaused_ = false;
}
void HeadlessBackend::stopMusic() {
    if (recording_) music.push_back({"stop", "", false});
    musicPlaying_ = musicPaused_ = false;
}
void HeadlessBackend::pauseMusic() {
    if (recording_) music.push_back({"pause", "", false});
    if (musicPlaying_) {
        musicPlaying_ = false;
        musicPaused_ = true;
    }
}
void HeadlessBackend::resumeMusic() {
    if (recording_) music.push_back({"resume", "", false});
    if (musicPaused_) {
        musicPlaying_ = true;
        musicPaused_ = false;
    }
}

void HeadlessBackend::messageBox(const std::string& text, const std::string& title) {
    if (recording_) messages.push_back({text, title});
    else std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace eng
