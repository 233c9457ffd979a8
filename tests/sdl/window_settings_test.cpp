// The window remembered between runs: where its file lives, what a damaged one gives, how the
// command line wins over it, and the program itself: a run in the window writes it and the next
// one opens that window; automated runs never read nor write it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "WindowSettings.h"

namespace {

// Sets one environment variable for as long as the object lives, and the destructor puts the
// earlier state back. A null value means the variable is unset for that time.
class Env {
public:
    Env(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        // Whether the variable existed is kept apart from its text, because an empty variable and
        // an unset one are restored differently.
        had_ = old != nullptr;
        // The text is copied before the variable changes, since getenv's pointer may not outlive a
        // call to setenv.
        if (old) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~Env() {
        if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

// A file that cannot be opened gives an empty string, so a caller cannot tell it from an empty
// file.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the real option parser over the given arguments. A failed parse is recorded with its error
// text, but the options are still returned, since ASSERT cannot be used in a function that returns
// a value.
host::HostOptions Options(std::vector<const char*> args) {
    // The parser takes an argv, whose first entry is the program's name, so it goes in front of
    // the arguments.
    args.insert(args.begin(), "lattice-monsters");
    host::HostOptions o;
    std::string error;
    EXPECT_TRUE(host::parseHostOptions(static_cast<int>(args.size()), args.data(), o, error)) << error;
    return o;
}

}  // namespace

TEST(WindowSettings, TheFileLivesUnderTheConfigFolder) {
    // A null entry means the variable is unset. An absolute XDG folder wins; unset, empty or
    // relative, it gives way to .config under HOME. With neither variable set the path is empty.
    struct Case { const char* xdg; const char* home; const char* path; } cases[] = {
        {"/cfg", "/home/p", "/cfg/lattice-monsters/window.conf"},
        {nullptr, "/home/p", "/home/p/.config/lattice-monsters/window.conf"},
        {"", "/home/p", "/home/p/.config/lattice-monsters/window.conf"},
        {"relative/dir", "/home/p", "/home/p/.config/lattice-monsters/window.conf"},  // not absolute: ignored
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both objects end with each turn of the loop, so no case sees the variables of the one
        // before it.
        Env xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(host::windowSettingsPath(), c.path) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(WindowSettings, WrittenThenReadBackAndADamagedFileGivesNothing) {
    testkit::TempDir dir;
    // Neither folder in the middle exists yet, so the write has to make both.
    const std::string path = dir.path() + "/deep/er/window.conf";
    host::WindowSettings s;
    // A file that is not there has its own result, distinct from Malformed, so a first run can be
    // told from a damaged file.
    EXPECT_EQ(host::readWindowSettings(path, s), host::SettingsFile::Missing);
    ASSERT_TRUE(host::writeWindowSettings(path, {1024, 600, true}));
    ASSERT_EQ(host::readWindowSettings(path, s), host::SettingsFile::Read);
    EXPECT_TRUE(s == (host::WindowSettings{1024, 600, true}));

    // Each text breaks one rule or more, and one fault is enough to refuse the whole file, even
    // where the other lines are good.
    const char* damaged[] = {
        "",                                               // nothing in it
        "width=1024\nheight=600\n",                       // a key missing
        "width=1024\nheight=600\nfullscreen=0\nwidth=9\n",  // twice
        "width=10\nheight=600\nfullscreen=0\n",           // too small
        "width=1024\nheight=600\nfullscreen=2\n",
        "width=1024px\nheight=600\nfullscreen=0\n",
        "width=1024\nheight=600\nfullscreen=0\ncolour=blue\n",
        "width 1024\nheight=600\nfullscreen=0\n",
        "\x89PNG\r\n\x1a\n garbage",
    };
    for (const char* text : damaged) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the read below.
        std::ofstream(path, std::ios::trunc) << text;
        // None of the texts holds a width of 1 or a height of 2, so a reader that filled in some
        // fields before finding the fault would be noticed.
        host::WindowSettings out{1, 2, true};
        EXPECT_EQ(host::readWindowSettings(path, out), host::SettingsFile::Malformed) << text;
        EXPECT_TRUE(out == (host::WindowSettings{1, 2, true})) << "nothing taken from a damaged file";
    }
    std::ofstream(path, std::ios::trunc) << "# mine\r\nfullscreen=0\r\nheight=500\r\n\r\nwidth=900\r\n";
    ASSERT_EQ(host::readWindowSettings(path, s), host::SettingsFile::Read) << "comments, any order, CRLF";
    EXPECT_TRUE(s == (host::WindowSettings{900, 500, false}));
}

TEST(WindowSettings, TheCommandLineWinsAndAutomatedRunsKeepNothing) {
    // The saved window is full screen, so the case with only --size shows that a size also turns
    // full screen off: 1024x600 full screen becomes 640x400 in a window.
    const host::WindowSettings saved{1024, 600, true};
    struct Case { std::vector<const char*> args; host::WindowSettings opens; } cases[] = {
        {{}, {1024, 600, true}},
        {{"--size", "640x400"}, {640, 400, false}},  // a size asked for is a window of that size
        {{"--fullscreen"}, {1024, 600, true}},
        {{"--size", "640x400", "--fullscreen"}, {640, 400, true}},
    };
    for (const Case& c : cases) EXPECT_TRUE(host::windowToOpen(Options(c.args), saved) == c.opens);
    // The other direction: --fullscreen alone keeps the saved 700x500 and changes only the mode.
    EXPECT_TRUE(host::windowToOpen(Options({"--fullscreen"}), {700, 500, false}) == (host::WindowSettings{700, 500, true}));

    EXPECT_TRUE(host::remembersWindow(Options({})));
    EXPECT_TRUE(host::remembersWindow(Options({"--size", "900x500", "--mute"})));
    // A screenshot, a headless run or a chosen level is each enough by itself to keep the window
    // from being remembered.
    EXPECT_FALSE(host::remembersWindow(Options({"--screenshot", "a.png", "--after", "1"})));
    EXPECT_FALSE(host::remembersWindow(Options({"--headless"})));
    EXPECT_FALSE(host::remembersWindow(Options({"--level", "3"})));
}

// The program itself, in SDL's window-less video driver.
class WindowSettingsRun : public ::testing::Test {
protected:
    // Runs the program through the shell and returns the raw status from system(), where 0 means
    // it ran and exited with 0. The arguments go into the command as they are, so a caller must
    // quote paths itself. Each run overwrites the stderr file.
    int Run(const std::string& args) {
        // Variables written before the command apply to that run alone, so the test's own
        // environment stays as it was. XDG_CONFIG_HOME sends the settings to the test's folder
        // instead of the user's.
        const std::string cmd = "XDG_CONFIG_HOME='" + config.path() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                "SDL_RENDER_DRIVER=software '" + std::string(LM_BIN_DIR) + "/lattice-monsters' --mute --save '" +
                                save.path() + "' " + args + " 2>'" + config.path() + "/stderr'";
        return std::system(cmd.c_str());
    }
    std::string File() const { return config.path() + "/lattice-monsters/window.conf"; }
    // Starts from a 0x0 window, which no test expects, so a file that is refused also fails the
    // caller's comparison.
    host::WindowSettings Read() const {
        host::WindowSettings s{0, 0, false};
        EXPECT_EQ(host::readWindowSettings(File(), s), host::SettingsFile::Read) << Slurp(File());
        return s;
    }
    // GoogleTest builds a new fixture for each test, so each starts without settings or progress,
    // while several runs within one test share both folders.
    testkit::TempDir config, save;
};

TEST_F(WindowSettingsRun, AWindowedRunRemembersItsWindowAndTheNextOpensIt) {
    ASSERT_EQ(Run("--run 0.2"), 0) << Slurp(config.path() + "/stderr");
    // 800x480 in a window is what opens with no settings file and no --size.
    EXPECT_TRUE(Read() == (host::WindowSettings{800, 480, false})) << "a first run writes the window it had";
    // A size other than 800x480 is needed here: a run that ignored the file would write the
    // default back and be caught below.
    ASSERT_TRUE(host::writeWindowSettings(File(), {1024, 600, false}));
    ASSERT_EQ(Run("--run 0.2"), 0);
    EXPECT_TRUE(Read() == (host::WindowSettings{1024, 600, false})) << "the next run opened the remembered window";
    ASSERT_EQ(Run("--run 0.2 --size 640x400"), 0);
    // The size from the command line is also what gets remembered, replacing the 1024x600 in the
    // file.
    EXPECT_TRUE(Read() == (host::WindowSettings{640, 400, false})) << "--size wins";
}

TEST_F(WindowSettingsRun, ADamagedFileIsIgnoredAndWrittenAnew) {
    const std::string before = "width=oops\n";
    // An ofstream creates a file but not its folder, and no run has made the folder yet.
    std::system(("mkdir -p '" + config.path() + "/lattice-monsters'").c_str());
    std::ofstream(File()) << before;
    ASSERT_EQ(Run("--run 0.2"), 0);
    EXPECT_TRUE(Read() == (host::WindowSettings{800, 480, false}));
    // The program must start in spite of the damage, yet name the file on stderr.
    EXPECT_NE(Slurp(config.path() + "/stderr").find("window.conf"), std::string::npos) << "it says so";
}

TEST_F(WindowSettingsRun, AutomatedRunsNeitherReadNorWriteIt) {
    testkit::TempDir out;
    // The path is in quotes because Run hands the arguments to the shell unchanged.
    const std::string shot = "--screenshot '" + out.path() + "/a.png' --after 0.1";
    ASSERT_EQ(Run(shot), 0);
    ASSERT_EQ(Run("--headless --run 0.1"), 0);
    ASSERT_EQ(Run("--headless --level 3 --run 0.1"), 0);
    // The stream is good only if the file could be opened, so this checks that none of the three
    // runs made one.
    EXPECT_FALSE(std::ifstream(File()).good()) << "no file made";

    std::system(("mkdir -p '" + config.path() + "/lattice-monsters'").c_str());
    // An ordinary windowed run would replace this text, as the test above shows, so finding it
    // unchanged proves that nothing was written.
    const std::string mine = "width=oops\n";
    std::ofstream(File()) << mine;
    ASSERT_EQ(Run(shot), 0);
    ASSERT_EQ(Run("--headless --run 0.1"), 0);
    EXPECT_EQ(Slurp(File()), mine) << "not even a damaged one is touched";
    // And a remembered full screen does not leak into a screenshot's size.
    ASSERT_TRUE(host::writeWindowSettings(File(), {1280, 720, true}));
    ASSERT_EQ(Run(shot), 0);
    EXPECT_TRUE(Read() == (host::WindowSettings{1280, 720, true}));
}
