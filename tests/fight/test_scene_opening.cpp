// The level screen's opening: loading, the letterbox for every window shape, and the mode
// banner that gates the board, the pause button and the help button.
#include <fstream>

#include "FightKit.h"
#include "fight/Fight_Links.h"
#include "fight/Fight_Services.h"
#include "fight/LevelScript.h"

using namespace fightkit;

namespace {
struct WindowCase {
    const char* name;
    eng::Size window;
    float scale;
    bool side_margins;
    float margin;
};
const WindowCase kWindows[] = {
    {"exact", {800, 480}, 1.0f, false, 0.0f},
    {"wide", {1600, 480}, 1.0f, true, 400.0f},
    {"tall", {800, 960}, 1.0f, false, 240.0f},
    {"tablet", {1024, 768}, 1.28f, false, 76.8f},
    {"phone", {1280, 720}, 1.5f, true, 40.0f},
};
}  // namespace

class Letterbox : public Fight, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Letterbox, ScalesUniformlyAndSplitsTheMargin) {
    const WindowCase& w = GetParam();
    Start_Playing(Level(), w.window);
    C_Fight_Scene* hud = Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->Window_Scale, w.scale);
    EXPECT_EQ(hud->Window_IsMoveX, w.side_margins);
    EXPECT_NEAR(hud->Window_Move, w.margin, 1e-3);
    const eng::Vec2 origin = w.side_margins ? eng::Vec2(w.margin, 0) : eng::Vec2(0, w.margin);
    EXPECT_NEAR(hud->Window_Node->getPositionX(), origin.x, 1e-3);
    EXPECT_NEAR(hud->Window_Node->getPositionY(), origin.y, 1e-3);
    // The overlay's containers carry the same frame, so a panel lands where the HUD is.
    ASSERT_NE(Overlay(), nullptr);
    for (eng::Node* n : {Overlay()->Up_Node, Overlay()->Down_Node}) {
        EXPECT_FLOAT_EQ(n->getScale(), w.scale);
        EXPECT_NEAR(n->getPositionX(), origin.x, 1e-3);
        EXPECT_NEAR(n->getPositionY(), origin.y, 1e-3);
    }
    // A design point maps to the same window pixel through the HUD and through the script
    // runner: the pause button is where a player (or a script) taps it.
    const eng::Vec2 pause = hud->Pause_Item->convertToWorldSpace(
        {hud->Pause_Item->getContentSize().width / 2, hud->Pause_Item->getContentSize().height / 2});
    const eng::Vec2 expected = LevelScript::Design_To_Window({765, 445});
    EXPECT_NEAR(pause.x, expected.x, 0.5);
    EXPECT_NEAR(pause.y, expected.y, 0.5);
    Tap({765, 445});
    EXPECT_TRUE(hud->IsPause);
    EXPECT_EQ(Panel(), "pause");
}

INSTANTIATE_TEST_SUITE_P(Windows, Letterbox, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fight, LoadingBuildsBoardAndOverlayAtTheLastButOneTextureAndTheHudAtTheLast) {
    Level level;
    Write_Level(level);
    backend = new eng::HeadlessBackend({800, 480});
    eng::Director::get().setBackend(backend);
    ALL_W = ALL_H = 1;
    ALL_Chouse_GuanQia = level.id;
    eng::Director::get().runWithScene(C_Fight_Scene::scene());
    ASSERT_TRUE(Step_Until([&] { return Hud() && Hud()->Load_Max > 1 && Hud()->Load_Count == Hud()->Load_Max; }));
    // Board, overlay and HUD in their drawing order on the scene root.
    const auto& layers = eng::Director::get().runningScene()->getChildren();
    ASSERT_GE(layers.size(), 3u);
    EXPECT_EQ(layers[0], Hud());
    EXPECT_EQ(layers[1], static_cast<eng::Node*>(Board()));
    EXPECT_EQ(layers[2], static_cast<eng::Node*>(Overlay()));
    EXPECT_EQ(Hud()->Load_Bar, nullptr);  // the bar is gone
    EXPECT_NE(Hud()->Star_Bar, nullptr);
    ASSERT_FALSE(backend->music.empty());
    EXPECT_EQ(backend->music.back().path.find("bgm_2.ogg") != std::string::npos, true);  // level 20
}

TEST_F(Fight, ARestartBeforeTheTexturesArriveLoadsOnlyTheNewScene) {
    Level level;
    Write_Level(level);
    Open_Window({800, 480});
    ALL_W = ALL_H = 1;
    ALL_Chouse_GuanQia = level.id;
    eng::Director::get().runWithScene(C_Fight_Scene::scene());
    C_Fight_Scene* first = Hud();
    // Built again before a single texture of the first build has arrived: the first scene's
    // textures must reach neither it (it is gone) nor the new one.
    eng::Director::get().replaceScene(C_Fight_Scene::scene());
    ASSERT_NE(Hud(), first);
    ASSERT_TRUE(Step_Until([&] { return Hud() && Hud()->Load_Max > 1 && Hud()->Load_Count == Hud()->Load_Max; }));
    Step(0.5);
    EXPECT_EQ(Hud()->Load_Count, Hud()->Load_Max);
    int boards = 0;
    for (eng::Node* n : eng::Director::get().runningScene()->getChildren())
        if (dynamic_cast<C_Fight_Layer*>(n)) ++boards;
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(Board()->getParent(), eng::Director::get().runningScene());
}

TEST_F(Fight, BannerGatesTheBoardThePauseAndTheHelpFor2point6Seconds) {
    int helps = 0;
    Fight_Links::Help_Show = [&](bool) {
        ++helps;
        return true;
    };
    Level level;
    Start(level);
    // The overlay shows the banner as soon as it exists; play begins 2.6 s later.
    const double shown = Now();
    ASSERT_FALSE(Board()->IsBegin);
    Step(2.5);
    EXPECT_FALSE(Board()->IsBegin);
    EXPECT_FALSE(Board()->IsBegin_Btn);
    Tap({765, 445});  // pause button: nothing yet
    EXPECT_FALSE(Hud()->IsPause);
    Tap({765, 380});  // help button: nothing yet
    EXPECT_EQ(helps, 0);
    EXPECT_FALSE(Hud()->IsPause);
    EXPECT_EQ(Panel(), "none");
    Swap(2, 1, 0, -1);  // the board takes no move yet
    EXPECT_EQ(Board()->Step_Num, level.steps);
    ASSERT_TRUE(Step_Until([this] { return Board()->IsBegin; }, 1));
    EXPECT_NEAR(Now() - shown, 2.6, 0.15);
    EXPECT_TRUE(Board()->IsBegin_Btn);
    Tap({765, 380});  // help from the HUD pauses silently
    EXPECT_EQ(helps, 1);
    EXPECT_TRUE(Hud()->IsPause);
    EXPECT_EQ(Panel(), "none");
    Hud()->BTN_Pause(nullptr);
    Tap({765, 445});
    EXPECT_TRUE(Hud()->IsPause);
    EXPECT_EQ(Panel(), "pause");
}

TEST_F(Fight, StoryLevelWithoutDialogueOpensWithItsBannerAndKeepsTheStoryUnseen) {
    Level level;
    level.id = 16;
    Start_Playing(level);
    EXPECT_TRUE(Board()->IsBegin);
    Reload_Store();
    EXPECT_FALSE(eng::KeyValueStore::get().getBool("ALL_Speak_IsTrue_1"));
}

struct ChapterCase {
    int level;
    const char* music;  // null: no music plays (it is switched off)
    const char* backdrop;
    bool music_on;
};

class Chapter : public Fight, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(Chapter, MusicAndBackdropFollowTheLevelsChapter) {
    const ChapterCase& c = GetParam();
    Level l;
    l.id = c.level;
    ALL_Music = c.music_on;
    Start(l);
    bool played = false;
    for (const auto& m : backend->music)
        if (m.action == "play") {
            played = true;
            if (c.music) {
                EXPECT_GE(m.path.size(), std::string(c.music).size());
                EXPECT_EQ(m.path.compare(m.path.size() - std::string(c.music).size(), std::string::npos, c.music), 0)
                    << m.path;
                EXPECT_TRUE(m.loop);
            }
        }
    EXPECT_EQ(played, c.music != nullptr);
    const eng::Node* back = nullptr;
    for (const eng::Node* n : Hud()->getChildren())
        if (n->getZOrder() == -1) back = n;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<const eng::Sprite*>(back)->imagePath(), c.backdrop);
}

INSTANTIATE_TEST_SUITE_P(Levels, Chapter,
                         ::testing::Values(ChapterCase{15, "Music/Music/bgm_1.ogg", "Picture/BackGround_1.png", true},
                                           ChapterCase{16, "Music/Music/bgm_2.ogg", "Picture/BackGround_2.png", true},
                                           ChapterCase{46, "Music/Music/bgm_4.ogg", "Picture/BackGround_4.png", true},
                                           ChapterCase{31, nullptr, "Picture/BackGround_3.png", false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
