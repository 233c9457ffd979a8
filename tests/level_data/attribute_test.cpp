/*
 * Feeds small XML texts held in memory to the attribute readers and the parser, and plain strings
 * to the bounded copy, so no level file is needed. Each table row pairs an input with its exact
 * result, and a scoped trace names the row that fails. The readers must tell a missing attribute
 * from one that is present but unreadable, since numbers give -999999 for the first and 0 for the
 * second.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "level_data/Xml_Attribute.h"

namespace {

// Owns the document because the elements from root() belong to it and die with it. A failed parse
// is only recorded, as the ASSERT macros cannot be used in a constructor.
struct Parsed {
    TiXmlDocument doc;
    explicit Parsed(const std::string& xml) { EXPECT_TRUE(Xml_Parse(doc, xml)); }
    const TiXmlElement* root() const { return doc.RootElement(); }
};

}  // namespace

TEST(AttributeReaders, ReadValuesAsTheDataFilesWriteThem) {
    Parsed p("<E n1=\"12\" n2=\"  -7xyz\" n3=\"abc\" n4=\"3.9\" f1=\"1\" f2=\"0\" f3=\"true\" "
             "f4=\"-2\" r1=\"0.35\" r2=\"1e2\" r3=\"x\" t1=\"TMX/Map_1.tmx\" t2=\"\"/>");
    struct IntCase { const char* name; int expect; };
    // Reading skips leading blanks and stops at the first character that does not fit, so "
    // -7xyz" gives -7 and "3.9" gives 3.
    for (const IntCase& c : {IntCase{"n1", 12}, {"n2", -7}, {"n3", 0}, {"n4", 3}, {"absent", -999999}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(My_IntAttribute(p.root(), c.name), c.expect);
    }
    struct BoolCase { const char* name; bool expect; };
    // A value counts as true when its number is not zero, so "-2" is true while the word "true"
    // has no digits and is false. An absent flag is false, although -999999 taken as a number
    // would be true.
    for (const BoolCase& c : {BoolCase{"f1", true}, {"f2", false}, {"f3", false}, {"f4", true},
                              {"absent", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(My_BoolAttribute(p.root(), c.name), c.expect);
    }
    struct RealCase { const char* name; float expect; };
    for (const RealCase& c : {RealCase{"r1", 0.35f}, {"r2", 100.0f}, {"r3", 0.0f},
                              {"absent", -999999.0f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(My_FloatAttribute(p.root(), c.name), c.expect);
    }
    EXPECT_STREQ(My_CharAtttibute(p.root(), "t1"), "TMX/Map_1.tmx");
    EXPECT_STREQ(My_CharAtttibute(p.root(), "t2"), "");
    EXPECT_EQ(My_CharAtttibute(p.root(), "absent"), nullptr);
    // names match exactly, case included
    EXPECT_EQ(My_IntAttribute(p.root(), "N1"), -999999);
}

TEST(AttributeReaders, ANullElementReadsAsOneWithoutAttributes) {
    EXPECT_EQ(My_IntAttribute(nullptr, "a"), -999999);
    EXPECT_FALSE(My_BoolAttribute(nullptr, "a"));
    EXPECT_FLOAT_EQ(My_FloatAttribute(nullptr, "a"), -999999.0f);
    EXPECT_EQ(My_CharAtttibute(nullptr, "a"), nullptr);
}

TEST(TextCopy, LongTextsAreCutToFitWithoutSplittingACharacter) {
    // `size` includes the closing NUL, so a size of 20 holds 19 characters. `whole` is false when
    // anything was cut. With size 5 there is room for four bytes, two of them from the three-byte
    // character, so the copy falls back to "ab".
    struct Case { const char* text; size_t size; const char* expect; bool whole; };
    const Case cases[] = {
        {"short", 20, "short", true},
        {"exactly_19_chars_xx", 20, "exactly_19_chars_xx", true},
        {"exactly_20_chars_xxx", 20, "exactly_20_chars_xx", false},
        {nullptr, 20, "", true},
        // "\xe5\xbc\xa0" is one three-byte character: the cut never leaves half of it
        {"ab\xe5\xbc\xa0", 5, "ab", false},
        {"ab\xe5\xbc\xa0", 6, "ab\xe5\xbc\xa0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        char buffer[32];
        std::memset(buffer, 'Z', sizeof buffer);
        EXPECT_EQ(Xml_CopyText(buffer, c.size, c.text), c.whole);
        EXPECT_STREQ(buffer, c.expect);
        EXPECT_EQ(buffer[c.size], 'Z');  // nothing written past the buffer
    }
}

TEST(XmlParse, BrokenTextIsRefused) {
    const char* broken[] = {
        "",
        "not xml at all",
        "<Scene><ZhangJie ID=\"1\"><GuanQia ID=\"1\"",  // cut inside a tag
        "<Scene><ZhangJie ID=\"1\"></Scene>",           // mismatched end tag
        "<Scene a=\"1\" a=\"2\"/>",                     // repeated attribute
        "<?xml version=\"1.0\"?>",                       // no root element
        "<a>\xD2",                                       // ends inside a character
        "<a b=\"\xFF\"/>",                                 // not UTF-8
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        TiXmlDocument doc;
        EXPECT_FALSE(Xml_Parse(doc, text));
    }
}
