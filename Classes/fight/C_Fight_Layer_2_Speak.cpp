// The story dialogue: two portraits with speech bubbles over the hidden board and HUD, each
// line typed a few bytes at a time, tapping to hurry the typing. Opening dialogues hand over
// to the mode banner and the board's slide-in; the closing dialogue of the last level leads
// to the level map.
#include <algorithm>
#include <cstring>
#include <string>

#include "board/C_Fight_Layer.h"
#include "common/Asset_Helpers.h"
#include "fight/C_Fight_Layer_2.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Services.h"
#include "level_data/XML_Speak_Load.h"

namespace {
const float kLineSpeed = 0.2f;  // seconds between typing steps at the start of a line
const float kLineHold = 0.8f;   // a finished line stays this long before the next one
const float kFontSize = 20;
const float kRowLeft = 25;    // rows start here in the bubble
const float kRowRight = 195;  // text stays left of this x in the bubble
const char* const kNameFont = "DejaVuSans-Bold.ttf";
const float kNameSize = 16;

// Bytes of the UTF-8 character that starts at `lead` (a stray continuation byte counts alone).
size_t Char_Bytes(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// One typing step's worth of text from `pos`: whole characters filling at most three bytes,
// and never less than one character; a space ends the step, so that every word starts one.
// The game's Chinese text types one character per step; narrower text types a few letters per
// step at the same pace, and a character is never cut.
size_t Step_Bytes(const char* text, size_t len, size_t pos) {
    size_t taken = 0;
    while (pos + taken < len) {
        const size_t n = std::min(Char_Bytes(static_cast<unsigned char>(text[pos + taken])),
                                  len - pos - taken);
        if (taken > 0 && taken + n > 3) break;
        taken += n;
        if (taken >= 3 || text[pos + taken - 1] == ' ') break;
    }
    return taken;
}

bool Is_Narrow(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// The word of narrow letters that starts at `pos`, or "" when none starts there (inside a
// word, at a space, or in wide text, which wraps character by character).
std::string Word_At(const char* text, size_t len, size_t pos) {
    if (pos > 0 && text[pos - 1] != ' ') return "";
    size_t end = pos;
    while (end < len && text[end] != ' ') ++end;
    std::string word(text + pos, end - pos);
    return Is_Narrow(word) ? word : "";
}

eng::Label* Black_Text(const std::string& text) {
    eng::Label* l = eng::Label::create(text, "Arial", kFontSize);
    l->setAnchorPoint({0, 1});
    l->setColor({0, 0, 0});
    return l;
}
}  // namespace

void C_Fight_Layer_2::Speak_Show() {
    Speak_Pos = 0;
    Speak_Speed = kLineSpeed;
    C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
    C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
    if (hud && hud->UI_Node) hud->UI_Node->setVisible(false);
    if (board && board->Board_Node) board->Board_Node->setVisible(false);
    if (Result_DiTu) Result_DiTu->setVisible(false);

    std::strncpy(Speak_Str, ALL_XML_Speak.Get_Str(Speak_Line), sizeof Speak_Str - 1);
    Speak_Str[sizeof Speak_Str - 1] = '\0';
    Speak_ID = ALL_XML_Speak.Get_Name_ID(Speak_Line);
    // The name has a plate of its own above the bubble: the words start at the row's start.
    Speak_Point = eng::Vec2(kRowLeft, 150);

    if (!Speaker_1) {
        scheduleUpdate();
        Speaker_1 = common::File_Sprite("Back/Speaker_1.png");
        Speaker_1->setPosition(82, 104);
        if (Up_Node) Up_Node->addChild(Speaker_1, 1);
        Speak_Kuang_1 = common::File_Sprite("Back/Speak_Kuang.png");
        Speak_Kuang_1->setAnchorPoint({0, 0});
        Speak_Kuang_1->setPosition(160, 200);
        Speaker_1->addChild(Speak_Kuang_1);
        Speaker_2 = common::File_Sprite("Back/Speaker_2.png");
        Speaker_2->setPosition(718, 104);
        if (Up_Node) Up_Node->addChild(Speaker_2, 1);
        Speak_Kuang_2 = common::File_Sprite("Back/Speak_Kuang.png");
        Speak_Kuang_2->setFlipX(true);
        Speak_Kuang_2->setAnchorPoint({1, 0});
        Speak_Kuang_2->setPosition(0, 200);
        Speaker_2->addChild(Speak_Kuang_2);
    } else {
        Speak_Kuang_1->removeAllChildren();
        Speak_Kuang_2->removeAllChildren();
    }

    eng::Sprite* speaking = Speak_ID == 1 ? Speak_Kuang_1 : Speak_Kuang_2;
    Speak_Kuang_1->setVisible(Speak_ID == 1);
    Speak_Kuang_2->setVisible(Speak_ID != 1);
    Name_Plate(speaking, ALL_XML_Speak.Get_Name(Speak_Line), Speak_ID == 1);
}

void C_Fight_Layer_2::Name_Plate(eng::Sprite* bubble, const std::string& who, bool left) {
    // On the bubble's top edge, over the side of the speaker's portrait; a long name widens
    // the plate rather than leaving it.
    eng::Sprite* plate = common::File_Sprite(left ? "Back/Speak_Name_1.png" : "Back/Speak_Name_2.png");
    plate->setPosition(left ? 72 : 138, 177);
    bubble->addChild(plate, 3);
    eng::Label* name = eng::Label::create(who, kNameFont, kNameSize);
    name->setColor({255, 255, 255});
    const eng::Size plateSize = plate->getContentSize(), nameSize = name->getContentSize();
    const float room = plateSize.width - 20;
    if (nameSize.width > room && room > 0) plate->setScaleX(nameSize.width / room);
    name->setScaleX(1 / plate->getScaleX());
    name->setPosition(plateSize.width / 2, plateSize.height / 2 + 1);
    plate->addChild(name, 1);
}

void C_Fight_Layer_2::Speak_Show_2() {
    if (!Speaker_1) return;
    const size_t len = std::strlen(Speak_Str);
    const size_t pos = static_cast<size_t>(std::max(Speak_Pos, 0));
    if (pos < len) {
        const size_t n = Step_Bytes(Speak_Str, len, pos);
        Speak_Pos = static_cast<int>(pos + n);
        const std::string piece(Speak_Str + pos, n);
        eng::Label* text = Black_Text(piece);
        // A wide character takes its 20-unit cell; narrow letters take their own width.
        const float w = Is_Narrow(piece) ? text->getContentSize().width
                                         : std::max(20.0f, text->getContentSize().width);
        // A word (or a piece) that does not fit the room left on the row starts the next row.
        const std::string word = Word_At(Speak_Str, len, pos);
        // Spaces never wrap: the word after them does.
        float need = piece.find_first_not_of(' ') == std::string::npos ? 0 : w;
        if (!word.empty()) {
            const float ww = Black_Text(word)->getContentSize().width;
            if (ww <= kRowRight - kRowLeft) need = std::max(need, ww);
        }
        if (Speak_Point.x > kRowLeft && Speak_Point.x + need > kRowRight) Speak_Point = {kRowLeft, Speak_Point.y - 20};
        text->setPosition(Speak_Point);
        (Speak_ID == 1 ? Speak_Kuang_1 : Speak_Kuang_2)->addChild(text, 2);
        Speak_Point.x += w;
        // A row of wide characters is full at x 185; narrow words wrap by the check above.
        if (!Is_Narrow(piece) && Speak_Point.x >= 185) Speak_Point = {kRowLeft, Speak_Point.y - 20};
        return;
    }

    // The whole line has been read: the next one, or the end of the dialogue.
    Speak_Line += 1;
    if (Speak_Line < ALL_XML_Speak.Get_V_Size()) {
        Speak_Show();
        return;
    }
    const bool closing = ALL_Chouse_GuanQia == 60;
    if (!closing) {
        MoShi_TiShi(ALL_XML_Scene.Get_IsRongHe() ? Banner_RongHe : ALL_XML_Scene.Get_MoShi());
        C_Fight_Scene* hud = C_Fight_Scene::Get_FightScene_This();
        C_Fight_Layer* board = C_Fight_Layer::Get_FightLayer_This();
        if (hud && hud->UI_Node) hud->UI_Node->setVisible(true);
        if (board && board->Board_Node) board->Board_Node->setVisible(true);
        if (board) board->Begin_Action();
    }
    unscheduleUpdate();
    Speaker_1->removeFromParent();
    Speaker_2->removeFromParent();
    Speaker_1 = Speaker_2 = Speak_Kuang_1 = Speak_Kuang_2 = nullptr;
    setTouchEnabled(false);
    ALL_XML_Speak.Speak_XML_Load_Clear();
    if (closing) Go_To_Level_Map();
}

void C_Fight_Layer_2::update(float dt) {
    // Runs only while a dialogue is shown: the typing timer.
    if (!Speaker_1) return;
    Speak_Time += dt;
    if (Speak_Time < Speak_Speed) return;
    if (static_cast<size_t>(Speak_Pos) < std::strlen(Speak_Str)) {
        Speak_Time = 0;
        Speak_Show_2();
    } else if (Speak_Time > kLineHold) {
        Speak_Time = 0;
        Speak_Show_2();
    }
}

void C_Fight_Layer_2::onTouchesBegan(const std::vector<eng::Touch>& /*touches*/) {
    // Each tap hurries the typing of the current line; the next line starts at the usual pace.
    if (!Speaker_1) return;
    Speak_Speed -= 0.1f;
    if (Speak_Speed < 0.001f) Speak_Speed = 0;
}

bool C_Fight_Layer_2::onNav(eng::Nav move) {
    if (!Speaker_1 || move != eng::Nav::Pick) return false;
    onTouchesBegan({});
    return true;
}
