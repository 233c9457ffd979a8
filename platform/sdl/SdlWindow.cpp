// Window, renderer and the things around them: start-up and shut-down, the drawable size,
// reading a frame back for screenshots, and message boxes.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sdl/SdlInternal.h"

namespace eng {

namespace {

// A window that changes size, or whose pixels the system drew over, is drawn whole next time.
int watchWindow(void* impl, SDL_Event* e) {
    auto* m = static_cast<SdlBackend::Impl*>(impl);
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) m->canvasValid = false;
    if (e->type == SDL_WINDOWEVENT && m->window && e->window.windowID == SDL_GetWindowID(m->window)) {
        switch (e->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            m->canvasValid = false;
            break;
        default:
            break;
        }
    }
    return 1;
}

}  // namespace

SdlBackend::SdlBackend() : impl_(new Impl(this)) {}

SdlBackend::~SdlBackend() {
    Impl& m = *impl_;
    if (m.videoUp) SDL_DelEventWatch(watchWindow, &m);
    m.inFrame = false;
    m.dropTexts();
    for (auto& p : m.prepared)
        if (p.second.tex) SDL_DestroyTexture(p.second.tex);
    m.prepared.clear();
    for (SDL_Texture* t : m.retired) SDL_DestroyTexture(t);
    m.retired.clear();
    for (auto& f : m.fonts) TTF_CloseFont(f.second);
    m.fonts.clear();
    if (m.ttfUp) TTF_Quit();
    m.closeAudio();
    m.closeControllers();
    for (auto& t : m.textures) SDL_DestroyTexture(t.second.tex);
    m.textures.clear();
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.videoUp) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Quit();
    }
}

bool SdlBackend::start(const SdlConfig& config, std::string& error) {
    Impl& m = *impl_;
    m.config = config;
    // A touch screen's presses reach us as touch events; mouse events synthesised for them
    // (and touches synthesised for the mouse) would be a second copy of every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The art is drawn at 800 x 480 and scaled to the window: smooth, not blocky.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "linear", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    m.videoUp = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                config.width, config.height, flags);
    if (!m.window) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    Uint32 rflags = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m.renderer = SDL_CreateRenderer(m.window, -1, rflags);
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, 0);
    if (!m.renderer) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.choosePixelFormat();
    SDL_AddEventWatch(watchWindow, &m);
    m.fixGameFrame();
    IMG_Init(IMG_INIT_PNG);
    m.ttfUp = TTF_Init() == 0;
    if (!m.ttfUp) std::fprintf(stderr, "lattice-monsters: no text rendering: %s\n", TTF_GetError());
    if (config.audio) m.openAudio();
    SDL_GetWindowSize(m.window, &m.windowedW, &m.windowedH);
    if (config.fullscreen) m.windowedW = config.width, m.windowedH = config.height;
    if (config.controllers) {
        // Pads plugged in now arrive as "added" events in the first pump, like the ones
        // plugged in later. Without the subsystem the game simply has no pads.
        m.controllersUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!m.controllersUp) std::fprintf(stderr, "lattice-monsters: no game controllers: %s\n", SDL_GetError());
    }
    return true;
}

void SdlBackend::setFullscreen(bool on) {
    Impl& m = *impl_;
    if (!m.window || on == isFullscreen()) return;
    if (on) SDL_GetWindowSize(m.window, &m.windowedW, &m.windowedH);
    if (SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        std::fprintf(stderr, "lattice-monsters: cannot switch full screen: %s\n", SDL_GetError());
    m.config.fullscreen = isFullscreen();
}

bool SdlBackend::isFullscreen() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Size SdlBackend::windowedSize() const {
    return Size(static_cast<float>(impl_->windowedW), static_cast<float>(impl_->windowedH));
}

void SdlBackend::Impl::fixGameFrame() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
    SDL_DisplayMode desktop;
    if (config.fullscreen && SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &desktop) == 0) {
        // The window manager may not have grown a new full-screen window yet: the screen's
        // own size (in pixels, on a high-DPI screen too) is the frame to lay out for.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const float pixelsPerPoint = ww > 0 ? static_cast<float>(w) / ww : 1;
        w = static_cast<int>(std::lround(desktop.w * pixelsPerPoint));
        h = static_cast<int>(std::lround(desktop.h * pixelsPerPoint));
    }
    drawW = std::max(1, w);
    drawH = std::max(1, h);
    // SDL scales the frame to the window from now on, and maps mouse and finger positions
    // back into it.
    SDL_RenderSetLogicalSize(renderer, drawW, drawH);
}

Size SdlBackend::windowSize() const {
    return Size(static_cast<float>(impl_->drawW), static_cast<float>(impl_->drawH));
}

double SdlBackend::refreshInterval() const {
    SDL_DisplayMode mode;
    int display = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window) : 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60;
}

// --- reading the picture back ---------------------------------------------------------------

void SdlBackend::captureNextFrame() {
    impl_->captureRequested = true;
    impl_->captureDone = false;
}

bool SdlBackend::hasCapture() const { return impl_->captureDone; }
const DecodedImage& SdlBackend::captured() const { return impl_->capture; }

// The picture of the whole window as it is shown (after scaling, with any margins).
void SdlBackend::Impl::readFrame() {
    captureRequested = false;
    captureDone = false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    capture.width = w;
    capture.height = h;
    capture.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetLogicalSize(renderer, 0, 0);  // read in window pixels, not in the game's frame
    captureDone = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, capture.rgba.data(), w * 4) == 0;
    SDL_RenderSetLogicalSize(renderer, drawW, drawH);
    if (!captureDone) std::fprintf(stderr, "lattice-monsters: cannot read the frame: %s\n", SDL_GetError());
}

bool SdlBackend::writePng(const std::string& path, const DecodedImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
        return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4,
                                                        image.format ? image.format : Uint32(SDL_PIXELFORMAT_RGBA32));
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// --- message boxes ------------------------------------------------------------------------------

void SdlBackend::messageBox(const std::string& text, const std::string& title) {
    Impl& m = *impl_;
    // Automation (screenshots, offscreen runs) must never block on a box nobody can click;
    // with no display the box cannot open. Either way the report goes to standard error.
    if (m.config.modalMessages && m.window &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), m.window) == 0)
        return;
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace eng
