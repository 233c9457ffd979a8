/*
 * Boots the game on the headless harness over one save folder, edits the saved profile between
 * boots, and reads numbers back from the names of the sprites on show. Progress passes from one
 * launch to the next through the store file, since each launch resets the globals. Store edits
 * clear the live store, so they belong between First_Run, which leaves no harness running, and the
 * next Launch. After Launch the title must be left through To_Map before the helpers that tap or
 * read the map have anything to work on.
 */
#include "MetaKit.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "AllState.h"
#include "Fight_Links.h"
#include "Meta_Links.h"
#include "engine/Engine.h"

namespace metakit {

void Meta::SetUp() {
    const char* tz = std::getenv("TZ");
    // Remembers unset apart from empty, so TearDown can restore either.
    had_tz_ = tz != nullptr;
    // Copied at once, because setenv may invalidate the pointer getenv returned.
    if (tz) old_tz_ = tz;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ALL_State_Reset();
}

void Meta::TearDown() {
    // A test may end with no harness, for instance after First_Run; otherwise the missing assets
    // must be read before the harness is destroyed.
    if (h) {
        const std::vector<std::string> missing = h->missingAssets();
        std::string names;
        for (const std::string& m : missing) names += "\n  " + m;
        EXPECT_TRUE(missing.empty()) << "screens miss:" << names;
    }
    h.reset();
    // These hooks outlive the harness, so they are cleared to keep one test's links out of the
    // next.
    Fight_Links::Level_Map = nullptr;
    Fight_Links::Help_Show = nullptr;
    Fight_Links::Story_Show = nullptr;
    Meta_Links::Intro_Start = nullptr;
    Meta_Links::Help_Show = nullptr;
    Meta_Links::Shop_Layer = nullptr;
    Meta_Links::Shop_Open = nullptr;
    ALL_State_Reset();
    if (had_tz_) ::setenv("TZ", old_tz_.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

void Meta::Launch(double wallClock, float frame) {
    // The old game is torn down before its globals are reset under it.
    h.reset();
    ALL_State_Reset();
    // The title's own tests choose its intro and help pages themselves (stand-ins or none);
    // the real ones are tested with the story screens.
    const auto intro = Meta_Links::Intro_Start;
    const auto help = Meta_Links::Help_Show;
    Meta_Install_Links();
    Meta_Links::Intro_Start = intro;
    Meta_Links::Help_Show = help;
    testkit::BootOptions o;
    o.resources = LM_RESOURCES_DIR;
    o.saveDir = save.path();
    o.wallClock = wallClock;
    o.frame = frame;
    o.strictAssets = true;
    o.firstScene = [] { return HelloWorld::scene(); };
    h.reset(new testkit::Harness(o));
    h->step();
}

void Meta::Store_Int(const std::string& key, int value) {
    eng::KeyValueStore& s = eng::KeyValueStore::get();
    // Drops what memory still holds, so the file's values plus this one key are what gets written
    // back.
    s.clear();
    s.open(save.file("profile.kv"));
    s.setInt(key, value);
    ASSERT_TRUE(s.flush());
    s.clear();
}

void Meta::First_Run(double wallClock) {
    Launch(wallClock);
    ASSERT_TRUE(eng::KeyValueStore::get().flush());
    h.reset();
}

void Meta::Store_Stamp(double wallClock, int countdown) {
    const std::time_t t = static_cast<std::time_t>(wallClock);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: kEpoch is stored as 2026, 1, 1, 0, 0, 0.
    Store_Int("ALL_Time_Year", tm.tm_year + 1900);
    Store_Int("ALL_Time_Month", tm.tm_mon + 1);
    Store_Int("ALL_Time_Day", tm.tm_mday);
    Store_Int("ALL_Time_Hour", tm.tm_hour);
    Store_Int("ALL_Time_Min", tm.tm_min);
    Store_Int("ALL_Time_Sec", tm.tm_sec);
    Store_Int("ALL_Time_GetTiLi", countdown);
}

void Meta::To_Map() {
    ASSERT_TRUE(Title());
    Tap(Title()->Begin_Item);
    ASSERT_TRUE(h->runUntil([this] { return Map() && Map()->Is_Ready && h->scene() == Map()->getParent(); }, 5))
        << "the map never finished loading";
}

void Meta::Back_To_Title() {
    ASSERT_TRUE(Map() && Map()->Back_Menu);
    Tap(Map()->Back_Menu->getChildren()[0]);
    h->step();
    ASSERT_TRUE(Title());
    ASSERT_EQ(h->scene(), Title()->getParent());
}

void Meta::Tap_Level(int n) {
    // Levels count from 1 and the array from 0, so n must be at least 1.
    ASSERT_TRUE(Map() && Map()->Btn_GuanQia[n - 1]);
    Tap(Map()->Btn_GuanQia[n - 1]);
}

// Sprites 1, 5, 0 give 150; a null node or one child that is no digit gives -1 for the whole
// number.
int Digits_Of(const eng::Node* first, const std::string& pattern) {
    if (!first) return -1;
    auto digit = [&](const eng::Node* n) {
        const auto* s = dynamic_cast<const eng::Sprite*>(n);
        if (!s) return -1;
        const std::string& name = s->frameName().empty() ? s->imagePath() : s->frameName();
        for (int d = 0; d <= 9; ++d) {
            char want[64];
            std::snprintf(want, sizeof want, pattern.c_str(), d);
            // Only the end of the name is matched, so a pattern may omit the folder; the size test
            // keeps the subtraction from wrapping.
            if (name.size() >= std::string(want).size() &&
                name.compare(name.size() - std::string(want).size(), std::string::npos, want) == 0)
                return d;
        }
        return -1;
    };
    int value = digit(first);
    if (value < 0) return -1;
    for (const eng::Node* c : first->getChildren()) {
        const int d = digit(c);
        if (d < 0) return -1;
        value = value * 10 + d;
    }
    return value;
}

int Meta::Shown_Stamina() const {
    return Map() && Map()->TiLi_Num_Show && Map()->TiLi_Num_Show->isShownOnScreen()
               ? Digits_Of(Map()->TiLi_Num_Show, "Num/TiLi/%d.png")
               : -1;
}

int Meta::Shown_Gold() const {
    return Map() && Map()->Gold_Num_Show ? Digits_Of(Map()->Gold_Num_Show, "Score_%d.png") : -1;
}

// Empty means no map or a hidden clock, "?" an unexpected sprite.
std::string Meta::Shown_Countdown() const {
    const eng::Sprite* shown = Map() ? Map()->TiLi_Time_Show : nullptr;
    if (!shown || !shown->isShownOnScreen()) return "";
    if (shown->imagePath().find("Back/max.png") != std::string::npos) return "max";
    if (shown->frameName() != "Score_MH.png") return "?";
    // Children: the minute digits left of the colon, then the two second digits.
    std::string minutes, seconds;
    for (const eng::Node* c : shown->getChildren()) {
        const auto* s = dynamic_cast<const eng::Sprite*>(c);
        if (!s) return "?";
        const std::string& f = s->frameName();
        // "Score_7.png" has 11 characters and its digit at index 6.
        if (f.size() != 11 || f.compare(0, 6, "Score_") != 0) return "?";
        (s->getPositionX() < 0 ? minutes : seconds) += f[6];
    }
    // Minutes 9 and seconds 05 read "09:05".
    if (minutes.size() < 2) minutes = "0" + minutes;
    return minutes + ":" + seconds;
}

}  // namespace metakit
