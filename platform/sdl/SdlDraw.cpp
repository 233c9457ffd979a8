// Images and drawing: decoding with SDL2_image, textures uploaded once, textured and solid
// quads through SDL_RenderGeometry (so any affine transform, flip, tint and opacity work),
// normal and additive blending, and the scissor rectangle.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "sdl/SdlInternal.h"

namespace eng {
namespace {

// Filtering a scaled sprite mixes in the colour of its fully transparent pixels; the art has
// black there, which would draw dark fringes. Giving those pixels a neighbour's colour (their
// alpha stays 0) keeps the edges clean.
void bleedIntoTransparent(DecodedImage& img) {
    const int w = img.width, h = img.height;
    std::vector<uint8_t> src = img.rgba;
    auto at = [&](int x, int y) { return &src[(static_cast<size_t>(y) * w + x) * 4]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (at(x, y)[3] != 0) continue;
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                const uint8_t* n = at(nx[k], ny[k]);
                if (n[3] == 0) continue;
                uint8_t* d = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
                d[0] = n[0], d[1] = n[1], d[2] = n[2];
                break;
            }
        }
}

}  // namespace

bool SdlBackend::decodeImage(const std::string& bytes, DecodedImage& out) {
    // Only a PNG of a sane size reaches a decoder: SDL2_image guesses formats from their
    // contents, and a file of a few bytes can announce a picture of gigabytes.
    int w = 0, h = 0;
    if (!readPngSize(bytes, w, h) || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    if (rgba->w != w || rgba->h != h) {  // never a surface without pixels, nor another size
        SDL_FreeSurface(rgba);
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&out.rgba[static_cast<size_t>(y) * rgba->w * 4],
                   static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                   static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    bleedIntoTransparent(out);
    return true;
}

int SdlBackend::uploadTexture(const DecodedImage& img) {
    Impl& m = *impl_;
    if (!m.renderer || img.width <= 0 || img.height <= 0 ||
        img.rgba.size() < static_cast<size_t>(img.width) * img.height * 4)
        return 0;
    SDL_Texture* t = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
    if (!t) return 0;
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    int id = m.nextTexture++;
    m.textures[id] = Impl::Tex{t, img.width, img.height};
    return id;
}

void SdlBackend::releaseTexture(int id) {
    auto it = impl_->textures.find(id);
    if (it == impl_->textures.end()) return;
    SDL_DestroyTexture(it->second.tex);
    impl_->textures.erase(it);
}

void SdlBackend::beginFrame() {
    Impl& m = *impl_;
    if (!m.renderer) return;
    m.clipEmpty = false;
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
}

void SdlBackend::Impl::drawGeometry(SDL_Texture* tex, const Affine& world, Size size, Color4 tint,
                                    float u0, float v0, float u1, float v1) {
    if (!renderer || clipEmpty) return;
    // A transform within a hair of upright (or of a quarter turn) is taken as exactly that: an
    // action that ends at 360.00003 degrees must not leave a sprite drawn with stepped edges.
    Affine w = world;
    const float straight = std::fabs(w.a) + std::fabs(w.d), turned = std::fabs(w.b) + std::fabs(w.c);
    const bool upright = turned < 1e-3f * straight, quarter = straight < 1e-3f * turned;
    if (upright) w.b = w.c = 0;
    if (quarter) w.a = w.d = 0;

    // Node space has its origin at the lower left: (0,0) takes the bottom of the picture.
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
    SDL_Vertex v[4];
    const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
    for (int i = 0; i < 4; ++i) {
        v[i].position = toSdl(w.apply(corners[i]));
        v[i].color = c;
        v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }

    if (!tex && (upright || quarter)) {
        // An upright solid rectangle is a plain fill: exact edges on every renderer.
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (const SDL_Vertex& p : v) {
            x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
            y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
        }
        const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer, &r);
        return;
    }
    if (tex && (upright || quarter)) {
        // SDL's software renderer (the one screenshots use) maps a texture onto a large
        // triangle wrongly, and turns a quarter-turned rectangle the wrong way. An upright or
        // quarter-turned sprite is a plain (flipped, turned) copy, exact on every renderer.
        copyAligned(tex, w, size, tint, u0, v0, u1, v1, quarter);
        return;
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, tex, v, 4, kIndices, 6);
}

void SdlBackend::Impl::copyAligned(SDL_Texture* tex, const Affine& w, Size size, Color4 tint, float u0, float v0,
                                   float u1, float v1, bool quarter) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const bool mirrored = u0 > u1;
    const float ul = std::min(u0, u1), ur = std::max(u0, u1);
    const SDL_Rect src{static_cast<int>(std::lround(ul * tw)), static_cast<int>(std::lround(v0 * th)),
                       static_cast<int>(std::lround((ur - ul) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
    // The picture's rightward axis is node +x (-x when mirrored) and its downward axis node -y.
    double angle = 0;
    int flip = SDL_FLIP_NONE;
    float dw, dh;
    if (!quarter) {
        // Upright: rightward lands on SDL's x axis as a, downward on SDL's y axis (rows count
        // down) as d.
        if ((mirrored ? -w.a : w.a) < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (w.d < 0) flip |= SDL_FLIP_VERTICAL;
        dw = std::fabs(w.a) * size.width;
        dh = std::fabs(w.d) * size.height;
    } else {
        // Rightward lands on SDL's y axis as -b: a clockwise quarter turn sends it down, three
        // quarters send it up. Downward lands on SDL's x axis as -c; the turn alone sends it
        // left (90) or right (270); otherwise the copy is flipped top to bottom first.
        angle = (mirrored ? w.b : -w.b) > 0 ? 90 : 270;
        if ((-w.c > 0) != (angle == 270)) flip |= SDL_FLIP_VERTICAL;
        dw = std::fabs(w.b) * size.width;
        dh = std::fabs(w.c) * size.height;
    }
    const SDL_FPoint mid = toSdl(w.apply(Vec2(size.width / 2, size.height / 2)));
    const SDL_FRect dst{mid.x - dw / 2, mid.y - dh / 2, dw, dh};
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    SDL_RenderCopyExF(renderer, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

void SdlBackend::drawQuad(const QuadCommand& q) {
    Impl& m = *impl_;
    auto it = m.textures.find(q.texture);
    if (it == m.textures.end() || q.tint.a == 0) return;
    const Impl::Tex& t = it->second;
    SDL_SetTextureBlendMode(t.tex, q.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    float u0 = q.source.origin.x / t.w, u1 = (q.source.origin.x + q.source.size.width) / t.w;
    float v0 = q.source.origin.y / t.h, v1 = (q.source.origin.y + q.source.size.height) / t.h;
    if (q.flipX) std::swap(u0, u1);
    m.drawGeometry(t.tex, q.world, q.size, q.tint, u0, v0, u1, v1);
}

void SdlBackend::drawSolid(const Affine& world, Size size, Color4 color) {
    Impl& m = *impl_;
    if (color.a == 0 || !m.renderer) return;
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.drawGeometry(nullptr, world, size, color, 0, 0, 1, 1);
}

void SdlBackend::setScissor(const Rect* r) {
    Impl& m = *impl_;
    if (!m.renderer) return;
    m.clipEmpty = false;
    if (!r) {
        SDL_RenderSetClipRect(m.renderer, nullptr);
        return;
    }
    // Window pixels with the origin at the lower left; SDL counts rows from the top.
    int x0 = static_cast<int>(std::lround(r->origin.x));
    int x1 = static_cast<int>(std::lround(r->origin.x + r->size.width));
    int y0 = static_cast<int>(std::lround(r->origin.y));
    int y1 = static_cast<int>(std::lround(r->origin.y + r->size.height));
    if (x1 <= x0 || y1 <= y0) {
        m.clipEmpty = true;  // SDL treats an empty clip rectangle unevenly across renderers
        return;
    }
    SDL_Rect sr{x0, m.drawH - y1, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m.renderer, &sr);
}

void SdlBackend::endFrame() {
    Impl& m = *impl_;
    if (!m.renderer) return;
    if (m.captureRequested) m.readFrame();
    SDL_RenderPresent(m.renderer);
}

}  // namespace eng
