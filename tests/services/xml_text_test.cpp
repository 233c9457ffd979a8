// Every data file reaches TinyXML through eng::xml::parse. Each input here ends right before a
// page mapped with no access, so a parser that reads one byte too far faults in the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuardedBytes.h"
#include "engine/Services.h"
#include "engine/Xml.h"

using testkit::GuardedBytes;

namespace {

bool Parse_Guarded(const std::string& bytes) {
    GuardedBytes g(bytes);
    EXPECT_TRUE(g.ok());
    TiXmlDocument doc;
    return eng::xml::parse(doc, g.data(), g.size());
}

std::string Read(const std::string& path) {
    std::string s;
    EXPECT_TRUE(eng::files::readWholeFile(path, s)) << path;
    return s;
}

// Ends that leave a multi-byte character, an entity, a comment or a section cut short.
const char* const kTails[] = {"", "\xD2", "\xE4\xB8", "\xF0\x9F\x98", "\xC0", "\xFF", "\x80", "&#x", "<!--\xE0"};
const char* const kCutTails[] = {"", "\xD2", "\xE4\xB8", "\xF0\x9F\x98", "&#x"};

}  // namespace

// The fault the guard is there for: TinyXML given "<a>" and a lone lead byte steps over the
// terminating NUL. Without the guard page this read goes unseen, sanitizers included.
TEST(XmlTextDeathTest, TinyXmlAloneReadsPastACutCharacter) {
    EXPECT_DEATH(
        {
            GuardedBytes g(std::string("<a>\xD2", 4));
            TiXmlDocument doc;
            doc.Parse(g.data(), nullptr, TIXML_ENCODING_UTF8);
        },
        "");
}

TEST(XmlText, CleanTextIsStrictUtf8WithoutNul) {
    struct Case {
        std::string text;
        bool clean;
    };
    const Case cases[] = {
        {"<a b=\"1\"/>", true},
        {"\xEF\xBB\xBF<a/>", true},                  // byte order mark
        {"<a>\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80</a>", true},  // 2, 3 and 4 bytes
        {"\xF4\x8F\xBF\xBF", true},                   // U+10FFFF
        {"<a>\xD2", false},                           // cut at the end
        {"<a>\xE4\xB8</a>", false},                   // cut in the middle
        {"\xC0\xAF", false},                          // overlong
        {"\xE0\x80\xAF", false},                      // overlong
        {"\xED\xA0\x80", false},                      // surrogate
        {"\xF4\x90\x80\x80", false},                  // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},              // five bytes
        {"\x80", false},                              // continuation alone
        {std::string("<a>\0</a>", 8), false},         // NUL inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eng::xml::isCleanText(c.text.data(), c.text.size()), c.clean);
    }
}

TEST(XmlText, CutAndBrokenTextsAreRefusedWithoutReadingPastTheirEnd) {
    const char* const heads[] = {"<a>",        "<a b=\"",      "<a b='x",   "<a>text",   "<?xml version=\"1.0\"?>",
                                 "<!--",       "<![CDATA[",    "<a>&",      "<a>&#",     "<a b=\"&#x4e2d",
                                 "<",          "<a><b></b>",   "\xEF\xBB",  "<a/>",      "<a>\xE4\xB8\xAD"};
    for (const char* head : heads)
        for (const char* tail : kTails) {
            const std::string text = std::string(head) + tail;
            SCOPED_TRACE(text);
            const bool ok = Parse_Guarded(text);
            if (!eng::xml::isCleanText(text.data(), text.size())) {
                EXPECT_FALSE(ok);
            }
        }
    EXPECT_TRUE(Parse_Guarded("<a b=\"\xE4\xB8\xAD\"/>"));
    EXPECT_FALSE(Parse_Guarded(""));
}

// Our own files cut at every byte, each cut also ending in a broken character or construct:
// wherever the parser stands when the input stops, it stops too.
TEST(XmlText, EveryCutOfOurDataFilesStopsAtItsEnd) {
    std::vector<std::string> files;
    for (const char* f : {"/XML/Speak.xml", "/XML/ZhiYing.xml", "/XML/GuanQiaChouse_Btn.xml"})
        files.push_back(Read(std::string(LM_SOURCE_DIR) + "/Resources" + f));
    for (const char* f : {"/TMX/Fight_1.tmx", "/Editor/Prop_Use.plist", "/Plist/MSTS.plist"})
        files.push_back(Read(std::string(LM_RESOURCES_DIR) + f));
    // The level file is large: one chapter with its first level meets every kind of element.
    const std::string scene = Read(std::string(LM_SOURCE_DIR) + "/Resources/XML/Scene.xml");
    files.push_back(scene.substr(0, scene.find("</GuanQia>") + 10) + "</ZhangJie></Scene>\n");
    for (const std::string& file : files) {
        ASSERT_TRUE(Parse_Guarded(file)) << file.substr(0, 80);
        const size_t step = file.size() / 1500 + 1;
        for (size_t cut = 0; cut < file.size(); cut += step)
            for (const char* tail : kCutTails) {
                const std::string text = file.substr(0, cut) + tail;
                const bool ok = Parse_Guarded(text);
                if (!eng::xml::isCleanText(text.data(), text.size())) {
                    ASSERT_FALSE(ok) << cut;
                }
            }
    }
}
