// The one interface between the engine and a back end (headless or SDL2). Nothing here names
// a back end's own types: game code and engine headers never see SDL. The back ends declare
// themselves in headers of their own, "headless/HeadlessBackend.h" and "sdl/SdlBackend.h",
// which only the host, the tools and the tests include.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace eng {

// Every picture of the game is a PNG far smaller than this on each side; anything larger (or
// not a PNG) is refused before it is decoded, like a missing file.
constexpr int kMaxImageSide = 4096;
// The check each back end makes before decoding: the PNG signature, the IHDR chunk first, and
// a size of 1 to kMaxImageSide pixels each way, which it returns.
bool readPngSize(const std::string& bytes, int& width, int& height);
// What a back end that decodes the pixels checks besides: every chunk lies inside the file, up
// to and including the closing IEND (the PNG library chews for seconds on a chunk that claims
// more bytes than the file has).
bool pngChunksFit(const std::string& bytes);

// An image decoded off the frame thread, ready to upload.
struct DecodedImage {
    int width = 0, height = 0;
    // Four bytes a pixel, rows from the top; may stay empty on a back end that never draws.
    std::vector<uint8_t> rgba;
    // 0: the bytes are red, green, blue, alpha. Otherwise the back end's own pixel layout
    // (the SDL back end decodes straight into the layout of its textures).
    uint32_t format = 0;
};

struct QuadCommand {
    int texture = 0;       // back-end texture id
    Rect source;           // texture pixels, origin top left of the image
    Size size;             // quad size in the node's space (before the transform)
    Affine world;          // node space -> window pixels (origin lower left)
    Color4 tint;           // colour and opacity
    BlendMode blend = BlendMode::Normal;
    bool flipX = false;
};

struct TextCommand {
    const void* key = nullptr;  // the label: lets the back end cache its rendered text
    unsigned version = 0;       // changes whenever the text or its style changes
    std::string text, font;
    float fontSize = 12;
    Size box;                   // zero: one unwrapped line
    HAlign align = HAlign::Left;
    Affine world;
    Vec2 anchor;                // of the label, to place the rendered block
    Color4 tint;
};

class Backend {
public:
    virtual ~Backend() = default;

    // --- window -----------------------------------------------------------------------------
    virtual Size windowSize() const = 0;  // drawable pixels

    // --- images -----------------------------------------------------------------------------
    // Decode a file's bytes; may run on the loader thread. False when the bytes are no image
    // that readPngSize accepts, or do not decode.
    virtual bool decodeImage(const std::string& bytes, DecodedImage& out) = 0;
    // Upload on the frame thread; returns a texture id > 0 (0 on failure).
    virtual int uploadTexture(const DecodedImage& img) = 0;
    // Both at once on the frame thread (a load that cannot wait); returns a texture id > 0 and
    // the picture's size, 0 on failure. A back end may decode straight into the texture.
    virtual int loadTexture(const std::string& bytes, int& width, int& height) {
        DecodedImage img;
        if (!decodeImage(bytes, img)) return 0;
        width = img.width;
        height = img.height;
        return uploadTexture(img);
    }
    virtual void releaseTexture(int id) = 0;

    // --- drawing (frame thread, between beginFrame and endFrame) -----------------------------
    virtual void beginFrame() = 0;
    virtual void drawQuad(const QuadCommand& q) = 0;
    virtual void drawSolid(const Affine& world, Size size, Color4 color) = 0;
    virtual void drawText(const TextCommand& t) = 0;
    // Size the text would take (for a label's content size).
    virtual Size measureText(const std::string& text, const std::string& font, float size, Size box) = 0;
    virtual void setScissor(const Rect* windowRect) = 0;  // null: no clipping
    virtual void endFrame() = 0;
    virtual void forgetText(const void* key) { (void)key; }  // a label is gone

    // --- audio ------------------------------------------------------------------------------
    // Paths are resolved file paths; for a missing file (already reported) the resource path
    // as the game gave it, which a back end that cannot open it simply does not play.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void playEffect(const std::string& path) = 0;
    virtual void shutdownAudio() {}

    // --- message box ------------------------------------------------------------------------
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
};

}  // namespace eng
