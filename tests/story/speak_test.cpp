// The story dialogue that opens the first level of a chapter and closes the last level.
#include "StoryKit.h"
#include "common/AllState.h"
#include "level_data/XML_Speak_Load.h"

using namespace storykit;

namespace {
const char* const kTwoLines =
    "<Speak><Speak_2>"
    "<Speak_Str NameID=\"1\" Name=\"Pip\" Str=\"一二三四五六七八九十\"/>"
    "<Speak_Str NameID=\"2\" Name=\"Fern\" Str=\"abcdefghi\"/>"
    "</Speak_2></Speak>";

fightkit::Level Level_Number(int id) {
    fightkit::Level l;
    l.id = id;
    return l;
}
}  // namespace

TEST_F(Story, TheFirstLevelOpensWithItsDialogueThenTheBannerAndTheSlideAndOnlyOnce) {
    Start(Level_Number(1));
    C_Fight_Layer_2* overlay = Overlay();
    ASSERT_NE(overlay->Speaker_1, nullptr) << "level 1 opens with its dialogue";
    EXPECT_FALSE(Hud()->UI_Node->isVisible());
    EXPECT_FALSE(Board()->Board_Node->isVisible());
    EXPECT_FALSE(Banner());
    EXPECT_TRUE(overlay->isTouchEnabled());
    // The flag is written as the dialogue starts, and it survives a restart of the game.
    Reload_Store();
    EXPECT_TRUE(eng::KeyValueStore::get().getBool("ALL_Speak_IsTrue_0"));
    EXPECT_FALSE(eng::KeyValueStore::get().getBool("ALL_Speak_IsTrue_1"));

    bool together = false, pausable = false;
    ASSERT_TRUE(Step_Until(
        [&] {
            if (overlay->Speaker_1 && Banner()) together = true;
            if (overlay->Speaker_1 && Board()->IsBegin_Btn) pausable = true;
            return overlay->Speaker_1 == nullptr;
        },
        200));
    EXPECT_FALSE(together) << "the banner waits for the end of the dialogue";
    EXPECT_FALSE(pausable) << "the board does not start during the dialogue";
    EXPECT_TRUE(Banner());
    EXPECT_TRUE(Hud()->UI_Node->isVisible());
    EXPECT_TRUE(Board()->Board_Node->isVisible());
    EXPECT_GT(Board()->Board_Node->getPositionY(), 500) << "the board slides in from above";
    EXPECT_FALSE(overlay->isTouchEnabled());
    EXPECT_EQ(ALL_XML_Speak.Get_V_Size(), 0) << "the dialogue's texts are dropped";
    EXPECT_EQ(Find_Look(overlay->Up_Node, "Back/Speaker_1.png"), nullptr);
    ASSERT_TRUE(Step_Until([&] { return Board()->IsBegin_Btn; }, 10));

    // Played again in a later run: straight to the banner, the board already in place.
    Reload_Store();
    Replay();
    EXPECT_EQ(Overlay()->Speaker_1, nullptr);
    EXPECT_TRUE(Banner());
    EXPECT_TRUE(Hud()->UI_Node->isVisible());
    const float y = Board()->Board_Node->getPositionY();
    Step(0.3);
    EXPECT_FLOAT_EQ(Board()->Board_Node->getPositionY(), y);
}

TEST_F(Story, EachDialogueLevelHasItsOwnFlag) {
    const struct {
        int level;
        const char* key;
    } cases[] = {{16, "ALL_Speak_IsTrue_1"}, {31, "ALL_Speak_IsTrue_2"}, {46, "ALL_Speak_IsTrue_3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Start(Level_Number(c.level));
        EXPECT_NE(Overlay()->Speaker_1, nullptr);
        EXPECT_TRUE(eng::KeyValueStore::get().getBool(c.key));
    }
    // A level that is not a chapter's first opens with its banner.
    Start(Level_Number(2));
    EXPECT_EQ(Overlay()->Speaker_1, nullptr);
    EXPECT_TRUE(Banner());
}

TEST_F(Story, LinesAreTypedOnAClockThatTapsHurry) {
    Write_Speak(kTwoLines);
    Start(Level_Number(16));
    C_Fight_Layer_2* overlay = Overlay();
    ASSERT_NE(overlay->Speaker_1, nullptr);
    EXPECT_TRUE(overlay->Speak_Kuang_1->isVisible());
    EXPECT_FALSE(overlay->Speak_Kuang_2->isVisible());

    // One character every 0.2 s at first.
    std::vector<double> at;
    size_t shown = Typed(overlay->Speak_Kuang_1).size();
    while (at.size() < 3 && Now() < 10) {
        Frame();
        const size_t now = Typed(overlay->Speak_Kuang_1).size();
        if (now != shown) at.push_back(Now());
        shown = now;
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[1] - at[0], 0.2, kFrame + 1e-6);
    EXPECT_NEAR(at[2] - at[1], 0.2, kFrame + 1e-6);
    EXPECT_EQ(Typed(overlay->Speak_Kuang_1), "一二三");

    // Each tap takes 0.1 s off; two bring it to one character a frame, more change nothing.
    Tap({400, 240});
    EXPECT_NEAR(overlay->Speak_Speed, 0.1f, 1e-6);
    Tap({400, 240});
    Tap({400, 240});
    EXPECT_EQ(overlay->Speak_Speed, 0.0f);
    const size_t before = Typed(overlay->Speak_Kuang_1).size();
    Frame();
    Frame();
    EXPECT_EQ(Typed(overlay->Speak_Kuang_1).size(), before + 6) << "two frames, two characters";

    // The row holds the characters at x 25 to 165, then goes on at x 25 one row lower.
    ASSERT_TRUE(Step_Until([&] { return Typed(overlay->Speak_Kuang_1) == "一二三四五六七八九十"; }, 2));
    const std::vector<eng::Vec2> expected = {{25, 150},  {45, 150},  {65, 150}, {85, 150}, {105, 150},
                                             {125, 150}, {145, 150}, {165, 150}, {25, 130}, {45, 130}};
    EXPECT_EQ(Typed_At(overlay->Speak_Kuang_1), expected);

    // The whole line stays 0.8 s, then the other speaker's line starts at the usual pace.
    const double done = Now();
    ASSERT_TRUE(Step_Until([&] { return overlay->Speak_Line == 1; }, 2));
    EXPECT_NEAR(Now() - done, 0.8, 2 * kFrame);
    EXPECT_FLOAT_EQ(overlay->Speak_Speed, 0.2f);
    EXPECT_FALSE(overlay->Speak_Kuang_1->isVisible());
    EXPECT_TRUE(overlay->Speak_Kuang_2->isVisible());
    EXPECT_EQ(Typed(overlay->Speak_Kuang_1), "") << "the previous line is cleared";

    // Narrower text types three bytes a step, each piece placed after the one before.
    ASSERT_TRUE(Step_Until([&] { return Typed(overlay->Speak_Kuang_2) == "abcdefghi"; }, 3));
    const std::vector<eng::Vec2> narrow = {{25, 150}, {55, 150}, {85, 150}};
    EXPECT_EQ(Typed_At(overlay->Speak_Kuang_2), narrow);
    EXPECT_FALSE(Banner());
    ASSERT_TRUE(Step_Until([&] { return overlay->Speaker_1 == nullptr; }, 2));
    EXPECT_TRUE(Banner());
}

TEST_F(Story, AMissingDialogueOpensTheLevelWithItsBanner) {
    Write_Speak("<Speak></Speak>");
    Start(Level_Number(31));
    EXPECT_EQ(Overlay()->Speaker_1, nullptr);
    EXPECT_TRUE(Banner());
    EXPECT_FALSE(Overlay()->isTouchEnabled());
    EXPECT_FALSE(eng::KeyValueStore::get().getBool("ALL_Speak_IsTrue_2"));
    EXPECT_TRUE(Hud()->UI_Node->isVisible());
}

TEST_F(Story, WinningTheLastLevelEndsOnTheMapAfterTheClosingDialogue) {
    // Both ways off the victory panel that lead towards the map: next and close.
    for (const char* button : {"Next.png", "Shout_Down.png"}) {
        SCOPED_TRACE(button);
        map_scene = nullptr;
        Start_Playing(Level_Number(60));
        C_Fight_Layer_2* overlay = Overlay();
        overlay->Victory(3);
        ASSERT_NE(overlay->Result_DiTu, nullptr);
        Press(Find_Button(overlay->Result_DiTu, button));
        ASSERT_NE(overlay->Speaker_1, nullptr) << "the closing dialogue plays first";
        EXPECT_FALSE(overlay->Result_DiTu->isVisible());
        EXPECT_FALSE(Hud()->UI_Node->isVisible());
        EXPECT_EQ(map_scene, nullptr);
        ASSERT_TRUE(Step_Until([&] { return overlay->Speaker_1 == nullptr; }, 200));
        EXPECT_FALSE(Banner()) << "the last dialogue leads to the map, not to a banner";
        EXPECT_EQ(ALL_ThisScene, 2);
        ASSERT_NE(map_scene, nullptr);
        Frame();
        EXPECT_EQ(eng::Director::get().runningScene(), map_scene);
    }
}

namespace {
// The name plate in a bubble and the name on it.
eng::Sprite* Plate(eng::Node* bubble, const char* picture) { return static_cast<eng::Sprite*>(Find_Look(bubble, picture)); }
eng::Label* Name_On(eng::Node* plate) {
    for (eng::Node* c : plate ? plate->getChildren() : std::vector<eng::Node*>{})
        if (std::string(c->typeName()) == "Label") return static_cast<eng::Label*>(c);
    return nullptr;
}
float World_Width(const eng::Node* n) {
    return n->convertToWorldSpace({n->getContentSize().width, 0}).x - n->convertToWorldSpace({0, 0}).x;
}
}  // namespace

TEST_F(Story, NarrowTextWrapsWholeWords) {
    Write_Speak(
        "<Speak><Speak_3>"
        "<Speak_Str NameID=\"2\" Name=\"Fern\" Str=\"aaaaaa bbbbbbbbbbbb\"/>"
        "</Speak_3></Speak>");
    Start(Level_Number(31));
    C_Fight_Layer_2* overlay = Overlay();
    ASSERT_NE(overlay->Speaker_1, nullptr);
    ASSERT_TRUE(Step_Until([&] { return Typed(overlay->Speak_Kuang_2) == "aaaaaa bbbbbbbbbbbb"; }, 5));
    // "bbbbbbbbbbbb" does not fit after "aaaaaa " on the first row, so all of it goes one row down.
    const std::vector<eng::Vec2> at = {{25, 150}, {55, 150}, {85, 150}, {25, 130}, {55, 130}, {85, 130}, {115, 130}};
    EXPECT_EQ(Typed_At(overlay->Speak_Kuang_2), at);
}

// The speaker's name is not one of the words: it rides on a plate of the speaker's colour at the
// top of the bubble, in bold white, and a long name widens the plate instead of pushing the words.
TEST_F(Story, TheSpeakersNameRidesOnItsOwnPlateAboveTheWords) {
    Write_Speak(
        "<Speak><Speak_3>"
        "<Speak_Str NameID=\"2\" Name=\"Fern\" Str=\"abc\"/>"
        "<Speak_Str NameID=\"1\" Name=\"Great Grandmother\" Str=\"xyz\"/>"
        "</Speak_3></Speak>");
    Start(Level_Number(31));
    C_Fight_Layer_2* overlay = Overlay();
    ASSERT_NE(overlay->Speaker_1, nullptr);
    struct Line { eng::Sprite* bubble; const char* plate; const char* other_plate; const char* name; const char* words; };
    for (const Line& l : {Line{overlay->Speak_Kuang_2, "Back/Speak_Name_2.png", "Back/Speak_Name_1.png", "Fern", "abc"},
                          Line{overlay->Speak_Kuang_1, "Back/Speak_Name_1.png", "Back/Speak_Name_2.png",
                               "Great Grandmother", "xyz"}}) {
        SCOPED_TRACE(l.name);
        ASSERT_TRUE(Step_Until([&] { return Typed(l.bubble) == l.words; }, 5));
        eng::Sprite* plate = Plate(l.bubble, l.plate);
        ASSERT_TRUE(plate) << "the name has a plate";
        EXPECT_EQ(Plate(l.bubble, l.other_plate), nullptr) << "in the speaker's own colour";
        eng::Label* name = Name_On(plate);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->getString(), l.name);
        EXPECT_EQ(name->fontName(), "DejaVuSans-Bold.ttf");
        EXPECT_FALSE(name->getColor() == (eng::Color3{0, 0, 0})) << "not the black of the words";
        EXPECT_LE(World_Width(name), World_Width(plate) - 10) << "the name fits its plate";
        EXPECT_EQ(Typed_At(l.bubble).at(0), eng::Vec2(25, 150)) << "the words start at the row's start";
        // The plate stands above the first row of words (labels hang from their top edge).
        const float row_top = l.bubble->convertToWorldSpace({0, 150}).y;
        EXPECT_GE(plate->convertToWorldSpace({0, 0}).y, row_top);
        for (eng::Node* c : l.bubble->getChildren())
            EXPECT_FALSE(std::string(c->typeName()) == "Label" && static_cast<eng::Label*>(c)->getString() == l.name)
                << "the name is not typed among the words";
    }
}
