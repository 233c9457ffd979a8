/*
 * Checks that resources are read by a path relative to a root folder, and that other paths are
 * refused. The fixture builds a small tree for each test and points the shared root at it before
 * the test body runs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempDir.h"
#include "engine/Services.h"

namespace files = eng::files;

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir(dir.file("root").c_str(), 0755);
        ::mkdir(dir.file("root/XML").c_str(), 0755);
        dir.write("root/XML/Scene.xml", "<Scene/>");
        // This file really exists beside the root, so a refusal below cannot be put down to a
        // missing file.
        dir.write("secret.txt", "outside the root");
        files::setRoot(dir.file("root"));
    }
    testkit::TempDir dir;
};

TEST_F(Files, ReadsAResourceByRelativePath) {
    std::string text;
    ASSERT_TRUE(files::read("XML/Scene.xml", text));
    EXPECT_EQ(text, "<Scene/>");
    EXPECT_EQ(files::resolve("XML/Scene.xml"), dir.file("root/XML/Scene.xml"));
    EXPECT_TRUE(files::exists("XML/Scene.xml"));
}

TEST_F(Files, RefusesPathsThatLeaveTheRoot) {
    // The second path goes down one folder and up two, which ends at the real secret.txt. "XML/.."
    // never leaves the root but names a folder, so it is refused as well.
    const std::string refused[] = {
        "../secret.txt",
        "XML/../../secret.txt",
        "..",
        dir.file("secret.txt"),          // absolute
        dir.file("root/XML/Scene.xml"),  // absolute even though inside
        "XML/..",
        "",
        "XML",                            // a folder is not a file
        "XML/Missing.xml",
    };
    for (const std::string& p : refused) {
        SCOPED_TRACE(p);
        // Filled beforehand to show that a failed read leaves the caller's string alone.
        std::string text = "untouched";
        EXPECT_FALSE(files::read(p, text));
        EXPECT_EQ(text, "untouched");
        EXPECT_EQ(files::resolve(p), "");
        EXPECT_FALSE(files::exists(p));
    }
}

TEST_F(Files, NamesThatOnlyLookLikeDotsAreFine) {
    dir.write("root/XML/..hidden", "a");
    dir.write("root/XML/a..b", "b");
    std::string text;
    // Two dots climb only when they are a whole part of the path; inside a longer name they are
    // ordinary characters.
    EXPECT_TRUE(files::read("XML/..hidden", text));
    EXPECT_TRUE(files::read("XML/a..b", text));
    EXPECT_TRUE(files::read("./XML/a..b", text));
}
