// Putting a recorded frame on the window. A GPU renderer draws every frame whole. SDL's
// software renderer draws into the window's own surface, which keeps its pixels, so a frame
// there redraws only the areas where it differs from the frame the window shows: the commands
// of both frames are matched, and every pixel that neither an unmatched command nor a change of
// order touches is already right. Pictures drawn scaled or flipped at a steady size are drawn
// from copies prepared once at that size.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "sdl/SdlInternal.h"

namespace eng {
namespace {

// Changed areas are gathered on a grid of cells this many pixels wide and high.
constexpr int kCell = 16;
// Above this share of the frame changed, the frame is drawn whole.
constexpr float kWholeShare = 0.6f;
// Prepared copies: at most this many bytes, and dropped after this many frames unused.
constexpr size_t kPreparedBudget = size_t(48) << 20;
constexpr unsigned kPreparedFrames = 90;

using DrawCmd = SdlBackend::Impl::DrawCmd;

bool sameKey(const DrawCmd& a, const DrawCmd& b) { return std::memcmp(&a.key, &b.key, sizeof a.key) == 0; }

size_t keyHash(const DrawCmd& c) {
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&c.key), sizeof c.key));
}

// Indexes (into `seq`) of one longest strictly increasing subsequence of `seq`.
std::vector<size_t> longestIncreasing(const std::vector<int>& seq) {
    std::vector<size_t> tails, parent(seq.size());
    for (size_t i = 0; i < seq.size(); ++i) {
        auto pos = std::lower_bound(tails.begin(), tails.end(), seq[i],
                                    [&](size_t t, int v) { return seq[t] < v; });
        parent[i] = pos == tails.begin() ? SIZE_MAX : *(pos - 1);
        if (pos == tails.end()) tails.push_back(i);
        else *pos = i;
    }
    std::vector<size_t> out(tails.size());
    size_t k = tails.empty() ? SIZE_MAX : tails.back();
    for (size_t n = out.size(); n-- > 0; k = parent[k]) out[n] = k;
    return out;
}

// Which commands of the two frames differ: `keptNew[i]` / `keptOld[j]` are set for the
// commands that are matched with an equal one of the other frame, in the same order in both.
// Any pixel that only matched commands touch is drawn by the same commands in the same order in
// both frames, so it is already right.
void matchFrames(const std::vector<DrawCmd>& now, const std::vector<DrawCmd>& shown, std::vector<char>& keptNew,
                 std::vector<char>& keptOld) {
    keptNew.assign(now.size(), 0);
    keptOld.assign(shown.size(), 0);
    // The same commands at both ends (most of a frame, usually).
    size_t head = 0;
    while (head < now.size() && head < shown.size() && sameKey(now[head], shown[head])) keptNew[head] = keptOld[head] = 1, ++head;
    size_t tailNew = now.size(), tailOld = shown.size();
    while (tailNew > head && tailOld > head && sameKey(now[tailNew - 1], shown[tailOld - 1]))
        keptNew[--tailNew] = keptOld[--tailOld] = 1;
    const size_t n = tailNew - head, o = tailOld - head;
    if (n == 0 || o == 0) return;
    if (n == o) {
        // As many in between: pictures that changed in place (an animation frame, a move).
        size_t same = 0;
        for (size_t i = 0; i < n; ++i) same += sameKey(now[head + i], shown[head + i]);
        if (same * 4 >= n || n <= 8) {
            for (size_t i = 0; i < n; ++i)
                if (sameKey(now[head + i], shown[head + i])) keptNew[head + i] = keptOld[head + i] = 1;
            return;
        }
    }
    // Commands came, went or moved in the order: match each with an equal one of the shown frame
    // (the k-th of equal ones with the k-th) and keep the matches whose order agrees.
    std::unordered_multimap<size_t, size_t> old;
    old.reserve(o);
    for (size_t j = tailOld; j-- > head;) old.emplace(keyHash(shown[j]), j);
    std::vector<char> taken(shown.size(), 0);
    std::vector<int> order;
    std::vector<size_t> at;
    for (size_t i = head; i < tailNew; ++i) {
        auto range = old.equal_range(keyHash(now[i]));
        size_t best = SIZE_MAX;
        for (auto it = range.first; it != range.second; ++it)
            if (!taken[it->second] && it->second < best && sameKey(shown[it->second], now[i])) best = it->second;
        if (best == SIZE_MAX) continue;
        taken[best] = 1;
        order.push_back(static_cast<int>(best));
        at.push_back(i);
    }
    for (size_t k : longestIncreasing(order)) {
        keptNew[at[k]] = 1;
        keptOld[order[k]] = 1;
    }
}

}  // namespace

size_t SdlBackend::Impl::PrepHash::operator()(const PrepKey& k) const {
    size_t h = std::hash<uint64_t>()(k.serial);
    for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.w, k.h, k.flip}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

std::vector<SDL_Rect> SdlBackend::Impl::changedAreas() const {
    std::vector<char> kept, oldKept;
    matchFrames(frameCmds, shownCmds, kept, oldKept);
    const int cols = (drawW + kCell - 1) / kCell, rows = (drawH + kCell - 1) / kCell;
    std::vector<char> grid(static_cast<size_t>(cols) * rows, 0);
    long cells = 0;
    auto mark = [&](const SDL_Rect& b) {
        const int c0 = std::max(0, b.x / kCell), c1 = std::min(cols - 1, (b.x + b.w - 1) / kCell);
        const int r0 = std::max(0, b.y / kCell), r1 = std::min(rows - 1, (b.y + b.h - 1) / kCell);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                char& g = grid[static_cast<size_t>(r) * cols + c];
                cells += g == 0;
                g = 1;
            }
    };
    for (size_t i = 0; i < frameCmds.size(); ++i)
        if (!kept[i]) mark(frameCmds[i].box);
    for (size_t i = 0; i < shownCmds.size(); ++i)
        if (!oldKept[i]) mark(shownCmds[i].box);

    std::vector<SDL_Rect> areas;
    if (cells == 0) return areas;
    if (cells > kWholeShare * cols * rows) {
        areas.push_back(SDL_Rect{0, 0, drawW, drawH});
        return areas;
    }
    // Runs of changed cells along each row, a run grown downwards while the rows below have
    // the same run.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (grid[static_cast<size_t>(r) * cols + c] != 1) continue;
            int c1 = c;
            while (c1 + 1 < cols && grid[static_cast<size_t>(r) * cols + c1 + 1] == 1) ++c1;
            int r1 = r;
            for (bool same = true; same && r1 + 1 < rows;) {
                const char* below = &grid[static_cast<size_t>(r1 + 1) * cols];
                same = (c == 0 || below[c - 1] != 1) && (c1 + 1 >= cols || below[c1 + 1] != 1);
                for (int k = c; same && k <= c1; ++k) same = below[k] == 1;
                if (same) ++r1;
            }
            for (int rr = r; rr <= r1; ++rr)
                std::fill(&grid[static_cast<size_t>(rr) * cols + c], &grid[static_cast<size_t>(rr) * cols + c1 + 1], 2);
            SDL_Rect a{c * kCell, r * kCell, (c1 + 1 - c) * kCell, (r1 + 1 - r) * kCell};
            a.w = std::min(a.w, drawW - a.x);
            a.h = std::min(a.h, drawH - a.y);
            areas.push_back(a);
            c = c1;
        }
    return areas;
}

void SdlBackend::Impl::issue(const DrawCmd& c) {
    const CmdKey& k = c.key;
    const SDL_BlendMode blend = static_cast<SDL_BlendMode>(k.blend);
    switch (k.kind) {
    case CmdKind::Fill:
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_SetRenderDrawColor(renderer, k.tint.r, k.tint.g, k.tint.b, k.tint.a);
        SDL_RenderFillRectF(renderer, &k.dst);
        break;
    case CmdKind::Copy:
        SDL_SetTextureBlendMode(c.tex, blend);
        SDL_SetTextureColorMod(c.tex, k.tint.r, k.tint.g, k.tint.b);
        SDL_SetTextureAlphaMod(c.tex, k.tint.a);
        if (k.angle == 0 && k.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer, c.tex, &k.src, &k.dst);
        else
            SDL_RenderCopyExF(renderer, c.tex, &k.src, &k.dst, k.angle, nullptr,
                              static_cast<SDL_RendererFlip>(k.flip));
        break;
    case CmdKind::Geometry: {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].position = SDL_FPoint{k.quad[i][0], k.quad[i][1]};
            v[i].color = k.tint;
            v[i].tex_coord = SDL_FPoint{k.quad[i][2], k.quad[i][3]};
        }
        if (c.tex) SDL_SetTextureBlendMode(c.tex, blend);
        else SDL_SetRenderDrawBlendMode(renderer, blend);
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, c.tex, v, 4, kIndices, 6);
        break;
    }
    }
}

// Every command of the frame, each within its own scissor; with `area`, only the commands that
// reach into it, clipped to it.
void SdlBackend::Impl::replay(const SDL_Rect* area) {
    bool clipSet = false;
    SDL_Rect current{};
    for (const DrawCmd& c : frameCmds) {
        SDL_Rect clip;
        bool clipped = c.key.clipped != 0;
        if (area) {
            if (!SDL_HasIntersection(&c.box, area)) continue;
            if (!clipped) clip = *area;
            else if (!SDL_IntersectRect(&c.key.clip, area, &clip)) continue;
            clipped = true;
        } else if (clipped) {
            clip = c.key.clip;
        }
        if (clipped != clipSet || (clipped && std::memcmp(&clip, &current, sizeof clip) != 0)) {
            SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
            clipSet = clipped;
            current = clip;
        }
        issue(c);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlBackend::Impl::drawFrame() {
    makePrepared();
    if (!software || !canvasValid) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        replay(nullptr);
        redrawn = static_cast<long>(drawW) * drawH;
    } else {
        redrawn = 0;
        for (const SDL_Rect& a : changedAreas()) {
            redrawn += static_cast<long>(a.w) * a.h;
            SDL_RenderSetClipRect(renderer, &a);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer, &a);
            replay(&a);
        }
    }
    if (captureRequested) readFrame();
    SDL_RenderPresent(renderer);
    shownCmds.swap(frameCmds);
    canvasValid = software;
    dropStalePrepared();
}

void SdlBackend::redrawWhole() { impl_->canvasValid = false; }
long SdlBackend::redrawnPixels() const { return impl_->redrawn; }

// The copies asked for in this frame, made before it is drawn (they are used from the next).
void SdlBackend::Impl::makePrepared() {
    if (toPrepare.empty()) return;
    for (const auto& job : toPrepare) {
        auto it = prepared.find(job.first);
        if (it == prepared.end() || it->second.tex) continue;
        const PrepKey& k = job.first;
        const size_t bytes = static_cast<size_t>(k.w) * k.h * 4;
        if (preparedBytes + bytes > kPreparedBudget) continue;
        SDL_Texture* t = SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_TARGET, k.w, k.h);
        if (!t) continue;
        SDL_Texture* from = job.second;
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
        SDL_SetRenderTarget(renderer, t);
        const SDL_FRect whole{0, 0, static_cast<float>(k.w), static_cast<float>(k.h)};
        const int drawn = k.flip == SDL_FLIP_NONE
                              ? SDL_RenderCopyF(renderer, from, &k.src, &whole)
                              : SDL_RenderCopyExF(renderer, from, &k.src, &whole, 0, nullptr,
                                                  static_cast<SDL_RendererFlip>(k.flip));
        SDL_SetRenderTarget(renderer, nullptr);
        if (drawn != 0) {
            SDL_DestroyTexture(t);
            continue;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it->second.tex = t;
        it->second.serial = nextSerial++;
        it->second.bytes = bytes;
        preparedBytes += bytes;
    }
    toPrepare.clear();
}

void SdlBackend::Impl::dropStalePrepared() {
    if (frameNumber % 30 != 0) return;
    for (auto it = prepared.begin(); it != prepared.end();) {
        if (frameNumber - it->second.wanted > kPreparedFrames) {
            preparedBytes -= it->second.bytes;
            retire(it->second.tex);
            it = prepared.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBackend::Impl::forgetPrepared(uint64_t serial) {
    for (auto it = prepared.begin(); it != prepared.end();) {
        if (it->first.serial == serial) {
            preparedBytes -= it->second.bytes;
            retire(it->second.tex);
            it = prepared.erase(it);
        } else {
            ++it;
        }
    }
    toPrepare.erase(std::remove_if(toPrepare.begin(), toPrepare.end(),
                                   [&](const auto& job) { return job.first.serial == serial; }),
                    toPrepare.end());
}

}  // namespace eng
