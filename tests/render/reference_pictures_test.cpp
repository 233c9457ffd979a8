// The game's screens as the SDL2 software renderer draws them, compared with the reference
// pictures in tests/render/refs/. Drawing may change how it gets there (texture formats,
// cached layers, pictures scaled once), not what the player sees: each screenshot must stay
// within the tolerance below. A deliberate change of a screen renews its reference: copy the
// new screenshot from the build's render-check/ folder over the old one and say why in the
// commit (docs/performance.md).
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The tolerance: the mean difference over every colour channel of every pixel (0 to 255) stays
// at most kMeanLimit, and at most kLoudShare of the pixels differ by more than kLoudDiff in
// some channel. Rounding in a different blending path moves channels by one or two; a sprite
// out of place, a wrong colour or a missing picture breaks one of the two limits.
constexpr double kMeanLimit = 1.0;
constexpr int kLoudDiff = 24;
constexpr double kLoudShare = 0.002;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

bool Read_Png(const std::string& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

bool Write_Png(const std::string& path, const Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, p.rgba.data(), 0, nullptr) != 0;
}

struct Screen {
    const char* name;      // also the reference's file name
    const char* size;      // --size
    const char* options;   // the rest of the command line
};

// Every screen is a still moment of a run that is the same on every machine: fixed game-time
// steps, a fixed seed, fixed boards (levels 21 and 40 place their monsters themselves) and no
// swap played, so that game rules changing the random draws leave the pictures alone.
const Screen kScreens[] = {
    {"Title", "800x480", "--after 2 --tap 730,30@0.3"},                      // intro skipped
    // The title stretches to the window while taps are placed with the letterbox: the skip
    // button's (730, 30) lies at (730, -20) in tap units at 800 x 600.
    {"TitleAt800x600", "800x600", "--after 2 --tap 730,-20@0.3"},
    {"Map", "800x480", "--after 4 --tap 730,30@0.3 --tap 400,180@1.0"},      // Play! pressed
    {"Level", "800x480", "--level 21 --seed 1 --after 4"},                   // board waiting
    {"LevelAt800x600", "800x600", "--level 21 --seed 1 --after 4"},          // letterboxed
    {"Result", "800x480", "--level 40 --seed 1 --after 168"},                // time ran out
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name << " (" << s.size << " " << s.options << ")"; }

class ReferencePicture : public ::testing::TestWithParam<Screen> {};

TEST_P(ReferencePicture, StaysWithinTheTolerance) {
    const Screen& s = GetParam();
    const std::string out_dir = LM_RENDER_OUT;
    std::filesystem::create_directories(out_dir);
    const std::string shot = out_dir + "/" + s.name + ".png";
    const std::string reference = std::string(LM_SOURCE_DIR) + "/tests/render/refs/" + s.name + ".png";
    std::filesystem::remove(shot);
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy '" +
                                std::string(LM_BIN_DIR) + "/lattice-monsters' --size " + s.size + " --screenshot '" +
                                shot + "' " + s.options + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Picture now, ref;
    ASSERT_TRUE(Read_Png(shot, now)) << shot;
    ASSERT_TRUE(Read_Png(reference, ref)) << reference;
    ASSERT_EQ(now.width, ref.width);
    ASSERT_EQ(now.height, ref.height);

    // The difference picture (amplified) is written beside the screenshot for a look.
    Picture diff = now;
    double sum = 0;
    long loud = 0;
    const long pixels = static_cast<long>(now.width) * now.height;
    for (long i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(now.rgba[i * 4 + c] - ref.rgba[i * 4 + c]);
            sum += d;
            worst = std::max(worst, d);
            diff.rgba[i * 4 + c] = static_cast<unsigned char>(std::min(255, d * 8));
        }
        diff.rgba[i * 4 + 3] = 255;
        if (worst > kLoudDiff) ++loud;
    }
    const double mean = sum / (pixels * 3.0), share = static_cast<double>(loud) / pixels;
    const std::string diff_path = out_dir + "/" + s.name + "-diff.png";
    Write_Png(diff_path, diff);
    EXPECT_LE(mean, kMeanLimit) << s.name << ": mean channel difference; see " << diff_path;
    EXPECT_LE(share, kLoudShare) << s.name << ": " << loud << " pixels differ by more than " << kLoudDiff
                                 << "; see " << diff_path;
    std::printf("%s: mean channel difference %.3f, %ld pixels differ by more than %d\n", s.name, mean, loud,
                kLoudDiff);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferencePicture, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
