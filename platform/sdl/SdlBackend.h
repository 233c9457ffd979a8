// The SDL2 back end: a real window, SDL_Renderer drawing, SDL2_ttf text, SDL2_image decoding
// and SDL2_mixer audio. This header is for the host and the back end's own tests; it names
// no SDL type, so including it never drags SDL into anyone else's code.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"

namespace eng {

struct SdlConfig {
    int width = 800, height = 480;  // window size in screen points
    bool fullscreen = false;
    bool hidden = false;             // offscreen (tests): the window is never shown
    bool vsync = true;
    bool audio = true;               // false: never open an audio device
    bool modalMessages = true;       // false: message boxes go to standard error (automation)
    bool followFocus = true;         // false: focus, minimising and hiding never pause the game
    bool controllers = true;         // open game controllers (plugged in now or later)
    // Called each time the game goes to the background, after the director paused (a browser
    // tab that is hidden and shown again between two frames still calls it).
    std::function<void()> onBackground;
    std::string title = "Lattice Monsters";
};

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    // Opens the window and the renderer (and the audio device, when asked and present).
    // False with a reason when no video driver starts; audio trouble only makes the game silent.
    bool start(const SdlConfig& config, std::string& error);
    bool isSilent() const;  // no audio device

    // --- events and the frame loop ------------------------------------------------------------
    // Drains SDL's event queue: mouse and touch become the director's touches, keys and game
    // controllers its keys and pads, focus changes send the game to the background and back;
    // F11 and Alt+Enter switch full screen. False once the window was closed.
    bool pumpEvents();
    // Full screen on the desktop's own mode, or the window. The game's frame stays as it was
    // laid out; the picture scales to fit.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    // The window's size in screen points when it is not full screen (the last one it had).
    Size windowedSize() const;
    int openControllers() const;  // game controllers open now
    // In the background the loop draws nothing; this sleeps until an event or the timeout.
    void waitForEvent(int timeoutMs);
    bool inBackground() const;
    double refreshInterval() const;  // seconds per display refresh (1/60 when unknown)

    // SDL's software renderer redraws only where a frame differs from the last one. This makes
    // the next frame be drawn whole (tests compare the two).
    void redrawWhole();
    long redrawnPixels() const;  // how many pixels the last frame drew

    // --- reading the picture back --------------------------------------------------------------
    // The next endFrame copies the finished frame (before presenting it) into `captured`.
    void captureNextFrame();
    bool hasCapture() const;
    const DecodedImage& captured() const;
    static bool writePng(const std::string& path, const DecodedImage& image);

    // --- Backend --------------------------------------------------------------------------------
    Size windowSize() const override;
    bool decodeImage(const std::string& bytes, DecodedImage& out) override;
    int uploadTexture(const DecodedImage& img) override;
    int loadTexture(const std::string& bytes, int& width, int& height) override;
    void releaseTexture(int id) override;
    void beginFrame() override;
    void drawQuad(const QuadCommand& q) override;
    void drawSolid(const Affine& world, Size size, Color4 color) override;
    void drawText(const TextCommand& t) override;
    Size measureText(const std::string& text, const std::string& font, float size, Size box) override;
    void setScissor(const Rect* windowRect) override;
    void endFrame() override;
    void forgetText(const void* key) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(const std::string& path) override;
    void shutdownAudio() override;
    void messageBox(const std::string& text, const std::string& title) override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
