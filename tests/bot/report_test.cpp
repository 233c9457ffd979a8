// The difficulty report end to end on a few levels and seeds: the page, its picture and its
// rows are written, the page's check replays its games and agrees, and a figure changed on
// the page is caught.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Report.h"
#include "TempDir.h"
#include "raster/Png.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(Report, PageAndPictureAreWrittenAndTheCheckReplaysThem) {
    testkit::TempDir dir;
    autoplay::Report_Options o;
    o.levels = {5, 13, 15, 22, 30, 44, 60};
    o.seeds = {1, 2};
    o.jobs = 4;
    o.resources = LM_RESOURCES_DIR;
    o.markdown = dir.file("difficulty.md");
    o.picture = dir.file("difficulty.png");
    o.games = dir.file("rows.tsv");
    o.command = "autoplay --report (test)";
    o.progress = false;
    ASSERT_TRUE(autoplay::Run_Report(o));

    const std::string page = Read(o.markdown);
    for (int level : o.levels)
        EXPECT_NE(page.find("\n| " + std::to_string(level) + " | "), std::string::npos) << "no row for level " << level;
    EXPECT_NE(page.find("Chapter means"), std::string::npos);
    int w = 0, h = 0;
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(art::readPngRgba8(o.picture, w, h, pixels));
    EXPECT_GT(w, 800);
    EXPECT_GT(h, 400);
    std::vector<autoplay::Game_Row> rows;
    std::istringstream in(Read(o.games));
    for (std::string line; std::getline(in, line);) {
        autoplay::Game_Row g;
        ASSERT_TRUE(autoplay::Game_Row::Parse(line, g)) << line;
        rows.push_back(g);
    }
    EXPECT_EQ(rows.size(), o.levels.size() * o.seeds.size());

    EXPECT_TRUE(autoplay::Check_Report(o.markdown, o.resources, 4)) << "the page's own games disagree with it";

    // One sample game's score changed on the page: the check must find it.
    const size_t samples = page.find("| casual | 5 | 1 | ");
    ASSERT_NE(samples, std::string::npos);
    std::string tampered = page;
    const size_t score = tampered.find(" | ", tampered.find(" | ", samples + 20) + 3);  // after the stars
    tampered.insert(score + 3, "1");
    dir.write("tampered.md", tampered);
    EXPECT_FALSE(autoplay::Check_Report(dir.file("tampered.md"), o.resources, 4));
}
