// What the libFuzzer harnesses share: the game data they read, a resource root of their own
// where a harness writes the file it fuzzes, the headless engine, and the guard page that
// makes a parser's read past the end of its input fault even inside Debian's uninstrumented
// TinyXML.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {
class Node;
}

namespace fuzzkit {

// The built game data (the main build's Resources/), or $LM_FUZZ_DATA.
const std::string& Data_Dir();
// A resource root of this process with the game data linked in, made the engine's root.
// Removed when the process ends normally.
const std::string& Root();
// The files a harness may write below Root(), each in place of the game data's file of that
// name (the data itself is never written through).
extern const char* const kLevelFile;     // "XML/Scene.xml"
extern const char* const kDialogueFile;  // "XML/Speak.xml"
extern const char* const kTutorialFile;  // "XML/ZhiYing.xml"
extern const char* const kButtonFile;    // "XML/GuanQiaChouse_Btn.xml"
extern const char* const kTileMapFile;   // "TMX/Fuzz.tmx", beside the tile sets
extern const char* const kSheetFile;     // "Plist/Fuzz.plist", beside the sheets' pictures
extern const char* const kParticleFile;  // "Editor/Fuzz.plist"
void Write(const char* relative, const uint8_t* data, size_t size);
// Once per process: the headless back end behind the director (keeping no records), the
// profile in memory, Root() as the resource root.
void Boot_Headless();
// The number of the first level ("GuanQia" element) a level file names, 1 when it names none:
// the level a harness asks the loader for.
int First_Level(const std::string& xml);
// Parses the bytes with eng::xml::parse, placed right before a page mapped with no access.
bool Parse_Guarded(const uint8_t* data, size_t size);
// What the engine's own file harnesses do first: Boot_Headless, Parse_Guarded, then the bytes
// written as `relative`.
void Take_File(const char* relative, const uint8_t* data, size_t size);
// Runs a scene holding `node` (null: an empty one) for `frames` frames, then resets the
// director, which drops the scene and the frame and texture caches.
void Run_Scene(eng::Node* node, int frames);

}  // namespace fuzzkit
