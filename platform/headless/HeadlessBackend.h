// The headless back end: no window and no drawing. It reads image sizes from PNG headers, so
// that sprites have their real sizes, and records every sound effect, music change and message
// box, and how much was drawn, for the tests and tools that run on it. This header is for the
// host (--headless), the tools and the tests; game code never sees a back end.
#pragma once
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace eng {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Size window = {800, 480});
    struct MusicEvent { std::string action, path; bool loop = false; };  // "play", "stop", "pause", "resume"
    struct Message { std::string text, title; };

    std::vector<std::string> effects;  // every sound effect played, in order
    std::vector<MusicEvent> music;
    std::vector<Message> messages;
    int quadsLastFrame = 0, textsLastFrame = 0;
    void setWindowSize(Size s) { window_ = s; }
    // Tests keep every sound, music change and message box (the default). A long run (the
    // host's --headless) keeps none, so that its memory stays flat, and writes each message
    // box on standard error instead.
    void setRecording(bool record) { recording_ = record; }

    Size windowSize() const override { return window_; }
    bool decodeImage(const std::string& bytes, DecodedImage& out) override;  // reads the PNG header only
    int uploadTexture(const DecodedImage& img) override;
    void releaseTexture(int) override {}
    void beginFrame() override;
    void drawQuad(const QuadCommand&) override { ++quadsLastFrame; }
    void drawSolid(const Affine&, Size, Color4) override {}
    void drawText(const TextCommand&) override { ++textsLastFrame; }
    Size measureText(const std::string& text, const std::string& font, float size, Size box) override;
    void setScissor(const Rect*) override {}
    void endFrame() override {}
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void playEffect(const std::string& path) override {
        if (recording_) effects.push_back(path);
    }
    void messageBox(const std::string& text, const std::string& title) override;

private:
    Size window_;
    int nextTexture_ = 1;
    bool musicPlaying_ = false, musicPaused_ = false;
    bool recording_ = true;
};

}  // namespace eng
