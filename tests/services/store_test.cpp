/*
 * Checks the key-value store against real files: defaults, reading back, the backup, and what is
 * opened after damage. Values change in memory and reach the disk on flush, which keeps the
 * previous file as the backup; open turns to that backup when the main file is unusable. All tests
 * share the process's one store, so reopening it on a path stands in for a restart.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "engine/Services.h"

using eng::KeyValueStore;

namespace {

// The store is one per process; each test opens it on its own file.
KeyValueStore& reopen(const std::string& path) {
    // Every call returns the same object, so references from earlier calls also see the newly
    // opened file.
    KeyValueStore& s = KeyValueStore::get();
    // Drops values still in memory, flushed or not, so what a test reads next comes from the file.
    s.clear();
    s.open(path);
    return s;
}

// Sets one or more values of each type the store offers, in memory only; the caller must flush.
void writeProgress(KeyValueStore& s, int level, int gold) {
    s.setInt("GuanQia_Num", level);
    s.setInt("Gold", gold);
    s.setBool("Music", true);
    s.setFloat("Volume", 0.25f);
}

}  // namespace

TEST(KeyValueStore, MissingKeysReadTheirDefaults) {
    testkit::TempDir dir;
    KeyValueStore& s = reopen(dir.file("profile.kv"));
    EXPECT_EQ(s.getInt("nothing"), 0);
    EXPECT_EQ(s.getInt("nothing", 7), 7);
    EXPECT_FALSE(s.getBool("nothing"));
    EXPECT_TRUE(s.getBool("nothing", true));
    EXPECT_FLOAT_EQ(s.getFloat("nothing", 1.5f), 1.5f);
    // Reading with a default does not add the key.
    EXPECT_FALSE(s.has("nothing"));
}

TEST(KeyValueStore, ValuesSurviveARestart) {
    testkit::TempDir dir;
    std::string path = dir.file("save/deep/profile.kv");  // folders are created on flush
    KeyValueStore& s = reopen(path);
    writeProgress(s, 12, -3);
    // The largest 32-bit signed integer, so a value at the limit is shown to survive the trip
    // through text.
    s.setInt("Big", 2147483647);
    ASSERT_TRUE(s.flush());

    KeyValueStore& again = reopen(path);
    EXPECT_FALSE(again.recoveredFromBackup());
    EXPECT_EQ(again.getInt("GuanQia_Num"), 12);
    EXPECT_EQ(again.getInt("Gold"), -3);
    EXPECT_EQ(again.getInt("Big"), 2147483647);
    EXPECT_TRUE(again.getBool("Music"));
    EXPECT_FLOAT_EQ(again.getFloat("Volume"), 0.25f);
}

TEST(KeyValueStore, ASetAloneWritesNothing) {
    testkit::TempDir dir;
    std::string path = dir.file("profile.kv");
    KeyValueStore& s = reopen(path);
    s.setInt("GuanQia_Num", 3);
    EXPECT_FALSE(dir.exists("profile.kv"));
    ASSERT_TRUE(s.flush());
    s.setInt("GuanQia_Num", 4);  // not flushed: lost on restart
    // The 4 existed only in memory, so the restart goes back to the flushed 3.
    EXPECT_EQ(reopen(path).getInt("GuanQia_Num"), 3);
}

TEST(KeyValueStore, FlushKeepsThePreviousFileAsBackup) {
    testkit::TempDir dir;
    std::string path = dir.file("profile.kv");
    KeyValueStore& s = reopen(path);
    writeProgress(s, 1, 100);
    ASSERT_TRUE(s.flush());
    std::string first = dir.read("profile.kv");
    s.setInt("GuanQia_Num", 2);
    ASSERT_TRUE(s.flush());
    // Compares the whole text: the backup is the earlier file, byte for byte, and not a rewrite
    // with the new values.
    EXPECT_EQ(dir.read("profile.kv.bak"), first);
    EXPECT_FALSE(dir.exists("profile.kv.tmp"));
}

// A crash can stop a flush at each of its steps; every leftover state must open with a full,
// good set of values (the new one or the one before it).
TEST(KeyValueStore, RecoversFromEveryCrashPoint) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // folder as their argument.
        void (*damage)(const testkit::TempDir&);
        int expectLevel;
        bool expectRecovered;
    };
    // Each case starts with level 2 in the main file and level 1 in the backup. A torn temporary
    // file leaves the main file good, so level 2 opens; in the other cases the main file is lost
    // or damaged, so level 1 comes from the backup and the recovery is reported.
    const Case cases[] = {
        {"torn temp file left before the rename",
         [](const testkit::TempDir& d) { d.write("profile.kv.tmp", "LMKV 1 3 00000000"); }, 2, false},
        {"main file missing after the rename of the backup",
         [](const testkit::TempDir& d) { std::remove(d.file("profile.kv").c_str()); }, 1, true},
        {"main file cut short",
         [](const testkit::TempDir& d) {
             std::string t = d.read("profile.kv");
             d.write("profile.kv", t.substr(0, t.size() - 5));
         }, 1, true},
        {"one byte of the main file changed",
         [](const testkit::TempDir& d) {
             std::string t = d.read("profile.kv");
             // Picks a digit that differs from the one there, so the byte is sure to change. The
             // length stays the same, so the size of the file cannot give the damage away.
             t[t.size() - 2] = t[t.size() - 2] == '9' ? '8' : '9';
             d.write("profile.kv", t);
         }, 1, true},
        {"main file empty", [](const testkit::TempDir& d) { d.write("profile.kv", ""); }, 1, true},
        {"main file is garbage",
         [](const testkit::TempDir& d) { d.write("profile.kv", "\x01\x02 not a store\n"); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TempDir dir;
        std::string path = dir.file("profile.kv");
        KeyValueStore& s = reopen(path);
        writeProgress(s, 1, 50);
        ASSERT_TRUE(s.flush());
        s.setInt("GuanQia_Num", 2);
        ASSERT_TRUE(s.flush());
        c.damage(dir);
        KeyValueStore& back = reopen(path);
        EXPECT_EQ(back.getInt("GuanQia_Num"), c.expectLevel);
        // Gold was the same in both flushes, so 50 is expected whichever file was opened; it shows
        // that the other values came along with the level.
        EXPECT_EQ(back.getInt("Gold"), 50);
        EXPECT_EQ(back.recoveredFromBackup(), c.expectRecovered);
    }
}

TEST(KeyValueStore, ADamagedMainFileNeverReplacesTheGoodBackup) {
    testkit::TempDir dir;
    std::string path = dir.file("profile.kv");
    KeyValueStore& s = reopen(path);
    writeProgress(s, 5, 10);
    ASSERT_TRUE(s.flush());
    s.setInt("Gold", 10);  // unchanged: nothing to write
    ASSERT_TRUE(s.flush());
    // Setting a value to what it already is leaves nothing to write. The flush still succeeds, but
    // had it written, the first file would now be the backup.
    EXPECT_FALSE(dir.exists("profile.kv.bak"));
    s.setInt("Big", 1);
    ASSERT_TRUE(s.flush());  // the backup now holds level 5
    // Level 99 stands only in this damaged file, so it would show in the checks below if the next
    // flush moved the file into the backup's place.
    dir.write("profile.kv", "LMKV 1 1 0000000000000000\nGuanQia_Num\t99\n");
    KeyValueStore& back = reopen(path);
    ASSERT_TRUE(back.recoveredFromBackup());
    back.setInt("Gold", 11);
    ASSERT_TRUE(back.flush());
    // The flush wrote a new main file; the backup still holds the last good one (level 5).
    KeyValueStore& bak = reopen(path + ".bak");
    // The backup has the same format as a profile, so it can be opened as one. Gold is 10 here and
    // 11 in the main file, which tells the two apart.
    EXPECT_EQ(bak.getInt("GuanQia_Num"), 5);
    EXPECT_EQ(bak.getInt("Gold"), 10);
    KeyValueStore& main = reopen(path);
    EXPECT_EQ(main.getInt("Gold"), 11);
}

TEST(KeyValueStore, NothingOnDiskStartsEmpty) {
    testkit::TempDir dir;
    dir.write("profile.kv", "garbage");
    dir.write("profile.kv.bak", "more garbage");
    KeyValueStore& s = reopen(dir.file("profile.kv"));
    // With both files unusable the store opens empty, and since nothing was recovered the flag
    // stays false.
    EXPECT_FALSE(s.has("GuanQia_Num"));
    EXPECT_FALSE(s.recoveredFromBackup());
}

TEST(KeyValueStore, AFlushThatCannotWriteReportsFailure) {
    testkit::TempDir dir;
    // A regular file stands where the profile's folder would have to be, so the folder cannot be
    // made. Opening such a path is allowed; the failure comes out as the result of flush.
    dir.write("blocker", "a file where a folder should be");
    KeyValueStore& s = reopen(dir.file("blocker/profile.kv"));
    s.setInt("GuanQia_Num", 1);
    EXPECT_FALSE(s.flush());
}

TEST(KeyValueStore, DefaultPathFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may overwrite the text getenv pointed to. After that oldXdg only
    // tells whether the variable was set.
    std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(KeyValueStore::defaultPath(), "/data/home/lattice-monsters/profile.kv");
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(KeyValueStore::defaultPath(),
              std::string(home) + "/.local/share/lattice-monsters/profile.kv");
    // If the variable was not set at the start, the unsetenv above has already left it as it was.
    if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}
