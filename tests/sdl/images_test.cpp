// The SDL2 back end decodes PNG pictures only, and only of 1 to 4096 pixels each way: a
// renamed file of another format or a header announcing a huge picture is refused before
// SDL2_image allocates anything.
#include <filesystem>

#include "SdlFixture.h"
#include "TempDir.h"

using namespace eng;

namespace {

class SdlImages : public SdlFixture {
protected:
    // A real PNG of that size, written by the back end and read back as bytes.
    std::string png(int w, int h) {
        DecodedImage img;
        img.width = w, img.height = h;
        img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
        const std::string path = dir.path() + "/p.png";
        EXPECT_TRUE(SdlBackend::writePng(path, img));
        std::string bytes;
        EXPECT_TRUE(files::readWholeFile(path, bytes));
        return bytes;
    }
    testkit::TempDir dir;
};

}  // namespace

TEST_F(SdlImages, DecodesAPngUpToTheLargestSide) {
    DecodedImage out;
    ASSERT_TRUE(backend.decodeImage(png(4096, 2), out));
    EXPECT_EQ(out.width, 4096);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.rgba.size(), 4096u * 2 * 4);
}

TEST_F(SdlImages, RefusesOtherFormatsAndOversizedOrBrokenPictures) {
    std::string bmp("BM", 2);  // a format SDL2_image would happily guess
    bmp += std::string(60, '\0');
    std::string xcf("gimp xcf file\0\0\0\xff\xff\0\0\x80\0\0\0\0\0\0", 27);
    std::string lying = testkit::pngHeader(30000, 30000) + std::string(64, '\x11');
    std::string broken = png(8, 8);
    broken.resize(broken.size() - 20);  // the pixel data cut short
    // A chunk that claims more bytes than the file holds (found by the picture's fuzz harness:
    // the PNG library chewed on such a file of 844 bytes for seconds).
    std::string overlong = png(18, 24);
    const size_t idat = overlong.find("IDAT");
    overlong.replace(idat - 4, 4, std::string("\x31\x10\x00\x04", 4));
    std::string no_end = png(8, 8);
    no_end.resize(no_end.find("IEND") - 4);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"wider than 4096", png(4097, 1)},
        {"a GIMP picture renamed", xcf},
        {"a bitmap", bmp},
        {"a header announcing 30000 x 30000", lying},
        {"a zero-width header", testkit::pngHeader(0, 10)},
        {"a cut PNG", broken},
        {"a chunk longer than the file", overlong},
        {"no IEND", no_end},
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecodedImage out;
        EXPECT_FALSE(backend.decodeImage(c.bytes, out));
    }
}
