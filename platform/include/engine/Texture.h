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
    int backendId() const { return id_; }  // the back end's handle

private:
    friend class TextureCache;
    Size size_;
    std::string path_;
    int id_ = 0;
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
    bool addSheet(const std::string& plistPath);  // loading the same sheet again is harmless
    const SpriteFrame* frame(const std::string& name) const;  // null when unknown
    void removeAll();
    std::vector<std::string> frameNames() const;

private:
    std::unordered_map<std::string, SpriteFrame> frames_;  // asked for at every sprite made
    std::map<std::string, bool> sheets_;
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
    Texture* find(const std::string& path) const;
    void removeAll();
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
