// The store writes each change at the end of its frame, tells the player once when it cannot,
// keeps trying, and keeps a damaged profile aside instead of writing over it.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "headless/HeadlessBackend.h"
#include "engine/Director.h"
#include "engine/Services.h"

using eng::KeyValueStore;

namespace {

// The store with a headless back end behind the director, so that message boxes are kept.
class StoreOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::get().reset();
        eng::Director::get().setBackend(&backend);
        store().clear();
        store().setWriteLog([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        store().setWriteLog({});
        store().clear();
        eng::Director::get().reset();
        eng::Director::get().setBackend(nullptr);
    }
    static KeyValueStore& store() { return KeyValueStore::get(); }
    void frame() { eng::Director::get().mainLoop(1.0f / 60); }
    size_t boxes(const std::string& title) const {
        size_t n = 0;
        for (const auto& m : backend.messages) n += m.title == title;
        return n;
    }
    std::string lastBox() const { return backend.messages.empty() ? "" : backend.messages.back().text; }
    int saved() const {
        int n = 0;
        for (const std::string& l : log) n += l.rfind("saved ", 0) == 0;
        return n;
    }
    KeyValueStore reread(const std::string& path) const {
        KeyValueStore s;
        s.open(path);
        return s;
    }

    testkit::TempDir dir;
    eng::HeadlessBackend backend;
    std::vector<std::string> log;
};

// Runs `body` in a child process that cannot override file permissions (as root the child
// becomes "nobody"); the child's exit code is returned.
int Without_Privileges(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

}  // namespace

TEST_F(StoreOnDisk, AChangeIsWrittenAtTheEndOfItsFrameAndOnlyThen) {
    store().open(dir.file("profile.kv"));
    store().setInt("ALL_Gold_Num", 250);
    store().setBool("ALL_Music", false);
    EXPECT_FALSE(dir.exists("profile.kv"));
    frame();
    EXPECT_EQ(reread(dir.file("profile.kv")).getInt("ALL_Gold_Num"), 250);
    EXPECT_FALSE(store().unsaved());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "writing " + store().checksum() + ": ALL_Gold_Num=250 ALL_Music=0");
    EXPECT_EQ(log[1], "saved " + store().checksum() + ": ALL_Gold_Num=250 ALL_Music=0");

    // Writing a value the store already holds changes nothing: no write.
    store().setInt("ALL_Gold_Num", 250);
    frame();
    frame();
    EXPECT_EQ(saved(), 1);
    store().setInt("ALL_Gold_Num", 100);
    frame();
    EXPECT_EQ(saved(), 2);
    EXPECT_EQ(log.back(), "saved " + store().checksum() + ": ALL_Gold_Num=100");
    EXPECT_EQ(reread(dir.file("profile.kv")).checksum(), store().checksum());
}

TEST_F(StoreOnDisk, AThrowAwayProfileNeverTouchesTheDisk) {
    store().openInMemory();
    store().setInt("ALL_Gold_Num", 5);
    frame();
    EXPECT_TRUE(store().flush());
    EXPECT_TRUE(store().path().empty());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(backend.messages.empty());
}

// Each way a write can fail: the player is told once, with the folder and the reason; the
// values stay in memory, the last good file stays on disk, and play goes on.
TEST_F(StoreOnDisk, AFailedWriteIsToldOnceWithTheFolderAndTheReason) {
    struct Case {
        const char* what;
        std::function<void(const testkit::TempDir&)> breakIt, mendIt;
        const char* reason;
        bool keepsTheFile;  // the fault leaves the old profile in place
    };
    const Case cases[] = {
        {"the profile replaced by a folder",
         [](const testkit::TempDir& d) {
             std::remove(d.file("save/profile.kv").c_str());
             ::mkdir(d.file("save/profile.kv").c_str(), 0755);
         },
         [](const testkit::TempDir& d) { ::rmdir(d.file("save/profile.kv").c_str()); }, "profile.kv: Is a directory", false},
        {"the folder replaced by a file",
         [](const testkit::TempDir& d) {
             std::rename(d.file("save").c_str(), d.file("moved").c_str());
             d.write("save", "not a folder");
         },
         [](const testkit::TempDir& d) {
             std::remove(d.file("save").c_str());
             std::rename(d.file("moved").c_str(), d.file("save").c_str());
         },
         "cannot make the folder", true},
        {"the disk full (the file size limit, with SIGXFSZ ignored)",
         [](const testkit::TempDir&) {
             std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit r;
             ::getrlimit(RLIMIT_FSIZE, &r);
             r.rlim_cur = 40;
             ::setrlimit(RLIMIT_FSIZE, &r);
         },
         [](const testkit::TempDir&) {
             struct rlimit r;
             ::getrlimit(RLIMIT_FSIZE, &r);
             r.rlim_cur = r.rlim_max;
             ::setrlimit(RLIMIT_FSIZE, &r);
         },
         "profile.kv.tmp: File too large", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TempDir d;
        const std::string file = d.file("save/profile.kv");
        backend.messages.clear();
        store().open(file);
        store().setInt("GuanQia_1_Level", 3);
        store().setInt("ALL_Gold_Num", 150);
        ASSERT_TRUE(store().flush());
        const std::string good = d.read("save/profile.kv");

        c.breakIt(d);
        store().setInt("ALL_Gold_Num", 200);
        frame();
        ASSERT_EQ(boxes("Progress not saved"), 1u);
        EXPECT_NE(lastBox().find(d.file("save")), std::string::npos) << lastBox();
        EXPECT_NE(lastBox().find(c.reason), std::string::npos) << lastBox();
        EXPECT_TRUE(store().unsaved());
        EXPECT_EQ(store().getInt("ALL_Gold_Num"), 200);  // play goes on with the new value
        // More changes try again but tell nothing new: the box is modal, once is enough.
        store().setInt("ALL_Gold_Num", 250);
        frame();
        store().setInt("GuanQia_2_Level", 1);
        frame();
        EXPECT_EQ(boxes("Progress not saved"), 1u);
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(boxes("Progress not saved"), 1u);

        c.mendIt(d);
        if (c.keepsTheFile) {
            EXPECT_EQ(d.read("save/profile.kv"), good);  // the last good file is untouched
        }
        frame();  // no change since the last try: nothing is written
        EXPECT_TRUE(store().unsaved());
        store().setInt("GuanQia_3_Level", 2);
        frame();
        EXPECT_FALSE(store().unsaved());
        KeyValueStore back = reread(file);
        EXPECT_EQ(back.getInt("ALL_Gold_Num"), 250);
        EXPECT_EQ(back.getInt("GuanQia_2_Level"), 1);
        EXPECT_EQ(back.getInt("GuanQia_3_Level"), 2);

        // The success ended the run of failures: the next failure is told again.
        c.breakIt(d);
        store().setInt("ALL_Gold_Num", 300);
        frame();
        EXPECT_EQ(boxes("Progress not saved"), 2u);
        c.mendIt(d);
    }
}

TEST_F(StoreOnDisk, AReadOnlyFolderIsToldAndKeepsTheLastGoodFile) {
    const std::string save = dir.file("save");
    ::mkdir(save.c_str(), 0755);
    store().open(save + "/profile.kv");
    store().setInt("ALL_Gold_Num", 150);
    ASSERT_TRUE(store().flush());
    const std::string good = dir.read("save/profile.kv");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(save.c_str(), 0555);
    const int code = Without_Privileges([&] {
        store().setInt("ALL_Gold_Num", 400);
        frame();
        if (boxes("Progress not saved") != 1) return 1;
        if (lastBox().find(save) == std::string::npos) return 2;
        if (lastBox().find("Permission denied") == std::string::npos) return 3;
        if (store().getInt("ALL_Gold_Num") != 400 || !store().unsaved()) return 4;
        return 0;
    });
    ::chmod(save.c_str(), 0755);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dir.read("save/profile.kv"), good);
}

TEST_F(StoreOnDisk, ABackupThatCannotBeWrittenDoesNotStopTheProfile) {
    store().open(dir.file("profile.kv"));
    store().setInt("ALL_Gold_Num", 150);
    ASSERT_TRUE(store().flush());
    ::mkdir(dir.file("profile.kv.bak").c_str(), 0755);
    store().setInt("ALL_Gold_Num", 200);
    frame();
    EXPECT_FALSE(store().unsaved());
    EXPECT_EQ(reread(dir.file("profile.kv")).getInt("ALL_Gold_Num"), 200);
    EXPECT_TRUE(backend.messages.empty());  // the progress itself is saved
}

TEST_F(StoreOnDisk, ADamagedProfileWithoutAGoodBackupIsKeptAsideAndTold) {
    const std::string garbage = "LMKV 1 2 0123456789abcdef\nALL_Gold_Num\t9000\n";
    dir.write("profile.kv", garbage);
    dir.write("profile.kv.bak", "torn");
    store().open(dir.file("profile.kv"));
    EXPECT_TRUE(store().foundDamaged());
    EXPECT_FALSE(store().has("ALL_Gold_Num"));
    EXPECT_EQ(dir.read("profile.kv"), garbage);  // opening changes nothing on disk

    store().setBool("ALL_First", true);  // the fresh profile's first write
    frame();
    EXPECT_EQ(dir.read("profile.kv.damaged"), garbage);
    EXPECT_EQ(dir.read("profile.kv.bak.damaged"), "torn");
    EXPECT_TRUE(reread(dir.file("profile.kv")).getBool("ALL_First"));
    ASSERT_EQ(boxes("Progress damaged"), 1u);
    EXPECT_NE(lastBox().find(dir.path()), std::string::npos) << lastBox();
    EXPECT_NE(lastBox().find("profile.kv.damaged"), std::string::npos) << lastBox();

    // A second damaged profile keeps the first one's copy.
    dir.write("profile.kv", "also garbage");
    std::remove(dir.file("profile.kv.bak").c_str());
    store().open(dir.file("profile.kv"));
    store().setBool("ALL_First", true);
    frame();
    EXPECT_EQ(dir.read("profile.kv.damaged"), garbage);
    EXPECT_EQ(dir.read("profile.kv.damaged-2"), "also garbage");
    EXPECT_EQ(boxes("Progress damaged"), 2u);
}

TEST_F(StoreOnDisk, ANewProfileWhereNothingWasIsNotCalledDamaged) {
    store().open(dir.file("profile.kv"));
    EXPECT_FALSE(store().foundDamaged());
    store().setBool("ALL_First", true);
    frame();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_FALSE(dir.exists("profile.kv.damaged"));
}
