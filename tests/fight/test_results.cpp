// Victory and defeat: rewards and saved progress (checked in the reloaded store), retries and
// their stamina rules, the stamina-short prompt, the way back to the map.
#include "FightKit.h"
#include "MetaKit.h"
#include "Names.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"

using namespace fightkit;

namespace {
// The three marks give one, two and three stars. The scores used below are chosen around them: 100
// gives none, 900 one, 1600 two and 2600 three.
Level Level_N(int id) {
    Level l;
    l.id = id;
    l.score[0] = 800;
    l.score[1] = 1500;
    l.score[2] = 2500;
    return l;
}
}  // namespace

// Win and Lose reach a result panel by the shortest way: Win sets the score and the end state by
// hand and calls Victory, while Lose lets a clock of one second run out. Their ASSERTs leave the
// helper but not the calling test.
class Results : public Fight {
protected:
    // Plays level `id` to a win with `score` (stars by 800 / 1500 / 2500).
    void Win(int id, int score) {
        Start_Playing(Level_N(id));
        Board()->Score_Num = score;
        // The state is set before Victory() is called, so the board is already over when the
        // result is worked out.
        Board()->End_State = Level_End::Won;
        Board()->Victory();
        ASSERT_EQ(Panel(), "victory");
    }
    // Plays level `id` to the defeat panel.
    void Lose(int id) {
        Level l = Level_N(id);
        // A level against the clock goes straight to the defeat panel, whereas a move level would
        // first offer extra moves.
        l.timed = true;
        l.mode = 2;
        l.seconds = 1;
        Start_Playing(l);
        ASSERT_TRUE(Step_Until([this] { return Panel() == "defeat"; }, 5));
    }
    eng::MenuItem* Button(eng::Node* panel, const char* look) {
        eng::MenuItem* b = Find_Button(panel, look);
        EXPECT_NE(b, nullptr) << look;
        return b;
    }
    // Presses and lets the director swap scenes.
    void Press_And_Swap(eng::MenuItem* b) {
        Press(b);
        // A new scene takes over while frames run, not inside the press, so let a few pass before
        // looking at the new level.
        Step(0.1);
    }
};

// Worked through: the best so far is 1 star and 2600 points give 3, so 2 new stars at 50 each turn
// 10 diamonds into 110. The replay then earns 2 stars, below the saved 3, and must change neither
// the balance nor the best.
TEST_F(Results, RewardIsFiftyDiamondsPerNewStarAcrossReplays) {
    My_SaveInt("GuanQia_20_Level", 1);
    ALL_Gold_Num = 10;
    Win(20, 2600);  // 3 stars over a best of 1
    EXPECT_EQ(metakit::Digits_Of(Hud()->Gold_Num_Show, "Score_%d.png"), 110) << "the HUD behind the panel shows the reward";
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_Gold_Num"), 110);
    EXPECT_EQ(Stored_Int("GuanQia_20_Level"), 3);
    // Retry after a win is free and rebuilds the level.
    C_Fight_Scene* first = Hud();
    Press_And_Swap(Button(Overlay()->Result_DiTu, "Again.png"));
    // The old scene's pointer is used for comparison alone. Waiting for a different HUD, a board
    // and IsBegin_Btn makes sure that the lines below act on the new level.
    ASSERT_TRUE(Step_Until([&] { return Hud() && Hud() != first && Board() && Board()->IsBegin_Btn; }));
    EXPECT_EQ(Board()->End_State, Level_End::Playing);
    Board()->Score_Num = 1600;  // 2 stars: nothing new
    Board()->End_State = Level_End::Won;
    Board()->Victory();
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_Gold_Num"), 110);
    EXPECT_EQ(Stored_Int("GuanQia_20_Level"), 3);
}

// A win is on disk by the time its panel is drawn: a game killed on the victory panel keeps
// the stars, the diamonds and the level passed.
TEST_F(Results, AWinIsOnDiskWhenItsPanelShows) {
    ALL_TiLi_Num = 3;
    Start_Playing(Level_N(20));
    Board()->Score_Num = 2600;
    // The end state is set first and a real swap follows, so the victory comes out of the board's
    // own course over the next frames and not from a direct call as in Win.
    Board()->End_State = Level_End::Won;
    Swap(2, 1, 0, -1);
    ASSERT_TRUE(Step_Until([this] { return Panel() == "victory"; }, 30));
    // A second store object reads the file itself. The shared store would answer from memory and
    // could hide a value that was not written yet.
    eng::KeyValueStore file;  // what a launch after a kill would read; nothing is flushed here
    file.open(store_file);
    EXPECT_EQ(file.getInt("GuanQia_20_Level"), 3);
    // Three new stars from a best of none: 3 * 50.
    EXPECT_EQ(file.getInt("ALL_Gold_Num"), 150);
    EXPECT_EQ(file.getInt("ALL_GuanQia_TongGuo"), 20);
    // The win gives one stamina back, 3 to 4.
    EXPECT_EQ(file.getInt("ALL_TiLi_Num"), 4);
    EXPECT_FALSE(eng::KeyValueStore::get().unsaved());
}

TEST_F(Results, VictoryWithNoStarStillGivesTheStaminaBackAndNoDiamonds) {
    ALL_TiLi_Num = 4;
    // 100 points are below the first mark of 800.
    Win(20, 100);
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_TiLi_Num"), 5);
    EXPECT_EQ(Stored_Int("ALL_Gold_Num"), 0);
    EXPECT_EQ(Stored_Int("GuanQia_20_Level"), 0);
    for (const auto& e : backend->effects) EXPECT_EQ(e.find("star_"), std::string::npos) << e;
}

// The highest level passed and the new-level flag only rise: an earlier level leaves them ...
TEST_F(Results, HighestLevelPassedAndTheNewLevelFlagStayForAnEarlierLevel) {
    ALL_GuanQia_TongGuo = 20;
    // Both the variables and the store are filled, because the checks read the store and an
    // earlier level is not expected to write these values.
    My_SaveInt("ALL_GuanQia_TongGuo", 20);
    ALL_NewUser_ZhiYing = 20;
    My_SaveInt("ALL_NewUser_ZhiYing", 20);
    Win(12, 900);
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_GuanQia_TongGuo"), 20);
    EXPECT_EQ(Stored_Int("ALL_NewUser_ZhiYing"), 20);
    EXPECT_EQ(ALL_IsOpenNew_GuanQia, 0);
}

// ... and the next level raises them.
TEST_F(Results, HighestLevelPassedAndTheNewLevelFlagRiseForTheNextLevel) {
    // Here just the variables are set, so a stored 21 below must have been written by this win.
    ALL_GuanQia_TongGuo = 20;
    ALL_NewUser_ZhiYing = 20;
    Win(21, 900);
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_GuanQia_TongGuo"), 21);
    EXPECT_EQ(Stored_Int("ALL_NewUser_ZhiYing"), 21);
    EXPECT_EQ(ALL_IsOpenNew_GuanQia, 1);
}

TEST_F(Results, RetryAfterALossIsFreeAndNeedsOneStamina) {
    ALL_TiLi_Num = 1;
    Lose(20);
    C_Fight_Scene* first = Hud();
    Press_And_Swap(Button(Overlay()->Result_DiTu, "Again.png"));
    ASSERT_TRUE(Step_Until([&] { return Hud() && Hud() != first && Board(); }));
    // The retry needs one stamina but takes none: the player still has 1 in the new level.
    EXPECT_EQ(ALL_TiLi_Num, 1);
}

TEST_F(Results, RetryAfterALossWithNoStaminaShowsThePromptAndComesBack) {
    ALL_TiLi_Num = 0;
    Lose(20);
    C_Fight_Scene* first = Hud();
    Press(Button(Overlay()->Result_DiTu, "Again.png"));
    Step(0.1);
    // The same scene pointer shows that no new level was built.
    EXPECT_EQ(Hud(), first) << "no restart";
    EXPECT_EQ(Panel(), "stamina_short");
    EXPECT_EQ(Overlay()->TiLi_BuZu_DiTu->imagePath(), "Back/TiLi_BuZu.png") << "none is left, and it says so";
    Press(Button(Overlay()->TiLi_BuZu_DiTu, "Back/BTN_No.png"));
    // The prompt leads back to the panel that opened it: the defeat panel here, the retry question
    // when it was opened from there.
    EXPECT_EQ(Panel(), "defeat");
}

// Two values part here: the variable restarts at 1800, while the store keeps the countdown from
// before, 1234.9 cut to 1234, next to the time of the defeat.
TEST_F(Results, DefeatAtFiveStaminaRestartsTheRegenerationClock) {
    ALL_TiLi_Num = 5;
    ALL_Time_GetTiLi = 1234.9f;
    Lose(20);
    EXPECT_FLOAT_EQ(ALL_Time_GetTiLi, 1800);
    int y, mo, d, h, mi, s;
    GetTime(y, mo, d, h, mi, s);
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_TiLi_Num"), 5);
    EXPECT_EQ(Stored_Int("ALL_Time_GetTiLi"), 1234) << "the countdown as it stood, whole seconds";
    EXPECT_EQ(Stored_Int("ALL_Time_Year"), y);
    EXPECT_EQ(Stored_Int("ALL_Time_Day"), d);
    EXPECT_EQ(Stored_Int("ALL_Time_Hour"), h);
    EXPECT_EQ(Stored_Int("ALL_Time_Min"), mi);
}

struct PauseRetryCase {
    const char* name;
    int stamina;
    bool restarts;
    int stamina_after;
    bool clock_restarted;
    // Rows that restart leave this out and get the default; the refused rows name the picture that
    // fits the stamina left.
    const char* prompt = "";  // the stamina-short prompt's picture when refused
};
// A retry out of a running level costs one stamina and needs at least 2, unlike the free one after
// a defeat. From 6 to 5 the clock starts at 1800; from 2 to 1 it must not be reset.
const PauseRetryCase kPauseRetry[] = {
    {"two_pays_one", 2, true, 1, false},
    {"six_pays_one_and_starts_the_clock", 6, true, 5, true},
    // The prompt tells the truth: one life is left, a retry needs more.
    {"one_is_refused", 1, false, 1, false, "Back/TiLi_BuZu_Again.png"},
    {"none_is_refused", 0, false, 0, false, "Back/TiLi_BuZu.png"},
};

class PauseRetry : public Results, public ::testing::WithParamInterface<PauseRetryCase> {};

TEST_P(PauseRetry, CostsOneStaminaAndIsRefusedAtOne) {
    const PauseRetryCase& c = GetParam();
    ALL_TiLi_Num = c.stamina;
    Start_Playing(Level_N(20));
    Tap({765, 445});
    ASSERT_EQ(Panel(), "pause");
    Press(Button(Overlay()->Pause_DiTu, "Pause_Again.png"));
    ASSERT_EQ(Panel(), "retry_confirm");
    // Remember the scene before confirming; the restart is recognised by a different one and the
    // refusal by the same one.
    C_Fight_Scene* first = Hud();
    Press_And_Swap(Button(Overlay()->Again_DiTu, "Back/BTN_Sure.png"));
    Reload_Store();
    if (c.restarts) {
        ASSERT_TRUE(Step_Until([&] { return Hud() && Hud() != first && Board(); }));
        EXPECT_EQ(Stored_Int("ALL_TiLi_Num"), c.stamina_after);
        EXPECT_FALSE(ALL_IsAgain) << "the new level scene clears the retry flag";
    } else {
        EXPECT_EQ(Hud(), first);
        EXPECT_EQ(Panel(), "stamina_short");
        EXPECT_EQ(Overlay()->TiLi_BuZu_DiTu->imagePath(), c.prompt);
        Press(Button(Overlay()->TiLi_BuZu_DiTu, "Back/BTN_No.png"));
        EXPECT_EQ(Panel(), "retry_confirm");
    }
    EXPECT_EQ(ALL_TiLi_Num, c.stamina_after);
    // Compares two truths, so it also fails when the clock was reset in a row that does not expect
    // it.
    EXPECT_EQ(ALL_Time_GetTiLi == 1800, c.clock_restarted);
}

INSTANTIATE_TEST_SUITE_P(Stamina, PauseRetry, ::testing::ValuesIn(kPauseRetry),
                         [](const auto& info) { return testkit::camelCase(info.param.name); });

TEST_F(Results, BackToTheMapSavesStaminaAndLeavesNothingBehind) {
    int built = 0;
    // Stands in for the map and counts how often it is asked for. Answering "no" first must not
    // build it, so one "yes" leaves the count at 1.
    Fight_Links::Level_Map = [&] {
        ++built;
        return eng::Scene::create();
    };
    ALL_TiLi_Num = 5;
    Start_Playing(Level_N(20));
    Tap({765, 445});
    Press(Button(Overlay()->Pause_DiTu, "Back/BTN_BackTo_GuanQiaChouse.png"));
    ASSERT_EQ(Panel(), "back_to_map");
    Press(Button(Overlay()->Back_TiShi_DiTu, "Back/BTN_No.png"));
    EXPECT_EQ(Panel(), "pause");
    Press(Button(Overlay()->Pause_DiTu, "Back/BTN_BackTo_GuanQiaChouse.png"));
    Press_And_Swap(Button(Overlay()->Back_TiShi_DiTu, "Back/BTN_Yes.png"));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(ALL_ThisScene, 2);
    // The level's layers are gone and nobody can reach them any more.
    EXPECT_EQ(Hud(), nullptr);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Board(), nullptr);
    // Run on for a second after the level has gone, so that anything still scheduled on its layers
    // would show up here.
    Step(1);
    Reload_Store();
    EXPECT_EQ(Stored_Int("ALL_TiLi_Num"), 5);
    EXPECT_FLOAT_EQ(ALL_Time_GetTiLi, 1800);
}

TEST_F(Results, LastLevelVictoryCloseStartsTheEndingStory) {
    int stories = 0, maps = 0;
    Fight_Links::Story_Show = [&](int dialogue) {
        // Returning true reports that the story was taken up; the map must then not be opened as
        // well.
        EXPECT_EQ(dialogue, 5);
        ++stories;
        return true;
    };
    Fight_Links::Level_Map = [&] {
        ++maps;
        return eng::Scene::create();
    };
    Win(60, 900);
    Press(Button(Overlay()->Result_DiTu, "Shout_Down.png"));
    EXPECT_EQ(stories, 1);
    EXPECT_EQ(maps, 0);
}

// The last level leads to the story after a win; after a defeat, closing the panel opens the map
// as for other levels.
TEST_F(Results, LastLevelDefeatCloseGoesToTheMap) {
    int maps = 0;
    Fight_Links::Level_Map = [&] {
        ++maps;
        return eng::Scene::create();
    };
    Lose(60);
    Press_And_Swap(Button(Overlay()->Result_DiTu, "Shout_Down.png"));
    EXPECT_EQ(maps, 1);
}

TEST_F(Results, ASecondResultIsIgnored) {
    Win(20, 900);
    eng::Sprite* panel = Overlay()->Result_DiTu;
    // Call the overlay directly, once with the opposite result and once with the same one. The
    // first panel has to stay, the very same object, or a reward could be shown twice.
    Overlay()->Defeated();
    Overlay()->Victory(3);
    EXPECT_EQ(Overlay()->Result_DiTu, panel);
    EXPECT_EQ(Panel(), "victory");
}

// Each round wins at once and restarts, so three scenes are torn down in a row. The wait for a new
// HUD and board keeps the next round from touching the old ones.
TEST_F(Results, RestartingManyTimesLeavesNoDanglingLayer) {
    Start_Playing(Level_N(20));
    for (int i = 0; i < 3; ++i) {
        C_Fight_Scene* before = Hud();
        Board()->End_State = Level_End::Won;
        Board()->Victory();
        Press_And_Swap(Button(Overlay()->Result_DiTu, "Again.png"));
        ASSERT_TRUE(Step_Until([&] { return Hud() && Hud() != before && Board() && Board()->IsBegin_Btn; }));
        Step(1);  // the new board plays; the old one is gone
    }
}

TEST_F(Results, ShopButtonsOpenTheRightPageAndHideThePanel) {
    std::vector<int> pages;
    Fight_Links::Shop_Show = [&](int page) {
        pages.push_back(page);
        return true;
    };
    ALL_TiLi_Num = 0;
    Lose(20);
    Press(Button(Overlay()->Result_DiTu, "GoShop.png"));
    // The defeat panel opens page 0, and the stamina prompt further down opens page 1.
    EXPECT_EQ(pages, std::vector<int>{0});
    EXPECT_FALSE(Overlay()->Result_DiTu->isVisible());
    Overlay()->Result_DiTu->setVisible(true);  // what the shop does when it closes
    Press(Button(Overlay()->Result_DiTu, "Again.png"));
    ASSERT_EQ(Panel(), "stamina_short");
    Press(Button(Overlay()->TiLi_BuZu_DiTu, "Back/BTN_Yes.png"));
    EXPECT_EQ(pages, (std::vector<int>{0, 1}));
    EXPECT_TRUE(Overlay()->IsTiLi_Shop);
    // With a shop to go to, the prompt is gone and its pointer cleared; the next test shows that
    // it stays when no shop opens.
    EXPECT_EQ(Overlay()->TiLi_BuZu_DiTu, nullptr);
}

// No Fight_Links::Shop_Show is set here, so both shop buttons must leave their panels in place.
// Hiding them would leave the player with nothing to press.
TEST_F(Results, WithoutAShopTheShopButtonsLeaveThePanelsAlone) {
    ALL_TiLi_Num = 0;
    Lose(20);
    Press(Button(Overlay()->Result_DiTu, "GoShop.png"));
    EXPECT_EQ(Panel(), "defeat");
    Press(Button(Overlay()->Result_DiTu, "Again.png"));
    Press(Button(Overlay()->TiLi_BuZu_DiTu, "Back/BTN_Yes.png"));
    EXPECT_EQ(Panel(), "stamina_short") << "the prompt stays so that \"no\" still leads back";
}
