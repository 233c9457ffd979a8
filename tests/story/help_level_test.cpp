// The help pages in a level: from the HUD's help button they pause play and closing resumes
// it; from the pause panel closing returns to the pause panel, still paused.
#include "StoryKit.h"
#include "meta/C_Help_Layer.h"

using namespace storykit;

namespace {
C_Help_Layer* Help() { return C_Help_Layer::Get_Help_This(); }
}  // namespace

TEST_F(Story, HelpFromThePausePanelReturnsToIt) {
    Start_Playing(fightkit::Level());
    // The help layer is in the scene from the start, hidden, so these tests follow its visibility
    // and flags, not its creation.
    ASSERT_NE(Help(), nullptr);
    EXPECT_EQ(Help()->getParent(), eng::Director::get().runningScene());
    EXPECT_FALSE(Help()->isVisible());
    Tap({765, 445});  // pause
    C_Fight_Layer_2* overlay = Overlay();
    ASSERT_NE(overlay->Pause_DiTu, nullptr);
    Press(Find_Button(overlay->Pause_DiTu, "BTN_Help.png"));
    EXPECT_TRUE(Help()->isVisible());
    // Tells the two ways in apart: it is false when help is opened from the HUD, where closing
    // resumes play instead.
    EXPECT_TRUE(Help()->IsFrom_Pause);
    EXPECT_FALSE(overlay->Pause_DiTu->isVisible());
    EXPECT_NE(overlay->Help_Dim, nullptr);

    // Paging works over the level as on the title.
    const eng::Vec2 from(450, 200);
    // A drag of 100 to the left, from x 450 to 350, turns page 1 into page 2. Each touch event
    // gets a frame of its own.
    eng::Director::get().touchBegan(0, from);
    Frame();
    eng::Director::get().touchMoved(0, {from.x - 100, from.y});
    Frame();
    eng::Director::get().touchEnded(0, {from.x - 100, from.y});
    Frame();
    EXPECT_EQ(Help()->Page_Num, 2);

    Press(Find_Button(Help(), "Help_ShoutDown.png"));
    EXPECT_FALSE(Help()->isVisible());
    EXPECT_TRUE(overlay->Pause_DiTu->isVisible()) << "back on the pause panel";
    EXPECT_TRUE(Hud()->IsPause);
    EXPECT_EQ(overlay->Help_Dim, nullptr);
}

TEST_F(Story, HelpFromTheHudPausesAndClosingResumes) {
    Start_Playing(fightkit::Level());
    // Play has to be running here, or the pause seen below would prove nothing about the help
    // button.
    ASSERT_FALSE(Hud()->IsPause);
    Press(Hud()->Help_Item);
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_FALSE(Help()->IsFrom_Pause);
    EXPECT_TRUE(Hud()->IsPause);
    EXPECT_EQ(Overlay()->Pause_DiTu, nullptr) << "no pause panel behind the help pages";
    EXPECT_FALSE(Hud()->Pause_Menu->isEnabled());
    Press(Find_Button(Help(), "Help_ShoutDown.png"));
    EXPECT_FALSE(Help()->isVisible());
    EXPECT_FALSE(Hud()->IsPause);
    EXPECT_TRUE(Hud()->Pause_Menu->isEnabled());
    EXPECT_EQ(Overlay()->Help_Dim, nullptr);
}

TEST_F(Story, HelpDoesNothingDuringTheOpeningDialogue) {
    fightkit::Level level;
    level.id = 1;
    Start(level);
    // Without a speaker up, the checks below would say nothing about the dialogue.
    ASSERT_NE(Overlay()->Speaker_1, nullptr);
    // Calling the handler directly bypasses the button, so BTN_Help itself has to refuse, whether
    // or not the button could be reached.
    Hud()->BTN_Help(Hud()->Help_Item);
    EXPECT_FALSE(Help()->isVisible());
    EXPECT_FALSE(Hud()->IsPause);
}
