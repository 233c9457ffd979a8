// Audio and the message box: thin forwards to the director's back end.
#include <cstdio>

#include "engine/Director.h"
#include "engine/Services.h"

namespace eng {

namespace {
bool g_muted = false;

Backend* audioOut() { return g_muted ? nullptr : Director::get().backend(); }

// The back end gets the file's full path. A missing file is reported once and the back end
// still hears of the request under its resource name (it plays nothing it cannot open), so a
// headless run records what the game asked for even without the sound files.
std::string soundPath(const std::string& path) {
    std::string full = files::resolve(path);
    if (full.empty()) {
        assets::reportMissing(path);
        return path;
    }
    return full;
}
}  // namespace

namespace audio {
void playMusic(const std::string& path, bool loop) {
    if (Backend* b = audioOut()) b->playMusic(soundPath(path), loop);
}
void stopMusic() {
    if (Backend* b = audioOut()) b->stopMusic();
}
void pauseMusic() {
    if (Backend* b = audioOut()) b->pauseMusic();
}
void resumeMusic() {
    if (Backend* b = audioOut()) b->resumeMusic();
}
bool isMusicPlaying() {
    Backend* b = audioOut();
    return b && b->isMusicPlaying();
}
void playEffect(const std::string& path) {
    if (Backend* b = audioOut()) b->playEffect(soundPath(path));
}
void setMuted(bool muted) {
    if (muted && !g_muted)
        if (Backend* b = Director::get().backend()) b->stopMusic();
    g_muted = muted;
}
}  // namespace audio

void messageBox(const std::string& text, const std::string& title) {
    if (Backend* b = Director::get().backend()) b->messageBox(text, title);
    else std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace eng
