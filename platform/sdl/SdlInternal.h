// The SDL2 back end's private state, shared by its .cpp files (window, drawing, text, audio,
// input). Only the back end's own sources include this header.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "sdl/SdlBackend.h"

namespace eng {

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;  // pixels, one per line
    int lineSkip = 0;
    int widest = 0;
};

struct SdlBackend::Impl {
    explicit Impl(SdlBackend* o) : owner(o) {}
    SdlBackend* owner;
    SdlConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoUp = false;
    // The game's frame: the drawable pixels when the window opened. Resizing the window later
    // scales this frame to fit (keeping its proportions) instead of changing it under a scene
    // that was laid out for it.
    int drawW = 0, drawH = 0;

    // Textures: ids handed to the engine, never reused while alive.
    struct Tex { SDL_Texture* tex; int w, h; };
    std::unordered_map<int, Tex> textures;
    int nextTexture = 1;
    bool clipEmpty = false;  // the scissor rectangle has no area: draw nothing

    // Frame capture (screenshots, render tests).
    bool captureRequested = false, captureDone = false;
    DecodedImage capture;

    // Text: fonts by (file, pixel size) and rendered labels by their key.
    bool ttfUp = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    struct CachedText {
        // The label's address can be reused by a new label: the whole content is compared.
        unsigned version = 0;
        float scale = 0;
        std::string text, font;
        float size = 0;
        Size box;
        HAlign align = HAlign::Left;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;  // pixels
    };
    std::unordered_map<const void*, CachedText> texts;
    std::string fontPath;  // resolved once per resource root
    std::string fontRoot;
    bool fontMissingReported = false;

    // Audio.
    bool audioUp = false;
    Mix_Music* music = nullptr;
    std::string musicPath;
    bool musicLoop = false;
    bool musicPlaying = false, musicPaused = false;  // what the game asked, kept when silent
    std::map<std::string, Mix_Chunk*> chunks;

    // Input and focus.
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> engine touch id (1, 2, ...)
    std::map<int, Vec2> fingerAt;         // engine touch id -> last position
    bool quit = false;
    bool background = false;
    bool hiddenByEvent = false;  // hidden since a HIDDEN event (a browser tab), not shown again
    bool musicBeforeBackground = false;
    Vec2 lastMouse;

    // --- helpers used across the files -----------------------------------------------------
    void fixGameFrame();
    SDL_FPoint toSdl(Vec2 windowPoint) const {  // origin lower left -> SDL's upper left
        return SDL_FPoint{windowPoint.x, static_cast<float>(drawH) - windowPoint.y};
    }
    void readFrame();
    // A quad of `size` in node space through `world`, textured with [u0,u1]x[v0,v1] (v0 at
    // the top of the picture) or solid when `tex` is null.
    void drawGeometry(SDL_Texture* tex, const Affine& world, Size size, Color4 tint, float u0, float v0,
                      float u1, float v1);
    // An upright or quarter-turned textured quad as one (flipped, turned) copy.
    void copyAligned(SDL_Texture* tex, const Affine& w, Size size, Color4 tint, float u0, float v0, float u1,
                     float v1, bool quarter);

    TTF_Font* font(const std::string& name, int pixels);
    TextLayout layout(TTF_Font* f, const std::string& text, int wrapWidth);
    void dropTexts();
    SDL_Texture* renderText(const TextCommand& t, float scale, int& w, int& h);

    void openAudio();
    void closeAudio();

    void handleEvent(const SDL_Event& e);
    void enterBackground();
    void enterForeground();
    Vec2 mouseToWindow(int x, int y) const;
    int fingerId(SDL_FingerID f, bool create);
};

}  // namespace eng
