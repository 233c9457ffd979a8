// The pause panel with its switches, the clock while paused, and the offer of five extra moves.
#include <fstream>
#include <sstream>

#include "FightKit.h"
#include "Names.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"
#include "fight/LevelRecording.h"
#include "fight/LevelScript.h"
#include "meta/Game_Entry.h"

using namespace fightkit;

// Shared helpers for a level that is paused or out of moves. Out_Of_Moves uses ASSERT macros,
// which return from the helper alone: the calling test carries on after such a failure.
class Pause : public Fight {
protected:
    eng::MenuItem* Button(eng::Node* panel, const char* look) {
        eng::MenuItem* b = Find_Button(panel, look);
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. When no button has this look, the failure names the picture and null is returned.
        EXPECT_NE(b, nullptr) << look;
        return b;
    }
    // A level against a clock of 60 s.
    static Level Timed_Level() {
        Level l;
        l.mode = 2;
        l.timed = true;
        l.seconds = 60;
        return l;
    }
    // A move level that has just run out of moves below the pass mark.
    void Out_Of_Moves() {
        Start_Playing(Level());
        // Wait until the board takes touches, so that the values set below are not written during
        // the opening.
        ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
        Board()->Score_Num = 10;
        Board()->Step_Num = 0;
        // Setting Step_Num by hand tells nobody. This call passes the new count to the HUD, and
        // the offer is open as soon as it returns.
        Hud()->Step_Count(0);
        ASSERT_EQ(Panel(), "extra_moves");
        ASSERT_TRUE(Hud()->IsPause);
    }
};

TEST_F(Pause, TimedLevelClockStopsWhilePausedAndRunsAgainAfter) {
    Start_Playing(Timed_Level());
    Step(1);
    EXPECT_LT(Hud()->Time_Num, 60.0f);
    // This point is the HUD's pause button; the other tests here tap the same place.
    Tap({765, 445});
    ASSERT_TRUE(Hud()->IsPause);
    // Taken after the tap, so that the time the tap itself needs does not count against the pause.
    const float before = Hud()->Time_Num;
    Step(3);
    EXPECT_FLOAT_EQ(Hud()->Time_Num, before);
    Press(Button(Overlay()->Pause_DiTu, "Back.png"));
    EXPECT_FALSE(Hud()->IsPause);
    EXPECT_EQ(Panel(), "none");
    Step(1);
    // One second of play takes one second off the clock, with 0.1 s allowed for the frames around
    // the button press.
    EXPECT_NEAR(Hud()->Time_Num, before - 1.0f, 0.1);
}

// The counterpart of the timed level above: here TiShi_Time must go on growing under the pause
// panel. Of the 2 s stepped, at least 1.9 have to arrive, which leaves a few frames of slack.
TEST_F(Pause, MoveLevelKeepsItsBoardUpdateRunningWhilePaused) {
    Start_Playing(Level());
    ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
    Tap({765, 445});
    ASSERT_TRUE(Hud()->IsPause);
    const float idle = Board()->TiShi_Time;
    Step(2);
    EXPECT_GT(Board()->TiShi_Time, idle + 1.9f);
}

TEST_F(Pause, PausingDisablesTheHudButtonsAndTheSecondPressUnpauses) {
    Start_Playing(Level());
    Tap({765, 445});
    ASSERT_TRUE(Hud()->IsPause);
    EXPECT_FALSE(Hud()->Pause_Menu->isEnabled());
    EXPECT_FALSE(Hud()->Help_Menu->isEnabled());
    // Silent toggles (no sender) never open or close the panel.
    Hud()->BTN_Pause(nullptr);
    EXPECT_FALSE(Hud()->IsPause);
    // The flag and the panel part ways here: the toggle without a sender clears IsPause and
    // enables the menu again, but the panel that the tap opened stays up.
    EXPECT_EQ(Panel(), "pause");
    EXPECT_TRUE(Hud()->Pause_Menu->isEnabled());
}

// The switch is looked up by its picture each time, because the picture follows the setting:
// Music_Open.png while music is on, Music_Down.png while it is off. Reloading the store after each
// press shows that the setting was saved and not just changed in memory.
TEST_F(Pause, MusicSwitchSavesAndStopsOrRestartsTheLevelsTrack) {
    Level l;
    l.id = 46;
    Start_Playing(l);
    Tap({765, 445});
    Press(Button(Overlay()->Pause_DiTu, "Music_Open.png"));
    EXPECT_FALSE(ALL_Music);
    ASSERT_FALSE(backend->music.empty());
    EXPECT_EQ(backend->music.back().action, "stop");
    Reload_Store();
    EXPECT_TRUE(eng::KeyValueStore::get().has("ALL_Music"));
    // The fallback is true, the opposite of what is expected, so an absent key could not pass for
    // a saved "off".
    EXPECT_FALSE(eng::KeyValueStore::get().getBool("ALL_Music", true));
    Press(Button(Overlay()->Pause_DiTu, "Music_Down.png"));
    EXPECT_TRUE(ALL_Music);
    EXPECT_EQ(backend->music.back().action, "play");
    // Switching on must bring back the track of level 46, not just any music.
    EXPECT_NE(backend->music.back().path.find("bgm_4.ogg"), std::string::npos);
    Reload_Store();
    EXPECT_TRUE(eng::KeyValueStore::get().getBool("ALL_Music"));
}

TEST_F(Pause, SoundSwitchClicksByTheOldValueAndSaves) {
    Start_Playing(Level());
    Tap({765, 445});
    // Drop the sounds of the tap that opened the panel, so that the count below covers the switch
    // alone.
    backend->effects.clear();
    eng::MenuItem* sound = Overlay()->Sound_Item;
    ASSERT_NE(sound, nullptr);
    Press(sound);
    EXPECT_FALSE(ALL_Sound);
    // Sound was on when the switch was pressed, so its click is still heard although the setting
    // is off afterwards.
    EXPECT_EQ(Effects_Named("Music/Sound/button.ogg"), 1);
    Reload_Store();
    EXPECT_TRUE(eng::KeyValueStore::get().has("ALL_Sound"));
    EXPECT_FALSE(eng::KeyValueStore::get().getBool("ALL_Sound", true));
    backend->effects.clear();
    // Ask the overlay for the item again instead of reusing the earlier pointer, so the test does
    // not rely on the first item outliving its press.
    Press(Overlay()->Sound_Item);
    EXPECT_TRUE(ALL_Sound);
    EXPECT_TRUE(backend->effects.empty()) << "switched on silently";
}

// No Fight_Links::Help_Show is set in this test, unlike the help test further down. The tap on the
// HUD's help button must then leave the level running, without a pause that no panel could end.
TEST_F(Pause, HelpWithoutHelpPagesDoesNothing) {
    Start_Playing(Level());
    Tap({765, 380});
    EXPECT_FALSE(Hud()->IsPause);
    EXPECT_EQ(Panel(), "none");
}

struct ExtraCase {
    const char* name;
    int diamonds;
    bool bought;
};
// The price is 1000: the first two rows stand on either side of it, and 5000 checks that the price
// is subtracted, leaving 4000, rather than the balance emptied.
const ExtraCase kExtra[] = {{"exactly_1000", 1000, true}, {"999", 999, false}, {"5000", 5000, true}};

class ExtraMoves : public Pause, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(ExtraMoves, CostAThousandDiamonds) {
    const ExtraCase& c = GetParam();
    // Set the balance before the offer opens, as a player would come to it.
    ALL_Gold_Num = c.diamonds;
    Out_Of_Moves();
    Press(Button(Overlay()->Step_ZengJia_DiTu, "Sure.png"));
    Reload_Store();
    if (c.bought) {
        EXPECT_EQ(Board()->Step_Num, 5);
        // The level counts as Lost while the offer is open; buying has to turn that back to
        // Playing, or the board would stay ended with five moves in hand.
        EXPECT_EQ(Board()->End_State, Level_End::Playing);
        EXPECT_TRUE(Board()->IsCanTouch);
        EXPECT_FALSE(Hud()->IsPause);
        EXPECT_TRUE(Hud()->Step_TiShi->isVisible());
        EXPECT_EQ(Panel(), "none");
        EXPECT_EQ(Stored_Int("ALL_Gold_Num"), c.diamonds - 1000);
    } else {
        // Too few diamonds lead to a second panel and change nothing else: the moves, the lost
        // state and the balance stay as they were. Its "no" returns to the offer, so the player
        // can still decline there.
        EXPECT_EQ(Panel(), "diamonds_short");
        EXPECT_EQ(Board()->Step_Num, 0);
        EXPECT_EQ(Board()->End_State, Level_End::Lost);
        EXPECT_EQ(ALL_Gold_Num, c.diamonds);
        Press(Button(Overlay()->Gold_BuZu_DiTu, "Back/BTN_No.png"));
        EXPECT_EQ(Panel(), "extra_moves");
    }
}

// GoogleTest accepts just letters, digits and underscores in these names and needs them distinct,
// so two rows must not turn into the same name.
INSTANTIATE_TEST_SUITE_P(Diamonds, ExtraMoves, ::testing::ValuesIn(kExtra),
                         [](const auto& info) { return testkit::camelCase(info.param.name); });

TEST_F(Pause, BoughtMovesCanRunOutAgainAndDecliningShowsTheDefeat) {
    // Enough for exactly one purchase. The second offer therefore opens with a balance of 0, which
    // shows that the offer itself does not depend on what the player can pay.
    ALL_Gold_Num = 1000;
    Out_Of_Moves();
    Press(Button(Overlay()->Step_ZengJia_DiTu, "Sure.png"));
    ASSERT_EQ(Board()->Step_Num, 5);
    Board()->Step_Num = 0;
    Hud()->Step_Count(0);
    EXPECT_EQ(Panel(), "extra_moves");
    Press(Button(Overlay()->Step_ZengJia_DiTu, "Back.png"));
    EXPECT_EQ(Panel(), "defeat");
}

TEST_F(Pause, HelpFromThePausePanelHidesThePanelAndKeepsThePause) {
    std::vector<bool> from_pause;
    // The callback writes to a local of this test by reference, so it must not be called after the
    // test has returned.
    Fight_Links::Help_Show = [&](bool p) {
        from_pause.push_back(p);
        return true;
    };
    Start_Playing(Level());
    Tap({765, 445});
    Press(Button(Overlay()->Pause_DiTu, "BTN_Help.png"));
    EXPECT_EQ(from_pause, std::vector<bool>{true});
    // The panel is hidden but not removed: Pause_DiTu still points to it while help is open.
    EXPECT_FALSE(Overlay()->Pause_DiTu->isVisible());
    EXPECT_TRUE(Hud()->IsPause);
    ASSERT_NE(Overlay()->Help_Dim, nullptr);
    EXPECT_EQ(Overlay()->Help_Dim->getZOrder(), 100);
}

// A hidden browser tab: the player comes back to the pause panel, never to a level that ran on
// or to a panel that was closed for them.
TEST_F(Pause, GoingToTheBackgroundInPlayOpensThePausePanelOnce) {
    Start_Playing(Timed_Level());
    // Opening the level may have made sounds; clear them so that the check for silence covers the
    // background pause alone.
    backend->effects.clear();
    Hud()->Pause_For_Background();
    EXPECT_TRUE(Hud()->IsPause);
    EXPECT_EQ(Panel(), "pause");
    EXPECT_FALSE(Hud()->Pause_Menu->isEnabled());
    EXPECT_TRUE(backend->effects.empty()) << "nobody pressed a button";
    const float clock = Hud()->Time_Num;
    Step(2);
    EXPECT_FLOAT_EQ(Hud()->Time_Num, clock) << "a time level's clock stops";
    // Hidden again while paused: still paused, still the panel (a toggle would unpause).
    Hud()->Pause_For_Background();
    EXPECT_TRUE(Hud()->IsPause);
    EXPECT_EQ(Panel(), "pause");
}

TEST_F(Pause, GoingToTheBackgroundLeavesTheOpeningAndOtherPanelsAlone) {
    Start(Level());  // the board slides in, the banner shows: pause cannot be pressed yet
    Step(0.2);
    Hud()->Pause_For_Background();
    EXPECT_FALSE(Hud()->IsPause);
    EXPECT_EQ(Panel(), "none");
    // This starts a fresh level and brings it to the offer, where IsPause is already true, so what
    // matters is that the offer is not replaced by the pause panel.
    Out_Of_Moves();  // the extra-moves offer is open and pause is off
    Hud()->Pause_For_Background();
    EXPECT_EQ(Panel(), "extra_moves");
}

// "Save replay" writes the level's record beside the profile; with a profile in memory there is
// no folder, and the panel says so.
TEST_F(Pause, SaveReplayWritesTheRecordBesideTheProfileAndSaysWhetherItDid) {
    for (const bool on_disk : {true, false}) {
        Start_Playing(Level(), {800, 480}, 11);
        // Switch the store after the level has started and before saving, so that the save finds
        // no folder.
        if (!on_disk) eng::KeyValueStore::get().openInMemory();
        ASSERT_TRUE(Step_Until([this] { return Board()->IsCanTouch; }));
        Tap({765, 445});
        ASSERT_TRUE(Hud()->IsPause);
        Press(Button(Overlay()->Pause_DiTu, "Save_Replay.png"));
        EXPECT_EQ(Find_Button(Overlay()->Pause_DiTu, "Save_Replay.png"), nullptr) << "one save per opening";
        const std::string told = on_disk ? "Replay_Saved.png" : "Replay_Not_Saved.png";
        bool shown = false;
        for (eng::Node* n : Overlay()->Pause_DiTu->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(n)) shown = shown || s->frameName() == told;
        EXPECT_TRUE(shown) << told;
        if (!on_disk) {
            EXPECT_EQ(Overlay()->Replay_File, "");
            continue;
        }
        const std::string file = Overlay()->Replay_File;
        // rfind with position 0 can match at the very start or nowhere, so this asks whether the
        // path begins with the folder and the level number.
        EXPECT_EQ(file.rfind(root->file("replays/level-20-"), 0), 0u) << file;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // The file has to be a prefix of the live record, not equal to it, since the record may
        // grow after the save.
        EXPECT_EQ(LevelRecording::Text().rfind(text.str(), 0), 0u) << "the record so far:\n" << text.str();
        EXPECT_NE(text.str().find("\nlevel 20\nseed 11\n"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find(" press 765 445\n"), std::string::npos) << "the pause button's tap: " << text.str();
    }
    LevelRecording::Reset();
}

// Going to the background pauses a level without any input: the record notes it, and the
// replay pauses the level before the same step.
TEST_F(Pause, GoingToTheBackgroundIsRecordedAndReplayedBeforeTheSameStep) {
    // The zero point of the recorded times, taken before the level is built.
    const unsigned built = eng::Director::get().frameCount();
    Start_Playing(Timed_Level());
    Game_Entry game;
    const unsigned next = eng::Director::get().frameCount() + 1;
    game.Went_To_Background();
    ASSERT_EQ(Panel(), "pause");
    const std::string text = LevelRecording::Text();
    const std::string line = "at " + LevelScript::Time_Text((next - built) / 60.0) + " background\n";
    EXPECT_NE(text.find(line), std::string::npos) << line << text;

    // A second level that has not been paused, so the panel can come from the replayed line alone.
    Start_Playing(Timed_Level());
    ASSERT_EQ(Panel(), "none");
    LevelScript replay;
    std::string error;
    ASSERT_TRUE(replay.Parse(line, error)) << error;
    // Step takes the level's time in seconds. One sixtieth less than the recorded time is one
    // frame early and must do nothing; the recorded time itself opens the panel.
    replay.Step((next - built) / 60.0 - 1.0 / 60);
    EXPECT_EQ(Panel(), "none") << "not a step early";
    replay.Step((next - built) / 60.0);
    EXPECT_EQ(Panel(), "pause");
    LevelRecording::Reset();
}
