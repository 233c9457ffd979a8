// The texture cache: synchronous loads, and background loads decoded on one loader thread
// whose completions are handed to the frame thread, one callback per texture. Where there are
// no threads (a browser page built without them) a background load decodes at once, and its
// callback still comes in the next frame's delivery, as it would from the loader thread.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Services.h"
#include "engine/Texture.h"

namespace eng {

Texture::~Texture() {
    if (id_ > 0)
        if (Backend* b = Director::get().backend()) b->releaseTexture(id_);
}

struct TextureCache::Impl {
    struct Job {
        std::string path;
        std::function<void(Texture*)> done;
        std::shared_ptr<Node*> owner;  // bound loads: the owner's life cell (null once it is gone)
        bool bound = false;
        bool reported = false;  // a failed load's missing file is reported once
        bool cached = false;  // already in the cache when asked for: nothing to decode
        bool ok = false;
        DecodedImage image;
    };
    std::map<std::string, RefPtr<Texture>> textures;

    std::mutex mu;
    std::condition_variable wake, idle;
    std::deque<Job> queued;    // waiting for the loader thread
    std::deque<Job> finished;  // decoded, waiting for the frame thread
    bool busy = false, started = false;

    void run() {
        std::unique_lock<std::mutex> lock(mu);
        for (;;) {
            wake.wait(lock, [&] { return !queued.empty(); });
            Job job = std::move(queued.front());
            queued.pop_front();
            busy = true;
            lock.unlock();
            std::string bytes;
            Backend* b = Director::get().backend();
            job.ok = b && files::read(job.path, bytes) && b->decodeImage(bytes, job.image);
            lock.lock();
            busy = false;
            finished.push_back(std::move(job));
            if (queued.empty()) idle.notify_all();
        }
    }
};

TextureCache& TextureCache::get() {
    static TextureCache* c = new TextureCache;  // never destroyed, like the director
    return *c;
}

TextureCache::Impl* TextureCache::impl() {
    // Never freed: the loader thread waits on it until the process ends.
    if (!impl_) impl_ = new Impl;
    return impl_;
}

Texture* TextureCache::find(const std::string& path) const {
    if (!impl_) return nullptr;
    auto it = impl_->textures.find(path);
    return it == impl_->textures.end() ? nullptr : it->second.get();
}

Texture* TextureCache::add(const std::string& path) {
    if (Texture* t = find(path)) return loadPixels(t) ? t : nullptr;
    Texture* t = new Texture;
    t->path_ = path;
    impl()->textures[path] = RefPtr<Texture>(t);
    t->release();  // the cache's RefPtr holds the one reference
    if (loadPixels(t)) return t;
    impl_->textures.erase(path);
    return nullptr;
}

Texture* TextureCache::addUnloaded(const std::string& path) {
    if (Texture* t = find(path)) return t;
    std::string bytes;
    int w = 0, h = 0;
    if (!files::read(path, bytes) || !readPngSize(bytes, w, h)) {
        assets::reportMissing(path);
        return nullptr;
    }
    Texture* t = new Texture;
    t->path_ = path;
    t->size_ = Size(static_cast<float>(w), static_cast<float>(h));
    impl()->textures[path] = RefPtr<Texture>(t);
    t->release();
    return t;
}

bool TextureCache::loadPixels(Texture* t) {
    if (!t) return false;
    if (t->loaded()) return true;
    Backend* b = Director::get().backend();
    std::string bytes;
    int id = 0, w = 0, h = 0;
    if (b && files::read(t->path_, bytes)) id = b->loadTexture(bytes, w, h);
    if (id <= 0) {
        if (!t->failed_) assets::reportMissing(t->path_);
        t->failed_ = true;
        return false;
    }
    t->size_ = Size(static_cast<float>(w), static_cast<float>(h));
    t->id_ = id;
    t->failed_ = false;
    return true;
}

void TextureCache::releasePixels(Texture* t) {
    if (!t || !t->loaded()) return;
    if (Backend* b = Director::get().backend()) b->releaseTexture(t->id_);
    t->id_ = 0;
}

int Texture::drawId() {
    if (id_ <= 0 && !failed_ && !path_.empty()) TextureCache::get().loadPixels(this);
    return id_;
}

void TextureCache::addAsync(const std::string& path, std::function<void(Texture*)> done) {
    addAsync(path, nullptr, std::move(done));
}

void TextureCache::addAsync(const std::string& path, Node* owner, std::function<void(Texture*)> done) {
    Impl* d = impl();
    Impl::Job job;
    job.path = path;
    job.done = std::move(done);
    if (owner) {
        job.owner = owner->lifeCell();
        job.bound = true;
    }
    std::lock_guard<std::mutex> lock(d->mu);
    Texture* known = find(path);
    if (known && known->loaded()) {
        job.cached = job.ok = true;
        d->finished.push_back(std::move(job));
        return;
    }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::string bytes;
    Backend* b = Director::get().backend();
    job.ok = b && files::read(job.path, bytes) && b->decodeImage(bytes, job.image);
    d->finished.push_back(std::move(job));
#else
    if (!d->started) {
        d->started = true;
        std::thread([d] { d->run(); }).detach();
    }
    d->queued.push_back(std::move(job));
    d->wake.notify_one();
#endif
}

void TextureCache::deliverFinished() {
    if (!impl_) return;
    std::deque<Impl::Job> waiting;  // bound loads whose owner is not (yet) in the running scene
    bool uploaded = false;
    for (;;) {
        Impl::Job job;
        {
            std::lock_guard<std::mutex> lock(impl_->mu);
            if (impl_->finished.empty()) {
                // The last of a batch of loads: their decoded copies' pages go back.
                if (uploaded && impl_->queued.empty() && !impl_->busy) memory::giveBackFree();
                break;
            }
            job = std::move(impl_->finished.front());
            impl_->finished.pop_front();
        }
        Texture* t = find(job.path);
        if ((!t || !t->loaded()) && job.ok) {
            Backend* b = Director::get().backend();
            int id = b ? b->uploadTexture(job.image) : 0;
            uploaded = true;
            const Size size(static_cast<float>(job.image.width), static_cast<float>(job.image.height));
            if (id > 0) {
                if (!t) {
                    t = new Texture;
                    t->path_ = job.path;
                    impl_->textures[job.path] = RefPtr<Texture>(t);
                    t->release();
                }
                t->size_ = size;
                t->id_ = id;
                t->failed_ = false;
            }
        }
        if (t && !t->loaded()) t = nullptr;
        if (!t && !job.reported) {
            assets::reportMissing(job.path);
            job.reported = true;
        }
        if (job.bound) {
            const Node* owner = *job.owner;
            if (!owner) continue;  // its owner is gone
            if (!owner->isRunning()) {
                // Built but not yet swapped in, or swapped out and waiting to be freed: it
                // hears of its texture once it runs, or never.
                waiting.push_back(std::move(job));
                continue;
            }
        }
        job.image = DecodedImage();  // the texture has it: the decoded copy goes before the callback
        if (job.done) job.done(t);
    }
    if (waiting.empty()) return;
    std::lock_guard<std::mutex> lock(impl_->mu);
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) impl_->finished.push_front(std::move(*it));
}

int TextureCache::pendingCount() const {
    if (!impl_) return 0;
    std::lock_guard<std::mutex> lock(impl_->mu);
    return static_cast<int>(impl_->queued.size() + impl_->finished.size()) + (impl_->busy ? 1 : 0);
}

void TextureCache::waitUntilDecoded() {
    if (!impl_) return;
    std::unique_lock<std::mutex> lock(impl_->mu);
    impl_->idle.wait(lock, [&] { return impl_->queued.empty() && !impl_->busy; });
}

void TextureCache::cancelAsync() {
    if (!impl_) return;
    waitUntilDecoded();
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->finished.clear();
}

void TextureCache::removeAll() {
    if (impl_) impl_->textures.clear();
}

void TextureCache::removeUnused() {
    if (!impl_) return;
    for (auto it = impl_->textures.begin(); it != impl_->textures.end();) {
        if (it->second->refCount() == 1) it = impl_->textures.erase(it);
        else ++it;
    }
}

long TextureCache::loadedBytes() const {
    long bytes = 0;
    if (impl_)
        for (const auto& kv : impl_->textures)
            if (kv.second->loaded())
                bytes += static_cast<long>(kv.second->size().width) * static_cast<long>(kv.second->size().height) * 4;
    return bytes;
}

}  // namespace eng
