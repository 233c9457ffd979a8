/*
 * Checks the loaders of dialogues, tutorial texts and map button positions against small XML files
 * written by each test. The two text loaders replace their lines at each load, and a load that
 * finds nothing leaves them empty. The button loader works the other way round: it keeps its first
 * successful read and goes back to the file only while none has succeeded.
 */
#include <gtest/gtest.h>

#include "ResourceDir.h"
#include "level_data/XML_GuanQiaChouse_BtnPoint_Load.h"
#include "level_data/XML_Speak_Load.h"
#include "level_data/XML_ZhiYing_Load.h"

namespace {

// The texts go in unescaped, so a quote, an ampersand or a less-than sign in them would break the
// XML.
std::string Speak_Line(int nameId, const std::string& name, const std::string& str) {
    return "<Speak_Str NameID=\"" + std::to_string(nameId) + "\" Name=\"" + name + "\" Str=\"" +
           str + "\"/>";
}

std::string Speak_File() {
    std::string one, two;
    for (int i = 0; i < 5; ++i) one += Speak_Line(i % 2 + 1, "Hero", "line " + std::to_string(i));
    for (int i = 0; i < 3; ++i) two += Speak_Line(3, "Boss", "taunt " + std::to_string(i));
    return "<Speak><Speak_1>" + one + "</Speak_1><Speak_2>" + two + "</Speak_2></Speak>";
}

}  // namespace

using Dialogue = ResourceDir;

TEST_F(Dialogue, ReloadingReplacesTheLines) {
    Write("Speak.xml", Speak_File());
    XML_Speak_Load speak;
    speak.XML_Speaker_Load(1);
    ASSERT_EQ(speak.Get_V_Size(), 5);
    EXPECT_STREQ(speak.Get_Name(0), "Hero");
    EXPECT_STREQ(speak.Get_Str(4), "line 4");
    EXPECT_EQ(speak.Get_Name_ID(1), 2);
    speak.XML_Speaker_Load(2);
    ASSERT_EQ(speak.Get_V_Size(), 3);
    EXPECT_STREQ(speak.Get_Str(2), "taunt 2");
    // The first dialogue had a line at this index, so a leftover would show up here.
    EXPECT_STREQ(speak.Get_Str(3), "");  // beyond the dialogue
    EXPECT_EQ(speak.Get_Name_ID(-1), 0);
    speak.Speak_XML_Load_Clear();
    EXPECT_EQ(speak.Get_V_Size(), 0);
}

TEST_F(Dialogue, AbsentDialoguesAndBrokenFilesLoadNoLines) {
    XML_Speak_Load speak;
    Write("Speak.xml", Speak_File());
    // Loaded first so that there are five lines for the failing load to drop.
    speak.XML_Speaker_Load(1);
    speak.XML_Speaker_Load(5);  // no Speak_5
    EXPECT_EQ(speak.Get_V_Size(), 0);
    std::string file = Speak_File();
    // The two closing tags take 18 characters, so cutting 20 also removes the end of the last
    // line's element. Dialogue 1 is still whole in the text, yet a file broken further on gives no
    // lines at all.
    Write("Speak.xml", file.substr(0, file.size() - 20));
    speak.XML_Speaker_Load(1);
    EXPECT_EQ(speak.Get_V_Size(), 0);
    // The XML before these bytes is complete; they are the first two of a three-byte UTF-8
    // character.
    Write("Speak.xml", file + "\xE4\xB8");  // ends inside a character
    speak.XML_Speaker_Load(1);
    EXPECT_EQ(speak.Get_V_Size(), 0);
}

TEST_F(Dialogue, LongTextsAreCutToTheirBuffers) {
    std::string longName(30, 'N'), longStr(1500, 's');
    Write("Speak.xml", "<S><Speak_1>" + Speak_Line(1, longName, longStr) +
                           "<Speak_Str NameID=\"2\"/></Speak_1></S>");
    XML_Speak_Load speak;
    speak.XML_Speaker_Load(1);
    ASSERT_EQ(speak.Get_V_Size(), 2);
    // 19 of 30 characters, and below 1023 of 1500, leave one place for the closing null in buffers
    // of 20 and 1024.
    EXPECT_EQ(std::string(speak.Get_Name(0)), std::string(19, 'N'));
    EXPECT_EQ(std::string(speak.Get_Str(0)), std::string(1023, 's'));
    EXPECT_STREQ(speak.Get_Name(1), "");  // absent texts read empty
    EXPECT_STREQ(speak.Get_Str(1), "");
}

TEST_F(Dialogue, TutorialTextsGoByPositionNotByID) {
    Write("ZhiYing.xml",
          "<Z><GuanQia_1><ZhiYingStr ID=\"7\" Str=\"drag a monster\"/>"
          "<ZhiYingStr ID=\"3\" Str=\"make a line\"/></GuanQia_1>"
          "<GuanQia_100><ZhiYingStr ID=\"1\" Str=\"the shop\"/></GuanQia_100></Z>");
    XML_ZhiYing_Load tutorial;
    tutorial.XML_ZhiYin_Load(1);
    ASSERT_EQ(tutorial.Get_V_Size(), 2);
    EXPECT_STREQ(tutorial.Get_ZhiYing_Str(0), "drag a monster");
    // The ID is kept as read but plays no part in the lookup: the element with ID 7 comes first in
    // the file and is text 0.
    EXPECT_EQ(tutorial.V_ZhiYing[0].ID, 7);
    EXPECT_STREQ(tutorial.Get_ZhiYing_Str(1), "make a line");
    tutorial.XML_ZhiYin_Load(100);
    ASSERT_EQ(tutorial.Get_V_Size(), 1);
    EXPECT_STREQ(tutorial.Get_ZhiYing_Str(0), "the shop");
    EXPECT_STREQ(tutorial.Get_ZhiYing_Str(1), "");
    tutorial.XML_ZhiYin_Load(2);  // absent
    EXPECT_EQ(tutorial.Get_V_Size(), 0);
    // Loaded again because the absent tutorial had already emptied the list, and clearing an empty
    // list would prove nothing.
    tutorial.XML_ZhiYin_Load(100);
    tutorial.ZhiYing_XML_Load_Clear();
    EXPECT_EQ(tutorial.Get_V_Size(), 0);
}

// Point_i goes to index i - 1 with x = 10 * i and y = i + 100, so Point_1 is (10, 101) at index 0.
// Point_30 is left out to test index 29.
TEST_F(Dialogue, TheButtonFileIsReadOnce) {
    std::string points;
    for (int i = 1; i <= 60; ++i)
        if (i != 30)
            points += "<Point_" + std::to_string(i) + " PointX=\"" + std::to_string(10 * i) +
                      "\" PointY=\"" + std::to_string(i + 100) + "\"/>";
    Write("GuanQiaChouse_Btn.xml", "<B>" + points + "</B>");
    XML_GuanQiaChouse_BtnPoint_Load buttons;
    buttons.GuanQiaBtnXML_Load();
    EXPECT_TRUE(buttons.IsLoad);
    EXPECT_FLOAT_EQ(buttons.Point[0].x, 10);
    EXPECT_FLOAT_EQ(buttons.Point[0].y, 101);
    EXPECT_FLOAT_EQ(buttons.Point[59].x, 600);
    EXPECT_FLOAT_EQ(buttons.Point[29].x, 0);  // no element: the point stays (0, 0)
    // Different coordinates, so a second read would change the point checked below.
    Write("GuanQiaChouse_Btn.xml", "<B><Point_1 PointX=\"999\" PointY=\"999\"/></B>");
    buttons.GuanQiaBtnXML_Load();
    EXPECT_EQ(buttons.Read_Count, 1);
    EXPECT_FLOAT_EQ(buttons.Point[0].x, 10);
}

TEST_F(Dialogue, AButtonFileThatCannotBeReadIsTriedAgain) {
    XML_GuanQiaChouse_BtnPoint_Load buttons;
    // A failed read must leave IsLoad false, or the next call would skip the file that exists by
    // then.
    buttons.GuanQiaBtnXML_Load();  // no file yet
    EXPECT_FALSE(buttons.IsLoad);
    Write("GuanQiaChouse_Btn.xml", "<B><Point_1 PointX=\"5\" PointY=\"6\"/></B>");
    buttons.GuanQiaBtnXML_Load();
    EXPECT_TRUE(buttons.IsLoad);
    EXPECT_FLOAT_EQ(buttons.Point[0].x, 5);
}
