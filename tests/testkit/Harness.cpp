// The shared headless harness (see Harness.h).
#include "Harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace testkit {

using namespace eng;

// A frame length of zero or less falls back to 1/60, since advance and runUntil divide by it. The
// director gets a pointer to the member backend_, so it must let go of it before this object dies;
// the destructor sees to that.
Harness::Harness(const BootOptions& o) : backend_(o.window), frame_(o.frame > 0 ? o.frame : 1.0f / 60) {
    Director& d = Director::get();
    d.reset();
    d.setBackend(&backend_);
    d.setDrawing(o.draw);
    if (!o.resources.empty()) files::setRoot(o.resources);
    assets::clearMissing();
    assets::setStrict(o.strictAssets);
    audio::setMuted(false);
    clock::setVirtual(o.wallClock);
    srand48(o.seed);

    saveDir_ = o.saveDir;
    // The store is shared by the whole process, so entries left by an earlier harness must go
    // before this one picks its profile.
    KeyValueStore::get().clear();
    // Wins over a given saveDir: with the path emptied, the open further down is skipped and the
    // store stays in memory.
    if (o.profileInMemory) {
        saveDir_.clear();
        KeyValueStore::get().openInMemory();
    } else if (saveDir_.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lm-test-XXXXXX").string();
        // mkdtemp writes the final name over the six X's in place, hence the writable string. If
        // it fails, saveDir_ stays empty and unowned, so no profile file is opened and nothing is
        // deleted later.
        if (char* made = mkdtemp(tmpl.data())) {
            saveDir_ = made;
            ownSaveDir_ = true;
        }
    } else {
        // Creates missing parents too. ownSaveDir_ stays false here, so a folder the caller named
        // outlives the harness.
        std::filesystem::create_directories(saveDir_);
    }
    if (!saveDir_.empty()) KeyValueStore::get().open(saveDir_ + "/profile.kv");

    if (o.firstScene)
        if (Scene* s = o.firstScene()) d.runWithScene(s);
}

// Members are destroyed after this body, so the director drops its pointer while backend_ still
// exists.
Harness::~Harness() {
    Director& d = Director::get();
    d.reset();
    d.setBackend(nullptr);
    KeyValueStore::get().clear();
    assets::clearMissing();
    assets::setStrict(false);
    audio::setMuted(false);
    if (ownSaveDir_) {
        // The error_code form reports failure without throwing, because an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(saveDir_, ec);
    }
}

// --- time -----------------------------------------------------------------------------------

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Background decodes finish before the frame that follows the request: deterministic.
        TextureCache::get().waitUntilDecoded();
        Director::get().mainLoop(frame_);
    }
}

// Less than half a frame runs nothing: at 1/60, 0.008 seconds is 0.48 of a frame and rounds to 0,
// while 0.02 is 1.2 and runs one.
void Harness::advance(double seconds) { step(static_cast<int>(std::lround(seconds / frame_))); }

bool Harness::runUntil(const std::function<bool()>& done, double maxSeconds) {
    // Rounds up, so a started frame counts: 0.02 seconds at 1/60 allows 2 steps.
    int limit = static_cast<int>(std::ceil(maxSeconds / frame_));
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        step();
    }
    // Asked once more, so that a condition met by the very last frame still counts; with a limit
    // of 0 this is the sole test.
    return done();
}

int Harness::skipQuiet(int maxFrames) { return Director::get().skipQuietFrames(frame_, maxFrames); }

double Harness::time() const { return Director::get().totalTime(); }

// --- touches -----------------------------------------------------------------------------------

void Harness::press(Vec2 p, int id) {
    Director::get().touchBegan(id, p);
    step();
}
void Harness::move(Vec2 p, int id) {
    Director::get().touchMoved(id, p);
    step();
}
void Harness::release(Vec2 p, int id) {
    Director::get().touchEnded(id, p);
    step();
}
void Harness::tap(Vec2 p, int id) {
    // The press runs a frame of its own before the release, so a tap takes two frames of game
    // time.
    press(p, id);
    release(p, id);
}
void Harness::key(eng::Key k, bool shift) {
    Director::get().keyPressed(k, shift);
    step();
}
void Harness::keys(std::initializer_list<eng::Key> ks) {
    for (eng::Key k : ks) key(k);
}
void Harness::letter(char c, bool ctrl) {
    Director::get().letterPressed(c, ctrl);
    step();
}
void Harness::padDown(eng::PadButton b, int pad) {
    Director::get().padButton(pad, b, true);
    step();
}
void Harness::padUp(eng::PadButton b, int pad) {
    Director::get().padButton(pad, b, false);
    step();
}
void Harness::padStick(Vec2 xy, int pad) {
    // Both axes are set before the single frame, so a diagonal arrives as one stick position.
    Director::get().padAxis(pad, eng::PadAxis::LeftX, xy.x);
    Director::get().padAxis(pad, eng::PadAxis::LeftY, xy.y);
    step();
}

void Harness::drag(Vec2 from, Vec2 to, int steps, int id) {
    press(from, id);
    // Guards the division below. With 4 steps from x 0 to x 100 the moves land on 25, 50, 75 and
    // 100, so the last is already at `to`; with press and release the drag takes 6 frames.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps), id);
    release(to, id);
}

// --- finding ---------------------------------------------------------------------------------------

Scene* Harness::scene() const { return Director::get().runningScene(); }

namespace {
// Children below z 0 come before their parent and the others after it: z -1, 0 and 5 give -1, the
// node, 0, 5. This relies on the children being sorted by z, as the first loop stops at the first
// one not negative. `pred` must not add or remove nodes during the walk.
void walk(Node* n, const std::function<bool(Node*)>& pred, std::vector<Node*>& out) {
    const std::vector<Node*>& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) walk(kids[i], pred, out);
    if (pred(n)) out.push_back(n);
    for (; i < kids.size(); ++i) walk(kids[i], pred, out);
}
}  // namespace

std::vector<Node*> Harness::findAll(const std::function<bool(Node*)>& pred) const {
    std::vector<Node*> out;
    // The scene node itself is tested too; without a running scene the list is empty.
    if (Scene* s = scene()) walk(s, pred, out);
    return out;
}

std::vector<Node*> Harness::byFrame(const std::string& name) const {
    return findAll([&](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->frameName() == name;
    });
}

std::vector<Node*> Harness::byImage(const std::string& path) const {
    return findAll([&](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->imagePath() == path;
    });
}

std::vector<Node*> Harness::byTag(int tag) const {
    return findAll([&](Node* n) { return n->getTag() == tag; });
}

std::vector<Node*> Harness::byType(const std::string& type) const {
    // Compares the name the node reports, whereas byClass casts and so also accepts derived
    // classes.
    return findAll([&](Node* n) { return type == n->typeName(); });
}

Vec2 Harness::centreOf(const Node* n) {
    Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

// --- records ----------------------------------------------------------------------------------------

std::string Harness::relative(const std::string& path) const {
    const std::string& root = files::root();
    if (!root.empty() && path.compare(0, root.size(), root) == 0) {
        // Skipping the slashes makes a root with or without a trailing one give the same result:
        // root "res" and path "res/snd/a" give "snd/a". A path outside the root is returned
        // unchanged.
        size_t at = root.size();
        while (at < path.size() && path[at] == '/') ++at;
        return path.substr(at);
    }
    return path;
}

std::vector<std::string> Harness::effects() const {
    std::vector<std::string> out;
    for (const std::string& e : backend_.effects) out.push_back(relative(e));
    return out;
}

std::vector<HeadlessBackend::MusicEvent> Harness::music() const {
    // Works on a copy, so the back end's own records keep their full paths.
    std::vector<HeadlessBackend::MusicEvent> out = backend_.music;
    for (auto& m : out) m.path = relative(m.path);
    return out;
}

void Harness::clearRecords() {
    // Names of missing assets are kept by the assets module and are not cleared here.
    backend_.effects.clear();
    backend_.music.clear();
    backend_.messages.clear();
}

std::vector<std::string> Harness::missingAssets() const {
    std::vector<std::string> out;
    for (const auto& kv : assets::missing()) out.push_back(kv.first);
    return out;
}

}  // namespace testkit
