/*
 * Gives a fuzz target a private folder of game data and an engine that runs on it without a
 * window. Folder() builds the folder from Data_Dir() on first use, and Root() makes it the
 * engine's resource root. Take_File() boots, parses and writes the input in one call, so a loader
 * can then open it by its relative name. The set-up sits in function-local statics: it runs once
 * per process and is shared by the inputs that follow.
 */
#include "FuzzKit.h"

#include <cstdlib>

#include "GuardedBytes.h"
#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/Xml.h"
#include "headless/HeadlessBackend.h"

#ifndef LM_FUZZ_DATA
#define LM_FUZZ_DATA "Resources"
#endif

namespace fuzzkit {

const char* const kLevelFile = "XML/Scene.xml";
const char* const kDialogueFile = "XML/Speak.xml";
const char* const kTutorialFile = "XML/ZhiYing.xml";
const char* const kButtonFile = "XML/GuanQiaChouse_Btn.xml";
const char* const kTileMapFile = "TMX/Fuzz.tmx";
const char* const kSheetFile = "Plist/Fuzz.plist";
const char* const kParticleFile = "Editor/Fuzz.plist";

namespace {
// A file has to be listed here twice over: Folder() makes its folder for real, and Write() aborts
// on a name that is missing.
const char* const kWritable[] = {kLevelFile,   kDialogueFile, kTutorialFile, kButtonFile,
                                 kTileMapFile, kSheetFile,    kParticleFile};

const testkit::TempDir& Folder() {
    static const testkit::TempDir dir;
    static const bool linked = [] {
        // Each writable file's folder is made for real, its other entries linked one by one,
        // so that a write can never reach through a link into the game data.
        dir.linkFrom(Data_Dir(), std::vector<std::string>(std::begin(kWritable), std::end(kWritable)));
        return true;
    }();
    (void)linked;
    return dir;
}
}  // namespace

const std::string& Data_Dir() {
    static const std::string dir = [] {
        const char* env = std::getenv("LM_FUZZ_DATA");
        // A variable that is set but empty counts as unset and falls back to the built-in path.
        return std::string(env && env[0] ? env : LM_FUZZ_DATA);
    }();
    return dir;
}

const std::string& Root() {
    static const bool rooted = [] {
        // Done on the first call only; later calls just return the path.
        eng::files::setRoot(Folder().path());
        return true;
    }();
    (void)rooted;
    return Folder().path();
}

void Write(const char* relative, const uint8_t* data, size_t size) {
    Root();
    bool writable = false;
    for (const char* w : kWritable) writable |= std::string(w) == relative;
    if (!writable) std::abort();  // a harness may only replace its own files
    Folder().write(relative, std::string(reinterpret_cast<const char*>(data), size));
}

void Boot_Headless() {
    static eng::HeadlessBackend* backend = [] {
        auto* b = new eng::HeadlessBackend;  // lives as long as the process, like the director
        b->setRecording(false);
        eng::Director::get().setBackend(b);
        eng::KeyValueStore::get().openInMemory();
        eng::clock::setVirtual(1767225600);
        Root();
        return b;
    }();
    (void)backend;
}

// A plain text search, so it works on broken XML too. For <GuanQia ID="12"> the match of the five
// characters before the number is skipped and atoi stops at the closing quote, giving 12. An ID
// found only after the tag's end belongs to another element and yields 1; an ID that is not a
// number yields 0, so callers check the range.
int First_Level(const std::string& xml) {
    const size_t at = xml.find("<GuanQia");
    if (at == std::string::npos) return 1;
    const size_t id = xml.find(" ID=\"", at);
    if (id == std::string::npos || id > xml.find('>', at)) return 1;
    return std::atoi(xml.c_str() + id + 5);
}

void Take_File(const char* relative, const uint8_t* data, size_t size) {
    Boot_Headless();
    // The result is ignored on purpose: bytes the parser refuses are still written, so the loader
    // meets them as well.
    Parse_Guarded(data, size);
    Write(relative, data, size);
}

void Run_Scene(eng::Node* node, int frames) {
    eng::Director& d = eng::Director::get();
    eng::Scene* scene = eng::Scene::create();
    if (node) scene->addChild(node);
    d.runWithScene(scene);
    for (int i = 0; i < frames; ++i) d.mainLoop(1.0f / 60);
    d.reset();
}

bool Parse_Guarded(const uint8_t* data, size_t size) {
    testkit::GuardedBytes g(std::string(reinterpret_cast<const char*>(data), size));
    TiXmlDocument doc;
    return eng::xml::parse(doc, g.data(), g.size());
}

}  // namespace fuzzkit
