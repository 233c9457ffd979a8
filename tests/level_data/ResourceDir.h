// A temporary resource root with an "XML" folder, made the engine's root for one test; the
// level files are written with the test kit's text functions (TestLevel.h).
#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestLevel.h"
#include "engine/Services.h"

class ResourceDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.file("XML"));
        eng::files::setRoot(dir.path());
    }
    void Write(const std::string& name, const std::string& text) { dir.write("XML/" + name, text); }
    testkit::TempDir dir;
};

using testkit::Attrs;
using testkit::fullBoard;
using testkit::holeElement;
using testkit::latticeElement;
using testkit::levelElement;
using testkit::levelFile;
