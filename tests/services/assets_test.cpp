/*
 * Checks that a missing asset is printed to stderr once per name, and that strict mode also keeps
 * a count for each name. The flag and the counts are shared by the process, so each test sets both
 * at its start and leaves them cleared.
 */
#include <gtest/gtest.h>

#include "engine/Services.h"

namespace assets = eng::assets;

TEST(Assets, EachMissingAssetIsReportedOnceAndKeptInStrictMode) {
    assets::clearMissing();
    assets::setStrict(true);
    ::testing::internal::CaptureStderr();
    assets::reportMissing("Picture/A.png");
    assets::reportMissing("Picture/A.png");
    assets::reportMissing("Plist/B.plist");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "missing asset: Picture/A.png\nmissing asset: Plist/B.plist\n");
    ASSERT_EQ(assets::missing().size(), 2u);
    // The repeated report printed no second line but still counted: two names in the map, and 2
    // for this one.
    EXPECT_EQ(assets::missing().at("Picture/A.png"), 2);
    assets::clearMissing();
    assets::setStrict(false);
}

TEST(Assets, OutsideStrictModeNamesAreOnlyPrinted) {
    assets::clearMissing();
    assets::setStrict(false);
    ::testing::internal::CaptureStderr();
    assets::reportMissing("Music/none.ogg");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "missing asset: Music/none.ogg\n");
    EXPECT_TRUE(assets::missing().empty());
    assets::clearMissing();
}
