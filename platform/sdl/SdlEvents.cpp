// SDL's events: the mouse and touch fingers become the director's touches (drawable pixels,
// origin at the lower left), focus and minimising send the game to the background and back,
// and closing the window ends the loop. Keys and game controllers are SdlInput.cpp's.
#include "engine/Director.h"
#include "sdl/SdlInternal.h"

namespace eng {

bool SdlBackend::pumpEvents() {
    Impl& m = *impl_;
    if (!m.videoUp) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.handleEvent(e);
    return !m.quit;
}

void SdlBackend::waitForEvent(int timeoutMs) {
    if (!impl_->videoUp) return;
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

bool SdlBackend::inBackground() const { return impl_->background; }

// SDL has already mapped the mouse from window points (high-DPI, a resized window) into the
// game's frame; rows count from the top there, and a press means the middle of its pixel.
Vec2 SdlBackend::Impl::mouseToWindow(int x, int y) const { return Vec2(x + 0.5f, drawH - (y + 0.5f)); }

// Engine touch ids: 0 is the mouse, fingers take the smallest free id from 1 up.
int SdlBackend::Impl::fingerId(SDL_FingerID f, bool create) {
    auto it = fingers.find(f);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    for (bool taken = true; taken; ) {
        taken = false;
        for (auto& p : fingers)
            if (p.second == id) { taken = true; ++id; break; }
    }
    fingers[f] = id;
    return id;
}

void SdlBackend::Impl::handleEvent(const SDL_Event& e) {
    Director& d = Director::get();
    switch (e.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        keyEvent(e.key);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        controllerEvent(e);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:  // a browser tab that is not shown
            hiddenByEvent = true;
            if (config.followFocus) enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (config.followFocus) enterBackground();
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hiddenByEvent = false;
            [[fallthrough]];
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (config.followFocus && !hiddenByEvent && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED))
                enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The size to remember for the next start is the window's, not the full screen's.
            if (!owner->isFullscreen()) SDL_GetWindowSize(window, &windowedW, &windowedH);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || background) break;
        if (mouseDown) break;
        mouseDown = true;
        lastMouse = mouseToWindow(e.button.x, e.button.y);
        d.touchBegan(0, lastMouse);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
        lastMouse = mouseToWindow(e.motion.x, e.motion.y);
        d.touchMoved(0, lastMouse);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
        mouseDown = false;
        lastMouse = mouseToWindow(e.button.x, e.button.y);
        d.touchEnded(0, lastMouse);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (background) break;
        // A trackpad's fingers are the pointer's business, not presses on the screen.
        const SDL_TouchDeviceType kind = SDL_GetTouchDeviceType(e.tfinger.touchId);
        if (kind == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || kind == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) break;
        // Finger positions are fractions of the game's frame (SDL maps them), from the top left.
        Vec2 p(e.tfinger.x * drawW, drawH - e.tfinger.y * drawH);
        if (e.type == SDL_FINGERDOWN) {
            int id = fingerId(e.tfinger.fingerId, true);
            fingerAt[id] = p;
            d.touchBegan(id, p);
        } else {
            int id = fingerId(e.tfinger.fingerId, false);
            if (id < 0) break;
            fingerAt[id] = p;
            if (e.type == SDL_FINGERMOTION) {
                d.touchMoved(id, p);
            } else {
                d.touchEnded(id, p);
                fingers.erase(e.tfinger.fingerId);
                fingerAt.erase(id);
            }
        }
        break;
    }
    default:
        break;
    }
}

void SdlBackend::Impl::enterBackground() {
    if (background) return;
    background = true;
    // A press held while the window goes away ends where it was: otherwise the game would
    // keep a touch that never lifts.
    Director& d = Director::get();
    if (mouseDown) d.touchEnded(0, lastMouse);
    mouseDown = false;
    for (auto& f : fingerAt) d.touchEnded(f.first, f.second);
    fingers.clear();
    fingerAt.clear();
    letGoOfControllers();
    d.pause();
    // Only music that is playing now comes back with the foreground; music the game itself
    // had paused or stopped stays that way.
    musicBeforeBackground = musicPlaying;
    if (musicPlaying) owner->pauseMusic();
    if (config.onBackground) config.onBackground();
}

void SdlBackend::Impl::enterForeground() {
    if (!background) return;
    background = false;
    Director::get().resume();
    if (musicBeforeBackground) owner->resumeMusic();
    musicBeforeBackground = false;
}

}  // namespace eng
