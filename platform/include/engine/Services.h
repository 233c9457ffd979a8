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
// The player's progress. A set that changes a value is written out at the end of the frame it
// was made in (the director calls commit() after every frame), so a result, a purchase or a
// setting is on disk before the player sees the next frame. A write goes to a temporary file
// that is fsynced and renamed over the old one, and the previous good file is kept as
// "<file>.bak"; opening a missing or damaged main file recovers from the backup. So neither a
// crash during a write nor a damaged file loses the player's progress.
//
// A write that fails (read-only folder, disk full, the file replaced by a folder) is told to the
// player with one message box naming the folder and the reason, once per run of failures; the
// game goes on, the next change tries again, and a write that succeeds ends the run. A damaged
// profile with no good backup is moved aside to "<file>.damaged" before the first write of a
// fresh one, and the player is told.
class KeyValueStore {
public:
    static KeyValueStore& get();
    // Where the store lives; loads it at once (nothing on disk changes). Default:
    // $XDG_DATA_HOME/lattice-monsters (else ~/.local/share/lattice-monsters)/profile.kv
    void open(const std::string& filePath);
    // A throw-away profile that lives in memory only: nothing is ever written (automated runs).
    void openInMemory();
    const std::string& path() const { return path_; }  // empty: in memory
    static std::string defaultPath();

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setBool(const std::string& key, bool v);
    bool has(const std::string& key) const;
    // Every value by its key, as the text the file holds (a recording of a game carries the
    // profile it was played on), and a value set back from that text.
    const std::map<std::string, std::string>& values() const { return values_; }
    void setText(const std::string& key, const std::string& text);

    // Writes the store when a value changed since the last write (or try); the director calls
    // this after every frame.
    void commit();
    // Writes whatever the file does not hold yet, a failed earlier try included (the host calls
    // it on the way out). True when the file holds every value (in memory: always).
    bool flush();
    bool unsaved() const { return unsaved_; }
    void clear();  // forget every value and the file (back to an empty store in memory; tests)
    bool recoveredFromBackup() const { return recovered_; }
    // The file and its backup were both unreadable at open; the first write keeps them aside.
    bool foundDamaged() const { return damaged_; }
    // The checksum the file holding exactly the values in memory carries (16 hex digits).
    std::string checksum() const;
    // Called on every write with "writing SUM: key=value ..." just before the new file replaces
    // the old one and "saved SUM: key=value ..." once it has: SUM is the new file's checksum,
    // the pairs the values changed since the last write. Empty: nothing is logged.
    void setWriteLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

private:
    bool write();

    std::string path_;
    std::map<std::string, std::string> values_, written_;  // written_: what the file holds
    bool recovered_ = false, damaged_ = false;
    bool changed_ = false;   // a value changed since the last write or try
    bool unsaved_ = false;   // memory holds values the file does not
    bool failing_ = false;   // the last write failed (the player has been told)
    bool backupFailing_ = false;
    std::function<void(const std::string&)> log_;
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
// Writes a whole file by its own path so that a crash at any moment leaves either the old or
// the new file (a temporary beside it, flushed, renamed over it, the folder synced). `before`
// runs just before the rename. On failure `why` names the file and the reason, for example
// "profile.kv.tmp: No space left on device".
bool writeAtomically(const std::string& path, const std::string& data, std::string& why,
                     const std::function<void()>& before = {});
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
// Memory freed inside the allocator's heap (a data file's parsed tree, a finished load's
// buffers) goes back to the system; the director calls it when a scene starts and the
// texture cache when its background loads are done.
namespace memory {
void giveBackFree();
}  // namespace memory

void messageBox(const std::string& text, const std::string& title);

}  // namespace eng
