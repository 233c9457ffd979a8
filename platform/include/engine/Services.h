// Engine services the game reaches directly: audio, key-value store, resource files, clocks,
// the message box and the missing-asset report.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace eng {

// --- audio (forwards to the back end; paths are resource paths) ------------------------------
namespace audio {
void playMusic(const std::string& path, bool loop = true);
void stopMusic();
void pauseMusic();
void resumeMusic();
bool isMusicPlaying();
void playEffect(const std::string& path);
void setMuted(bool muted);  // --mute: nothing reaches the back end
}  // namespace audio

// --- key-value store --------------------------------------------------------------------------
// A set does not write; flush() writes the whole store atomically (temporary file, fsync,
// rename) and keeps the previous good file as "<file>.bak". Opening a missing or corrupt main
// file recovers from the backup, so neither a crash during a flush nor a damaged file loses
// the player's progress.
class KeyValueStore {
public:
    static KeyValueStore& get();
    // Where the store lives; loads it at once. Default: $XDG_DATA_HOME/lattice-monsters
    // (else ~/.local/share/lattice-monsters)/profile.kv
    void open(const std::string& filePath);
    const std::string& path() const { return path_; }
    static std::string defaultPath();

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setBool(const std::string& key, bool v);
    bool has(const std::string& key) const;
    bool flush();  // false when the file could not be written (the old one is kept)
    void clear();  // forget every value in memory (tests)
    bool recoveredFromBackup() const { return recovered_; }

private:
    std::string path_;
    std::map<std::string, std::string> values_;
    bool recovered_ = false;
};

// --- resource files ---------------------------------------------------------------------------
// One resource root. Data files name resources, so an absolute path or one that leaves the
// root through ".." is refused as a missing file.
namespace files {
void setRoot(const std::string& dir);
const std::string& root();
std::string resolve(const std::string& relative);  // full path, or "" when refused or missing
bool read(const std::string& relative, std::string& out);
// Reads a whole file by its own path, no root involved (the store, tools).
bool readWholeFile(const std::string& path, std::string& out);
bool exists(const std::string& relative);
}  // namespace files

// --- missing assets ------------------------------------------------------------------------
// Each missing asset is reported once on standard error. In strict mode (tests, asset checks)
// the names are also kept so that a test can fail on them.
namespace assets {
void reportMissing(const std::string& what);
void setStrict(bool strict);
bool strict();
const std::map<std::string, int>& missing();
void clearMissing();
}  // namespace assets

// --- clocks ------------------------------------------------------------------------------------
// Both the frame clock and the wall clock come from one injectable source so that tests can
// set the date and let time pass.
namespace clock {
double now();  // wall clock, seconds since the epoch
// Tests and the headless host: a virtual wall clock that advances with game time.
void setVirtual(double epochSeconds);
void useReal();
bool isVirtual();
void advance(double seconds);  // the director calls this with each frame's dt
}  // namespace clock

// --- message box -------------------------------------------------------------------------------
void messageBox(const std::string& text, const std::string& title);

}  // namespace eng
