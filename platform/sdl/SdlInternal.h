// The SDL2 back end's private state, shared by its .cpp files (window, drawing, text, audio,
// input). Only the back end's own sources include this header.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>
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

    // Textures: ids handed to the engine, never reused while alive. Every SDL texture we make
    // (pictures, text, prepared copies) also gets a serial number that is never reused, by
    // which a frame's drawing is compared with the last one's.
    struct Tex { SDL_Texture* tex; int w, h; uint64_t serial; };
    std::unordered_map<int, Tex> textures;
    int nextTexture = 1;
    uint64_t nextSerial = 1;
    // Pictures are decoded straight into the layout of the window's pixels (with alpha), so
    // that drawing them is SDL's plain same-layout blend and not its generic per-pixel one.
    Uint32 textureFormat = SDL_PIXELFORMAT_RGBA32;
    // SDL's software renderer draws into the window's own surface, which keeps its pixels from
    // one frame to the next: a frame then redraws only where it differs from the last one.
    bool software = false;

    // --- one frame's drawing (SdlDraw.cpp records it, SdlFrame.cpp draws it) -----------------
    enum class CmdKind : uint8_t { Fill, Copy, Geometry };
    // What one drawing call puts on the screen. Two equal keys (compared byte by byte, so the
    // whole key is zeroed before it is filled) draw the same pixels.
    struct CmdKey {
        uint64_t serial;       // the texture; 0: a solid fill or an untextured quad
        CmdKind kind;
        uint8_t blend;         // SDL_BlendMode
        uint8_t flip;          // SDL_RendererFlip
        uint8_t clipped;       // 1: `clip` restricts it
        SDL_Color tint;
        int32_t angle;         // Copy: 0, 90 or 270 degrees
        SDL_Rect src;          // Copy: texture pixels
        SDL_FRect dst;         // Fill, Copy: game-frame pixels, rows from the top
        SDL_Rect clip;
        float quad[4][4];      // Geometry: x, y, u, v of the four corners
    };
    struct DrawCmd {
        CmdKey key;
        SDL_Texture* tex;      // valid while this frame is drawn only
        SDL_Rect box;          // the pixels it may touch (clipped)
    };
    std::vector<DrawCmd> frameCmds;  // this frame's, in drawing order
    std::vector<DrawCmd> shownCmds;  // those the window's pixels show (the last frame's)
    bool inFrame = false;
    bool canvasValid = false;        // the window's pixels are what shownCmds drew
    bool clipOn = false;             // the scissor of the commands being recorded
    SDL_Rect clipRect{};
    bool clipEmpty = false;          // the scissor rectangle has no area: draw nothing
    unsigned frameNumber = 0;
    long redrawn = 0;                // pixels the last frame drew
    std::vector<SDL_Texture*> retired;  // destroyed once the frame that may use them is drawn

    // Prepared copies (software renderer): a picture drawn scaled or flipped at the same size
    // for two frames running is scaled (or flipped) once into a texture of its own, and later
    // frames draw that unscaled. SDL otherwise stretches it into temporary surfaces on every
    // draw.
    struct PrepKey {
        uint64_t serial;
        SDL_Rect src;
        int32_t w, h;
        int32_t flip;
        bool operator==(const PrepKey& o) const {
            return serial == o.serial && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
                   src.h == o.src.h && w == o.w && h == o.h && flip == o.flip;
        }
    };
    struct PrepHash {
        size_t operator()(const PrepKey& k) const;
    };
    struct Prepared {
        SDL_Texture* tex = nullptr;
        uint64_t serial = 0;
        unsigned wanted = 0;    // last frame that drew it
        size_t bytes = 0;
    };
    std::unordered_map<PrepKey, Prepared, PrepHash> prepared;
    std::vector<std::pair<PrepKey, SDL_Texture*>> toPrepare;  // wanted two frames running
    size_t preparedBytes = 0;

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
        uint64_t serial = 0;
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
    bool controllersUp = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;  // by instance id = engine pad id
    int windowedW = 0, windowedH = 0;  // points, while not full screen

    // --- helpers used across the files -----------------------------------------------------
    void fixGameFrame();
    SDL_FPoint toSdl(Vec2 windowPoint) const {  // origin lower left -> SDL's upper left
        return SDL_FPoint{windowPoint.x, static_cast<float>(drawH) - windowPoint.y};
    }
    void readFrame();
    // A quad of `size` in node space through `world`, textured with [u0,u1]x[v0,v1] (v0 at
    // the top of the picture) or solid when `tex` is null; recorded for endFrame.
    void drawGeometry(const Tex* tex, SDL_BlendMode blend, const Affine& world, Size size, Color4 tint, float u0,
                      float v0, float u1, float v1);
    // An upright or quarter-turned textured quad as one (flipped, turned) copy.
    void copyAligned(const Tex& tex, SDL_BlendMode blend, const Affine& w, Size size, Color4 tint, float u0,
                     float v0, float u1, float v1, bool quarter);
    void record(DrawCmd& c);          // box and clip, then onto frameCmds
    void retire(SDL_Texture* t);      // destroy now, or after the frame being drawn
    void forgetPrepared(uint64_t serial);
    void choosePixelFormat();

    // SdlFrame.cpp
    void drawFrame();                 // frameCmds onto the window (whole or where changed)
    void issue(const DrawCmd& c);
    void replay(const SDL_Rect* area);
    std::vector<SDL_Rect> changedAreas() const;
    void makePrepared();
    void dropStalePrepared();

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
    void keyEvent(const SDL_KeyboardEvent& k);
    void controllerEvent(const SDL_Event& e);
    void letGoOfControllers();  // held pad directions end (the game goes to the background)
    void closeControllers();
};

}  // namespace eng
