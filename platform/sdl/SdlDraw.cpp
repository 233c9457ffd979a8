// Images and drawing calls: decoding with libpng straight into the textures' pixel layout,
// textures uploaded once, and the frame's quads, fills and texts recorded as commands (any
// affine transform, flip, tint and opacity, normal and additive blending, the scissor
// rectangle). SdlFrame.cpp puts the recorded frame on the window.
#include <SDL_image.h>
#if defined(LM_HAVE_LIBPNG)
#include <png.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sdl/SdlInternal.h"

namespace eng {
namespace {

// Filtering a scaled sprite mixes in the colour of its fully transparent pixels; the art has
// black there, which would draw dark fringes. Giving those pixels a neighbour's colour (their
// alpha stays 0) keeps the edges clean. Only transparent pixels change and only opaque ones are
// read, so the picture is changed in place. `alpha` is the byte of a pixel that holds alpha.
void bleedIntoTransparent(uint8_t* px, int w, int h, int pitch, int alpha) {
    auto at = [&](int x, int y) { return px + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* d = at(x, y);
            if (d[alpha] != 0) continue;
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                const uint8_t* n = at(nx[k], ny[k]);
                if (n[alpha] == 0) continue;
                for (int b = 0; b < 4; ++b)
                    if (b != alpha) d[b] = n[b];
                break;
            }
        }
}

void bleedIntoTransparent(DecodedImage& img, int alpha) {
    bleedIntoTransparent(img.rgba.data(), img.width, img.height, img.width * 4, alpha);
}

// The byte of a 32-bit pixel that holds alpha, for the formats we decode into.
int alphaByte(Uint32 format) {
    int bpp = 0;
    Uint32 r, g, b, a;
    if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) || bpp != 32 || a == 0) return 3;
    int shift = 0;
    while (!((a >> shift) & 1)) ++shift;
    const int byteInWord = shift / 8;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? byteInWord : 3 - byteInWord;
}

}  // namespace

// The window's own layout of red, green and blue with alpha in the spare byte, when the
// renderer takes textures in it; else the renderer's first layout with alpha; else RGBA.
void SdlBackend::Impl::choosePixelFormat() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return;
    software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    auto supported = [&](Uint32 f) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == f) return true;
        return info.num_texture_formats == 0;
    };
    int bpp = 0;
    Uint32 r, g, b, a;
    if (SDL_PixelFormatEnumToMasks(SDL_GetWindowPixelFormat(window), &bpp, &r, &g, &b, &a) && bpp >= 24 &&
        (r | g | b) != 0) {
        const Uint32 wanted = SDL_MasksToPixelFormatEnum(32, r, g, b, a ? a : ~(r | g | b));
        if (wanted != SDL_PIXELFORMAT_UNKNOWN && SDL_ISPIXELFORMAT_ALPHA(wanted) && supported(wanted)) {
            textureFormat = wanted;
            return;
        }
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 f = info.texture_formats[i];
        if (SDL_BITSPERPIXEL(f) == 32 && SDL_ISPIXELFORMAT_ALPHA(f) && !SDL_ISPIXELFORMAT_FOURCC(f)) {
            textureFormat = f;
            return;
        }
    }
}

namespace {

// libpng writes the pixels straight into the picture's own buffer in the textures' layout: one
// buffer, where decoding through a surface holds the file's surface and its copy at once.
// False (nothing decoded) for a layout it cannot write, which then goes through SDL2_image.
#if defined(LM_HAVE_LIBPNG)
bool pngLayout(Uint32 format, png_uint_32& layout) {
    switch (format) {
        case SDL_PIXELFORMAT_RGBA32: layout = PNG_FORMAT_RGBA; return true;
        case SDL_PIXELFORMAT_BGRA32: layout = PNG_FORMAT_BGRA; return true;
        case SDL_PIXELFORMAT_ARGB32: layout = PNG_FORMAT_ARGB; return true;
        case SDL_PIXELFORMAT_ABGR32: layout = PNG_FORMAT_ABGR; return true;
        default: return false;
    }
}

bool decodePngDirect(const std::string& bytes, int w, int h, Uint32 format, DecodedImage& out) {
    png_uint_32 layout;
    if (!pngLayout(format, layout)) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    if (image.width != static_cast<png_uint_32>(w) || image.height != static_cast<png_uint_32>(h)) {
        png_image_free(&image);
        return false;
    }
    image.format = layout;
    out.width = w;
    out.height = h;
    out.format = format == SDL_PIXELFORMAT_RGBA32 ? 0 : format;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), w * 4, nullptr)) {
        png_image_free(&image);
        out.rgba.clear();
        out.width = out.height = 0;
        return false;
    }
    return true;
}

#else
bool decodePngDirect(const std::string&, int, int, Uint32, DecodedImage&) { return false; }
#endif

}  // namespace

bool SdlBackend::decodeImage(const std::string& bytes, DecodedImage& out) {
    // Only a PNG of a sane size reaches a decoder: SDL2_image guesses formats from their
    // contents, and a file of a few bytes can announce a picture of gigabytes.
    int w = 0, h = 0;
    if (!readPngSize(bytes, w, h) || !pngChunksFit(bytes) || bytes.size() > static_cast<size_t>(INT32_MAX))
        return false;
    if (decodePngDirect(bytes, w, h, impl_->textureFormat, out)) {
        bleedIntoTransparent(out, alphaByte(impl_->textureFormat));
        return true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return false;
    if (loaded->w != w || loaded->h != h) {  // never a surface without pixels, nor another size
        SDL_FreeSurface(loaded);
        return false;
    }
    // Straight from the file's pixels into ours: no intermediate copy.
    const Uint32 format = impl_->textureFormat;
    out.width = loaded->w;
    out.height = loaded->h;
    out.format = format == SDL_PIXELFORMAT_RGBA32 ? 0 : format;
    out.rgba.resize(static_cast<size_t>(loaded->w) * loaded->h * 4);
    bool ok;
    if (loaded->format->palette) {
        SDL_Surface* direct = SDL_ConvertSurfaceFormat(loaded, format, 0);
        ok = direct && SDL_ConvertPixels(direct->w, direct->h, format, direct->pixels, direct->pitch, format,
                                         out.rgba.data(), direct->w * 4) == 0;
        SDL_FreeSurface(direct);
    } else {
        ok = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch, format,
                               out.rgba.data(), loaded->w * 4) == 0;
    }
    SDL_FreeSurface(loaded);
    if (!ok) {
        out.rgba.clear();
        return false;
    }
    bleedIntoTransparent(out, alphaByte(format));
    return true;
}

int SdlBackend::uploadTexture(const DecodedImage& img) {
    Impl& m = *impl_;
    if (!m.renderer || img.width <= 0 || img.height <= 0 ||
        img.rgba.size() < static_cast<size_t>(img.width) * img.height * 4)
        return 0;
    SDL_Texture* t = SDL_CreateTexture(m.renderer, img.format ? img.format : Uint32(SDL_PIXELFORMAT_RGBA32),
                                       SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) return 0;
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    int id = m.nextTexture++;
    m.textures[id] = Impl::Tex{t, img.width, img.height, m.nextSerial++};
    return id;
}

#if defined(LM_HAVE_LIBPNG)
int SdlBackend::loadTexture(const std::string& bytes, int& width, int& height) {
    // On the frame thread the file is decoded straight into the texture's own pixels: the
    // picture exists once, not as a decoded copy beside its texture.
    Impl& m = *impl_;
    int w = 0, h = 0;
    png_uint_32 layout;
    if (!m.renderer || !pngLayout(m.textureFormat, layout) || !readPngSize(bytes, w, h) || !pngChunksFit(bytes))
        return Backend::loadTexture(bytes, width, height);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return 0;
    if (image.width != static_cast<png_uint_32>(w) || image.height != static_cast<png_uint_32>(h)) {
        png_image_free(&image);
        return 0;
    }
    image.format = layout;
    SDL_Texture* t = SDL_CreateTexture(m.renderer, m.textureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        png_image_free(&image);
        if (t) SDL_DestroyTexture(t);
        return Backend::loadTexture(bytes, width, height);
    }
    const bool ok = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
    if (ok) bleedIntoTransparent(static_cast<uint8_t*>(pixels), w, h, pitch, alphaByte(m.textureFormat));
    else png_image_free(&image);
    SDL_UnlockTexture(t);
    if (!ok) {
        SDL_DestroyTexture(t);
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    int id = m.nextTexture++;
    m.textures[id] = Impl::Tex{t, w, h, m.nextSerial++};
    width = w;
    height = h;
    return id;
}
#else
int SdlBackend::loadTexture(const std::string& bytes, int& width, int& height) {
    return Backend::loadTexture(bytes, width, height);
}
#endif

void SdlBackend::releaseTexture(int id) {
    Impl& m = *impl_;
    auto it = m.textures.find(id);
    if (it == m.textures.end()) return;
    m.forgetPrepared(it->second.serial);
    m.retire(it->second.tex);
    m.textures.erase(it);
}

void SdlBackend::Impl::retire(SDL_Texture* t) {
    if (!t) return;
    if (inFrame) retired.push_back(t);  // a command of this frame may still name it
    else SDL_DestroyTexture(t);
}

void SdlBackend::beginFrame() {
    Impl& m = *impl_;
    if (!m.renderer) return;
    m.inFrame = true;
    m.frameCmds.clear();
    m.clipOn = m.clipEmpty = false;
    ++m.frameNumber;
}

void SdlBackend::Impl::record(DrawCmd& c) {
    c.key.clipped = clipOn ? 1 : 0;
    if (clipOn) c.key.clip = clipRect;
    // The pixels it may touch, a pixel wider all round for filtering and rounding.
    float x0, y0, x1, y1;
    if (c.key.kind == CmdKind::Geometry) {
        x0 = x1 = c.key.quad[0][0], y0 = y1 = c.key.quad[0][1];
        for (const auto& q : c.key.quad) {
            x0 = std::min(x0, q[0]), x1 = std::max(x1, q[0]);
            y0 = std::min(y0, q[1]), y1 = std::max(y1, q[1]);
        }
    } else {
        x0 = c.key.dst.x, y0 = c.key.dst.y, x1 = x0 + c.key.dst.w, y1 = y0 + c.key.dst.h;
        if (c.key.angle != 0) {  // turned about the middle: the box turns with it
            const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2, hw = c.key.dst.h / 2, hh = c.key.dst.w / 2;
            x0 = mx - hw, x1 = mx + hw, y0 = my - hh, y1 = my + hh;
        }
    }
    SDL_Rect box{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    box.w = static_cast<int>(std::ceil(x1)) + 1 - box.x;
    box.h = static_cast<int>(std::ceil(y1)) + 1 - box.y;
    const SDL_Rect frame{0, 0, drawW, drawH};
    if (!SDL_IntersectRect(&box, &frame, &c.box)) return;
    if (clipOn && !SDL_IntersectRect(&c.box, &clipRect, &c.box)) return;
    frameCmds.push_back(c);
}

namespace {
SdlBackend::Impl::DrawCmd blankCmd() {
    SdlBackend::Impl::DrawCmd c;
    std::memset(&c, 0, sizeof c);  // padding too: keys are compared byte by byte
    return c;
}
}  // namespace

void SdlBackend::Impl::drawGeometry(const Tex* tex, SDL_BlendMode blend, const Affine& world, Size size,
                                    Color4 tint, float u0, float v0, float u1, float v1) {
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
    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) at[i] = toSdl(w.apply(corners[i]));

    DrawCmd c = blankCmd();
    c.key.tint = SDL_Color{tint.r, tint.g, tint.b, tint.a};
    c.key.blend = static_cast<uint8_t>(blend);
    if (!tex && (upright || quarter)) {
        // An upright solid rectangle is a plain fill: exact edges on every renderer.
        float x0 = at[0].x, x1 = x0, y0 = at[0].y, y1 = y0;
        for (const SDL_FPoint& p : at) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        c.key.kind = CmdKind::Fill;
        c.key.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
        record(c);
        return;
    }
    if (tex && (upright || quarter)) {
        // SDL's software renderer (the one screenshots use) maps a texture onto a large
        // triangle wrongly, and turns a quarter-turned rectangle the wrong way. An upright or
        // quarter-turned sprite is a plain (flipped, turned) copy, exact on every renderer.
        copyAligned(*tex, blend, w, size, tint, u0, v0, u1, v1, quarter);
        return;
    }
    c.key.kind = CmdKind::Geometry;
    c.key.serial = tex ? tex->serial : 0;
    c.tex = tex ? tex->tex : nullptr;
    for (int i = 0; i < 4; ++i) {
        c.key.quad[i][0] = at[i].x, c.key.quad[i][1] = at[i].y;
        c.key.quad[i][2] = us[i], c.key.quad[i][3] = vs[i];
    }
    record(c);
}

void SdlBackend::Impl::copyAligned(const Tex& tex, SDL_BlendMode blend, const Affine& w, Size size, Color4 tint,
                                   float u0, float v0, float u1, float v1, bool quarter) {
    const bool mirrored = u0 > u1;
    const float ul = std::min(u0, u1), ur = std::max(u0, u1);
    const SDL_Rect src{static_cast<int>(std::lround(ul * tex.w)), static_cast<int>(std::lround(v0 * tex.h)),
                       static_cast<int>(std::lround((ur - ul) * tex.w)),
                       static_cast<int>(std::lround((v1 - v0) * tex.h))};
    // The picture's rightward axis is node +x (-x when mirrored) and its downward axis node -y.
    int angle = 0;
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
    DrawCmd c = blankCmd();
    c.key.kind = CmdKind::Copy;
    c.key.serial = tex.serial;
    c.tex = tex.tex;
    c.key.blend = static_cast<uint8_t>(blend);
    c.key.tint = SDL_Color{tint.r, tint.g, tint.b, tint.a};
    c.key.src = src;
    c.key.dst = SDL_FRect{mid.x - dw / 2, mid.y - dh / 2, dw, dh};
    c.key.angle = angle;
    c.key.flip = static_cast<uint8_t>(flip);
    // The software renderer stretches (and flips) a picture into temporary surfaces on every
    // draw; one that keeps its size is drawn from a copy prepared once at that size.
    const int iw = static_cast<int>(dw), ih = static_cast<int>(dh);
    if (software && angle == 0 && iw > 0 && ih > 0 && (flip != SDL_FLIP_NONE || iw != src.w || ih != src.h)) {
        const PrepKey key{tex.serial, src, iw, ih, flip};
        auto it = prepared.find(key);
        if (it != prepared.end() && it->second.tex) {
            it->second.wanted = frameNumber;
            c.key.serial = it->second.serial;
            c.tex = it->second.tex;
            c.key.src = SDL_Rect{0, 0, iw, ih};
            c.key.dst.w = static_cast<float>(iw);
            c.key.dst.h = static_cast<float>(ih);
            c.key.flip = SDL_FLIP_NONE;
        } else {
            auto [entry, fresh] = prepared.try_emplace(key);
            if (!fresh && entry->second.wanted + 1 == frameNumber) toPrepare.emplace_back(key, tex.tex);
            entry->second.wanted = frameNumber;
        }
    }
    record(c);
}

void SdlBackend::drawQuad(const QuadCommand& q) {
    Impl& m = *impl_;
    auto it = m.textures.find(q.texture);
    if (it == m.textures.end() || q.tint.a == 0) return;
    const Impl::Tex& t = it->second;
    float u0 = q.source.origin.x / t.w, u1 = (q.source.origin.x + q.source.size.width) / t.w;
    float v0 = q.source.origin.y / t.h, v1 = (q.source.origin.y + q.source.size.height) / t.h;
    if (q.flipX) std::swap(u0, u1);
    m.drawGeometry(&t, q.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, q.world, q.size,
                   q.tint, u0, v0, u1, v1);
}

void SdlBackend::drawSolid(const Affine& world, Size size, Color4 color) {
    Impl& m = *impl_;
    if (color.a == 0 || !m.renderer) return;
    m.drawGeometry(nullptr, SDL_BLENDMODE_BLEND, world, size, color, 0, 0, 1, 1);
}

void SdlBackend::setScissor(const Rect* r) {
    Impl& m = *impl_;
    if (!m.renderer) return;
    m.clipEmpty = false;
    m.clipOn = r != nullptr;
    if (!r) return;
    // Window pixels with the origin at the lower left; SDL counts rows from the top.
    int x0 = static_cast<int>(std::lround(r->origin.x));
    int x1 = static_cast<int>(std::lround(r->origin.x + r->size.width));
    int y0 = static_cast<int>(std::lround(r->origin.y));
    int y1 = static_cast<int>(std::lround(r->origin.y + r->size.height));
    if (x1 <= x0 || y1 <= y0) {
        m.clipEmpty = true;  // SDL treats an empty clip rectangle unevenly across renderers
        m.clipOn = false;
        return;
    }
    m.clipRect = SDL_Rect{x0, m.drawH - y1, x1 - x0, y1 - y0};
}

void SdlBackend::endFrame() {
    Impl& m = *impl_;
    if (!m.renderer) return;
    m.drawFrame();
    m.inFrame = false;
    for (SDL_Texture* t : m.retired) SDL_DestroyTexture(t);
    m.retired.clear();
}

}  // namespace eng
