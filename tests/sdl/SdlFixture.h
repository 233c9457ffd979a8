// A hidden SDL2 window driven by the director, for tests of the real back end. Offscreen and
// software-rendered unless the environment asks for other drivers; where no video driver
// starts at all the tests are skipped, not passed.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "sdl/SdlBackend.h"

class SdlFixture : public ::testing::Test {
public:
    static constexpr int kW = 320, kH = 240;
    struct Px {
        int r, g, b, a;
    };
    // A pixel by window position with the origin at the lower left, as the engine counts, in
    // whichever layout the picture has (a capture is RGBA, a decoded file the textures').
    static Px at(const eng::DecodedImage& img, int x, int y) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4];
        if (img.format == 0) return Px{p[0], p[1], p[2], p[3]};
        Uint32 v;
        std::memcpy(&v, p, 4);
        SDL_PixelFormat* f = SDL_AllocFormat(img.format);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        if (f) SDL_GetRGBA(v, f, &r, &g, &b, &a);
        SDL_FreeFormat(f);
        return Px{r, g, b, a};
    }

protected:

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::SdlConfig c;
        c.width = kW;
        c.height = kH;
        c.hidden = true;
        c.vsync = false;
        c.modalMessages = false;
        configure(c);
        std::string error;
        if (!backend.start(c, error)) GTEST_SKIP() << "no SDL video driver starts here: " << error;
        eng::Director::get().setBackend(&backend);
        started = true;
    }

    void TearDown() override {
        eng::Director::get().reset();
        eng::Director::get().setBackend(nullptr);
    }

    virtual void configure(eng::SdlConfig&) {}

    // Runs one frame of the scene and returns what it drew.
    const eng::DecodedImage& frame(float dt = 1.0f / 60) {
        backend.captureNextFrame();
        eng::Director::get().mainLoop(dt);
        EXPECT_TRUE(backend.hasCapture());
        return backend.captured();
    }

    eng::SdlBackend backend;
    bool started = false;
};

// "r,g,b" for readable failure messages.
inline std::ostream& operator<<(std::ostream& o, const SdlFixture::Px& p) {
    return o << "(" << p.r << "," << p.g << "," << p.b << ")";
}
