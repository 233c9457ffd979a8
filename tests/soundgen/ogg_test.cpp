// Writing sounds as Ogg Vorbis and the checks run on them: what goes in comes back out, the
// same buffer gives the same bytes, and a loop that would click is caught.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "OggCheck.h"
#include "OggWriter.h"
#include "synth/Oscillator.h"

namespace snd {
namespace {

constexpr int kRate = 44100;

class OggFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("soundgen_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const Buffer& b, uint32_t serial = 7) {
        const std::string path = (dir_ / name).string();
        OggOptions o;
        o.serial = serial;
        std::string error;
        EXPECT_TRUE(writeOgg(path, b, o, &error)) << error;
        return path;
    }
    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // `cycles` whole periods of a sine fill the buffer exactly when `cycles` is an integer.
    static Buffer sine(double seconds, double cycles, double amplitude) {
        Buffer b(kRate, seconds);
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(amplitude * std::sin(kTwoPi * cycles * i / b.size()));
        return b;
    }

    std::filesystem::path dir_;
};

TEST_F(OggFiles, WhatIsWrittenDecodesToTheSameLengthAndLevel) {
    const Buffer b = sine(1.0, 440, 0.5);
    const OggReport r = inspectOgg(write("sub/tone.ogg", b));  // the folder is created
    ASSERT_TRUE(r.readable) << r.error;
    EXPECT_EQ(r.rate, kRate);
    EXPECT_EQ(r.channels, 1);
    EXPECT_NEAR(r.seconds, 1.0, 1e-9);
    EXPECT_NEAR(r.peak, 0.5, 0.03);
    EXPECT_NEAR(r.rms, 0.5 / std::sqrt(2.0), 0.02);
}

TEST_F(OggFiles, SameBufferSameBytesAndTheSerialIsOurs) {
    const Buffer b = sine(0.5, 220, 0.3);
    const std::string a = bytes(write("a.ogg", b, 7)), again = bytes(write("b.ogg", b, 7)), other = bytes(write("c.ogg", b, 8));
    ASSERT_GT(a.size(), 100u);
    EXPECT_EQ(a, again);
    EXPECT_NE(a, other);
    // The serial number sits at bytes 14..17 of every Ogg page header, little-endian.
    EXPECT_EQ(a.substr(0, 4), "OggS");
    EXPECT_EQ(static_cast<unsigned char>(a[14]), 7u);
}

TEST_F(OggFiles, WholeCyclesLoopCleanlyACutToneDoesNot) {
    const OggReport whole = inspectOgg(write("whole.ogg", sine(1.0, 300, 0.5)));
    const OggReport cut = inspectOgg(write("cut.ogg", sine(1.0, 300.25, 0.5)));  // ends a quarter cycle late
    ASSERT_TRUE(whole.readable && cut.readable);
    EXPECT_TRUE(loopIsSeamless(whole)) << whole.loopJump << " vs " << whole.edgeStep;
    EXPECT_FALSE(loopIsSeamless(cut)) << cut.loopJump << " vs " << cut.edgeStep;
}

TEST_F(OggFiles, BrokenFilesAreReportedNotRead) {
    EXPECT_FALSE(inspectOgg((dir_ / "absent.ogg").string()).readable);
    std::filesystem::create_directories(dir_);
    const std::string junk = (dir_ / "junk.ogg").string();
    std::ofstream(junk) << "this is not an ogg file at all, just some text";
    EXPECT_FALSE(inspectOgg(junk).readable);
    // A real file cut off after its headers has no audio to check.
    const std::string whole = bytes(write("full.ogg", sine(1.0, 300, 0.5)));
    const std::string cutPath = (dir_ / "truncated.ogg").string();
    std::ofstream(cutPath, std::ios::binary) << whole.substr(0, 200);
    const OggReport r = inspectOgg(cutPath);
    EXPECT_TRUE(!r.readable || r.seconds == 0);
}

}  // namespace
}  // namespace snd
