// Textures, sprite frames, the frame cache of sprite sheets and the texture cache.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

class Node;

// A decoded image living in the back end (uploaded once, reused by every sprite).
class Texture : public Ref {
public:
    ~Texture() override;  // hands the back-end texture back
    Size size() const { return size_; }
    const std::string& path() const { return path_; }
    int backendId() const { return id_; }  // the back end's handle; 0 while its pixels are not loaded
    bool loaded() const { return id_ > 0; }
    // The handle to draw with: a texture whose pixels were released (its panel closed) or
    // never loaded (known by its size only) loads them now, so that nothing drawn is missing.
    int drawId();

private:
    friend class TextureCache;
    Size size_;
    std::string path_;
    int id_ = 0;
    bool failed_ = false;  // its file could not be loaded: not tried again on every draw
};

// A rectangle of a texture with its own name and size (one picture of a sheet).
struct SpriteFrame {
    std::string name;
    RefPtr<Texture> texture;
    Rect rect;  // in texture pixels, origin top left of the image
};

// Sheets are our own XML ".plist" files (see docs/formats.md) beside their ".png".
class SpriteFrameCache {
public:
    static SpriteFrameCache& get();
    // Loading the same sheet again is harmless. Without `pixels` the sheet's texture is known
    // by its size only (a panel built hidden): its pixels load when it opens, or when drawn.
    bool addSheet(const std::string& plistPath, bool pixels = true);
    // The texture of a loaded sheet (null when the sheet is not loaded).
    Texture* sheetTexture(const std::string& plistPath) const;
    const SpriteFrame* frame(const std::string& name) const;  // null when unknown
    void removeAll();
    std::vector<std::string> frameNames() const;

private:
    std::unordered_map<std::string, SpriteFrame> frames_;  // asked for at every sprite made
    std::map<std::string, RefPtr<Texture>> sheets_;
};

class TextureCache {
public:
    static TextureCache& get();
    // Loads (or returns the cached) texture; null when the file is missing or unreadable.
    Texture* add(const std::string& path);
    // Decodes on the loader thread; the callback runs on the frame thread, one per texture.
    void addAsync(const std::string& path, std::function<void(Texture*)> done);
    // The same, bound to `owner` (a screen loading its textures): the callback runs only while
    // the owner is in the running scene. A load finished while its owner waits to be swapped
    // in is held until it runs; once the owner is destroyed the callback is dropped, so a
    // screen that is gone (left, or replaced by a new build) never hears of its textures. The
    // texture is cached either way; the owner is not kept alive.
    void addAsync(const std::string& path, Node* owner, std::function<void(Texture*)> done);
    // Knows the texture by its file and size without decoding it (null when the file is not a
    // readable picture); an already loaded texture is returned as it is.
    Texture* addUnloaded(const std::string& path);
    // Decodes and uploads the pixels of a known texture that has none; true when it has them.
    bool loadPixels(Texture* t);
    // Hands a texture's pixels back to the back end (a panel closing): the texture keeps its
    // size and path, and every sprite of it, and loads them again when asked for or drawn.
    void releasePixels(Texture* t);
    Texture* find(const std::string& path) const;
    void removeAll();
    // Forgets every texture that nothing but the cache holds (no sprite, no sheet's frame).
    void removeUnused();
    long loadedBytes() const;  // the pixels of the textures in the cache that have them
    // Called by the director each frame: uploads finished background loads and calls back.
    // A load that fails calls back with null (after reporting the missing file), so a loading
    // screen that counts its callbacks still completes.
    void deliverFinished();
    int pendingCount() const;  // queued or decoded, not yet called back (or dropped)
    // Blocks until the loader thread has decoded everything queued so far; the test harness
    // calls it before each frame so that a load finishes in the frame after it was asked for.
    void waitUntilDecoded();
    void cancelAsync();  // forgets every pending load and its callback (director reset)

private:
    TextureCache() = default;
    struct Impl;
    Impl* impl();
    Impl* impl_ = nullptr;
};

}  // namespace eng
