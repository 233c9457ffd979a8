// Text through SDL2_ttf: font lookup ("Arial" and every other name resolve to the DejaVu Sans
// we ship, else Debian's copy), our own line breaking (so that measuring and drawing agree and
// text without spaces still wraps), and one cached texture per label, re-rendered only when
// the label changes or is drawn at a quite different scale.
#include <algorithm>
#include <cmath>

#include "engine/Services.h"
#include "sdl/SdlInternal.h"

namespace eng {
namespace {

const char* const kShippedFont = "Fonts/DejaVuSans.ttf";
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool readable(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

size_t nextChar(const std::string& s, size_t i) {  // index of the UTF-8 character after i
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Text raster scale: the world transform's linear size, rounded up to quarter steps so that
// a label in a zooming button is not re-rendered on every frame of the zoom.
float rasterScale(const Affine& w) {
    float s = std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
    s = std::ceil(s * 4) / 4;
    return std::min(8.0f, std::max(0.25f, s));
}

int blockHeight(TTF_Font* f, size_t lines) {
    if (lines == 0) return 0;
    return static_cast<int>(lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f);
}

}  // namespace

TTF_Font* SdlBackend::Impl::font(const std::string& name, int pixels) {
    if (!ttfUp) return nullptr;
    if (fontRoot != files::root() || fontPath.empty()) {
        fontRoot = files::root();
        fontPath = files::resolve(kShippedFont);
        if (fontPath.empty() && readable(kSystemFont)) fontPath = kSystemFont;
    }
    // A data file may name a font file of ours; any other name ("Arial") gets DejaVu Sans.
    std::string path = fontPath;
    if (endsWith(name, ".ttf")) {
        std::string own = files::resolve(name);
        if (own.empty()) own = files::resolve("Fonts/" + name);
        if (!own.empty()) path = own;
    }
    if (path.empty()) {
        if (!fontMissingReported) assets::reportMissing(std::string("font ") + kShippedFont);
        fontMissingReported = true;
        return nullptr;
    }
    pixels = std::max(1, std::min(pixels, 512));
    auto key = std::make_pair(path, pixels);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts[key] = f;  // a font that failed to open is not retried every frame
    return f;
}

TextLayout SdlBackend::Impl::layout(TTF_Font* f, const std::string& text, int wrapWidth) {
    TextLayout out;
    out.lineSkip = TTF_FontLineSkip(f);
    auto push = [&](const std::string& line) {
        out.lines.push_back(line);
        out.widths.push_back(textWidth(f, line));
        out.widest = std::max(out.widest, out.widths.back());
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string para = text.substr(start, end - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrapWidth <= 0) {
            push(para);
        } else {
            // Greedy: words while they fit; a word wider than the box breaks between characters
            // (Chinese text has no spaces at all).
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t ws = i;
                while (i < para.size() && para[i] == ' ') ++i;
                size_t wordStart = i;
                while (i < para.size() && para[i] != ' ') ++i;
                std::string spaces = para.substr(ws, wordStart - ws);
                std::string word = para.substr(wordStart, i - wordStart);
                if (word.empty()) break;  // trailing spaces
                if (!line.empty() && textWidth(f, line + spaces + word) <= wrapWidth) {
                    line += spaces + word;
                    continue;
                }
                if (!line.empty()) push(line);
                line.clear();
                if (textWidth(f, word) <= wrapWidth) {
                    line = word;
                    continue;
                }
                size_t c = 0;
                while (c < word.size()) {
                    size_t n = nextChar(word, c);
                    std::string more = word.substr(c, n - c);
                    if (!line.empty() && textWidth(f, line + more) > wrapWidth) {
                        push(line);
                        line.clear();
                    }
                    line += more;
                    c = n;
                }
            }
            push(line);
        }
        start = end + 1;
    }
    return out;
}

Size SdlBackend::measureText(const std::string& text, const std::string& fontName, float size, Size box) {
    Impl& m = *impl_;
    TTF_Font* f = m.font(fontName, static_cast<int>(std::lround(size)));
    Size s;
    if (f) {
        TextLayout l = m.layout(f, text, box.width > 0 ? static_cast<int>(std::lround(box.width)) : 0);
        s = Size(static_cast<float>(l.widest), static_cast<float>(blockHeight(f, l.lines.size())));
    } else {
        // No font at all: a rough size keeps layouts sane while nothing is drawn.
        int chars = 0;
        for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
        s = Size(chars * size * 0.5f, size * 1.2f);
    }
    if (box.width > 0) s.width = box.width;
    if (box.height > 0) s.height = box.height;
    return s;
}

void SdlBackend::drawText(const TextCommand& t) {
    Impl& m = *impl_;
    if (!m.renderer || t.tint.a == 0 || t.text.empty()) return;
    const float scale = rasterScale(t.world);
    Impl::CachedText& c = m.texts[t.key];
    const bool same = c.tex && c.version == t.version && c.scale == scale && c.text == t.text &&
                      c.font == t.font && c.size == t.fontSize && c.box == t.box && c.align == t.align;
    if (!same) {
        if (c.tex) {
            m.forgetPrepared(c.serial);
            m.retire(c.tex);
        }
        c = Impl::CachedText{};
        c.version = t.version, c.scale = scale, c.text = t.text, c.font = t.font;
        c.size = t.fontSize, c.box = t.box, c.align = t.align;
        c.tex = m.renderText(t, scale, c.w, c.h);
        c.serial = m.nextSerial++;
    }
    if (!c.tex) return;
    // The block hangs from the top of the label's box (or is the label's whole size).
    const float bw = c.w / scale, bh = c.h / scale;
    const float top = t.box.height > 0 ? t.box.height : bh;
    Affine at = t.world;
    at.tx += at.c * (top - bh);
    at.ty += at.d * (top - bh);
    const Impl::Tex tex{c.tex, c.w, c.h, c.serial};
    m.drawGeometry(&tex, SDL_BLENDMODE_BLEND, at, Size(bw, bh), t.tint, 0, 0, 1, 1);
}

SDL_Texture* SdlBackend::Impl::renderText(const TextCommand& t, float scale, int& w, int& h) {
    TTF_Font* f = font(t.font, static_cast<int>(std::lround(t.fontSize * scale)));
    if (!f) return nullptr;
    const int wrap = t.box.width > 0 ? static_cast<int>(std::lround(t.box.width * scale)) : 0;
    TextLayout l = layout(f, t.text, wrap);
    w = std::max(1, wrap > 0 ? wrap : l.widest);
    h = std::max(1, blockHeight(f, l.lines.size()));
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(f, l.lines[i].c_str(), white);
        if (!line) continue;
        int x = 0;
        if (t.align == HAlign::Center) x = (w - line->w) / 2;
        if (t.align == HAlign::Right) x = w - line->w;
        SDL_Rect dst{x, static_cast<int>(i) * l.lineSkip, line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);  // white on white: only alpha adds up
        SDL_BlitSurface(line, nullptr, block, &dst);
        SDL_FreeSurface(line);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, block);
    SDL_FreeSurface(block);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

void SdlBackend::forgetText(const void* key) {
    auto it = impl_->texts.find(key);
    if (it == impl_->texts.end()) return;
    if (it->second.tex) {
        impl_->forgetPrepared(it->second.serial);
        impl_->retire(it->second.tex);
    }
    impl_->texts.erase(it);
}

void SdlBackend::Impl::dropTexts() {
    for (auto& t : texts)
        if (t.second.tex) {
            forgetPrepared(t.second.serial);
            retire(t.second.tex);
        }
    texts.clear();
}

}  // namespace eng
